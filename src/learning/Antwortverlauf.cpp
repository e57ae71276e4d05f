#include "learning/Antwortverlauf.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "learning/Lernzeit.h"

namespace {

// The direction's columns of Karteikarten, in the order of Stand.
QString spalten(int Richtung) {
    const QString z = RichtungsZeichen(Richtung);
    return "\"Fach" + z + "\", LetztesLerndatum, \"Richtig" + z + "\", \"Falsch" + z + "\"";
}

} // namespace

std::optional<Antwortverlauf::Stand> Antwortverlauf::StandLesen(clsDatenbank& Db, int Richtung,
                                                                qint32 Nr) {
    const RowSetPtr rs =
        Db.Execute("SELECT " + spalten(Richtung) + " FROM Karteikarten WHERE Nr = ?", {Nr});
    if (!rs || rs->eof())
        return std::nullopt;
    return Stand{rs->value(0), rs->value(1), rs->value(2), rs->value(3)};
}

void Antwortverlauf::Merken(qint32 Nr, int Richtung, const Stand& Vorher, bool Richtig) {
    antworten.push_back({Nr, Richtung, Vorher, Richtig, einheit});
}

std::optional<Antwortverlauf::Antwort> Antwortverlauf::Zurücknehmen(clsDatenbank& Db,
                                                                    Lernzeit& Zeit) {
    if (antworten.empty())
        return std::nullopt;
    const Antwort a = antworten.back();
    const QString z = RichtungsZeichen(a.Richtung);
    // The stored values go back exactly as they were read, so bound rather than written out.
    const QString sql = "UPDATE Karteikarten SET \"Fach" + z +
                        "\" = ?, LetztesLerndatum = ?, "
                        "\"Richtig" +
                        z + "\" = ?, \"Falsch" + z + "\" = ? WHERE Nr = ?";
    const Stand& s = a.Vorher;
    if (!Db.Transaktion([&] {
            return Db.AusführenMitWerten(sql,
                                         {s.Fach, s.LetztesLerndatum, s.Richtig, s.Falsch, a.Nr});
        }))
        return std::nullopt;
    antworten.pop_back();
    if (a.Einheit == einheit)
        --(a.Richtig ? Zeit.LerneinheitRichtig : Zeit.LerneinheitFalsch);
    return a;
}
