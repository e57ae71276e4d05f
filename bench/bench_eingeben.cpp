// Storing one new card as the Enter button in ModusEingeben does: the look for similar cards
// (LIKE '%text%' on both sides), the INSERT and the status text's query for the card touched
// last. Through Karteneingabe on clsDatenbank, and the same SQL on raw SQLite with its built-in
// LIKE as the floor.
#include "BenchKartei.h"
#include "cardfile/clsDatenbank.h"
#include "entry/Karteneingabe.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString LetzteKarte = QStringLiteral(
    "SELECT TOP 1 Nr, Mutterwort, Fremdwort FROM Karteikarten ORDER BY LetztesLerndatum DESC, "
    "Nr DESC");

QString kartei(int anzahl) {
    const QString kopie = BenchKartei::ordner().path() + QString("/eingabe%1.PW").arg(anzahl);
    QFile::remove(kopie);
    QFile::copy(BenchKartei::erzeugt(anzahl), kopie);
    return kopie;
}

// Texts no card holds yet, so no similar card is found and no question is asked.
QString mutterwort(int i) {
    return QString("Zaunkönig %1.").arg(i);
}
QString fremdwort(int i) {
    return QString("wren %1.").arg(i);
}

void Speichern_clsDatenbank(benchmark::State& state) {
    cDBPW().DBOpen(kartei(int(state.range(0))), true);
    int i = 0;
    for (auto _ : state) {
        ++i;
        if (!Karteneingabe::Speichern(mutterwort(i), fremdwort(i), 1, 100))
            qFatal("nicht gespeichert");
        benchmark::DoNotOptimize(cDBPW().Execute(LetzteKarte));
    }
    cDBPWFreigeben();
}

void Speichern_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei(int(state.range(0))).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    auto ausführen = [db](const QString& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        qint64 zeilen = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++zeilen;
        sqlite3_finalize(s);
        return zeilen;
    };
    int i = 0;
    for (auto _ : state) {
        ++i;
        const QString m = mutterwort(i), f = fremdwort(i);
        benchmark::DoNotOptimize(ausführen("SELECT * FROM Karteikarten WHERE Mutterwort LIKE '%" +
                                           m + "%' ESCAPE '\\' OR  Fremdwort LIKE '%" + f +
                                           "%' ESCAPE '\\'"));
        ausführen("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('" + m +
                  "', '" + f + "', 100)");
        benchmark::DoNotOptimize(
            ausführen("SELECT Nr, Mutterwort, Fremdwort FROM Karteikarten ORDER BY "
                      "LetztesLerndatum DESC, Nr DESC LIMIT 1"));
    }
    sqlite3_close(db);
}

// The status text's query alone.
void LetzteKarte_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(BenchKartei::erzeugt(int(state.range(0))), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.Execute(LetzteKarte));
}

} // namespace

BENCHMARK(LetzteKarte_clsDatenbank)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Speichern_clsDatenbank)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Speichern_SQLite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
