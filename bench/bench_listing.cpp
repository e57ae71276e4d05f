// The card listing on generated card files: opening the listing window of all cards (query,
// model, first paint of the grid) and sorting it by Mutterwort with header clicks (clicked
// again and again, and the first click in a fresh window), next to the bare SQLite query that
// reads the same rows.
#include "BenchKartei.h"
#include "browse/frmAuflisten.h"
#include "cardfile/clsDatenbank.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sqlite3.h>

namespace {

void öffnen(int Anzahl) {
    cDBPWFreigeben();
    if (!cDBPW().DBOpen(BenchKartei::erzeugt(Anzahl), true))
        qFatal("Kartei nicht geöffnet");
}

// Every column of every row, read as the grid needs it.
void Auflisten_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchKartei::erzeugt(int(state.range(0))).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    // The card file's text collation must exist to prepare the view; the bare query compares
    // bytes.
    sqlite3_create_collation(db, "PWTEXT", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* a, int n2, const void* b) {
                                 const int c = memcmp(a, b, size_t(std::min(n1, n2)));
                                 return c != 0 ? c : n1 - n2;
                             });
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM \"Auflisten»\" ORDER BY Nr ASC", -1, &s, nullptr) !=
        SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    for (auto _ : state) {
        qint64 summe = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                summe += sqlite3_column_type(s, i) == SQLITE_TEXT ? sqlite3_column_bytes(s, i)
                                                                  : sqlite3_column_int64(s, i);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

void Auflisten_Oeffnen(benchmark::State& state) {
    öffnen(int(state.range(0)));
    for (auto _ : state) {
        frmAuflisten* fenster = frmAuflisten::Anzeigen(nullptr);
        fenster->resize(1200, 800);
        benchmark::DoNotOptimize(fenster->grab());
        state.PauseTiming();
        delete fenster;
        state.ResumeTiming();
    }
    state.counters["Karten"] = double(state.range(0));
}

void Auflisten_SortierenMutterwort(benchmark::State& state) {
    öffnen(int(state.range(0)));
    frmAuflisten* fenster = frmAuflisten::Anzeigen(nullptr);
    fenster->resize(1200, 800);
    QHeaderView* kopf = fenster->dbgAuflisten()->horizontalHeader();
    for (auto _ : state) {
        // Each click toggles between ascending and descending.
        emit kopf->sectionClicked(3);
        benchmark::DoNotOptimize(fenster->grab());
    }
    delete fenster;
}

// The first click on the header of an open listing, before any order of that column is known.
void Auflisten_SortierenMutterwortErsterKlick(benchmark::State& state) {
    öffnen(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        frmAuflisten* fenster = frmAuflisten::Anzeigen(nullptr);
        fenster->resize(1200, 800);
        fenster->grab();
        state.ResumeTiming();
        emit fenster->dbgAuflisten()->horizontalHeader()->sectionClicked(3);
        benchmark::DoNotOptimize(fenster->grab());
        state.PauseTiming();
        delete fenster;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Auflisten_SQLite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Auflisten_Oeffnen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Auflisten_SortierenMutterwort)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Auflisten_SortierenMutterwortErsterKlick)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cDBPWFreigeben();
    return 0;
}
