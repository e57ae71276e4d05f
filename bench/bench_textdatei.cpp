// Text files of 100,000 cards both ways: reading one into the import list beside its floor (the
// file decoded and cut at every line end and tab, nothing more), and the text of a listing of
// that size.
#include "browse/AuflistenTextdatei.h"
#include "import/Importliste.h"
#include "import/Leser.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Karten = 100000;

// The file the benchmarks read: tab-separated, with the header lines of other flash-card
// programs and a lesson out of twenty as tag; every tenth side quoted.
const QString& textdatei() {
    static QTemporaryDir ordner;
    static const QString datei = [] {
        const QString pfad = ordner.path() + "/Vokabeln.txt";
        QByteArray text = "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tTags\n";
        for (int i = 0; i < Karten; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray mutter =
                i % 10 ? "Wort " + n + "; Bedeutung" : "\"das \"\"Wort\"\" " + n + "\"";
            text +=
                mutter + "\tword " + n + " (meaning)\tLektion_" + QByteArray::number(i % 20) + "\n";
        }
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            qFatal("Die Textdatei kann nicht geschrieben werden.");
        return pfad;
    }();
    return datei;
}

void Lesen_Importliste(benchmark::State& state) {
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = "Standardlektion";
    vorgang.Fortschritt = [](double, bool) {};
    Importliste liste;
    for (auto _ : state) {
        Leser::Leseergebnis e = Leser::ÖffnenPerFilterIndex(Leser::Textdatei, textdatei(), vorgang);
        if (e.Zeilen.size() != Karten || !e.Fehler.isEmpty())
            state.SkipWithError("nicht alle Karten gelesen");
        liste.ZeilenSetzen(std::move(e.Zeilen));
        benchmark::DoNotOptimize(liste.rowCount());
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
BENCHMARK(Lesen_Zeilenteilen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Speichern_Textdatei)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
