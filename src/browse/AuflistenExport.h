#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class AuflistenModell;

// The export of a listing: its rows in the listed order with the window's caption and status
// text, for a text editor (a text file) or a word processor (a document, frmAuflisten).
namespace AuflistenExport {

struct Karte {
    qint32 Nr = 0;
    QString Mutterwort;
    QString Fremdwort;
    QString Lektion;
};

struct Liste {
    QString Titel;  // the listing window's caption
    QString Status; // its status text: count and filters
    std::vector<Karte> Karten;
};

// Every row of the grid, in the grid's order.
Liste AusModell(const AuflistenModell& Modell, const QString& Titel, const QString& Status);

// The text file in UTF-8 with CR LF line ends: the caption, an empty line, one line per card
// "Nr TAB Mutterwort <> Fremdwort", an empty line and the status text. A line break inside a
// side becomes a blank, so that every card stays on its own line.
QByteArray EditorText(const Liste& Liste);

// A new, empty folder of its own in the temporary folder, which outlives the program, so that
// the program that opens an export still finds it; empty when none can be made. Removes the
// folders of exports older than an hour first.
QString Exportordner();
// Removes the folders of exports older than an hour (also at the program's start).
void AlteExportordnerEntfernen();
// Writes the file completely or not at all; false with a German reason in Fehler.
bool Schreiben(const QString& Pfad, const QByteArray& Inhalt, QString* Fehler);

} // namespace AuflistenExport
