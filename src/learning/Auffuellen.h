#pragma once

#include <QString>

class clsDatenbank;

// Moving cards from the input box into the learning boxes, always in entry order and only for
// one direction.
namespace Auffüllen {

// Moves the first Anzahl input-box cards of the selected lessons into box 1; false when
// nothing was moved (no card waiting, Anzahl below 1, or a failed statement, reported).
bool Fach1AuffüllenMit(clsDatenbank& Db, int Richtung, int Anzahl);

// How many cards the menu item offers: box 1 up to its size, at most the waiting cards.
int Vorschlag(qint32 Wartend, qint32 Gefüllt, int Fachgröße1);
QString Frage(int Anzahl);
inline const QString VollGenug = QStringLiteral("Das erste Fach ist doch voll genug.");
inline const QString EingabefachLeer =
    QStringLiteral("Das erste Fach kann nicht aufgefüllt werden, weil das Eingabefach leer ist!");

// The maintenance buttons: the first 20 input-box cards of all lessons straight into box 2
// ("+1"), and every card of box 1 back into the input box ("leer").
void PlusEins(clsDatenbank& Db, int Richtung);
void Leeren(clsDatenbank& Db, int Richtung);

} // namespace Auffüllen
