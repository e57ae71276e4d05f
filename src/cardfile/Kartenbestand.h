#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

class Verbindung;

// Box, lesson and day of last learning of every card of a card file, kept in memory so that the
// box buttons are counted with a few look-ups instead of passes over the cards. The counts are
// exactly those of the statements on the learning queries: a card counts as selected when its
// lesson number names a lesson with Wert <> 0. Kept in step with the file by Verbindung: rows
// this connection changes are read again, a change by another connection or to the schema
// reads everything again.
class Kartenbestand {
public:
    // Cards with box Fach (0..6) in direction Richtung (1 », 0 «) in all lessons: Karteikarten
    // WHERE Fach» = Fach.
    qint32 Alle(int Richtung, int Fach) const;
    // ... in the selected lessons: the learning query WHERE Fach = Fach.
    qint32 Gewählt(int Richtung, int Fach) const;
    // ... and last learned before the start of the day of Moment: AND LetztesLerndatum <
    // DATEVALUE(Moment).
    qint32 GewähltVorDemTag(int Richtung, int Fach, const QDateTime& Moment) const;
    // All cards, and those of the selected lessons (any box).
    qint32 Karten() const { return qint32(karten.size()); }
    qint32 GewählteKarten() const;

    // Brings the image up to the file inside the read transaction the caller holds. Outside a
    // transaction of its own caller (Dauerhaft) what it reads is committed and kept; inside one
    // it may still be rolled back, so it is read afresh next time.
    bool aufStand(Verbindung& V, bool Dauerhaft, QString* Fehler);
    // A row of Karteikarten was inserted, changed or deleted on this connection.
    void vormerken(qint64 Nr);

private:
    // A lesson number as the join with Lektionen sees it: none for a value no lesson number
    // can equal.
    using Lektion = std::optional<qint64>;
    static constexpr int Andere = 7; // a box value other than 0..6
    struct Karte {
        std::array<qint8, 2> fach{}; // index: direction
        Lektion lektion;
        double tag = 0; // whole day number; infinity when it is no number
    };
    // Per direction and box (0..6, Andere): per lesson the sorted days of its cards.
    using Fächer = std::array<std::map<Lektion, std::vector<double>>, 8>;

    std::unordered_map<qint64, Karte> karten;
    std::array<Fächer, 2> fächer;
    std::vector<qint64> gewählt; // sorted lesson numbers with Wert <> 0
    std::vector<qint64> vorgemerkt;
    bool gelesen = false;
    qint64 datenVersion = -1, schemaVersion = -1;

    bool alleLesen(Verbindung& V, QString* Fehler);
    bool vorgemerkteLesen(Verbindung& V, QString* Fehler);
    void aufnehmen(qint64 Nr, const Karte& K);
    void entfernen(qint64 Nr);
    bool istGewählt(const Lektion& L) const;
    template <typename Zahl> qint32 summe(int Richtung, int Fach, bool NurGewählt, Zahl Je) const;
};
