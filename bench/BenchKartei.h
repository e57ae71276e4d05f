#pragma once

// Generated card files for the benchmarks, made once per size and kept for the run.
#include "Kartengenerator.h"
#include "cardfile/clsDatenbank.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>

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

// The program's card file (cDBPW) is the generated one with Anzahl cards.
inline void öffnen(int Anzahl) {
    cDBPWFreigeben();
    if (!cDBPW().DBOpen(erzeugt(Anzahl), true))
        qFatal("Kartei nicht geöffnet");
}

// Binds the values to a counting statement, runs it and makes it ready for the next run.
inline qint64 zählen(sqlite3_stmt* Anweisung, std::initializer_list<double> Werte) {
    int i = 1;
    for (double w : Werte)
        sqlite3_bind_double(Anweisung, i++, w);
    sqlite3_step(Anweisung);
    const qint64 n = sqlite3_column_int64(Anweisung, 0);
    sqlite3_reset(Anweisung);
    return n;
}

// One prepared statement on a bare connection, for the floors.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    Anweisung(sqlite3* db, const QByteArray& sql) {
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
    }
    ~Anweisung() { sqlite3_finalize(s); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
    qint64 zahl(std::initializer_list<double> werte) { return zählen(s, werte); }
    void ausführen() {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
    }
};

} // namespace BenchKartei
