/*
 * Checks JetDialekt::nachSqlite, which rewrites statements in the program's dialect into SQLite
 * text. Each Fall pair runs through it with one fixed set of date columns, and the strings must
 * match exactly. The cases show four rules. TOP n becomes a trailing LIMIT n, placed before a
 * subquery's closing parenthesis or a final semicolon. True and False become -1 and 0. A quoted
 * date compared with or assigned to a listed date column becomes a day number. Quoted text,
 * bracketed names and function arguments stay as written.
 */
#include "cardfile/JetDialekt.h"

#include <gtest/gtest.h>

namespace {

// One case pairs the statement as the program writes it with the exact SQLite text expected,
// including the double space that the removed TOP n leaves behind.
struct Fall {
    const char* jet;
    const char* sqlite;
};

// Each value in the Anweisungen list below becomes one instance of SchreibtUm.
class JetDialektTest : public ::testing::TestWithParam<Fall> {};

// A quoted date turns into a number only when it meets one of these names. Mutterwort is not
// listed, so '1.1.2000' compared with it or inserted into it stays text.
const QSet<QString> datumsspalten{"Eingabedatum", "LetztesLerndatum", "Lerntag", "Lerndauer"};

// The comparison is on std::string, so a mismatch prints both statements in full.
TEST_P(JetDialektTest, SchreibtUm) {
    EXPECT_EQ(
        JetDialekt::nachSqlite(QString::fromUtf8(GetParam().jet), datumsspalten).toStdString(),
        GetParam().sqlite);
}

// 16.12.2026 is day 46372; 6:02:00 is 0.25138...
INSTANTIATE_TEST_SUITE_P(
    Anweisungen, JetDialektTest,
    ::testing::Values(
        Fall{"SELECT TOP 1 * FROM Lernkarten» WHERE Fach = 3 ORDER BY LetztesLerndatum, Nr",
             "SELECT  * FROM Lernkarten» WHERE Fach = 3 ORDER BY LetztesLerndatum, Nr LIMIT 1"},
        Fall{"SELECT TOP 25 Nr FROM Lernkarten« WHERE Fach = 0 ORDER BY Nr",
             "SELECT  Nr FROM Lernkarten« WHERE Fach = 0 ORDER BY Nr LIMIT 25"},
        Fall{"SELECT Nr FROM (SELECT TOP 2 Nr FROM Karteikarten ORDER BY Nr DESC) ORDER BY Nr",
             "SELECT Nr FROM (SELECT  Nr FROM Karteikarten ORDER BY Nr DESC LIMIT 2) ORDER BY Nr"},
        Fall{"SELECT TOP 1 Nr FROM Karteikarten;", "SELECT  Nr FROM Karteikarten LIMIT 1;"},
        Fall{"UPDATE Lektionen SET Wert = True", "UPDATE Lektionen SET Wert = -1"},
        Fall{"UPDATE Lektionen SET Wert = false WHERE Nr = 101",
             "UPDATE Lektionen SET Wert = 0 WHERE Nr = 101"},
        Fall{"SELECT 'True' AS Lektion", "SELECT 'True' AS Lektion"},
        Fall{"UPDATE Lernkarten» SET Fach = 2, LetztesLerndatum = '16.12.2026 6:02:00', "
             "Richtig = 1, Falsch = 0 WHERE Nr = 7",
             "UPDATE Lernkarten» SET Fach = 2, LetztesLerndatum = 46372.251388888886, "
             "Richtig = 1, Falsch = 0 WHERE Nr = 7"},
        Fall{"SELECT COUNT (*) FROM Lernzeiten WHERE Lerntag = '16.12.2026'",
             "SELECT COUNT (*) FROM Lernzeiten WHERE Lerntag = 46372"},
        Fall{"SELECT COUNT (*) FROM Lernzeiten WHERE '16.12.2026' <= Lerntag",
             "SELECT COUNT (*) FROM Lernzeiten WHERE 46372 <= Lerntag"},
        Fall{"SELECT SUM (Lerndauer) FROM Lernzeiten WHERE Lerntag BETWEEN '1.12.2026' AND "
             "'16.12.2026'",
             "SELECT SUM (Lerndauer) FROM Lernzeiten WHERE Lerntag BETWEEN 46357 AND 46372"},
        Fall{"INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('16.12.2026', "
             "TIMEVALUE('0:01:30'))",
             "INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES (46372, TIMEVALUE('0:01:30'))"},
        // A card side that looks like a date stays text.
        Fall{"INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('1.1.2000', "
             "'Neujahr', 100)",
             "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('1.1.2000', "
             "'Neujahr', 100)"},
        Fall{"SELECT * FROM Karteikarten WHERE Mutterwort = '1.1.2000'",
             "SELECT * FROM Karteikarten WHERE Mutterwort = '1.1.2000'"},
        Fall{"SELECT * FROM [Fächer] WHERE Fachname = 'Top 1'",
             "SELECT * FROM [Fächer] WHERE Fachname = 'Top 1'"},
        Fall{"SELECT * FROM Karteikarten WHERE Mutterwort LIKE '%l''eau TOP 3%'",
             "SELECT * FROM Karteikarten WHERE Mutterwort LIKE '%l''eau TOP 3%'"},
        Fall{"UPDATE Lernzeiten SET Lerndauer = Lerndauer + TIMEVALUE('0:01:30') WHERE "
             "Lerntag = DATEVALUE('16.12.2026')",
             "UPDATE Lernzeiten SET Lerndauer = Lerndauer + TIMEVALUE('0:01:30') WHERE "
             "Lerntag = DATEVALUE('16.12.2026')"}));

} // namespace
