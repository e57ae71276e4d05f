/*
 * Turns the supported vocabulary files into ImportZeile rows of a Leseergebnis. Lesetyp picks a
 * reader from the file's suffix and content, and ÖffnenPerFilterIndex dispatches on it: box text
 * files, text files, KVTML files and card packages have their own readers, while the rest open a
 * Zeilenquelle and read one of the database layouts. Database tables go through tabelleLesen,
 * which turns each row with a lambda, flags doubtful rows and stops at the first Feldfehler thrown
 * by the field converters. Afterwards zeilenmängelZählen adds one sentence per kind of doubt, and
 * QuelleAbschließen discards the whole result if the source reported a read fault.
 */
#include "import/Leser.h"
#include "import/Kartenpaket.h"
#include "import/KvtmlLeser.h"
#include "import/Textleser.h"

#include "cardfile/Datum.h"
#include "common/Uhr.h"
#include "common/basAllgemein.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Leser {

namespace {

// Jet's range of dates: 1.1.100 to 31.12.9999.
constexpr double ErsterTag = -657434;
// Used as a half-open range: ErsterTag itself is accepted, LetzterTag itself is refused.
constexpr double LetzterTag = 2958466;

QString anzahlText(qint64 Anzahl) {
    // German grouping, e.g. 12345 becomes "12.345".
    return QLocale(QLocale::German).toString(Anzahl);
}

// A field that cannot become what the card file needs.
struct Feldfehler {
    // Thrown by the field converters and caught per row or per file, where a position is put in
    // front before it becomes Ergebnis.Fehler.
    QString text;
};

QString text(const QVariant& Wert) {
    return Wert.isValid() ? Wert.toString() : QString();
}

std::optional<double> tageszahl(const QVariant& Wert, const QString& Feld) {
    if (!Wert.isValid() || (Wert.typeId() == QMetaType::QString && Wert.toString().isEmpty()))
        return std::nullopt;
    std::optional<double> tage;
    if (Wert.typeId() == QMetaType::QString) {
        tage = Datum::textZuZahl(Wert.toString());
    } else {
        bool ok = false;
        const double zahl = Wert.toDouble(&ok);
        if (ok)
            tage = zahl;
    }
    if (!tage || !std::isfinite(*tage) || *tage < ErsterTag || *tage >= LetzterTag)
        throw Feldfehler{"Das Datum in '" + Feld + "' (" + Wert.toString() +
                         ") ist kein gültiges Datum."};
    return tage;
}

// Parses through the text, so 7 and " 7 " both give 7, while "2.5", "abc" or a value outside
// Kleinste..Größte throws. A missing or blank value gives 0 instead of a fault.
qint64 ganzzahl(const QVariant& Wert, const QString& Feld, qint64 Kleinste, qint64 Größte) {
    if (!Wert.isValid() || Wert.toString().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double zahl = Wert.toString().trimmed().toDouble(&ok);
    if (!ok || zahl != std::floor(zahl) || zahl < double(Kleinste) || zahl > double(Größte))
        throw Feldfehler{"Der Wert in '" + Feld + "' (" + Wert.toString() +
                         ") liegt außerhalb des gültigen Bereichs " + QString::number(Kleinste) +
                         " bis " + QString::number(Größte) + "."};
    return qint64(zahl);
}

qint16 zähler(const QVariant& Wert, const QString& Feld) {
    // Counters may not be negative: -1 throws, 40000 throws.
    return qint16(ganzzahl(Wert, Feld, 0, 32767));
}

int fachnummer(const QVariant& Wert, const QString& Feld) {
    // Box numbers take the whole signed 16-bit range, negatives included.
    return int(ganzzahl(Wert, Feld, -32768, 32767));
}

// Both dates of a card. A card without entry date counts as entered now; one without learning
// date as never learned.
void datenSetzen(ImportZeile& Z, const QVariant& Eingabe, const QVariant& Gelernt) {
    const auto eingabe = tageszahl(Eingabe, "Eingabedatum");
    const auto gelernt = tageszahl(Gelernt, "LetztesLerndatum");
    // Falls back from the entry date to the learning date and then to now. A card learned on day X
    // without an entry date gets X for both dates.
    Z.Eingabedatum = eingabe ? *eingabe : gelernt ? *gelernt : Datum::zuZahl(Uhr::jetzt());
    Z.LetztesLerndatum = gelernt ? *gelernt : Z.Eingabedatum;
}

void seitenSetzen(ImportZeile& Z, QString Mutterwort, QString Fremdwort, bool Tauschen) {
    if (Tauschen)
        std::swap(Mutterwort, Fremdwort);
    Z.Mutterwort = std::move(Mutterwort);
    Z.Fremdwort = std::move(Fremdwort);
}

QString zeilenfehler(qint64 Zeile, const QString& Tabelle, const QString& Text) {
    return "Karteikarte " + QString::number(Zeile) + " in '" + Tabelle + "': " + Text;
}

// Reads the rows of Tabelle, turning each with Umwandeln; stops at the first faulty row.
bool tabelleLesen(Zeilenquelle& Quelle, const QString& Tabelle, const QStringList& Spalten,
                  qint64 Anzahl, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis,
                  const std::function<ImportZeile(const Zeilenquelle::Zeile&)>& Umwandeln) {
    // Counts the rows handed over so far; the row that fails is named by it, e.g. "Karteikarte 5
    // in 'Karteikarten': ...".
    qint64 position = 0;
    QString fehler;
    const bool gelesen = Quelle.Zeilen(
        Tabelle, Spalten,
        [&](const Zeilenquelle::Zeile& Werte) {
            ++position;
            try {
                ImportZeile z = Umwandeln(Werte);
                // A missing or zeroed page reads as a row of empty values.
                if (text(Werte[0]).trimmed().isEmpty())
                    z.Mängel |= ImportZeile::OhneSchlüssel;
                if (z.Mutterwort.trimmed().isEmpty() && z.Fremdwort.trimmed().isEmpty())
                    z.Mängel |= ImportZeile::BeideSeitenLeer;
                Ergebnis.Zeilen.push_back(std::move(z));
            } catch (const Feldfehler& f) {
                fehler = zeilenfehler(position, Tabelle, f.text);
                // Returning false asks the source to stop; rows already pushed stay in
                // Ergebnis.Zeilen.
                return false;
            }
            if (Vorgang.Fortschritt)
                Vorgang.Fortschritt(Anzahl > 0 ? std::min(100.0, 100.0 * position / Anzahl) : 100,
                                    position % 200 == 0);
            return true;
        },
        &fehler);
    // A stop from the lambda can leave Zeilen returning true, so the message in fehler has to be
    // checked as well.
    if (!gelesen || !fehler.isEmpty()) {
        Ergebnis.Fehler = fehler;
        return false;
    }
    return true;
}

// One sentence for each kind of doubtful row.
void zeilenmängelZählen(Leseergebnis& Ergebnis) {
    const std::pair<ImportZeile::Lesemangel, const char*> arten[] = {
        {ImportZeile::OhneSchlüssel, " ohne Schlüssel."},
        {ImportZeile::BeideSeitenLeer, " mit zwei leeren Seiten."},
        {ImportZeile::LektionFehlt, " mit einer Lektion, die in der Datei fehlt."}};
    // Each flag is counted on its own, so a row with two flags shows up in two sentences. For
    // example, three rows without a key give "3 Karteikarten ohne Schlüssel."
    for (const auto& [mangel, text] : arten) {
        const auto n = std::count_if(Ergebnis.Zeilen.begin(), Ergebnis.Zeilen.end(),
                                     [m = mangel](const ImportZeile& Z) { return Z.Mängel & m; });
        if (n > 0)
            Ergebnis.Mängel << (n == 1 ? QString("Eine Karteikarte")
                                       : anzahlText(n) + " Karteikarten") +
                                   QString::fromUtf8(text);
    }
}

// The fields of a sequential text file as written for mixed fields: separated by commas or
// line ends, text between double quotes, dates between "#", numbers bare.
class Feldleser {
public:
    explicit Feldleser(QString Text) : text(std::move(Text)) {}

    // True at the end of the file (only blanks and line ends left).
    bool ende() {
        // Line ends go through weiter so that the line count stays right.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || zeilenende()))
            weiter();
        return pos >= text.size();
    }
    int zeile() const { return zeilennummer; }

    // The next field, its delimiters removed; a "#...#" field comes as it is, with the "#".
    QString feld(bool Letztes) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos >= text.size())
            throw Feldfehler{"Die Karteikarte ist unvollständig."};
        QString wert;
        // A quoted or dated field runs to the next same character; there is no doubling of it
        // inside the field.
        if (text[pos] == '"' || text[pos] == '#') {
            const QChar zeichen = text[pos];
            const int schluss = text.indexOf(zeichen, pos + 1);
            if (schluss < 0)
                throw Feldfehler{QString("Das Feld ist nicht mit ") + zeichen + " abgeschlossen."};
            // For "Haus" (with quotes) this gives Haus; for #1.2.2003# it gives #1.2.2003#, '#'
            // included, for datumsfeld to strip.
            wert = text.mid(zeichen == '#' ? pos : pos + 1,
                            zeichen == '#' ? schluss - pos + 1 : schluss - pos - 1);
            // pos jumps past line ends inside the field without weiter, so they are counted here.
            zeilennummer += int(wert.count('\n'));
            pos = schluss + 1;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
                ++pos;
        } else {
            const int anfang = pos;
            while (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n')
                ++pos;
            // A bare field ends at a comma or line end and is trimmed.
            wert = text.mid(anfang, pos - anfang).trimmed();
        }
        // A comma may only follow a field that is not the last one, and a line end or the end of
        // the text only the last. A line with seven fields thus fails at the sixth: "mehr als
        // sechs Felder".
        if (pos < text.size()) {
            if (text[pos] == ',') {
                if (Letztes)
                    throw Feldfehler{"Die Karteikarte hat mehr als sechs Felder."};
                ++pos;
            } else if (zeilenende()) {
                if (!Letztes)
                    throw Feldfehler{"Die Karteikarte hat weniger als sechs Felder."};
                weiter();
            } else {
                throw Feldfehler{"Nach einem Feld steht '" + QString(text[pos]) + "'."};
            }
        } else if (!Letztes) {
            throw Feldfehler{"Die Karteikarte ist unvollständig."};
        }
        return wert;
    }

private:
    QString text;
    int pos = 0;
    int zeilennummer = 1;

    // Needs pos < text.size().
    bool zeilenende() const { return text[pos] == '\r' || text[pos] == '\n'; }
    // Past one character; a line end (CR LF, CR or LF) counts one line.
    void weiter() {
        // CR LF is taken as one step, so it counts one line.
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        if (zeilenende())
            ++zeilennummer;
        ++pos;
    }
};

QVariant datumsfeld(const QString& Feld, const QString& Name) {
    if (!Feld.startsWith('#'))
        throw Feldfehler{"Das Feld '" + Name + "' ist kein Datum: " + Feld};
    // Drops the first and last character; "#NULL#" (any case) gives an invalid value, which
    // tageszahl takes as "no date".
    const QString innen = Feld.mid(1, Feld.size() - 2).trimmed();
    return innen.compare("NULL", Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(innen);
}

// The records of one box file.
void fachdateiLesen(const QString& Pfad, int Fach, const Lesevorgang& Vorgang,
                    Leseergebnis& Ergebnis) {
    QFile datei(Pfad);
    // Read faults become Feldfehler, which FachDateienEinlesen prefixes with the file name.
    if (!datei.open(QIODevice::ReadOnly))
        throw Feldfehler{"Die Datei kann nicht gelesen werden (" + datei.errorString() + ")."};
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFile::NoError)
        throw Feldfehler{"Die Datei kann nicht gelesen werden (" + datei.errorString() + ")."};
    Feldleser leser(AusWindows1252(bytes));
    // Numbering restarts at 1 in each box file, so Nr values repeat across boxes.
    qint32 k = 1;
    while (!leser.ende()) {
        if (Vorgang.Fortschritt)
            Vorgang.Fortschritt((k % 1000) / 10.0, k % 200 == 0);
        const int zeile = leser.zeile();
        try {
            ImportZeile z;
            z.Nr = k;
            z.Teil = Fach;
            z.Lektion = Vorgang.Standardlektion;
            z.FachVor = Fach;
            // Six fields per record: foreign side, mother side, entry date, learning date, right,
            // wrong.
            QString fremd = leser.feld(false).replace(QChar(0xA8), '"');
            QString mutter = leser.feld(false).replace(QChar(0xA8), '"');
            seitenSetzen(z, mutter, fremd, Vorgang.Tauschen);
            const QVariant eingabe = datumsfeld(leser.feld(false), "Eingabedatum");
            const QVariant gelernt = datumsfeld(leser.feld(false), "Letztes Lerndatum");
            datenSetzen(z, eingabe, gelernt);
            z.RichtigVor = zähler(leser.feld(false), "Richtig");
            z.FalschVor = zähler(leser.feld(true), "Falsch");
            Ergebnis.Zeilen.push_back(std::move(z));
        } catch (const Feldfehler& f) {
            // Names the line where the record began.
            throw Feldfehler{"Zeile " + QString::number(zeile) + ": " + f.text};
        }
        ++k;
    }
    // k has gone one past the last record read.
    Ergebnis.QuellKartenAnzahl += k - 1;
}

// "In Datei sind n Karteikarten", the status after reading a file.
void quellstatusSetzen(const Zeilenquelle& Quelle, Leseergebnis& Ergebnis) {
    Ergebnis.Status = "In " + QFileInfo(Quelle.Datei()).fileName() + " sind " +
                      anzahlText(Ergebnis.QuellKartenAnzahl) + " Karteikarten";
}

} // namespace

QString Dateifilter() {
    // Pairs of label and pattern separated by '|'.
    return "PW-Fach-Dateien bis Version 2002.2.1 (*.PW)|*-Fach-?.PW|"
           "PW-Dateien Version 2002.3.1 (*.PW)|*.PW|"
           "PW-Dateien Version 2003.*.* (*.PW)|*.PW|"
           "PW-Dateien Version 2004.*.* (*.PW)|*.PW|"
           "PW-Backup-Dateien Version 2003 (*.bac)|*.bac|"
           "PW-Backup-Dateien Version 2004 (*.bac)|*.bac|"
           "Textdateien (*.txt;*.csv;*.tsv)|*.txt;*.csv;*.tsv|"
           "KVTML-Dateien (*.kvtml)|*.kvtml|"
           "Kartenpakete (*.apkg)|*.apkg|";
}

QString Dateistatus(const QString& Datei, qint64 Karten,
                    std::initializer_list<Auslassung> Ausgelassen) {
    QStringList teile;
    // Only omissions with a count above 0 are named, in singular for 1 and plural otherwise.
    for (const Auslassung& a : Ausgelassen)
        if (a.Anzahl > 0)
            teile << anzahlText(a.Anzahl) + " " +
                         QString::fromUtf8(a.Anzahl == 1 ? a.Einzahl : a.Mehrzahl);
    return "In " + QFileInfo(Datei).fileName() + " sind " + anzahlText(Karten) + " Karteikarten" +
           (teile.isEmpty() ? QString() : "; nicht übernommen: " + teile.join(", "));
}

QByteArray DateiLesen(const QString& Datei, const QString& Art, QString* Fehler) {
    // Larger files are refused rather than read until memory runs out.
    constexpr qint64 höchsteGröße = 200 * 1000 * 1000;
    const QString name = QFileInfo(Datei).fileName();
    QFile datei(Datei);
    if (!datei.exists()) {
        *Fehler = "Die Datei '" + Datei + "' wurde nicht gefunden.";
        return {};
    }
    if (datei.size() > höchsteGröße) {
        *Fehler = "Die Datei '" + name + "' ist mit " +
                  anzahlText((datei.size() + 999999) / 1000000) + " MB zu groß. " + Art + " bis " +
                  QString::number(höchsteGröße / 1000000) + " MB werden eingelesen.";
        return {};
    }
    // A failed open also sets the error, so the check below catches it. An empty file returns
    // empty bytes without a fault, so callers must look at Fehler rather than at emptiness.
    QByteArray bytes = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    if (datei.error() != QFile::NoError) {
        *Fehler =
            "Die Datei '" + name + "' kann nicht gelesen werden (" + datei.errorString() + ").";
        return {};
    }
    return bytes;
}

// Latin-1 except for 0x80..0x9F.
QString AusWindows1252(const QByteArray& Bytes) {
    static const char16_t mitte[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // One character per byte, so the text is as long as the byte array.
    QString text(Bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < Bytes.size(); ++i) {
        const uchar b = uchar(Bytes[i]);
        // Bytes below 0x80 and from 0xA0 keep their code point; only 0x80..0x9F go through the
        // table.
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(mitte[b - 0x80]) : QChar(b);
    }
    return text;
}

QString KapitelPräfixEntfernen(const QString& Text) {
    QString ergebnis = Text;
    // Removes the prefixes from "Lektion 1-10\" up to "Lektion 101-110\" wherever they stand, so
    // "Lektion 11-20\Tiere" becomes "Tiere".
    for (int k = 0; k <= 10; ++k)
        ergebnis.remove(QString("Lektion %1-%2\\").arg(10 * k + 1).arg(10 * k + 10),
                        Qt::CaseSensitive);
    return ergebnis;
}

// An empty lesson name (a chapter prefix alone) would make a lesson nobody can see.
QString Lektionsname(const QString& Name, const QString& Standard) {
    const QString ohne = KapitelPräfixEntfernen(Name);
    // A non-empty result is returned untrimmed.
    return ohne.trimmed().isEmpty() ? Standard : ohne;
}

bool QuelleÖffnen(const QString& Datei, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis) {
    // On failure Öffnen is given Ergebnis.Fehler and Ergebnis.Details to fill.
    Ergebnis.Quelle =
        Zeilenquelle::Öffnen(Datei, &Ergebnis.Fehler, Vorgang.Warten, &Ergebnis.Details);
    return Ergebnis.Quelle != nullptr;
}

void QuelleAbschließen(Leseergebnis& Ergebnis) {
    // A fault the source only reports after reading replaces the whole result, so no partial rows,
    // status or doubts survive.
    if (!Ergebnis.Quelle || Ergebnis.Quelle->Lesefehler().isEmpty())
        return;
    Ergebnis.Fehler = Ergebnis.Quelle->Lesefehler();
    Ergebnis.Details = Ergebnis.Quelle->Fehlerdetails();
    Ergebnis.Zeilen.clear();
    Ergebnis.Mängel.clear();
    Ergebnis.QuellKartenAnzahl = 0;
    Ergebnis.Status.clear();
    Ergebnis.Quelle.reset();
}

int Lesetyp(const QString& Datei, int Gewählt) {
    const QString endung = QFileInfo(Datei).suffix().toLower();
    // A card package is known only by its suffix, a KVTML file by suffix or content, and a text
    // file by content; otherwise the user's choice stands.
    if (endung == "apkg")
        return Kartenpaket;
    // Before the text test, which takes every XML file for a word list.
    if (endung == "kvtml" || IstKvtml(Datei))
        return Kvtml;
    return IstTextdatei(Datei) ? Textdatei : Gewählt;
}

Leseergebnis ÖffnenPerFilterIndex(int Typ, const QString& Datei, const Lesevorgang& Vorgang) {
    Leseergebnis ergebnis;
    // These four paths return before zeilenmängelZählen and QuelleAbschließen.
    if (Typ == FachDateien) {
        FachDateienEinlesen(Datei, Vorgang, ergebnis);
        return ergebnis;
    }
    if (Typ == Textdatei)
        return TextdateiEinlesen(Datei, Vorgang);
    if (Typ == Kvtml)
        return KvtmlEinlesen(Datei, Vorgang);
    if (Typ == Kartenpaket)
        return KartenpaketEinlesen(Datei, Vorgang);
    if (!QuelleÖffnen(Datei, Vorgang, ergebnis))
        return ergebnis;
    switch (Typ) {
    case Version2002:
        Version2002Einlesen(*ergebnis.Quelle, Vorgang, ergebnis);
        break;
    case Version2003:
        DatenbankEinlesen(*ergebnis.Quelle, 2003, "VokabelTabelle", Vorgang, ergebnis);
        break;
    case Backup2003:
        DatenbankEinlesen(*ergebnis.Quelle, 2003, "BackupTabelle", Vorgang, ergebnis);
        break;
    // Every other type is read as the 2004 layout with the table "Karteikarten".
    default:
        DatenbankEinlesen(*ergebnis.Quelle, 2004, "Karteikarten", Vorgang, ergebnis);
    }
    zeilenmängelZählen(ergebnis);
    QuelleAbschließen(ergebnis);
    return ergebnis;
}

void FachDateienEinlesen(const QString& Datei, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis) {
    const QFileInfo info(Datei);
    const QString titel = info.fileName();
    const int punkt = Datei.lastIndexOf('.');
    // The name needs a dot that is not its first character. The character before the dot is then
    // replaced by 0 to 6: for "Wort-Fach-3.PW" the files "Wort-Fach-0.PW" to "Wort-Fach-6.PW" are
    // read, and missing ones are skipped.
    if (punkt < 1 || punkt <= Datei.lastIndexOf('/') + 1) {
        Ergebnis.Fehler = "'" + titel + "' ist kein Name einer Fach-Datei (Name-Fach-0.PW).";
        return;
    }
    for (int b = 0; b <= 6; ++b) {
        QString pfad = Datei;
        pfad[punkt - 1] = QChar('0' + b);
        if (!QFileInfo(pfad).isFile())
            continue;
        try {
            fachdateiLesen(pfad, b, Vorgang, Ergebnis);
        } catch (const Feldfehler& f) {
            // Stops at the first faulty file; rows from the files before it stay in
            // Ergebnis.Zeilen.
            Ergebnis.Fehler = QFileInfo(pfad).fileName() + ", " + f.text;
            return;
        }
    }
    // Drops the last five characters: "Wort-Fach-3.PW" gives "Die Wort-Fach-Dateien ...".
    Ergebnis.Status = "Die " + titel.left(titel.size() - 5) + "-Dateien enthalten insgesamt " +
                      anzahlText(Ergebnis.QuellKartenAnzahl) + " Karteikarten";
}

void Version2002Einlesen(Zeilenquelle& Quelle, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis) {
    const QStringList spalten = {"Schlüssel",        "Mutterwort", "Fremdwort", "Eingabedatum",
                                 "LetztesLerndatum", "Richtig",    "Falsch"};
    // The box number of each row comes from the index of its table.
    for (int i = 0; i <= 6; ++i) {
        const QString tabelle = FachName(i);
        const qint64 n = Quelle.Anzahl(tabelle);
        const bool gelesen = tabelleLesen(
            Quelle, tabelle, spalten, n, Vorgang, Ergebnis, [&](const Zeilenquelle::Zeile& W) {
                ImportZeile z;
                z.Nr = qint32(ganzzahl(W[0], "Schlüssel", INT32_MIN, INT32_MAX));
                z.Teil = i;
                z.Lektion = Vorgang.Standardlektion;
                z.FachVor = i;
                seitenSetzen(z, text(W[1]), text(W[2]), Vorgang.Tauschen);
                datenSetzen(z, W[3], W[4]);
                z.RichtigVor = zähler(W[5], "Richtig");
                z.FalschVor = zähler(W[6], "Falsch");
                return z;
            });
        if (!gelesen)
            return;
        Ergebnis.QuellKartenAnzahl += qint32(n);
    }
    quellstatusSetzen(Quelle, Ergebnis);
}

void DatenbankEinlesen(Zeilenquelle& Quelle, int Version, const QString& Tabelle,
                       const Lesevorgang& Vorgang, Leseergebnis& Ergebnis) {
    if (!Quelle.TabelleVorhanden(Tabelle)) {
        Ergebnis.Fehler = "Die Tabelle '" + Tabelle + "' ist in der Datei nicht vorhanden.";
        return;
    }
    const qint64 n = Quelle.Anzahl(Tabelle);
    Ergebnis.QuellKartenAnzahl = qint32(std::min<qint64>(n, INT32_MAX));
    // Set before reading; QuelleAbschließen clears it if the source later reports a fault.
    quellstatusSetzen(Quelle, Ergebnis);

    if (Version == 2003) {
        const QStringList spalten = {"KeyNr",        "Fachnummer",       "Mutterwort", "Fremdwort",
                                     "Eingabedatum", "LetztesLerndatum", "Richtig",    "Falsch"};
        tabelleLesen(Quelle, Tabelle, spalten, n, Vorgang, Ergebnis,
                     [&](const Zeilenquelle::Zeile& W) {
                         ImportZeile z;
                         z.Nr = qint32(ganzzahl(W[0], "KeyNr", INT32_MIN, INT32_MAX));
                         z.Lektion = Vorgang.Standardlektion;
                         z.FachVor = fachnummer(W[1], "Fachnummer");
                         // Any row with box 88 switches EinsZuEins off for the whole result.
                         if (z.FachVor == 88)
                             Ergebnis.EinsZuEins = false;
                         seitenSetzen(z, text(W[2]), text(W[3]), Vorgang.Tauschen);
                         datenSetzen(z, W[4], W[5]);
                         z.RichtigVor = zähler(W[6], "Richtig");
                         z.FalschVor = zähler(W[7], "Falsch");
                         return z;
                     });
        return;
    }

    // Version 2004: lesson names from the source's own lesson table, if it has one.
    const bool mitLektionen = Quelle.TabelleVorhanden("Lektionen");
    QHash<qint64, QString> lektionen;
    if (mitLektionen) {
        QString fehler;
        const bool gelesen = Quelle.Zeilen(
            "Lektionen", {"Nr", "Lektion"},
            [&](const Zeilenquelle::Zeile& W) {
                // A later duplicate Nr overwrites the earlier one. A name that is only a chapter
                // prefix is stored empty, so its rows fall back to Standardlektion below.
                lektionen.insert(W[0].toLongLong(), Lektionsname(text(W[1]), {}));
                return true;
            },
            &fehler);
        if (!gelesen) {
            Ergebnis.Fehler = fehler;
            return;
        }
    }
    const QStringList spaltenDerTabelle = Quelle.Spalten(Tabelle);
    // The key is whatever the table's first column is; value(0) gives an empty name if the table
    // has no columns.
    QStringList spalten = {spaltenDerTabelle.value(0),
                           "Fach»",
                           "Fach«",
                           "Mutterwort",
                           "Fremdwort",
                           "Eingabedatum",
                           "LetztesLerndatum",
                           "Richtig»",
                           "Falsch»",
                           "Richtig«",
                           "Falsch«"};
    // W[11] is read below only when this column was requested.
    if (mitLektionen)
        spalten << "LektionenNr";
    tabelleLesen(Quelle, Tabelle, spalten, n, Vorgang, Ergebnis, [&](const Zeilenquelle::Zeile& W) {
        ImportZeile z;
        z.Nr = qint32(ganzzahl(W[0], spalten[0], INT32_MIN, INT32_MAX));
        z.FachVor = fachnummer(W[1], "Fach»");
        z.FachZurück = fachnummer(W[2], "Fach«");
        if (z.FachVor == 88)
            Ergebnis.EinsZuEins = false;
        seitenSetzen(z, text(W[3]), text(W[4]), Vorgang.Tauschen);
        datenSetzen(z, W[5], W[6]);
        z.RichtigVor = zähler(W[7], "Richtig»");
        z.FalschVor = zähler(W[8], "Falsch»");
        z.RichtigZurück = zähler(W[9], "Richtig«");
        z.FalschZurück = zähler(W[10], "Falsch«");
        const QString lektion = mitLektionen ? lektionen.value(W[11].toLongLong()) : QString();
        z.Lektion = lektion.isEmpty() ? Vorgang.Standardlektion : lektion;
        // Lesson 100 is the default lesson, also where the table does not list it.
        const qint64 lektionsNr = mitLektionen ? W[11].toLongLong() : 0;
        // Lesson 7 that is missing from the table gives the default lesson and the flag. A listed
        // lesson with an empty name gives the default lesson without the flag.
        if (lektionsNr != 0 && lektionsNr != 100 && !lektionen.contains(lektionsNr))
            z.Mängel |= ImportZeile::LektionFehlt;
        return z;
    });
}

} // namespace Leser
