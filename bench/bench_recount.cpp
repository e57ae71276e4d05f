// The box-button recount on generated card files: from the box image kept in memory, as the 25
// COUNT statements on the learning queries through clsDatenbank (Jet dialect, saved queries),
// and as those counts in hand-written prepared statements on raw SQLite.
#include "BenchKartei.h"
#include "Zaehlanweisungen.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "learning/Fachstand.h"
#include "settings/KarteiEinstellungen.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QDateTime& jetzt = BenchKartei::jetzt;

QString kartei(int anzahl) {
    return BenchKartei::erzeugt(anzahl);
}

// The figures from the box image kept in memory, as the program counts them.
void Neuzählung(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const KarteiEinstellungen e;
    for (auto _ : state)
        benchmark::DoNotOptimize(Fachstand::Zählen(db, 1, e, jetzt, true));
}

// Opening the file and the first recount, which reads the box image.
void ÖffnenUndNeuzählung(benchmark::State& state) {
    const KarteiEinstellungen e;
    for (auto _ : state) {
        clsDatenbank db;
        db.DBOpen(kartei(int(state.range(0))), true);
        benchmark::DoNotOptimize(Fachstand::Zählen(db, 1, e, jetzt, true));
    }
}

// One COUNT statement per figure on the learning queries, as the recount was made before.
void Neuzählung_Anweisungen(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const KarteiEinstellungen e;
    for (auto _ : state)
        benchmark::DoNotOptimize(Zaehlanweisungen::zählen(db, 1, e, jetzt, true));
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
    const KarteiEinstellungen e;
    const std::array<int, 6>& ruhezeit = e.Ruhezeit;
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

BENCHMARK(Neuzählung)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ÖffnenUndNeuzählung)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Neuzählung_Anweisungen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Neuzählung_SQLite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
