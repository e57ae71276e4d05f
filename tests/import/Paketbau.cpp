/*
 * Builds deck packages for the tests. sammlung creates an SQLite collection in a temporary folder
 * and returns the file's bytes. The collection has the tables col, notes and cards, and in the
 * newer form also a decks table. zstd compresses bytes, and zip writes named byte blobs into an
 * archive, so a caller passes sammlung's bytes, raw or through zstd, to zip. ausführen and zip
 * report failures as std::runtime_error.
 */
#include "Paketbau.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <zip.h>
#include <zstd.h>

namespace Paketbau {

namespace {

// Runs one or more SQL statements. On failure it copies SQLite's message into a std::string before
// sqlite3_free releases it, and uses "?" when SQLite gave no message, then throws.
void ausführen(sqlite3* Db, const char* Sql) {
    char* fehler = nullptr;
    if (sqlite3_exec(Db, Sql, nullptr, nullptr, &fehler) != SQLITE_OK) {
        const std::string text = fehler ? fehler : "?";
        sqlite3_free(fehler);
        throw std::runtime_error(text);
    }
}

// Keys each deck by its id as decimal text, e.g. {1, "Default"} becomes
// {"1":{"id":1,"name":"Default"}}, in compact JSON for the decks column of col.
QByteArray decksAlsJson(const std::map<qint64, QString>& Decks) {
    QJsonObject decks;
    for (const auto& [id, name] : Decks)
        decks.insert(QString::number(id), QJsonObject{{"id", id}, {"name", name}});
    return QJsonDocument(decks).toJson(QJsonDocument::Compact);
}

} // namespace

// The schema script ends with BEGIN, so every insert that follows, and the decks table of the
// newer form, belongs to one transaction that is committed at the end. QTemporaryDir deletes its
// folder when the function returns, so the file is read back before that.
QByteArray sammlung(const std::vector<Notiz>& Notizen, const std::map<qint64, QString>& Decks,
                    bool Neu) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("collection");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(pfad).constData(), &db);
    ausführen(db, R"(
        CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL,
          scm integer NOT NULL, ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL,
          ls integer NOT NULL, conf text NOT NULL, models text NOT NULL, decks text NOT NULL,
          dconf text NOT NULL, tags text NOT NULL);
        CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL,
          mod integer NOT NULL, usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL,
          sfld integer NOT NULL, csum integer NOT NULL, flags integer NOT NULL,
          data text NOT NULL);
        CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT NULL,
          ord integer NOT NULL, mod integer NOT NULL, usn integer NOT NULL, type integer NOT NULL,
          queue integer NOT NULL, due integer NOT NULL, ivl integer NOT NULL,
          factor integer NOT NULL, reps integer NOT NULL, lapses integer NOT NULL,
          left integer NOT NULL, odue integer NOT NULL, odid integer NOT NULL,
          flags integer NOT NULL, data text NOT NULL);
        CREATE INDEX ix_cards_nid ON cards (nid);
        BEGIN;)");
    if (Neu)
        ausführen(db, "CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL, "
                      "mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL, "
                      "kind blob NOT NULL)");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', '{}', ?, '{}', '{}')", -1, &s,
        nullptr);
    // In the newer form col's decks column holds only "{}", because the decks live in their own
    // table.
    const QByteArray json = Neu ? QByteArray("{}") : decksAlsJson(Decks);
    sqlite3_bind_text(s, 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    if (Neu) {
        sqlite3_prepare_v2(db, "INSERT INTO decks VALUES (?, ?, 0, 0, x'', x'')", -1, &s, nullptr);
        for (const auto& [id, name] : Decks) {
            // Nested deck levels are stored with 0x1f instead of "::", e.g. "Englisch::Lektion 1"
            // gets 0x1f between its two parts; the name is copied first because the map's value is
            // const.
            const QByteArray n = QString(name).replace("::", QChar(0x1f)).toUtf8();
            sqlite3_bind_int64(s, 1, id);
            sqlite3_bind_text(s, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            sqlite3_step(s);
            // Reset lets the one prepared statement be stepped again for the next deck; both
            // parameters are bound afresh on each pass.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_stmt* notiz = nullptr;
    sqlite3_stmt* karte = nullptr;
    // ?1 is used twice, so the guid is "g" followed by the note's id; every note gets model id 1.
    sqlite3_prepare_v2(db,
                       "INSERT INTO notes VALUES (?1, 'g' || ?1, 1, 0, 0, '', ?2, '', 0, 0, '')",
                       -1, &notiz, nullptr);
    // A card's id is the note id times two plus its ord, so the two cards of a note never share an
    // id: note 5 gives cards 10 (ord 0) and 11 (ord 1).
    sqlite3_prepare_v2(db,
                       "INSERT INTO cards VALUES (?1 * 2 + ?3, ?1, ?2, ?3, 0, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0, 0, 0, '')",
                       -1, &karte, nullptr);
    qint64 nummer = 0;
    for (const Notiz& n : Notizen) {
        // A note with id 0 takes the next running number, 1, 2, 3, and so on.
        const qint64 id = n.id ? n.id : ++nummer;
        const QByteArray felder = n.felder.toUtf8();
        sqlite3_bind_int64(notiz, 1, id);
        sqlite3_bind_text(notiz, 2, felder.constData(), int(felder.size()), SQLITE_TRANSIENT);
        sqlite3_step(notiz);
        sqlite3_reset(notiz);
        // Two cards per note; the second, in the default deck, is not the first.
        for (const int ord : {1, 0}) {
            sqlite3_bind_int64(karte, 1, id);
            sqlite3_bind_int64(karte, 2, ord == 0 ? n.deck : 1);
            sqlite3_bind_int(karte, 3, ord);
            sqlite3_step(karte);
            sqlite3_reset(karte);
        }
    }
    sqlite3_finalize(notiz);
    sqlite3_finalize(karte);
    ausführen(db, "COMMIT");
    // The database is closed before the file is read, so the committed pages are on disk.
    sqlite3_close(db);
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The buffer is sized by ZSTD_compressBound, the largest possible output, and then trimmed to the
// length that compression level 3 actually produced.
QByteArray zstd(const QByteArray& Daten) {
    QByteArray gepackt(qsizetype(ZSTD_compressBound(size_t(Daten.size()))), Qt::Uninitialized);
    const size_t länge = ZSTD_compress(gepackt.data(), size_t(gepackt.size()), Daten.constData(),
                                       size_t(Daten.size()), 3);
    gepackt.resize(qsizetype(länge));
    return gepackt;
}

void zip(const QString& Pfad, const std::vector<std::pair<QString, QByteArray>>& Dateien) {
    int fehler = 0;
    // ZIP_TRUNCATE makes an existing archive at Pfad start empty instead of being added to.
    zip_t* z = zip_open(QFile::encodeName(Pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!z)
        throw std::runtime_error("zip_open");
    for (const auto& [name, inhalt] : Dateien) {
        // libzip reads the buffer when the archive is closed.
        void* kopie = malloc(size_t(std::max<qsizetype>(inhalt.size(), 1)));
        memcpy(kopie, inhalt.constData(), size_t(inhalt.size()));
        zip_source_t* quelle = zip_source_buffer(z, kopie, zip_uint64_t(inhalt.size()), 1);
        if (zip_file_add(z, name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error(zip_strerror(z));
    }
    // The archive is written only here; a failure throws instead of leaving the error unseen.
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
}

} // namespace Paketbau
