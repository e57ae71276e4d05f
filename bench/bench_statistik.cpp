// The statistics window on generated card files with 1,000 days of learning time: opening the
// window and choosing "1 Jahr", the figures of that period through clsDatenbank, and the same
// figures as hand-written prepared statements on raw SQLite.
#include "BenchKartei.h"
#include "browse/Statistik.h"
#include "browse/frmStatistik.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Uhr.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The fixed moment that main also installs as the clock, so generated dates, queries and the
// window all share one "today".
const QDateTime& jetzt = BenchKartei::jetzt;
constexpr int Lerntage = 1000;

// The generated file of that size with learning time on each of the last 1,000 days (between
// 0 and 3 hours, every seventh day none).
QString kartei(int Anzahl) {
    // One prepared file per card count. Later calls with that count return the stored path without
    // inserting the learning times again.
    static std::map<int, QString> dateien;
    // The entry is created empty on the first access, and an empty path means the file is not yet
    // prepared.
    QString& datei = dateien[Anzahl];
    if (datei.isEmpty()) {
        datei = BenchKartei::erzeugt(Anzahl);
        sqlite3* db = nullptr;
        sqlite3_open(datei.toUtf8().constData(), &db);
        // All inserts run in one transaction, so they commit together instead of once per row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES (?, ?)", -1, &s,
                           nullptr);
        for (int i = 0; i < Lerntage; ++i) {
            // Days 3, 10, 17 and so on up to 997 get no row: 143 days skipped, 857 rows written.
            if (i % 7 == 3)
                continue;
            sqlite3_bind_double(s, 1, Datum::zuZahl(jetzt.date().addDays(-i)));
            // The duration as a fraction of a day. Day 5 gives 185 % 180 = 5 minutes, 5/1440; the
            // values range from 0 to 179 minutes.
            sqlite3_bind_double(s, 2, (i * 37 % 180) / (24.0 * 60));
            sqlite3_step(s);
            // The statement is reset so it can be bound and run again for the next day.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return datei;
}

// The start of the "1 Jahr" period, one year before the fixed today.
const QDate jahrAb = jetzt.date().addYears(-1);

void Statistik_Fenster1Jahr(benchmark::State& state) {
    // The window reads from the shared database, which stays open for all iterations and is closed
    // after them.
    cDBPW().DBOpen(kartei(int(state.range(0))), true);
    for (auto _ : state) {
        frmStatistik fenster(nullptr, "DejaVu Sans");
        fenster.show();
        // The action is found by its object name and triggered, as a click on "1 Jahr" would be.
        fenster.findChild<QAction*>("1Jahr")->trigger();
        // Pending events are handled inside the timed loop, so the work queued by the trigger and
        // by show is counted.
        QApplication::processEvents();
    }
    cDBPW().DBClose();
}

void Statistik_Zahlen_clsDatenbank(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Statistik::ZahlenLesen(db, jahrAb));
        benchmark::DoNotOptimize(Statistik::LernzeitenLesen(db, jahrAb, jetzt.date()));
        benchmark::DoNotOptimize(Statistik::JahresübersichtLesen(db, jetzt.date().year()));
    }
}

// The same figures as single statements, one count per quarter-month of the overview: the
// straightforward way, for comparison.
void Statistik_Zahlen_Einzeln(benchmark::State& state) {
    clsDatenbank db;
    db.DBOpen(kartei(int(state.range(0))), true);
    // Dates are written as DATEVALUE text in the dialect clsDatenbank takes.
    const auto tag = [](const QDate& Tag) { return "DATEVALUE ('" + Datum::text(Tag) + "')"; };
    const QString seit = "LetztesLerndatum > " + tag(jahrAb);
    for (auto _ : state) {
        qint64 summe =
            db.SelectCount("Karteikarten", seit + "  AND Eingabedatum <> LetztesLerndatum");
        // One SUM statement for each of the four answer columns.
        for (const char* spalte : {"Richtig«", "Falsch«", "Richtig»", "Falsch»"})
            summe +=
                db.Execute(QString("SELECT SUM (") + spalte + ") FROM Karteikarten WHERE " + seit)
                    ->value(0)
                    .toLongLong();
        summe += db.SelectCount("Karteikarten", "Eingabedatum > " + tag(jahrAb));
        summe += db.SelectCount("Karteikarten", "Eingabedatum > " + tag(jahrAb) +
                                                    " AND Eingabedatum <> LetztesLerndatum");
        const QString zeitraum =
            " FROM Lernzeiten WHERE Lerntag BETWEEN " + tag(jahrAb) + " AND " + tag(jetzt.date());
        summe += db.Execute("SELECT *" + zeitraum + " ORDER BY Lerntag")->recordCount();
        summe += db.Execute("SELECT SUM (Lerndauer)" + zeitraum)->value(0).toLongLong();
        // 48 counts per year, from the first statistics year to the current one.
        for (int jahr = Statistik::ErstesJahr; jahr <= jetzt.date().year(); ++jahr)
            for (int monat = 1; monat <= 12; ++monat) {
                QDate von(jahr, monat, 1);
                for (int teil = 0; teil < 4; ++teil) {
                    // Parts run from day 1 to 8, 8 to 15, 15 to 22, and 22 to the first of the
                    // next month.
                    const QDate bis = teil == 3 ? von.addMonths(1) : von.addDays(7);
                    summe += db.SelectCount("Karteikarten", "Eingabedatum BETWEEN " + tag(von) +
                                                                " AND " + tag(bis));
                    // The next part starts at this part's end.
                    von = bis;
                }
            }
        summe += db.SelectCount("Karteikarten");
        summe += db.SelectCount("Karteikarten", "Eingabedatum <> LetztesLerndatum");
        benchmark::DoNotOptimize(summe);
    }
}

void Statistik_Zahlen_SQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei(int(state.range(0))).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    // The program's own page cache, for a fair comparison.
    sqlite3_exec(db, "PRAGMA cache_size = -16000", nullptr, nullptr, nullptr);
    auto vorbereiten = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        return s;
    };
    // All nine card figures come from one pass. TOTAL over a comparison adds 1 for each row where
    // it is true, and ?1 is bound once for every use.
    sqlite3_stmt* zahlen = vorbereiten(
        "SELECT TOTAL(LetztesLerndatum > ?1 AND Eingabedatum <> LetztesLerndatum), "
        "TOTAL(CASE WHEN LetztesLerndatum > ?1 THEN \"Richtig«\" END), "
        "TOTAL(CASE WHEN LetztesLerndatum > ?1 THEN \"Falsch«\" END), "
        "TOTAL(CASE WHEN LetztesLerndatum > ?1 THEN \"Richtig»\" END), "
        "TOTAL(CASE WHEN LetztesLerndatum > ?1 THEN \"Falsch»\" END), TOTAL(Eingabedatum > ?1), "
        "TOTAL(Eingabedatum > ?1 AND Eingabedatum <> LetztesLerndatum), COUNT(*), "
        "TOTAL(Eingabedatum <> LetztesLerndatum) FROM Karteikarten");
    sqlite3_stmt* zeiten =
        vorbereiten("SELECT Lerntag, Lerndauer FROM Lernzeiten WHERE Lerntag >= ? AND Lerntag < ? "
                    "AND Lerndauer BETWEEN 0 AND 1 ORDER BY Lerntag");
    // Half-open bounds, so a day on a boundary is counted in one part only.
    sqlite3_stmt* viertel = vorbereiten(
        "SELECT COUNT(*) FROM Karteikarten WHERE Eingabedatum >= ? AND Eingabedatum < ?");
    // The bounds of the year overview's quarters: days 1, 8, 15, 22 and the next month's first.
    std::vector<std::pair<double, double>> teile;
    for (int jahr = Statistik::ErstesJahr; jahr <= jetzt.date().year(); ++jahr)
        for (int monat = 1; monat <= 12; ++monat)
            for (int teil = 0; teil < 4; ++teil) {
                const QDate von = QDate(jahr, monat, 1).addDays(7 * teil);
                // For February 2024 the parts are Feb 1–8, 8–15, 15–22 and 22 to Mar 1.
                const QDate bis = teil == 3 ? QDate(jahr, monat, 1).addMonths(1) : von.addDays(7);
                teile.emplace_back(Datum::zuZahl(von), Datum::zuZahl(bis));
            }
    const double ab = Datum::zuZahl(jahrAb);
    // Tomorrow, so the half-open range still takes in today.
    const double bis = Datum::zuZahl(jetzt.date().addDays(1));
    // Values are bound in order from parameter 1, all rows are stepped, column 1 is summed, and
    // the statement is reset for the next iteration.
    const auto alleZeilen = [](sqlite3_stmt* s, std::initializer_list<double> Werte) {
        int i = 1;
        for (double w : Werte)
            sqlite3_bind_double(s, i++, w);
        double summe = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            summe += sqlite3_column_double(s, 1);
        sqlite3_reset(s);
        return summe;
    };
    for (auto _ : state) {
        double summe = alleZeilen(zahlen, {ab}) + alleZeilen(zeiten, {ab, bis});
        for (const auto& [von, bis] : teile)
            summe += BenchKartei::zählen(viertel, {von, bis});
        benchmark::DoNotOptimize(summe);
    }
    for (sqlite3_stmt* s : {zahlen, zeiten, viertel})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Statistik_Fenster1Jahr)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistik_Zahlen_clsDatenbank)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistik_Zahlen_Einzeln)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistik_Zahlen_SQLite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A platform already set in the environment is kept; otherwise windows are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window stores its place on closing: not in the user's settings.
    QTemporaryDir einstellungen;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
    // Every date in the run is measured from this fixed clock.
    Uhr::FesteUhr uhr(jetzt);
    Uhr::setQuelle(&uhr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The clock source is cleared before the local clock is destroyed.
    Uhr::setQuelle(nullptr);
    return 0;
}
