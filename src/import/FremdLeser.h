#pragma once

#include "import/Leser.h"

// The reader of another vocabulary program's files (Vokabeldateien "*.vt2" and Access files of
// the same layout): table Voc with the foreign word in its first and the mother-tongue word in
// its second column, named word groups in Wortschatz or, without those, chapters in Kapitel.
namespace Leser {

// The filter of the hidden panel's open dialog and the entry shown first (the ".vt2" files).
QString FremdDateifilter();
constexpr int FremdFilterVorwahl = 2;

// A Voc field as a card side: the text before the first line break (all of it when there is
// none), without "<" and ">", without surrounding blanks, every "," turned into the ";" that
// separates solution words.
QString FremdFeldBereinigen(const QString& Feld);

// Reads Datei into rows: one per word pair that has its group (as an inner join finds them),
// numbered in the order read, with the group's name as lesson (chapter prefixes removed) or
// the default lesson, box 0 in both directions, today as both dates and zero counters. The
// sides are never exchanged. Status is "n Karteikarten in Name"; the source stays open.
Leseergebnis FremdDateiEinlesen(const QString& Datei, const Lesevorgang& Vorgang);

} // namespace Leser
