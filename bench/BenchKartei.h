#pragma once

// Generated card files for the benchmarks, made once per size and kept for the run.
#include "Kartengenerator.h"
#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "import/Einfuegen.h"
#include "import/Importliste.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace BenchKartei {

// The moment the generated dates lead up to, and the benchmarks' "now".
inline const QDateTime jetzt(QDate(2026, 12, 16), QTime(10, 0));

inline QTemporaryDir& ordner() {
    static QTemporaryDir o;
    return o;
}

// A card file with Anzahl cards; the same file for every call with that size.
inline QString erzeugt(int Anzahl) {
    static std::map<int, QString> dateien;
    QString& datei = dateien[Anzahl];
    if (datei.isEmpty()) {
        datei = ordner().path() + QString("/bench%1.PW").arg(Anzahl);
        QString fehler;
        if (!Kartengenerator::erzeugen(datei, Anzahl, jetzt, &fehler))
            qFatal("%s", qPrintable(fehler));
    }
    return datei;
}

// A new, empty card file copied from the template.
inline QString neueKartei() {
    static int nr = 0;
    const QString datei = ordner().path() + QString("/neu%1.PW").arg(++nr);
    QFile::copy(Pfade::Vorlage(), datei);
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    return datei;
}

// The program's card file (cDBPW) is the generated one with Anzahl cards.
inline void öffnen(int Anzahl) {
    cDBPWFreigeben();
    if (!cDBPW().DBOpen(erzeugt(Anzahl), true))
        qFatal("Kartei nicht geöffnet");
}

// Binds the values to a counting statement, runs it and makes it ready for the next run.
inline qint64 zählen(sqlite3_stmt* Anweisung, std::initializer_list<double> Werte) {
    int i = 1;
    for (double w : Werte)
        sqlite3_bind_double(Anweisung, i++, w);
    sqlite3_step(Anweisung);
    const qint64 n = sqlite3_column_int64(Anweisung, 0);
    sqlite3_reset(Anweisung);
    return n;
}

// One prepared statement on a bare connection, for the floors.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    Anweisung(sqlite3* db, const QByteArray& sql) {
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
    }
    ~Anweisung() { sqlite3_finalize(s); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
    qint64 zahl(std::initializer_list<double> werte) { return zählen(s, werte); }
    void ausführen() {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
    }
};

// The floor of the import's insert: the rows in one transaction through one prepared INSERT on
// raw SQLite, into the card indexes as they are, or (IndizesDanach) with the indexes dropped
// before and built after the rows.
inline void einfügenSQLite(const QString& Datei, const std::vector<ImportZeile>& Zeilen,
                           bool IndizesDanach) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Datei.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::vector<QByteArray> indizes;
    if (IndizesDanach) {
        Anweisung liste(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                            "tbl_name = 'Karteikarten' AND sql IS NOT NULL");
        while (sqlite3_step(liste.s) == SQLITE_ROW) {
            indizes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(liste.s, 1)));
            const QByteArray weg =
                "DROP INDEX \"" +
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(liste.s, 0))) + "\"";
            sqlite3_exec(db, weg.constData(), nullptr, nullptr, nullptr);
        }
    }
    {
        Anweisung einfügen(db, "INSERT INTO Karteikarten (\"Fach»\", \"Fach«\", Mutterwort, "
                               "Fremdwort, Eingabedatum, LetztesLerndatum, \"Richtig»\", "
                               "\"Falsch»\", \"Richtig«\", \"Falsch«\", LektionenNr) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* s = einfügen.s;
        for (const ImportZeile& z : Zeilen) {
            const QByteArray m = z.Mutterwort.toUtf8(), f = z.Fremdwort.toUtf8();
            sqlite3_bind_int(s, 1, z.FachVor);
            sqlite3_bind_int(s, 2, z.FachZurück);
            sqlite3_bind_text(s, 3, m.constData(), int(m.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 4, f.constData(), int(f.size()), SQLITE_STATIC);
            sqlite3_bind_double(s, 5, z.Eingabedatum);
            sqlite3_bind_double(s, 6, z.LetztesLerndatum);
            sqlite3_bind_int(s, 7, z.RichtigVor);
            sqlite3_bind_int(s, 8, z.FalschVor);
            sqlite3_bind_int(s, 9, z.RichtigZurück);
            sqlite3_bind_int(s, 10, z.FalschZurück);
            sqlite3_bind_int(s, 11, 100);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    for (const QByteArray& anlegen : indizes)
        sqlite3_exec(db, anlegen.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each run stores the rows Holen gives into a new card file opened as the program's (cDBPW);
// opening and closing it are not timed, Holen is.
template <typename H> void inNeueKarteiEinfügen(benchmark::State& State, int FachIndex, H&& Holen) {
    for (auto _ : State) {
        State.PauseTiming();
        cDBPW().DBOpen(neueKartei(), true);
        State.ResumeTiming();
        if (!Einfügen::ZeilenEinfügen(cDBPW(), Holen(), FachIndex, {}, [](double, bool) {}))
            State.SkipWithError("Einfügen fehlgeschlagen");
        State.PauseTiming();
        cDBPW().DBClose();
        State.ResumeTiming();
    }
    cDBPWFreigeben();
}

} // namespace BenchKartei
