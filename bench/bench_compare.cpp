// Search and judgement speed of clsVergleichen over one million card sides.
#include "compare/clsVergleichen.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int Seiten = 1'000'000;

// Card sides as users write them: one to three alternatives, some with an explanation.
const std::vector<QString>& kartenseiten() {
    // Every timed iteration walks all of these sides, so items processed grow by one million per
    // iteration.
    static const std::vector<QString> seiten = [] {
        const QStringList wörter = {
            "Haus",       "Gebäude",     "Tür",        "Schlüssel",   "Straße",    "gehen",
            "laufen",     "schnell",     "Apfelbaum",  "Übersetzung", "Mädchen",   "the house",
            "to go",      "quickly",     "the key",    "to run",      "la maison", "aller",
            "Fahrradweg", "Bürgersteig", "Wörterbuch", "sich freuen", "begreifen", "verstehen"};
        const QStringList erklärungen = {"(der)",     "(die)",  "[ugs.]",
                                         "(Pl. -en)", "[fig.]", "(etw. tun)"};
        // A fixed seed, so each run of one build gets the same sides and the hit counts stay
        // comparable.
        std::mt19937 zufall(4711);
        auto wahl = [&](const QStringList& liste) {
            // Picks one entry of a non-empty list at random, from index 0 to size minus one.
            return liste[std::uniform_int_distribution<int>(0, liste.size() - 1)(zufall)];
        };
        std::vector<QString> s;
        s.reserve(Seiten);
        for (int i = 0; i < Seiten; ++i) {
            QStringList alternativen;
            const int anzahl = std::uniform_int_distribution<int>(1, 3)(zufall);
            for (int a = 0; a < anzahl; ++a)
                alternativen << wahl(wörter);
            QString seite = alternativen.join(QStringLiteral("; "));
            // Roughly one side in three gets an explanation after a space, e.g. "Haus; to go
            // (der)".
            if (zufall() % 3 == 0)
                seite += u' ' + wahl(erklärungen);
            s.push_back(seite);
        }
        return s;
    }();
    return seiten;
}

// Modus and Gross are set once; each iteration calls Los on every side with the same search text
// and adds Richtig() to the hits.
void durchsuchen(benchmark::State& state, int Modus, bool Gross, const QString& Suchtext) {
    const auto& seiten = kartenseiten();
    clsVergleichen v;
    v.setVergleichsModus(Modus);
    v.setGrossKleinschreibung(Gross);
    qint64 treffer = 0;
    for (auto _ : state) {
        for (const QString& seite : seiten) {
            v.Los(seite, Suchtext);
            treffer += v.Richtig();
        }
    }
    benchmark::DoNotOptimize(treffer);
    state.SetItemsProcessed(state.iterations() * qint64(seiten.size()));
    // Hits per pass: e.g. 3 iterations with 150,000 hits in total give 50,000.
    state.counters["Treffer"] = double(treffer) / double(state.iterations());
}

void BM_SucheIrgendwo(benchmark::State& state) {
    durchsuchen(state, clsVergleichen::ModusIrgendwo, false, QStringLiteral("straße"));
}
void BM_SucheIrgendwoGrossKlein(benchmark::State& state) {
    durchsuchen(state, clsVergleichen::ModusIrgendwo, true, QStringLiteral("Straße"));
}
void BM_SucheGanzesWort(benchmark::State& state) {
    durchsuchen(state, clsVergleichen::ModusGanzesWort, false, QStringLiteral("house"));
}

// A learning step judges one answer; measured over the same sides as typed answers.
void BM_Beurteilen(benchmark::State& state) {
    const auto& seiten = kartenseiten();
    clsVergleichen v;
    v.setVergleichsModus(clsVergleichen::ModusBeurteilen);
    v.AlternativModi(false, QStringLiteral("70%"), 0);
    for (auto _ : state) {
        for (const QString& seite : seiten)
            benchmark::DoNotOptimize(v.Los(seite, QStringLiteral("haus; gehen")));
    }
    state.SetItemsProcessed(state.iterations() * qint64(seiten.size()));
}

} // namespace

// One iteration is a full pass over the million sides, hence milliseconds.
BENCHMARK(BM_SucheIrgendwo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheIrgendwoGrossKlein)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheGanzesWort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beurteilen)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
