#include "learning/Vorschau.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "learning/Ruhezeit.h"

#include <algorithm>

namespace Vorschau {

namespace {

// Per box, the day numbers before which a card must have been last learned to be rested on each
// of the coming days: one limit of the rest rule per day.
using Grenzen = std::array<double, Tage>;

Grenzen grenzen(const QDateTime& Jetzt, int Ruhezeit) {
    Grenzen g{};
    for (int tag = 0; tag < Tage; ++tag)
        g[tag] = Datum::zuZahl(Ruhegrenze(Jetzt.addDays(tag), Ruhezeit));
    return g;
}

} // namespace

qint64 Fälligkeiten::AmTag(int Tag) const {
    qint64 summe = 0;
    for (int fach = 1; fach <= 5; ++fach)
        summe += Fach[fach][Tag];
    return summe;
}

qint64 Fälligkeiten::BisTag(int Tag) const {
    qint64 summe = 0;
    for (int tag = 0; tag <= Tag; ++tag)
        summe += AmTag(tag);
    return summe;
}

std::optional<Fälligkeiten> Lesen(clsDatenbank& Db, int Richtung,
                                  const std::array<int, 6>& Ruhezeit, const QDateTime& Jetzt) {
    std::array<Grenzen, 6> g{};
    double letzteGrenze = 0;
    for (int fach = 1; fach <= 5; ++fach) {
        g[fach] = grenzen(Jetzt, Ruhezeit[fach]);
        letzteGrenze = std::max(letzteGrenze, g[fach].back());
    }
    Fälligkeiten f;
    f.Heute = Jetzt.date();
    // The engine's own comparison leaves out what the recount's does not count either (a
    // missing or non-numeric date), and cards due after the last day.
    const bool gelesen = Db.Durchlaufen(
        "SELECT Fach, LetztesLerndatum FROM " + LernkartenAbfrage(Richtung) +
            " WHERE Fach IN (1, 2, 3, 4, 5) AND LetztesLerndatum < " +
            QString::number(letzteGrenze),
        [&](const Zeilenleser& Zeile) {
            const auto fach = Zeile.Zahl(0);
            const Grenzen& grenze = g[fach];
            const auto tag =
                std::upper_bound(grenze.begin(), grenze.end(), Zeile.Kommazahl(1)) - grenze.begin();
            if (tag < Tage)
                ++f.Fach[fach][tag];
            return true;
        });
    if (!gelesen)
        return std::nullopt;
    return f;
}

QString Satz(const Fälligkeiten& F) {
    const qint64 heute = F.AmTag(0);
    return "Heute fällig: " + Zahltext(heute) + " Karteikarte" + Mehrzahl("n", heute) +
           ", in den nächsten 7 Tagen: " + Zahltext(F.BisTag(6)) + ".";
}

} // namespace Vorschau
