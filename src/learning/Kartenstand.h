#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class clsDatenbank;
class RowSet;

// A card's stored values in one direction exactly as they were read, damaged ones included:
// what a write must still find in the file, so that it never overwrites a change that another
// running Paukwerk made to the card in the meantime.
struct Kartenstand {
    QVariant Fach, LetztesLerndatum, Richtig, Falsch;
    QVariant Mutterwort, Fremdwort;

    // From the current row of a learning query (Lernkarten» / Lernkarten«).
    static Kartenstand AusZeile(const RowSet& Zeile);

    // Box, moment and counters, in the order of Lernspalten.
    QVariantList Lernwerte() const { return {Fach, LetztesLerndatum, Richtig, Falsch}; }
    // The learning values followed by the two sides, in the order of Alle.
    QVariantList Alle() const { return Lernwerte() << Mutterwort << Fremdwort; }
    // The direction's columns of Karteikarten for box, moment and counters.
    static QStringList Lernspalten(int Richtung);
    static QStringList AlleSpalten(int Richtung) {
        return Lernspalten(Richtung) << "Mutterwort"
                                     << "Fremdwort";
    }
};

enum class Kartenschreiben { Geschrieben, Verändert, Fehlgeschlagen };

// Sets the columns Spalten of card Nr to Werte in one statement, only while the columns
// Geprüft still hold Erwartet (compared as stored: type, case and NULL count). Verändert when
// they do not or the card is gone: nothing is written then. Fehlgeschlagen when the statement
// failed (reported by the connection).
Kartenschreiben KarteSchreiben(clsDatenbank& Db, qint32 Nr, const QStringList& Spalten,
                               const QVariantList& Werte, const QStringList& Geprüft,
                               const QVariantList& Erwartet);

inline const QString KarteVerändertMeldung =
    QStringLiteral("Diese Karteikarte wurde inzwischen in einem anderen Paukwerk gelernt oder "
                   "geändert; sie wird neu gelesen.");
