#include "files/Beispielkartei.h"

#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"

#include <QFile>

namespace Beispielkartei {

namespace {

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

QString text(const char* Wert) {
    return QString::fromUtf8(Wert).replace('\'', "''");
}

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

bool Anlegen(const QString& Pfad, QString* Fehler) {
    if (QFile::exists(Pfad)) {
        *Fehler = "Die Datei gibt es schon: " + Pfad;
        return false;
    }
    if (!QFile::copy(Pfade::Vorlage(), Pfad)) {
        *Fehler =
            "Die Vorlage " + Pfade::Vorlage() + " lässt sich nicht nach " + Pfad + " kopieren.";
        return false;
    }
    QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::WriteOwner);
    clsDatenbank db;
    const bool ok = db.DBOpen(Pfad, false) && lektion(db, "Lektion 1 - Alltag", Alltag) &&
                    lektion(db, "Lektion 2 - Unterwegs", Unterwegs);
    if (!ok) {
        *Fehler = db.AktionFehlermeldung();
        db.DBClose();
        QFile::remove(Pfad);
    }
    return ok;
}

} // namespace Beispielkartei
