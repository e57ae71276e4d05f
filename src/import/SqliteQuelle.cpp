/*
 * Reads tables of a SQLite file opened read-only through the Zeilenquelle interface. Every lookup
 * goes through tabellenname, which finds the name as the file spells it, whatever case the caller
 * used. Every statement lives in an Anweisung, so it is finalized on each return path. Zeilen
 * checks the table and all the requested columns before it prepares the query. It then hands the
 * rows to the caller's callback one at a time, reusing one row buffer.
 */
#include "import/SqliteQuelle.h"

#include "cardfile/Datum.h"
#include "cardfile/Verbindung.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Doubles inner quotes, so a"b becomes "a""b" and cannot end the identifier early.
QString bezeichner(const QString& Name) {
    return '"' + QString(Name).replace('"', "\"\"") + '"';
}

// Finalizing a null statement does nothing, so a prepare that failed is also covered.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    ~Anweisung() { sqlite3_finalize(s); }
};

} // namespace

SqliteQuelle::~SqliteQuelle() {
    sqlite3_close_v2(db);
}

std::unique_ptr<SqliteQuelle> SqliteQuelle::Öffnen(const QString& Datei, QString* Fehler) {
    std::unique_ptr<SqliteQuelle> quelle(new SqliteQuelle);
    quelle->datei = Datei;
    // On failure the handle may still be set; the destructor of quelle closes it when nullptr is
    // returned.
    const int rc =
        sqlite3_open_v2(Datei.toUtf8().constData(), &quelle->db, SQLITE_OPEN_READONLY, nullptr);
    // The schema is read at the first statement; a damaged file fails here, not later.
    if (rc != SQLITE_OK || sqlite3_exec(quelle->db, "SELECT count(*) FROM sqlite_master", nullptr,
                                        nullptr, nullptr) != SQLITE_OK) {
        *Fehler = "Die Datei '" + QFileInfo(Datei).fileName() +
                  "' kann nicht gelesen werden: " + quelle->fehlertext();
        return nullptr;
    }
    // Reads wait up to 3 seconds for a lock held by another connection before they fail as busy.
    sqlite3_busy_timeout(quelle->db, 3000);
    return quelle;
}

QString SqliteQuelle::fehlertext() const {
    // db stays null only when SQLite could not allocate the connection at all.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString("Zu wenig Arbeitsspeicher.");
}

QString SqliteQuelle::tabellenname(const QString& Tabelle) {
    Anweisung a;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND lower(name) = lower(?1)",
                           -1, &a.s, nullptr) != SQLITE_OK)
        return {};
    wertBinden(a.s, 1, Tabelle);
    // lower() knows only ASCII; names with umlauts must match in their own case.
    while (sqlite3_step(a.s) == SQLITE_ROW) {
        const QString name = spaltenwert(a.s, 0).toString();
        if (name.compare(Tabelle, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

bool SqliteQuelle::TabelleVorhanden(const QString& Tabelle) {
    return !tabellenname(Tabelle).isEmpty();
}

QStringList SqliteQuelle::Spalten(const QString& Tabelle) {
    QStringList namen;
    const QString name = tabellenname(Tabelle);
    Anweisung a;
    if (name.isEmpty() || sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &a.s,
                                             nullptr) != SQLITE_OK)
        return namen;
    wertBinden(a.s, 1, name);
    while (sqlite3_step(a.s) == SQLITE_ROW)
        namen << spaltenwert(a.s, 0).toString();
    return namen;
}

// Returns -1 when the table is missing or the count fails; 0 means an empty table.
qint64 SqliteQuelle::Anzahl(const QString& Tabelle) {
    const QString name = tabellenname(Tabelle);
    Anweisung a;
    if (name.isEmpty() ||
        sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + bezeichner(name)).toUtf8().constData(),
                           -1, &a.s, nullptr) != SQLITE_OK ||
        sqlite3_step(a.s) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(a.s, 0);
}

bool SqliteQuelle::Zeilen(const QString& Tabelle, const QStringList& Spaltennamen,
                          const ZeileLesen& Lesen, QString* Fehler) {
    const QString name = tabellenname(Tabelle);
    if (name.isEmpty()) {
        *Fehler = fehlendeTabelle(Tabelle);
        return false;
    }
    const QStringList vorhanden = Spalten(name);
    QStringList auswahl;
    for (const QString& gesucht : Spaltennamen) {
        // Columns are matched case-insensitively, but the query quotes the caller's spelling.
        // SQLite matches that spelling to the column the same way.
        if (!vorhanden.contains(gesucht, Qt::CaseInsensitive)) {
            *Fehler = fehlendeSpalte(Tabelle, gesucht);
            return false;
        }
        auswahl << bezeichner(gesucht);
    }
    // rowid order is the order the rows were written, as Jet hands them over.
    const QString sql = "SELECT " + auswahl.join(", ") + " FROM " + bezeichner(name);
    Anweisung a;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &a.s, nullptr) != SQLITE_OK) {
        *Fehler = fehlertext();
        return false;
    }
    Zeile zeile(Spaltennamen.size());
    int rc;
    while ((rc = sqlite3_step(a.s)) == SQLITE_ROW) {
        for (int i = 0; i < int(zeile.size()); ++i)
            zeile[i] = spaltenwert(a.s, i);
        // Stopping through the callback is a success, and Fehler is left untouched.
        if (!Lesen(zeile))
            return true;
    }
    // Any step result other than DONE is a read error partway through. Rows already passed to
    // Lesen stay with the caller.
    if (rc != SQLITE_DONE) {
        *Fehler = "Die Datei ist beschädigt oder kann nicht gelesen werden: " + fehlertext();
        return false;
    }
    return true;
}
