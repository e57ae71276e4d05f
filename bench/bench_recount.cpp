// The 25 counts of a box-button recount on generated card files, through clsDatenbank (Jet
// dialect, saved queries) and as hand-written prepared statements on raw SQLite.
#include "BenchKartei.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QDateTime& jetzt = BenchKartei::jetzt;

QString kartei(int anzahl) {
    return BenchKartei::erzeugt(anzahl);
}

void Neuzählung_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const QString abfrage = "Lernkarten»";
    const int ruhezeit[] = {0, 1, 2, 4, 8, 16};
    for (auto _ : state) {
        qint64 summe = 0;
        for (int i = 1; i <= 5; ++i) {
            const QString fach = "Fach = " + QString::number(i);
            summe += db.SelectCount("Karteikarten", "Fach» = " + QString::number(i));
            summe += db.SelectCount(abfrage, fach);
            summe += db.SelectCount(abfrage, fach + " AND LetztesLerndatum < DATEVALUE ('" +
                                                 Datum::text(jetzt.addDays(-ruhezeit[i])) + "')");
            summe += db.SelectCount(abfrage, fach + " AND LetztesLerndatum < DATEVALUE ('" +
                                                 Datum::text(jetzt.addSecs(-12 * 3600)) + "')");
        }
        summe += db.SelectCount(abfrage, "Fach = 0");
        summe += db.SelectCount("Karteikarten", "Fach» = 0");
        summe += db.SelectCount(abfrage, "Fach = 1");
        summe += db.SelectCount("Karteikarten");
        summe += db.SelectCount(abfrage);
        benchmark::DoNotOptimize(summe);
    }
}

using BenchKartei::zählen;

void Neuzählung_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei(int(state.range(0))).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    auto vorbereiten = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        return s;
    };
    const char* lern = "SELECT COUNT(*) FROM Karteikarten K JOIN Lektionen L ON L.Nr = "
                       "K.LektionenNr WHERE L.Wert <> 0";
    sqlite3_stmt* alle = vorbereiten("SELECT COUNT(*) FROM Karteikarten WHERE \"Fach»\" = ?");
    sqlite3_stmt* fach = vorbereiten((QByteArray(lern) + " AND K.\"Fach»\" = ?").constData());
    sqlite3_stmt* vor = vorbereiten(
        (QByteArray(lern) + " AND K.\"Fach»\" = ? AND K.LetztesLerndatum < ?").constData());
    sqlite3_stmt* gesamt = vorbereiten("SELECT COUNT(*) FROM Karteikarten");
    sqlite3_stmt* lernGesamt = vorbereiten(lern);
    const int ruhezeit[] = {0, 1, 2, 4, 8, 16};
    for (auto _ : state) {
        qint64 summe = 0;
        for (int i = 1; i <= 5; ++i) {
            summe += zählen(alle, {double(i)});
            summe += zählen(fach, {double(i)});
            summe += zählen(vor, {double(i), Datum::zuZahl(jetzt.date().addDays(-ruhezeit[i]))});
            summe += zählen(vor, {double(i), Datum::zuZahl(jetzt.addSecs(-12 * 3600).date())});
        }
        summe += zählen(fach, {0.0}) + zählen(alle, {0.0}) + zählen(fach, {1.0});
        summe += zählen(gesamt, {}) + zählen(lernGesamt, {});
        benchmark::DoNotOptimize(summe);
    }
    for (sqlite3_stmt* s : {alle, fach, vor, gesamt, lernGesamt})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Neuzählung_clsDatenbank)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Neuzählung_SQLite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
