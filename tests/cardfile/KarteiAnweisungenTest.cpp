// The statements the program sends, run on a real card file.
#include "cardfile/Datum.h"
#include "cardfile/Schema.h"
#include "cardfile/clsDatenbank.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

namespace {

// Each test gets a fresh copy of the card file template opened in db, so counts start from an
// empty Karteikarten table.
class KarteiAnweisungenTest : public TestUmgebung {
protected:
    void SetUp() override {
        TestUmgebung::SetUp();
        // The true argument lets DBOpen show its message on failure. ASSERT stops the test here if
        // the template does not open.
        ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    }

    // Inserts a card and returns its Nr by reading back the highest Nr, which works because each
    // insert gets a larger Nr. The default lektion 100 is the template's Standardlektion.
    qint32 karte(QString mutter, QString fremd, int lektion = 100) {
        // Quotes are doubled inside the literals, so texts such as l'eau arrive unchanged. mutter
        // and fremd are taken by value, so replace changes only the copies.
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('" +
                   mutter.replace("'", "''") + "', '" + fremd.replace("'", "''") + "', " +
                   QString::number(lektion) + ")");
        // This goes through the same TOP rewrite as the program's own statements.
        return db.Execute("SELECT TOP 1 Nr FROM Karteikarten ORDER BY Nr DESC")->value(0).toInt();
    }
    void setze(qint32 nr, const QString& zuweisung) {
        // zuweisung is pasted in as SQL, so callers pass assignments such as Fach» = 2 or a quoted
        // date that the date-column rewrite turns into a number.
        db.Execute("UPDATE Karteikarten SET " + zuweisung + " WHERE Nr = " + QString::number(nr));
    }

    clsDatenbank db;
};

// A new card starts in box 0 with zero counters in both directions, and both date columns hold the
// same default moment.
TEST_F(KarteiAnweisungenTest, NeueKarteIstUngelerntInBeidenRichtungen) {
    const qint32 nr = karte("Haus", "house");
    auto rs = db.Execute("SELECT * FROM Karteikarten WHERE Nr = " + QString::number(nr));
    for (const char* spalte : {"Fach»", "Fach«", "Richtig»", "Falsch»", "Richtig«", "Falsch«"})
        EXPECT_EQ(rs->value(QString::fromUtf8(spalte)).toInt(), 0) << spalte;
    EXPECT_EQ(rs->value("Eingabedatum"), rs->value("LetztesLerndatum"));
    // This counts the whole table, not just this row, so no row may have differing dates.
    EXPECT_EQ(db.SelectCount("Karteikarten", "Eingabedatum <> LetztesLerndatum"), 0);
    // The default moment is the machine's now, not the test clock.
    const QDateTime eingabe = Datum::ausZahl(rs->value("Eingabedatum").toDouble());
    // Five seconds of slack covers the time between the insert and this check.
    EXPECT_LT(qAbs(eingabe.secsTo(QDateTime::currentDateTime())), 5);
}

// Card a moves to box 2 for » only, and card c sits in a second lesson whose Wert is False.
TEST_F(KarteiAnweisungenTest, LernabfragenJeRichtung) {
    const qint32 a = karte("Haus", "house"), b = karte("Baum", "tree");
    // Lesson 101 is created with Wert False, so its cards stay out of the Lernkarten views but
    // still appear in Auflisten».
    db.Execute("INSERT INTO Lektionen (Lektion, Wert) VALUES ('Aus', False)");
    const qint32 c = karte("Hund", "dog", 101);
    setze(a, "Fach» = 2");
    // Box 0 of Lernkarten» holds only b, since a is in box 2 and c is in the excluded lesson.
    // Lernkarten« box 0 still holds a and b.
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Fach = 0"), 1);
    EXPECT_EQ(db.SelectCount("Lernkarten«", "Fach = 0"), 2);
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Fach = 2"), 1);
    // The base table applies no lesson filter, so all three cards, c included, have Fach« 0.
    EXPECT_EQ(db.SelectCount("Karteikarten", "Fach« = 0"), 3);
    // A lesson not chosen for learning is listed but not learned.
    EXPECT_EQ(db.SelectCount("Auflisten»"), 3);
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Nr = " + QString::number(c)), 0);

    // Statement 4: the answer written through the view lands in the direction's columns.
    db.Execute("UPDATE Lernkarten» SET Fach = 3, LetztesLerndatum = '16.12.2026 6:02:00', "
               "Richtig = 1, Falsch = 2 WHERE Nr = " +
               QString::number(a));
    // Reading back from the base table shows which columns the write through the view reached.
    auto rs = db.Execute("SELECT * FROM Karteikarten WHERE Nr = " + QString::number(a));
    EXPECT_EQ(rs->value("Fach»").toInt(), 3);
    // The other direction's box stays at 0.
    EXPECT_EQ(rs->value("Fach«").toInt(), 0);
    EXPECT_EQ(rs->value("Richtig»").toInt(), 1);
    EXPECT_EQ(rs->value("Falsch»").toInt(), 2);
    // Datum::ausZahl turns the stored day number back into a QDateTime, so the date text written
    // through the view must come back as 6:02 on the 16th.
    EXPECT_EQ(Datum::ausZahl(rs->value("LetztesLerndatum").toDouble()),
              QDateTime(QDate(2026, 12, 16), QTime(6, 2)));
    // The « view also carries the lesson name taken from Lektionen.
    EXPECT_EQ(db.Execute("SELECT Lektion FROM Lernkarten« WHERE Nr = " + QString::number(b))
                  ->value(0)
                  .toString(),
              "Standardlektion");
}

// All three cards share box 1 and a date, then a moves an hour later. That leaves b and c tied on
// the earliest date, and the second sort key Nr picks b.
TEST_F(KarteiAnweisungenTest, ÄltesteKarteZuerstBeiGleichemDatumKleinsteNr) {
    const qint32 a = karte("a", "a"), b = karte("b", "b"), c = karte("c", "c");
    for (qint32 nr : {a, b, c})
        setze(nr, "Fach» = 1, LetztesLerndatum = '15.12.2026 8:00:00'");
    setze(a, "LetztesLerndatum = '15.12.2026 9:00:00'");
    auto rs = db.Execute("SELECT TOP 1 * FROM Lernkarten» WHERE Fach = 1 ORDER BY "
                         "LetztesLerndatum, Nr");
    // TOP 1, rewritten as LIMIT 1, leaves exactly one row.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value("Nr").toInt(), b);
    EXPECT_EQ(rs->value("Mutterwort").toString(), "b");
}

TEST_F(KarteiAnweisungenTest, ZählenMitDatumsgrenze) {
    const qint32 a = karte("a", "a"), b = karte("b", "b");
    // a lies one second before midnight at the start of the 15th, b exactly on it.
    setze(a, "Fach« = 4, LetztesLerndatum = '14.12.2026 23:59:59'");
    setze(b, "Fach« = 4, LetztesLerndatum = '15.12.2026 0:00:00'");
    // DATEVALUE takes the date part: before the start of the 15th.
    EXPECT_EQ(db.SelectCount("Lernkarten«", "Fach = 4 AND LetztesLerndatum < DATEVALUE "
                                            "('15.12.2026 22:00:00')"),
              1);
    // DATEVALUE('16.12.2026') is the start of the 16th, so both cards count, including b at 0:00
    // on the 15th.
    EXPECT_EQ(db.SelectCount("Lernkarten«", "Fach = 4 AND LetztesLerndatum < DATEVALUE "
                                            "('16.12.2026')"),
              2);
}

// Of five new cards, the first three by Nr move into box 1, for » only.
TEST_F(KarteiAnweisungenTest, Fach1Auffüllen) {
    for (int i = 0; i < 5; ++i)
        karte(QString::number(i), "x");
    auto top = db.Execute("SELECT TOP 3 Nr FROM Lernkarten» WHERE Fach = 0 ORDER BY Nr");
    ASSERT_EQ(top->recordCount(), 3);
    // The last of the three TOP rows carries the highest Nr and serves as the UPDATE's upper
    // bound.
    top->moveLast();
    db.Execute("UPDATE Lernkarten» SET Fach = 1 WHERE Fach = 0 AND Nr <= " +
               top->value("Nr").toString());
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Fach = 1"), 3);
    // The « box stays unchanged because the » view writes only its own direction's column.
    EXPECT_EQ(db.SelectCount("Lernkarten«", "Fach = 1"), 0);
}

// Only a is moved to the Lexikon box in «, so filtering Auflisten« by that name finds it alone.
TEST_F(KarteiAnweisungenTest, AuflistenMitBedingungUndSortierung) {
    const qint32 a = karte("Zebra", "zebra"), b = karte("Äpfel", "apples");
    karte("Birne", "pear");
    setze(a, "Fach« = 6");
    auto rs = db.Execute("SELECT * FROM Auflisten« WHERE Fachname = 'Lexikon' ORDER BY "
                         "Mutterwort ASC, Nr ASC");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value("Nr").toInt(), a);
    // The view's column order is fixed, and code that reads by position depends on it.
    const QStringList positionen{"Nr",        "Lektion",      "Fachname",         "Mutterwort",
                                 "Fremdwort", "Eingabedatum", "LetztesLerndatum", "Richtig",
                                 "Falsch"};
    for (int i = 0; i < positionen.size(); ++i)
        EXPECT_EQ(rs->columnName(i), positionen[i]);
    // Column 6, LetztesLerndatum, is flagged by the row set as a date column.
    EXPECT_TRUE(rs->isDateColumn(6));
    // German order: Ä sorts with A.
    rs = db.Execute("SELECT * FROM Auflisten» WHERE Fachname = 'Eingabefach' And Lektion = "
                    "'Standardlektion' ORDER BY Mutterwort ASC, Nr ASC");
    ASSERT_EQ(rs->recordCount(), 3);
    // Sorting by Mutterwort puts Äpfel first, ahead of Birne and Zebra. A plain byte order would
    // put Ä after Z.
    EXPECT_EQ(rs->value("Nr").toInt(), b);
}

// Both LIKE and = compare without case, including letters beyond ASCII such as Ü. A doubled quote
// inside a pattern is one quote.
TEST_F(KarteiAnweisungenTest, LikeUndGleichheitIgnorierenGroßschreibung) {
    karte("Übung macht den Meister", "practice makes perfect");
    karte("l'eau", "das Wasser");
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort LIKE '%ÜBUNG%'"), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort LIKE '%übung%'"), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort LIKE 'L''EAU'"), 1);
    // Here _ matches the space in das Wasser.
    EXPECT_EQ(db.SelectCount("Karteikarten", "Fremdwort LIKE 'das_wasser'"), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Fremdwort = 'DAS WASSER'"), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort LIKE '%x\\%%' ESCAPE '\\'"), 0);
    EXPECT_EQ(db.SelectCount("Lektionen", "Lektion = 'STANDARDLEKTION'"), 1);
}

// The pattern is folded once per statement and each value on its own, code point by code
// point as QString folds a text; % backtracks, _ is one character, the escape makes literal.
TEST_F(KarteiAnweisungenTest, LikeFaltetJedesZeichen) {
    // wert and muster are SQL expressions pasted into one SELECT. passt is the expected result: 1,
    // 0, or -1 for NULL.
    const struct {
        const char* wert; // SQL expressions
        const char* muster;
        int passt; // -1: NULL
    } fälle[] = {
        {"'Übung macht den Meister'", "'%ÜBUNG%'", 1},
        {"'ÉCOLE'", "'%école'", 1},
        {"'\u212Aelvin'", "'kELVIN'", 1}, // the Kelvin sign folds to an ASCII k
        {"'straße'", "'STRASSE'", 0},     // ß stays one letter
        {"'Der ZAUN'", "'%zaun%'", 1},
        {"'Der Zaun'", "'%zaun_%'", 0},
        {"'\u212Aatze'", "'%katze'", 1},
        {"'\u017Fuppe'", "'%Suppe%'", 1}, // the long s folds to s
        {"'a😀b'", "'a_b'", 1},
        {"'a😀b'", "'a__b'", 0},
        {"'mississippi'", "'%iss%ipp%'", 1},
        {"'abcabd'", "'%abd'", 1},
        {"'aaa'", "'%a%a%a%a%'", 0},
        {"''", "'%'", 1},
        {"'100%'", "'%0\\%' ESCAPE '\\'", 1},
        {"'1000'", "'%0\\%' ESCAPE '\\'", 0},
        {"'a_c'", "'a\\_c' ESCAPE '\\'", 1},
        {"'abc'", "'a\\_c' ESCAPE '\\'", 0},
        {"CAST(X'FF41' AS TEXT)", "'%a'", 1}, // an invalid byte is one character
        {"CAST(X'F8808041' AS TEXT)", "'___a'", 1},
        {"X'48617573'", "'haus'", 1}, // a blob as its text
        {"NULL", "'%'", -1},
    };
    // Each case runs as SELECT wert LIKE muster AS r and checks the single result.
    for (const auto& fall : fälle) {
        const QString sql =
            QString::fromUtf8(fall.wert) + " LIKE " + QString::fromUtf8(fall.muster);
        SCOPED_TRACE(sql.toStdString());
        const RowSetPtr rs = db.Execute("SELECT " + sql + " AS r");
        ASSERT_TRUE(rs);
        // A match comes back as a 64-bit integer, so the expectation is built as qlonglong.
        EXPECT_EQ(rs->value(0), fall.passt < 0 ? QVariant() : QVariant(qlonglong(fall.passt)));
    }
    // This prepares the answer for the one message that the refused escape is expected to show.
    ScriptedDialoge dialoge;
    dialoge.ok();
    // An escape of two characters is refused, and Execute returns no row set.
    EXPECT_FALSE(db.Execute("SELECT 'a' LIKE 'a' ESCAPE 'xy'"));
}

// A card file made before the newer indexes gets them on opening, with the planner's figures,
// and only once.
TEST_F(KarteiAnweisungenTest, ÄltereKarteiBekommtDieNeuenIndizes) {
    // These are the three indexes that older card files lack.
    const char* neu[] = {"Karteikarten Fach» Nr", "Karteikarten Fach« Nr",
                         "Karteikarten LetztesLerndatum"};
    const auto anzahl = [&](const QString& sql) { return db.Execute(sql)->value(0).toInt(); };
    const QString indizes = "SELECT COUNT (*) FROM sqlite_master WHERE type = 'index' AND name "
                            "IN ('Karteikarten Fach» Nr', 'Karteikarten Fach« Nr', "
                            "'Karteikarten LetztesLerndatum')";
    const QString figuren = "SELECT COUNT (*) FROM sqlite_stat1 WHERE idx IN ('Karteikarten "
                            "Fach» Nr', 'Karteikarten Fach« Nr', 'Karteikarten LetztesLerndatum')";
    // The template already has them, so they are dropped to make the file look older.
    EXPECT_EQ(anzahl(indizes), 3) << "the template has them";
    for (const char* name : neu)
        db.Execute("DROP INDEX \"" + QString::fromUtf8(name) + "\"");
    // This also deletes their planner figures, so the later count proves that IndizesErgänzen
    // writes them anew.
    db.Execute("DELETE FROM sqlite_stat1 WHERE idx LIKE '% Nr' OR idx LIKE '%LetztesLerndatum'");
    EXPECT_EQ(anzahl(indizes) + anzahl(figuren), 0);

    Schema::IndizesErgänzen(db);
    EXPECT_EQ(anzahl(indizes), 3);
    EXPECT_EQ(anzahl(figuren), 3);
    // A second call must leave the figures at three, adding nothing twice.
    Schema::IndizesErgänzen(db);
    EXPECT_EQ(anzahl(figuren), 3);
    EXPECT_FALSE(db.AktionFehlgeschlagen());
}

// Lernzeiten keeps one row per day. Further time is added to that row, and a second insert for the
// same day fails.
TEST_F(KarteiAnweisungenTest, LernzeitenEineZeileProTag) {
    ScriptedDialoge dialoge;
    db.Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('16.12.2026', "
               "TIMEVALUE('0:01:30'))");
    db.Execute("UPDATE Lernzeiten SET Lerndauer = Lerndauer + TIMEVALUE('0:01:30') WHERE "
               "Lerntag = '16.12.2026'");
    auto rs = db.Execute("SELECT SUM (Lerndauer) AS Summe FROM Lernzeiten");
    // Lerndauer is a fraction of a day, so multiplying by 86400 gives seconds: 90 + 90 = 180.
    EXPECT_NEAR(rs->value("Summe").toDouble() * 86400, 180, 1e-6);
    dialoge.ok();
    // The duplicate day is refused with one message, and the row count stays at one.
    db.Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('16.12.2026', 0)");
    EXPECT_TRUE(db.AktionFehlgeschlagen());
    EXPECT_EQ(db.SelectCount("Lernzeiten"), 1);
    // Without a day, the row is today's.
    db.Execute("DELETE FROM Lernzeiten");
    // Lerntag defaults to today's day number, the same value Datum::zuZahl gives for the current
    // date.
    db.Execute("INSERT INTO Lernzeiten (Lerndauer) VALUES (TIMEVALUE('0:00:10'))");
    EXPECT_EQ(db.Execute("SELECT Lerntag FROM Lernzeiten")->value(0).toDouble(),
              Datum::zuZahl(QDate::currentDate()));
}

// Mutterwort is not a date column, so a date-like text is stored and compared as text.
TEST_F(KarteiAnweisungenTest, DatumstextAlsKartenseiteBleibtText) {
    const qint32 nr = karte("1.1.2000", "New Year's Day");
    auto rs = db.Execute("SELECT Mutterwort FROM Karteikarten WHERE Nr = " + QString::number(nr));
    EXPECT_EQ(rs->value(0).toString(), "1.1.2000");
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort = '1.1.2000'"), 1);
}

} // namespace
