// The forecast of the next 30 days on generated card files, through clsDatenbank (Jet dialect,
// saved query), against a hand-written pass over the same rows on raw SQLite.
#include "BenchKartei.h"
#include "cardfile/Datum.h"
#include "learning/Vorschau.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const std::array<int, 6> Ruhezeit{0, 1, 3, 6, 12, 24};

void Vorschau_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(BenchKartei::erzeugt(int(state.range(0))), true);
    for (auto _ : state) {
        const auto v = Vorschau::Lesen(db, 1, Ruhezeit, BenchKartei::jetzt);
        if (!v)
            state.SkipWithError("nicht gelesen");
        benchmark::DoNotOptimize(v);
    }
}

// The floor: the cards of the selected lessons with their box and date, counted by day.
void Vorschau_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchKartei::erzeugt(int(state.range(0))).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    BenchKartei::Anweisung karten(
        db, "SELECT K.\"Fach»\", K.LetztesLerndatum FROM Karteikarten K JOIN Lektionen L ON "
            "L.Nr = K.LektionenNr WHERE L.Wert <> 0 AND K.\"Fach»\" IN (1, 2, 3, 4, 5) AND "
            "K.LetztesLerndatum < ?");
    const double heute = Datum::zuZahl(BenchKartei::jetzt.date());
    for (auto _ : state) {
        std::array<std::array<qint32, 30>, 6> tage{};
        sqlite3_bind_double(karten.s, 1, heute + 30);
        while (sqlite3_step(karten.s) == SQLITE_ROW) {
            const int fach = sqlite3_column_int(karten.s, 0);
            const double tag =
                std::floor(sqlite3_column_double(karten.s, 1)) + Ruhezeit[fach] + 1 - heute;
            if (tag < 30)
                ++tage[fach][std::max(0, int(tag))];
        }
        sqlite3_reset(karten.s);
        benchmark::DoNotOptimize(tage);
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Vorschau_clsDatenbank)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Vorschau_SQLite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
