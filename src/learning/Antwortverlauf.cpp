/*
 * Records each judged answer with the card's values before and after it and the current unit
 * number, and takes the newest back by writing the before-values only while the card still holds
 * the after-values.
 */
#include "learning/Antwortverlauf.h"

#include "learning/Lernzeit.h"

void Antwortverlauf::Merken(qint32 Nr, int Richtung, const Kartenstand& Vorher,
                            const Kartenstand& Nachher, bool Richtig) {
    antworten.push_back({Nr, Richtung, Vorher, Nachher, Richtig, einheit});
}

Kartenschreiben Antwortverlauf::Zurücknehmen(clsDatenbank& Db, Lernzeit& Zeit,
                                             Antwort& Zurückgenommen) {
    // Copied first, because the entry leaves the list only after a write that did not fail;
    // Fehlgeschlagen keeps it for another try.
    const Antwort a = antworten.back();
    const QStringList spalten = Kartenstand::Lernspalten(a.Richtung);
    const Kartenschreiben ergebnis =
        KarteSchreiben(Db, a.Nr, spalten, a.Vorher.Lernwerte(), spalten, a.Nachher.Lernwerte());
    if (ergebnis == Kartenschreiben::Fehlgeschlagen)
        return ergebnis;
    antworten.pop_back();
    // Only a written take-back of an answer from the still-running unit lowers a counter;
    // Verändert drops the answer without uncounting it.
    if (ergebnis == Kartenschreiben::Geschrieben && a.Einheit == einheit)
        --(a.Richtig ? Zeit.LerneinheitRichtig : Zeit.LerneinheitFalsch);
    Zurückgenommen = a;
    return ergebnis;
}
