#pragma once

// A card file with a known history on the program-wide connection, seen at the tests' fixed
// moment, Wednesday 16.12.2026 10:00. The expected figures of each period are worked out beside
// the data.
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"

#include <QDateTime>

namespace Statistikkartei {

inline QDateTime um(int Tag, int Monat, int Jahr, int Stunde = 0, int Minute = 0) {
    return QDateTime(QDate(Jahr, Monat, Tag), QTime(Stunde, Minute));
}

// One card with its counters » and «.
inline void karte(const QDateTime& Eingabe, const QDateTime& Gelernt, int RichtigVor, int FalschVor,
                  int RichtigZurück, int FalschZurück) {
    cDBPW().Execute(QString("INSERT INTO Karteikarten (Mutterwort, Fremdwort, Eingabedatum, "
                            "LetztesLerndatum, Richtig», Falsch», Richtig«, Falsch«) "
                            "VALUES ('m', 'f', '%1', '%2', %3, %4, %5, %6)")
                        .arg(Datum::text(Eingabe), Datum::text(Gelernt))
                        .arg(RichtigVor)
                        .arg(FalschVor)
                        .arg(RichtigZurück)
                        .arg(FalschZurück));
}

// One row of Lernzeiten as stored values (a day number, a duration in days or any text).
inline void lernzeit(const QString& Lerntag, const QString& Lerndauer) {
    cDBPW().Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES (" + Lerntag + ", " +
                    Lerndauer + ")");
}
inline QString tag(int Tag, int Monat, int Jahr) {
    return QString::number(Datum::zuZahl(QDate(Jahr, Monat, Tag)));
}
inline QString minuten(double Minuten) {
    return QString::number(Minuten / (24 * 60), 'g', 17);
}

// Cards (entered, last learned, right » wrong », right « wrong «) and learning times.
//
//                     since   learned L  R» F» R« F«   entered N  of them learned
//   Heute             16.12.    1         3  1  2  0    1          0
//   7 Tage             9.12.    2         4  3  2  1    1          0
//   1 Monat           16.11.    3         6  3  3  2    4          2
//   3 Monate          16.9.     4        11  8  7  6    4          2
//   1 Jahr            16.12.25  5        12  8  7  6    5          3
//
// Learning minutes: 16.12. 30, 15.12. 300, 10.12. 12.5, 20.11. 60, 1.10. 45, 1.3.2026 1; rows
// with a negative, huge or unreadable duration and a row of tomorrow are damage and count
// nowhere. The file holds 7 cards, 5 of them learned.
inline void geschichte() {
    karte(um(1, 6, 2025, 8), um(16, 12, 2026, 9), 3, 1, 2, 0);
    karte(um(20, 11, 2026, 12), um(10, 12, 2026, 12), 1, 2, 0, 1);
    karte(um(8, 12, 2026), um(8, 12, 2026), 0, 0, 0, 0); // midnight: the second quarter only
    karte(um(16, 12, 2026, 7), um(16, 12, 2026, 7), 0, 0, 0, 0);
    karte(um(16, 11, 2026, 10), um(16, 11, 2026, 11), 2, 0, 1, 1); // on the first day
    karte(um(1, 3, 2003, 9), um(1, 10, 2026, 9), 5, 5, 4, 4);
    karte(um(1, 2, 2026, 9), um(1, 5, 2026, 9), 1, 0, 0, 0);

    lernzeit(tag(16, 12, 2026), minuten(30));
    lernzeit(tag(15, 12, 2026), minuten(300));
    lernzeit(tag(10, 12, 2026), minuten(12.5));
    lernzeit(tag(20, 11, 2026), minuten(60));
    lernzeit(tag(1, 10, 2026), minuten(45));
    lernzeit(tag(1, 3, 2026), minuten(1));
    lernzeit(tag(14, 12, 2026), "-0.5");
    lernzeit(tag(13, 12, 2026), "1e300");
    lernzeit(tag(12, 12, 2026), "'eine Stunde'");
    lernzeit(tag(17, 12, 2026), minuten(20));
}

} // namespace Statistikkartei
