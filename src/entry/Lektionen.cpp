/*
 * Reads and changes the rows of Lektionen on cDBPW() or on a given connection by building SQL
 * text, with names quoted by sqlText. Lookups go through ersterWert, which turns a closed
 * connection, a failed statement or an empty result into an invalid QVariant. Callers therefore
 * get an empty name or 0 in those cases.
 */
#include "entry/Lektionen.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"

namespace {

// Unlike the helper of the entry code, this one also adds the enclosing quotes: O'Neil becomes
// 'O''Neil'.
QString sqlText(QString Text) {
    return "'" + Text.replace('\'', "''") + "'";
}

// The first column of the first row, or an invalid value.
QVariant ersterWert(const QString& Sql, clsDatenbank* Verbindung) {
    // A null Verbindung falls back to the program's card file.
    clsDatenbank& db = Verbindung ? *Verbindung : cDBPW();
    if (!db.DBState())
        return {};
    const RowSetPtr zeilen = db.AbfrageStill(Sql);
    return zeilen && !zeilen->eof() ? zeilen->value(0) : QVariant();
}

// Bedingung is appended directly, so it must begin with a blank, as " WHERE Wert = True" does; an
// empty one counts every lesson.
int anzahl(const QString& Bedingung) {
    return ersterWert("SELECT COUNT (*) FROM Lektionen" + Bedingung, nullptr).toInt();
}

} // namespace

QString Lektion(int LektionNr, clsDatenbank* Verbindung) {
    return ersterWert("SELECT Lektion FROM Lektionen WHERE Nr = " + QString::number(LektionNr),
                      Verbindung)
        .toString();
}

int LektionNr(const QString& Lektion, clsDatenbank* Verbindung) {
    return ersterWert("SELECT Nr FROM Lektionen WHERE Lektion = " + sqlText(Lektion), Verbindung)
        .toInt();
}

QString LernLektionText() {
    // The equality test runs first, so with one lesson that is chosen, gewählt and alle are both 1
    // and the text is " / Alle Lektionen", not that lesson's name.
    const int gewählt = anzahl(" WHERE Wert = True");
    const int alle = anzahl("");
    if (gewählt == alle)
        return " / Alle Lektionen";
    if (gewählt > 1)
        return " / Mehrere Lektionen";
    if (gewählt == 1)
        return " / " +
               ersterWert("SELECT Lektion FROM Lektionen WHERE Wert = True", nullptr).toString();
    return {};
}

QString EingabeLektion(int StandardEingabeLektion, const QString& GemerkteLektion) {
    return StandardEingabeLektion == 0 ? GemerkteLektion : Lektion(StandardEingabeLektion);
}

bool LektionVorhanden(const QString& Name) {
    const RowSetPtr zeilen =
        cDBPW().Execute("SELECT * FROM Lektionen WHERE Lektion = " + sqlText(Name));
    if (!zeilen || zeilen->eof())
        return false;
    Dialoge::dienst().Meldung("'" + Name + "' ist schon vorhanden!", Dialoge::Knöpfe::OK,
                              Dialoge::Symbol::Ausruf);
    return true;
}

QString NeuerLektionsname(const QString& Eingabe) {
    const QString name = Eingabe.trimmed();
    if (name.isEmpty() || LektionVorhanden(name))
        return {};
    return name;
}

void LektionErstellen(const QString& Name) {
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES (" + sqlText(Name) + ")");
}

void LektionUmbenennen(int Nr, const QString& Name) {
    cDBPW().Execute("UPDATE Lektionen SET Lektion = " + sqlText(Name) +
                    " WHERE Nr = " + QString::number(Nr));
}

void LektionLöschen(int Nr) {
    cDBPW().Execute("DELETE FROM Lektionen WHERE Nr = " + QString::number(Nr));
}

void LektionWertSetzen(int Nr, bool Angekreuzt) {
    // True is stored as -1, which frmLektion's ListeFüllen reads as ticked because it tests for
    // non-zero.
    cDBPW().Execute("UPDATE Lektionen SET Wert = " + QString(Angekreuzt ? "-1" : "0") +
                    " WHERE Nr = " + QString::number(Nr));
}
