/*
 * Free functions for one learning step, kept apart from the window and the engine state.
 * KarteZiehen and KarteLesen both go through ersteKarte, which turns the first row of the learning
 * query into a KarteikartenSatz plus a Kartenstand of the values as read. An answer then runs
 * Bewerten, NachDerAntwort and AntwortSpeichern in that order, and the Gelesen from the read
 * becomes the condition of the write. The rest builds the letter hint, the pacing and think-time
 * checks, and the message texts.
 */
#include "learning/Lernschritt.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "settings/KarteiEinstellungen.h"

#include <cmath>

namespace Lernschritt {

namespace {

QString zahl(qint64 Wert) {
    return QString::number(Wert);
}

QString warnung(int Fach, const QString& Grund) {
    return "Diese und die folgenen Karteikarten aus dem Fach " + zahl(Fach) +
           " wurden innerhalb der letzten 12 Stunden " + Grund +
           "\r\rSoll trotzdem aus diesem Fach gelernt werden?";
}

// Only the first row is used. A null row set or one already at eof gives empty.
// Kartenstand::AusZeile keeps the stored values that a later write must still find.
std::optional<GeleseneKarte> ersteKarte(const RowSetPtr& rs) {
    if (!rs || rs->eof())
        return std::nullopt;
    KarteikartenSatz k;
    k.Nr = rs->value("Nr").toInt();
    k.Fach = qint16(rs->value("Fach").toInt());
    k.Mutterwort = rs->value("Mutterwort").toString();
    k.Fremdwort = rs->value("Fremdwort").toString();
    k.Eingabedatum = Datum::ausZahl(rs->value("Eingabedatum").toDouble());
    k.LetztesLerndatum = Datum::ausZahl(rs->value("LetztesLerndatum").toDouble());
    k.Richtig = qint16(rs->value("Richtig").toInt());
    k.Falsch = qint16(rs->value("Falsch").toInt());
    k.Lektion = rs->value("Lektion").toString();
    return GeleseneKarte{k, Kartenstand::AusZeile(*rs)};
}

} // namespace

std::optional<GeleseneKarte> KarteZiehen(clsDatenbank& Db, int Richtung, int Fach) {
    // TOP 1 with this ORDER BY picks the card learned longest ago, with the lowest Nr among equal
    // dates. Fach goes into the statement as a number from zahl.
    return ersteKarte(Db.Execute("SELECT TOP 1 * FROM " + LernkartenAbfrage(Richtung) +
                                 " WHERE Fach = " + zahl(Fach) + " ORDER BY LetztesLerndatum, Nr"));
}

std::optional<GeleseneKarte> KarteLesen(clsDatenbank& Db, int Richtung, qint32 Nr) {
    // Nr is bound as a parameter, not spliced into the text.
    return ersteKarte(
        Db.Execute("SELECT * FROM " + LernkartenAbfrage(Richtung) + " WHERE Nr = ?", {Nr}));
}

QString Frage(const KarteikartenSatz& Karte, int Richtung) {
    // Any Richtung other than 1 counts as the reverse direction, here and in Lösung.
    return Richtung == 1 ? Karte.Mutterwort : Karte.Fremdwort;
}

QString Lösung(const KarteikartenSatz& Karte, int Richtung) {
    return Richtung == 1 ? Karte.Fremdwort : Karte.Mutterwort;
}

QString LerneinheitStatus(int Einheit, int Gelernt) {
    return "Eine Lerneinheit ist auf " + zahl(Einheit) +
           " Karteikarten eingestellt, davon sind jetzt " + zahl(Gelernt) + " gelernt worden.";
}

QString HurraMeldung(const QString& Fachname) {
    return "Hurra, jetzt ist es geschafft, das " + Fachname +
           " ist endlich leer.\rUm weitere Karteikarten lernen zu können muss ein anderes Fach "
           "ausgewählt werden.";
}

QString LösungswörterText(int Anzahl) {
    // Zero and negative counts also give an empty text.
    if (Anzahl <= 1)
        return {};
    return "Diese Eingabe erwartet " + zahl(Anzahl) +
           " Lösungswörter, jeweils mit einem Semikolon von einander getrennt!";
}

bool ErstKürzlichEingegeben(const KarteikartenSatz& Karte, const QDateTime& Jetzt) {
    // The comparison is strict, so a card entered exactly 12 hours before Jetzt gets no warning.
    // Example: with Jetzt at 20:00, a card entered at 08:30 is later than 08:00, so the result is
    // true.
    return Karte.Eingabedatum > Jetzt.addSecs(-12 * 3600);
}

bool ErstKürzlichGelernt(const KarteikartenSatz& Karte, const QDateTime& Jetzt) {
    return Karte.LetztesLerndatum > Jetzt.addSecs(-12 * 3600);
}

QString WarnungEingegeben(int Fach) {
    return warnung(Fach, "erst eingegeben.\rDiese Karteikarten sollten heute eigentlich nicht "
                         "mehr gelernt werden");
}

QString WarnungGelernt(int Fach) {
    return warnung(Fach, "schon gelernt.\rZu frühzeitiges Wiederholen entpricht nicht den "
                         "wissenschaftlichen Erkenntnissen der Lerntheorie.");
}

bool PauseFällig(int Gelernt, double Sekunden, const KarteiEinstellungen& E) {
    // Minutes are floored and must exceed the limit. With a limit of 30, 30 min 59 s floors to 30
    // and is not due, while 31 minutes is. The unit count uses >= instead. Each condition counts
    // only when its message flag is set.
    const qint64 ganzeMinuten = qint64(std::floor(Sekunden / 60));
    return (Gelernt >= E.VokabelnAmStück && E.MeldungVokabelnAmStück) ||
           (ganzeMinuten > E.MinutenAmStück && E.MeldungMinutenAmStück);
}

QString PauseMeldung(double Sekunden, int Richtig, int Falsch) {
    // This rounds to the nearest minute, while PauseFällig floors. So 29 min 45 s is reported as
    // 30 minutes.
    const qint64 minuten = qint64(std::nearbyint(Sekunden / 60));
    return "In den letzten " + zahl(minuten) + " Minuten wurden " + zahl(Richtig + Falsch) +
           " Karteikarten gelernt, davon waren " + zahl(Richtig) + " richtig und " + zahl(Falsch) +
           " falsch.\rEs ist Empfehlenswert jetzt eine kurze Pause einzulegen.\rJetzt wäre auch "
           "ein günstiger Moment neu zu entschieden, ob und mit welchem Fach weitergelernt "
           "werden soll.";
}

// A right answer from box 5 returns 6. A wrong answer on a card with no counts at all leaves both
// counters unchanged. Example: Richtig 0 and Falsch 0, answered wrong, stays 0/0 and returns box
// 1.
qint16 Bewerten(KarteikartenSatz& Karte, bool Richtig) {
    if (Richtig) {
        ++Karte.Richtig;
        return qint16(Karte.Fach + 1);
    }
    if (Karte.Richtig + Karte.Falsch > 0)
        ++Karte.Falsch;
    return 1;
}

Kartenstand NachDerAntwort(const Kartenstand& Gelesen, const KarteikartenSatz& Karte,
                           qint16 NeuesFach, const QDateTime& Jetzt) {
    // The moment is bound as its day number, so the statement is prepared only once.
    Kartenstand neu = Gelesen;
    // The copy of Gelesen keeps every value that is not set here as it was read.
    neu.Fach = NeuesFach;
    neu.LetztesLerndatum = Jetzt;
    neu.Richtig = Karte.Richtig;
    neu.Falsch = Karte.Falsch;
    return neu;
}

Kartenschreiben AntwortSpeichern(clsDatenbank& Db, int Richtung, qint32 Nr,
                                 const Kartenstand& Gelesen, const Kartenstand& Neu) {
    // Only the learning columns are written. The condition compares all columns of the direction
    // with Gelesen.Alle().
    return KarteSchreiben(Db, Nr, Kartenstand::Lernspalten(Richtung), Neu.Lernwerte(),
                          Kartenstand::AlleSpalten(Richtung), Gelesen.Alle());
}

Kartenschreiben BearbeitungSpeichern(clsDatenbank& Db, int Richtung, qint32 Nr,
                                     const Kartenstand& Gelesen, const QString& Mutterwort,
                                     const QString& Fremdwort) {
    return KarteSchreiben(Db, Nr, {"Mutterwort", "Fremdwort"},
                          {Mutterwort.trimmed(), Fremdwort.trimmed()},
                          Kartenstand::AlleSpalten(Richtung), Gelesen.Alle());
}

Buchstabenhilfe BuchstabenZeigen(int Stil, int Position, const QString& Lösung) {
    // left() returns the whole answer when Position is past its end. Example: Lösung "Haus" at
    // Position 2 gives "Ha" with the caret at 2 (style 0), "Ha" selected from 0 to 2 (style 1), or
    // "a" selected from 0 to 1 (style 2).
    const QString anfang = Lösung.left(Position);
    switch (Stil) {
    case 0:
        return {true, anfang, int(anfang.size()), 0};
    case 1:
        return {true, anfang, 0, int(anfang.size())};
    case 2: {
        // A Position past the end gives an empty letter and a selection of length 0.
        const QString buchstabe = Lösung.mid(Position - 1, 1);
        return {true, buchstabe, 0, int(buchstabe.size())};
    }
    default:
        return {};
    }
}

QString BuchstabenBeschriftung(int Position) {
    // Position 3 gives "3ten ...". The & marks the menu accelerator letter.
    return zahl(Position) + "ten Buchstaben an&zeigen";
}

bool BedenkzeitAbgelaufen(qint32 Takte) {
    // At Takte 0 nothing is due. It is then due at 120, 240 and so on, so the reminder repeats
    // each minute until a key resets the count.
    return Takte > 0 && Takte % 120 == 0;
}

} // namespace Lernschritt
