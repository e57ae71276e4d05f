#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class clsDatenbank;
struct Lernzeit;

// The judged answers of the current learning session, newest last, each with what the card held
// before it, so that they can be taken back one after another. A session runs from the choice
// of a box until learning stops.
class Antwortverlauf {
public:
    // A card's box, last-learned moment and counters of one direction, as the card file holds
    // them (any stored value, even a damaged one, comes back unchanged).
    struct Stand {
        QVariant Fach, LetztesLerndatum, Richtig, Falsch;
    };
    struct Antwort {
        qint32 Nr = 0;
        int Richtung = 1;
        Stand Vorher;
        bool Richtig = false;
        int Einheit = 0; // the learning unit that counted it
    };

    // Read before an answer moves the card; empty when the statement failed (reported) or the
    // card is not there.
    static std::optional<Stand> StandLesen(clsDatenbank& Db, int Richtung, qint32 Nr);

    void Merken(qint32 Nr, int Richtung, const Stand& Vorher, bool Richtig);
    bool Leer() const { return antworten.empty(); }
    // The session ended: nothing is left to take back.
    void Beenden() { antworten.clear(); }
    // The unit's counters started again from 0; answers counted before are not uncounted.
    void EinheitBeendet() { ++einheit; }

    // Takes the newest answer back in one transaction: the card gets back its stand, and Zeit
    // the answer's count if its unit still runs. Empty when there was none or the card file
    // could not be written (reported); then nothing has changed.
    std::optional<Antwort> Zurücknehmen(clsDatenbank& Db, Lernzeit& Zeit);

private:
    std::vector<Antwort> antworten;
    int einheit = 0;
};

inline const QString NichtZurückgenommen =
    QStringLiteral("Die Antwort wurde nicht zurückgenommen; die Karteikarte und die Zähler "
                   "bleiben, wie sie waren.");
