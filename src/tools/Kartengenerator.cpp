/*
 * Builds a sample card file: it deletes Datei, creates it from the schema template, then inserts
 * five lessons and Anzahl cards in one transaction through a single prepared statement reused per
 * row. One mt19937 seeded with Startwert chooses boxes, lessons, wrong counts and learning dates,
 * so the same seed and Bis give the same cards. Card i is entered at an evenly spaced point in the
 * 365 days up to Bis. Cards from ersteWartende on stay in box 0, with their entry date as last
 * learning date.
 */
#include "Kartengenerator.h"

#include "cardfile/Datum.h"
#include "cardfile/Schema.h"
#include "cardfile/Verbindung.h"

#include <QFile>
#include <random>
#include <sqlite3.h>

namespace Kartengenerator {

namespace {
// Box of one direction for a card that has left the input box: a lexicon of about a third.
int fach(std::mt19937& zufall) {
    // Weights for boxes 1 to 6, 80 in all: box 6 gets 25/80 (about 31 %), boxes 2 to 5 get 12.5 %
    // each, box 1 about 19 %.
    static const int anteile[] = {15, 10, 10, 10, 10, 25};
    std::discrete_distribution<int> verteilung(std::begin(anteile), std::end(anteile));
    // The distribution yields 0 to 5; adding one maps that to boxes 1 to 6, so a learned card
    // never lands in box 0.
    return 1 + verteilung(zufall);
}

// The newest fifth of the cards waits in the input box, as it does for a learner who refills
// box 1 from time to time.
constexpr double AnteilEingabefach = 0.2;
} // namespace

bool erzeugen(const QString& Datei, int Anzahl, const QDateTime& Bis, QString* Fehler,
              unsigned Startwert) {
    QFile::remove(Datei);
    if (!Verbindung::neueDatei(Datei, Schema::vorlageSql(), Fehler))
        return false;
    Verbindung v;
    if (!v.öffnen(Datei, Fehler))
        return false;
    sqlite3* db = v.handle();
    // BEGIN opens the transaction that the COMMIT at the end closes, so all rows are written
    // together.
    sqlite3_exec(db,
                 "BEGIN; INSERT INTO Lektionen (Lektion, Wert) VALUES ('Lektion 1', -1), "
                 "('Lektion 2', -1), ('Lektion 3', -1), ('Lektion 4', -1), ('Lektion 5', 0);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, \"Fach»\", "
                       "\"Fach«\", \"Richtig»\", \"Falsch»\", \"Richtig«\", \"Falsch«\", "
                       "Eingabedatum, LetztesLerndatum) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &s, nullptr);
    std::mt19937 zufall(Startwert);
    const double ende = Datum::zuZahl(Bis);
    // Anzahl 100: int(20.0) = 20, ersteWartende = 81, so cards 81 to 100 wait. Anzahl 3: int(0.6)
    // = 0, ersteWartende = 4, so no card waits.
    const int ersteWartende = Anzahl - int(Anzahl * AnteilEingabefach) + 1;
    for (int i = 1; i <= Anzahl; ++i) {
        // Cards were entered in the order of their numbers over the last year.
        const double eingabe = std::round((ende - 365.0 * (Anzahl - i) / Anzahl) * 86400) / 86400;
        const bool gelernt = i < ersteWartende;
        const int hin = gelernt ? fach(zufall) : 0, her = gelernt ? fach(zufall) : 0;
        // A learned card was last learned a random step of a thousandth of the way between its
        // entry and Bis, also snapped to seconds.
        const double gelerntAm =
            gelernt
                ? std::round((eingabe + (ende - eingabe) * (zufall() % 1000) / 1000.0) * 86400) /
                      86400
                : eingabe;
        const QByteArray mutter = QString("Wort %1; Begriff %1 (Erklärung)").arg(i).toUtf8();
        const QByteArray fremd = QString("word %1 / term %1 [note]").arg(i).toUtf8();
        sqlite3_bind_text(s, 1, mutter.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, fremd.constData(), -1, SQLITE_TRANSIENT);
        // Every tenth card is in lesson 100, the others in 101 to 105.
        sqlite3_bind_int(s, 3, i % 10 == 0 ? 100 : 101 + int(zufall() % 5));
        sqlite3_bind_int(s, 4, hin);
        sqlite3_bind_int(s, 5, her);
        // Right counts equal the box number of that direction; wrong counts of 0 to 2 are given
        // only to cards above box 1.
        sqlite3_bind_int(s, 6, hin);
        sqlite3_bind_int(s, 7, hin > 1 ? int(zufall() % 3) : 0);
        sqlite3_bind_int(s, 8, her);
        sqlite3_bind_int(s, 9, her > 1 ? int(zufall() % 3) : 0);
        sqlite3_bind_double(s, 10, eingabe);
        sqlite3_bind_double(s, 11, gelerntAm);
        // Fehler must not be null here; the statement is finalized before returning.
        if (sqlite3_step(s) != SQLITE_DONE) {
            *Fehler = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(s);
            return false;
        }
        // Reset lets the same statement take the next row's bindings.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Kartengenerator
