// Peak memory of reading a text file of 50 MB into the import list, against the file's size:
// ordinary rows, and a line of nothing but separators. Each case runs in a child process of its
// own, so that its peak is not hidden by what an earlier case took.
#include "import/Importliste.h"
#include "import/Leser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 Größe = 50 * 1000 * 1000;

// A file of about Größe bytes of the line Zeile (n the line's number), written in blocks.
QString schreiben(const QString& Name, const std::function<QByteArray(int)>& Zeile) {
    static QTemporaryDir ordner;
    const QString pfad = ordner.path() + "/" + Name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("Die Textdatei kann nicht geschrieben werden.");
    QByteArray block;
    for (int n = 0; f.size() + block.size() < Größe; ++n) {
        block += Zeile(n);
        if (block.size() > 1 << 20) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return pfad;
}

// Resident memory of this process now, in kilobytes.
long residentKB() {
    long seiten = 0, resident = 0;
    QFile statm("/proc/self/statm");
    if (statm.open(QIODevice::ReadOnly))
        QTextStream(&statm) >> seiten >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The peak resident memory of the reading, in kilobytes above the child's start. wait4 gives
// this child's own peak; RUSAGE_CHILDREN would give the largest of every child so far.
long spitzeBeimLesen(const QString& Datei) {
    const long start = residentKB();
    const pid_t kind = fork();
    if (kind == 0) {
        Leser::Lesevorgang vorgang;
        vorgang.Standardlektion = "Standardlektion";
        Importliste liste;
        liste.ZeilenSetzen(Leser::ÖffnenPerFilterIndex(Leser::Textdatei, Datei, vorgang).Zeilen);
        _exit(liste.rowCount() > 0 ? 0 : 1);
    }
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    return verbrauch.ru_maxrss - start;
}

void messen(benchmark::State& state, const QString& Datei) {
    const double größe = double(QFile(Datei).size());
    long spitze = 0;
    for (auto _ : state)
        spitze = spitzeBeimLesen(Datei);
    state.counters["Datei_MB"] = größe / 1e6;
    state.counters["Spitze_MB"] = double(spitze) * 1024 / 1e6;
    state.counters["Spitze_je_Dateibyte"] = double(spitze) * 1024 / größe;
}

void Speicher_GewoehnlicheZeilen(benchmark::State& state) {
    static const QString datei = schreiben("Zeilen.txt", [](int N) {
        const QByteArray n = QByteArray::number(N);
        return "Wort " + n + "; Bedeutung\tword " + n + " (meaning)\tLektion " +
               QByteArray::number(N % 20) + "\n";
    });
    messen(state, datei);
}

// One line of 50 MB of tabs.
void Speicher_NurTrennzeichen(benchmark::State& state) {
    static const QString datei = schreiben("Tabs.txt", [](int) { return QByteArray(4096, '\t'); });
    messen(state, datei);
}

} // namespace

BENCHMARK(Speicher_GewoehnlicheZeilen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Speicher_NurTrennzeichen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
