// The figures and sentences of the statistics window, on a card file with a known history.
#include "browse/Statistik.h"
#include "Statistikkartei.h"
#include "support/TestUmgebung.h"

#include <ostream>

using namespace Statistik;
using namespace Statistikkartei;

namespace {

// The fixed "today" from which every period, bar range and sentence in these tests is reckoned;
// the expected figures in the history table assume this date.
const QDate Heute(2026, 12, 16);

class StatistikZahlen : public OffeneKarteiTest {
protected:
    // The base setup runs first, and then the known history is inserted through cDBPW(), so each
    // test in this fixture starts from the same seven cards and ten learning-time rows.
    void SetUp() override {
        OffeneKarteiTest::SetUp();
        geschichte();
    }
};

TEST_F(StatistikZahlen, JeZeitraumDieGelerntenUndEingegebenenKarten) {
    struct Fall {
        QString schlüssel;
        qint64 gelernt;
        double richtigVor, falschVor, richtigZurück, falschZurück;
        qint64 eingegeben, davonGelernt;
    };
    for (const Fall& f :
         {Fall{"Heute", 1, 3, 1, 2, 0, 1, 0}, Fall{"7Tage", 2, 4, 3, 2, 1, 1, 0},
          Fall{"1Monat", 3, 6, 3, 3, 2, 4, 2}, Fall{"3Monate", 4, 11, 8, 7, 6, 4, 2},
          Fall{"1Jahr", 5, 12, 8, 7, 6, 5, 3}}) {
        SCOPED_TRACE(f.schlüssel.toStdString());
        const auto zahlen = ZahlenLesen(cDBPW(), Startdatum(f.schlüssel, Heute));
        ASSERT_TRUE(zahlen);
        EXPECT_EQ(zahlen->Gelernt, f.gelernt);
        EXPECT_EQ(zahlen->Richtig[1], f.richtigVor);
        EXPECT_EQ(zahlen->Falsch[1], f.falschVor);
        EXPECT_EQ(zahlen->Richtig[0], f.richtigZurück);
        EXPECT_EQ(zahlen->Falsch[0], f.falschZurück);
        EXPECT_EQ(zahlen->Eingegeben, f.eingegeben);
        EXPECT_EQ(zahlen->EingegebenGelernt, f.davonGelernt);
        // The total does not depend on the period: all 7 cards, of which 5 have been learned,
        // whatever the start date.
        EXPECT_EQ(GesamtText(*zahlen), "Insgesamt 7 Karteikarten, 5 davon wurden schon gelernt  ");
    }
}

TEST_F(StatistikZahlen, LernzeitenOhneBeschädigteZeilenUndIhreBalken) {
    const auto woche = LernzeitenLesen(cDBPW(), QDate(2026, 12, 9), Heute);
    ASSERT_TRUE(woche);
    // Only 10.12., 15.12. and 16.12. count. The rows of 12. to 14.12. hold unreadable, huge or
    // negative durations, and 17.12. lies after the end date.
    ASSERT_EQ(woche->Tage.size(), 3);
    EXPECT_EQ(woche->Tage.first().Tag, QDate(2026, 12, 10));
    // Dauer is in days, so it is scaled to minutes: 12.5 + 300 + 30 = 342.5, which the sentence
    // states as 5 hours and 42 minutes.
    EXPECT_NEAR(woche->Dauer * 24 * 60, 342.5, 1e-9);
    EXPECT_EQ(LernzeitSatz(*woche, false),
              "-  Zwischen dem 10.12.2026 und dem 16.12.2026 wurde an 3 Tagen insgesamt 5 "
              "Stunden und 42 Minuten gelernt.");

    // One bar per day, zero where nothing (or only damage) was stored.
    const Balken balken = LernzeitBalken(*woche, QDate(2026, 12, 9), Heute);
    EXPECT_EQ(balken.Anfang, QDate(2026, 12, 9));
    // There are eight bars for 9.12. to 16.12. inclusive: 10.12. has 12.5 and 15.12. has 300. The
    // damaged days 12. to 14.12. show 0.
    EXPECT_EQ(balken.Minuten, (QList<double>{0, 12.5, 0, 0, 0, 0, 300, 30}));

    // A period of one day produces the "Heute" sentence form, with no date range and no day count.
    const auto heute = LernzeitenLesen(cDBPW(), Heute, Heute);
    ASSERT_TRUE(heute);
    EXPECT_EQ(LernzeitSatz(*heute, true), "-  Heute wurde insgesamt 30 Minuten gelernt.");
}

// Each year has 48 slots, four per month. Per the expectations below, the 8th at 0:00 already
// falls in a month's second quarter, while the 7th at 23:59 is still in the first.
TEST_F(StatistikZahlen, JahresübersichtZähltJedeKarteEinmalInIhremViertelmonat) {
    karte(um(7, 1, 2026, 23, 59), um(7, 1, 2026, 23, 59), 0, 0, 0, 0);
    karte(um(31, 12, 2001, 12), um(31, 12, 2001, 12), 0, 0, 0, 0); // before the overview
    karte(um(1, 1, 2027, 12), um(1, 1, 2027, 12), 0, 0, 0, 0);     // after it
    const auto jahre = JahresübersichtLesen(cDBPW(), 2026);
    ASSERT_TRUE(jahre);
    // There is one entry per year from 2002 to 2026, so a year's index is the year minus 2002.
    // Cards from 2001 and 2027 fall outside and are not counted.
    ASSERT_EQ(jahre->size(), 25); // 2002..2026
    Jahreswerte erwartet2026{};
    erwartet2026[0] = 1;  // 7.1. 23:59
    erwartet2026[4] = 1;  // 1.2.
    erwartet2026[42] = 2; // 16.11. and 20.11.
    erwartet2026[45] = 1; // 8.12. 0:00, the second quarter only
    erwartet2026[46] = 1; // 16.12.
    EXPECT_EQ(jahre->last(), erwartet2026);
    EXPECT_EQ(jahre->at(2003 - 2002)[8], 1);  // 1.3.2003
    EXPECT_EQ(jahre->at(2025 - 2002)[20], 1); // 1.6.2025
    qint64 summe = 0;
    for (const Jahreswerte& jahr : *jahre)
        for (qint64 wert : jahr)
            summe += wert;
    // The seven history cards plus the 7.1.2026 card make 8; the two cards outside the range add
    // nothing.
    EXPECT_EQ(summe, 8);
}

// On an empty file the learning-time sentence is empty, and the bars shrink to a single zero bar
// for today, even though the range starts a year earlier.
TEST_F(OffeneKarteiTest, EineLeereKarteiGibtNullenUndEinenNullbalkenFürHeute) {
    const auto zahlen = ZahlenLesen(cDBPW(), Heute.addYears(-1));
    ASSERT_TRUE(zahlen);
    EXPECT_EQ(zahlen->Gelernt, 0);
    EXPECT_EQ(RichtungsSatz(*zahlen, 1, "Heute"), "-  Heute wurde nicht gelernt.");
    EXPECT_EQ(GesamtText(*zahlen), "Insgesamt 0 Karteikarten, 0 davon wurden schon gelernt  ");
    const auto zeiten = LernzeitenLesen(cDBPW(), Heute.addYears(-1), Heute);
    ASSERT_TRUE(zeiten);
    EXPECT_EQ(LernzeitSatz(*zeiten, false), "");
    const Balken balken = LernzeitBalken(*zeiten, Heute.addYears(-1), Heute);
    EXPECT_EQ(balken.Anfang, Heute);
    EXPECT_EQ(balken.Minuten, QList<double>{0});
}

// Going back by months or years clamps to the last day of the target month: 31.3. minus one month
// gives 28.2., and 29.2.2024 minus one year gives 28.2.2023. An unknown key gives an invalid date.
TEST(Statistik, StartdatumRechnetMitDemKalender) {
    EXPECT_EQ(Startdatum("Heute", QDate(2026, 3, 31)), QDate(2026, 3, 31));
    EXPECT_EQ(Startdatum("7Tage", QDate(2026, 3, 3)), QDate(2026, 2, 24));
    EXPECT_EQ(Startdatum("1Monat", QDate(2026, 3, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(Startdatum("3Monate", QDate(2026, 5, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(Startdatum("1Jahr", QDate(2024, 2, 29)), QDate(2023, 2, 28));
    EXPECT_FALSE(Startdatum("Hilfe", QDate(2026, 3, 31)).isValid());
}

// GesamtText groups the thousands of the card count (100.000) but not the learned count.
// EingabeSatz prints 12345 without grouping.
TEST(Statistik, Sätze) {
    Zahlen vier; // « 1 right 5 wrong, » 7 right 0 wrong
    vier.Gelernt = 4;
    vier.Richtig = {1, 7};
    vier.Falsch = {5, 0};
    Zahlen eingegeben;
    eingegeben.Eingegeben = 12345;
    eingegeben.EingegebenGelernt = 3;
    Zahlen gesamt;
    gesamt.Karten = 100000;
    gesamt.KartenGelernt = 99999;
    const struct {
        QString ist, soll;
    } fälle[] = {
        {GelerntSatz(0, "Heute"), "-  Heute wurde nicht gelernt."},
        {GelerntSatz(1, "Seit 1.12.2026"),
         "-  Seit 1.12.2026 wurden mindestens 1 unterschiedliche Karteikarten gelernt."},
        // 7/4 = 1.75 and 5/4 = 1.25: a tie goes to the even neighbour.
        {RichtungsSatz(vier, 1, "Heute"),
         "-  Diese 4 gelernten Karteikarten wurden insgesamt 7 mal richtig und mindestens 0 mal "
         "falsch beantwortet.\n-  Im Schnitt ist jede dieser Karteikarten 1,8 mal richtig und "
         "mindestens 0 mal falsch beantwortet worden."},
        {RichtungsSatz(vier, 0, "Heute"),
         "-  Diese 4 gelernten Karteikarten wurden insgesamt 1 mal richtig und mindestens 5 mal "
         "falsch beantwortet.\n-  Im Schnitt ist jede dieser Karteikarten 0,2 mal richtig und "
         "mindestens 1,2 mal falsch beantwortet worden."},
        {EingabeSatz(eingegeben, "Innerhalb des letzten Jahres"),
         "-  Innerhalb des letzten Jahres wurden 12345 Karteikarten eingegeben, 3 davon wurden "
         "schon gelernt."},
        {LernzeitSatz({{{QDate(2026, 12, 1), 1.0 / 24}}, 1.0 / 24}, false),
         "-  Zwischen dem 1.12.2026 und dem 1.12.2026 wurde an 1 Tag insgesamt 1 Stunde "
         "gelernt."},
        {GesamtText(gesamt), "Insgesamt 100.000 Karteikarten, 99999 davon wurden schon gelernt  "},
        {BalkenText(QDate(2026, 12, 10), 12.5), "Am 10.12.2026 wurde 12,5 Minuten lang gelernt"},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(fall.ist, fall.soll);
}

// Datumsmarken gets 8 as its second argument. With 8 days or fewer every day is marked. A month is
// marked weekly, a year on the first of every second month, and three years on 1.1. and 1.7. with
// a two-digit year. Each mark's Index is its day offset from Anfang: 16.12.2025 plus 16 days gives
// 1.1.
TEST(Statistik, DatumsmarkenStehenAuseinander) {
    const auto texte = [](const QDate& Anfang, int Tage) {
        QStringList t;
        for (const Marke& m : Datumsmarken({Anfang, QList<double>(Tage, 0)}, 8))
            t << QString("%1:%2").arg(m.Index).arg(m.Text);
        return t.join(' ');
    };
    EXPECT_EQ(texte(Heute, 1), "0:16.12.");
    EXPECT_EQ(texte(QDate(2026, 12, 9), 8),
              "0:9.12. 1:10.12. 2:11.12. 3:12.12. 4:13.12. 5:14.12. 6:15.12. 7:16.12.");
    EXPECT_EQ(texte(QDate(2026, 11, 16), 31), "0:16.11. 7:23.11. 14:30.11. 21:7.12. 28:14.12.");
    EXPECT_EQ(texte(QDate(2025, 12, 16), 366),
              "16:1.1. 75:1.3. 136:1.5. 197:1.7. 259:1.9. 320:1.11.");
    EXPECT_EQ(texte(QDate(2023, 12, 16), 1097), "16:1.1.24 198:1.7.24 382:1.1.25 563:1.7.25 "
                                                "747:1.1.26 928:1.7.26");
}

} // namespace
