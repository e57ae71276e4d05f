/*
 * Serves a fixed list of lesson names as one table "Lektionen" with the single column "Lektion",
 * both matched case-insensitively. Zeilen checks the table and every requested column before
 * handing out any row, then gives one row per lesson in list order.
 */
#include "import/Lektionsquelle.h"

Lektionsquelle::Lektionsquelle(const QString& Datei, QStringList Lektionen)
    : lektionen(std::move(Lektionen)) {
    datei = Datei;
}

bool Lektionsquelle::TabelleVorhanden(const QString& Tabelle) {
    return Tabelle.compare("Lektionen", Qt::CaseInsensitive) == 0;
}

QStringList Lektionsquelle::Spalten(const QString& Tabelle) {
    return TabelleVorhanden(Tabelle) ? QStringList{"Lektion"} : QStringList{};
}

qint64 Lektionsquelle::Anzahl(const QString& Tabelle) {
    // An unknown table counts -1 rows.
    return TabelleVorhanden(Tabelle) ? lektionen.size() : -1;
}

bool Lektionsquelle::Zeilen(const QString& Tabelle, const QStringList& Spaltennamen,
                            const ZeileLesen& Lesen, QString* Fehler) {
    if (!TabelleVorhanden(Tabelle)) {
        *Fehler = fehlendeTabelle(Tabelle);
        return false;
    }
    for (const QString& spalte : Spaltennamen)
        if (spalte.compare("Lektion", Qt::CaseInsensitive) != 0) {
            *Fehler = fehlendeSpalte(Tabelle, spalte);
            return false;
        }
    for (const QString& lektion : lektionen)
        if (!Lesen(Zeile(size_t(Spaltennamen.size()), lektion)))
            break;
    return true;
}
