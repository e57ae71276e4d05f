// Search over eight generated card files of 100,000 cards each (1.6 million card sides): the
// search window's run from the search button to the complete, sorted result list, beside a
// bare loop that reads the same two columns with SQLite and tests QString::contains.
#include "BenchKartei.h"
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
        // As the search button does: sorted by file name, list cleared, then the run.
        ergebnisse.sort(SucheErgebnisse::SpalteDateiname);
        ergebnisse.Leeren();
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

} // namespace

BENCHMARK(BM_Suche)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlankeSchleife)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
