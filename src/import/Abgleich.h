#pragma once

#include <QString>

class Zeilenquelle;
class clsDatenbank;

// Bringing a source's lessons and learning times into the card file the cards go to. Each
// returns the German report for the import question (empty, or ending with a line break "\r")
// and changes the target only when asked to.
namespace Abgleich {

// The source's lesson names (from Lektionen, else Wortschatz, else Kapitel), without chapter
// prefixes, that the target lacks: "Folgende Lektionen werden jetzt hinzugefügt: A, B!\r".
// With Hinzufügen they become lessons of the target.
QString LektionenAbgleichen(Zeilenquelle* Quelle, clsDatenbank& Ziel, bool Hinzufügen);

// "Die Lernzeitentabelle wird mit n Lerntagen aktualisiert!\r" for a source with learning
// days. With Zusammenführen each day's duration is added to the target's day, or the day is
// inserted.
QString LernzeitenAbgleichen(Zeilenquelle* Quelle, clsDatenbank& Ziel, bool Zusammenführen);

} // namespace Abgleich
