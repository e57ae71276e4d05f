/*
 * Reads learning statistics from the card file with SQL and turns them into German sentences and
 * bar-chart data. ZahlenLesen takes every per-period count from one row of one statement, and
 * LernzeitenLesen sums study time per day. LernzeitBalken makes one bar per day from those sums,
 * and Datumsmarken picks axis labels that fit. JahresübersichtLesen counts entered cards per
 * quarter of a month. Days enter the SQL as DATEVALUE text or as Datum::zuZahl numbers, and a
 * duration is a fraction of a day.
 */
#include "browse/Statistik.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "settings/Einstellungen.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

namespace Statistik {

namespace {

// A day as the statements write it: "DATEVALUE ('16.12.2026')".
QString tag(const QDate& Tag) {
    return "DATEVALUE ('" + Datum::text(Tag) + "')";
}

// The first row of a statement's result, or nothing when it failed.
RowSetPtr ersteZeile(clsDatenbank& Db, const QString& Sql) {
    // Null both when the statement fails and when it returns no row.
    RowSetPtr zeilen = Db.Execute(Sql);
    if (!zeilen || zeilen->eof())
        return nullptr;
    return zeilen;
}

qint64 ganz(const RowSetPtr& Zeile, int Spalte) {
    // Read through double, since TOTAL yields reals; the fraction is cut off.
    return qint64(Zeile->value(Spalte).toDouble());
}

// One decimal, a tie to the even neighbour.
double aufEineStelle(double Wert) {
    // For example, 2.25 gives 22.5, which rounds to 22 under the default rounding mode and so to
    // 2.2.
    return std::nearbyint(Wert * 10) / 10;
}

// A number in a sentence: German decimal comma, no thousands separator, no trailing ",0".
QString zahl(double Wert) {
    QLocale deutsch(QLocale::German);
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form prints 3.0 as "3" and 2.5 as "2,5".
    return deutsch.toString(Wert, 'f', QLocale::FloatingPointShortest);
}

QString gruppiert(qint64 Wert) {
    // Unlike zahl, this keeps the German grouping: 12345 becomes "12.345".
    return QLocale(QLocale::German).toString(Wert);
}

} // namespace

// One static array, so every call returns the same reference; its keys are the ones Startdatum
// knows.
const std::array<Zeitraum, 5>& Zeiträume() {
    static const std::array<Zeitraum, 5> zeiträume = {{
        {"Heute", "Heute", "Heute"},
        {"7Tage", "7 Tage", "Innerhalb der letzten Woche"},
        {"1Monat", "1 Monat", "Innerhalb des letzten Monats"},
        {"3Monate", "3 Monate", "Innerhalb der letzten 3 Monate"},
        {"1Jahr", "1 Jahr", "Innerhalb des letzten Jahres"},
    }};
    return zeiträume;
}

QDate Startdatum(const QString& Schlüssel, const QDate& Heute) {
    if (Schlüssel == "Heute")
        return Heute;
    if (Schlüssel == "7Tage")
        return Heute.addDays(-7);
    if (Schlüssel == "1Monat")
        return Heute.addMonths(-1);
    if (Schlüssel == "3Monate")
        return Heute.addMonths(-3);
    if (Schlüssel == "1Jahr")
        return Heute.addYears(-1);
    // An unknown key gives an invalid QDate.
    return {};
}

std::optional<Zahlen> ZahlenLesen(clsDatenbank& Db, const QDate& Ab) {
    // Most periods touch most cards: one pass over the table is many times faster than looking
    // each of them up through a date index. TOTAL, not SUM: no rows give 0, and hand-edited
    // huge counters cannot overflow.
    const QString seit = "LetztesLerndatum > " + tag(Ab);
    // Both period tests are strictly after the start day.
    const QString eingegeben = "Eingabedatum > " + tag(Ab);
    // A card counts as learned once its last learn date differs from its entry date.
    const QString gelernt = "Eingabedatum <> LetztesLerndatum";
    const auto summe = [&](const QString& Spalte) {
        // CASE without ELSE gives NULL outside the period, which TOTAL skips.
        return "TOTAL (CASE WHEN " + seit + " THEN " + Spalte + " END), ";
    };
    // Result columns: 0 cards learned in the period, 1 to 4 right and wrong per direction, 5
    // entered in the period, 6 of those already learned, 7 all cards, 8 all learned cards.
    const RowSetPtr zeile =
        ersteZeile(Db, "SELECT TOTAL (" + seit + " AND " + gelernt + "), " + summe("Richtig«") +
                           summe("Falsch«") + summe("Richtig»") + summe("Falsch»") + "TOTAL (" +
                           eingegeben + "), TOTAL (" + eingegeben + " AND " + gelernt +
                           "), COUNT (*), TOTAL (" + gelernt + ") FROM Karteikarten");
    if (!zeile)
        return std::nullopt;
    Zahlen zahlen;
    zahlen.Gelernt = ganz(zeile, 0);
    // Direction 0 reads columns 1 and 2 (the « counters), direction 1 reads columns 3 and 4.
    for (int richtung : {0, 1}) {
        zahlen.Richtig[richtung] = zeile->value(1 + 2 * richtung).toDouble();
        zahlen.Falsch[richtung] = zeile->value(2 + 2 * richtung).toDouble();
    }
    zahlen.Eingegeben = ganz(zeile, 5);
    zahlen.EingegebenGelernt = ganz(zeile, 6);
    zahlen.Karten = ganz(zeile, 7);
    zahlen.KartenGelernt = ganz(zeile, 8);
    return zahlen;
}

std::optional<Lernzeiten> LernzeitenLesen(clsDatenbank& Db, const QDate& Von, const QDate& Bis) {
    // Half-open day range, so that a day stored with a time of day still counts for its day.
    // Text, blobs and NULL fail the numeric comparisons and count nowhere.
    const RowSetPtr zeilen =
        Db.Execute("SELECT Lerntag, Lerndauer FROM Lernzeiten WHERE Lerntag >= " + tag(Von) +
                   " AND Lerntag < " + tag(Bis.addDays(1)) +
                   " AND Lerndauer BETWEEN 0 AND 1 ORDER BY Lerntag");
    if (!zeilen)
        return std::nullopt;
    Lernzeiten zeiten;
    for (; !zeilen->eof(); zeilen->moveNext()) {
        // Only the date part is kept, so several sessions on one day share one entry.
        const QDate tag = Datum::ausZahl(zeilen->value(0).toDouble()).date();
        const double dauer = zeilen->value(1).toDouble();
        // Rows arrive ordered by Lerntag, so equal days are adjacent and a new entry starts only
        // when the date changes.
        if (zeiten.Tage.isEmpty() || zeiten.Tage.last().Tag != tag)
            zeiten.Tage.append({tag, 0});
        zeiten.Tage.last().Dauer += dauer;
        zeiten.Dauer += dauer;
    }
    return zeiten;
}

double Minuten(double Dauer) {
    // 0.5 of a day gives 720 minutes; 1/96 gives 15.
    return aufEineStelle(Dauer * 24 * 60);
}

Balken LernzeitBalken(const Lernzeiten& Zeiten, const QDate& Von, const QDate& Bis) {
    // Without any study day, a single zero bar stands at Bis.
    if (Zeiten.Tage.isEmpty())
        return {Bis, {0.0}};
    QDate anfang = Von;
    // Ranges over 366 days start no earlier than the first study day, which keeps long empty
    // stretches out of the chart.
    if (Von.daysTo(Bis) > 366)
        anfang = std::max(Von, Zeiten.Tage.first().Tag);
    // One bar per day, both ends included: 1 March to 7 March gives 7 bars.
    Balken balken{anfang, QList<double>(anfang.daysTo(Bis) + 1, 0.0)};
    for (const Lerntag& t : Zeiten.Tage) {
        const qint64 index = anfang.daysTo(t.Tag);
        // Days outside the bars are skipped.
        if (index >= 0 && index < balken.Minuten.size())
            balken.Minuten[index] = Minuten(t.Dauer);
    }
    return balken;
}

// Tries ever coarser label rules and keeps the first that gives at most Höchstzahl labels. If none
// does, the labels of the ten-year rule are returned even when there are more. Each label carries
// its bar's index.
QList<Marke> Datumsmarken(const Balken& Bars, int Höchstzahl) {
    using Auswahl = std::function<bool(const QDate&)>;
    const auto monate = [](int Schritt) -> Auswahl {
        return [Schritt](const QDate& d) { return d.day() == 1 && (d.month() - 1) % Schritt == 0; };
    };
    const auto jahre = [](int Schritt) -> Auswahl {
        return [Schritt](const QDate& d) { return d.dayOfYear() == 1 && d.year() % Schritt == 0; };
    };
    // Charts over 366 bars add the year to day labels.
    const QString tagesform = Bars.Minuten.size() > 366 ? "d.M.yy" : "d.M.";
    const std::vector<std::pair<Auswahl, QString>> stufen = {
        {[](const QDate&) { return true; }, tagesform},
        {[&](const QDate& d) { return Bars.Anfang.daysTo(d) % 2 == 0; }, tagesform},
        {[](const QDate& d) { return d.dayOfWeek() == Qt::Monday; }, tagesform},
        {[](const QDate& d) { return d.dayOfWeek() == Qt::Monday && d.toJulianDay() / 7 % 2 == 0; },
         tagesform},
        {monate(1), tagesform},
        {monate(2), tagesform},
        {monate(3), tagesform},
        {monate(6), tagesform},
        {jahre(1), "yyyy"},
        {jahre(2), "yyyy"},
        {jahre(5), "yyyy"},
        {jahre(10), "yyyy"},
    };
    QList<Marke> marken;
    for (const auto& [gewählt, form] : stufen) {
        marken.clear();
        for (int i = 0; i < Bars.Minuten.size(); ++i)
            if (const QDate tag = Bars.Tag(i); gewählt(tag))
                marken.append({i, tag.toString(form)});
        if (marken.size() <= Höchstzahl)
            break;
    }
    return marken;
}

int Viertelmonat(const QDate& Tag) {
    // Splits a month into four parts: days 1 to 7 give 0, 8 to 14 give 1, 15 to 21 give 2, and 22
    // onward give 3. 30 March gives 2*4+3 = 11, within 0 to 47.
    return (Tag.month() - 1) * 4 + std::min((Tag.day() - 1) / 7, 3);
}

std::optional<QList<Jahreswerte>> JahresübersichtLesen(clsDatenbank& Db, int BisJahr) {
    // One statement counts every quarter through the entry-date index: the quarters' bounds as
    // a list of values, each counted half-open, so that a card entered exactly at midnight
    // between two quarters counts once.
    const int jahre = std::max(0, BisJahr - ErstesJahr + 1);
    QStringList teile;
    for (int nr = 0; nr < jahre * 48; ++nr) {
        const QDate monat(ErstesJahr + nr / 48, nr % 48 / 4 + 1, 1);
        const int teil = nr % 4;
        const QDate von = monat.addDays(7 * teil);
        const QDate bis = teil == 3 ? monat.addMonths(1) : von.addDays(7);
        teile << QString("(%1, %2, %3)").arg(nr).arg(Datum::zuZahl(von)).arg(Datum::zuZahl(bis));
    }
    QList<Jahreswerte> werte(jahre, Jahreswerte{});
    // With no years, the empty list is returned without running the statement.
    if (teile.isEmpty())
        return werte;
    const RowSetPtr zeilen =
        Db.Execute("WITH Teile (Nr, Von, Bis) AS (VALUES " + teile.join(", ") +
                   ") SELECT Nr, (SELECT COUNT (*) FROM Karteikarten WHERE Eingabedatum >= Von AND "
                   "Eingabedatum < Bis) FROM Teile");
    if (!zeilen)
        return std::nullopt;
    for (; !zeilen->eof(); zeilen->moveNext()) {
        const int nr = zeilen->value(0).toInt();
        // Rows with an unexpected Nr are ignored, so the indexes below stay in range.
        if (nr >= 0 && nr < jahre * 48)
            werte[nr / 48][nr % 48] = zeilen->value(1).toLongLong();
    }
    return werte;
}

QString GelerntSatz(qint64 Gelernt, const QString& Text) {
    if (Gelernt == 0)
        return "-  " + Text + " wurde nicht gelernt.";
    return "-  " + Text + " wurden mindestens " + QString::number(Gelernt) +
           " unterschiedliche Karteikarten gelernt.";
}

QString RichtungsSatz(const Zahlen& Zahlen, int Richtung, const QString& Text) {
    // Averages divide by the cards learned in the period, which is checked for zero first. For
    // example, 25 right answers over 10 cards give "2,5".
    const qint64 l = Zahlen.Gelernt;
    if (l == 0)
        return "-  " + Text + " wurde nicht gelernt.";
    const double r = Zahlen.Richtig.at(Richtung);
    const double f = Zahlen.Falsch.at(Richtung);
    return "-  Diese " + QString::number(l) + " gelernten Karteikarten wurden insgesamt " +
           zahl(r) + " mal richtig und mindestens " + zahl(f) + " mal falsch beantwortet.\n" +
           "-  Im Schnitt ist jede dieser Karteikarten " + zahl(aufEineStelle(r / l)) +
           " mal richtig und mindestens " + zahl(aufEineStelle(f / l)) +
           " mal falsch beantwortet worden.";
}

QString EingabeSatz(const Zahlen& Zahlen, const QString& Text) {
    return "-  " + Text + " wurden " + QString::number(Zahlen.Eingegeben) +
           " Karteikarten eingegeben, " + QString::number(Zahlen.EingegebenGelernt) +
           " davon wurden schon gelernt.";
}

QString LernzeitSatz(const Lernzeiten& Zeiten, bool NurHeute) {
    // No study day gives an empty string, which means no sentence.
    if (Zeiten.Tage.isEmpty())
        return {};
    if (NurHeute)
        return "-  Heute wurde insgesamt " + DauerText(Zeiten.Dauer) + " gelernt.";
    const qint64 n = Zeiten.Tage.size();
    return "-  Zwischen dem " + Datum::text(Zeiten.Tage.first().Tag) + " und dem " +
           Datum::text(Zeiten.Tage.last().Tag) + " wurde an " + QString::number(n) + " Tag" +
           Mehrzahl("en", n) + " insgesamt " + DauerText(Zeiten.Dauer) + " gelernt.";
}

QString GesamtText(const Zahlen& Zahlen) {
    // The total of cards is grouped, the learned count is not.
    return "Insgesamt " + gruppiert(Zahlen.Karten) + " Karteikarten, " +
           QString::number(Zahlen.KartenGelernt) + " davon wurden schon gelernt  ";
}

QString BalkenText(const QDate& Tag, double Minuten) {
    return "Am " + Datum::text(Tag) + " wurde " + zahl(Minuten) + " Minuten lang gelernt";
}

QString ProgrammStartText() {
    return "Der Paukwerk wurde jetzt schon zum " + Einstellungen::ProgrammStartText();
}

} // namespace Statistik
