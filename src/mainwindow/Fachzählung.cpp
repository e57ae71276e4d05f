/*
 * Counts the cards of one box for the labels under the box buttons and formats those labels and
 * the card file's statistics line. Every count goes through clsDatenbank::SelectCount. FachZählen
 * checks AktionFehlgeschlagen after each of its two counts and stops at the first failure.
 */
#include "mainwindow/Fachzählung.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"

#include <QLocale>

std::optional<Fachzahlen> FachZählen(clsDatenbank& Db, int Richtung, int Fach) {
    Fachzahlen zahlen;
    // Counts over the whole table. The column name joins "Fach" with the direction's sign, so box
    // 3 gives the condition "Fach" + sign + " = 3".
    zahlen.Alle = Db.SelectCount("Karteikarten", "Fach" + RichtungsZeichen(Richtung) + " = " +
                                                     QString::number(Fach));
    if (Db.AktionFehlgeschlagen())
        return std::nullopt;
    // This count runs over the learning-card query of the direction, whose rows carry a plain
    // "Fach" column.
    zahlen.Ausgewählt =
        Db.SelectCount(LernkartenAbfrage(Richtung), "Fach = " + QString::number(Fach));
    if (Db.AktionFehlgeschlagen())
        return std::nullopt;
    return zahlen;
}

QString FachLabel(int Fach, const Fachzahlen& Zahlen, int Fachgröße) {
    const QString alle = " (" + QString::number(Zahlen.Alle) + ")";
    // Box 0 has no size. With Ausgewählt 12, Alle 40 and Fachgröße 50, box 0 gives "12 (40)" and
    // box 2 gives "12/50 (40)".
    if (Fach == 0)
        return QString::number(Zahlen.Ausgewählt) + alle;
    return QString::number(Zahlen.Ausgewählt) + "/" + QString::number(Fachgröße) + alle;
}

QString KarteiStatistik(clsDatenbank& Db, int Richtung, const QString& KarteiName) {
    // Neither count is checked for failure here. The German locale groups thousands, so 1234 shows
    // as "1.234", while the selected count is printed without grouping.
    const qint32 gesamt = Db.SelectCount("Karteikarten");
    const qint32 ausgewählt = Db.SelectCount(LernkartenAbfrage(Richtung));
    return QLocale(QLocale::German).toString(gesamt) + " Karteikarten in " + KarteiName + ", " +
           QString::number(ausgewählt) + " davon in den ausgewählen Lektionen";
}
