#pragma once

#include "cardfile/RowSet.h"

#include <QString>
#include <memory>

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
    bool AufVer2004BTesten();
    bool AufVer2004Testen();
    bool AufVer2003Testen();

    qint32 SelectCount(const QString& Tabelle, const QString& Kriterium = {});
    RowSetPtr Execute(const QString& SQLString);
    RowSetPtr RSOpen(const QString& SQLString);

    bool DBOpen(const QString& Datei, bool FehlermeldungInMessageBox);
    QString Datei(bool VollständigerPfad, bool MitExtension) const;
    int DBState() const;
    void DBClose();

private:
    std::shared_ptr<class Verbindung> verbindung;
    QString pfad;
    QString fehlermeldung;
    bool fehlgeschlagen = false;

    RowSetPtr ausführen(const QString& Sql, bool Schreibbar);
};

// The program-wide connection to the card file the user works with, created on first use.
clsDatenbank& cDBPW();
// Closes and releases it (the main window's unload).
void cDBPWFreigeben();
