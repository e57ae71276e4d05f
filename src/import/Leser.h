#pragma once

#include "import/Importliste.h"
#include "import/Zeilenquelle.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The readers of older card files and backups (those of foreign files are in FremdLeser.h):
// each turns the cards of a source into rows of the import list. Box names come from the card
// file open in cDBPW.
namespace Leser {

// The file types of the import's open dialog, counted from 1 as the dialog counts them.
enum Dateityp {
    FachDateien = 1, // box files up to version 2002.2.1
    Version2002 = 2, // one table per box
    Version2003 = 3, // table VokabelTabelle
    Version2004 = 4, // version 2004 and current, table Karteikarten
    Backup2003 = 5,  // table BackupTabelle
    Backup2004 = 6,  // table Karteikarten
    Textdatei = 7,   // a word list in a text file (Textleser.h)
    Kvtml = 8,       // a vocabulary file of the KDE trainers (KvtmlLeser.h)
    Kartenpaket = 9, // a shared deck package (Kartenpaket.h)
};
// The filter of the open dialog, in the order of Dateityp.
QString Dateifilter();

// The two languages of a file with several that become the sides, as indexes into its list of
// languages.
struct Seitenwahl {
    int Mutter = 0;
    int Fremd = 1;
};

struct Lesevorgang {
    // The button "Rechts / Links" is down: the two sides change places.
    bool Tauschen = false;
    // The name of lesson 100 of the open card file, for sources without lessons.
    QString Standardlektion;
    // Progress 0..100 after each row; Neuzeichnen every 200th row.
    std::function<void(double Prozent, bool Neuzeichnen)> Fortschritt;
    // Called about every tenth of a second while the reader of an Access/Jet file works, for
    // as long as its source stays open; false cancels the reading.
    std::function<bool()> Warten;
    // A file with more than two languages: the two the user takes, starting from Vorschlag;
    // nothing ends the reading without rows and without a fault. Unset: Vorschlag.
    std::function<std::optional<Seitenwahl>(const QStringList& Sprachen, Seitenwahl Vorschlag)>
        SeitenWählen;
};

struct Leseergebnis {
    std::vector<ImportZeile> Zeilen;
    qint32 QuellKartenAnzahl = 0;
    // Status panel 1; empty when the reader did not get so far.
    QString Status;
    // "1:1 in die gleichen Fächer importieren" makes sense (no card with box 88).
    bool EinsZuEins = true;
    // Empty when the reading went well; else the German description. Rows read before the
    // fault stay in Zeilen, unless the file turned out damaged: then there are none.
    QString Fehler;
    // The message may add that the file type chosen could be the wrong one.
    bool TypHinweis = true;
    // What the engine said about the fault, for the details of the message.
    QString Details;
    // What makes a file that read look damaged, one German sentence each (rows without key or
    // sides, lessons missing); the rows concerned carry their Mängel. Fewer rows than a table
    // counts are the reader's error. Empty for a file that reads well.
    QStringList Mängel;
    // The source stays open for the merges of lessons and learning times; nothing for box
    // files.
    std::unique_ptr<Zeilenquelle> Quelle;
};

// Opens the database file Datei as Ergebnis.Quelle; false (Fehler and Details set) when it
// cannot be opened.
bool QuelleÖffnen(const QString& Datei, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis);
// Ends a reading: a source that turned out damaged leaves no rows and is closed, its fault is
// the reading's.
void QuelleAbschließen(Leseergebnis& Ergebnis);

// The file type Datei is read as, whatever type Gewählt was chosen for it: a package by its
// name, a KVTML file by its name or root element, a word list as one (IstTextdatei), else
// Gewählt.
int Lesetyp(const QString& Datei, int Gewählt);

// Reads Datei with the reader of that file type.
Leseergebnis ÖffnenPerFilterIndex(int Typ, const QString& Datei, const Lesevorgang& Vorgang);

// The readers one by one. Titel is the file name as the dialog shows it.
void FachDateienEinlesen(const QString& Datei, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis);
void Version2002Einlesen(Zeilenquelle& Quelle, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis);
// Version 2003 (Tabelle VokabelTabelle or BackupTabelle) or 2004 (Karteikarten).
void DatenbankEinlesen(Zeilenquelle& Quelle, int Version, const QString& Tabelle,
                       const Lesevorgang& Vorgang, Leseergebnis& Ergebnis);

// "In Datei sind n Karteikarten", followed by what the file holds that no card takes over
// ("; nicht übernommen: 3 Kommentare, 1 Beispiel"); counts of 0 are not named.
struct Auslassung {
    qint64 Anzahl;
    const char* Einzahl;
    const char* Mehrzahl;
};
QString Dateistatus(const QString& Datei, qint64 Karten,
                    std::initializer_list<Auslassung> Ausgelassen = {});

// The bytes of the whole file Datei; empty and Fehler set when it is missing, cannot be read
// or is larger than 200 MB (Art names the files in the message: "Textdateien bis 200 MB").
QByteArray DateiLesen(const QString& Datei, const QString& Art, QString* Fehler);

// Bytes in Windows-1252, the code page of older files.
QString AusWindows1252(const QByteArray& Bytes);

// The text without the chapter prefixes "Lektion 1-10\" to "Lektion 101-110\" (exact case).
QString KapitelPräfixEntfernen(const QString& Text);
// A source's lesson name without chapter prefixes; Standard when nothing else is left.
QString Lektionsname(const QString& Name, const QString& Standard);

} // namespace Leser
