/*
 * Keeps the learning unit's stopwatch and moves it into the Lernzeiten table. Hinzufügen adds
 * seconds to a day's row as a fraction of a day. Zurücksetzen writes the unit there, clears every
 * counter and reloads today's stored total. The text methods add that total to the running unit
 * for display.
 */
#include "learning/Lernzeit.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"

#include <cmath>

namespace {

qint64 ganzeSekunden(double Sekunden) {
    return qint64(std::nearbyint(Sekunden));
}

} // namespace

double Lernzeit::GültigeDauer(const QVariant& Lerndauer) {
    bool zahl = false;
    const double tage = Lerndauer.toDouble(&zahl);
    return zahl && tage >= 0.0 && tage <= 1.0 ? tage : 0.0;
}

bool Lernzeit::Hinzufügen(clsDatenbank& Db, const QDate& Tag, qint64 Sekunden) {
    return Db.AusführenMitWerten("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES (?, ?) "
                                 "ON CONFLICT (Lerntag) DO UPDATE "
                                 "SET Lerndauer = Lerndauer + excluded.Lerndauer",
                                 {Datum::zuZahl(Tag), double(Sekunden) / 86400.0});
}

QString Lernzeit::HeuteText() const {
    return Datum::zeitText(ganzeSekunden(LernzeitHeuteGespeichert * 86400.0) +
                           ganzeSekunden(LerneinheitSekunden));
}

QString Lernzeit::EinheitText() const {
    const qint64 s = ganzeSekunden(LerneinheitSekunden);
    // Example: 3725 s gives "2:05", since 3725 / 60 = 62 and 62 % 60 drops the hour.
    return QString("%1:%2").arg(s / 60 % 60).arg(s % 60, 2, 10, QChar('0'));
}

void Lernzeit::Zurücksetzen(clsDatenbank& Db, const QDate& Heute) {
    if (!Db.DBState())
        return;
    const QString tag = Datum::text(Heute);
    if (LerneinheitSekunden != 0)
        Hinzufügen(Db, Heute, ganzeSekunden(LerneinheitSekunden));
    *this = {};
    const RowSetPtr heute =
        Db.Execute("SELECT Lerndauer FROM Lernzeiten WHERE Lerntag = DATEVALUE('" + tag + "')");
    if (heute && !heute->eof())
        LernzeitHeuteGespeichert = GültigeDauer(heute->value("Lerndauer"));
}
