// The forecast of the coming days against the rest rule as the recount applies it.
#include "learning/Vorschau.h"
#include "Lernkartei.h"
#include "learning/Fachstand.h"

namespace {

class VorschauTest : public Lernkartei {
protected:
    Vorschau::Fälligkeiten vorschau(int richtung = 1) {
        const auto v = Vorschau::Lesen(cDBPW(), richtung, e().Ruhezeit, uhr.jetzt());
        EXPECT_TRUE(v);
        return v.value_or(Vorschau::Fälligkeiten{});
    }
    // The day (0 today) on which the forecast counts the only card of box Fach; -1 for none.
    int tagDerKarte(const Vorschau::Fälligkeiten& v, int fach) {
        for (int tag = 0; tag < Vorschau::Tage; ++tag)
            if (v.Fach[fach][tag] > 0)
                return tag;
        return -1;
    }
};

std::string text(const QDateTime& Moment) {
    return Datum::text(Moment).toStdString();
}

QDateTime um(int tag, int monat, int jahr, int h, int m = 0, int s = 0) {
    return QDateTime(QDate(jahr, monat, tag), QTime(h, m, s));
}

// One card at a time, at moments on both sides of midnight, with the default rest times 1, 3,
// 6, 12 and 24 days.
TEST_F(VorschauTest, TagEinerKarteAnDenTagesgrenzen) {
    struct Fall {
        QDateTime jetzt;
        int fach;
        QDateTime gelernt;
        int tag; // -1: not within the 30 days
    } fälle[] = {
        {um(16, 12, 2026, 10), 1, um(14, 12, 2026, 23, 59, 59), 0},
        {um(16, 12, 2026, 10), 1, um(15, 12, 2026, 0), 1},
        {um(16, 12, 2026, 10), 1, um(15, 12, 2026, 23, 59, 59), 1},
        {um(16, 12, 2026, 10), 1, um(16, 12, 2026, 9), 2},
        {um(16, 12, 2026, 0), 1, um(15, 12, 2026, 23, 59, 59), 1},
        {um(16, 12, 2026, 23, 59, 59), 1, um(14, 12, 2026, 23, 59, 59), 0},
        {um(16, 12, 2026, 10), 5, um(1, 1, 2026, 8), 0}, // long overdue: today
        {um(16, 12, 2026, 10), 5, um(1, 12, 2026, 8), 10},
        {um(16, 12, 2026, 10), 5, um(16, 12, 2026, 8), 25},
        {um(16, 12, 2026, 10), 5, um(21, 12, 2026, 8), -1}, // 31 days ahead
        {um(16, 12, 2026, 10), 4, um(31, 12, 2026, 8), 28}, // over New Year's Eve
        // Leap day: 28.2. + 2 days is 1.3., 29.2. + 4 is 4.3.
        {um(29, 2, 2028, 0), 1, um(27, 2, 2028, 23, 59, 59), 0},
        {um(29, 2, 2028, 0), 1, um(28, 2, 2028, 0), 1},
        {um(28, 2, 2028, 23, 59, 59), 1, um(27, 2, 2028, 12), 1},
        {um(29, 2, 2028, 12), 2, um(29, 2, 2028, 0), 4},
        {um(29, 2, 2028, 12), 3, um(24, 2, 2028, 18), 2},
    };
    for (const Fall& f : fälle) {
        cDBPW().Execute("DELETE FROM Karteikarten");
        karte("a", "b", f.fach, f.gelernt);
        uhr.stellen(f.jetzt);
        const Vorschau::Fälligkeiten v = vorschau();
        EXPECT_EQ(tagDerKarte(v, f.fach), f.tag) << text(f.jetzt) << " " << text(f.gelernt);
        EXPECT_EQ(v.Heute, f.jetzt.date());
    }
}

TEST_F(VorschauTest, NurLernfächerDerGewähltenLektionenMitGültigemDatum) {
    const QDateTime lange(QDate(2026, 1, 1), QTime(8, 0));
    karte("a", "a", 0, lange);
    karte("b", "b", 6, lange);
    karte("c", "c", 2, lange, abgewählteLektion());
    setze(karte("d", "d", 3, lange), "LetztesLerndatum = NULL");
    setze(karte("e", "e", 3, lange), "LetztesLerndatum = 'irgendwann'");
    setze(karte("f", "f", 0, lange), "Fach« = 4");
    karte("g", "g", 2, lange);

    const Vorschau::Fälligkeiten v = vorschau();
    EXPECT_EQ(v.BisTag(Vorschau::Tage - 1), 1);
    EXPECT_EQ(v.Fach[2][0], 1);
    EXPECT_EQ(Vorschau::Satz(v), "Heute fällig: 1 Karteikarte, in den nächsten 7 Tagen: 1.");

    const Vorschau::Fälligkeiten r = vorschau(0);
    EXPECT_EQ(r.BisTag(Vorschau::Tage - 1), 1);
    EXPECT_EQ(r.Fach[4][0], 1);
}

TEST_F(VorschauTest, SatzZähltHeuteUndDieSechsTageDanach) {
    karte("a", "a", 1, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    karte("b", "b", 1, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    karte("c", "c", 2, QDateTime(QDate(2026, 12, 16), QTime(8, 0))); // day 4
    karte("d", "d", 3, QDateTime(QDate(2026, 12, 16), QTime(8, 0))); // day 7
    EXPECT_EQ(Vorschau::Satz(vorschau()),
              "Heute fällig: 2 Karteikarten, in den nächsten 7 Tagen: 3.");

    Vorschau::Fälligkeiten viele;
    viele.Fach[1][0] = 1234;
    viele.Fach[5][6] = 100000;
    viele.Fach[2][7] = 1;
    EXPECT_EQ(Vorschau::Satz(viele),
              "Heute fällig: 1.234 Karteikarten, in den nächsten 7 Tagen: 101.234.");
}

// Cards of every box learned on each of 45 days around the clock's, at midnight, a second
// after, at noon and a second before midnight, in both directions: the cards the forecast puts
// on today and the following days add up, day by day, to the rested cards the recount counts
// at that day's moment.
TEST_F(VorschauTest, GleichDerNeuzählungJedesTages) {
    struct Fall {
        QDateTime jetzt;
        std::array<int, 6> ruhezeit;
    } fälle[] = {
        {um(16, 12, 2026, 0), {0, 1, 3, 6, 12, 24}},
        {um(16, 12, 2026, 23, 59, 59), {0, 1, 2, 7, 30, 1000}},
        {um(29, 2, 2028, 12), {0, 1, 3, 6, 12, 24}},
        {um(1, 3, 2028, 0), {0, 2, 1, 29, 4, 5}},
    };
    const QTime zeiten[] = {QTime(0, 0), QTime(0, 0, 1), QTime(12, 0), QTime(23, 59, 59)};
    for (const Fall& f : fälle) {
        cDBPW().Execute("DELETE FROM Karteikarten");
        cDBPW().Transaktion([&] {
            int nr = 0;
            for (int fach = 1; fach <= 5; ++fach)
                for (int tag = -40; tag <= 4; ++tag)
                    for (const QTime& zeit : zeiten) {
                        const QDateTime gelernt(f.jetzt.date().addDays(tag), zeit);
                        cDBPW().AusführenMitWerten(
                            "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, "
                            "Eingabedatum, LetztesLerndatum, \"Fach»\", \"Fach«\") "
                            "VALUES ('a', 'b', 100, ?, ?, ?, ?)",
                            {gelernt, gelernt, fach, ++nr % 7});
                    }
            return true;
        });
        uhr.stellen(f.jetzt);
        e().Ruhezeit = f.ruhezeit;
        for (int richtung : {1, 0}) {
            const Vorschau::Fälligkeiten v = vorschau(richtung);
            std::array<qint64, 6> bisher{};
            for (int tag = 0; tag < Vorschau::Tage; ++tag) {
                const Fachstand::Neuzählung n =
                    Fachstand::Zählen(cDBPW(), richtung, e(), f.jetzt.addDays(tag), false);
                for (int fach = 1; fach <= 5; ++fach) {
                    bisher[fach] += v.Fach[fach][tag];
                    ASSERT_EQ(bisher[fach], n.Fach[fach].Ausgeruht)
                        << text(f.jetzt) << " Richtung " << richtung << " Fach " << fach << " Tag "
                        << tag;
                }
            }
        }
    }
}

} // namespace
