#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The settings of one card file, kept in the settings store under the section named after the
// file (KarteiName). RegistryEinlesen loads them into Einstellungen::Aktuell(); every window
// reads them from there.

// How a per-file value is written as text.
enum class Form {
    Flag,     // "0"/"1"; any integer reads, non-zero is true
    Zahl,     // decimal integer within [Min, Max]
    Auswahl,  // one of Werte
    Text,     // Min to Max characters
    Layout,   // keyboard layout id, 8 hexadecimal digits ("00000407")
    Wahrheit, // boolean written "-1"/"0"; reads any integer (non-zero true) and True/False
    Farbe,    // 0x00BBGGRR as a decimal number, 0 to 16777215
    Pfad,     // a file path, any text
};

// One per-file key with its form, default (as stored text) and range.
struct KarteiSchlüssel {
    QString Name;
    Form Art = Form::Text;
    QString Vorgabe;
    int Min = 0;
    int Max = 0;
    QStringList Werte;

    // Whether a stored text reads as this key's form and lies in its range.
    bool Gültig(const QString& Text) const;
};

struct KarteiEinstellungen {
    // Every value at its default (a card file without a section).
    KarteiEinstellungen();

    bool Themengebiet;                   // "Themengebiet": the file holds a topic, not a language
    QString Muttersprache;               // "Muttersprache"
    QString TastaturLayoutFremdsprache;  // "TastaturLayout Fremdsprache ID"
    QString TastaturLayoutMuttersprache; // "TastaturLayout Muttersprache ID"
    int StandardEingabeLektion;          // "Standard Eingabe-Lektion": -1, 0 or a lesson number
    std::array<int, 6> Fachgröße{};      // "Fachgröße 1".."Fachgröße 5" at [1]..[5]; [0] unused
    int VokabelnAmStück;                 // "Wieviel Vokabeln am Stück" (the learning unit)
    bool MeldungVokabelnAmStück;         // "Meldung Vokabeln am Stück"
    bool MeldungMinutenAmStück;          // "Meldung Minuten am Stück"
    int MinutenAmStück;                  // "Wieviel Minuten am Stück"
    bool FachknöpfeBlinken;              // "Fachknöpfe blinken"
    int BlinkenBeiFüllgrad;              // "Fachknöpfe blinken bei Füllgrad", percent
    bool MeldungenFüllgrade;             // "Meldungen Füllgrade & Mindestpausenzeiten"
    std::array<int, 6> Ruhezeit{};       // "Ruhezeit Fach 1".."5" in days at [1]..[5]
    int RichtigesAntwortfensterSchließen; // seconds, 0 keeps the answer window open
    int FalschesAntwortfensterSchließen;
    bool HinweiseBeimEingeben;        // "Hinweise beim Eingeben"
    int HilfeBuchstaben;              // "Hilfe Buchstaben" 0..2
    bool AutomatischesBackup;         // "Automatisches Backup"
    bool AlleAlternativenBeantworten; // "Alle Alternativen Beantworten" ("-1"/"0")
    QString AlternativenInProzent;    // "Alternativen in Prozent", "30%".."99%"
    bool AlternativenBegrenzen;       // "Alternativen Begrenzen"
    bool GroßKleinschreibung;         // "Groß Kleinschreibung"
    bool AkzenteNichtBeachten;        // "Akzente nicht beachten": é counts as e when judging
    bool TippfehlerVerzeihen;         // "Kleine Tippfehler verzeihen" when judging
    bool AntwortVorlesen;             // "Antwort vorlesen": the foreign side with the solution
    QString VorlesenFremdsprache;     // "Vorlesen Fremdsprache": the language a side is read in
    QString VorlesenMuttersprache;    // "Vorlesen Muttersprache"; empty: from its name
    int Lernrichtung;                 // "Lernrichtung": 1 for », 0 for «
    bool StartZeichentabelle;         // "Start Zeichentabelle"
    quint32 HGFarbeRichtig;           // "Antwortfenster HG Farbe Richtig", 0x00BBGGRR
    quint32 HGFarbeFalsch;            // "Antwortfenster HG Farbe Falsch"
    quint32 SchriftFarbeRichtig;      // "Antwortfenster Schrift Farbe Richtig"
    quint32 SchriftFarbeFalsch;       // "Antwortfenster Schrift Farbe Falsch"
    QString BildRichtig;              // "Antwortfenster Bild Richtig"
    QString BildFalsch;               // "Antwortfenster Bild Falsch"
    int Schriftgröße;                 // "PW Schriftgröße" in points
    bool Schriftschnitt;              // "PW Schriftschnitt": bold

    // Every key of the section; a missing key or one that does not read as its form gives
    // the default.
    static KarteiEinstellungen Lesen(const QString& Abschnitt);
    // Writes every key in table order, each in its form.
    void Schreiben(const QString& Abschnitt) const;
    // Writes one key from memory; unknown names are ignored.
    void Schreiben(const QString& Abschnitt, const QString& Schlüssel) const;
    // Back to the defaults: removes every per-file key from the section. Only those: a card
    // file named "Allgemein" shares its section with the program-wide keys, which stay.
    static void Zurücksetzen(const QString& Abschnitt);
    // The value of one key as it is written; empty for an unknown name.
    QString Text(const QString& Schlüssel) const;

    bool operator==(const KarteiEinstellungen&) const = default;
};

namespace Einstellungen {
// Every per-file key in the order RegistryEinlesen reads them.
std::vector<KarteiSchlüssel> KarteiSchlüsselTabelle();
// The per-file settings of the open card file as RegistryEinlesen loaded them last.
KarteiEinstellungen& Aktuell();
} // namespace Einstellungen
