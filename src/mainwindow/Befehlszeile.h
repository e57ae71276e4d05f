#pragma once

#include <QString>
#include <QStringList>

// The card file named on the command line ("paukwerk DATEI", also what the desktop passes when
// a card file is double-clicked), as an absolute path; empty when none is named. The first
// entry is the program. Options (starting with "-") are skipped, every argument after "--" is
// a file name, and a "file:" address stands for its local file. Further files are ignored.
QString Startdatei(const QStringList& Befehlszeile);

// What "paukwerk --help" (-h) or "paukwerk --version" (-v) prints instead of starting the
// program, in German; empty when the command line asks for neither. After "--" everything is a
// file name.
QString Befehlszeilenauskunft(const QStringList& Befehlszeile);

// Whether the command line asks for the reminder process ("paukwerk --erinnern") instead of
// the program; after "--" it is a file name.
bool ErinnerungGewünscht(const QStringList& Befehlszeile);
