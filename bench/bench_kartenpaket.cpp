// A shared deck package of 100,000 notes read into the import list (the goal: at most 2 s),
// beside its floor: the collection unpacked and its notes stepped through with SQLite alone.
#include "../tests/import/Paketbau.h"
#include "import/Importliste.h"
#include "import/Leser.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The reader's row count is checked against this number, so every generated note must come out as
// exactly one row.
constexpr int Notizen = 100000;

// The collection: twenty decks below one parent, every tenth note with HTML and a sound.
const QByteArray& sammlung() {
    // Built once, on the first call, and shared by both benchmarks, so they read the same notes.
    static const QByteArray daten = [] {
        // Deck ids run from 100 to 119 and match the `100 + i % 20` that each note is given below.
        std::map<qint64, QString> decks;
        for (int d = 0; d < 20; ++d)
            decks.emplace(100 + d, "Englisch::Lektion " + QString::number(d));
        std::vector<Paketbau::Notiz> notizen;
        notizen.reserve(Notizen);
        // This character separates the three fields within a note's text, so note 7 reads "Wort 7;
        // Bedeutung", the separator, "word 7", the separator, "Beispiel".
        const QString trenner(QChar(0x1f));
        for (int i = 0; i < Notizen; ++i) {
            const QString n = QString::number(i);
            // Notes 0, 10, 20 and so on, 10,000 in all, carry the HTML front and, on the back, a
            // "[sound:wN.mp3]" reference.
            const QString vorne = i % 10 ? "Wort " + n + "; Bedeutung"
                                         : "<div><b>Wort " + n + "</b><br>Bedeutung</div>";
            const QString hinten = i % 10 ? "word " + n : "word " + n + " [sound:w" + n + ".mp3]";
            // The third value grows by one with each note, so no two notes share it.
            notizen.push_back(
                {vorne + trenner + hinten + trenner + "Beispiel", 100 + i % 20, 1600000000000 + i});
        }
        return Paketbau::sammlung(notizen, decks);
    }();
    return daten;
}

const QString& paket() {
    // The folder lives until the program ends, so the package stays on disk for every iteration
    // and both benchmarks.
    static QTemporaryDir ordner;
    static const QString pfad = [] {
        const QString p = ordner.filePath("Englisch.apkg");
        // The media entry holds an empty JSON object, so the package lists no media files for the
        // sound references.
        Paketbau::zip(p, {{"collection.anki2", sammlung()}, {"media", "{}"}});
        return p;
    }();
    return pfad;
}

void Lesen_Importliste(benchmark::State& state) {
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = "Standardlektion";
    vorgang.Fortschritt = [](double, bool) {};
    // The list is kept across iterations, so each ZeilenSetzen replaces the rows of the iteration
    // before.
    Importliste liste;
    for (auto _ : state) {
        Leser::Leseergebnis e = Leser::ÖffnenPerFilterIndex(Leser::Kartenpaket, paket(), vorgang);
        // The run is skipped if any note is missing or any error is reported.
        if (e.Zeilen.size() != Notizen || !e.Fehler.isEmpty())
            state.SkipWithError("nicht alle Notizen gelesen");
        // The rows are moved into the list, not copied.
        liste.ZeilenSetzen(std::move(e.Zeilen));
        benchmark::DoNotOptimize(liste.rowCount());
    }
}

// The floor: the unpacked collection's notes stepped through, their fields taken as text.
void Lesen_NurSqlite(benchmark::State& state) {
    // The collection is written out once, before timing, so the loop measures only the reading of
    // notes.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("sammlung.db");
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(sammlung());
    f.close();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // Each iteration opens and closes the database, so the opening cost is counted, just as it
        // is in the reader.
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, flds FROM notes ORDER BY id", -1, &s, nullptr);
        qsizetype zeichen = 0;
        // Each field text is decoded to a QString, and the character counts are summed so the
        // decoding cannot be dropped.
        while (sqlite3_step(s) == SQLITE_ROW)
            zeichen += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                         sqlite3_column_bytes(s, 1))
                           .size();
        sqlite3_finalize(s);
        sqlite3_close(db);
        benchmark::DoNotOptimize(zeichen);
    }
}

} // namespace

// Real time, five iterations: the reader's work, unzipping included, is timed as a whole.
BENCHMARK(Lesen_Importliste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Lesen_NurSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
