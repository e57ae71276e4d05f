#pragma once

#include "common/Dialoge.h"

#include <functional>

class QWidget;

// The program's dialog service: Qt's message boxes and standard dialogs.
class QtDialoge : public Dialoge::Dienst {
public:
    Dialoge::Antwort Meldung(const QString& Text, Dialoge::Knöpfe Knopf, Dialoge::Symbol Zeichen,
                             const QString& Titel, int Hilfekontext) override;
    std::optional<QString> Eingabe(const QString& Text, const QString& Titel,
                                   const QString& Vorgabe) override;
    QStringList DateiÖffnen(const Dialoge::DateiAuswahl& Auswahl) override;
    QString DateiSpeichern(const Dialoge::DateiAuswahl& Auswahl) override;
    QString OrdnerWählen(const QString& Titel, const QString& Ordner) override;
    std::optional<quint32> FarbeWählen(quint32 Farbe) override;
    void Fehlermeldung(const QString& Text, const QString& Details) override;

    // The window that owns dialogs when the active window cannot (see Dialogeltern).
    static void setHauptfenster(QWidget* Fenster);
    // What the Help button of a message box does with its context number.
    static void setHilfeAnzeigen(std::function<void(int)> Anzeigen);
    // "Text (*.PW)|*-Fach-?.PW|Alle|*.*" as Qt's filter "Text (*.PW) (*-Fach-?.PW);;Alle (*)":
    // each entry filters by the patterns after its "|"; the dialogs show the caption only.
    static QString QtFilter(const QString& Filter);
};

// The parent of a dialog: the window that opened it (the active one), so that the dialog stands
// over that window and hands the activation back to it, and the disabled main window never
// comes up over a tool window. A dialog is deleted with its parent, so it never belongs to a
// window that deletes itself on its own (the splash closes itself after two seconds, maybe
// while the Open dialog of the start is still up); such a window gives way to the main window.
// While no window is active (a dialog has just closed), it is the window of the last dialog.
QWidget* Dialogeltern();

// Installs QtDialoge as the service and the hourglass pointer of the application.
void QtDiensteEinrichten();
