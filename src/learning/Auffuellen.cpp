#include "learning/Auffuellen.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"

#include <QStringList>
#include <algorithm>

namespace Auffüllen {

namespace {

QString zahl(qint64 Wert) {
    return QString::number(Wert);
}

// The Nr of the last row, or empty when the statement failed or found nothing.
QString letzteNr(const RowSetPtr& Zeilen) {
    if (!Zeilen || Zeilen->recordCount() == 0)
        return {};
    Zeilen->moveLast();
    return zahl(Zeilen->value("Nr").toLongLong());
}

} // namespace

bool Fach1AuffüllenMit(clsDatenbank& Db, int Richtung, int Anzahl) {
    if (Anzahl < 1)
        return false;
    // Choice and move in one transaction, so that no other running copy moves a chosen card
    // in between.
    return Db.Transaktion([&] {
        const RowSetPtr gewählt =
            Db.Execute("SELECT TOP " + zahl(Anzahl) + " Nr FROM " + LernkartenAbfrage(Richtung) +
                       " WHERE Fach = 0 ORDER BY Nr");
        if (!gewählt || gewählt->recordCount() == 0)
            return false;
        QStringList nummern;
        for (gewählt->moveFirst(); !gewählt->eof(); gewählt->moveNext())
            nummern << zahl(gewählt->value("Nr").toLongLong());
        // Exactly the cards found, in their own column: an UPDATE through the learning query
        // would visit every card of the file.
        return Db.Execute("UPDATE Karteikarten SET Fach" + RichtungsZeichen(Richtung) +
                          " = 1 WHERE Nr IN (" + nummern.join(", ") + ")") != nullptr;
    });
}

int Vorschlag(qint32 Wartend, qint32 Gefüllt, int Fachgröße1) {
    return int(std::min<qint64>(qint64(Fachgröße1) - Gefüllt, Wartend));
}

QString Frage(int Anzahl) {
    return "Soll das erste Fach jetzt mit " + zahl(Anzahl) +
           " Karteikarten aus dem Eingabefach aufgefüllt werden?";
}

void PlusEins(clsDatenbank& Db, int Richtung) {
    const QString fach = "Fach" + RichtungsZeichen(Richtung);
    Db.Transaktion([&] {
        const QString letzte = letzteNr(
            Db.Execute("SELECT TOP 20  * FROM Karteikarten WHERE " + fach + " = 0 ORDER BY Nr"));
        return !letzte.isEmpty() && Db.Execute("UPDATE  Karteikarten SET " + fach + " = 2 WHERE " +
                                               fach + " = 0 AND  Nr <= " + letzte) != nullptr;
    });
}

void Leeren(clsDatenbank& Db, int Richtung) {
    const QString fach = "Fach" + RichtungsZeichen(Richtung);
    Db.Execute("UPDATE  Karteikarten SET " + fach + " = 0  WHERE " + fach + " = 1 ");
}

} // namespace Auffüllen
