#include "browse/SucheLauf.h"

#include "browse/SucheErgebnisse.h"

#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>
#include <mutex>
#include <numeric>

// What the searching threads share with the window: the stop request, the rows not yet in the
// list and the position in each file. Held by the threads too, so it outlives the window.
struct SucheLauf::Gemeinsam {
    explicit Gemeinsam(int Dateien) : promille(new std::atomic_int[size_t(Dateien)]) {
        for (int i = 0; i < Dateien; ++i)
            promille[size_t(i)] = -1; // not started
    }
    std::atomic_bool stopp{false};
    std::mutex sperre;
    std::vector<Suche::Zeile> eingang;
    std::unique_ptr<std::atomic_int[]> promille;
};

namespace {
// How often the rows found so far go into the list and the progress is shown.
constexpr int TaktMs = 100;
} // namespace

SucheLauf::SucheLauf(SucheErgebnisse& Ergebnisse, QObject* parent)
    : QObject(parent), ergebnisse(Ergebnisse), takt(new QTimer(this)) {
    takt->setInterval(TaktMs);
    connect(takt, &QTimer::timeout, this, [this] {
        Abholen();
        emit Zwischenstand();
    });
    connect(&wächter, &QFutureWatcherBase::resultReadyAt, this, &SucheLauf::DateiFertig);
    connect(&wächter, &QFutureWatcherBase::finished, this, &SucheLauf::Beenden);
}

SucheLauf::~SucheLauf() {
    if (gemeinsam)
        gemeinsam->stopp = true;
    wächter.waitForFinished();
}

void SucheLauf::Starten(const Suche::Auftrag& Auftrag, const QList<Datei>& Dateien) {
    if (läuft)
        return;
    läuft = true;
    abgebrochen = false;
    treffer = 0;
    seiten = 0;
    übersprungen.clear();
    dateien = Dateien;
    gemeinsam = std::make_shared<Gemeinsam>(int(Dateien.size()));

    QList<int> positionen(Dateien.size());
    std::iota(positionen.begin(), positionen.end(), 0);
    auto g = gemeinsam;
    wächter.setFuture(QtConcurrent::mapped(positionen, [g, Auftrag, Dateien](int Position) {
        if (g->stopp)
            return Suche::Dateiergebnis{};
        g->promille[size_t(Position)] = 0;
        const Datei& d = Dateien[Position];
        return Suche::DateiDurchsuchen(
            d.Index, d.Pfad, Auftrag,
            [g](std::vector<Suche::Zeile>&& Zeilen) {
                const std::lock_guard schloss(g->sperre);
                if (g->eingang.empty())
                    g->eingang = std::move(Zeilen);
                else
                    std::move(Zeilen.begin(), Zeilen.end(), std::back_inserter(g->eingang));
            },
            g->stopp, &g->promille[size_t(Position)]);
    }));
    takt->start();
}

void SucheLauf::Anhalten() {
    if (!läuft)
        return;
    abgebrochen = true;
    gemeinsam->stopp = true;
}

void SucheLauf::Abwarten() {
    if (!läuft)
        return;
    wächter.waitForFinished();
    // The watcher tells of the end through the event loop; do its work now.
    for (int i = 0; i < dateien.size(); ++i)
        DateiFertig(i);
    Beenden();
}

void SucheLauf::Abholen() {
    if (!gemeinsam)
        return;
    std::vector<Suche::Zeile> neue;
    {
        const std::lock_guard schloss(gemeinsam->sperre);
        neue.swap(gemeinsam->eingang);
    }
    for (const Suche::Zeile& z : neue)
        treffer += z.art == Suche::Zeile::Art::Treffer;
    ergebnisse.Anhängen(std::move(neue));
}

void SucheLauf::DateiFertig(int Position) {
    if (!läuft || !wächter.future().isResultReadyAt(Position))
        return;
    const Suche::Dateiergebnis e = wächter.resultAt(Position);
    const Datei& d = dateien[Position];
    if (e.Fehler.isEmpty() || übersprungen.contains(d.Index))
        return;
    Abholen();
    std::vector<Suche::Zeile> fehler{Suche::Fehlerzeile(d.Index, d.Pfad, e.Fehler)};
    ergebnisse.Anhängen(std::move(fehler));
    übersprungen.insert(d.Index, d.Pfad.isEmpty() ? d.Beschriftung : QFileInfo(d.Pfad).fileName());
}

void SucheLauf::Beenden() {
    if (!läuft)
        return;
    takt->stop();
    Abholen();
    const auto ergebnisseDerDateien = wächter.future().results();
    for (const Suche::Dateiergebnis& e : ergebnisseDerDateien)
        seiten += e.Seiten;
    läuft = false;
    emit Fertig();
}

int SucheLauf::Fortschritt() const {
    if (!gemeinsam || dateien.isEmpty())
        return 0;
    qint64 summe = 0;
    for (int i = 0; i < dateien.size(); ++i)
        summe += std::max(0, gemeinsam->promille[size_t(i)].load());
    return int(summe / 10 / dateien.size());
}

QStringList SucheLauf::InArbeit() const {
    QStringList namen;
    if (!läuft)
        return namen;
    for (int i = 0; i < dateien.size(); ++i) {
        const int p = gemeinsam->promille[size_t(i)].load();
        if (p >= 0 && p < 1000)
            namen << dateien[i].Beschriftung;
    }
    return namen;
}

QStringList SucheLauf::Uebersprungen() const {
    return übersprungen.values();
}
