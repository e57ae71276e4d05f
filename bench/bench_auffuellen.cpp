// Refilling box 1 with the default 25 cards and the maintenance button "+1" (20 cards into
// box 2) when the input box holds the newest cards. Through the learning engine on clsDatenbank,
// and the same selection and move as prepared statements on raw SQLite as the floor. The moved
// cards go back into the input box outside the timing, so every run sees the same file.
#include "BenchKartei.h"
#include "cardfile/clsDatenbank.h"
#include "learning/Auffuellen.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Fachgröße1 = 25;

QString kartei(int anzahl) {
    const QString kopie = BenchKartei::ordner().path() + QString("/auffuellen%1.PW").arg(anzahl);
    QFile::remove(kopie);
    QFile::copy(BenchKartei::erzeugt(anzahl), kopie);
    return kopie;
}

// The first card of the input box; every card from it on waits there.
QString ersteWartende(clsDatenbank& db) {
    return db.Execute("SELECT MIN (Nr) AS Nr FROM Karteikarten WHERE Fach» = 0")
        ->value(0)
        .toString();
}

void zurücklegen(clsDatenbank& db, const QString& ab) {
    db.Execute("UPDATE Karteikarten SET Fach» = 0 WHERE Fach» <> 0 AND Nr >= " + ab);
}

void Auffuellen_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const QString ab = ersteWartende(db);
    for (auto _ : state) {
        if (!Auffüllen::Fach1AuffüllenMit(db, 1, Fachgröße1))
            qFatal("nicht aufgefüllt");
        state.PauseTiming();
        zurücklegen(db, ab);
        state.ResumeTiming();
    }
}

void PlusEins_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const QString ab = ersteWartende(db);
    for (auto _ : state) {
        Auffüllen::PlusEins(db, 1);
        state.PauseTiming();
        zurücklegen(db, ab);
        state.ResumeTiming();
    }
}

using BenchKartei::Anweisung;

// The floor: the chosen cards' numbers, then one UPDATE of exactly those numbers.
void verschieben_SQLite(benchmark::State& state, const char* Wählen, int Ziel) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei(int(state.range(0))).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    {
        Anweisung wählen(db, Wählen);
        Anweisung erste(db, "SELECT MIN(Nr) FROM Karteikarten WHERE \"Fach»\" = 0");
        sqlite3_step(erste.s);
        const QByteArray zurück = "UPDATE Karteikarten SET \"Fach»\" = 0 WHERE \"Fach»\" <> 0 "
                                  "AND Nr >= " +
                                  QByteArray::number(sqlite3_column_int64(erste.s, 0));
        for (auto _ : state) {
            QByteArray nummern;
            while (sqlite3_step(wählen.s) == SQLITE_ROW)
                nummern += (nummern.isEmpty() ? "" : ",") +
                           QByteArray::number(sqlite3_column_int64(wählen.s, 0));
            sqlite3_reset(wählen.s);
            Anweisung(db, "UPDATE Karteikarten SET \"Fach»\" = " + QByteArray::number(Ziel) +
                              " WHERE Nr IN (" + nummern + ")")
                .ausführen();
            state.PauseTiming();
            sqlite3_exec(db, zurück.constData(), nullptr, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
    sqlite3_close(db);
}

void Auffuellen_SQLite(benchmark::State& state) {
    verschieben_SQLite(state,
                       "SELECT K.Nr FROM Karteikarten K JOIN Lektionen L ON L.Nr = K.LektionenNr "
                       "WHERE L.Wert <> 0 AND K.\"Fach»\" = 0 ORDER BY K.Nr LIMIT 25",
                       1);
}

void PlusEins_SQLite(benchmark::State& state) {
    verschieben_SQLite(state, "SELECT * FROM Karteikarten WHERE \"Fach»\" = 0 ORDER BY Nr LIMIT 20",
                       2);
}

} // namespace

BENCHMARK(Auffuellen_clsDatenbank)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlusEins_clsDatenbank)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Auffuellen_SQLite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlusEins_SQLite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
