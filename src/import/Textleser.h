#pragma once

#include "import/Leser.h"

// The reader of word lists in text files ("*.txt", "*.csv", "*.tsv"), as spreadsheets and other
// flash-card programs write them: one card per line, the mother-tongue side in the first column,
// the foreign side in the second, a lesson in an optional third.
namespace Leser {

// Reads Datei into rows: UTF-8 (with or without BOM; UTF-16 with BOM), else Windows-1252. The
// separator comes from a "#separator:" line, else from the first lines: tab when it stands in
// every line, else comma or semicolon, whichever gives every line the same 2 or 3 columns
// (the comma when both do, unless its fields start with blanks as words after ", " do);
// fields may be quoted with double quotes (doubled inside, line breaks allowed). Header lines
// "#html:", "#columns:", "#tags column:", "#deck column:" (and "#... column:" of other
// columns) are understood and not read as cards. The lesson is the first tag of the tags
// column (LektionAlsTag), else the last part of the deck ("Englisch::Lektion 1"), else the
// third column unless "#columns:" names it as something else ("Notes"), else the default
// lesson; every row gets box 0 in both directions, today as both dates and zero counters.
// Empty lines are skipped. A line with too few columns or an empty side ends the reading:
// Fehler names the file, the line and why, and says that the lines from there on were not
// read; the rows before it are kept. A file with NUL bytes (no text) is refused. The file's
// lessons are the table "Lektionen" of the returned source, so that they are merged into the
// card file like those of any other source.
Leseergebnis TextdateiEinlesen(const QString& Datei, const Lesevorgang& Vorgang);

// Whether Datei is a text file, whatever file type was chosen for it: its name ends in .txt,
// .csv or .tsv, or its start holds text and no NUL bytes as every database file does.
bool IstTextdatei(const QString& Datei);

// A lesson name as one tag and back, so that every name survives the round trip: blanks
// become "_", an underscore "%5F" and a percent sign "%25".
QString LektionAlsTag(const QString& Lektion);
QString TagAlsLektion(const QString& Tag);

// An HTML field as plain text: tags removed, line breaks (<br>, <div>) as "; ", entities decoded.
QString HtmlAlsText(const QString& Html);

} // namespace Leser
