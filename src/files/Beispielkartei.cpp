/*
 * Makes demonstration card files of German–English vocabulary. Anlegen copies a template and fills
 * it with two lessons built from the tables Alltag and Unterwegs. Kopieren copies the shipped
 * Englisch.PW and stamps every card with the current time, and ErsterStart does this when the card
 * folder has just been created. Both Anlegen and Kopieren refuse a target that already exists, and
 * they delete the new file again when a database step fails.
 */
#include "files/Beispielkartei.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "common/Uhr.h"

#include <QFile>

namespace Beispielkartei {

namespace {

// One card: deutsch is stored as Mutterwort and englisch as Fremdwort; alternatives within one
// side are separated by "; ".
struct Karte {
    const char* deutsch;
    const char* englisch;
};

const Karte Alltag[] = {
    {"das Haus", "house"},
    {"der Schlüssel", "key"},
    {"das Frühstück", "breakfast"},
    {"das Mittagessen", "lunch"},
    {"das Abendessen", "dinner; supper"},
    {"die Küche", "kitchen"},
    {"der Kühlschrank", "fridge; refrigerator"},
    {"die Arbeit", "work; job"},
    {"der Nachbar", "neighbour [BE]; neighbor [AE]"},
    {"einkaufen gehen", "to go shopping"},
    {"aufwachen", "to wake up"},
    {"müde", "tired"},
    {"pünktlich", "punctual; on time"},
    {"die Rechnung (im Restaurant)", "bill [BE]; check [AE]"},
    {"abspülen (Geschirr)", "to do the dishes; to wash up [BE]"},
    {"sich beeilen", "to hurry (up)"},
    {"der Termin (beim Arzt)", "appointment"},
    {"vergessen", "to forget"},
    {"leihen (jemandem etwas)", "to lend"},
    {"leihen (sich etwas)", "to borrow"},
    {"die Miete", "rent"},
    {"der Regenschirm", "umbrella"},
    {"das Handy", "mobile phone [BE]; cell phone [AE]"},
};

const Karte Unterwegs[] = {
    {"der Bahnhof", "station; railway station [BE]"},
    {"die Fahrkarte", "ticket"},
    {"der Flughafen", "airport"},
    {"das Gepäck", "luggage; baggage"},
    {"die Abfahrt", "departure"},
    {"die Ankunft", "arrival"},
    {"verpassen (Zug, Bus)", "to miss"},
    {"umsteigen", "to change (trains, buses)"},
    {"die Unterkunft", "accommodation"},
    {"das Einzelzimmer", "single room"},
    {"reservieren", "to book; to reserve"},
    {"die Straßenbahn", "tram [BE]; streetcar [AE]"},
    {"die U-Bahn", "underground [BE]; subway [AE]"},
    {"die Sehenswürdigkeit", "sight; place of interest"},
    {"geradeaus", "straight on; straight ahead"},
    {"links abbiegen", "to turn left"},
    {"die Kreuzung", "crossroads; junction; intersection [AE]"},
    {"der Reisepass", "passport"},
    {"der Zoll", "customs"},
    {"die Verspätung", "delay"},
    {"sich verlaufen", "to get lost"},
    {"der Stadtplan", "map; city map"},
};

// Doubles each single quote so the text can stand inside a quoted SQL literal: it's becomes it''s.
QString text(const char* Wert) {
    return QString::fromUtf8(Wert).replace('\'', "''");
}

// N is the table's length: 23 cards for Alltag and 22 for Unterwegs. The lesson is inserted with
// Wert True, so it is chosen for learning, and its Nr is read back by name. No row (eof) counts as
// failure, and each card gets the first row's Nr as its LektionenNr.
template <size_t N> bool lektion(clsDatenbank& Db, const char* Name, const Karte (&Karten)[N]) {
    if (!Db.Execute(
            QString("INSERT INTO Lektionen (Lektion, Wert) VALUES ('%1', True)").arg(text(Name))))
        return false;
    const auto nr =
        Db.Execute(QString("SELECT Nr FROM Lektionen WHERE Lektion = '%1'").arg(text(Name)));
    if (!nr || nr->eof())
        return false;
    for (const Karte& k : Karten)
        if (!Db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('" +
                        text(k.deutsch) + "', '" + text(k.englisch) + "', " +
                        nr->value(0).toString() + ")"))
            return false;
    return true;
}

} // namespace

bool Anlegen(const QString& Pfad, const QString& Vorlage, QString* Fehler) {
    if (QFile::exists(Pfad)) {
        *Fehler = "Die Datei gibt es schon: " + Pfad;
        return false;
    }
    // QFile::copy does not overwrite an existing file; the check above reports that case with its
    // own message.
    if (!QFile::copy(Vorlage, Pfad)) {
        *Fehler = "Die Vorlage " + Vorlage + " lässt sich nicht nach " + Pfad + " kopieren.";
        return false;
    }
    QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::WriteOwner);
    clsDatenbank db;
    const bool ok = db.DBOpen(Pfad, false) && lektion(db, "Lektion 1 - Alltag", Alltag) &&
                    lektion(db, "Lektion 2 - Unterwegs", Unterwegs);
    // The statements are not grouped in a transaction, so the half-filled copy is closed and
    // deleted, and Fehler holds the engine's last message.
    if (!ok) {
        *Fehler = db.AktionFehlermeldung();
        db.DBClose();
        QFile::remove(Pfad);
    }
    return ok;
}

QString Mitgeliefert() {
    return Pfade::Datenordner() + "/Englisch.PW";
}

bool Kopieren(const QString& Ziel, QString* Fehler) {
    if (QFile::exists(Ziel)) {
        *Fehler = "Die Datei gibt es schon: " + Ziel;
        return false;
    }
    if (!QFile::copy(Mitgeliefert(), Ziel)) {
        *Fehler = "Die Beispielkartei " + Mitgeliefert() + " lässt sich nicht nach " + Ziel +
                  " kopieren.";
        return false;
    }
    // The installed file is read-only for the user; the copy is the user's to learn with.
    QFile::setPermissions(Ziel, QFile::ReadOwner | QFile::WriteOwner);
    // The cards count as entered now, not on the day the program was built.
    const QString jetzt = Datum::text(Uhr::jetzt());
    // Eingabedatum and LetztesLerndatum get the same value, the never-learned state that the reset
    // also produces.
    clsDatenbank db;
    if (db.DBOpen(Ziel, false) && db.Execute("UPDATE Karteikarten SET Eingabedatum = '" + jetzt +
                                             "', LetztesLerndatum = '" + jetzt + "'"))
        return true;
    *Fehler = db.AktionFehlermeldung();
    db.DBClose();
    QFile::remove(Ziel);
    return false;
}

void ErsterStart() {
    bool neu = false;
    const QString ordner = Pfade::Kartenordner(&neu);
    // The copy happens only when Kartenordner reports through neu that the folder is new and
    // returns a non-empty path; an existing folder is left alone.
    if (!neu || ordner.isEmpty())
        return;
    // Without the demo the folder is simply empty, as it was before there was one.
    QString fehler;
    // A failed copy is not reported: fehler is never shown.
    Kopieren(ordner + "/Englisch.PW", &fehler);
}

} // namespace Beispielkartei
