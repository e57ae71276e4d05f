// Opening a generated card file in the main window on the first opening of a day: how long the
// window is held until it shows the box counts, and the day's backup (copy and check) that
// runs beside it.
#include "BenchKartei.h"
#include "common/Uhr.h"
#include "files/Sicherungen.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void sicherungenLeeren(const QString& Kartei) {
    Sicherungen::Abwarten();
    QDir(Sicherungen::Ordner(Kartei)).removeRecursively();
}

void Öffnen_Hauptfenster(benchmark::State& state) {
    const QString kartei = BenchKartei::erzeugt(int(state.range(0)));
    Einstellungen::ZuletztGeöffnetSchreiben(1, kartei);
    frmPaukwerk fenster;
    for (auto _ : state) {
        state.PauseTiming();
        sicherungenLeeren(kartei);
        state.ResumeTiming();
        fenster.DateiÖffnen(kartei);
    }
    Sicherungen::Abwarten();
    fenster.close();
}

void Tagessicherung(benchmark::State& state) {
    const QString kartei = BenchKartei::erzeugt(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sicherungenLeeren(kartei);
        state.ResumeTiming();
        QString fehler;
        if (!Sicherungen::TäglichSichern(kartei, 10, &fehler))
            state.SkipWithError(qPrintable(fehler));
    }
}

} // namespace

BENCHMARK(Öffnen_Hauptfenster)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Tagessicherung)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Card folder, backups and settings in a home of their own.
    QTemporaryDir heim;
    qputenv("HOME", heim.path().toUtf8());
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, heim.path() + "/.config");
    Uhr::FesteUhr uhr(BenchKartei::jetzt);
    Uhr::setQuelle(&uhr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Uhr::setQuelle(nullptr);
    return 0;
}
