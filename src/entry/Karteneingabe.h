#pragma once

#include <QString>
#include <optional>
#include <utility>

class RowSet;
class clsVergleichen;

// Entering new cards: the checks and statements behind the Enter button in ModusEingeben and
// the take-back of the last card, on the program's card file (cDBPW). The windows only read
// and fill their text boxes.
namespace Karteneingabe {

// Before the input lesson of a card file is decided for the first time ("Standard
// Eingabe-Lektion" -1): a file without cards in user lessons asks once whether to enter in
// lessons; No makes the default lesson the input lesson for good. Afterwards the setting of
// Einstellungen::Aktuell() is 0 (ask for the lesson) or 100.
void EingabeLektionErstmalsKlären();
// The entry hint, unless the user switched it off; No switches it off for good.
void EingabeHinweisZeigen();

// The index (0 upper, 1 lower) of the first side that does not split into solution words, -1
// when both do. The comparison raises its Fehler with the reason, for its owner to show.
int UngültigeSeite(clsVergleichen& Vergleich, const QString& Oben, const QString& Unten);

// Cards whose mother-tongue side contains Mutterwort or whose foreign side contains Fremdwort,
// both taken literally: "%" and "_" typed by the user are no wildcards.
QString ÄhnlicheKartenSql(const QString& Mutterwort, const QString& Fremdwort);
// The new card goes into the input box of both directions; the card file sets the rest.
QString EinfügenSql(const QString& Mutterwort, const QString& Fremdwort, int LektionenNr);

// The question about one similar card, a row of Karteikarten, for the direction Richtung.
struct Frage {
    QString Titel;
    QString Text;
};
Frage ÄhnlicheKarteFrage(const RowSet& Zeile, int Richtung);

// Stores the typed pair as a new card of the lesson, after asking about each similar card in
// the order the card file returns them. The sides are stored trimmed, otherwise as typed.
// False when the user declined at a question or a statement failed (the connection has
// reported it); nothing is stored then.
bool Speichern(const QString& Mutterwort, const QString& Fremdwort, int Richtung, int LektionenNr);

// The two sides shortened for the status bar: the mother-tongue side a, the foreign side b.
std::pair<QString, QString> FürStatusleisteKürzen(QString a, QString b);
// The status text after a card was stored in the box named Fachname.
QString SpeicherMeldungText(const QString& Mutterwort, const QString& Fremdwort, bool Themengebiet,
                            const QString& Muttersprache, const QString& KarteiName,
                            const QString& Fachname);

// The status text about the card touched last (the one just stored or saved), which now lies
// in box Fach.
QString SpeicherMeldung(int Fach);

struct Seiten {
    QString Mutterwort;
    QString Fremdwort;
};
// Deletes the card stored last (the highest Nr) and returns its sides; empty when there is
// none or a statement failed (the connection has reported it).
std::optional<Seiten> LetzteKarteEntfernen();
// The status text after the take-back; Oben and Unten are the texts of the two boxes.
QString ZurückholMeldungText(const QString& Oben, const QString& Unten, const QString& Fachname);

} // namespace Karteneingabe
