/*
 * Wraps a shared Verbindung and turns its calls into the row sets, counts and error reports the
 * rest of the program uses. Most methods first clear fehlgeschlagen, then on failure store the
 * engine's text in fehlermeldung and show it through the dialog service; TabelleVorhanden and
 * AbfrageStill touch neither, and Durchlaufen records without showing. Row sets from RSOpen hold
 * the Verbindung itself so they can write back, which is why DBClose swaps in a fresh object
 * rather than reopening the old one. cDBPW creates one program-wide instance on first use.
 */
#include "cardfile/clsDatenbank.h"

#include "cardfile/Verbindung.h"
#include "common/Dialoge.h"
#include "common/Sanduhr.h"

#include <QDir>
#include <QStringDecoder>
#include <sqlite3.h>
#include <utility>

clsDatenbank::clsDatenbank() : verbindung(std::make_shared<Verbindung>()) {}

clsDatenbank::~clsDatenbank() {
    DBClose();
}

bool clsDatenbank::AktionFehlgeschlagen() const {
    if (fehlgeschlagen)
        Sanduhr::zurücksetzen();
    return fehlgeschlagen;
}

// Tests by whether a COUNT query over the name prepares and runs; the error text is dropped and no
// dialog shows. Because Tabelle is pasted after FROM, a WHERE clause can ride along, as
// AufVer2004Testen does.
bool clsDatenbank::TabelleVorhanden(const QString& Tabelle) {
    Verbindung::Ergebnis ergebnis;
    QString fehler;
    return verbindung->abfragen("SELECT COUNT (*) FROM " + Tabelle, &ergebnis, &fehler);
}

RowSetPtr clsDatenbank::AbfrageStill(const QString& SQLString) {
    Verbindung::Ergebnis ergebnis;
    QString fehler;
    if (!verbindung->abfragen(SQLString, &ergebnis, &fehler))
        return nullptr;
    // No Verbindung is handed on, so this row set cannot write back.
    return std::make_shared<RowSet>(std::move(ergebnis.spalten), std::move(ergebnis.zeilen));
}

bool clsDatenbank::Durchlaufen(const QString& SQLString,
                               const std::function<bool(const Zeilenleser&)>& Zeile) {
    fehlgeschlagen = false;
    QString fehler;
    // The Zeilenleser reads the statement's current step in place, so Zeile must not keep it or
    // its Utf8 views past the call.
    if (verbindung->durchlaufen(
            SQLString, [&](sqlite3_stmt* s) { return Zeile(Zeilenleser(s)); }, &fehler))
        return true;
    fehlgeschlagen = true;
    fehlermeldung = fehler;
    return false;
}

qint64 Zeilenleser::Zahl(int Spalte) const {
    return sqlite3_column_int64(anweisung, Spalte);
}

double Zeilenleser::Kommazahl(int Spalte) const {
    return sqlite3_column_double(anweisung, Spalte);
}

bool Zeilenleser::IstLeer(int Spalte) const {
    return sqlite3_column_type(anweisung, Spalte) == SQLITE_NULL;
}

QByteArrayView Zeilenleser::Utf8(int Spalte) const {
    // Asking for the text before its byte count gives the length of the UTF-8 form; a NULL column
    // gives a null pointer and 0 bytes, so an empty view.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(anweisung, Spalte));
    return QByteArrayView(utf8, sqlite3_column_bytes(anweisung, Spalte));
}

void Zeilenleser::Text(int Spalte, QString& Ziel) const {
    const QByteArrayView utf8 = Utf8(Spalte);
    // UTF-16 never needs more code units than UTF-8 has bytes.
    Ziel.resize(utf8.size());
    // With ConvertInitialBom a leading byte order mark stored in the text is kept as a character
    // instead of being dropped.
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QChar* ende = dekoder.appendToBuffer(Ziel.data(), utf8);
    // Cuts off the unused room: "Äb" is 3 bytes, so Ziel is sized 3, the decoder writes 2 units
    // and Ziel ends at 2.
    Ziel.truncate(ende - Ziel.constData());
}

QString Zeilenleser::Text(int Spalte) const {
    QString text;
    Text(Spalte, text);
    return text;
}

bool clsDatenbank::AufVer2004BTesten() {
    return TabelleVorhanden("Fächer") && TabelleVorhanden("Lektionen");
}

bool clsDatenbank::AufVer2004Testen() {
    // Succeeds only when Karteikarten has both columns Fach» and Fach«; what the condition matches
    // does not matter, only whether the statement runs.
    return TabelleVorhanden("Karteikarten WHERE Fach» = 1") &&
           TabelleVorhanden("Karteikarten WHERE Fach« = 1");
}

bool clsDatenbank::AufVer2003Testen() {
    return TabelleVorhanden("VokabelTabelle");
}

qint32 clsDatenbank::SelectCount(const QString& Tabelle, const QString& Kriterium,
                                 const QVariantList& Werte) {
    QString sql = "SELECT COUNT (*) FROM " + Tabelle;
    if (!Kriterium.isEmpty())
        sql += " WHERE " + Kriterium;
    const RowSetPtr zeilen = ausführen(sql, false, Werte);
    if (!zeilen)
        return 0;
    // A failure also gives 0, the same as an empty count, but it is reported and sets
    // AktionFehlgeschlagen. The first column of the first row is narrowed to 32 bits.
    return qint32(zeilen->value(0).toLongLong());
}

RowSetPtr clsDatenbank::Execute(const QString& SQLString, const QVariantList& Werte) {
    return ausführen(SQLString, false, Werte);
}

RowSetPtr clsDatenbank::RSOpen(const QString& SQLString) {
    return ausführen(SQLString, true);
}

bool clsDatenbank::AusführenMitWerten(const QString& SQLString, const QVariantList& Werte) {
    fehlgeschlagen = false;
    QString fehler;
    if (verbindung->ausführen(SQLString, Werte, &fehler))
        return true;
    fehlgeschlagen = true;
    fehlermeldung = fehler;
    Dialoge::dienst().Meldung(fehler, Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp);
    return false;
}

bool clsDatenbank::Transaktion(const std::function<bool()>& Arbeit) {
    // BEGIN IMMEDIATE takes the write lock at once, so a file another connection is writing fails
    // here, before Arbeit changes anything.
    if (!AusführenMitWerten("BEGIN IMMEDIATE", {}))
        return false;
    if (Arbeit() && AusführenMitWerten("COMMIT", {}))
        return true;
    // A full disk may have rolled back already; nothing is left to undo then.
    QString fehler;
    // Run past AusführenMitWerten, so a failing ROLLBACK is neither shown nor recorded.
    verbindung->ausführen("ROLLBACK", {}, &fehler);
    return false;
}

RowSetPtr clsDatenbank::ausführen(const QString& Sql, bool Schreibbar, const QVariantList& Werte) {
    fehlgeschlagen = false;
    Verbindung::Ergebnis ergebnis;
    QString fehler;
    if (!verbindung->abfragen(Sql, &ergebnis, &fehler, Werte)) {
        fehlerMelden(fehler);
        return nullptr;
    }
    // Only a writable row set shares ownership of the current Verbindung.
    return std::make_shared<RowSet>(std::move(ergebnis.spalten), std::move(ergebnis.zeilen),
                                    Schreibbar ? verbindung : nullptr);
}

const Kartenbestand* clsDatenbank::Bestand() {
    fehlgeschlagen = false;
    QString fehler;
    if (const Kartenbestand* bestand = verbindung->bestandAufStand(&fehler))
        return bestand;
    fehlerMelden(fehler);
    return nullptr;
}

void clsDatenbank::fehlerMelden(const QString& Fehler) {
    fehlgeschlagen = true;
    fehlermeldung = Fehler;
    Dialoge::dienst().Fehlermeldung(Fehler, verbindung->fehlerdetails());
}

bool clsDatenbank::DBOpen(const QString& Datei, bool FehlermeldungInMessageBox, bool NurLesen) {
    fehlgeschlagen = false;
    DBClose();
    QString fehler;
    if (verbindung->öffnen(Datei, &fehler, NurLesen)) {
        pfad = Datei;
        // Records the file's present data_version, so the first later call reports only changes
        // made after opening.
        AndersWoGeändert();
        return true;
    }
    fehlermeldung = fehler;
    if (FehlermeldungInMessageBox)
        Dialoge::dienst().Fehlermeldung(fehler, verbindung->fehlerdetails());
    return false;
}

// For pfad "/home/a/Karten.pw", (false, false) gives "Karten" and (true, true) the whole path; a
// pfad without '/' gives trenner -1 and the whole string.
QString clsDatenbank::Datei(bool VollständigerPfad, bool MitExtension) const {
    const int trenner = pfad.lastIndexOf('/');
    QString name = VollständigerPfad ? pfad : pfad.mid(trenner + 1);
    if (!MitExtension) {
        // Only a dot in the file name starts an extension, never one in a folder name.
        const int punkt = name.lastIndexOf('.');
        if (punkt >= 0 && punkt > name.lastIndexOf('/'))
            name.truncate(punkt);
    }
    return name;
}

int clsDatenbank::DBState() const {
    return verbindung->istOffen() ? 1 : 0;
}

qint64 clsDatenbank::Änderungen() const {
    // The engine counts rows changed through this connection since it was opened.
    return verbindung->istOffen() ? sqlite3_total_changes64(verbindung->handle()) : 0;
}

bool clsDatenbank::AndersWoGeändert() {
    // The engine's count changes with every commit of another connection, never with our own.
    Verbindung::Ergebnis ergebnis;
    QString fehler;
    if (!verbindung->abfragen("PRAGMA data_version", &ergebnis, &fehler) ||
        ergebnis.zeilen.zeilen() == 0)
        return false;
    const qint64 version = ergebnis.zeilen.wert(0, 0).toLongLong();
    // Keeps the new count and compares it with the old one; when the query fails, datenversion
    // stays as it was and false is returned.
    return std::exchange(datenversion, version) != version;
}

void clsDatenbank::DBClose() {
    // Row sets still held keep their rows; their write-back finds the file closed.
    verbindung->schließen();
    // Row sets holding the old object see it closed and can never write into a file opened later.
    verbindung = std::make_shared<Verbindung>();
}

namespace {
std::unique_ptr<clsDatenbank> gemeinsam;
}

// After cDBPWFreigeben the next call builds a new, unopened instance.
clsDatenbank& cDBPW() {
    if (!gemeinsam)
        gemeinsam = std::make_unique<clsDatenbank>();
    return *gemeinsam;
}

void cDBPWFreigeben() {
    gemeinsam.reset();
}
