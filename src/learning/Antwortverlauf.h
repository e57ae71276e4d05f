#pragma once

#include "learning/Kartenstand.h"

#include <QString>
#include <vector>

class clsDatenbank;
struct Lernzeit;

// The judged answers of the current learning session, newest last, each with what the card held
// before it, so that they can be taken back one after another. A session runs from the choice
// of a box until learning stops.
class Antwortverlauf {
public:
    struct Antwort {
        qint32 Nr = 0;
        int Richtung = 1;
        // What the card held before the answer (any stored value, even a damaged one, comes
        // back unchanged) and what the answer wrote.
        Kartenstand Vorher, Nachher;
        bool Richtig = false;
        int Einheit = 0; // the learning unit that counted it
    };

    void Merken(qint32 Nr, int Richtung, const Kartenstand& Vorher, const Kartenstand& Nachher,
                bool Richtig);
    bool Leer() const { return antworten.empty(); }
    // The session ended: nothing is left to take back.
    void Beenden() { antworten.clear(); }
    // The unit's counters started again from 0; answers counted before are not uncounted.
    void EinheitBeendet() { ++einheit; }

    // Takes the newest answer back: the card gets back its box, moment and counters, and Zeit
    // the answer's count if its unit still runs, into Zurückgenommen. Only while the card
    // still holds what the answer wrote (an edit of its sides since then stays); Verändert when
    // another running copy has changed it: the answer stays and leaves the list. Nothing has
    // changed either when the card file could not be written (Fehlgeschlagen, reported). There
    // must be an answer to take back.
    Kartenschreiben Zurücknehmen(clsDatenbank& Db, Lernzeit& Zeit, Antwort& Zurückgenommen);

private:
    std::vector<Antwort> antworten;
    int einheit = 0;
};

inline const QString NichtZurückgenommen =
    QStringLiteral("Die Antwort wurde nicht zurückgenommen; die Karteikarte und die Zähler "
                   "bleiben, wie sie waren.");
