#pragma once

#include <QDateTime>
#include <QString>

// Writes a card file with Anzahl cards entered over the year up to Bis in the order of their
// numbers: the newest fifth waits in the input box of both directions, the others are spread
// over the learning boxes and the lexicon; five lessons, one not selected for learning.
namespace Kartengenerator {

bool erzeugen(const QString& Datei, int Anzahl, const QDateTime& Bis, QString* Fehler,
              unsigned Startwert = 1);

} // namespace Kartengenerator
