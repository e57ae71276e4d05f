#include "cardfile/Schema.h"

#include "cardfile/clsDatenbank.h"

#include <QStringList>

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

// Indexes added after the first card files of this version were made: the input box in entry
// order (refilling box 1, "+1") and the card touched last (the status text after storing).
#define PW_INDEX_FACH_NR(R)                                                                        \
    "CREATE INDEX IF NOT EXISTS \"Karteikarten Fach" R " Nr\" ON Karteikarten (\"Fach" R           \
    "\", Nr);\n"
#define PW_INDEX_LETZTES_LERNDATUM                                                                 \
    "CREATE INDEX IF NOT EXISTS \"Karteikarten LetztesLerndatum\" ON Karteikarten "                \
    "(LetztesLerndatum, Nr);\n"
#define PW_STATISTIK_FACH_NR(R) "('Karteikarten', 'Karteikarten Fach" R " Nr', '10000 1500 1')"
#define PW_STATISTIK_LETZTES_LERNDATUM                                                             \
    "('Karteikarten', 'Karteikarten LetztesLerndatum', '10000 2 1')"

#define PW_AUFLISTEN(R)                                                                            \
    "CREATE VIEW \"Auflisten" R "\" AS SELECT K.Nr AS Nr, L.Lektion AS Lektion, "                  \
    "F.Fachname AS Fachname, K.Mutterwort AS Mutterwort, K.Fremdwort AS Fremdwort, "               \
    "K.Eingabedatum AS Eingabedatum, K.LetztesLerndatum AS LetztesLerndatum, "                     \
    "K.\"Richtig" R "\" AS Richtig, K.\"Falsch" R "\" AS Falsch "                                  \
    "FROM Karteikarten AS K LEFT JOIN Lektionen AS L ON L.Nr = K.LektionenNr "                     \
    "LEFT JOIN \"Fächer\" AS F ON F.Fachnummer = K.\"Fach" R "\";\n"

// clang-format off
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
           PW_INDEX_FACH_NR("»") PW_INDEX_FACH_NR("«") PW_INDEX_LETZTES_LERNDATUM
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
           PW_STATISTIK_FACH_NR("»") ", " PW_STATISTIK_FACH_NR("«") ", "
           PW_STATISTIK_LETZTES_LERNDATUM ", "
           "('Lektionen', NULL, '10'), ('Lernzeiten', 'Lernzeiten Lerntag', '300 1');\n"
           PW_LERNKARTEN("»") PW_LERNKARTEN("«") PW_AUFLISTEN("»") PW_AUFLISTEN("«");
}
// clang-format on

namespace {

// The tables and saved queries with the columns the program reads by name.
struct Teil {
    const char* Art;
    const char* Name;
    const char* Spalten;
};
const Teil benötigt[] = {
    {"Tabelle", "Karteikarten",
     "Nr Mutterwort Fremdwort LektionenNr Fach» Fach« Richtig» Falsch» Richtig« Falsch« "
     "Eingabedatum LetztesLerndatum"},
    {"Tabelle", "Lektionen", "Nr Lektion Wert"},
    {"Tabelle", "Fächer", "Fachnummer Fachname"},
    {"Tabelle", "Lernzeiten", "Lerntag Lerndauer"},
    {"gespeicherte Abfrage", "Lernkarten»",
     "Nr Fach Mutterwort Fremdwort Eingabedatum LetztesLerndatum Richtig Falsch Lektion"},
    {"gespeicherte Abfrage", "Lernkarten«",
     "Nr Fach Mutterwort Fremdwort Eingabedatum LetztesLerndatum Richtig Falsch Lektion"},
    {"gespeicherte Abfrage", "Auflisten»",
     "Nr Lektion Fachname Mutterwort Fremdwort Eingabedatum LetztesLerndatum Richtig Falsch"},
    {"gespeicherte Abfrage", "Auflisten«",
     "Nr Lektion Fachname Mutterwort Fremdwort Eingabedatum LetztesLerndatum Richtig Falsch"}};

// Whether every column can be named; the condition 0 = 1 reads no row.
bool vorhanden(clsDatenbank& Db, const Teil& T) {
    const QStringList spalten = QString::fromUtf8(T.Spalten).split(' ');
    return Db.TabelleVorhanden(QString::fromUtf8(T.Name) + " WHERE 0 = 1 AND " +
                               spalten.join(" IS NULL AND ") + " IS NULL");
}

qint64 anzahl(clsDatenbank& Db, const QString& Sql) {
    const RowSetPtr zeilen = Db.AbfrageStill(Sql);
    return zeilen && !zeilen->eof() ? zeilen->value(0).toLongLong() : 0;
}

} // namespace

QString Fehlend(clsDatenbank& Db) {
    for (const Teil& teil : benötigt) {
        const QString was = QString::fromUtf8(teil.Art) + " " + QString::fromUtf8(teil.Name);
        if (!vorhanden(Db, teil))
            return was;
        // The learning queries take the answers, so they need their update.
        if (QString::fromUtf8(teil.Name).startsWith("Lernkarten") &&
            anzahl(Db, "SELECT COUNT (*) FROM sqlite_master WHERE type = 'trigger' AND "
                       "tbl_name = '" +
                           QString::fromUtf8(teil.Name) + "'") == 0)
            return was;
    }
    return {};
}

bool Intakt(clsDatenbank& Db) {
    const RowSetPtr befund = Db.AbfrageStill("PRAGMA quick_check");
    return befund && !befund->eof() && befund->value(0).toString() == "ok";
}

void IndizesErgänzen(clsDatenbank& Db) {
    struct Index {
        const char* Name;
        const char* Anlegen;
        const char* Statistik;
    };
    static const Index nachgerüstet[] = {
        {"Karteikarten Fach» Nr", PW_INDEX_FACH_NR("»"), PW_STATISTIK_FACH_NR("»")},
        {"Karteikarten Fach« Nr", PW_INDEX_FACH_NR("«"), PW_STATISTIK_FACH_NR("«")},
        {"Karteikarten LetztesLerndatum", PW_INDEX_LETZTES_LERNDATUM,
         PW_STATISTIK_LETZTES_LERNDATUM}};
    bool ergänzt = false;
    for (const Index& index : nachgerüstet) {
        const QString name = QString::fromUtf8(index.Name);
        if (anzahl(Db, "SELECT COUNT (*) FROM sqlite_master WHERE type = 'index' AND name = '" +
                           name + "'") > 0)
            continue;
        if (!Db.AbfrageStill(QString::fromUtf8(index.Anlegen)))
            continue;
        // The planner's figures for the new index, as the template has them; a file without
        // figures keeps planning without.
        Db.AbfrageStill(
            "INSERT INTO sqlite_stat1 SELECT * FROM (VALUES " + QString::fromUtf8(index.Statistik) +
            ") WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE idx = '" + name + "')");
        ergänzt = true;
    }
    // Makes the connection read the figures again.
    if (ergänzt)
        Db.AbfrageStill("ANALYZE sqlite_schema");
}

QString standardLektion() {
    return "Standardlektion";
}

} // namespace Schema
