#include "browse/SucheLauf.h"

#include "browse/SucheErgebnisse.h"

#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>
#include <numeric>
#include <utility>

// What the searching threads share with the window: the stop request, where each file stands
// and the hits of each file until the window takes them. Held by the threads too, so it
// outlives the window.
struct SucheLauf::Gemeinsam {
    explicit Gemeinsam(int Dateien)
        : stand(new Suche::Stand[size_t(Dateien)]), zeilen(size_t(Dateien)) {}
    std::atomic_bool stopp{false};
    std::unique_ptr<Suche::Stand[]> stand;
    // Written by the file's thread before its result is reported, read by the window after.
    std::vector<Suche::Zeilenliste> zeilen;
};

namespace {
// How often the rows found so far go into the list and the progress is shown.
constexpr int TaktMs = 100;
} // namespace

SucheLauf::SucheLauf(SucheErgebnisse& Ergebnisse, QObject* parent)
    : QObject(parent), ergebnisse(Ergebnisse), takt(new QTimer(this)) {
    takt->setInterval(TaktMs);
    connect(takt, &QTimer::timeout, this, &SucheLauf::Zwischenstand);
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
    seiten = 0;
    übersprungen.clear();
    dateien = Dateien;
    abgeholt = QList<bool>(Dateien.size(), false);
    gemeinsam = std::make_shared<Gemeinsam>(int(Dateien.size()));

    QList<int> positionen(Dateien.size());
    std::iota(positionen.begin(), positionen.end(), 0);
    auto g = gemeinsam;
    wächter.setFuture(QtConcurrent::mapped(positionen, [g, Auftrag, Dateien](int Position) {
        Suche::Dateiergebnis e;
        if (g->stopp) {
            e.Angehalten = true;
            return e;
        }
        const Datei& d = Dateien[Position];
        e = Suche::DateiDurchsuchen(d.Index, d.Pfad, Auftrag, g->stopp,
                                    &g->stand[size_t(Position)]);
        g->zeilen[size_t(Position)] = std::move(e.Zeilen);
        e.Zeilen = {};
        return e;
    }));
    takt->start();
}

void SucheLauf::Anhalten() {
    if (läuft)
        gemeinsam->stopp = true;
}

void SucheLauf::Abwarten() {
    if (!läuft)
        return;
    wächter.waitForFinished();
    // The watcher tells of the end through the event loop; do its work now.
    Beenden();
}

void SucheLauf::DateiFertig(int Position) {
    if (!läuft || abgeholt[Position] || !wächter.future().isResultReadyAt(Position))
        return;
    abgeholt[Position] = true;
    const Suche::Dateiergebnis e = wächter.resultAt(Position);
    seiten += e.Seiten;
    abgebrochen = abgebrochen || e.Angehalten;
    ergebnisse.Anhängen(std::exchange(gemeinsam->zeilen[size_t(Position)], {}));
    const Datei& d = dateien[Position];
    if (!e.Fehler.isEmpty()) {
        ergebnisse.Anhängen({Suche::Fehlerzeile(d.Index, d.Pfad, e.Fehler)});
        übersprungen.insert(d.Index,
                            d.Pfad.isEmpty() ? d.Beschriftung : QFileInfo(d.Pfad).fileName());
    }
    emit Zwischenstand();
}

void SucheLauf::Beenden() {
    if (!läuft)
        return;
    for (int i = 0; i < dateien.size(); ++i)
        DateiFertig(i);
    takt->stop();
    läuft = false;
    emit Fertig();
}

qint64 SucheLauf::Treffer() const {
    qint64 summe = 0;
    for (int i = 0; gemeinsam && i < dateien.size(); ++i)
        summe += gemeinsam->stand[size_t(i)].Treffer.load(std::memory_order_relaxed);
    return summe;
}

int SucheLauf::Fortschritt() const {
    if (!gemeinsam || dateien.isEmpty())
        return 0;
    qint64 summe = 0;
    for (int i = 0; i < dateien.size(); ++i)
        summe += std::max(0, gemeinsam->stand[size_t(i)].Promille.load());
    return int(summe / 10 / dateien.size());
}

QStringList SucheLauf::InArbeit() const {
    QStringList namen;
    if (!läuft)
        return namen;
    for (int i = 0; i < dateien.size(); ++i) {
        const int p = gemeinsam->stand[size_t(i)].Promille.load();
        if (p >= 0 && p < 1000)
            namen << dateien[i].Beschriftung;
    }
    return namen;
}

QStringList SucheLauf::Uebersprungen() const {
    return übersprungen.values();
}
