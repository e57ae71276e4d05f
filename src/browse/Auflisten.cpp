/*
 * Builds the listing's SQL text and window texts from an AuflistenZustand, which these functions
 * read and, for filtering and sorting, update in place. Abfrage combines the box filter with the
 * lesson condition that LektionenFiltern stores, while Sortieren keeps the sort column and order
 * in the state for the grid to use. The text functions read the card file's current settings
 * through Einstellungen::Aktuell. Changes to one card come either as statement text (delete, move
 * back) or, for edits, through KarteSchreiben together with the sides read earlier.
 */
#include "browse/Auflisten.h"

#include "common/basAllgemein.h"
#include "settings/KarteiEinstellungen.h"

#include <QLocale>

namespace {

// Doubles each single quote, so the value becomes one SQL string literal: O'Neil gives 'O''Neil'.
QString sqlText(QString Text) {
    return "'" + Text.replace('\'', "''") + "'";
}

// The card's two sides follow the question after a blank line, each on its own line behind "-> ",
// with "\r" as the break.
QString kartenzeilen(const QString& Mutterwort, const QString& Fremdwort) {
    return "\r\r-> " + Mutterwort + "\r-> " + Fremdwort;
}

} // namespace

namespace Auflisten {

QString Abfrage(const AuflistenZustand& Z) {
    QStringList bedingungen;
    // The box is matched by its name from FachName, not by number; -1 adds no condition.
    if (Z.FachFilter >= 0)
        bedingungen << "Fachname = " + sqlText(FachName(Z.FachFilter));
    if (!Z.LektionFilter.isEmpty())
        bedingungen << Z.LektionFilter;
    // Conditions are joined with " And ", so a box and two lessons give WHERE Fachname = '…' And
    // (Lektion = 'a' OR Lektion = 'b'); the direction mark from RichtungsZeichen is appended to
    // the view name.
    const QString wo = bedingungen.isEmpty() ? QString() : " WHERE " + bedingungen.join(" And ");
    return "SELECT * FROM Auflisten" + RichtungsZeichen(Z.ListenRichtung) + wo + " ORDER BY Nr ASC";
}

void LektionenFiltern(AuflistenZustand& Z, const QStringList& Lektionen) {
    // An empty selection clears filter and hint rather than building an empty "()".
    if (Lektionen.isEmpty())
        return LektionFilterAufheben(Z);
    QStringList vergleiche;
    QStringList namen;
    for (const QString& lektion : Lektionen) {
        vergleiche << "Lektion = " + sqlText(lektion);
        // The hint's names are only shown in the status text, so they are quoted without escaping.
        namen << "'" + lektion + "'";
    }
    Z.LektionFilter = "(" + vergleiche.join(" OR ") + ")";
    Z.LektionHinweis = ", in den Lektionen:  " + namen.join(", ");
}

void LektionFilterAufheben(AuflistenZustand& Z) {
    Z.LektionFilter.clear();
    Z.LektionHinweis.clear();
}

void Sortieren(AuflistenZustand& Z, int Spalte, const QString& Spaltenname) {
    // Same column with any order but " DESC" turns to DESC, everything else to ASC: column 3 ASC,
    // click 3 gives DESC, again ASC, click 4 gives ASC. With SortSpalte 0 and SortFolge empty at
    // the start, a first click on column 0 gives DESC.
    Z.SortFolge = Spalte == Z.SortSpalte && Z.SortFolge != " DESC" ? " DESC" : " ASC";
    Z.SortSpalte = qint16(Spalte);
    Z.Sortierung = Spaltenname + Z.SortFolge + ", Nr ASC";
}

bool Absteigend(const AuflistenZustand& Z) {
    return Z.SortFolge == " DESC";
}

QString Richtungstext(int Richtung) {
    // Any direction other than 1 passes true, asking RichtungsName for the reversed pair.
    return RichtungsName(Einstellungen::Aktuell().Muttersprache, KarteiName(), Richtung != 1);
}

QString Fenstertitel() {
    return "Karteikarten für " + KarteiName() + " auflisten";
}

QString Registertext(int Richtung, bool Aktuell) {
    const QString zeichen = RichtungsZeichen(Richtung);
    return zeichen + (Aktuell ? " Aktuelle" : " Entgegengesetzte") + " Lernrichtung: (" +
           Richtungstext(Richtung) + ") " + zeichen;
}

QString Spaltentitel(int Spalte, const QString& Spaltenname, const AuflistenZustand& Z) {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const QString zeichen = RichtungsZeichen(Z.ListenRichtung);
    switch (Spalte) {
    case SpalteFach:
        return "Fach" + zeichen;
    case SpalteMutterwort:
        return e.Themengebiet ? "Frage" : e.Muttersprache;
    case SpalteFremdwort:
        return e.Themengebiet ? "Antwort" : KarteiName();
    case SpalteZuletztGelernt:
        return "Zuletzt gelernt";
    case SpalteRichtig:
    case SpalteFalsch:
        // The narrow header leaves its room to the sort mark.
        if (Z.SortSpalte == Spalte)
            return {};
        // The count columns carry their short caption followed by the direction mark.
        return (Spalte == SpalteRichtig ? "Ok" : " X") + zeichen;
    default:
        return Spaltenname;
    }
}

QString StatusText(const AuflistenZustand& Z, int Anzahl) {
    // The German locale groups thousands, so 100000 appears as "100.000".
    const QString n = QLocale(QLocale::German).toString(Anzahl);
    const QString karten = " Karteikarte" + Mehrzahl("n", Anzahl);
    // Without a box filter only the total and lesson hint; with one, the box name and the
    // direction as well.
    if (Z.FachFilter < 0)
        return "Insgesamt " + n + karten + Z.LektionHinweis;
    return n + karten + " im " + FachName(Z.FachFilter) + " für die Lernrichtung: (" +
           Richtungstext(Z.ListenRichtung) + ")" + Z.LektionHinweis;
}

QString Löschfrage(const QString& Mutterwort, const QString& Fremdwort) {
    return "Diese Karteikarte jetzt löschen?" + kartenzeilen(Mutterwort, Fremdwort);
}

QString Verschiebefrage(int Richtung, const QString& Mutterwort, const QString& Fremdwort) {
    return "Diese Karteikarte jetzt aus dem Lexikon ins Eingabefach, für die Lernrichtung " +
           Richtungstext(Richtung) + ", zurückschieben?" + kartenzeilen(Mutterwort, Fremdwort);
}

QString LöschAnweisung(qint32 Nr) {
    return "DELETE FROM Karteikarten WHERE Nr = " + QString::number(Nr);
}

QString VerschiebeAnweisung(int Richtung, qint32 Nr) {
    // Sets the direction's box column to 0, the input box, leaving the other direction untouched.
    return "UPDATE Karteikarten SET Fach" + RichtungsZeichen(Richtung) +
           " = 0 WHERE Nr = " + QString::number(Nr);
}

Kartenschreiben ÄnderungSpeichern(clsDatenbank& Db, qint32 Nr, const QVariantList& Gelesen,
                                  const QString& Mutterwort, const QString& Fremdwort,
                                  int LektionenNr) {
    QStringList spalten{"Mutterwort", "Fremdwort"};
    QVariantList werte{Mutterwort, Fremdwort};
    // LektionenNr 0 leaves the card's lesson as it is.
    if (LektionenNr != 0) {
        spalten << "LektionenNr";
        werte << LektionenNr;
    }
    // Only the two sides are checked against Gelesen, matching its two values; the lesson is
    // written without a check.
    return KarteSchreiben(Db, Nr, spalten, werte, {"Mutterwort", "Fremdwort"}, Gelesen);
}

} // namespace Auflisten
