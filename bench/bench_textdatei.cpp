// Text files of 100,000 cards both ways: reading one into the import list beside its floor (the
// file decoded and cut at every line end and tab, nothing more), importing it into a new card
// file (reading and storing) and storing its rows beside the bare insert, and the text of a
// listing of that size.
#include "BenchKartei.h"
#include "browse/AuflistenTextdatei.h"
#include "import/Einfuegen.h"
#include "import/Importliste.h"
#include "import/Leser.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Karten = 100000;

QString dateiSchreiben(const QString& Name, const QByteArray& Text) {
    static QTemporaryDir ordner;
    const QString pfad = ordner.path() + "/" + Name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(Text) != Text.size())
        qFatal("Die Textdatei kann nicht geschrieben werden.");
    return pfad;
}

// The file the benchmarks read: tab-separated, with the header lines of other flash-card
// programs and a lesson out of twenty as tag; every tenth side quoted.
const QString& textdatei() {
    static const QString datei = [] {
        QByteArray text = "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tTags\n";
        for (int i = 0; i < Karten; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray mutter =
                i % 10 ? "Wort " + n + "; Bedeutung" : "\"das \"\"Wort\"\" " + n + "\"";
            text +=
                mutter + "\tword " + n + " (meaning)\tLektion_" + QByteArray::number(i % 20) + "\n";
        }
        return dateiSchreiben("Vokabeln.txt", text);
    }();
    return datei;
}

Leser::Leseergebnis lesen(const QString& Datei) {
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = "Standardlektion";
    vorgang.Fortschritt = [](double, bool) {};
    return Leser::ÖffnenPerFilterIndex(Leser::Textdatei, Datei, vorgang);
}

void Lesen_Importliste(benchmark::State& state) {
    Importliste liste;
    for (auto _ : state) {
        Leser::Leseergebnis e = lesen(textdatei());
        if (e.Zeilen.size() != Karten || !e.Fehler.isEmpty())
            state.SkipWithError("nicht alle Karten gelesen");
        liste.ZeilenSetzen(std::move(e.Zeilen));
        benchmark::DoNotOptimize(liste.rowCount());
    }
}

// Every card in a lesson of its own: the reader keeps the file's lessons without searching
// them (0.5 s at most).
void Lesen_JedeKarteEineLektion(benchmark::State& state) {
    QByteArray text;
    for (int i = 0; i < Karten; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "Wort " + n + "\tword " + n + "\tLektion " + n + "\n";
    }
    const QString datei = dateiSchreiben("Lektionen.txt", text);
    for (auto _ : state) {
        const Leser::Leseergebnis e = lesen(datei);
        if (e.Zeilen.size() != Karten || e.Quelle->Anzahl("Lektionen") != Karten)
            state.SkipWithError("nicht alle Karten und Lektionen gelesen");
    }
}

// The whole import into a new card file: the file read into the import list and its rows
// stored as cards of the input box.
void Importieren_NeueKartei(benchmark::State& state) {
    BenchKartei::inNeueKarteiEinfügen(state, Einfügen::Eingabefach,
                                      [] { return lesen(textdatei()).Zeilen; });
}

// The storing alone, and its floors: the bare insert on raw SQLite into the indexes as they
// are, and with the indexes built after the rows.
void Einfügen_Importliste(benchmark::State& state) {
    const std::vector<ImportZeile> zeilen = lesen(textdatei()).Zeilen;
    BenchKartei::inNeueKarteiEinfügen(state, Einfügen::Eingabefach,
                                      [&]() -> const std::vector<ImportZeile>& { return zeilen; });
}

void Einfügen_SQLite(benchmark::State& state) {
    const std::vector<ImportZeile> zeilen = lesen(textdatei()).Zeilen;
    for (auto _ : state) {
        state.PauseTiming();
        const QString datei = BenchKartei::neueKartei();
        state.ResumeTiming();
        BenchKartei::einfügenSQLite(datei, zeilen, state.range(0) != 0);
    }
}

void Lesen_Zeilenteilen(benchmark::State& state) {
    for (auto _ : state) {
        QFile f(textdatei());
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        qsizetype felder = 0;
        for (const QStringView zeile : QStringView(text).tokenize(u'\n'))
            for (const QStringView feld : zeile.tokenize(u'\t'))
                felder += !feld.isEmpty();
        benchmark::DoNotOptimize(felder);
    }
}

void Speichern_Textdatei(benchmark::State& state) {
    AuflistenExport::Liste liste;
    for (int i = 0; i < Karten; ++i)
        liste.Karten.push_back({i, "Wort " + QString::number(i) + "; Bedeutung",
                                "word " + QString::number(i) + " (meaning)",
                                "Lektion " + QString::number(i % 20)});
    for (auto _ : state)
        benchmark::DoNotOptimize(AuflistenExport::Textdatei(liste, "Deutsch", "Englisch").size());
}

} // namespace

BENCHMARK(Lesen_Importliste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Lesen_JedeKarteEineLektion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Lesen_Zeilenteilen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Importieren_NeueKartei)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Einfügen_Importliste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Einfügen_SQLite)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(Speichern_Textdatei)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
