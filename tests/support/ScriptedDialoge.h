#pragma once

#include "common/Dialoge.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

// The dialog service of the tests: records every dialog and answers from a queue. A dialog
// that finds no (or the wrong kind of) answer queued fails the test, and so does an answer
// still queued when the service is destroyed. Installs itself while alive.
class ScriptedDialoge : public Dialoge::Dienst {
public:
    struct Aufruf {
        QString art; // "Meldung", "Eingabe", "DateiÖffnen", "DateiSpeichern", "Ordner", "Farbe"
        QString text;
        Dialoge::Knöpfe knöpfe = Dialoge::Knöpfe::OK;
        Dialoge::Symbol symbol = Dialoge::Symbol::Keins;
        QString titel;
        int hilfekontext = 0;
        Dialoge::DateiAuswahl auswahl;
        QString details; // Fehlermeldung: the text shown only on request
    };

    ScriptedDialoge();
    ~ScriptedDialoge() override;

    // Queue the answers, in the order the dialogs will come.
    ScriptedDialoge& antworte(Dialoge::Antwort Antwort);
    ScriptedDialoge& ok() { return antworte(Dialoge::Antwort::OK); }
    ScriptedDialoge& ja() { return antworte(Dialoge::Antwort::Ja); }
    ScriptedDialoge& nein() { return antworte(Dialoge::Antwort::Nein); }
    ScriptedDialoge& eingabe(std::optional<QString> Text);
    // Filterindex: the filter entry the user chooses (0 keeps the one shown first).
    ScriptedDialoge& dateien(QStringList Pfade, int Filterindex = 0);
    ScriptedDialoge& ordner(QString Pfad);
    ScriptedDialoge& farbe(std::optional<quint32> Farbe);

    const std::vector<Aufruf>& aufrufe() const { return protokoll; }
    QStringList texte() const;
    // Clears the record (not the queue).
    void vergessen() { protokoll.clear(); }
    bool alleBeantwortet() const { return antworten.empty(); }
    // Drops every unused answer without failing.
    void verwerfen() { antworten.clear(); }

    Dialoge::Antwort Meldung(const QString& Text, Dialoge::Knöpfe Knopf, Dialoge::Symbol Zeichen,
                             const QString& Titel, int Hilfekontext) override;
    std::optional<QString> Eingabe(const QString& Text, const QString& Titel,
                                   const QString& Vorgabe) override;
    QStringList DateiÖffnen(const Dialoge::DateiAuswahl& Auswahl) override;
    QString DateiSpeichern(const Dialoge::DateiAuswahl& Auswahl) override;
    QString OrdnerWählen(const QString& Titel, const QString& Ordner) override;
    std::optional<quint32> FarbeWählen(quint32 Farbe) override;
    // Recorded as a "Meldung" with the stop icon; takes an OK from the queue.
    void Fehlermeldung(const QString& Text, const QString& Details) override;

private:
    struct Dateien {
        QStringList pfade;
        int filterindex = 0;
    };
    struct Ordnerpfad {
        QString pfad;
    };
    struct Farbwahl {
        std::optional<quint32> farbe;
    };
    struct Texteingabe {
        std::optional<QString> text;
    };
    using Antwort = std::variant<Dialoge::Antwort, Texteingabe, Dateien, Ordnerpfad, Farbwahl>;
    std::deque<Antwort> antworten;
    std::vector<Aufruf> protokoll;

    template <typename T> std::optional<T> nächste(const Aufruf& Fuer);
};
