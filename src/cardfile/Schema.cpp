#include "cardfile/Schema.h"

namespace Schema {

// Dates are day numbers since 30.12.1899 in local time, rounded to the second; one default
// expression gives Eingabedatum and LetztesLerndatum the same moment within one INSERT.
#define PW_JETZT "(round((julianday('now','localtime') - 2415018.5) * 86400) / 86400)"
#define PW_HEUTE "(julianday('now','localtime','start of day') - 2415018.5)"

// One view per direction; the INSTEAD OF trigger writes the direction's own columns.
#define PW_LERNKARTEN(R)                                                                           \
    "CREATE VIEW \"Lernkarten" R "\" AS SELECT K.Nr AS Nr, K.\"Fach" R "\" AS Fach, "              \
    "K.Mutterwort AS Mutterwort, K.Fremdwort AS Fremdwort, K.Eingabedatum AS Eingabedatum, "       \
    "K.LetztesLerndatum AS LetztesLerndatum, K.\"Richtig" R "\" AS Richtig, "                      \
    "K.\"Falsch" R "\" AS Falsch, L.Lektion AS Lektion "                                           \
    "FROM Karteikarten AS K INNER JOIN Lektionen AS L ON L.Nr = K.LektionenNr "                    \
    "WHERE L.Wert <> 0;\n"                                                                         \
    "CREATE TRIGGER \"Lernkarten" R " ändern\" INSTEAD OF UPDATE ON \"Lernkarten" R "\" BEGIN "    \
    "UPDATE Karteikarten SET \"Fach" R "\" = NEW.Fach, LetztesLerndatum = NEW.LetztesLerndatum, "  \
    "\"Richtig" R "\" = NEW.Richtig, \"Falsch" R "\" = NEW.Falsch, Mutterwort = NEW.Mutterwort, "  \
    "Fremdwort = NEW.Fremdwort WHERE Nr = OLD.Nr; END;\n"

#define PW_AUFLISTEN(R)                                                                            \
    "CREATE VIEW \"Auflisten" R "\" AS SELECT K.Nr AS Nr, L.Lektion AS Lektion, "                  \
    "F.Fachname AS Fachname, K.Mutterwort AS Mutterwort, K.Fremdwort AS Fremdwort, "               \
    "K.Eingabedatum AS Eingabedatum, K.LetztesLerndatum AS LetztesLerndatum, "                     \
    "K.\"Richtig" R "\" AS Richtig, K.\"Falsch" R "\" AS Falsch "                                  \
    "FROM Karteikarten AS K LEFT JOIN Lektionen AS L ON L.Nr = K.LektionenNr "                     \
    "LEFT JOIN \"Fächer\" AS F ON F.Fachnummer = K.\"Fach" R "\";\n"

const char* vorlageSql() {
    // The application id "PAUK" in the file header lets the desktop tell a card file from
    // other SQLite databases by its content.
    return "PRAGMA application_id = 1346458955;\n"
           "CREATE TABLE Karteikarten ("
           "Nr INTEGER PRIMARY KEY AUTOINCREMENT, "
           "Mutterwort TEXT COLLATE PWTEXT, Fremdwort TEXT COLLATE PWTEXT, "
           "LektionenNr INTEGER NOT NULL DEFAULT 100, "
           "\"Fach»\" INTEGER NOT NULL DEFAULT 0, \"Fach«\" INTEGER NOT NULL DEFAULT 0, "
           "\"Richtig»\" INTEGER NOT NULL DEFAULT 0, \"Falsch»\" INTEGER NOT NULL DEFAULT 0, "
           "\"Richtig«\" INTEGER NOT NULL DEFAULT 0, \"Falsch«\" INTEGER NOT NULL DEFAULT 0, "
           "Eingabedatum DATETIME DEFAULT " PW_JETZT ", "
           "LetztesLerndatum DATETIME DEFAULT " PW_JETZT ");\n"
           "CREATE INDEX \"Karteikarten Fach»\" ON Karteikarten (\"Fach»\", LetztesLerndatum);\n"
           "CREATE INDEX \"Karteikarten Fach«\" ON Karteikarten (\"Fach«\", LetztesLerndatum);\n"
           "CREATE INDEX \"Karteikarten Fach» Lektion\" ON Karteikarten "
           "(\"Fach»\", LektionenNr, LetztesLerndatum);\n"
           "CREATE INDEX \"Karteikarten Fach« Lektion\" ON Karteikarten "
           "(\"Fach«\", LektionenNr, LetztesLerndatum);\n"
           "CREATE INDEX \"Karteikarten LektionenNr\" ON Karteikarten (LektionenNr);\n"
           "CREATE INDEX \"Karteikarten Eingabedatum\" ON Karteikarten (Eingabedatum);\n"
           "CREATE TABLE Lektionen (Nr INTEGER PRIMARY KEY AUTOINCREMENT, "
           "Lektion TEXT COLLATE PWTEXT, Wert INTEGER NOT NULL DEFAULT -1);\n"
           "CREATE TABLE \"Fächer\" (Fachnummer INTEGER PRIMARY KEY, Fachname TEXT);\n"
           "CREATE TABLE Lernzeiten (Lerntag DATETIME NOT NULL DEFAULT " PW_HEUTE ", "
           "Lerndauer DATETIME NOT NULL DEFAULT 0);\n"
           "CREATE UNIQUE INDEX \"Lernzeiten Lerntag\" ON Lernzeiten (Lerntag);\n"
           "INSERT INTO \"Fächer\" VALUES (0, 'Eingabefach'), (1, 'Lernfach 1'), "
           "(2, 'Lernfach 2'), (3, 'Lernfach 3'), (4, 'Lernfach 4'), (5, 'Lernfach 5'), "
           "(6, 'Lexikon'), (11, '1:1 in die gleichen Fächer importieren');\n"
           "INSERT INTO Lektionen (Nr, Lektion, Wert) VALUES (100, 'Standardlektion', -1);\n"
           // Planner statistics of a typical card file, so that the counts of the learning
           // queries walk the few selected lessons and count in the box-and-lesson index
           // instead of visiting every card of a box; the draw keeps its date order.
           "ANALYZE;\n"
           "DELETE FROM sqlite_stat1;\n"
           "INSERT INTO sqlite_stat1 VALUES "
           "('Karteikarten', 'Karteikarten Fach»', '10000 1500 2'), "
           "('Karteikarten', 'Karteikarten Fach«', '10000 1500 2'), "
           "('Karteikarten', 'Karteikarten Fach» Lektion', '10000 1500 300 2'), "
           "('Karteikarten', 'Karteikarten Fach« Lektion', '10000 1500 300 2'), "
           "('Karteikarten', 'Karteikarten LektionenNr', '10000 1000'), "
           "('Karteikarten', 'Karteikarten Eingabedatum', '10000 2'), "
           "('Lektionen', NULL, '10'), ('Lernzeiten', 'Lernzeiten Lerntag', '300 1');\n"
        // clang-format off
           PW_LERNKARTEN("»") PW_LERNKARTEN("«") PW_AUFLISTEN("»") PW_AUFLISTEN("«");
    // clang-format on
}

QString standardLektion() {
    return "Standardlektion";
}

} // namespace Schema
