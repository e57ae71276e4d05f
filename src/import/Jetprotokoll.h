#pragma once

#include <QByteArray>
#include <QVariant>
#include <vector>

// The pipe between the program and its reader of Access/Jet files (paukwerk-jet), both ways in
// frames of typed values. A frame is its kind (one byte), the length of its body (4 bytes) and
// the body: the values one after the other, each its type (one byte) and its data:
//   'N' NULL; 'I' 64-bit integer; 'D' double (IEEE 754); 'T' text: length (4 bytes), UTF-8.
// Numbers are little-endian.
namespace Jetprotokoll {

enum Art : char {
    // Program to reader.
    Spalten = 'S', // table name: Antwort with the column names (none: no such table)
    Anzahl = 'N',  // table name: Antwort with the row count (-1: no such table)
    Zeilen = 'Z',  // table name, column names: a Zeile frame per row, then Ende
    Halt = 'H',    // while rows come: send no more (Ende follows)
    // Reader to program.
    Antwort = 'A', // the answer; the first one after the start says that the file is open
    Zeile = 'R',   // one row, its values in the order asked for
    Ende = 'E',    // the rows are done: empty, or the German fault
    Fehler = 'F',  // the file cannot be read: the German fault; the reader ends
};

using Werte = std::vector<QVariant>;

// A frame larger than this is garbage (a row of card texts is a few kilobytes).
constexpr qsizetype GrößterRahmen = 64 << 20;

// Appends the frame to Puffer. Values other than NULL, integers and doubles go as text; a
// QByteArray is taken for UTF-8 as it is.
void anhängen(QByteArray& Puffer, char Art, const Werte& Werte);

// The frame that starts at Anfang of Puffer: its size in bytes, its kind and values; 0 when
// the frame is not complete yet; -1 when the bytes are no frame.
qsizetype lesen(const QByteArray& Puffer, qsizetype Anfang, char* Art, Werte* Werte);

} // namespace Jetprotokoll
