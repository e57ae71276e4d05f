/*
 * Exercises the lesson helpers on an open card file: looking up names and numbers on the main or
 * another connection, the lesson part of the learning status text, writing the Wert flag, checking
 * new names, deleting a lesson, and resolving the input lesson. Lessons made with LektionErstellen
 * get the numbers after the default lesson 100, starting at 101. The fixture's wählen marks
 * lessons for learning by an SQL condition. The scripted dialogs record every message, so several
 * tests also check that nothing was shown.
 */
#include "entry/Lektionen.h"
#include "cardfile/clsDatenbank.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <sqlite3.h>

namespace {

class LektionenTest : public OffeneKarteiTest {
protected:
    // Five lessons: the default lesson 100 and 101..104.
    void fünfLektionen() {
        for (const char* name : {"Eins", "Zwei", "Drei", "Vier"})
            LektionErstellen(name);
    }
    // Every Wert is cleared first, so an empty condition leaves no lesson selected.
    void wählen(const QString& Bedingung) {
        cDBPW().Execute("UPDATE Lektionen SET Wert = 0");
        if (!Bedingung.isEmpty())
            cDBPW().Execute("UPDATE Lektionen SET Wert = True WHERE " + Bedingung);
    }
    ScriptedDialoge dialoge;
};

TEST_F(LektionenTest, NamenUndNummernMitHochkommas) {
    LektionErstellen("O'Neill's \"Wörter\"");
    LektionErstellen(" Leer am Rand ");
    EXPECT_EQ(Lektion(100), "Standardlektion");
    EXPECT_EQ(Lektion(101), "O'Neill's \"Wörter\"");
    EXPECT_EQ(LektionNr("O'Neill's \"Wörter\""), 101);
    EXPECT_EQ(LektionNr("o'neill's \"wörter\""), 101) << "Text gleich wie die Kartei vergleicht";
    EXPECT_EQ(Lektion(102), " Leer am Rand ");
    // A name shaped like an SQL condition matches nothing and gives 0, the same as an unknown
    // name.
    EXPECT_EQ(LektionNr("' OR ''='"), 0);
    EXPECT_EQ(LektionNr("gibt es nicht"), 0);
    // An unknown or negative number gives an empty name, not a message.
    EXPECT_EQ(Lektion(999), "");
    EXPECT_EQ(Lektion(-1), "");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

TEST_F(LektionenTest, NachschlagenMitEigenerVerbindungUndStummBeiFehlern) {
    clsDatenbank andere;
    ASSERT_TRUE(andere.DBOpen(neueKartei("Latein.PW"), true));
    andere.Execute("UPDATE Lektionen SET Lektion = 'Vokabeln' WHERE Nr = 100");
    EXPECT_EQ(Lektion(100, &andere), "Vokabeln");
    EXPECT_EQ(LektionNr("Vokabeln", &andere), 100);
    // Without a connection the lookup uses cDBPW, where the lesson was not renamed.
    EXPECT_EQ(LektionNr("Vokabeln"), 0);

    // A file without a lesson table (an old card file being imported): empty, no message.
    const QString alt = pfad("Alt.PW");
    // The raw SQLite file has only an unrelated table, so the lesson lookups meet a missing table.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(alt.toUtf8().constData(), &roh), SQLITE_OK);
    sqlite3_exec(roh, "CREATE TABLE VokabelTabelle (Nr INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(roh);
    clsDatenbank ohne;
    ASSERT_TRUE(ohne.DBOpen(alt, true));
    EXPECT_EQ(Lektion(100, &ohne), "");
    EXPECT_EQ(LektionNr("Standardlektion", &ohne), 0);
    // A missing table does not leave the connection marked as failed.
    EXPECT_FALSE(ohne.AktionFehlgeschlagen());

    clsDatenbank geschlossen;
    EXPECT_EQ(Lektion(100, &geschlossen), "");
    // With the main card file closed, the lesson text falls back to all lessons.
    cDBPW().DBClose();
    EXPECT_EQ(LernLektionText(), " / Alle Lektionen");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

TEST_F(LektionenTest, LernLektionTextFürAlleMehrereEineKeine) {
    fünfLektionen();
    const std::pair<QString, QString> fälle[] = {
        {"Nr > 0", " / Alle Lektionen"},
        {"Nr IN (101, 103)", " / Mehrere Lektionen"},
        {"Nr = 102", " / Zwei"},
        {"", ""},
    };
    for (const auto& [bedingung, text] : fälle) {
        wählen(bedingung);
        EXPECT_EQ(LernLektionText(), text) << bedingung.toStdString();
    }
    // No lessons at all counts as all lessons, not as none.
    cDBPW().Execute("DELETE FROM Lektionen");
    EXPECT_EQ(LernLektionText(), " / Alle Lektionen");
}

TEST_F(LektionenTest, WertWirdSofortGeschrieben) {
    fünfLektionen();
    LektionWertSetzen(102, false);
    EXPECT_EQ(cDBPW().SelectCount("Lektionen", "Wert = False"), 1);
    EXPECT_EQ(cDBPW().SelectCount("Lektionen", "Nr = 102 AND Wert = 0"), 1);
    LektionWertSetzen(102, true);
    EXPECT_EQ(cDBPW().SelectCount("Lektionen", "Nr = 102 AND Wert = True"), 1);
}

TEST_F(LektionenTest, NeuerNameWirdGeprüft) {
    LektionErstellen("O'Neill");
    EXPECT_EQ(NeuerLektionsname("  Vokabeln 1 "), "Vokabeln 1");
    EXPECT_EQ(NeuerLektionsname("   "), "");
    EXPECT_EQ(NeuerLektionsname(""), "");
    EXPECT_EQ(NeuerLektionsname(QString(200, u'ä')), QString(200, u'ä'));
    EXPECT_TRUE(dialoge.aufrufe().empty());

    dialoge.ok().ok();
    // The duplicate check ignores case and surrounding blanks, while the message quotes the
    // trimmed input and not the stored name.
    EXPECT_EQ(NeuerLektionsname("O'Neill"), "");
    EXPECT_EQ(NeuerLektionsname(" o'neill "), "");
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe()[0].text, "'O'Neill' ist schon vorhanden!");
    EXPECT_EQ(dialoge.aufrufe()[0].symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(dialoge.aufrufe()[0].knöpfe, Dialoge::Knöpfe::OK);
    EXPECT_EQ(dialoge.aufrufe()[1].text, "'o'neill' ist schon vorhanden!");
}

TEST_F(LektionenTest, GelöschteLektionHinterlässtLeerenNamen) {
    fünfLektionen();
    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                    "VALUES ('Haus', 'house', 103)");
    // The deleted lesson's card keeps LektionenNr 103; only its name disappears. The card is
    // counted in Auflisten» but not in Lernkarten».
    LektionLöschen(103);
    const RowSetPtr karte = cDBPW().Execute("SELECT LektionenNr FROM Karteikarten");
    ASSERT_TRUE(karte && !karte->eof());
    EXPECT_EQ(karte->value(0).toInt(), 103);
    EXPECT_EQ(Lektion(103), "");
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»"), 0);
    EXPECT_EQ(cDBPW().SelectCount("Auflisten»"), 1);
}

TEST_F(LektionenTest, EingabeLektionAusEinstellungOderGemerktemNamen) {
    LektionErstellen("Verben");
    // 0 means the remembered name is used; any other number is looked up as a lesson.
    EXPECT_EQ(EingabeLektion(0, "Gemerkt"), "Gemerkt");
    EXPECT_EQ(EingabeLektion(101, "Gemerkt"), "Verben");
    EXPECT_EQ(EingabeLektion(100, ""), "Standardlektion");
}

} // namespace
