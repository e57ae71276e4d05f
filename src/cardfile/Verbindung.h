#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

#include "cardfile/RowSet.h"

#include <memory>

class Kartenbestand;
struct sqlite3;
struct sqlite3_stmt;

// One open SQLite card file with the functions, collation and prepared-statement cache the
// program's statements need. Shared between clsDatenbank and the row sets it hands out, so a
// row set can still write back (or fail cleanly) after the file was closed.
class Verbindung {
public:
    Verbindung();
    ~Verbindung();
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    // Opens an existing file (never creates one), for reading only when NurLesen. On failure
    // the engine's text is in Fehler.
    bool öffnen(const QString& Datei, QString* Fehler, bool NurLesen = false);
    void schließen();
    // Creates a new database file Datei and runs the statements Sql on it (the template).
    static bool neueDatei(const QString& Datei, const char* Sql, QString* Fehler);
    bool istOffen() const { return db != nullptr; }
    sqlite3* handle() const { return db; }

    struct Ergebnis {
        std::vector<RowSet::Spalte> spalten;
        Zeilenspeicher zeilen;
    };
    // Runs one Jet statement and fetches all its rows; false and Fehler on failure. Werte are
    // bound in order to its "?" marks, so a statement whose values change is prepared once.
    bool abfragen(const QString& Jet, Ergebnis* Ergebnis, QString* Fehler,
                  const QVariantList& Werte = {});
    // Runs one Jet statement and hands each row to Zeile while stepping, without keeping it;
    // Zeile returns false to end the run early. False and Fehler on failure.
    bool durchlaufen(const QString& Jet, const std::function<bool(sqlite3_stmt*)>& Zeile,
                     QString* Fehler, const QVariantList& Werte = {});
    // Runs a SQLite statement with bound values (row set write-back); false and Fehler on error.
    bool ausführen(const QString& Sql, const QVariantList& Werte, QString* Fehler);

    // The boxes of all cards, brought up to the file's current state in one read transaction;
    // nullptr and Fehler when the file cannot be read. Valid until the next call or closing.
    const Kartenbestand* bestandAufStand(QString* Fehler);

    // The engine's last failure: German for the common errors, else the engine's own text.
    QString fehlertext() const;
    // The same for a result code of the engine that its text Engine goes with.
    static QString fehlertext(int Ergebnis, const QString& Engine);
    // The engine's own words for the last failure given in Fehler, for the details of the
    // message; empty when the text is the engine's own or the program's.
    QString fehlerdetails() const { return details; }

private:
    sqlite3* db = nullptr;
    QSet<QString> datumsspalten;
    QHash<QString, sqlite3_stmt*> cache;
    QString details;
    std::unique_ptr<Kartenbestand> bestand;

    // The engine's last failure into Fehler: German for the common errors, else the engine's
    // text (the program's own functions report in German); the details keep the engine's.
    void melden(QString* Fehler);
    void melden(QString* Fehler, const QString& Text);

    void datumsspaltenLesen();
    sqlite3_stmt* vorbereiten(const QString& Jet, QString* Fehler);
    bool binden(sqlite3_stmt* Anweisung, const QVariantList& Werte, QString* Fehler);
    void cacheLeeren();
};

// Binds a QVariant to a statement parameter (1-based).
void wertBinden(sqlite3_stmt* Anweisung, int Position, const QVariant& Wert);
// The value of result column Position of the current step.
QVariant spaltenwert(sqlite3_stmt* Anweisung, int Position);
