#include "learning/Kartenstand.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"

Kartenstand Kartenstand::AusZeile(const RowSet& Zeile) {
    return {Zeile.value("Fach"),   Zeile.value("LetztesLerndatum"), Zeile.value("Richtig"),
            Zeile.value("Falsch"), Zeile.value("Mutterwort"),       Zeile.value("Fremdwort")};
}

QStringList Kartenstand::Lernspalten(int Richtung) {
    const QString z = RichtungsZeichen(Richtung);
    return {"\"Fach" + z + "\"", "LetztesLerndatum", "\"Richtig" + z + "\"", "\"Falsch" + z + "\""};
}

Kartenschreiben KarteSchreiben(clsDatenbank& Db, qint32 Nr, const QStringList& Spalten,
                               const QVariantList& Werte, const QStringList& Geprüft,
                               const QVariantList& Erwartet) {
    // Check and write are one statement, so no other writer can come between them. The sides
    // are compared as bytes: their own collation would take "haus" for "Haus".
    QString sql = "UPDATE Karteikarten SET " + Spalten.join(" = ?, ") + " = ? WHERE Nr = ?";
    for (const QString& spalte : Geprüft)
        sql += " AND " + spalte + " IS ? COLLATE BINARY";
    const RowSetPtr geändert =
        Db.Execute(sql + " RETURNING Nr", QVariantList(Werte) << Nr << Erwartet);
    if (!geändert)
        return Kartenschreiben::Fehlgeschlagen;
    return geändert->eof() ? Kartenschreiben::Verändert : Kartenschreiben::Geschrieben;
}
