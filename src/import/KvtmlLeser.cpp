/*
 * Reads KVTML vocabulary files of version 1 and 2 into import rows. datenGeben feeds the bytes to
 * a QXmlStreamReader, falling back to Windows-1252 for undeclared 8-bit files. Parser reads the
 * whole document into a Dokument of languages and entries with their translations and grades, and
 * links lessons to entries only after all elements are read. KvtmlEinlesen then picks the mother
 * and foreign language, asking the user only when there are more than two, and zeilenBilden turns
 * each entry with both translations into a row with boxes, counts and dates taken from the grades
 * between the two languages.
 */
#include "import/KvtmlLeser.h"

#include "cardfile/Datum.h"
#include "common/Uhr.h"
#include "import/Lektionsquelle.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>

namespace Leser {

namespace {

// The key of a grade that names no language it was asked from.
constexpr int OhneHerkunft = -1;

// How well a translation was known when it was asked from another language.
struct Note {
    // The grade as given in the file; fach clamps it to the boxes 0 to 5.
    int stufe = 0;
    int anzahl = 0;
    int fehler = 0;
    std::optional<double> datum;
};

struct Übersetzung {
    QString text;
    // Counts of non-empty comments and examples, reported in the status, not imported.
    int kommentare = 0;
    int beispiele = 0;
    // By the language it was asked from.
    std::map<int, Note> noten;
};

struct Eintrag {
    QString id;
    // Only version 1 sets this; version 2 links entries to lessons through their id.
    int lektionsnummer = 0; // version 1
    QString lektion;
    std::map<int, Übersetzung> übersetzungen; // by language
};

struct Sprache {
    // The id that the entries' translations refer to; vorschlagen and Seitenwahl work with the
    // position in the list instead.
    int id = 0;
    QString name;
    QString locale;
};

struct Dokument {
    std::vector<Sprache> sprachen;
    std::vector<Eintrag> einträge;
};

int zahl(QStringView Text, int Sonst = 0) {
    bool ok = false;
    const int wert = Text.trimmed().toInt(&ok);
    // Text that is no number gives Sonst, so a missing attribute reads as 0 unless another default
    // is passed.
    return ok ? wert : Sonst;
}

// A card side: the lines of a text joined as solution words.
QString seite(const QString& Text) {
    static const QRegularExpression umbruch("[\r\n]+");
    if (!Text.contains('\n') && !Text.contains('\r'))
        return Text.simplified();
    QStringList zeilen;
    for (const QString& zeile : Text.split(umbruch))
        if (const QString z = zeile.simplified(); !z.isEmpty())
            zeilen << z;
    // Each non-empty line, collapsed, becomes one solution word. Example: "Haus\r\n\r\nGebäude"
    // gives "Haus; Gebäude".
    return zeilen.join("; ");
}

class Parser {
public:
    Parser(QXmlStreamReader& Xml, const Lesevorgang& Vorgang, qint64 Zeichen)
        : xml(Xml), vorgang(Vorgang), zeichen(std::max<qint64>(Zeichen, 1)) {}

    // Reads the document below the root element "kvtml".
    Dokument lesen(bool Version2) {
        Dokument d;
        if (Version2)
            version2(d);
        else
            version1(d);
        return d;
    }

private:
    QXmlStreamReader& xml;
    const Lesevorgang& vorgang;
    const qint64 zeichen;
    int gelesen = 0;

    // Only the element's own text is taken; child elements are skipped instead of failing the
    // parse.
    QString text() { return xml.readElementText(QXmlStreamReader::SkipChildElements); }
    bool ist(const char* Name) const { return xml.name() == QLatin1String(Name); }

    void fortschritt() {
        if (vorgang.Fortschritt)
            vorgang.Fortschritt(std::min(100.0, 100.0 * double(xml.characterOffset()) / zeichen),
                                ++gelesen % 200 == 0);
    }

    void version2(Dokument& D) {
        QHash<QString, QString> lektionen; // by entry
        while (xml.readNextStartElement()) {
            if (ist("identifiers"))
                identifikatoren(D);
            else if (ist("entries"))
                einträge(D);
            else if (ist("lessons"))
                while (xml.readNextStartElement())
                    if (ist("container"))
                        container({}, lektionen);
                    else
                        xml.skipCurrentElement();
            else
                xml.skipCurrentElement();
        }
        // Lessons are assigned after the loop, so "lessons" may come before or after "entries" in
        // the file. Entries in no container get an empty lesson.
        for (Eintrag& e : D.einträge)
            e.lektion = lektionen.value(e.id);
    }

    void identifikatoren(Dokument& D) {
        while (xml.readNextStartElement()) {
            if (!ist("identifier")) {
                xml.skipCurrentElement();
                continue;
            }
            Sprache s;
            // A missing or unreadable id gets the identifier's position in the list.
            s.id = zahl(xml.attributes().value("id"), int(D.sprachen.size()));
            while (xml.readNextStartElement()) {
                if (ist("name"))
                    s.name = text().simplified();
                else if (ist("locale"))
                    s.locale = text().simplified();
                else
                    xml.skipCurrentElement();
            }
            D.sprachen.push_back(s);
        }
    }

    void einträge(Dokument& D) {
        while (xml.readNextStartElement()) {
            if (!ist("entry")) {
                xml.skipCurrentElement();
                continue;
            }
            Eintrag e;
            e.id = xml.attributes().value("id").toString();
            while (xml.readNextStartElement()) {
                if (ist("translation"))
                    übersetzung(e.übersetzungen[zahl(xml.attributes().value("id"), -2)]);
                else
                    xml.skipCurrentElement();
            }
            D.einträge.push_back(std::move(e));
            fortschritt();
        }
    }

    void übersetzung(Übersetzung& Ü) {
        while (xml.readNextStartElement()) {
            if (ist("text")) {
                Ü.text = text();
            } else if (ist("comment")) {
                Ü.kommentare += !text().trimmed().isEmpty();
            } else if (ist("example")) {
                Ü.beispiele += !text().trimmed().isEmpty();
            } else if (ist("grade")) {
                // Taken before note() reads on: the attributes are those of the current token.
                const auto von = xml.attributes().value("fromid");
                // An absent "fromid" and an unreadable one both make a grade that counts for every
                // language.
                const int herkunft = von.isNull() ? OhneHerkunft : zahl(von, OhneHerkunft);
                // A second grade from the same language replaces the first.
                Ü.noten[herkunft] = note();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    Note note() {
        Note n;
        while (xml.readNextStartElement()) {
            if (ist("currentgrade")) {
                n.stufe = zahl(text());
            } else if (ist("count")) {
                n.anzahl = zahl(text());
            } else if (ist("errorcount")) {
                n.fehler = zahl(text());
            } else if (ist("date")) {
                // A date that is no ISO date leaves the grade without a date.
                const QDateTime zeit = QDateTime::fromString(text().trimmed(), Qt::ISODate);
                if (zeit.isValid())
                    n.datum = Datum::zuZahl(zeit);
            } else {
                xml.skipCurrentElement();
            }
        }
        return n;
    }

    // A lesson container; an entry in several keeps the first.
    void container(const QString& Oben, QHash<QString, QString>& Lektionen) {
        QString pfad = Oben;
        while (xml.readNextStartElement()) {
            if (ist("name")) {
                const QString name = text().simplified();
                if (!name.isEmpty())
                    pfad = Oben.isEmpty() ? name : Oben + " - " + name;
            } else if (ist("container")) {
                container(pfad, Lektionen);
            } else if (ist("entry") || ist("containerentry")) {
                const QString id = xml.attributes().value("id").toString();
                // The first container met in document order keeps the entry, even when a deeper
                // one lists it too.
                if (!Lektionen.contains(id))
                    Lektionen.insert(id, pfad);
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    void version1(Dokument& D) {
        QHash<int, QString> lektionen;
        while (xml.readNextStartElement()) {
            if (ist("lesson")) {
                while (xml.readNextStartElement())
                    if (ist("desc")) {
                        const int nummer = zahl(xml.attributes().value("no"));
                        // A later "desc" with the same number replaces the earlier one; an entry
                        // whose lesson has no "desc" gets an empty lesson.
                        lektionen.insert(nummer, text().simplified());
                    } else {
                        xml.skipCurrentElement();
                    }
            } else if (ist("e")) {
                eintrag1(D);
                fortschritt();
            } else {
                xml.skipCurrentElement();
            }
        }
        for (Eintrag& e : D.einträge)
            e.lektion = lektionen.value(e.lektionsnummer);
    }

    // An entry of version 1: the original is language 0, its translations follow. A
    // translation's grades, counts and dates are "from;to": asked from the original, and the
    // original asked from it.
    void eintrag1(Dokument& D) {
        Eintrag e;
        e.lektionsnummer = zahl(xml.attributes().value("m"));
        int spalte = 0;
        while (xml.readNextStartElement()) {
            if (!ist("o") && !ist("t")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            // Languages are created as columns first appear, taking their locale from the "l"
            // attribute of the first entry that has that column; a column's id is its position.
            if (spalte >= int(D.sprachen.size()))
                D.sprachen.push_back({spalte, {}, a.value("l").toString().simplified()});
            Übersetzung& ü = e.übersetzungen[spalte];
            ü.kommentare = !a.value("r").trimmed().isEmpty();
            ü.beispiele = !a.value("x").trimmed().isEmpty();
            if (spalte > 0 && a.hasAttribute("g")) {
                ü.noten[0] = note1(a, 0);
                // The second part goes to the original's grade asked from this column. References
                // into the std::map stay valid when this inserts, so ü may still be used below.
                // Example: g="3;2" on column 1 gives it grade 3 from the original and the original
                // grade 2 from it.
                e.übersetzungen[0].noten[spalte] = note1(a, 1);
            }
            ü.text = text();
            ++spalte;
        }
        D.einträge.push_back(std::move(e));
    }

    static Note note1(const QXmlStreamAttributes& A, int Teil) {
        const auto wert = [&](const char* Name) {
            // The part Teil of a "from;to" value; a missing part reads as 0.
            return zahl(A.value(Name).toString().section(';', Teil, Teil));
        };
        // "g" is the grade, "c" the times asked and "b" the errors.
        Note n{wert("g"), wert("c"), wert("b"), std::nullopt};
        const qint64 sekunden = A.value("d").toString().section(';', Teil, Teil).toLongLong();
        // Seconds since the epoch; zero, negative or unreadable values leave the grade without a
        // date.
        if (sekunden > 0)
            n.datum = Datum::zuZahl(QDateTime::fromSecsSinceEpoch(sekunden));
        return n;
    }
};

QString anzeigename(const Sprache& S, int Index) {
    if (S.name.isEmpty())
        return S.locale.isEmpty() ? "Sprache " + QString::number(Index + 1) : S.locale;
    return S.locale.isEmpty() ? S.name : S.name + " (" + S.locale + ")";
}

// The German language is the mother tongue, the first other one the foreign language.
Seitenwahl vorschlagen(const std::vector<Sprache>& Sprachen) {
    Seitenwahl w;
    const auto deutsch = std::find_if(Sprachen.begin(), Sprachen.end(), [](const Sprache& S) {
        return !S.locale.isEmpty() && QLocale(S.locale).language() == QLocale::German;
    });
    // The chosen sides are positions in the list, not the languages' ids. Example: locales "en"
    // and "de" give Mutter 1 and Fremd 0; without German, Mutter 0 and Fremd 1.
    w.Mutter = deutsch == Sprachen.end() ? 0 : int(deutsch - Sprachen.begin());
    w.Fremd = w.Mutter == 0 ? 1 : 0;
    return w;
}

// The grade of a translation asked from the language Von; one that names no language counts
// for every one.
const Note* note(const Übersetzung& Ü, int Von) {
    auto n = Ü.noten.find(Von);
    if (n == Ü.noten.end())
        n = Ü.noten.find(OhneHerkunft);
    // A grade for exactly that language comes first; failing that, the one that names none.
    return n == Ü.noten.end() ? nullptr : &n->second;
}

int fach(const Note* N) {
    // No grade and grades of 0 or less give box 0; higher grades stop at 5.
    return !N || N->stufe <= 0 ? 0 : std::min(N->stufe, 5);
}

qint16 zähler(int Wert) {
    // Clamped to 0..32767, so more errors than asks cannot give a negative count.
    return qint16(std::clamp(Wert, 0, 32767));
}

struct Zählung {
    qint64 kommentare = 0;
    qint64 beispiele = 0;
    qint64 ohneÜbersetzung = 0;
};

// The rows of the two chosen languages.
void zeilenBilden(const Dokument& D, Seitenwahl Wahl, const Lesevorgang& Vorgang,
                  Leseergebnis& Ergebnis, QStringList& Lektionen, Zählung& Z) {
    // The positions chosen become ids here, since translations are keyed by id.
    const int mutter = D.sprachen[size_t(Wahl.Mutter)].id;
    const int fremd = D.sprachen[size_t(Wahl.Fremd)].id;
    const double heute = Datum::zuZahl(Uhr::jetzt().date());
    bool benotet = false;
    for (const Eintrag& e : D.einträge) {
        const auto m = e.übersetzungen.find(mutter);
        const auto f = e.übersetzungen.find(fremd);
        QString mutterwort = m == e.übersetzungen.end() ? QString() : seite(m->second.text);
        QString fremdwort = f == e.übersetzungen.end() ? QString() : seite(f->second.text);
        // Entries lacking either side are counted and skipped; their comments and examples are not
        // counted.
        if (mutterwort.isEmpty() || fremdwort.isEmpty()) {
            ++Z.ohneÜbersetzung;
            continue;
        }
        Z.kommentare += m->second.kommentare + f->second.kommentare;
        Z.beispiele += m->second.beispiele + f->second.beispiele;
        // Direction » asks the mother tongue for the foreign word, « the reverse.
        const Note* vor = note(f->second, mutter);
        const Note* zurück = note(m->second, fremd);
        // One grade anywhere in the file makes EinsZuEins true for the whole result.
        benotet = benotet || vor || zurück;
        ImportZeile z;
        z.Nr = qint32(Ergebnis.Zeilen.size() + 1);
        z.Lektion = Lektionsname(e.lektion, Vorgang.Standardlektion);
        if (z.Lektion != Vorgang.Standardlektion && !Lektionen.contains(z.Lektion))
            Lektionen << z.Lektion;
        z.FachVor = fach(vor);
        z.FachZurück = fach(zurück);
        z.RichtigVor = zähler(vor ? vor->anzahl - vor->fehler : 0);
        z.FalschVor = zähler(vor ? vor->fehler : 0);
        z.RichtigZurück = zähler(zurück ? zurück->anzahl - zurück->fehler : 0);
        z.FalschZurück = zähler(zurück ? zurück->fehler : 0);
        std::vector<double> daten;
        for (const Note* n : {vor, zurück})
            if (n && n->datum)
                daten.push_back(*n->datum);
        // Empty when no grade has a date; the iterators are then read only in the non-empty case.
        // Example: dates 10 and 14 give entry date 10 and last learning date 14.
        const auto [erstes, letztes] = std::minmax_element(daten.begin(), daten.end());
        z.Eingabedatum = daten.empty() ? heute : *erstes;
        z.LetztesLerndatum = daten.empty() ? heute : *letztes;
        // Swapped after the grades, so boxes and counts stay tied to their directions.
        if (Vorgang.Tauschen)
            std::swap(mutterwort, fremdwort);
        z.Mutterwort = std::move(mutterwort);
        z.Fremdwort = std::move(fremdwort);
        Ergebnis.Zeilen.push_back(std::move(z));
    }
    Ergebnis.EinsZuEins = benotet;
}

// Files of old trainers are 8-bit text without saying so.
void datenGeben(QXmlStreamReader& Xml, const QByteArray& Bytes) {
    static const QRegularExpression kodierung("^\\s*<\\?xml[^>]*encoding\\s*=");
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(Bytes);
    // Only bytes that are no valid UTF-8, start with no UTF-16 mark and declare no encoding in
    // their first 200 bytes are taken for Windows-1252; everything else goes to the reader as it
    // is, which itself handles the mark and a declared encoding.
    if (utf8.hasError() && !Bytes.startsWith("\xFF\xFE") && !Bytes.startsWith("\xFE\xFF") &&
        !kodierung.match(QString::fromLatin1(Bytes.left(200))).hasMatch())
        Xml.addData(AusWindows1252(Bytes));
    else
        Xml.addData(Bytes);
}

} // namespace

bool IstKvtml(const QString& Datei) {
    QFile datei(Datei);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml;
    // Only the first 64 KiB are read, enough for the root element.
    datenGeben(xml, datei.read(1 << 16));
    return xml.readNextStartElement() && xml.name() == QLatin1String("kvtml");
}

Leseergebnis KvtmlEinlesen(const QString& Datei, const Lesevorgang& Vorgang) {
    Leseergebnis ergebnis;
    ergebnis.EinsZuEins = false;
    const QString name = QFileInfo(Datei).fileName();
    const QByteArray bytes = DateiLesen(Datei, "KVTML-Dateien", &ergebnis.Fehler);
    if (!ergebnis.Fehler.isEmpty())
        return ergebnis;
    QXmlStreamReader xml;
    datenGeben(xml, bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("kvtml")) {
        ergebnis.Fehler = "Die Datei '" + name + "' ist keine KVTML-Datei.";
        ergebnis.Details = xml.errorString();
        return ergebnis;
    }
    const QString version = xml.attributes().value("version").toString();
    // A file without "version" is read as version 1; any version not starting with "2" is refused.
    if (!version.isEmpty() && !version.startsWith("2")) {
        ergebnis.Fehler = "Die Datei '" + name + "' hat die KVTML-Version " + version +
                          ", die nicht unterstützt wird.";
        return ergebnis;
    }
    Parser parser(xml, Vorgang, bytes.size());
    const Dokument dokument = parser.lesen(!version.isEmpty());
    // The parse loops end at the first XML error, and the reader's position then tells where.
    if (xml.hasError()) {
        ergebnis.Fehler = "Die Datei '" + name + "' ist beschädigt (Zeile " +
                          QString::number(xml.lineNumber()) + ", Spalte " +
                          QString::number(xml.columnNumber()) + ").";
        ergebnis.Details = xml.errorString();
        return ergebnis;
    }
    if (dokument.sprachen.size() < 2) {
        ergebnis.Fehler = "Die Datei '" + name + "' enthält keine zwei Sprachen.";
        return ergebnis;
    }
    QStringList sprachen;
    for (size_t i = 0; i < dokument.sprachen.size(); ++i)
        sprachen << anzeigename(dokument.sprachen[i], int(i));
    Seitenwahl wahl = vorschlagen(dokument.sprachen);
    // With exactly two languages the suggestion is used without asking; a cancelled choice returns
    // neither rows nor fault.
    if (sprachen.size() > 2 && Vorgang.SeitenWählen) {
        const auto gewählt = Vorgang.SeitenWählen(sprachen, wahl);
        if (!gewählt)
            return ergebnis;
        wahl = *gewählt;
    }
    // A choice of the same language twice, or outside the list, also returns neither rows nor
    // fault.
    if (wahl.Mutter == wahl.Fremd || std::min(wahl.Mutter, wahl.Fremd) < 0 ||
        std::max(wahl.Mutter, wahl.Fremd) >= sprachen.size())
        return ergebnis;
    QStringList lektionen;
    Zählung zählung;
    zeilenBilden(dokument, wahl, Vorgang, ergebnis, lektionen, zählung);
    ergebnis.QuellKartenAnzahl = qint32(ergebnis.Zeilen.size());
    ergebnis.Status = Dateistatus(
        Datei, ergebnis.QuellKartenAnzahl,
        {{zählung.kommentare, "Kommentar", "Kommentare"},
         {zählung.beispiele, "Beispiel", "Beispiele"},
         {zählung.ohneÜbersetzung, "Eintrag ohne Übersetzung", "Einträge ohne Übersetzung"}});
    ergebnis.Quelle = std::make_unique<Lektionsquelle>(Datei, lektionen);
    return ergebnis;
}

} // namespace Leser
