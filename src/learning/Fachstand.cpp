/*
 * Turns the in-memory box image of the open card file into the figures of a recount and derives
 * from them what each box button shows and the texts of the box choice. Zählen fills a Neuzählung;
 * Knopf, EingabefachLabel, AuffüllBildZeigen and StatistikText read it together with the file's
 * settings. The remaining functions only put numbers into the German messages of choosing a box.
 */
#include "learning/Fachstand.h"

#include "cardfile/Kartenbestand.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "learning/Ruhezeit.h"
#include "settings/KarteiEinstellungen.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Fachstand {

namespace {

QString zahl(qint64 Wert) {
    return QString::number(Wert);
}

// "#,##0" as the user reads it: 1.234
QString tausender(qint64 Wert) {
    // German digit grouping: 1234567 gives "1.234.567".
    return QLocale(QLocale::German).toString(Wert);
}

// Halves to the even number, clamped to int.
int gerundet(double Wert) {
    // nearbyint uses the current rounding mode, by default to nearest with halves to even: 12.5
    // gives 12, 13.5 gives 14; the clamp keeps values beyond int from overflowing the cast.
    const double r = std::nearbyint(Wert);
    return int(std::clamp(r, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

} // namespace

Neuzählung Zählen(clsDatenbank& Db, int Richtung, const KarteiEinstellungen& E,
                  const QDateTime& Jetzt, bool Statistik) {
    // Without an open file the result is an empty Neuzählung with GezählteFächer 0, so Vollständig
    // is false.
    if (!Db.DBState())
        return {};
    const Kartenbestand* bestand = Db.Bestand();
    // A file that cannot be read has been reported; nothing is counted.
    if (!bestand)
        return {};
    Neuzählung n;
    // Element 0 of Fach stays unused; only boxes 1 to 5 are filled.
    for (int i = 1; i <= 5; ++i) {
        Fachzahlen& z = n.Fach[i];
        z.Alle = bestand->Alle(Richtung, i);
        z.Anzahl = bestand->Gewählt(Richtung, i);
        z.Ausgeruht =
            bestand->GewähltVorDemTag(Richtung, i, Ruhegrenze(Jetzt, E.Ruhezeit[i]).startOfDay());
        // The moment 12 hours before Jetzt is the limit for Alt, which decides the green colour.
        z.Alt = bestand->GewähltVorDemTag(Richtung, i, Jetzt.addSecs(-12 * 3600));
    }
    n.GezählteFächer = 5;
    n.Eingabefach = bestand->Gewählt(Richtung, 0);
    n.EingabefachAlle = bestand->Alle(Richtung, 0);
    n.Fach1 = n.Fach[1].Anzahl;
    if (Statistik) {
        n.Karteikarten = bestand->Karten();
        n.Lernkarten = bestand->GewählteKarten();
    }
    return n;
}

int Füllgrad(qint32 Anzahl, int Größe) {
    // A size of 0 can only come from a hand-edited settings store; such a box has no level.
    return Größe > 0 ? gerundet(double(Anzahl) * 100.0 / Größe) : 0;
}

Fachknopf Knopf(const Fachzahlen& Z, int Fach, const KarteiEinstellungen& E) {
    const int größe = E.Fachgröße[Fach];
    const int einheit = E.VokabelnAmStück;
    const int prozent = Füllgrad(Z.Anzahl, größe);
    Fachknopf k;
    // Checked in this order: green needs a full box and at least one learning unit of old cards,
    // dark green a unit of rested cards, yellow any card, red an empty box. With size 60 and unit
    // 20, 60 cards with 25 old give green; 30 cards with 20 rested give dark green.
    if (Z.Anzahl >= größe && Z.Alt >= einheit)
        k.Farbe = Grün;
    else if (Z.Ausgeruht >= einheit)
        k.Farbe = Dunkelgrün;
    else if (Z.Anzahl > 0)
        k.Farbe = Gelb;
    else
        k.Farbe = Rot;
    QStringList tooltip;
    // A level that rounds to 0 leaves out the percent line and an empty box the due line, so an
    // empty box gets an empty tooltip.
    if (prozent != 0)
        tooltip << "Dieses Fach ist zu " + zahl(prozent) + "% gefüllt";
    // The cards the rest rule lets be learned now: what the coming days' forecast puts on today.
    if (Z.Anzahl > 0)
        tooltip << "davon heute fällig: " + zahl(Z.Ausgeruht);
    k.Tooltip = tooltip.join('\n');
    // Blinks only while the option is on and the level reaches the threshold.
    k.Blinken = prozent >= E.BlinkenBeiFüllgrad && E.FachknöpfeBlinken;
    // Example "45/60 (70)": selected cards, box size, cards of all lessons.
    k.Label = zahl(Z.Anzahl) + "/" + zahl(größe) + " (" + zahl(Z.Alle) + ")";
    return k;
}

QString EingabefachLabel(const Neuzählung& N) {
    return zahl(N.Eingabefach) + " (" + zahl(N.EingabefachAlle) + ")";
}

bool AuffüllBildZeigen(const Neuzählung& N, const KarteiEinstellungen& E) {
    // With a box-1 size of 60 this needs box 1 empty and at least 60 cards waiting in the selected
    // lessons.
    return N.Fach1 == 0 && N.Eingabefach >= Auffüllmenge(E);
}

int Auffüllmenge(const KarteiEinstellungen& E) {
    // A hand-edited size of 0 would offer to refill with nothing.
    return std::max(E.Fachgröße[1], 1);
}

QString StatistikText(const Neuzählung& N, const QString& KarteiName) {
    return tausender(N.Karteikarten) + " Karteikarten in " + KarteiName + ", " +
           zahl(N.Lernkarten) + " davon in den ausgewählen Lektionen";
}

quint32 BlinkFarbe(quint32 Farbe) {
    // Yellow and red turn green too, so from the second step a blinking button alternates between
    // green and dark green.
    return Farbe == Grün ? Dunkelgrün : Grün;
}

QString FachStatusText(int Fach, qint32 Anzahl) {
    return "In dem Fach " + zahl(Fach) + " sind " + tausender(Anzahl) + " Karteikarten";
}

int FüllgradFrageProzent(qint32 Anzahl, int Größe) {
    // 10 of 60 is 16.67, plus 0.5 gives 17.17 and so 17; 30 of 60 gives 50.5 and so 50, as the
    // half goes to the even number.
    return Größe > 0 ? gerundet(double(Anzahl) * 100.0 / Größe + 0.5) : 0;
}

QString FüllgradFrage(const QString& Fachname, qint32 Anzahl, int Prozent) {
    return "In dem " + Fachname + " sind " + zahl(Anzahl) + " Karteikarten, das sind nur " +
           zahl(Prozent) +
           "% der vorgeschlagenen Menge die dieses Fach haben soll um mit dem lernen aus diesem "
           "Fach zu beginnen.\rZu häufiges Wiederholen entpricht nicht den wissenschaftlichen "
           "Erkenntnissen der Lerntheorie.\r\rSoll trotzdem aus diesem Fach gelernt werden?";
}

QString FachLeerStatus(const QString& Fachname) {
    return "Das " + Fachname + " ist leer";
}

QString AuffüllAngebot(int Fachgröße1) {
    return "Das erste Fach ist leer, kann aber mit " + zahl(Fachgröße1) +
           " Karteikarten aus dem Eingabefach aufgefüllt werden.\r\rFach 1 jetzt auffüllen?";
}

QString FachLeerMeldung(const QString& Fachname) {
    return "Das " + Fachname + " ist leer, daher kann aus diesem Fach nicht gelernt werden!";
}

} // namespace Fachstand
