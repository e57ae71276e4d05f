#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class clsDatenbank;

// The learning unit: the stopwatch that counts while a card is being learned, the right and
// wrong answers, and today's total as the card file holds it.
struct Lernzeit {
    float LerneinheitSekunden = 0; // in steps of 0.5
    qint16 LerneinheitRichtig = 0;
    qint16 LerneinheitFalsch = 0;
    double LernzeitHeuteGespeichert = 0; // days (1 hour is 1/24)

    // A day's stored learning time in days; a damaged value (not a number, negative or more
    // than a day) counts as 0 in displays and sums.
    static double GültigeDauer(const QVariant& Lerndauer);
    // Adds Sekunden to the stored learning time of Tag, in one statement, so that two programs
    // storing a day's first time at the same moment both keep theirs. False when it failed
    // (reported by the connection).
    static bool Hinzufügen(clsDatenbank& Db, const QDate& Tag, qint64 Sekunden);

    int Gelernt() const { return LerneinheitRichtig + LerneinheitFalsch; }
    // One half-second step of the stopwatch.
    void Takt() { LerneinheitSekunden += 0.5f; }

    // Panel "LernzeitHeute": the stored total plus the unit, "1:02:03".
    QString HeuteText() const;
    // Panel "Lernzeit": the unit as minutes and seconds, "n:ss"; whole hours are not shown.
    QString EinheitText() const;

    // "Lerneinheitenzähler zurücksetzen": adds the unit's seconds to the row of Heute in
    // Lernzeiten (inserted when there is none), starts a new unit and reloads today's total.
    // Does nothing when no card file is open.
    void Zurücksetzen(clsDatenbank& Db, const QDate& Heute);
};
