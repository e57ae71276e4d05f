#pragma once

#include "common/basAllgemein.h"
#include "learning/Lernschritt.h"

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;
class Sprecherknopf;
class clsVergleichen;

// The verdict after every judged answer: coloured for right or wrong, with its picture, the
// verdict as title, the complete expected answer and the card information. Closes with Enter,
// "Weiter" or after the set seconds; "Bearbeiten" (F4) asks for the card to be edited, Ctrl+Z
// for the answer to be taken back.
class frmAntwort : public QDialog {
    Q_OBJECT
public:
    explicit frmAntwort(QWidget* parent = nullptr);
    ~frmAntwort() override;

    // Shows the verdict modally and returns when the window is hidden again, with what the
    // user chose. Nachsicht names the slips forgiven in judging, one per line.
    Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                             const QString& Erklärung, const QString& Lösung,
                                             const QString& Nachsicht = {});
    Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz& Karte,
                                             const clsVergleichen& Vergleich,
                                             const QString& Lösung);

protected:
    void keyPressEvent(QKeyEvent* Taste) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    void Bildladen(QLabel* Bild, const QString& Datei, quint32 Hintergrund);
    void Schließen(Lernschritt::Antwortwahl Wahl);
    void CountdownSchritt();
    void Linkfarben(quint32 Farbe);
    void TexteEinpassen();
    void LinksEinpassen();

    QLabel* picRichtig = nullptr;
    QLabel* picFalsch = nullptr;
    QLabel* lblOben = nullptr;
    QLabel* lblLösungszeile = nullptr;
    QLabel* lblNachsicht = nullptr;
    Sprecherknopf* cmdVorlesen = nullptr;
    QLabel* lblBearbeiten = nullptr;
    QFrame* shpBearbeiten = nullptr;
    QLabel* lblWeiter = nullptr;
    QFrame* shpWeiter = nullptr;
    QLabel* lblStatus = nullptr;
    QTimer* tmrAntwort = nullptr;
    int anzeigeSekunden = 0;
    quint32 textfarbe = 0;
    Lernschritt::Antwortwahl wahl = Lernschritt::Antwortwahl::Weiter;
};

// The program's one answer window, loaded on first use with its settings and pictures, and
// hidden (not unloaded) after each display.
frmAntwort& Antwortfenster(QWidget* Besitzer);
bool AntwortfensterGeladen();
// Unloads it (saving its place), so that the next display reads the settings again.
void AntwortfensterEntladen();
