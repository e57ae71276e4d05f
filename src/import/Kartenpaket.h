#pragma once

#include "import/Leser.h"

// The reader of shared deck packages ("*.apkg"): a zip holding an SQLite collection
// ("collection.anki21", "collection.anki2", or in newer packages "collection.anki21b",
// compressed with zstd, beside a stub "collection.anki2" that only asks to update).
namespace Leser {

// What a package may be at most, and what its collection may unpack to.
constexpr qint64 GrößtesKartenpaket = qint64(2) << 30;
constexpr qint64 GrößteKartensammlung = qint64(1) << 30;

// Reads Datei into rows: one per note, its first field the mother-tongue side and its second
// the foreign side, HTML turned into text as for text files; media references ("[sound:...]",
// "<img ...>") are left out and counted in Status, as are notes without two text fields. The
// lesson is the last part of the deck of the note's first card (else the default lesson).
// Every row goes to the input box, entered when the note was made. The collection is unpacked
// into a private temporary folder and read from there; nothing else is unpacked. A package
// over 2 GB, with a path leading out of its folder, whose collection would unpack to more than
// 1 GB, a damaged zip and a collection that is none are refused with a German fault.
Leseergebnis KartenpaketEinlesen(const QString& Datei, const Lesevorgang& Vorgang);

} // namespace Leser
