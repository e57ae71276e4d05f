/*
 * Keeps an in-memory image of each card's box per direction, its lesson and its last learning day,
 * and answers the box counts from it. aufStand either reads all cards or reads back only the rows
 * that vormerken noted, then always rereads the selected lessons. Counts add up per-lesson day
 * lists, which aufnehmen and entfernen keep sorted.
 */
#include "cardfile/Kartenbestand.h"

#include "cardfile/Datum.h"
#include "cardfile/Verbindung.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {

// The whole number a value equals when compared with one ("Fach = 3", "L.Nr = K.LektionenNr").
std::optional<qint64> ganzzahl(sqlite3_stmt* Anweisung, int Spalte) {
    switch (sqlite3_column_type(Anweisung, Spalte)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(Anweisung, Spalte);
    case SQLITE_FLOAT: {
        const double wert = sqlite3_column_double(Anweisung, Spalte);
        // Only whole values inside the qint64 range count: 3.0 gives 3, while 3.5 gives none.
        if (wert == std::floor(wert) && std::fabs(wert) < 9.2e18)
            return qint64(wert);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The day a date counts for when compared with the start of a day: a number below a whole day
// number exactly when its floor is. NULL and text are below no number.
double tag(sqlite3_stmt* Anweisung, int Spalte) {
    const int typ = sqlite3_column_type(Anweisung, Spalte);
    if (typ != SQLITE_INTEGER && typ != SQLITE_FLOAT)
        return std::numeric_limits<double>::infinity();
    return std::floor(sqlite3_column_double(Anweisung, Spalte));
}

qint8 fach(sqlite3_stmt* Anweisung, int Spalte) {
    const std::optional<qint64> wert = ganzzahl(Anweisung, Spalte);
    // Any value that is not a whole number from 0 to 6, NULL included, goes to box 7 (Andere).
    return wert && *wert >= 0 && *wert <= 6 ? qint8(*wert) : qint8(7);
}

int richtung(int Richtung) {
    return Richtung == 1 ? 1 : 0;
}

} // namespace

qint32 Kartenbestand::Alle(int Richtung, int Fach) const {
    return summe(Richtung, Fach, false, [](const auto& tage) { return tage.size(); });
}

qint32 Kartenbestand::Gewählt(int Richtung, int Fach) const {
    return summe(Richtung, Fach, true, [](const auto& tage) { return tage.size(); });
}

qint32 Kartenbestand::GewähltVorDemTag(int Richtung, int Fach, const QDateTime& Moment) const {
    // Moment 2.1.1900 15:00 is 3.625, so the bound is 3; a card whose day is 2 counts, one whose
    // day is 3 does not.
    const double grenze = std::floor(Datum::zuZahl(Moment));
    return summe(Richtung, Fach, true, [grenze](const auto& tage) {
        return std::lower_bound(tage.begin(), tage.end(), grenze) - tage.begin();
    });
}

qint32 Kartenbestand::GewählteKarten() const {
    qint32 n = 0;
    // Each card sits in exactly one box per direction, so summing direction 1 over boxes 0..7
    // counts each selected card once.
    for (int f = 0; f <= Andere; ++f)
        n += Gewählt(1, f);
    return n;
}

template <typename Zahl>
qint32 Kartenbestand::summe(int Richtung, int Fach, bool NurGewählt, Zahl Je) const {
    if (Fach < 0 || Fach > Andere)
        return 0;
    qint64 n = 0;
    for (const auto& [lektion, tage] : fächer[richtung(Richtung)][Fach])
        if (!NurGewählt || istGewählt(lektion))
            n += qint64(Je(tage));
    return qint32(n);
}

bool Kartenbestand::istGewählt(const Lektion& L) const {
    // A missing lesson number never counts as selected; binary_search relies on aufStand having
    // sorted gewählt.
    return L && std::binary_search(gewählt.begin(), gewählt.end(), *L);
}

bool Kartenbestand::aufStand(Verbindung& V, bool Dauerhaft, QString* Fehler) {
    qint64 daten = 0, schema = 0;
    if (!V.durchlaufen(
            "SELECT * FROM pragma_data_version, pragma_schema_version",
            [&](sqlite3_stmt* s) {
                daten = sqlite3_column_int64(s, 0);
                schema = sqlite3_column_int64(s, 1);
                return true;
            },
            Fehler))
        return false;
    // Another connection wrote the file, or its tables changed: any card may differ.
    if (daten != datenVersion || schema != schemaVersion)
        gelesen = false;
    // The selected lessons are read again on every call, since their Wert is not tracked between
    // calls.
    gewählt.clear();
    const bool gelungen = (gelesen ? vorgemerkteLesen(V, Fehler) : alleLesen(V, Fehler)) &&
                          V.durchlaufen(
                              "SELECT Nr FROM Lektionen WHERE Wert <> 0",
                              [&](sqlite3_stmt* s) {
                                  if (const std::optional<qint64> nr = ganzzahl(s, 0))
                                      gewählt.push_back(*nr);
                                  return true;
                              },
                              Fehler);
    std::sort(gewählt.begin(), gewählt.end());
    datenVersion = daten;
    schemaVersion = schema;
    // After a failure, or when the caller's transaction may still roll back, the next call reads
    // everything again.
    gelesen = gelungen && Dauerhaft;
    return gelungen;
}

void Kartenbestand::vormerken(qint64 Nr) {
    // Without a valid image the next aufStand reads everything anyway, so there is nothing to
    // note.
    if (!gelesen)
        return;
    vorgemerkt.push_back(Nr);
    // Reading the cards one by one would take longer than reading them all.
    if (vorgemerkt.size() > 1000 + karten.size() / 8) {
        gelesen = false;
        vorgemerkt.clear();
    }
}

bool Kartenbestand::alleLesen(Verbindung& V, QString* Fehler) {
    karten.clear();
    vorgemerkt.clear();
    for (Fächer& f : fächer)
        for (auto& lektionen : f)
            lektionen.clear();
    // Each scan is answered from an index, without reading the card texts.
    if (!V.durchlaufen(
            "SELECT Nr, Fach», LektionenNr, LetztesLerndatum FROM Karteikarten",
            [&](sqlite3_stmt* s) {
                Karte& k = karten[sqlite3_column_int64(s, 0)];
                k.fach[1] = fach(s, 1);
                k.lektion = ganzzahl(s, 2);
                k.tag = tag(s, 3);
                return true;
            },
            Fehler) ||
        !V.durchlaufen(
            "SELECT Nr, Fach« FROM Karteikarten",
            [&](sqlite3_stmt* s) {
                karten[sqlite3_column_int64(s, 0)].fach[0] = fach(s, 1);
                return true;
            },
            Fehler))
        return false;
    for (const auto& [nr, k] : karten)
        for (int r : {0, 1})
            fächer[r][k.fach[r]][k.lektion].push_back(k.tag);
    for (Fächer& f : fächer)
        for (auto& lektionen : f)
            for (auto& [lektion, tage] : lektionen)
                std::sort(tage.begin(), tage.end());
    return true;
}

bool Kartenbestand::vorgemerkteLesen(Verbindung& V, QString* Fehler) {
    if (vorgemerkt.empty())
        return true;
    std::sort(vorgemerkt.begin(), vorgemerkt.end());
    vorgemerkt.erase(std::unique(vorgemerkt.begin(), vorgemerkt.end()), vorgemerkt.end());
    QJsonArray nummern;
    for (qint64 nr : vorgemerkt) {
        // Each noted card leaves the image first; those still in the table come back through
        // aufnehmen, and deleted ones stay out.
        entfernen(nr);
        nummern.append(nr);
    }
    vorgemerkt.clear();
    // A card not found was deleted.
    return V.durchlaufen(
        "SELECT Nr, Fach», Fach«, LektionenNr, LetztesLerndatum FROM Karteikarten "
        "WHERE Nr IN (SELECT value FROM json_each(?))",
        [&](sqlite3_stmt* s) {
            Karte k;
            // Index 0 holds the « box (column 2) and index 1 the » box (column 1).
            k.fach = {fach(s, 2), fach(s, 1)};
            k.lektion = ganzzahl(s, 3);
            k.tag = tag(s, 4);
            aufnehmen(sqlite3_column_int64(s, 0), k);
            return true;
        },
        Fehler, {QString::fromUtf8(QJsonDocument(nummern).toJson(QJsonDocument::Compact))});
}

void Kartenbestand::aufnehmen(qint64 Nr, const Karte& K) {
    // Expects Nr to be absent from the image, otherwise its days would be listed twice;
    // vorgemerkteLesen removes every number first.
    karten[Nr] = K;
    for (int r : {0, 1}) {
        std::vector<double>& tage = fächer[r][K.fach[r]][K.lektion];
        // upper_bound keeps each list sorted, which lower_bound relies on both in the counts and
        // in entfernen.
        tage.insert(std::upper_bound(tage.begin(), tage.end(), K.tag), K.tag);
    }
}

void Kartenbestand::entfernen(qint64 Nr) {
    const auto karte = karten.find(Nr);
    if (karte == karten.end())
        return;
    const Karte& k = karte->second;
    for (int r : {0, 1}) {
        std::vector<double>& tage = fächer[r][k.fach[r]][k.lektion];
        // Equal days are interchangeable, so removing the first match of the card's day is enough.
        tage.erase(std::lower_bound(tage.begin(), tage.end(), k.tag));
    }
    karten.erase(karte);
}
