#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// A database file read table by table, whatever engine wrote it: Access/Jet files (older card
// files, backups, the other program's files) and SQLite card files. Read-only; the file is
// never changed.
//
// Values come as QString (text), qlonglong (integers, booleans as -1/0), double (numbers and
// date-times, the latter as day numbers since 30.12.1899) or an invalid QVariant (NULL).
class Zeilenquelle {
public:
    using Zeile = std::vector<QVariant>;
    // Called once per row; returning false ends the reading early (not an error).
    using ZeileLesen = std::function<bool(const Zeile&)>;

    virtual ~Zeilenquelle() = default;

    // Opens Datei with the engine its first bytes name. Nothing and a German Fehler when the
    // file is missing, unreadable, of another kind or damaged; Details then holds what the
    // engine said, for the details of the message. Access/Jet files are read by a process of
    // their own, which calls Warten about every tenth of a second while it works (the window
    // paints); Warten returning false ends that reading at once.
    static std::unique_ptr<Zeilenquelle> Öffnen(const QString& Datei, QString* Fehler,
                                                const std::function<bool()>& Warten = {},
                                                QString* Details = nullptr);
    // Whether the file starts like an Access/Jet database.
    static bool IstJetDatei(const QString& Datei);

    const QString& Datei() const { return datei; }
    // Empty while the file reads; once it turned out damaged (its reader crashed, hung or sent
    // garbage) or its reading was cancelled, the German description. From then on every
    // question finds nothing and every reading fails with it.
    const QString& Lesefehler() const { return lesefehler; }
    // What the engine said about that fault, for the details of the message.
    const QString& Fehlerdetails() const { return fehlerdetails; }

    // Table names compare without regard to case, as the engine the files come from does.
    virtual bool TabelleVorhanden(const QString& Tabelle) = 0;
    // The table's column names in their order; empty when there is no such table.
    virtual QStringList Spalten(const QString& Tabelle) = 0;
    // Number of rows; -1 when there is no such table or it cannot be read.
    virtual qint64 Anzahl(const QString& Tabelle) = 0;
    // Reads the named columns of every row in the order the file keeps them and hands each row
    // to Lesen (values in the order of Spaltennamen). False and a German Fehler when the table
    // or a column is missing or the file cannot be read; rows handed over so far stay handed.
    virtual bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen,
                        const ZeileLesen& Lesen, QString* Fehler) = 0;

protected:
    QString datei;
    QString lesefehler;
    QString fehlerdetails;

    static QString fehlendeTabelle(const QString& Tabelle);
    static QString fehlendeSpalte(const QString& Tabelle, const QString& Spalte);
};
