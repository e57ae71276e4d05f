#pragma once

#include <QDateTime>
#include <QString>

// Writes a card file with Anzahl cards spread over all boxes of both directions, five lessons
// (one not selected for learning) and a year of input and learning dates up to Bis.
namespace Kartengenerator {

bool erzeugen(const QString& Datei, int Anzahl, const QDateTime& Bis, QString* Fehler,
              unsigned Startwert = 1);

} // namespace Kartengenerator
