#pragma once

#include "import/Zeilenquelle.h"

struct sqlite3;

// SQLite card files of any layout, opened read-only.
class SqliteQuelle : public Zeilenquelle {
public:
    ~SqliteQuelle() override;
    static std::unique_ptr<SqliteQuelle> Öffnen(const QString& Datei, QString* Fehler);

    bool TabelleVorhanden(const QString& Tabelle) override;
    QStringList Spalten(const QString& Tabelle) override;
    qint64 Anzahl(const QString& Tabelle) override;
    bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen, const ZeileLesen& Lesen,
                QString* Fehler) override;

private:
    SqliteQuelle() = default;
    sqlite3* db = nullptr;

    // The table's name as the file spells it; empty when there is none.
    QString tabellenname(const QString& Tabelle);
    QString fehlertext() const;
};
