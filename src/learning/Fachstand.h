#pragma once

#include <QDateTime>
#include <QString>
#include <array>

class clsDatenbank;
struct KarteiEinstellungen;

// Fill levels of the boxes: the counts of a recount, the colour, tooltip, blink tag and label of
// each box button, and the texts of the box choice. Colours are 0x00BBGGRR.
namespace Fachstand {

inline constexpr quint32 Grün = 0x00FF00;
inline constexpr quint32 Dunkelgrün = 0x008000;
inline constexpr quint32 Gelb = 0x00FFFF;
inline constexpr quint32 Rot = 0x0000FF;

// The counts of one learning box.
struct Fachzahlen {
    qint32 Alle = 0;      // all lessons, table Karteikarten
    qint32 Anzahl = 0;    // selected lessons (the learning query)
    qint32 Ausgeruht = 0; // ... last learned before the rest time of the box
    qint32 Alt = 0;       // ... last learned before the day 12 hours ago
};

// Every figure of one recount.
struct Neuzählung {
    std::array<Fachzahlen, 6> Fach{}; // [1]..[5]
    // Learning boxes counted: 5, or 0 when the file could not be read.
    int GezählteFächer = 0;
    qint32 Eingabefach = 0;     // input box, selected lessons
    qint32 EingabefachAlle = 0; // input box, all lessons
    qint32 Fach1 = 0;           // box 1, selected lessons, for the refill picture
    qint32 Karteikarten = 0;    // whole file (only with statistics)
    qint32 Lernkarten = 0;      // selected lessons (only with statistics)
    bool Vollständig() const { return GezählteFächer == 5; }
};

// The counts of a recount for the direction (1 », 0 «) at the moment Jetzt, taken from the
// file's box image kept in memory (the same numbers as one COUNT per figure on the learning
// queries); the two counts of the statistics text only when Statistik is set.
Neuzählung Zählen(clsDatenbank& Db, int Richtung, const KarteiEinstellungen& E,
                  const QDateTime& Jetzt, bool Statistik);

// Fill level in percent, halves to the even number; 0 for a size that is not positive.
int Füllgrad(qint32 Anzahl, int Größe);

// What one learning button shows.
struct Fachknopf {
    quint32 Farbe = Rot;
    QString Tooltip;
    bool Blinken = false;
    QString Label;
    bool operator==(const Fachknopf&) const = default;
};
Fachknopf Knopf(const Fachzahlen& Z, int Fach, const KarteiEinstellungen& E);
QString EingabefachLabel(const Neuzählung& N);
// Box 1 empty and at least a full box-1 load waiting in the input box.
bool AuffüllBildZeigen(const Neuzählung& N, const KarteiEinstellungen& E);
// The cards an empty box 1 is refilled with: its size, at least one.
int Auffüllmenge(const KarteiEinstellungen& E);
QString StatistikText(const Neuzählung& N, const QString& KarteiName);
// One blink step: green becomes dark green, every other colour green.
quint32 BlinkFarbe(quint32 Farbe);

// Box choice.
QString FachStatusText(int Fach, qint32 Anzahl);
// The percentage the fill-level question names: n × 100 / size + 0.5, halves to the even number.
int FüllgradFrageProzent(qint32 Anzahl, int Größe);
QString FüllgradFrage(const QString& Fachname, qint32 Anzahl, int Prozent);
QString FachLeerStatus(const QString& Fachname);
QString AuffüllAngebot(int Fachgröße1);
QString FachLeerMeldung(const QString& Fachname);

} // namespace Fachstand
