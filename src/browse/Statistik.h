#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class clsDatenbank;

// The figures and sentences of the statistics window, computed from the card file whenever
// they are asked for, a few statements per period; none of them runs per day or per bar. A
// failing statement is reported by the connection and gives no value, so the window keeps the
// old one.
namespace Statistik {

// A period button of the toolbar: its key, caption and the period text of its sentences.
struct Zeitraum {
    QString Schlüssel;
    QString Beschriftung;
    QString Text;
};
const std::array<Zeitraum, 5>& Zeiträume();
// The first day of a period, by calendar arithmetic from Heute ("1Monat" on 31.3. gives
// 28.2.); an unknown key gives an invalid date.
QDate Startdatum(const QString& Schlüssel, const QDate& Heute);

// The card figures of a period that starts on Ab (at its midnight), all from one pass over
// the cards: the cards learned since (last learned after that midnight and learned at all) with
// the sums of the whole right and wrong counters of every card last learned since, by
// direction code (0 «, 1 »); the cards entered since and how many of them were learned; and all
// cards of the file with the learned ones among them.
struct Zahlen {
    qint64 Gelernt = 0;
    std::array<double, 2> Richtig{};
    std::array<double, 2> Falsch{};
    qint64 Eingegeben = 0;
    qint64 EingegebenGelernt = 0;
    qint64 Karten = 0;
    qint64 KartenGelernt = 0;
};
std::optional<Zahlen> ZahlenLesen(clsDatenbank& Db, const QDate& Ab);

// The learning time of the days Von..Bis as the table Lernzeiten holds it: the days with time,
// in date order, and their sum. A duration outside 0 to 1 day is damage, not learning, and
// counts nowhere.
struct Lerntag {
    QDate Tag;
    double Dauer = 0; // days; 1 hour is 1/24
};
struct Lernzeiten {
    QList<Lerntag> Tage;
    double Dauer = 0;
};
std::optional<Lernzeiten> LernzeitenLesen(clsDatenbank& Db, const QDate& Von, const QDate& Bis);
// A duration as minutes rounded to one decimal, the value of a bar.
double Minuten(double Dauer);

// The bars of the learning chart: one per calendar day from Anfang to the last day, zero on
// days without learning, so that the chart's axis runs evenly through time. Without any
// learning time there is one zero bar for Bis. A period longer than a year starts at its first
// day with learning time.
struct Balken {
    QDate Anfang;
    QList<double> Minuten;
    QDate Tag(int Index) const { return Anfang.addDays(Index); }
};
Balken LernzeitBalken(const Lernzeiten& Zeiten, const QDate& Von, const QDate& Bis);

// The dates that label the time axis of the bars: every day, every second day, Mondays, every
// second Monday, the first of every 1, 2, 3 or 6 months, New Year's days of every 1, 2, 5 or 10
// years; the first of these steps that gives at most Höchstzahl marks. Days read "16.12.", with
// the year ("16.12.26") when the bars span more than a year.
struct Marke {
    int Index = 0;
    QString Text;
};
QList<Marke> Datumsmarken(const Balken& Bars, int Höchstzahl);

// The year overview: cards entered per quarter of a month (days 1-7, 8-14, 15-21 and 22 to
// the month's end), one row of 48 values per year from ErstesJahr to BisJahr.
constexpr int ErstesJahr = 2002;
using Jahreswerte = std::array<qint64, 48>;
std::optional<QList<Jahreswerte>> JahresübersichtLesen(clsDatenbank& Db, int BisJahr);
// 0..47: the quarter-month of a day within its year.
int Viertelmonat(const QDate& Tag);

// The sentences, each with its leading "-  ". Text is the period text ("Heute",
// "Innerhalb der letzten Woche", "Seit 3.11.2026").
QString GelerntSatz(qint64 Gelernt, const QString& Text);
QString RichtungsSatz(const Zahlen& Zahlen, int Richtung, const QString& Text);
QString EingabeSatz(const Zahlen& Zahlen, const QString& Text);
// Empty without learning time; NurHeute gives the sentence about today alone.
QString LernzeitSatz(const Lernzeiten& Zeiten, bool NurHeute);
// Status panel 1: "Insgesamt 1.234 Karteikarten, 1.000 davon wurden schon gelernt  ".
QString GesamtText(const Zahlen& Zahlen);
// Status panel 1 after a bar was chosen.
QString BalkenText(const QDate& Tag, double Minuten);
// Status panel 2, from the start counter of the settings.
QString ProgrammStartText();

} // namespace Statistik
