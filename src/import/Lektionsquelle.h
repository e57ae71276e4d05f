#pragma once

#include "import/Zeilenquelle.h"

// The lessons a file reader found, as a source table "Lektionen" (column "Lektion"), so that
// they are merged into the card file like those of any other source. Sources without a
// database (text files, vocabulary files of other trainers) hand their lessons over this way.
class Lektionsquelle : public Zeilenquelle {
public:
    Lektionsquelle(const QString& Datei, QStringList Lektionen);

    bool TabelleVorhanden(const QString& Tabelle) override;
    QStringList Spalten(const QString& Tabelle) override;
    qint64 Anzahl(const QString& Tabelle) override;
    bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen, const ZeileLesen& Lesen,
                QString* Fehler) override;

private:
    QStringList lektionen;
};
