#pragma once

#include <QString>
#include <optional>

class clsDatenbank;

// The counts behind the labels under the box buttons of the main window.
struct Fachzahlen {
    qint32 Alle = 0;       // cards of the box in all lessons
    qint32 Ausgewählt = 0; // cards of the box in the lessons chosen for learning
};

// Counts box Fach (0..6) of direction Richtung on the open card file; nullopt when a count
// failed (the connection has reported it).
std::optional<Fachzahlen> FachZählen(clsDatenbank& Db, int Richtung, int Fach);
// Under a learning box button "n/s (all)", under the Eingeben button (box 0) "n (all)".
QString FachLabel(int Fach, const Fachzahlen& Zahlen, int Fachgröße);
// "1.234 Karteikarten in Englisch, 45 davon in den ausgewählen Lektionen".
QString KarteiStatistik(clsDatenbank& Db, int Richtung, const QString& KarteiName);
