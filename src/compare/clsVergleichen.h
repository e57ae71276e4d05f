#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <array>
#include <optional>

// Splits a card side into its solution words and compares them with a typed answer or a search
// text. Words are separated by the characters of TrennzeichenLösungswort; an explanation in
// "(...)" or "[...]" is never part of a word and separates like a semicolon.
class clsVergleichen : public QObject {
    Q_OBJECT

public:
    explicit clsVergleichen(QObject* parent = nullptr);

signals:
    // Raised at most once per Los when the texts cannot be judged; codes in Grund.
    void Fehler(int Grund);

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
public:
    // The jobs of Los.
    enum Modus {
        ModusIrgendwo = 0,   // search text anywhere inside a word
        ModusGanzesWort = 1, // search text as a whole word inside a word
        ModusLösung = 2,     // search text equals a word
        ModusBeurteilen = 3, // judge a typed answer
        ModusSyntax = 4,     // only check that the text splits
        ModusZählen = 5,     // count the words
    };
    // Codes of Fehler.
    enum Grund {
        GrundZuVieleEingaben = 0,
        GrundUngültig = 1,
        GrundIndexgrenze = 2,
        GrundKlammerFehlt = 3,
        GrundZeilenumbruch = 4,
    };
    static constexpr int MaxWörter = 98;

    QString TrennzeichenLösungswort() const {
        return m_trennLösungswort;
    }
    void setTrennzeichenLösungswort(const QString& Zeichen) {
        m_trennLösungswort = Zeichen;
    }
    QString TrennzeichenGanzesWort() const {
        return m_trennGanzesWort;
    }
    void setTrennzeichenGanzesWort(const QString& Zeichen) {
        m_trennGanzesWort = Zeichen;
    }
    QString Erklärung() const {
        return m_erklärung;
    }
    int LösungsWörter() const {
        return m_lösungsWörter;
    }
    int RichtigZähler() const {
        return m_richtigZähler;
    }
    int EingabeWörter() const {
        return m_eingabeWörter;
    }
    bool GrossKleinschreibung() const {
        return m_grossKlein;
    }
    void setGrossKleinschreibung(bool Beachten) {
        m_grossKlein = Beachten;
    }
    int VergleichsModus() const {
        return m_modus;
    }
    void setVergleichsModus(int Modus) {
        m_modus = Modus;
    }
    bool Richtig() const {
        return m_richtig;
    }

    // Forgiveness when judging (mode 3), applied per solution word after the rules above; both
    // off give the strict judgement. With accents ignored é is e and ç is c, while ä, ö, ü and
    // ß stay letters of their own; forgiven typos are one wrong, missing, extra or swapped
    // letter in words of 4 to 7 letters, two from 8 letters on, none in shorter words.
    bool AkzenteNichtBeachten() const {
        return m_akzenteNichtBeachten;
    }
    void setAkzenteNichtBeachten(bool Ein) {
        m_akzenteNichtBeachten = Ein;
    }
    bool TippfehlerVerzeihen() const {
        return m_tippfehlerVerzeihen;
    }
    void setTippfehlerVerzeihen(bool Ein) {
        m_tippfehlerVerzeihen = Ein;
    }
    // A typed word that counted as right only through forgiveness, as written by the user and
    // in the solution.
    struct Nachsicht {
        QString Eingabe;
        QString Lösung;
        int Tippfehler = 0;
        bool Akzente = false;
        bool operator==(const Nachsicht&) const = default;
    };
    // The forgiven words of the last judgement, in the order of the solution.
    const QList<Nachsicht>& Nachsichten() const {
        return m_nachsichten;
    }
    // One line per forgiven word, naming the slip and the correct form; empty when none.
    QString NachsichtText() const;

    // Runs the job of VergleichsModus on Wörter (the text split into words) and EinWort (the
    // typed answer or the search text). False after Fehler, or when the answer could not be
    // judged.
    bool Los(const QString& Wörter, const QString& EinWort);
    // The rules for judging an answer with several solution words.
    void AlternativModi(bool LernenAlleAlternativenBeantworten,
                        const QString& LernenAlternativenProzent, int LernenAlternativenBegrenzen);

    // The solution words of Text as written, in the comparison's split: explanations in
    // brackets left out, words up to an unclosed bracket.
    QStringList Lösungswörter(const QString& Text) const;

    // The message the owner shows for a Fehler code, with the counts of the last judgement.
    QString FehlerMeldung(int Grund) const;

    // Upper case as the comparison ignores case: character by character, so umlauts become
    // capitals and ß stays one letter (never "SS"); the capital ẞ counts as ß.
    static char32_t Großbuchstabe(char32_t Zeichen);
    // Text in upper case into Ziel, reusing Ziel's memory.
    static void Großschreiben(QStringView Text, QString& Ziel);

private:
    // Number of words found, or the Fehler code that stopped the split.
    struct Zerlegung {
        int Anzahl = 0;
        int Grund = -1;
        bool ok() const { return Grund < 0; }
    };
    // One more than the limit, so that the word that breaks it still has room.
    using Wortliste = QVarLengthArray<QStringView, MaxWörter + 1>;

    template <typename F> Zerlegung Zerlegen(QStringView Text, F&& WortGefunden) const;
    bool Passt(QStringView Wort, QStringView Suchtext) const;
    bool IstGanzesWort(QStringView Wort, QStringView Suchtext) const;
    // A text as the user wrote it and as it is compared.
    struct Fassung {
        QStringView Original;
        QStringView Verglichen;
        QString Wort(QStringView Verglichen) const;
    };
    bool Beurteilen(const Wortliste& Lösungen, const Wortliste& Eingaben, Fassung Text,
                    Fassung Eingabe);
    int Nachsehen(const Wortliste& Lösungen, const Wortliste& Eingaben,
                  const std::array<bool, MaxWörter>& Getroffen,
                  std::array<bool, MaxWörter>& Vergeben, Fassung Text, Fassung Eingabe);
    std::optional<Nachsicht> Ausrutscher(QStringView Lösung, QStringView Eingabe,
                                         QStringView LösungOhneAkzente,
                                         QStringView EingabeOhneAkzente) const;
    QStringView Vorbereiten(QStringView Text, QString& Puffer) const;
    bool Melden(int Grund);

    QString m_trennLösungswort;
    QString m_trennGanzesWort;
    QString m_erklärung;
    int m_lösungsWörter = 0;
    int m_richtigZähler = 0;
    int m_eingabeWörter = 0;
    bool m_grossKlein = false;
    int m_modus = ModusIrgendwo;
    bool m_richtig = false;

    bool m_akzenteNichtBeachten = false;
    bool m_tippfehlerVerzeihen = false;
    QList<Nachsicht> m_nachsichten;

    bool m_alleAlternativen = false;
    QString m_alternativenProzent;
    int m_alternativenBegrenzen = 0;

    // Upper-cased texts, reused between calls so that a search over many card sides does not
    // allocate per side.
    QString m_textGross;
    QString m_eingabeGross;
#endif
};
