#pragma once

#include "import/Leser.h"

// The reader of KVTML files, the XML vocabulary files of the KDE trainers: version 2
// (identifiers, entries with translations, lessons as nested containers) and the older version
// 1 (entries "e" with the original "o" and translations "t").
namespace Leser {

// Reads Datei into rows. With more than two languages Vorgang.SeitenWählen picks the two sides;
// the default mother tongue is the language whose locale is German ("de"), else the first.
// An entry's lesson is its lesson container, nested names joined by " - " (else the default
// lesson). Where the file holds grades for the two sides, they become boxes (grade 0 the input
// box, higher grades clipped to the boxes 1 to 5) with their counters and dates, and the
// target "1:1" is offered; without grades every row goes to the input box, entered today.
// Entries without a text for one of the sides, comments and examples are left out and counted
// in Status. A file that is no well-formed KVTML file gives a fault and no rows.
Leseergebnis KvtmlEinlesen(const QString& Datei, const Lesevorgang& Vorgang);

// Whether Datei starts as a KVTML file does, with the root element "kvtml".
bool IstKvtml(const QString& Datei);

} // namespace Leser
