#pragma once

#include "cardfile/RowSet.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3_stmt;
class Kartenbestand;

// One row of clsDatenbank::Durchlaufen, read in place: nothing is copied unless asked for.
class Zeilenleser {
public:
    explicit Zeilenleser(sqlite3_stmt* Anweisung) : anweisung(Anweisung) {}
    // Column positions are 0-based, as in the statement's column list.
    qint64 Zahl(int Spalte) const;
    double Kommazahl(int Spalte) const;
    bool IstLeer(int Spalte) const;
    // The column's text as the file stores it, valid until the next row.
    QByteArrayView Utf8(int Spalte) const;
    // Decodes the text of the column into Ziel, reusing Ziel's memory when it is not shared.
    void Text(int Spalte, QString& Ziel) const;
    QString Text(int Spalte) const;

private:
    sqlite3_stmt* anweisung;
};

// The program's only way into a card file: runs statement text, returns row sets and counts,
// reports every failing statement once through the dialog service.
class clsDatenbank {
public:
    clsDatenbank();
    ~clsDatenbank();
    clsDatenbank(const clsDatenbank&) = delete;
    clsDatenbank& operator=(const clsDatenbank&) = delete;

    QString AktionFehlermeldung() const { return fehlermeldung; }
    // Reading it while true also puts the normal pointer back.
    bool AktionFehlgeschlagen() const;

    bool TabelleVorhanden(const QString& Tabelle);
    // Runs a query without reporting: nothing when it fails, and like TabelleVorhanden it
    // leaves AktionFehlgeschlagen and AktionFehlermeldung alone. For lookups that must stay
    // silent (lesson names).
    RowSetPtr AbfrageStill(const QString& SQLString);
    // Steps through the rows of a query without fetching them all; Zeile ends the run early by
    // returning false. Silent like AbfrageStill, but on failure it records the engine's text in
    // AktionFehlermeldung. For reading large tables (search).
    bool Durchlaufen(const QString& SQLString,
                     const std::function<bool(const Zeilenleser&)>& Zeile);
    bool AufVer2004BTesten();
    bool AufVer2004Testen();
    bool AufVer2003Testen();

    // Werte are bound in order to the "?" marks of the statement (or of Kriterium), so that a
    // statement run again with other values is not prepared again.
    qint32 SelectCount(const QString& Tabelle, const QString& Kriterium = {},
                       const QVariantList& Werte = {});
    RowSetPtr Execute(const QString& SQLString, const QVariantList& Werte = {});
    RowSetPtr RSOpen(const QString& SQLString);
    // Runs one statement in the engine's own syntax with its "?" values bound in order,
    // prepared once and kept (bulk inserts); a failure is reported like Execute.
    bool AusführenMitWerten(const QString& SQLString, const QVariantList& Werte);
    // Runs Arbeit as one transaction: its changes are kept when it returns true, undone when
    // it returns false or they cannot be stored (reported like Execute).
    bool Transaktion(const std::function<bool()>& Arbeit);
    // The boxes of all cards as the learning queries count them, up to date with the file;
    // nullptr when the file cannot be read (reported like Execute). Valid until the next call.
    const Kartenbestand* Bestand();

    // NurLesen opens the file so that nothing can write it through this connection.
    bool DBOpen(const QString& Datei, bool FehlermeldungInMessageBox, bool NurLesen = false);
    QString Datei(bool VollständigerPfad, bool MitExtension) const;
    int DBState() const;
    // Rows inserted, changed or deleted since the file was opened.
    qint64 Änderungen() const;
    // Whether another connection (another running Paukwerk) has stored a change in the file
    // since the last call, or since it was opened. Cheap enough for every tick of a timer.
    bool AndersWoGeändert();
    void DBClose();

private:
    std::shared_ptr<class Verbindung> verbindung;
    QString pfad;
    QString fehlermeldung;
    bool fehlgeschlagen = false;
    qint64 datenversion = 0;

    RowSetPtr ausführen(const QString& Sql, bool Schreibbar, const QVariantList& Werte = {});
    void fehlerMelden(const QString& Fehler);
};

// The program-wide connection to the card file the user works with, created on first use.
clsDatenbank& cDBPW();
// Closes and releases it (the main window's unload).
void cDBPWFreigeben();
