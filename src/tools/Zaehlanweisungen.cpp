/*
 * Recounts one direction's box figures with a separate COUNT for each, inside a savepoint so that
 * all counts see one state of the file. For boxes 1 to 5 it counts all cards in the box, those the
 * learning query yields, those rested past the box's rest time, and those older than twelve hours.
 * Box 0 and box 1 follow, and the totals only when Statistik is set.
 */
#include "Zaehlanweisungen.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "settings/KarteiEinstellungen.h"

namespace Zaehlanweisungen {

Fachstand::Neuzählung zählen(clsDatenbank& Db, int Richtung, const KarteiEinstellungen& E,
                             const QDateTime& Jetzt, bool Statistik) {
    const QString abfrage = LernkartenAbfrage(Richtung);
    // The whole table is filtered by the direction's own box column, while the learning query is
    // filtered by its Fach column.
    const QString fachSpalte = "Fach" + RichtungsZeichen(Richtung) + " = ";
    const QString vorDemTag = " AND LetztesLerndatum < DATEVALUE (?)";
    Fachstand::Neuzählung n;
    // One read transaction, so that the counts see one state of the file.
    Db.AusführenMitWerten("SAVEPOINT zählen", {});
    for (int i = 1; i <= 5; ++i) {
        const QString fach = "Fach = " + QString::number(i);
        Fachstand::Fachzahlen& z = n.Fach[i];
        z.Alle = Db.SelectCount("Karteikarten", fachSpalte + QString::number(i));
        z.Anzahl = Db.SelectCount(abfrage, fach);
        // Ruhezeit is indexed by box in days: with Ruhezeit[3] = 2, a card counts only when it was
        // last learned before the date two days before Jetzt.
        z.Ausgeruht = Db.SelectCount(abfrage, fach + vorDemTag, {Jetzt.addDays(-E.Ruhezeit[i])});
        z.Alt = Db.SelectCount(abfrage, fach + vorDemTag, {Jetzt.addSecs(-12 * 3600)});
    }
    n.GezählteFächer = 5;
    n.Eingabefach = Db.SelectCount(abfrage, "Fach = 0");
    n.EingabefachAlle = Db.SelectCount("Karteikarten", fachSpalte + "0");
    n.Fach1 = Db.SelectCount(abfrage, "Fach = 1");
    if (Statistik) {
        n.Karteikarten = Db.SelectCount("Karteikarten");
        n.Lernkarten = Db.SelectCount(abfrage);
    }
    Db.AusführenMitWerten("RELEASE zählen", {});
    return n;
}

} // namespace Zaehlanweisungen
