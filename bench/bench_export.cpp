// The export of a listing of all cards on a generated card file: the rows taken from the
// listing's model as the window takes them, then the OpenDocument text or the text file
// written, next to writing the same text bytes as one plain file.
#include "BenchKartei.h"
#include "browse/Auflisten.h"
#include "browse/AuflistenDokument.h"
#include "browse/AuflistenExport.h"
#include "browse/AuflistenModell.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The listing of all cards, as the window shows it first.
AuflistenModell& modell(int Anzahl) {
    static AuflistenModell m;
    static int geladen = 0;
    if (geladen != Anzahl) {
        BenchKartei::öffnen(Anzahl);
        const AuflistenZustand zustand;
        m.Laden(cDBPW().RSOpen(Auflisten::Abfrage(zustand)), zustand.SortSpalte,
                Auflisten::Absteigend(zustand));
        geladen = Anzahl;
    }
    return m;
}

AuflistenExport::Liste liste(int Anzahl) {
    return AuflistenExport::AusModell(modell(Anzahl), "Karteikarten für bench auflisten",
                                      "Insgesamt " + QString::number(Anzahl) + " Karteikarten");
}

void Export_Dokument(benchmark::State& state) {
    modell(int(state.range(0)));
    QTemporaryDir ordner;
    QString fehler;
    int meldungen = 0;
    for (auto _ : state) {
        if (!AuflistenExport::DokumentSchreiben(liste(int(state.range(0))),
                                                ordner.filePath("Auflisten.odt"), &fehler,
                                                [&](int) { ++meldungen; }))
            qFatal("%s", qPrintable(fehler));
    }
    state.counters["Karten"] = double(state.range(0));
    state.counters["Fortschritte"] = double(meldungen) / double(state.iterations());
}

void Export_Textdatei(benchmark::State& state) {
    modell(int(state.range(0)));
    QTemporaryDir ordner;
    QString fehler;
    for (auto _ : state)
        if (!AuflistenExport::Schreiben(ordner.filePath("Auflisten.txt"),
                                        AuflistenExport::EditorText(liste(int(state.range(0)))),
                                        &fehler))
            qFatal("%s", qPrintable(fehler));
    state.counters["Karten"] = double(state.range(0));
}

} // namespace

BENCHMARK(Export_Dokument)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Textdatei)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cDBPWFreigeben();
    return 0;
}
