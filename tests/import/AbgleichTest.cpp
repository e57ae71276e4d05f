// Merging lessons and learning times into the open card file, and inserting the list: boxes,
// counters, dates and texts as they came, all rows or none.
#include "import/Abgleich.h"
#include "Importdaten.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "entry/Lektionen.h"
#include "import/Einfuegen.h"
#include "import/Leser.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

using namespace Abgleich;

namespace {

// The helpers turn the open card file's tables into plain strings, so each test compares whole
// lists of rows instead of single fields.
class Abgleichen : public OffeneKarteiTest {
protected:
    // A source that cannot be opened marks the test as failed with the reader's error text, but
    // the null pointer is still returned and passed on.
    std::unique_ptr<Zeilenquelle> quelle(const QString& Datei) {
        QString fehler;
        auto q = Zeilenquelle::Öffnen(Datei, &fehler);
        EXPECT_TRUE(q) << fehler.toStdString();
        return q;
    }
    // The pre-increment of nr gives each call its own file (quelle1.PW, quelle2.PW, …), so several
    // sources in one test never overwrite each other; Zusatz is SQL run on the new source.
    std::unique_ptr<Zeilenquelle> sqlite(const char* Zusatz, Layout Art = Layout::V2004) {
        const QString datei = pfad(QString("quelle%1.PW").arg(++nr));
        sqliteQuelleAnlegen(datei, Art, Zusatz);
        return quelle(datei);
    }
    // Lerndauer is stored as a fraction of a day, so multiplying by 86400 and rounding gives whole
    // seconds: TIMEVALUE('0:10:00') is 1/144 of a day, which gives 600 seconds and the text
    // 0:10:00.
    QStringList lernzeiten() {
        QStringList zeilen;
        const RowSetPtr rs =
            cDBPW().Execute("SELECT Lerntag, Lerndauer FROM Lernzeiten ORDER BY 1");
        for (; rs && !rs->eof(); rs->moveNext())
            zeilen << Datum::text(Datum::ausZahl(rs->value(0).toDouble()).date()) + " " +
                          Datum::zeitText(std::llround(rs->value(1).toDouble() * 86400));
        return zeilen;
    }
    std::vector<ImportZeile> gelesen(const QString& Datei) {
        Leser::Lesevorgang v;
        v.Standardlektion = "Standardlektion";
        return Leser::ÖffnenPerFilterIndex(Leser::Version2004, Datei, v).Zeilen;
    }
    // Columns 9 and 10 (Eingabedatum, LetztesLerndatum) are date numbers and are turned into text;
    // all other columns are read as text. Bedingung goes right before ORDER BY, so it must be
    // empty or a WHERE clause. The LEFT JOIN keeps cards whose lesson number matches no lesson.
    QStringList karten(const QString& Bedingung = "") {
        QStringList z;
        const RowSetPtr rs = cDBPW().Execute(
            "SELECT K.Mutterwort, K.Fremdwort, L.Lektion, K.\"Fach»\", K.\"Fach«\", "
            "K.\"Richtig»\", K.\"Falsch»\", K.\"Richtig«\", K.\"Falsch«\", K.Eingabedatum, "
            "K.LetztesLerndatum FROM Karteikarten AS K LEFT JOIN Lektionen AS L ON "
            "L.Nr = K.LektionenNr " +
            Bedingung + " ORDER BY K.Nr");
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList w;
            for (int i = 0; i < 11; ++i)
                w << (i >= 9 ? Datum::text(Datum::ausZahl(rs->value(i).toDouble()))
                             : rs->value(i).toString());
            z << w.join('|');
        }
        return z;
    }
    ScriptedDialoge dialoge;
    int nr = 0;
};

// Of the six source lessons, the report names only Zahlen and the quoted name. With false the
// report is the same but nothing is added, so Zahlen is still unknown; with true both are
// inserted, and a third run finds nothing missing.
TEST_F(Abgleichen, LektionenFehlendeWerdenGemeldetUndHinzugefügt) {
    LektionErstellen("Verben");
    auto q = sqlite("DELETE FROM Lektionen; INSERT INTO Lektionen VALUES (1, 'Verben', -1), "
                    "(2, 'Zahlen', -1), (3, 'Lektion 1-10\\Verben', -1), (4, 'zahlen', -1), "
                    "(5, 'Lektion 11-20\\', -1), (6, 'It''s %_; DROP TABLE x', -1)");
    const QString bericht =
        "Folgende Lektionen werden jetzt hinzugefügt: Zahlen, It's %_; DROP TABLE x!\r";
    EXPECT_EQ(LektionenAbgleichen(q.get(), cDBPW(), false), bericht);
    EXPECT_EQ(LektionNr("Zahlen"), 0);
    EXPECT_EQ(LektionenAbgleichen(q.get(), cDBPW(), true), bericht);
    EXPECT_GT(LektionNr("Zahlen"), 100);
    EXPECT_GT(LektionNr("It's %_; DROP TABLE x"), 100);
    EXPECT_EQ(cDBPW().SelectCount("Lektionen"), 4);
    EXPECT_EQ(LektionenAbgleichen(q.get(), cDBPW(), true), "");

    // Foreign files name their groups in Wortschatz; without any lesson table there is nothing.
    EXPECT_EQ(LektionenAbgleichen(quelle(fixtur("Vokabeln-Wortschatz.vt2")).get(), cDBPW(), false),
              "Folgende Lektionen werden jetzt hinzugefügt: Im Haus, Reisen!\r");
    EXPECT_EQ(LektionenAbgleichen(sqlite("", Layout::V2003).get(), cDBPW(), true), "");
    EXPECT_EQ(LektionenAbgleichen(nullptr, cDBPW(), true), "");
}

// The dry run returns the same report but leaves the table unchanged. Merging adds durations per
// day: 2.8.2004 goes from 0:10:00 to 1:12:03, and a second merge adds the same source's 1:02:03
// again, giving 2:14:06.
TEST_F(Abgleichen, LernzeitenWerdenAddiertOderEingefügt) {
    cDBPW().Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('2.8.2004', "
                    "TIMEVALUE('0:10:00'))");
    auto jet = quelle(fixtur("Franzoesisch-aktuell.PW"));
    const QString bericht = "Die Lernzeitentabelle wird mit 3 Lerntagen aktualisiert!\r";
    EXPECT_EQ(LernzeitenAbgleichen(jet.get(), cDBPW(), false), bericht);
    EXPECT_EQ(lernzeiten(), QStringList{"2.8.2004 0:10:00"});
    EXPECT_EQ(LernzeitenAbgleichen(jet.get(), cDBPW(), true), bericht);
    EXPECT_EQ(lernzeiten(),
              (QStringList{"1.8.2004 0:12:30", "2.8.2004 1:12:03", "3.8.2004 0:00:45"}));
    // The same file twice adds its durations twice.
    LernzeitenAbgleichen(jet.get(), cDBPW(), true);
    EXPECT_EQ(lernzeiten(),
              (QStringList{"1.8.2004 0:25:00", "2.8.2004 2:14:06", "3.8.2004 0:01:30"}));

    // A source with no learning-time rows, or one in the 2003 layout, gives an empty report.
    EXPECT_EQ(LernzeitenAbgleichen(sqlite("DELETE FROM Lernzeiten").get(), cDBPW(), true), "");
    EXPECT_EQ(LernzeitenAbgleichen(sqlite("", Layout::V2003).get(), cDBPW(), true), "");
    // A day that is no date is left out, the others still count.
    EXPECT_EQ(LernzeitenAbgleichen(
                  sqlite("INSERT INTO Lernzeiten VALUES ('kein Tag', 0.5), (38019, -1)").get(),
                  cDBPW(), true),
              "Die Lernzeitentabelle wird mit 3 Lerntagen aktualisiert!\r");
    EXPECT_EQ(lernzeiten().first(), "1.2.2004 0:20:00");
}

// The table is emptied before each target, so the count of 8 shows only the rows just inserted.
// The first callback merges the lessons before the rows refer to them by name, and the progress
// callback runs once per row. The expected rows show the targets differ in the boxes:
// GleicheFächer keeps 5|6, Lexikon sets 6|6 and Eingabefach sets 0|0.
TEST_F(Abgleichen, EinfügenInJedesZiel) {
    auto q = quelle(fixtur("Franzoesisch-aktuell.PW"));
    const std::vector<ImportZeile> zeilen = gelesen(fixtur("Franzoesisch-aktuell.PW"));
    ASSERT_EQ(zeilen.size(), 8u);
    const struct {
        int ziel;
        const char* bedingung;
        const char* erwartet;
    } fälle[] = {
        {Einfügen::GleicheFächer, "WHERE K.Mutterwort LIKE '%DROP%'",
         "'; DROP TABLE Karteikarten; --|100% sicher_nicht|Kapitel 1|5|6|9|2|9|3|1.4.2004 "
         "10:00:00|2.8.2004 10:00:00"},
        {Einfügen::Lexikon, "WHERE K.Fremdwort LIKE '%principale%'",
         "Straße|la rue \"principale\"|Verben und Adjektive|6|6|0|4|0|0|3.3.2004 12:00:00|4.3.2004 "
         "12:00:00"},
        {Einfügen::Eingabefach, "WHERE K.Mutterwort = 'das Wasser'",
         "das Wasser|l'eau|Grundwortschatz|0|0|7|0|6|1|30.11.2003 23:59:59|1.8.2004 7:30:00"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.ziel);
        cDBPW().Execute("DELETE FROM Karteikarten");
        int schritte = 0;
        ASSERT_TRUE(Einfügen::ZeilenEinfügen(
            cDBPW(), zeilen, fall.ziel,
            [&] {
                LektionenAbgleichen(q.get(), cDBPW(), true);
                return true;
            },
            [&](double, bool) { ++schritte; }));
        EXPECT_EQ(schritte, 8);
        EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 8);
        EXPECT_EQ(karten(fall.bedingung), QStringList{fall.erwartet});
    }
}

// The trigger aborts the insert at the card whose Fremdwort is 'plus grand'. Its message is shown
// once, and then cards, lessons and learning times are back to their counts from before, including
// the merges made in the callback.
TEST_F(Abgleichen, EinfügenIstGanzOderGarNicht) {
    const std::vector<ImportZeile> zeilen = gelesen(fixtur("Franzoesisch-aktuell.PW"));
    auto q = quelle(fixtur("Franzoesisch-aktuell.PW"));
    // The fifth card cannot be stored (as on a full disk).
    cDBPW().Execute("CREATE TRIGGER voll BEFORE INSERT ON Karteikarten WHEN NEW.Fremdwort = "
                    "'plus grand' BEGIN SELECT RAISE(ABORT, 'Der Datenträger ist voll.'); END");
    dialoge.ok();
    EXPECT_FALSE(Einfügen::ZeilenEinfügen(cDBPW(), zeilen, Einfügen::GleicheFächer,
                                          [&] {
                                              LektionenAbgleichen(q.get(), cDBPW(), true);
                                              LernzeitenAbgleichen(q.get(), cDBPW(), true);
                                              return true;
                                          },
                                          {}));
    EXPECT_EQ(dialoge.texte(), QStringList{"Der Datenträger ist voll."});
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
    EXPECT_EQ(cDBPW().SelectCount("Lektionen"), 1);
    EXPECT_EQ(cDBPW().SelectCount("Lernzeiten"), 0);
}

// The snapshot takes the SQL of each index plus the planner figures from sqlite_stat1, so a change
// to either shows up as a difference between the lists.
TEST_F(Abgleichen, VieleZeilenBehaltenIndizesUndPlanerzahlen) {
    // Enough rows for the indexes to be built after them.
    std::vector<ImportZeile> zeilen(12000);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        zeilen[i].Mutterwort = "Wort " + QString::number(i);
        zeilen[i].FachVor = int(i % 7);
        zeilen[i].FachZurück = int(i % 5);
        zeilen[i].LetztesLerndatum = 45000 + double(i % 300);
    }
    // The indexes and the planner's figures for them.
    const auto schema = [] {
        QStringList z;
        const RowSetPtr rs = cDBPW().Execute(
            "SELECT name || ' ' || sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
            "NULL UNION ALL SELECT idx || ' ' || stat FROM sqlite_stat1 ORDER BY 1");
        for (; rs && !rs->eof(); rs->moveNext())
            z << rs->value(0).toString();
        return z;
    };
    const QStringList vorher = schema();
    ASSERT_GE(vorher.size(), 18);

    // A row that cannot be stored takes everything back, the dropped indexes included.
    cDBPW().Execute("CREATE TRIGGER voll BEFORE INSERT ON Karteikarten WHEN NEW.Mutterwort = "
                    "'Wort 11000' BEGIN SELECT RAISE(ABORT, 'Der Datenträger ist voll.'); END");
    // Row 11000 aborts the insert. Afterwards no card remains and the snapshot is unchanged, so
    // the indexes dropped for the bulk insert are back as before.
    dialoge.ok();
    EXPECT_FALSE(Einfügen::ZeilenEinfügen(cDBPW(), zeilen, Einfügen::GleicheFächer, {}, {}));
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
    EXPECT_EQ(schema(), vorher);

    // With the trigger gone, all 12000 rows go in, and the indexes and figures match the earlier
    // snapshot.
    cDBPW().Execute("DROP TRIGGER voll");
    int schritte = 0;
    ASSERT_TRUE(Einfügen::ZeilenEinfügen(cDBPW(), zeilen, Einfügen::GleicheFächer, {},
                                         [&](double, bool) { ++schritte; }));
    EXPECT_EQ(schritte, 12000);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 12000);
    EXPECT_EQ(schema(), vorher);
    // Every index holds every card.
    EXPECT_EQ(cDBPW().Execute("PRAGMA integrity_check")->value(0).toString(), "ok");
    // The expected 58 follows from i % 7 == 6 and i % 300 < 10: each block of 2100 rows has 10
    // such rows, giving 50 for the first 10500, and 8 more come from rows 10500 to 11999.
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Fach» = 6 AND LetztesLerndatum < 45010"), 58);
}

// Box 88 and KeinFach are both stored as box 0, and an unknown lesson name falls back to
// Standardlektion; section 2 to 4 of the row is lesson|Fach»|Fach«.
TEST_F(Abgleichen, UnbekanntesFachUndUnbekannteLektion) {
    std::vector<ImportZeile> zeilen(1);
    zeilen[0].Mutterwort = "x";
    zeilen[0].FachVor = 88;
    zeilen[0].FachZurück = ImportZeile::KeinFach;
    zeilen[0].Lektion = "Gibt es nicht";
    ASSERT_TRUE(Einfügen::ZeilenEinfügen(cDBPW(), zeilen, Einfügen::GleicheFächer, {}, {}));
    EXPECT_EQ(karten().value(0).section('|', 2, 4), "Standardlektion|0|0");
}

} // namespace
