#pragma once

#include "learning/Kartenstand.h"

#include <QString>
#include <QStringList>

// The rules of the card listing (frmAuflisten): which statement lists the cards, the lesson
// filter, the sort order and the texts the window shows. No widgets here.

// Filters, direction and sort order of one open listing; every opening starts fresh.
struct AuflistenZustand {
    qint16 FachFilter = -1;    // -1 all boxes, 0..6 one box
    QString LektionFilter;     // a parenthesised condition on Lektion, or empty
    QString LektionHinweis;    // status suffix naming the filtered lessons, or empty
    qint16 ListenRichtung = 1; // 1 for », 0 for «
    QString Sortierung = QStringLiteral("Nr ASC"); // the grid's order, as an ORDER BY list
    qint16 SortSpalte = 0;
    QString SortFolge; // " ASC", " DESC", or empty before the first sort
};

namespace Auflisten {

// Grid columns of the listing queries, by position.
enum Spalte : int {
    SpalteNr = 0,
    SpalteLektion = 1,
    SpalteFach = 2,
    SpalteMutterwort = 3,
    SpalteFremdwort = 4,
    SpalteEingabedatum = 5,
    SpalteZuletztGelernt = 6,
    SpalteRichtig = 7,
    SpalteFalsch = 8,
    AnzahlSpalten = 9,
};

// The statement for the state: the direction's listing query, restricted to the box (by its
// name) and the lessons, in the order of Nr. The grid puts the rows into the sort order itself
// (AuflistenModell): the card file's text order in SQL takes seconds for 100,000 cards.
QString Abfrage(const AuflistenZustand& Zustand);

// The lesson filter for the ticked lessons, in list order; none ticked lists every lesson.
void LektionenFiltern(AuflistenZustand& Zustand, const QStringList& Lektionen);
void LektionFilterAufheben(AuflistenZustand& Zustand);

// A click on the header of column Spalte (named Spaltenname in the row set): a new column sorts
// ascending, the sort column again toggles, with Nr ascending as the second key.
void Sortieren(AuflistenZustand& Zustand, int Spalte, const QString& Spaltenname);
bool Absteigend(const AuflistenZustand& Zustand);

// "Deutsch/Englisch" for the direction 1 of a language file, reversed for 0.
QString Richtungstext(int Richtung);
// "Karteikarten für Englisch auflisten"
QString Fenstertitel();
// Caption of the direction tab: Aktuell for the current learning direction, else the opposite.
QString Registertext(int Richtung, bool Aktuell);
// Header caption of a grid column; Spaltenname is the row set's name of that column.
QString Spaltentitel(int Spalte, const QString& Spaltenname, const AuflistenZustand& Zustand);
// Status panel 1: the count and the filters.
QString StatusText(const AuflistenZustand& Zustand, int Anzahl);

// The questions before deleting a card and before moving it back to the input box.
QString Löschfrage(const QString& Mutterwort, const QString& Fremdwort);
QString Verschiebefrage(int Richtung, const QString& Mutterwort, const QString& Fremdwort);

// The statements of the window's changes to one card.
QString LöschAnweisung(qint32 Nr);
QString VerschiebeAnweisung(int Richtung, qint32 Nr);
// Stores the edited sides of card Nr and its lesson (unless LektionenNr is 0), while the card
// still holds the sides Gelesen (Mutterwort, Fremdwort as listed): another running Paukwerk
// may have changed them since.
Kartenschreiben ÄnderungSpeichern(clsDatenbank& Db, qint32 Nr, const QVariantList& Gelesen,
                                  const QString& Mutterwort, const QString& Fremdwort,
                                  int LektionenNr);

} // namespace Auflisten
