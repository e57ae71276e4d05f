/*
 * Wraps one SQLite connection to a card file. öffnen picks read-only or read-write mode and
 * registers DATEVALUE, TIMEVALUE, a case-folding LIKE and the PWTEXT collation. Statements written
 * in the Jet dialect are translated through JetDialekt::nachSqlite and kept in a cache keyed by
 * their text. abfragen reads every row into a Zeilenspeicher, durchlaufen passes each row to a
 * callback, and ausführen runs plain SQLite statements in a cache of its own. Every failure goes
 * through melden, which fills the caller's error string and keeps the engine's own text in
 * details. bestandAufStand creates the card image on first use and keeps it current through an
 * update hook, which schließen removes before it drops the image.
 */
#include "cardfile/Verbindung.h"

#include "cardfile/Datum.h"
#include "cardfile/JetDialekt.h"
#include "cardfile/Kartenbestand.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace {

// Converts by the byte count SQLite reports, not up to a terminating zero.
QString text(sqlite3_value* wert) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(wert)),
                             sqlite3_value_bytes(wert));
}

// DATEVALUE: the day of a date text or number, without its time.
void datevalue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL stays NULL. A number is already a day number, and floor drops its time: 45000.75
    // becomes 45000.
    const int typ = sqlite3_value_type(argv[0]);
    if (typ == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (typ == SQLITE_INTEGER || typ == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
    // A text must parse as a number and also pass istDatumText. One that parses but is no date
    // text raises the same error as one that does not parse.
    const QString eingabe = text(argv[0]);
    const auto zahl = Datum::textZuZahl(eingabe);
    if (!zahl || !Datum::istDatumText(eingabe))
        return sqlite3_result_error(ctx, "Datentypen in Kriterienausdruck unverträglich.", -1);
    sqlite3_result_double(ctx, std::floor(*zahl));
}

// TIMEVALUE: the time of day of a time or date-time text, as a fraction of a day.
void timevalue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int typ = sqlite3_value_type(argv[0]);
    if (typ == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Numbers are taken as they are; texts go through Datum::textZuZahl.
    double zahl = 0;
    if (typ == SQLITE_INTEGER || typ == SQLITE_FLOAT) {
        zahl = sqlite3_value_double(argv[0]);
    } else {
        const auto gelesen = Datum::textZuZahl(text(argv[0]));
        if (!gelesen)
            return sqlite3_result_error(ctx, "Datentypen in Kriterienausdruck unverträglich.", -1);
        zahl = *gelesen;
    }
    // A bare time of 24 hours or more stays a duration.
    sqlite3_result_double(
        ctx, zahl >= 1.0 && Datum::istDatumText(text(argv[0])) ? zahl - std::floor(zahl) : zahl);
}

// A text as case-folded code points, into Aus. The code points fold one by one, as QString
// folds a whole text; ASCII takes a short way. An invalid UTF-8 byte (a damaged or binary
// value) becomes U+FFFD.
void falten(sqlite3_value* Wert, std::u32string& Aus) {
    // UTF-8 is decoded by hand so that damaged bytes can be replaced instead of rejected.
    const auto* t = sqlite3_value_text(Wert);
    const int n = sqlite3_value_bytes(Wert);
    Aus.clear();
    for (int i = 0; i < n;) {
        const unsigned char b = t[i];
        if (b < 0x80) {
            // Only A to Z are lowered on the short way; every other ASCII byte is kept.
            Aus.push_back(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1
        // and bytes above 0xF4 can never start a valid sequence, so they get 0.
        const int länge = b > 0xF4 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        char32_t zeichen = länge == 4 ? b & 0x07 : länge == 3 ? b & 0x0F : b & 0x1F;
        int k = 1;
        // The loop stops at the end of the text or at the first byte that is no continuation byte.
        // In either case k stays below länge, and the sequence counts as truncated.
        for (; k < länge && i + k < n && (t[i + k] & 0xC0) == 0x80; ++k)
            zeichen = (zeichen << 6) | (t[i + k] & 0x3F);
        // This is the smallest code point each length may encode, which rejects overlong forms: E0
        // 80 80 decodes to 0, and 0 is below 0x800.
        const char32_t kleinstes[] = {0, 0, 0x80, 0x800, 0x10000};
        if (länge == 0 || k < länge || zeichen < kleinstes[länge] || zeichen > 0x10FFFF ||
            (zeichen >= 0xD800 && zeichen < 0xE000)) {
            // Only one byte is skipped, so the bytes that follow are read again as characters of
            // their own.
            Aus.push_back(0xFFFD);
            ++i;
            continue;
        }
        Aus.push_back(QChar::toCaseFolded(zeichen));
        i += länge;
    }
}

// LIKE on folded texts: % any run, _ one character, Escape makes the next character literal.
// One remembered % is enough to backtrack to, so the match never recurses.
bool passt(std::u32string_view Muster, std::u32string_view Wert, std::optional<char32_t> Escape) {
    const auto maskiert = [&](size_t m) {
        return Escape && Muster[m] == *Escape && m + 1 < Muster.size();
    };
    // nachProzent is the pattern position just after the last %, and wertAbProzent is the value
    // position where that % began to match. npos means no % has been seen yet.
    size_t m = 0, w = 0, nachProzent = std::u32string_view::npos, wertAbProzent = 0;
    while (w < Wert.size()) {
        if (m < Muster.size()) {
            if (maskiert(m)) {
                // An escaped character matches only itself. On a mismatch the code falls through
                // to the backtracking below.
                if (Muster[m + 1] == Wert[w]) {
                    m += 2;
                    ++w;
                    continue;
                }
            } else if (Muster[m] == '%') {
                // A % first matches nothing and records where to retry.
                nachProzent = ++m;
                wertAbProzent = w;
                continue;
            } else if (Muster[m] == '_' || Muster[m] == Wert[w]) {
                ++m;
                ++w;
                continue;
            }
        }
        // On a mismatch, or when the pattern ends while value is left, the last % takes one more
        // character. Example: "%ab" against "aab" fails at the second a, then retries from value
        // position 1 and matches.
        if (nachProzent == std::u32string_view::npos)
            return false;
        m = nachProzent;
        w = ++wertAbProzent;
    }
    // A value used up while only unescaped % remain still matches, because each % may match
    // nothing.
    while (m < Muster.size() && Muster[m] == '%' && !maskiert(m))
        ++m;
    return m == Muster.size();
}

// The character a pattern "%c..." needs somewhere in the value, when it can be looked for as a
// byte in either case: ASCII, and neither k nor s (the only letters that other characters
// fold to); else 0.
char gesucht(std::u32string_view Muster, std::optional<char32_t> Escape) {
    const auto maskiert = [&](size_t m) {
        return Escape && Muster[m] == *Escape && m + 1 < Muster.size();
    };
    size_t m = 0;
    // The code skips the leading unescaped %. Without a leading %, with only %, or with _ next, no
    // single byte can be required, so it returns 0.
    while (m < Muster.size() && Muster[m] == '%' && !maskiert(m))
        ++m;
    if (m == 0 || m == Muster.size() || (Muster[m] == '_' && !maskiert(m)))
        return 0;
    // The pattern is already folded, so c is lower case. "%haus%" yields 'h', while "%ä%" yields
    // 0.
    const char32_t c = maskiert(m) ? Muster[m + 1] : Muster[m];
    return c < 0x80 && c != 'k' && c != 's' ? char(c) : 0;
}

// LIKE ignoring case for every letter. The pattern is folded once per statement (SQLite keeps
// it with a constant argument), each value into one reused buffer.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // If either operand is NULL, the result is NULL, as with the built-in LIKE.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::optional<char32_t> escape;
    // The buffer is reused per thread. It holds the folded escape character first and the folded
    // value later.
    thread_local std::u32string gefaltet;
    if (argc == 3) {
        falten(argv[2], gefaltet);
        // The escape is compared after folding, so it must fold to exactly one code point.
        if (gefaltet.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = gefaltet[0];
    }
    std::u32string ohneSpeicher;
    const auto* muster = static_cast<const std::u32string*>(sqlite3_get_auxdata(ctx, 0));
    if (!muster) {
        falten(argv[0], ohneSpeicher);
        // SQLite owns the stored copy and frees it with the lambda. It may free it at once, so
        // this call goes on with its own copy.
        sqlite3_set_auxdata(ctx, 0, new std::u32string(ohneSpeicher),
                            [](void* p) { delete static_cast<std::u32string*>(p); });
        muster = &ohneSpeicher;
    }
    // Most values of a search lack the pattern's first letter: they are passed over unread.
    if (const char c = gesucht(*muster, escape)) {
        // The bytes of a multi-byte UTF-8 character are all 0x80 or higher, so they never equal an
        // ASCII byte. A value holding neither case of c therefore cannot match.
        const void* wert = sqlite3_value_text(argv[1]);
        const size_t n = size_t(sqlite3_value_bytes(argv[1]));
        // For a letter, both cases are searched; for any other character, groß equals c and one
        // search suffices.
        const char groß = c >= 'a' && c <= 'z' ? char(c - 32) : c;
        if (!std::memchr(wert, c, n) && (groß == c || !std::memchr(wert, groß, n)))
            return sqlite3_result_int(ctx, 0);
    }
    // Only values that pass the byte test are folded and matched.
    falten(argv[1], gefaltet);
    sqlite3_result_int(ctx, passt(*muster, gefaltet, escape));
}

// Text order and equality of the card texts: German order, case ignored.
int pwtext(void* collator, int laenge1, const void* a, int laenge2, const void* b) {
    // Both sides arrive as UTF-8 with a length and no terminator. The shared collator compares
    // them in German order and ignores case.
    const QString s1 = QString::fromUtf8(static_cast<const char*>(a), laenge1);
    const QString s2 = QString::fromUtf8(static_cast<const char*>(b), laenge2);
    return static_cast<QCollator*>(collator)->compare(s1, s2);
}

// The collator is made once and never deleted, so it outlives every connection whose PWTEXT
// collation points to it.
QCollator* textvergleich() {
    static QCollator* collator = [] {
        auto* c = new QCollator(QLocale(QLocale::German, QLocale::Germany));
        c->setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool schemaÄnderung(const QString& sql) {
    // The test looks only at the first six characters after trimming, in upper case: " create view
    // ..." is counted as a schema change.
    const QString anfang = sql.trimmed().left(6).toUpper();
    return anfang.startsWith("CREATE") || anfang.startsWith("DROP") || anfang.startsWith("ALTER");
}

// A broken rule of the card file's tables, by the engine's extended code. A trigger that
// refuses a change says why in its own words.
QString constrainttext(int Ergebnis, const QString& Engine) {
    // The switch needs the extended code; SQLITE_CONSTRAINT alone selects the default text.
    switch (Ergebnis) {
    case SQLITE_CONSTRAINT_TRIGGER:
        return Engine;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return "Ein Eintrag mit diesem Wert ist in der Kartei schon vorhanden; die Änderung "
               "wurde nicht gespeichert.";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "Ein nötiger Wert fehlt; die Änderung wurde nicht gespeichert.";
    default:
        return "Die Änderung verstößt gegen eine Regel der Kartei und wurde nicht gespeichert.";
    }
}

} // namespace

Verbindung::Verbindung() = default;

Verbindung::~Verbindung() {
    // Closing finalizes the cached statements and removes the hook before the handle goes.
    schließen();
}

bool Verbindung::öffnen(const QString& Datei, QString* Fehler, bool NurLesen) {
    // A connection already open is closed first, with everything that belongs to it.
    schließen();
    sqlite3* neu = nullptr;
    // A file the user marked read-only is opened read-only, even for a user who could write it.
    const bool schreibgeschützt =
        NurLesen ||
        (QFileInfo::exists(Datei) && !(QFile::permissions(Datei) & QFileDevice::WriteOwner));
    const int rc = sqlite3_open_v2(
        Datei.toUtf8().constData(), &neu,
        // A connection serves one thread at a time; the engine's own locking
        // per call is wasted on it.
        (schreibgeschützt ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
        nullptr);
    // The handle is kept even on failure so that melden can read its error message.
    db = neu;
    // Waits up to 3000 ms for a lock held by another connection before failing with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 3000);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK || sqlite3_errcode(db) != SQLITE_OK) {
        // If there is no handle at all, SQLite could not even allocate one, so the code reports a
        // fixed text.
        if (db)
            melden(Fehler);
        else
            melden(Fehler, "Zu wenig Arbeitsspeicher.");
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    // A negative size is in KiB: about 16 MB of page cache.
    sqlite3_exec(db, "PRAGMA cache_size = -16000", nullptr, nullptr, nullptr);
    // Extended codes let constrainttext tell UNIQUE from NOT NULL. fehlertext masks them down to
    // their primary code.
    sqlite3_extended_result_codes(db, 1);
    // SQLITE_DETERMINISTIC lets SQLite evaluate a call with constant arguments once and use these
    // functions in indexes.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "DATEVALUE", 1, flags, nullptr, datevalue, nullptr, nullptr);
    sqlite3_create_function(db, "TIMEVALUE", 1, flags, nullptr, timevalue, nullptr, nullptr);
    // These two registrations replace the built-in LIKE for both its two-argument form and its
    // form with ESCAPE.
    sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_collation(db, "PWTEXT", SQLITE_UTF8, textvergleich(), pwtext);
    // The date columns are read last, once the connection works.
    datumsspaltenLesen();
    return true;
}

bool Verbindung::neueDatei(const QString& Datei, const char* Sql, QString* Fehler) {
    sqlite3* neu = nullptr;
    // A separate handle with SQLITE_OPEN_CREATE makes the empty file, which öffnen by itself would
    // not create.
    if (sqlite3_open_v2(Datei.toUtf8().constData(), &neu,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *Fehler = QString::fromUtf8(sqlite3_errmsg(neu));
        sqlite3_close(neu);
        return false;
    }
    sqlite3_close(neu);
    Verbindung v;
    // Reopening through öffnen runs the template with the program's functions and PWTEXT collation
    // registered; v closes the file when it goes out of scope.
    if (!v.öffnen(Datei, Fehler))
        return false;
    char* meldung = nullptr;
    // sqlite3_exec runs the statements one after another and stops at the first that fails; the
    // statements before it stay applied.
    const int rc = sqlite3_exec(v.db, Sql, nullptr, nullptr, &meldung);
    if (rc != SQLITE_OK)
        *Fehler = QString::fromUtf8(meldung);
    sqlite3_free(meldung);
    return rc == SQLITE_OK;
}

void Verbindung::schließen() {
    // Statements are finalized before the handle so that close_v2 can release it at once.
    cacheLeeren();
    if (db) {
        // The hook is removed before bestand is reset, so it can never reach a freed
        // Kartenbestand.
        sqlite3_update_hook(db, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    bestand.reset();
    db = nullptr;
    datumsspalten.clear();
}

void Verbindung::cacheLeeren() {
    for (sqlite3_stmt* s : std::as_const(cache))
        sqlite3_finalize(s);
    cache.clear();
}

// Names of all date-time columns of tables and views, for the date literals of statements.
void Verbindung::datumsspaltenLesen() {
    // Only names are kept, without their table: a name counts as a date column wherever it
    // appears. If the query fails, the set stays empty.
    datumsspalten.clear();
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                      "WHERE m.type IN ('table','view') AND upper(p.type) = 'DATETIME'";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(s) == SQLITE_ROW)
        datumsspalten.insert(spaltenwert(s, 0).toString());
    sqlite3_finalize(s);
}

sqlite3_stmt* Verbindung::vorbereiten(const QString& Jet, QString* Fehler) {
    if (!db) {
        melden(Fehler, "Es ist keine Kartei geöffnet.");
        return nullptr;
    }
    // A cached statement is reset before it is reused. Its bindings are cleared by the callers
    // after each run.
    if (sqlite3_stmt* s = cache.value(Jet)) {
        sqlite3_reset(s);
        return s;
    }
    // Translation uses the current date columns and happens once per Jet text, because the cache
    // is keyed by the untranslated text.
    const QByteArray sql = JetDialekt::nachSqlite(Jet, datumsspalten).toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                           &rest) != SQLITE_OK) {
        melden(Fehler);
        return nullptr;
    }
    // One statement per call, as the card files have always taken it.
    if (!s || QByteArray(rest).trimmed().replace(";", "").trimmed().size() > 0) {
        sqlite3_finalize(s);
        melden(Fehler, s ? "Nach dem Ende der SQL-Anweisung wurden noch Zeichen gefunden."
                         : "Die SQL-Anweisung ist leer.");
        return nullptr;
    }
    // Once the cache holds 200 statements, all of them are finalized and it starts again.
    if (cache.size() >= 200)
        cacheLeeren();
    cache.insert(Jet, s);
    return s;
}

bool Verbindung::abfragen(const QString& Jet, Ergebnis* Ergebnis, QString* Fehler,
                          const QVariantList& Werte) {
    sqlite3_stmt* s = vorbereiten(Jet, Fehler);
    if (!s || !binden(s, Werte, Fehler))
        return false;
    const int spalten = sqlite3_column_count(s);
    // The declared type is upper-cased, so "datetime" becomes "DATETIME". Table and origin names
    // come out empty for computed columns.
    Ergebnis->spalten.resize(spalten);
    for (int i = 0; i < spalten; ++i) {
        auto& sp = Ergebnis->spalten[i];
        sp.name = QString::fromUtf8(sqlite3_column_name(s, i));
        sp.typ = QString::fromUtf8(sqlite3_column_decltype(s, i)).toUpper();
        sp.quelltabelle = QString::fromUtf8(sqlite3_column_table_name(s, i));
        sp.quellspalte = QString::fromUtf8(sqlite3_column_origin_name(s, i));
    }
    int rc;
    Ergebnis->zeilen = Zeilenspeicher(spalten);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        Ergebnis->zeilen.anhängen(s);
    // On an error, the rows read so far stay in Ergebnis, but false is returned.
    if (rc != SQLITE_DONE)
        melden(Fehler);
    // Resetting ends the read and its lock, and clearing drops the bound values before the
    // statement goes back into the cache.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (schemaÄnderung(Jet)) {
        // The statement changed the tables: forget everything prepared against the old ones.
        cache.remove(Jet);
        sqlite3_finalize(s);
        cacheLeeren();
        datumsspaltenLesen();
    }
    return rc == SQLITE_DONE;
}

bool Verbindung::binden(sqlite3_stmt* Anweisung, const QVariantList& Werte, QString* Fehler) {
    // With no values, the statement runs with its parameters NULL, since every run ends with
    // sqlite3_clear_bindings.
    if (Werte.isEmpty())
        return true;
    if (Werte.size() != sqlite3_bind_parameter_count(Anweisung)) {
        melden(Fehler, "Die Anzahl der Werte passt nicht zur SQL-Anweisung.");
        return false;
    }
    // Parameters are numbered from 1.
    for (int i = 0; i < Werte.size(); ++i)
        wertBinden(Anweisung, i + 1, Werte[i]);
    return true;
}

bool Verbindung::durchlaufen(const QString& Jet, const std::function<bool(sqlite3_stmt*)>& Zeile,
                             QString* Fehler, const QVariantList& Werte) {
    sqlite3_stmt* s = vorbereiten(Jet, Fehler);
    if (!s || !binden(s, Werte, Fehler))
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (!Zeile(s)) {
            rc = SQLITE_DONE;
            break;
        }
    if (rc != SQLITE_DONE)
        melden(Fehler);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

namespace {
// A DELETE without WHERE empties the table without visiting its rows, and so without telling
// the update hook; the card image would keep the deleted cards. IGNORE makes it delete row by row.
int zeilenweiseLöschen(void*, int Aktion, const char* Tabelle, const char*, const char* Datenbank,
                       const char*) {
    // Every other action, and deletes in other tables or databases, pass unchanged; the names are
    // compared without regard to case.
    return Aktion == SQLITE_DELETE && sqlite3_stricmp(Tabelle, "Karteikarten") == 0 && Datenbank &&
                   sqlite3_stricmp(Datenbank, "main") == 0
               ? SQLITE_IGNORE
               : SQLITE_OK;
}

void kartenGeändert(void* Bestand, int, const char* Datenbank, const char* Tabelle,
                    sqlite3_int64 Nr) {
    // The hook fires for every insert, update and delete. Only rows of main.Karteikarten are
    // passed on, by rowid, which is Nr as the INTEGER PRIMARY KEY.
    if (sqlite3_stricmp(Datenbank, "main") == 0 && sqlite3_stricmp(Tabelle, "Karteikarten") == 0)
        static_cast<Kartenbestand*>(Bestand)->vormerken(Nr);
}
} // namespace

const Kartenbestand* Verbindung::bestandAufStand(QString* Fehler) {
    if (!db) {
        melden(Fehler, "Es ist keine Kartei geöffnet.");
        return nullptr;
    }
    // The image, hook and authorizer are set up once per connection, and later calls reuse them.
    if (!bestand) {
        bestand = std::make_unique<Kartenbestand>();
        sqlite3_update_hook(db, kartenGeändert, bestand.get());
        // Setting it expires the statements prepared before, which are prepared again.
        sqlite3_set_authorizer(db, zeilenweiseLöschen, nullptr);
    }
    // Inside a transaction of the caller what is read may still be rolled back.
    const bool dauerhaft = sqlite3_get_autocommit(db) != 0;
    // The savepoint makes aufStand read one consistent state, whether or not the caller has a
    // transaction open.
    if (!ausführen("SAVEPOINT bestand", {}, Fehler))
        return nullptr;
    const bool gelungen = bestand->aufStand(*this, dauerhaft, Fehler);
    QString fehler;
    // An error on RELEASE is not reported; the result depends on aufStand alone.
    ausführen("RELEASE bestand", {}, &fehler);
    return gelungen ? bestand.get() : nullptr;
}

bool Verbindung::ausführen(const QString& Sql, const QVariantList& Werte, QString* Fehler) {
    if (!db) {
        melden(Fehler, "Es ist keine Kartei geöffnet.");
        return false;
    }
    // Kept beside the Jet statements under a key no Jet text starts with.
    const QString schlüssel = QChar(1) + Sql;
    sqlite3_stmt* s = cache.value(schlüssel);
    if (!s) {
        if (sqlite3_prepare_v3(db, Sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK) {
            melden(Fehler);
            return false;
        }
        if (cache.size() >= 200)
            cacheLeeren();
        cache.insert(schlüssel, s);
    }
    // Values are bound without a count check. Parameters left over stay NULL.
    for (int i = 0; i < Werte.size(); ++i)
        wertBinden(s, i + 1, Werte[i]);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        melden(Fehler);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void Verbindung::melden(QString* Fehler) {
    *Fehler = fehlertext();
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    // details holds the engine's text and extended code only when the user text differs. A locked
    // file gives the German text plus "SQLite: database is locked (5)".
    details = *Fehler == engine
                  ? QString()
                  : QString("SQLite: %1 (%2)").arg(engine).arg(sqlite3_extended_errcode(db));
}

void Verbindung::melden(QString* Fehler, const QString& Text) {
    *Fehler = Text;
    details.clear();
}

QString Verbindung::fehlertext() const {
    return fehlertext(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

QString Verbindung::fehlertext(int Ergebnis, const QString& Engine) {
    // The low 8 bits give the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19,
    // SQLITE_CONSTRAINT, and the full code is then passed on.
    switch (Ergebnis & 0xFF) {
    case SQLITE_READONLY:
        return "Die Kartei ist schreibgeschützt; die Änderung wurde nicht gespeichert.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "Die Kartei ist von einem anderen Programm gesperrt. Bitte das andere Programm "
               "beenden und es dann noch einmal versuchen.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "Die Datei ist keine Kartei oder sie ist beschädigt.";
    case SQLITE_CANTOPEN:
        return "Die Datei kann nicht geöffnet werden.";
    case SQLITE_FULL:
        return "Der Datenträger ist voll; die Änderung wurde nicht gespeichert.";
    case SQLITE_IOERR:
        return "Beim Lesen oder Schreiben der Kartei ist ein Fehler aufgetreten.";
    case SQLITE_NOMEM:
        return "Zu wenig Arbeitsspeicher.";
    case SQLITE_CONSTRAINT:
        return constrainttext(Ergebnis, Engine);
    default:
        return Engine;
    }
}

void wertBinden(sqlite3_stmt* Anweisung, int Position, const QVariant& Wert) {
    // An invalid QVariant binds NULL. True binds -1 and false binds 0.
    switch (Wert.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(Anweisung, Position);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(Anweisung, Position, Wert.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        sqlite3_bind_int64(Anweisung, Position, Wert.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(Anweisung, Position, Wert.toDouble());
        break;
    case QMetaType::QDateTime:
        // A date-time is bound as a day number, in the same form as the DATETIME columns.
        sqlite3_bind_double(Anweisung, Position, Datum::zuZahl(Wert.toDateTime()));
        break;
    // Every other type is bound as its text. SQLITE_TRANSIENT makes SQLite copy the bytes, because
    // t ends with this block.
    default:
        if (Wert.isNull()) {
            sqlite3_bind_null(Anweisung, Position);
        } else {
            const QByteArray t = Wert.toString().toUtf8();
            sqlite3_bind_text(Anweisung, Position, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}

QVariant spaltenwert(sqlite3_stmt* Anweisung, int Position) {
    // The value is chosen by the storage class of the value in this row, not by the column's
    // declared type. NULL gives an invalid QVariant.
    switch (sqlite3_column_type(Anweisung, Position)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(Anweisung, Position)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(Anweisung, Position));
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(Anweisung, Position)),
            sqlite3_column_bytes(Anweisung, Position));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(Anweisung, Position)),
                          sqlite3_column_bytes(Anweisung, Position));
    default:
        return QVariant();
    }
}
