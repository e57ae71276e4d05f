// The reader of word lists in text files: separators, quotes, encodings, the header lines of
// other flash-card programs with HTML fields, broken lines, and the lessons it hands to the
// merge.
#include "import/Textleser.h"
#include "browse/AuflistenTextdatei.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QFile>

using namespace Leser;

namespace {

QString textdatei(const QString& Name) {
    return QStringLiteral(PAUKWERK_TEXT_FIXTURES "/") + Name;
}

class Textlesen : public TestUmgebung {
protected:
    Leseergebnis lesen(const QString& Datei, bool Tauschen = false) {
        Lesevorgang vorgang;
        vorgang.Tauschen = Tauschen;
        vorgang.Standardlektion = "Standardlektion";
        vorgang.Fortschritt = [](double Prozent, bool) {
            EXPECT_GE(Prozent, 0);
            EXPECT_LE(Prozent, 100);
        };
        // Through the dispatch of the import window's file types.
        return ÖffnenPerFilterIndex(Textdatei, Datei, vorgang);
    }
    // Each row as "mother|foreign|lesson"; what every row must have besides is checked here.
    static QStringList zeilen(const Leseergebnis& E) {
        QStringList z;
        const double heute = Datum::zuZahl(QDate(2026, 12, 16));
        for (size_t i = 0; i < E.Zeilen.size(); ++i) {
            const ImportZeile& r = E.Zeilen[i];
            EXPECT_EQ(r.Nr, qint32(i + 1));
            EXPECT_EQ(r.FachVor, 0);
            EXPECT_EQ(r.FachZurück, 0);
            EXPECT_EQ(r.Eingabedatum, heute);
            EXPECT_EQ(r.LetztesLerndatum, heute);
            EXPECT_EQ(r.RichtigVor + r.FalschVor + r.RichtigZurück + r.FalschZurück, 0);
            z << r.Mutterwort + "|" + r.Fremdwort + "|" + r.Lektion;
        }
        return z;
    }
    static QStringList lektionenDerQuelle(const Leseergebnis& E) {
        QStringList namen;
        QString fehler;
        EXPECT_TRUE(E.Quelle->Zeilen(
            "Lektionen", {"Lektion"},
            [&](const Zeilenquelle::Zeile& W) {
                namen << W[0].toString();
                return true;
            },
            &fehler));
        return namen;
    }
};

TEST_F(Textlesen, TrennerAnführungszeichenUndKodierungen) {
    const struct {
        const char* datei;
        QStringList zeilen;
    } fälle[] = {
        {"Tabulator.txt",
         {"Haus|house|Lektion 1", "laufen|to run|Verben", "Wasser|water|Standardlektion"}},
        // UTF-8 with BOM and CR LF; separators, quotes and a line break inside quotes; a line
        // of separators only is empty.
        {"Semikolon.csv",
         {"Haus; Gebäude|house; building|Lektion 1", "der \"Zug\"|train|Standardlektion",
          "Zeile eins; Zeile zwei|two lines|Verben"}},
        // A semicolon in one line does not outweigh the comma that stands in every line.
        {"Komma.csv",
         {"groß, größer|big|Standardlektion", "Straße|la rue \"principale\"|Verben",
          "eins; 1|one|Standardlektion"}},
        // Every line holds a semicolon too, but only the comma splits them alike.
        {"Loesungswoerter.csv",
         {"Zug|train;railway|Standardlektion", "Haus|house; home|Standardlektion"}},
        {"Windows1252.txt",
         {"Ärger|la colère|Standardlektion", "über|sur|Standardlektion",
          "€uro|euro – „Geld“|Standardlektion"}},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei);
        const Leseergebnis e = lesen(textdatei(fall.datei));
        EXPECT_EQ(e.Fehler, "");
        EXPECT_EQ(zeilen(e), fall.zeilen);
        EXPECT_EQ(e.QuellKartenAnzahl, fall.zeilen.size());
        EXPECT_EQ(e.Status, "In " + QString(fall.datei) + " sind " +
                                QString::number(fall.zeilen.size()) + " Karteikarten");
        // A text file has no boxes to keep.
        EXPECT_FALSE(e.EinsZuEins);
    }

    const Leseergebnis getauscht = lesen(textdatei("Tabulator.txt"), true);
    EXPECT_EQ(zeilen(getauscht).first(), "house|Haus|Lektion 1");
}

// Without a "#separator:" line: the separator that splits every line alike into 2 or 3 columns,
// tab first; between comma and semicolon the comma, unless the semicolon splits better.
TEST_F(Textlesen, TrennerWahl) {
    const std::pair<const char*, QStringList> fälle[] = {
        // commas inside the sides, after a blank as in a text
        {"groß, größer;big\nklein, kleiner;small\n",
         {"groß, größer|big|Standardlektion", "klein, kleiner|small|Standardlektion"}},
        // the comma stands in one line only
        {"x;y\nz;w,v\n", {"x|y|Standardlektion", "z|w,v|Standardlektion"}},
        // a semicolon inside quotes does not count
        {"\"a;b\",c\n\"d;e\",f\n", {"a;b|c|Standardlektion", "d;e|f|Standardlektion"}},
        // a tab in every line wins over commas
        {"a,1\tb\nc\td,2\n", {"a,1|b|Standardlektion", "c|d,2|Standardlektion"}},
        // neither splits every line alike: the comma
        {"a,b;c\nd,e\nf;g,h,i\n", {"a|b;c|Standardlektion", "d|e|Standardlektion", "f;g|h|i"}},
    };
    for (const auto& [inhalt, erwartet] : fälle) {
        SCOPED_TRACE(inhalt);
        const Leseergebnis e = lesen(datei("Trenner.csv", inhalt));
        EXPECT_EQ(e.Fehler, "");
        EXPECT_EQ(zeilen(e), erwartet);
    }
}

TEST_F(Textlesen, UTF16MitBOMUndBOMOhneZeilen) {
    QByteArray utf16 = "\xFF\xFE";
    for (QChar c : QString("Öl\toil\n"))
        utf16 += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    EXPECT_EQ(zeilen(lesen(datei("Unicode.txt", utf16))), QStringList{"Öl|oil|Standardlektion"});

    const Leseergebnis leer = lesen(datei("Leer.txt", "\xEF\xBB\xBF\r\n\r\n"));
    EXPECT_EQ(leer.Fehler, "");
    EXPECT_TRUE(leer.Zeilen.empty());
    EXPECT_EQ(leer.Status, "In Leer.txt sind 0 Karteikarten");
}

// The header lines other flash-card programs write: separator by name, HTML fields turned
// into text, the first tag as lesson; a "#" line after the first card is a card.
TEST_F(Textlesen, KopfzeilenUndHtmlFelder) {
    const Leseergebnis e = lesen(textdatei("Kopfzeilen.txt"));
    EXPECT_EQ(e.Fehler, "");
    EXPECT_EQ(zeilen(e), (QStringList{"Haus; Gebäude|house & home|Lektion 1",
                                      "eins; zwei|one two <2> üä|Standardlektion",
                                      "#hashtag|#1 \"trend\"|Soziale Medien"}));
    // The merge adds the file's lessons to the card file like those of any other source.
    EXPECT_EQ(lektionenDerQuelle(e), (QStringList{"Lektion 1", "Soziale Medien"}));
    EXPECT_FALSE(e.Quelle->TabelleVorhanden("Lernzeiten"));

    const std::pair<const char*, QStringList> fälle[] = {
        // "#columns:" naming a column "Tags" makes it the tags column.
        {"#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tTags\n"
         "a\tb\tDie_Verben nebenbei\n",
         {"a|b|Die Verben"}},
        {"#separator:Pipe\nx|y|plain lesson\n", {"x|y|plain lesson"}},
        {"#separator:,\nx,y\n", {"x|y|Standardlektion"}},
        {"#separator:Semicolon\nx;y;Verben\n", {"x|y|Verben"}},
        {"#separator:COMMA\nx;1,y\n", {"x;1|y|Standardlektion"}},
        {"#separator:Space\nHaus house\n", {"Haus|house|Standardlektion"}},
        // Columns of the other program's own (ids, note types, decks) are neither side.
        {"#separator:tab\n#guid column:1\n#deck column:2\n#tags column:5\n"
         "q1w2\tEnglisch\tHaus\thouse\tA_b\n",
         {"Haus|house|A b"}},
        // Without tags the deck's last part is the lesson.
        {"#separator:tab\n#deck column:1\nEnglisch::Lektion 1\tHaus\thouse\tNotiz\n",
         {"Haus|house|Lektion 1"}},
        {"#columns:Front,Back,Deck\nx,y,Englisch\n", {"x|y|Englisch"}},
        // A third column that "#columns:" names as something else holds no lesson.
        {"#separator:tab\n#columns:Deutsch\tEnglisch\tNotes\nHaus\thouse\tdas Haus\n",
         {"Haus|house|Standardlektion"}},
        {"#columns:Deutsch;Französisch;Bemerkung\nHaus;maison;f\n",
         {"Haus|maison|Standardlektion"}},
        {"#columns:Deutsch;Englisch;Lektion\nHaus;house;Wohnen\n", {"Haus|house|Wohnen"}},
        // Unknown header lines are passed over; a line with "#" but no header form is a card.
        {"#notetype:Basic\n\n#Nummer 1\teins\n", {"#Nummer 1|eins|Standardlektion"}},
    };
    for (const auto& [inhalt, erwartet] : fälle) {
        SCOPED_TRACE(inhalt);
        const Leseergebnis f = lesen(datei("Kopf.txt", inhalt));
        EXPECT_EQ(f.Fehler, "");
        EXPECT_EQ(zeilen(f), erwartet);
    }
}

// A lesson name comes back from the listing's text file as it was written.
TEST_F(Textlesen, LektionsnamenÜberstehenDieRundreise) {
    const QStringList namen = {"Kapitel_1", "Lektion  A", "100% sicher", "%5F_ %25", "Verben"};
    AuflistenExport::Liste liste;
    for (const QString& name : namen)
        liste.Karten.push_back({qint32(liste.Karten.size() + 1), "a", "b", name});
    const Leseergebnis e =
        lesen(datei("Rundreise.txt", AuflistenExport::Textdatei(liste, "Deutsch", "Englisch")));
    EXPECT_EQ(e.Fehler, "");
    QStringList gelesen;
    for (const ImportZeile& z : e.Zeilen)
        gelesen << z.Lektion;
    EXPECT_EQ(gelesen, namen);
    // Tags of other programs keep their underscores as blanks.
    EXPECT_EQ(TagAlsLektion("Die_Verben"), "Die Verben");
}

// Under any file type of the import, a word list is read as one.
TEST_F(Textlesen, TextdateiAnNameOderInhalt) {
    EXPECT_TRUE(IstTextdatei(pfad("fehlt.CSV")));
    EXPECT_TRUE(IstTextdatei(datei("Liste.PW", "Haus;house\n")));
    EXPECT_FALSE(IstTextdatei(datei("Kartei.PW", QByteArray("SQLite format 3\0", 16))));
    EXPECT_FALSE(IstTextdatei(datei("Leer.PW", "")));
    EXPECT_FALSE(IstTextdatei(pfad("fehlt.PW")));
}

TEST(HtmlFelder, WerdenText) {
    const std::pair<const char*, const char*> fälle[] = {
        {"<b>fett</b> und <i>kursiv</i>", "fett und kursiv"},
        {"eins<br>zwei<br/>drei<BR />", "eins; zwei; drei"},
        {"<div>eins</div><div>zwei</div>", "eins; zwei"},
        {"a &amp;&lt;b&gt; &quot;c&quot; &apos;d&#39;", "a &<b> \"c\" 'd'"},
        {"&#x20AC; &#8364; &euro;", "€ € &euro;"},
        {"  viel \n  Platz&nbsp;&nbsp;hier ", "viel Platz hier"},
        {"&lt;br&gt; bleibt", "<br> bleibt"},
        {"x &#0; &#xD800; y", "x &#0; &#xD800; y"},
    };
    for (const auto& [ein, aus] : fälle)
        EXPECT_EQ(HtmlAlsText(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

// A broken line ends the reading: the message names the file, the line and why, and says that
// the lines from there on were not read; the rows before it stay.
TEST_F(Textlesen, FehlerhafteZeilen) {
    const Leseergebnis kaputt = lesen(textdatei("Kaputt.csv"));
    EXPECT_EQ(kaputt.Fehler, "Kaputt.csv, Zeile 4: nur eine Spalte, das Trennzeichen (Semikolon) "
                             "fehlt.\rDie Zeilen ab Zeile 4 wurden nicht gelesen; die Liste zeigt "
                             "nur die 2 Karteikarten davor.");
    EXPECT_FALSE(kaputt.TypHinweis);
    EXPECT_EQ(zeilen(kaputt),
              (QStringList{"eins|one|Standardlektion", "zwei|two|Standardlektion"}));
    EXPECT_EQ(kaputt.Status, "Aus Kaputt.csv gelesen: 2 Karteikarten, ab Zeile 4 keine mehr");
    ASSERT_TRUE(kaputt.Quelle);

    const std::tuple<const char*, const char*, int> fälle[] = {
        {"a;b\n;x\n", "Zeile 2: Spalte 1 ist leer, eine Karteikarte braucht zwei Seiten", 1},
        {"a;b\nx;  \n", "Zeile 2: Spalte 2 ist leer, eine Karteikarte braucht zwei Seiten", 1},
        {"#html:true\na;b\nx;<br>\n",
         "Zeile 3: Spalte 2 ist leer, eine Karteikarte braucht zwei Seiten", 1},
        {"a\tb\n\"x\ny\"\tz\nc\n", "Zeile 4: nur eine Spalte, das Trennzeichen (Tabulator) fehlt",
         2},
        {"a;b\n\"offen;x\n",
         "Zeile 2: ein Anführungszeichen wird bis zum Ende der Datei nicht geschlossen", 1},
        {"#separator:tab\n#tags column:1\nt\ta\tb\nc\n",
         "Zeile 4: nur eine Spalte, das Trennzeichen (Tabulator) fehlt", 1},
        {"#separator:tab\n#tags column:1\nt\ta\n",
         "Zeile 3: nur 2 Spalten, die Seiten stehen in Spalte 2 und 3", 0},
        {"#separator:zwei\na;b\n", "Zeile 1: unbekanntes Trennzeichen 'zwei'", 0},
        {"nur Wörter\n", "Zeile 1: nur eine Spalte, das Trennzeichen (Tabulator) fehlt", 0},
    };
    for (const auto& [inhalt, fehler, gelesen] : fälle) {
        SCOPED_TRACE(inhalt);
        const Leseergebnis e = lesen(datei("Fehler.txt", inhalt));
        const QString zeile = QString::fromUtf8(fehler).section(':', 0, 0);
        EXPECT_EQ(e.Fehler, "Fehler.txt, " + QString::fromUtf8(fehler) + ".\rDie Zeilen ab " +
                                zeile + " wurden nicht gelesen" +
                                (gelesen == 0   ? QString(".")
                                 : gelesen == 1 ? QString("; die Liste zeigt nur die Karteikarte "
                                                          "davor.")
                                                : QString("; die Liste zeigt nur die 2 "
                                                          "Karteikarten davor.")));
        EXPECT_EQ(e.Zeilen.size(), size_t(gelesen));
    }

    const Leseergebnis binär = lesen(datei("Kartei.txt", QByteArray("SQLite format 3\0;\t,", 20)));
    EXPECT_EQ(binär.Fehler, "Die Datei 'Kartei.txt' ist keine Textdatei.");
    EXPECT_TRUE(binär.TypHinweis);
    EXPECT_TRUE(binär.Zeilen.empty());

    const Leseergebnis fehlt = lesen(pfad("gibt-es-nicht.txt"));
    EXPECT_EQ(fehlt.Fehler, "Die Datei '" + pfad("gibt-es-nicht.txt") + "' wurde nicht gefunden.");
    EXPECT_FALSE(fehlt.Quelle);
}

// Fields past the columns that are read are passed over, not kept: a line of a million tabs is
// an empty line, and a field far to the right still counts as the line's content.
TEST_F(Textlesen, ZeilenVollerTrennzeichen) {
    const Leseergebnis e = lesen(datei("Tabs.txt", QByteArray(1000000, '\t') + "\na\tb\n"));
    EXPECT_EQ(e.Fehler, "");
    EXPECT_EQ(zeilen(e), QStringList{"a|b|Standardlektion"});
    const Leseergebnis rechts = lesen(datei("Rechts.txt", "a\tb\n\t\t\t\tx\n"));
    EXPECT_EQ(rechts.Fehler,
              "Rechts.txt, Zeile 2: Spalte 1 ist leer, eine Karteikarte braucht zwei "
              "Seiten.\rDie Zeilen ab Zeile 2 wurden nicht gelesen; die Liste zeigt "
              "nur die Karteikarte davor.");
}

// A file beyond 200 MB is refused before it is read, instead of filling the memory.
TEST_F(Textlesen, ZuGroßeDatei) {
    const QString groß = datei("Groß.txt", "a\tb\n");
    ASSERT_TRUE(QFile::resize(groß, 250000000)); // sparse: takes no room
    const Leseergebnis e = lesen(groß);
    EXPECT_EQ(e.Fehler, "Die Datei 'Groß.txt' ist mit 250 MB zu groß. Textdateien bis 200 MB "
                        "werden eingelesen.");
    EXPECT_TRUE(e.Zeilen.empty());
}

} // namespace
