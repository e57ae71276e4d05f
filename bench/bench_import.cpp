// Importing the 100,000-card Jet file: reading it into the import list (through the reader
// process, as the program does) and inserting the rows into a new card file, each beside its
// floors: the same reading in-process on mdbtools' library (as the program read before the
// reader process), the library's bare row loop, mdbtools' own export of the same table, and a
// bare prepared INSERT loop in one transaction on raw SQLite (into the indexes, and with the
// indexes built after the rows).
// mdbtools.h wraps its includes in extern "C"; glib must come in as C++ first.
#include <glib.h>
#include <mdbtools.h>

#include "BenchKartei.h"
#include "cardfile/clsDatenbank.h"
#include "import/Einfuegen.h"
#include "import/Leser.h"
#include "jetleser/MdbQuelle.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// The big file is not part of the project: the environment names it, else the CMake value.
const QString quelle = [] {
    const QString umgebung = qEnvironmentVariable("PAUKWERK_GROSSE_JETDATEI");
    return umgebung.isEmpty() ? QStringLiteral(PAUKWERK_GROSSE_JETDATEI) : umgebung;
}();

bool quelleFehlt(benchmark::State& state) {
    if (!quelle.isEmpty() && QFile::exists(quelle))
        return false;
    state.SkipWithError("übersprungen: PAUKWERK_GROSSE_JETDATEI nennt keine vorhandene Datei "
                        "(die Jet-Datei mit 100.000 Karten, siehe README)");
    return true;
}

using BenchKartei::neueKartei;

Leser::Leseergebnis lesen() {
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = "Standardlektion";
    vorgang.Fortschritt = [](double, bool) {};
    return Leser::ÖffnenPerFilterIndex(Leser::Version2004, quelle, vorgang);
}

void Lesen_Importliste(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    cDBPW().DBOpen(neueKartei(), true);
    for (auto _ : state) {
        const Leser::Leseergebnis e = lesen();
        if (e.Zeilen.size() != 100000)
            state.SkipWithError("nicht alle Karten gelesen");
        benchmark::DoNotOptimize(e.Zeilen.data());
    }
    cDBPWFreigeben();
}

// The same reader on the library in this process, as before the reader process.
void Lesen_Importliste_InProzess(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    cDBPW().DBOpen(neueKartei(), true);
    for (auto _ : state) {
        Leser::Lesevorgang vorgang;
        vorgang.Standardlektion = "Standardlektion";
        vorgang.Fortschritt = [](double, bool) {};
        Leser::Leseergebnis e;
        QString fehler;
        const auto mdb = MdbQuelle::Öffnen(quelle, &fehler);
        Leser::DatenbankEinlesen(*mdb, 2004, "Karteikarten", vorgang, e);
        if (e.Zeilen.size() != 100000)
            state.SkipWithError("nicht alle Karten gelesen");
        benchmark::DoNotOptimize(e.Zeilen.data());
    }
    cDBPWFreigeben();
}

// The library's own loop, every column bound as text: what its export does before printing.
void Lesen_mdbtools(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    for (auto _ : state) {
        MdbHandle* mdb = mdb_open(QFile::encodeName(quelle).constData(), MDB_NOFLAGS);
        mdb_read_catalog(mdb, MDB_TABLE);
        MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<char*>("Karteikarten"), MDB_TABLE);
        mdb_read_columns(t);
        mdb_rewind_table(t);
        std::vector<std::vector<char>> puffer(t->num_cols, std::vector<char>(MDB_BIND_SIZE));
        for (unsigned i = 0; i < t->num_cols; ++i)
            mdb_bind_column(t, int(i) + 1, puffer[i].data(), nullptr);
        qint64 zeilen = 0;
        while (mdb_fetch_row(t))
            ++zeilen;
        benchmark::DoNotOptimize(zeilen);
        mdb_free_tabledef(t);
        mdb_close(mdb);
    }
}

void Lesen_mdbexport(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    if (QStandardPaths::findExecutable("mdb-export").isEmpty()) {
        state.SkipWithError("mdb-export fehlt (Paket mdbtools)");
        return;
    }
    const QByteArray befehl =
        "mdb-export '" + QFile::encodeName(quelle) + "' Karteikarten > /dev/null";
    // The machine is shared: the export's own CPU time is the fairer floor.
    const auto kindZeit = [] {
        rusage r{};
        getrusage(RUSAGE_CHILDREN, &r);
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
               (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    };
    const double vorher = kindZeit();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(befehl.constData()));
    state.counters["export_cpu_ms"] = (kindZeit() - vorher) / double(state.iterations());
}

void Einfügen_Importliste(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    const std::vector<ImportZeile> zeilen = lesen().Zeilen;
    BenchKartei::inNeueKarteiEinfügen(state, Einfügen::GleicheFächer,
                                      [&]() -> const std::vector<ImportZeile>& { return zeilen; });
}

// The bare insert, into the indexes as they are and with the indexes built after the rows.
void Einfügen_SQLite(benchmark::State& state) {
    if (quelleFehlt(state))
        return;
    const std::vector<ImportZeile> zeilen = lesen().Zeilen;
    for (auto _ : state) {
        state.PauseTiming();
        const QString datei = neueKartei();
        state.ResumeTiming();
        BenchKartei::einfügenSQLite(datei, zeilen, state.range(0) != 0);
    }
}

} // namespace

BENCHMARK(Lesen_Importliste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Lesen_Importliste_InProzess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Lesen_mdbtools)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Lesen_mdbexport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Einfügen_Importliste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Einfügen_SQLite)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
// The reader process is driven by QProcess, which wants an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
