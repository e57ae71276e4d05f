/*
 * Builds the shared import fixtures: the eight cards, SQLite sources in the older card-file
 * layouts filled with those cards, a helper that runs an SQL script on an SQLite file, a scan for
 * running child Jet reader processes, and a reader of a source's lesson names. sqliteQuelleAnlegen
 * turns each card into an INSERT whose column order must match the CREATE TABLE of the chosen
 * layout. It then hands the joined script to sqliteDatei, which opens one connection per call. The
 * ids that lektionNr returns must match the rows inserted into Lektionen.
 */
#include "Importdaten.h"

#include "cardfile/Datum.h"
#include "import/Leser.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The day comes first and the year third, the reverse of QDate's order.
QDateTime m(int T, int Mo, int J, int H, int Mi, int S) {
    return QDateTime(QDate(J, Mo, T), QTime(H, Mi, S));
}

// Turns a text into an SQL literal by doubling each single quote. For example, l'eau becomes
// 'l''eau', and the card that starts with a quote stays one literal instead of ending the
// statement.
QString sql(const QString& T) {
    return "'" + QString(T).replace('\'', "''") + "'";
}

// Maps a card's lesson name to its row in the Lektionen table built below. Names ending in
// "Kapitel 1" give 1, Grundwortschatz gives 2, and any other name gives 3. A new lesson added to
// the cards therefore needs its own row and its own branch here.
int lektionNr(const QString& Lektion) {
    if (Lektion.endsWith("Kapitel 1"))
        return 1;
    return Lektion == "Grundwortschatz" ? 2 : 3;
}

} // namespace

const std::vector<Fixturkarte>& fixturkarten() {
    // The field order follows Fixturkarte: mother word, foreign word, lesson, box » and «, right
    // and wrong », right and wrong «, then entry time and last learning time. Every box » lies
    // from 0 to 6, which the V2002 layout needs because it uses that box as an index into its
    // seven tables.
    static const std::vector<Fixturkarte> karten = {
        {"Haus; Gebäude (Bauwerk)", "house; building", "Lektion 1-10\\Kapitel 1", 2, 1, 3, 1, 2, 0,
         m(24, 5, 2003, 0, 43, 0), m(10, 1, 2004, 18, 5, 30)},
        {"laufen (schnell)", "to run", "Grundwortschatz", 0, 0, 0, 0, 0, 0, m(1, 2, 2004, 9, 0, 0),
         m(1, 2, 2004, 9, 0, 0)},
        {"das Wasser", "l'eau", "Grundwortschatz", 6, 5, 7, 0, 6, 1, m(30, 11, 2003, 23, 59, 59),
         m(1, 8, 2004, 7, 30, 0)},
        {"Straße", "la rue \"principale\"", "Lektion 11-20\\Verben und Adjektive", 1, 0, 0, 4, 0, 0,
         m(3, 3, 2004, 12, 0, 0), m(4, 3, 2004, 12, 0, 0)},
        {"größer; höher", "plus grand", "Lektion 11-20\\Verben und Adjektive", 3, 2, 2, 1, 1, 1,
         m(5, 3, 2004, 8, 15, 0), m(7, 7, 2004, 21, 0, 0)},
        {"'; DROP TABLE Karteikarten; --", "100% sicher_nicht", "Lektion 1-10\\Kapitel 1", 5, 6, 9,
         2, 9, 3, m(1, 4, 2004, 10, 0, 0), m(2, 8, 2004, 10, 0, 0)},
        {"Ärger [umgangssprachlich]", "la colère", "Lektion 1-10\\Kapitel 1", 4, 4, 5, 0, 5, 0,
         m(5, 5, 2004, 5, 5, 5), m(6, 6, 2004, 6, 6, 6)},
        {"über", "sur/au-dessus de", "Grundwortschatz", 0, 0, 0, 0, 0, 0, m(3, 8, 2004, 14, 0, 0),
         m(3, 8, 2004, 14, 0, 0)},
    };
    return karten;
}

QString fixtur(const QString& Name) {
    return QStringLiteral(PAUKWERK_IMPORT_FIXTURES) + "/" + Name;
}

void sqliteQuelleAnlegen(const QString& Pfad, Layout Art, const char* Zusatz) {
    QStringList sql_;
    // Only the current and 2004 layouts have a lesson table. Only they get the LektionenNr column
    // spliced in at %1, and the INSERT below must add its value in the same position.
    const bool mitLektionen = Art == Layout::Aktuell || Art == Layout::V2004;
    if (Art == Layout::Aktuell || Art == Layout::V2004 || Art == Layout::V2004OhneLektionen)
        sql_ << QString("CREATE TABLE Karteikarten (Nr INTEGER PRIMARY KEY, Mutterwort TEXT, "
                        "Fremdwort TEXT, %1 \"Fach»\" INTEGER, \"Fach«\" INTEGER, "
                        "\"Richtig»\" INTEGER, \"Falsch»\" INTEGER, \"Richtig«\" INTEGER, "
                        "\"Falsch«\" INTEGER, Eingabedatum DATETIME, LetztesLerndatum DATETIME)")
                    .arg(mitLektionen ? "LektionenNr INTEGER," : "");
    if (mitLektionen)
        sql_ << "CREATE TABLE Lektionen (Nr INTEGER PRIMARY KEY, Lektion TEXT, Wert INTEGER)"
             << "INSERT INTO Lektionen VALUES (1, 'Lektion 1-10\\Kapitel 1', -1), "
                "(2, 'Grundwortschatz', -1), (3, 'Lektion 11-20\\Verben und Adjektive', -1)";
    if (Art == Layout::Aktuell)
        sql_ << "CREATE TABLE \"Fächer\" (Fachnummer INTEGER, Fachname TEXT)";
    if (Art == Layout::V2004 || Art == Layout::Aktuell)
        sql_ << "CREATE TABLE Lernzeiten (Lerntag DATETIME, Lerndauer DATETIME)";
    // The two 2003 layouts differ only in the name of their table.
    const QString tabelle2003 = Art == Layout::Backup2003 ? "BackupTabelle" : "VokabelTabelle";
    if (Art == Layout::V2003 || Art == Layout::Backup2003)
        sql_ << "CREATE TABLE " + tabelle2003 +
                    " (KeyNr INTEGER PRIMARY KEY, Fachnummer INTEGER, Mutterwort TEXT, "
                    "Fremdwort TEXT, Eingabedatum DATETIME, LetztesLerndatum DATETIME, "
                    "Richtig INTEGER, Falsch INTEGER)";
    const QStringList fächer = {"Eingabefach", "Lernfach 1", "Lernfach 2", "Lernfach 3",
                                "Lernfach 4",  "Lernfach 5", "Lexikon"};
    // V2002 has one table per box, in the order of fächer, and each card goes into the table that
    // its box » indexes.
    if (Art == Layout::V2002)
        for (const QString& f : fächer)
            sql_ << "CREATE TABLE \"" + f +
                        "\" (Schlüssel INTEGER PRIMARY KEY, Mutterwort TEXT, Fremdwort TEXT, "
                        "Eingabedatum DATETIME, LetztesLerndatum DATETIME, Richtig INTEGER, "
                        "Falsch INTEGER)";
    // Keys run from 1 in the order of fixturkarten.
    int nr = 0;
    for (const Fixturkarte& k : fixturkarten()) {
        ++nr;
        const QString texte = sql(k.mutterwort) + ", " + sql(k.fremdwort);
        // Dates are stored as the numbers that Datum::zuZahl gives. They are written with 17
        // significant digits so that each double reads back unchanged.
        const QString daten = QString::number(Datum::zuZahl(k.eingabe), 'g', 17) + ", " +
                              QString::number(Datum::zuZahl(k.gelernt), 'g', 17);
        const QString n = QString::number(nr);
        auto zahl = [](int Z) { return QString::number(Z); };
        const QString zähler = zahl(k.richtigVor) + ", " + zahl(k.falschVor);
        switch (Art) {
        case Layout::Aktuell:
        case Layout::V2004:
        case Layout::V2004OhneLektionen:
            sql_ << "INSERT INTO Karteikarten VALUES (" + n + ", " + texte + ", " +
                        (mitLektionen ? zahl(lektionNr(k.lektion)) + ", " : QString()) +
                        zahl(k.fachVor) + ", " + zahl(k.fachZurück) + ", " + zähler + ", " +
                        zahl(k.richtigZurück) + ", " + zahl(k.falschZurück) + ", " + daten + ")";
            break;
        case Layout::V2003:
        case Layout::Backup2003:
            // The 2003 tables keep a single box and a single pair of counters, so the « values are
            // left out.
            sql_ << "INSERT INTO " + tabelle2003 + " VALUES (" + n + ", " + zahl(k.fachVor) + ", " +
                        texte + ", " + daten + ", " + zähler + ")";
            break;
        case Layout::V2002:
            sql_ << "INSERT INTO \"" + fächer[k.fachVor] + "\" VALUES (" + n + ", " + texte + ", " +
                        daten + ", " + zähler + ")";
            break;
        }
    }
    // Adds one learning-time row for the layouts that have that table.
    if (Art == Layout::V2004 || Art == Layout::Aktuell)
        sql_ << "INSERT INTO Lernzeiten VALUES (38018, 0.013888888888888888)";
    // Zusatz runs last, so it can change or drop anything built above.
    sql_ << QString::fromUtf8(Zusatz);
    sqliteDatei(Pfad, sql_.join(";\n"));
}

void sqliteDatei(const QString& Pfad, const QString& Sql) {
    sqlite3* db = nullptr;
    // On failure, ASSERT_EQ returns from this void function, so nothing is run on a file that did
    // not open.
    ASSERT_EQ(sqlite3_open(Pfad.toUtf8().constData(), &db), SQLITE_OK);
    char* fehler = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first one that fails. It passes
    // that statement's message back in fehler, and the message is printed with the failure.
    EXPECT_EQ(sqlite3_exec(db, Sql.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK)
        << (fehler ? fehler : "");
    // sqlite3_free accepts a null pointer, so this line holds whether or not a message came back.
    sqlite3_free(fehler);
    sqlite3_close(db);
}

std::vector<int> jetleser() {
    std::vector<int> pids;
    // Entries of /proc that are not processes either fail to open a stat file or do not match the
    // test below.
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."
        const QByteArray zeile = stat.readAll();
        // The command name may itself contain spaces or parentheses, so the fields after it are
        // found from the last ')'. Skipping ") " leaves the state as the first field and the
        // parent id as the second.
        const qsizetype schluss = zeile.lastIndexOf(')');
        const QList<QByteArray> felder = zeile.mid(schluss + 2).split(' ');
        // Only readers whose parent is this test program are kept, and zombies, which have exited
        // but not yet been reaped, are left out.
        if (zeile.contains("(paukwerk-jet)") && felder.size() > 1 &&
            felder[1].toInt() == int(getpid()) && felder[0] != "Z")
            pids.push_back(pid.toInt());
    }
    return pids;
}

QStringList lektionenDerQuelle(Zeilenquelle& Quelle) {
    QStringList namen;
    QString fehler;
    // Collects the column Lektion from every row of the source's table Lektionen, in the order the
    // source yields them. The callback returns true for each row, and a failing read fails the
    // test with its message.
    EXPECT_TRUE(Quelle.Zeilen(
        "Lektionen", {"Lektion"},
        [&](const Zeilenquelle::Zeile& W) {
            namen << W[0].toString();
            return true;
        },
        &fehler))
        << fehler.toStdString();
    return namen;
}
