// Search over eight generated card files of 100,000 cards each (1.6 million card sides): the
// search window's run from the search button to the complete, sorted result list, beside a
// bare loop that reads the same two columns with SQLite and tests QString::contains. And a
// search with 280,000 hits shown in a list view: how long the list takes to be complete after
// the last file was searched.
#include "BenchKartei.h"
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTreeView>
#include <atomic>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int Dateien = 8;
constexpr int Karten = 100'000;

// Eight different files (different random boxes and dates, same texts).
const QList<SucheLauf::Datei>& dateien() {
    static const QList<SucheLauf::Datei> liste = [] {
        QList<SucheLauf::Datei> l;
        for (int n = 1; n <= Dateien; ++n) {
            const QString pfad = BenchKartei::ordner().path() + QString("/Sprache%1.PW").arg(n);
            QString fehler;
            if (!Kartengenerator::erzeugen(pfad, Karten, BenchKartei::jetzt, &fehler, n))
                qFatal("%s", qPrintable(fehler));
            l.append({n, pfad, pfad});
        }
        return l;
    }();
    return liste;
}

// "begriff 99" matches 1,111 cards per file, "wort 1" 11,112 (89,000 rows in all).
const char* const Suchtexte[] = {"begriff 99", "wort 1"};

void BM_Suche(benchmark::State& state) {
    const auto& liste = dateien();
    Suche::Auftrag auftrag;
    auftrag.Suchtext = Suchtexte[state.range(0)];
    SucheErgebnisse ergebnisse;
    for (auto _ : state) {
        // As the search button does: list cleared, sorted by file name, then the run.
        ergebnisse.Leeren();
        ergebnisse.sort(SucheErgebnisse::SpalteDateiname);
        SucheLauf lauf(ergebnisse);
        QEventLoop schleife;
        QObject::connect(&lauf, &SucheLauf::Fertig, &schleife, &QEventLoop::quit);
        lauf.Starten(auftrag, liste);
        schleife.exec();
        state.counters["Treffer"] = double(lauf.Treffer());
        state.counters["Seiten"] = double(lauf.DurchsuchteSeiten());
    }
    state.counters["Zeilen"] = ergebnisse.rowCount();
}

// The bare loop: both text columns of every file, one after the other, case ignored.
void BM_BlankeSchleife(benchmark::State& state) {
    const auto& liste = dateien();
    const QString suchtext = Suchtexte[state.range(0)];
    for (auto _ : state) {
        qint64 treffer = 0;
        for (const auto& d : liste) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(d.Pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT Mutterwort, Fremdwort FROM Karteikarten", -1, &s,
                               nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int spalte = 0; spalte < 2; ++spalte) {
                    const QString seite = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(s, spalte)),
                        sqlite3_column_bytes(s, spalte));
                    treffer += seite.contains(suchtext, Qt::CaseInsensitive);
                }
            }
            sqlite3_finalize(s);
            sqlite3_close(db);
        }
        state.counters["Treffer"] = double(treffer);
    }
}

// Two files of 140,000 cards; "wort" is in the mother-tongue side of every card.
const QList<SucheLauf::Datei>& großeDateien() {
    static const QList<SucheLauf::Datei> liste = [] {
        QList<SucheLauf::Datei> l;
        for (int n = 1; n <= 2; ++n) {
            const QString pfad = BenchKartei::ordner().path() + QString("/Gross%1.PW").arg(n);
            QString fehler;
            if (!Kartengenerator::erzeugen(pfad, 140'000, BenchKartei::jetzt, &fehler, n))
                qFatal("%s", qPrintable(fehler));
            l.append({n, pfad, pfad});
        }
        return l;
    }();
    return liste;
}

// The whole run with the list on screen; Nachlauf_ms is the time from the end of the last
// file's search to the complete list (a watcher notes the moment the progress reaches 100 %).
void BM_SucheVieleTreffer(benchmark::State& state) {
    const auto& liste = großeDateien();
    Suche::Auftrag auftrag;
    auftrag.Suchtext = "wort";
    SucheErgebnisse ergebnisse;
    QTreeView ansicht;
    ansicht.setUniformRowHeights(true);
    ansicht.setRootIsDecorated(false);
    ansicht.setModel(&ergebnisse);
    ansicht.resize(1200, 600);
    ansicht.show();
    double nachlauf = 0;
    for (auto _ : state) {
        ergebnisse.Leeren();
        ergebnisse.sort(SucheErgebnisse::SpalteDateiname);
        SucheLauf lauf(ergebnisse);
        QEventLoop schleife;
        QObject::connect(&lauf, &SucheLauf::Fertig, &schleife, &QEventLoop::quit);
        QElapsedTimer uhr;
        uhr.start();
        std::atomic<qint64> alleGesucht{-1};
        std::atomic_bool ende{false};
        lauf.Starten(auftrag, liste);
        std::thread wächter([&] {
            while (!ende && lauf.Fortschritt() < 100)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            alleGesucht = uhr.nsecsElapsed();
        });
        schleife.exec();
        benchmark::DoNotOptimize(ansicht.grab());
        const qint64 fertig = uhr.nsecsElapsed();
        ende = true;
        wächter.join();
        nachlauf += double(fertig - alleGesucht) / 1e6;
        state.counters["Treffer"] = double(lauf.Treffer());
    }
    state.counters["Nachlauf_ms"] = nachlauf / double(state.iterations());
}

} // namespace

BENCHMARK(BM_SucheVieleTreffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Suche)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlankeSchleife)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
