// One answer cycle of learning without the answer window: write the judged card (an UPDATE
// that only writes while the card still holds what was read), draw the next card of the box
// (count and TOP 1), and recount the box buttons. Through the learning engine's statements on
// clsDatenbank, with the recount from the box image kept in memory and with the 25 COUNT
// statements it was made of before; and the work of the latter as prepared statements on raw
// SQLite.
#include "BenchKartei.h"
#include "Zaehlanweisungen.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "learning/Fachstand.h"
#include "learning/Lernschritt.h"
#include "settings/KarteiEinstellungen.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QDateTime& jetzt = BenchKartei::jetzt;

// A fresh copy per run, since the cycle writes.
QString kartei(int anzahl) {
    const QString kopie = BenchKartei::ordner().path() + QString("/lauf%1.PW").arg(anzahl);
    QFile::remove(kopie);
    QFile::copy(BenchKartei::erzeugt(anzahl), kopie);
    return kopie;
}

using Zählung = Fachstand::Neuzählung (*)(clsDatenbank&, int, const KarteiEinstellungen&,
                                          const QDateTime&, bool);

// Box 1 of direction », answered wrong every time: the card stays in box 1 and goes to its end,
// so every cycle sees the same file shape.
void antwortzyklus(benchmark::State& state, Zählung zählen) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    const KarteiEinstellungen e;
    QDateTime moment = jetzt;
    auto karte = Lernschritt::KarteZiehen(db, 1, 1);
    if (!karte)
        qFatal("Fach 1 ist leer");
    for (auto _ : state) {
        moment = moment.addSecs(1);
        const qint16 neu = Lernschritt::Bewerten(karte->Karte, false);
        Lernschritt::AntwortSpeichern(
            db, 1, karte->Karte.Nr, karte->Stand,
            Lernschritt::NachDerAntwort(karte->Stand, karte->Karte, neu, moment));
        const qint32 n = db.SelectCount("Lernkarten»", "Fach = 1");
        karte = Lernschritt::KarteZiehen(db, 1, 1);
        const Fachstand::Neuzählung z = zählen(db, 1, e, moment, false);
        benchmark::DoNotOptimize(n + z.Fach1);
    }
}

// The recount from the box image kept in memory, as the program makes it.
void Antwortzyklus(benchmark::State& state) {
    antwortzyklus(state, Fachstand::Zählen);
}

// The recount as one COUNT statement per figure, as it was made before.
void Antwortzyklus_Anweisungen(benchmark::State& state) {
    antwortzyklus(state, Zaehlanweisungen::zählen);
}

using BenchKartei::Anweisung;

void Antwortzyklus_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei(int(state.range(0))).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    {
        const QByteArray lern = "FROM Karteikarten K JOIN Lektionen L ON L.Nr = K.LektionenNr "
                                "WHERE L.Wert <> 0";
        Anweisung schreiben(db, "UPDATE Karteikarten SET \"Fach»\" = ?, LetztesLerndatum = ?, "
                                "\"Richtig»\" = ?, \"Falsch»\" = ? WHERE Nr = ?");
        Anweisung ziehen(db, "SELECT K.Nr, K.\"Fach»\", K.Mutterwort, K.Fremdwort, "
                             "K.Eingabedatum, K.LetztesLerndatum, K.\"Richtig»\", K.\"Falsch»\", "
                             "L.Lektion " +
                                 lern +
                                 " AND K.\"Fach»\" = ? ORDER BY K.LetztesLerndatum, K.Nr "
                                 "LIMIT 1");
        Anweisung alle(db, "SELECT COUNT(*) FROM Karteikarten WHERE \"Fach»\" = ?");
        Anweisung fach(db, "SELECT COUNT(*) " + lern + " AND K.\"Fach»\" = ?");
        Anweisung vor(db, "SELECT COUNT(*) " + lern +
                              " AND K.\"Fach»\" = ? AND K.LetztesLerndatum < ?");
        const KarteiEinstellungen e;
        QDateTime moment = jetzt;
        sqlite3_int64 nr = 0;
        int richtig = 0, falsch = 0;
        auto ziehe = [&] {
            sqlite3_bind_int(ziehen.s, 1, 1);
            if (sqlite3_step(ziehen.s) == SQLITE_ROW) {
                nr = sqlite3_column_int64(ziehen.s, 0);
                richtig = sqlite3_column_int(ziehen.s, 6);
                falsch = sqlite3_column_int(ziehen.s, 7);
                benchmark::DoNotOptimize(sqlite3_column_text(ziehen.s, 2));
                benchmark::DoNotOptimize(sqlite3_column_text(ziehen.s, 8));
            }
            sqlite3_reset(ziehen.s);
        };
        ziehe();
        for (auto _ : state) {
            moment = moment.addSecs(1);
            if (richtig + falsch > 0)
                ++falsch;
            sqlite3_bind_int(schreiben.s, 1, 1);
            sqlite3_bind_double(schreiben.s, 2, Datum::zuZahl(moment));
            sqlite3_bind_int(schreiben.s, 3, richtig);
            sqlite3_bind_int(schreiben.s, 4, falsch);
            sqlite3_bind_int64(schreiben.s, 5, nr);
            sqlite3_step(schreiben.s);
            sqlite3_reset(schreiben.s);
            qint64 summe = fach.zahl({1.0});
            ziehe();
            for (int i = 1; i <= 5; ++i) {
                summe += alle.zahl({double(i)}) + fach.zahl({double(i)});
                summe +=
                    vor.zahl({double(i), Datum::zuZahl(moment.date().addDays(-e.Ruhezeit[i]))});
                summe += vor.zahl({double(i), Datum::zuZahl(moment.addSecs(-12 * 3600).date())});
            }
            summe += fach.zahl({0.0}) + alle.zahl({0.0}) + fach.zahl({1.0});
            benchmark::DoNotOptimize(summe);
        }
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Antwortzyklus)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Antwortzyklus_Anweisungen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Antwortzyklus_SQLite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
