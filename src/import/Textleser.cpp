#include "import/Textleser.h"

#include "cardfile/Datum.h"
#include "common/Uhr.h"
#include "import/Lektionsquelle.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace Leser {

namespace {

// A fault of one line: the reading stops there.
struct Zeilenfehler {
    int zeile;
    QString grund;
};

Zeilenfehler fehler(int Zeile, const QString& Grund) {
    return {Zeile, Grund};
}

QString trennername(QChar Trenner) {
    static const QHash<QChar, QString> namen = {
        {'\t', "Tabulator"}, {';', "Semikolon"}, {',', "Komma"}, {' ', "Leerzeichen"}};
    return namen.value(Trenner, "'" + QString(Trenner) + "'");
}

QString dekodieren(const QByteArray& Bytes) {
    // Spreadsheets save "Unicode text" as UTF-16 with a BOM.
    if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(Bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(Bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(Bytes);
    if (!utf8.hasError())
        return text;
    text.clear(); // not kept beside the second decoding
    return AusWindows1252(Bytes);
}

// Text has no NUL bytes, unless it is UTF-16; every database file has some.
bool textInhalt(const QByteArray& Bytes) {
    return Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF") || !Bytes.contains('\0');
}

bool zeilenende(QChar Zeichen) {
    return Zeichen == '\r' || Zeichen == '\n';
}

// The lines of a field as one card side: "; " between them, as between solution words.
QString zeilenVerbinden(const QString& Feld, bool Vereinfachen) {
    const auto bereinigt = [&](const QString& Teil) {
        if (Vereinfachen)
            return Teil.simplified();
        return Teil.contains('\t') ? QString(Teil).replace('\t', ' ').trimmed() : Teil.trimmed();
    };
    if (!Feld.contains('\r') && !Feld.contains('\n'))
        return bereinigt(Feld);
    static const QRegularExpression umbruch("[\r\n]+");
    QStringList teile;
    for (const QString& teil : Feld.split(umbruch))
        if (const QString t = bereinigt(teil); !t.isEmpty())
            teile << t;
    return teile.join("; ");
}

QString entitätenAuflösen(const QString& Text) {
    static const QHash<QString, QString> namen = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    static const QRegularExpression entität("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z]+);");
    QString ergebnis;
    qsizetype bis = 0;
    for (const auto& treffer : entität.globalMatch(Text)) {
        const QString name = treffer.captured(1);
        QString ersatz = treffer.captured(0);
        if (name.startsWith('#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t zeichen = code;
                ersatz = QString::fromUcs4(&zeichen, 1);
            }
        } else {
            ersatz = namen.value(name.toLower(), ersatz);
        }
        ergebnis += QStringView(Text).mid(bis, treffer.capturedStart() - bis);
        ergebnis += ersatz;
        bis = treffer.capturedEnd();
    }
    ergebnis += QStringView(Text).mid(bis);
    return ergebnis;
}

struct Datensatz {
    QStringList felder;
    int spalten = 0;      // all of the record's fields, also those not kept
    bool restLeer = true; // those not kept hold nothing but blanks
    bool leer() const {
        return restLeer && std::all_of(felder.begin(), felder.end(), [](const QString& F) {
                   return QStringView(F).trimmed().isEmpty();
               });
    }
};

// The records of the text, field by field, with quotes as in RFC 4180.
class Datensätze {
public:
    explicit Datensätze(QString Text, qsizetype Anfang = 0) : text(std::move(Text)), pos(Anfang) {}

    bool ende() const { return pos >= text.size(); }
    int zeile() const { return zeilennummer; }
    double anteil() const { return text.isEmpty() ? 100 : 100.0 * double(pos) / text.size(); }
    QStringView ganzerText() const { return text; }
    qsizetype position() const { return pos; }

    // The rest of the current line as it stands, and past its end.
    QString roheZeile() {
        qsizetype ende = pos;
        while (ende < text.size() && !zeilenende(text[ende]))
            ++ende;
        const QString zeile = text.mid(pos, ende - pos);
        pos = ende;
        zeilenendeÜberspringen();
        return zeile;
    }

    // The first Behalten fields of the next record; the fields after them are read past, so
    // that a line of a million separators takes no memory.
    Datensatz datensatz(QChar Trenner, int Behalten) {
        const int anfang = zeilennummer;
        Datensatz satz;
        while (true) {
            QString wert = feld(Trenner, anfang);
            if (satz.spalten++ < Behalten)
                satz.felder << std::move(wert);
            else if (!QStringView(wert).trimmed().isEmpty())
                satz.restLeer = false;
            if (pos < text.size() && text[pos] == Trenner) {
                ++pos;
                continue;
            }
            zeilenendeÜberspringen();
            return satz;
        }
    }

private:
    const QString text;
    qsizetype pos;
    int zeilennummer = 1;

    void zeilenendeÜberspringen() {
        if (pos >= text.size() || !zeilenende(text[pos]))
            return;
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        ++pos;
        ++zeilennummer;
    }

    void zeilenZählen(QStringView Stück) {
        for (qsizetype i = 0; i < Stück.size(); ++i)
            if (Stück[i] == '\n' ||
                (Stück[i] == '\r' && (i + 1 == Stück.size() || Stück[i + 1] != '\n')))
                ++zeilennummer;
    }

    QString feld(QChar Trenner, int Anfang) {
        qsizetype p = pos;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t') && text[p] != Trenner)
            ++p;
        if (p >= text.size() || text[p] != '"') {
            qsizetype e = pos;
            while (e < text.size() && text[e] != Trenner && !zeilenende(text[e]))
                ++e;
            const QString wert = text.mid(pos, e - pos);
            pos = e;
            return wert;
        }
        QString wert;
        pos = p + 1;
        while (true) {
            const qsizetype schluss = text.indexOf('"', pos);
            if (schluss < 0)
                throw fehler(Anfang, "ein Anführungszeichen wird bis zum Ende der Datei nicht "
                                     "geschlossen");
            const QStringView stück = QStringView(text).mid(pos, schluss - pos);
            zeilenZählen(stück);
            wert += stück;
            pos = schluss + 1;
            if (pos < text.size() && text[pos] == '"') {
                wert += '"';
                ++pos;
                continue;
            }
            break;
        }
        // What follows the closing quote up to the separator belongs to the field.
        qsizetype e = pos;
        while (e < text.size() && text[e] != Trenner && !zeilenende(text[e]))
            ++e;
        wert += QStringView(text).mid(pos, e - pos);
        pos = e;
        return wert;
    }
};

// How well a separator splits the first lines, better the higher: it stands in some line, in
// every line, gives every line the same number of columns, and that number is 2 or 3.
struct Trennerprobe {
    int güte = 0;
    // Fields after the first that start with a blank: "; " and ", " stand inside texts.
    int blankDanach = 0;
    bool operator>(const Trennerprobe& Andere) const {
        return güte != Andere.güte ? güte > Andere.güte : blankDanach < Andere.blankDanach;
    }
};

// Splits the first 20 records from Anfang on with Trenner, quotes respected.
Trennerprobe trennerProbieren(const QString& Text, qsizetype Anfang, QChar Trenner) {
    Datensätze sätze(Text, Anfang);
    Trennerprobe probe;
    int zeilen = 0;
    int geteilt = 0;
    int spalten = 0;
    bool gleich = true;
    try {
        while (!sätze.ende() && zeilen < 20) {
            // The first few fields tell whether words follow the separator after a blank.
            const Datensatz satz = sätze.datensatz(Trenner, 4);
            if (satz.leer())
                continue;
            const QStringList& felder = satz.felder;
            ++zeilen;
            geteilt += satz.spalten > 1;
            gleich = gleich && (zeilen == 1 || satz.spalten == spalten);
            spalten = satz.spalten;
            probe.blankDanach +=
                int(std::count_if(felder.begin() + 1, felder.end(),
                                  [](const QString& F) { return F.startsWith(' '); }));
        }
    } catch (const Zeilenfehler&) {
        gleich = false;
    }
    if (geteilt == 0)
        probe.güte = 0;
    else if (geteilt < zeilen)
        probe.güte = 1;
    else if (!gleich)
        probe.güte = 2;
    else
        probe.güte = spalten <= 3 ? 4 : 3;
    return probe;
}

// Tab when it stands in every line; else comma or semicolon, whichever splits the lines
// better, the comma when neither does.
QChar trennerErkennen(const QString& Text, qsizetype Anfang) {
    if (trennerProbieren(Text, Anfang, '\t').güte >= 2)
        return '\t';
    const Trennerprobe komma = trennerProbieren(Text, Anfang, ',');
    const Trennerprobe semikolon = trennerProbieren(Text, Anfang, ';');
    if (semikolon > komma)
        return ';';
    return komma.güte > 0 ? QChar(',') : QChar('\t');
}

// What the header lines say; columns counted from 0.
struct Kopf {
    std::optional<QChar> trenner;
    bool html = false;
    QString spalten; // the "#columns:" line's value, split once the separator is known
    int tagsSpalte = -1;
    int deckSpalte = -1;
    QSet<int> andereSpalten; // named by "#... column:": neither a side nor the lesson
};

std::optional<QChar> trennerAusName(const QString& Wert) {
    static const QHash<QString, QChar> namen = {
        {"tab", '\t'}, {"comma", ','}, {"semicolon", ';'}, {"pipe", '|'}, {"space", ' '}};
    if (const auto gefunden = namen.find(Wert.trimmed().toLower()); gefunden != namen.end())
        return *gefunden;
    if (Wert.size() == 1 && !zeilenende(Wert[0]) && Wert[0] != '"')
        return Wert[0];
    return std::nullopt;
}

// Reads the header lines at the start: "#name:value" lines, empty lines between them.
Kopf kopfLesen(Datensätze& Sätze) {
    static const QRegularExpression kopfzeile("^#([A-Za-z][A-Za-z ]*):(.*)$");
    Kopf kopf;
    while (!Sätze.ende()) {
        const QStringView rest = Sätze.ganzerText().mid(Sätze.position());
        if (zeilenende(rest[0])) {
            Sätze.roheZeile();
            continue;
        }
        if (rest[0] != '#')
            break;
        const qsizetype länge = std::find_if(rest.begin(), rest.end(), zeilenende) - rest.begin();
        const auto treffer = kopfzeile.match(rest.left(länge).toString());
        if (!treffer.hasMatch())
            break;
        const int zeile = Sätze.zeile();
        Sätze.roheZeile();
        const QString name = treffer.captured(1).simplified().toLower();
        const QString wert = treffer.captured(2);
        if (name == "separator") {
            kopf.trenner = trennerAusName(wert);
            if (!kopf.trenner)
                throw fehler(zeile, "unbekanntes Trennzeichen '" + wert + "'");
        } else if (name == "html") {
            kopf.html = wert.trimmed().compare("true", Qt::CaseInsensitive) == 0;
        } else if (name == "columns") {
            kopf.spalten = wert;
        } else if (name.endsWith(" column")) {
            bool ok = false;
            const int spalte = wert.trimmed().toInt(&ok) - 1;
            if (ok && spalte >= 0) {
                if (name == "tags column")
                    kopf.tagsSpalte = spalte;
                else if (name == "deck column")
                    kopf.deckSpalte = spalte;
                else
                    kopf.andereSpalten.insert(spalte);
            }
        }
    }
    return kopf;
}

// Where the lesson of a row stands: a plain name, the first tag of the tags column, or the
// last part of the other program's deck ("Englisch::Lektion 1").
enum class Lektionsart { Name, Tags, Deck };

// The columns of the two sides and of the lesson (-1: none).
struct Spalten {
    int mutter = 0;
    int fremd = 1;
    int lektion = 2;
    Lektionsart art = Lektionsart::Name;
};

// Whether a column of that name in "#columns:" holds lessons; an unnamed one may.
bool lektionsspalte(const QString& Name) {
    static const QStringList namen = {"",        "lektion", "lektionen", "lesson",
                                      "lessons", "kapitel", "chapter",   "unit"};
    return namen.contains(Name.trimmed().toLower());
}

Spalten spaltenBestimmen(const Kopf& Kopf, QChar Trenner) {
    const QStringList namen = Kopf.spalten.isEmpty() ? QStringList{} : Kopf.spalten.split(Trenner);
    const auto benannt = [&](const char* Name) {
        return int(namen.indexOf(QRegularExpression(QString(R"(\s*%1\s*)").arg(Name),
                                                    QRegularExpression::CaseInsensitiveOption)));
    };
    const int tags = Kopf.tagsSpalte >= 0 ? Kopf.tagsSpalte : benannt("Tags");
    const int deck = Kopf.deckSpalte >= 0 ? Kopf.deckSpalte : benannt("Deck");
    std::vector<int> frei;
    for (int i = 0; frei.size() < 3; ++i)
        if (i != tags && i != deck && !Kopf.andereSpalten.contains(i))
            frei.push_back(i);
    Spalten s;
    s.mutter = frei[0];
    s.fremd = frei[1];
    // With tags or a deck, a further column is a field of the other program, not a lesson.
    if (tags >= 0) {
        s.lektion = tags;
        s.art = Lektionsart::Tags;
    } else if (deck >= 0) {
        s.lektion = deck;
        s.art = Lektionsart::Deck;
    } else {
        s.lektion = lektionsspalte(namen.value(frei[2])) ? frei[2] : -1;
    }
    return s;
}

QString lektionAusFeld(const QString& Feld, Lektionsart Art, bool Html) {
    static const QRegularExpression leer("\\s+");
    switch (Art) {
    case Lektionsart::Tags:
        return TagAlsLektion(Feld.split(leer, Qt::SkipEmptyParts).value(0));
    case Lektionsart::Deck:
        return Feld.split("::").last().trimmed();
    default:
        return zeilenVerbinden(Feld, Html);
    }
}

// Reads the records of the text into Ergebnis; the lessons met go into Lektionen.
void datensätzeLesen(const QString& Text, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis,
                     QStringList& Lektionen) {
    Datensätze sätze(Text);
    const Kopf kopf = kopfLesen(sätze);
    const QChar trenner = kopf.trenner ? *kopf.trenner : trennerErkennen(Text, sätze.position());
    const Spalten spalten = spaltenBestimmen(kopf, trenner);
    const double heute = Datum::zuZahl(Uhr::jetzt().date());
    // Many rows share few lessons: each name is cleaned once. Two raw texts may clean to one
    // name; the set keeps the file's lessons distinct without searching the list.
    QHash<QString, QString> lektionsnamen;
    QSet<QString> gemeldet;
    const auto lektion = [&](const QString& Roh) {
        auto gefunden = lektionsnamen.find(Roh);
        if (gefunden == lektionsnamen.end()) {
            const QString name =
                Lektionsname(lektionAusFeld(Roh, spalten.art, kopf.html), Vorgang.Standardlektion);
            if (name != Vorgang.Standardlektion && !gemeldet.contains(name)) {
                gemeldet.insert(name);
                Lektionen << name;
            }
            gefunden = lektionsnamen.insert(Roh, name);
        }
        return *gefunden;
    };
    const auto seite = [&](const QString& Feld) {
        return kopf.html ? HtmlAlsText(Feld) : zeilenVerbinden(Feld, false);
    };
    const int nötig = std::max(spalten.mutter, spalten.fremd) + 1;
    const int behalten = std::max(nötig, spalten.lektion + 1);
    qint32 nr = 0;
    while (!sätze.ende()) {
        const int zeile = sätze.zeile();
        const Datensatz satz = sätze.datensatz(trenner, behalten);
        if (satz.leer())
            continue;
        if (satz.spalten < nötig)
            throw fehler(zeile,
                         satz.spalten == 1
                             ? "nur eine Spalte, das Trennzeichen (" + trennername(trenner) +
                                   ") fehlt"
                             : QString("nur %1 Spalten, die Seiten stehen in Spalte %2 und %3")
                                   .arg(satz.spalten)
                                   .arg(spalten.mutter + 1)
                                   .arg(spalten.fremd + 1));
        const QStringList& felder = satz.felder;
        QString mutter = seite(felder[spalten.mutter]);
        QString fremd = seite(felder[spalten.fremd]);
        if (mutter.isEmpty() || fremd.isEmpty())
            throw fehler(zeile, QString("Spalte %1 ist leer, eine Karteikarte braucht zwei Seiten")
                                    .arg((mutter.isEmpty() ? spalten.mutter : spalten.fremd) + 1));
        if (Vorgang.Tauschen)
            std::swap(mutter, fremd);
        ImportZeile z;
        z.Nr = ++nr;
        z.Lektion = lektion(felder.value(spalten.lektion));
        z.FachVor = 0;
        z.FachZurück = 0;
        z.Mutterwort = std::move(mutter);
        z.Fremdwort = std::move(fremd);
        z.Eingabedatum = heute;
        z.LetztesLerndatum = heute;
        Ergebnis.Zeilen.push_back(std::move(z));
        if (Vorgang.Fortschritt)
            Vorgang.Fortschritt(sätze.anteil(), nr % 200 == 0);
    }
}

// The file's text; empty and Fehler set when it cannot be read, is too large or is no text.
// The bytes are gone before the rows are read.
QString textLesen(const QString& Datei, QString* Fehler) {
    const QByteArray bytes = DateiLesen(Datei, "Textdateien", Fehler);
    if (!Fehler->isEmpty())
        return {};
    // A card file or another binary file would give rows of garbage.
    if (!textInhalt(bytes)) {
        *Fehler = "Die Datei '" + QFileInfo(Datei).fileName() + "' ist keine Textdatei.";
        return {};
    }
    return dekodieren(bytes);
}

} // namespace

QString HtmlAlsText(const QString& Html) {
    if (!Html.contains('<') && !Html.contains('&'))
        return zeilenVerbinden(Html, true);
    static const QRegularExpression umbruch("<\\s*(br|/?div|/?p)\\b[^>]*>",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag("<[^>]*>");
    QString text = Html;
    // Line ends in HTML are blanks; only the tags break lines.
    text.replace('\r', ' ').replace('\n', ' ');
    text.replace(umbruch, "\n").remove(tag);
    return zeilenVerbinden(entitätenAuflösen(text), true);
}

bool IstTextdatei(const QString& Datei) {
    static const QStringList endungen = {"txt", "csv", "tsv"};
    if (endungen.contains(QFileInfo(Datei).suffix().toLower()))
        return true;
    QFile datei(Datei);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray anfang = datei.read(1 << 16);
    return !anfang.isEmpty() && textInhalt(anfang);
}

QString LektionAlsTag(const QString& Lektion) {
    return QString(Lektion).replace('%', "%25").replace('_', "%5F").replace(' ', '_');
}

QString TagAlsLektion(const QString& Tag) {
    return QString(Tag)
        .replace('_', ' ')
        .replace("%5F", "_", Qt::CaseInsensitive)
        .replace("%25", "%");
}

Leseergebnis TextdateiEinlesen(const QString& Datei, const Lesevorgang& Vorgang) {
    Leseergebnis ergebnis;
    ergebnis.EinsZuEins = false; // a text file has no boxes
    const QString name = QFileInfo(Datei).fileName();
    const QString text = textLesen(Datei, &ergebnis.Fehler);
    if (!ergebnis.Fehler.isEmpty())
        return ergebnis;
    QStringList lektionen;
    std::optional<Zeilenfehler> abbruch;
    try {
        datensätzeLesen(text, Vorgang, ergebnis, lektionen);
    } catch (const Zeilenfehler& f) {
        abbruch = f;
    }
    ergebnis.QuellKartenAnzahl = qint32(ergebnis.Zeilen.size());
    const QString anzahl = QLocale(QLocale::German).toString(ergebnis.QuellKartenAnzahl);
    ergebnis.Status = "In " + name + " sind " + anzahl + " Karteikarten";
    if (abbruch) {
        const QString zeile = "Zeile " + QString::number(abbruch->zeile);
        ergebnis.Fehler = name + ", " + zeile + ": " + abbruch->grund + ".\rDie Zeilen ab " +
                          zeile + " wurden nicht gelesen";
        if (ergebnis.Zeilen.size() == 1)
            ergebnis.Fehler += "; die Liste zeigt nur die Karteikarte davor.";
        else if (!ergebnis.Zeilen.empty())
            ergebnis.Fehler += "; die Liste zeigt nur die " + anzahl + " Karteikarten davor.";
        else
            ergebnis.Fehler += ".";
        ergebnis.Status =
            "Aus " + name + " gelesen: " + anzahl + " Karteikarten, ab " + zeile + " keine mehr";
        // The file is a text file; only its line is wrong.
        ergebnis.TypHinweis = false;
    }
    ergebnis.Quelle = std::make_unique<Lektionsquelle>(Datei, lektionen);
    return ergebnis;
}

} // namespace Leser
