#pragma once

#include "import/Leser.h"

// The reader of word lists in text files ("*.txt", "*.csv", "*.tsv"), as spreadsheets and other
// flash-card programs write them: one card per line, the mother-tongue side in the first column,
// the foreign side in the second, a lesson in an optional third.
namespace Leser {

// Reads Datei into rows: UTF-8 (with or without BOM; UTF-16 with BOM), else Windows-1252. The
// separator comes from a "#separator:" line, else from the first lines (tab, semicolon, comma,
// in that order); fields may be quoted with double quotes (doubled inside, line breaks
// allowed). Header lines "#html:", "#columns:", "#tags column:" (and "#... column:" of other
// columns) are understood and not read as cards. The lesson is the first tag of the tags column
// (underscores as blanks), else the third column, else the default lesson; every row gets box 0
// in both directions, today as both dates and zero counters. Empty lines are skipped. A line
// with one column or an empty side ends the reading with "Datei, Zeile n: ..." in Fehler, the
// rows before it kept; a file with NUL bytes (no text) is refused. The file's lessons are the
// table "Lektionen" of the returned source, so that they are merged into the card file like
// those of any other source.
Leseergebnis TextdateiEinlesen(const QString& Datei, const Lesevorgang& Vorgang);

// An HTML field as plain text: tags removed, line breaks (<br>, <div>) as "; ", entities decoded.
QString HtmlAlsText(const QString& Html);

} // namespace Leser
