#pragma once

// Generated card files for the benchmarks, made once per size and kept for the run.
#include "Kartengenerator.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <map>

namespace BenchKartei {

// The moment the generated dates lead up to, and the benchmarks' "now".
inline const QDateTime jetzt(QDate(2026, 12, 16), QTime(10, 0));

inline QTemporaryDir& ordner() {
    static QTemporaryDir o;
    return o;
}

// A card file with Anzahl cards; the same file for every call with that size.
inline QString erzeugt(int Anzahl) {
    static std::map<int, QString> dateien;
    QString& datei = dateien[Anzahl];
    if (datei.isEmpty()) {
        datei = ordner().path() + QString("/bench%1.PW").arg(Anzahl);
        QString fehler;
        if (!Kartengenerator::erzeugen(datei, Anzahl, jetzt, &fehler))
            qFatal("%s", qPrintable(fehler));
    }
    return datei;
}

} // namespace BenchKartei
