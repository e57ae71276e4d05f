#pragma once

// A card file for the learning tests: cards placed in boxes with fixed dates, on the
// program-wide connection, with the per-file settings at their defaults.
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "settings/KarteiEinstellungen.h"
#include "support/TestUmgebung.h"

#include <QDateTime>
#include <ostream>

class Lernkartei : public OffeneKarteiTest {
protected:
    // A card in box Fach» (and Fach«), entered and last learned at the given moments (default:
    // the first of the month, long rested).
    qint32 karte(QString mutter, QString fremd, int fach = 1, QDateTime gelernt = {},
                 int lektion = 100, QDateTime eingabe = {}) {
        if (!eingabe.isValid())
            eingabe = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
        if (!gelernt.isValid())
            gelernt = eingabe;
        cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, "
                        "Eingabedatum, LetztesLerndatum) VALUES ('" +
                        mutter.replace("'", "''") + "', '" + fremd.replace("'", "''") + "', " +
                        QString::number(lektion) + ", '" + Datum::text(eingabe) + "', '" +
                        Datum::text(gelernt) + "')");
        const qint32 nr =
            cDBPW().Execute("SELECT TOP 1 Nr FROM Karteikarten ORDER BY Nr DESC")->value(0).toInt();
        setze(nr, "Fach» = " + QString::number(fach));
        return nr;
    }
    void setze(qint32 nr, const QString& zuweisung) {
        cDBPW().Execute("UPDATE Karteikarten SET " + zuweisung +
                        " WHERE Nr = " + QString::number(nr));
    }
    QVariant spalte(qint32 nr, const QString& name) {
        return cDBPW()
            .Execute("SELECT * FROM Karteikarten WHERE Nr = " + QString::number(nr))
            ->value(name);
    }
    int fach(qint32 nr, const QString& richtung = "»") {
        return spalte(nr, "Fach" + richtung).toInt();
    }
    // A lesson that is not selected for learning.
    int abgewählteLektion() {
        cDBPW().Execute("INSERT INTO Lektionen (Lektion, Wert) VALUES ('Abgewählt', False)");
        return cDBPW()
            .Execute("SELECT Nr FROM Lektionen WHERE Lektion = 'Abgewählt'")
            ->value(0)
            .toInt();
    }
    KarteiEinstellungen& e() { return Einstellungen::Aktuell(); }
};
