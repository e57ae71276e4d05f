// The statistics window as the user meets it: periods, date picker, sentences, the values of
// both charts, status bar, help, place, and the menu command of the main window.
#include "browse/frmStatistik.h"
#include "Statistikkartei.h"
#include "learning/Lernsteuerung.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/frmHilfe.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLabel>
#include <QLineSeries>
#include <QScreen>
#include <QStackedBarSeries>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <map>
#include <numeric>

using namespace Statistikkartei;

namespace {

// The sentence opening that the one-month period gives its texts, and the window opens on that
// period. Several tests share it so that their expected strings match the default.
const QString Monat = "Innerhalb des letzten Monats";

// Fixture for the statistics window with helpers to open it, read the learning chart's bars, read
// the label texts and list the pressed toolbar buttons.
class StatistikFenster : public GuiTestBase {
protected:
    // The window on Englisch.PW, with the known history unless Leer.
    frmStatistik* öffnen(bool Leer = false) {
        // The fresh card file becomes the program's connection before the window is built, so the
        // window reads this file; geschichte() then adds the known learning history.
        EXPECT_TRUE(cDBPW().DBOpen(neueKartei(), true));
        if (!Leer)
            geschichte();
        // Values are read only after show(); the preview test shows that showing the window again
        // rebuilds its charts from the current settings.
        auto* f = new frmStatistik(nullptr, "DejaVu Sans");
        f->show();
        return f;
    }
    // Expects exactly one series on the learning chart. If it is not a QBarSeries or has other
    // than one bar set, an empty list comes back, so the comparison fails instead of the test
    // crashing.
    static QList<double> balken(frmStatistik* f) {
        const auto reihen = f->chtLernen()->chart()->series();
        EXPECT_EQ(reihen.size(), 1);
        auto* reihe = qobject_cast<QBarSeries*>(reihen.value(0));
        if (!reihe || reihe->barSets().size() != 1)
            return {};
        QList<double> werte;
        for (int i = 0; i < reihe->barSets()[0]->count(); ++i)
            werte << reihe->barSets()[0]->at(i);
        return werte;
    }
    // Only the exact name "lblLernen" reads those labels; any other name reads lblLernenTitel.
    // Indices 0 and 1 are the two learning directions, 10 and 11 the summary lines.
    static QString text(frmStatistik* f, const char* Label, int Index) {
        return Label == QString("lblLernen") ? f->lblLernen(Index)->text()
                                             : f->lblLernenTitel(Index)->text();
    }
    // Collects the object names of all checked toolbar actions; a period button should leave
    // exactly one name.
    static QStringList gedrückt(frmStatistik* f) {
        QStringList namen;
        for (QAction* a : f->tbrStatistik()->actions())
            if (a->isChecked())
                namen << a->objectName();
        return namen;
    }
};

TEST_F(StatistikFenster, ÖffnetMitDemLetztenMonat) {
    frmStatistik* f = öffnen();
    EXPECT_EQ(f->windowTitle(), "Statistik für Englisch");
    // Today is 16.12.2026, so one month back starts on 16.11., and tomorrow cannot be picked
    // because the maximum is today.
    EXPECT_EQ(f->dtpVon()->date(), QDate(2026, 11, 16));
    EXPECT_EQ(f->dtpVon()->maximumDate(), QDate(2026, 12, 16));
    EXPECT_EQ(gedrückt(f), QStringList{"1Monat"});
    EXPECT_EQ(text(f, "lblLernenTitel", 1), "Deutsch/Englisch (aktuelle Lernrichtung)");
    EXPECT_EQ(text(f, "lblLernenTitel", 0), "Englisch/Deutsch (entgegengesetzte Lernrichtung)");
    EXPECT_EQ(text(f, "lblLernenTitel", 10),
              "-  " + Monat + " wurden mindestens 3 unterschiedliche Karteikarten gelernt.");
    EXPECT_EQ(text(f, "lblLernen", 1),
              "-  Diese 3 gelernten Karteikarten wurden insgesamt 6 mal richtig und mindestens 3 "
              "mal falsch beantwortet.\n-  Im Schnitt ist jede dieser Karteikarten 2 mal richtig "
              "und mindestens 1 mal falsch beantwortet worden.");
    // Averages over the 3 cards: 3 right gives 1, and 2 wrong gives 0,7, with a German decimal
    // comma and one decimal.
    EXPECT_EQ(text(f, "lblLernen", 0),
              "-  Diese 3 gelernten Karteikarten wurden insgesamt 3 mal richtig und mindestens 2 "
              "mal falsch beantwortet.\n-  Im Schnitt ist jede dieser Karteikarten 1 mal richtig "
              "und mindestens 0,7 mal falsch beantwortet worden.");
    EXPECT_EQ(f->lblEingeben()->text(),
              "-  " + Monat + " wurden 4 Karteikarten eingegeben, 2 davon wurden schon gelernt.");
    // The bars below sum to 60 + 12.5 + 300 + 30 = 402.5 minutes, shown as 6 hours and 42 minutes.
    // The first date is the first day with learning time, not the period start.
    EXPECT_EQ(text(f, "lblLernenTitel", 11),
              "-  Zwischen dem 20.11.2026 und dem 16.12.2026 wurde an 4 Tagen insgesamt 6 Stunden "
              "und 42 Minuten gelernt.");
    // One bar per day from 16.11. to 16.12. inclusive gives 31 bars, so index 4 is the 20th.
    QList<double> erwartet(31, 0.0);
    erwartet[4] = 60;    // 20.11.
    erwartet[24] = 12.5; // 10.12.
    erwartet[29] = 300;  // 15.12.
    erwartet[30] = 30;   // 16.12.
    EXPECT_EQ(balken(f), erwartet);
    // The two trailing spaces belong to the panel text.
    EXPECT_EQ(f->Panel(1)->Text(), "Insgesamt 7 Karteikarten, 5 davon wurden schon gelernt  ");
    EXPECT_EQ(f->Panel(2)->Text(), "Der Paukwerk wurde jetzt schon zum 0");
}

TEST_F(StatistikFenster, JahresübersichtEineLinieJeJahrSeit2002) {
    frmStatistik* f = öffnen();
    const auto reihen = f->chtEingeben()->chart()->series();
    // One line per year from 2002 to 2026 inclusive gives 25 series; only years with entered cards
    // are visible.
    ASSERT_EQ(reihen.size(), 25);
    QStringList sichtbar;
    for (QAbstractSeries* r : reihen)
        if (r->isVisible())
            sichtbar << r->name();
    EXPECT_EQ(reihen.first()->name(), "2002");
    EXPECT_EQ(sichtbar, (QStringList{"2003", "2025", "2026"}));
    auto* jahr2026 = qobject_cast<QLineSeries*>(reihen.last());
    ASSERT_TRUE(jahr2026);
    // A full year has 48 points, four per month; index 4 thus falls in early February.
    EXPECT_EQ(qobject_cast<QLineSeries*>(reihen.first())->count(), 48);
    // The current year ends with the quarter of today, 16.12.
    QList<double> werte;
    for (const QPointF& p : jahr2026->points())
        werte << p.y();
    // The current year stops at the point holding today, index 46, so it has 47 points.
    QList<double> erwartet(47, 0.0);
    erwartet[4] = 1;  // 1.2.
    erwartet[42] = 2; // 16.11. and 20.11.
    // An entry at midnight of the 8th counts in the point that starts on the 8th, not the one
    // before.
    erwartet[45] = 1; // 8.12. 0:00
    erwartet[46] = 1; // 16.12.
    EXPECT_EQ(werte, erwartet);
}

TEST_F(StatistikFenster, JederZeitraumknopf) {
    frmStatistik* f = öffnen();
    // Per button: the expected start date, both summary sentences, the number of bars and their
    // sum. For example, 7Tage starts on 9.12., giving 8 bars (9th to 16th) with 12.5 + 300 + 30 =
    // 342.5 minutes. 3Monate covers 15 + 31 + 30 + 16 = 92 days.
    const struct {
        QString knopf;
        QDate ab;
        QString gelernt, lernzeit;
        qsizetype tage;
        double minuten;
    } fälle[] = {
        {"Heute",
         {2026, 12, 16},
         "-  Heute wurden mindestens 1 unterschiedliche Karteikarten "
         "gelernt.",
         "-  Heute wurde insgesamt 30 Minuten gelernt.",
         1,
         30},
        {"7Tage",
         {2026, 12, 9},
         "-  Innerhalb der letzten Woche wurden mindestens 2 "
         "unterschiedliche Karteikarten gelernt.",
         "-  Zwischen dem 10.12.2026 und dem 16.12.2026 wurde an 3 Tagen insgesamt 5 Stunden und "
         "42 Minuten gelernt.",
         8,
         342.5},
        {"3Monate",
         {2026, 9, 16},
         "-  Innerhalb der letzten 3 Monate wurden mindestens 4 "
         "unterschiedliche Karteikarten gelernt.",
         "-  Zwischen dem 1.10.2026 und dem 16.12.2026 wurde an 5 Tagen insgesamt 7 Stunden und "
         "27 Minuten gelernt.",
         92,
         447.5},
        {"1Jahr",
         {2025, 12, 16},
         "-  Innerhalb des letzten Jahres wurden mindestens 5 "
         "unterschiedliche Karteikarten gelernt.",
         "-  Zwischen dem 1.3.2026 und dem 16.12.2026 wurde an 6 Tagen insgesamt 7 Stunden und "
         "28 Minuten gelernt.",
         366,
         448.5},
        {"1Monat",
         {2026, 11, 16},
         "-  " + Monat +
             " wurden mindestens 3 unterschiedliche "
             "Karteikarten gelernt.",
         "-  Zwischen dem 20.11.2026 und dem 16.12.2026 wurde an 4 Tagen insgesamt 6 Stunden und "
         "42 Minuten gelernt.",
         31,
         402.5},
    };
    // 1Monat comes last so the loop ends on the default period; each trigger must leave only its
    // own button checked.
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.knopf.toStdString());
        aktion(f, fall.knopf)->trigger();
        EXPECT_EQ(gedrückt(f), QStringList{fall.knopf});
        EXPECT_EQ(f->dtpVon()->date(), fall.ab);
        EXPECT_EQ(text(f, "lblLernenTitel", 10), fall.gelernt);
        EXPECT_EQ(text(f, "lblLernenTitel", 11), fall.lernzeit);
        const QList<double> werte = balken(f);
        EXPECT_EQ(werte.size(), fall.tage);
        EXPECT_DOUBLE_EQ(std::accumulate(werte.begin(), werte.end(), 0.0), fall.minuten);
    }
}

TEST_F(StatistikFenster, DatumVonHandLöstDieKnöpfe) {
    frmStatistik* f = öffnen();
    // A hand-set date unchecks every period button, and the sentences switch to "Seit <date>". Two
    // bars remain: the 15th and the 16th.
    f->dtpVon()->setDate(QDate(2026, 12, 15));
    EXPECT_TRUE(gedrückt(f).isEmpty());
    EXPECT_EQ(text(f, "lblLernenTitel", 10),
              "-  Seit 15.12.2026 wurden mindestens 1 unterschiedliche Karteikarten gelernt.");
    EXPECT_EQ(f->lblEingeben()->text(),
              "-  Seit 15.12.2026 wurden 1 Karteikarten eingegeben, 0 davon wurden schon gelernt.");
    EXPECT_EQ(text(f, "lblLernenTitel", 11),
              "-  Zwischen dem 15.12.2026 und dem 16.12.2026 wurde an 2 Tagen insgesamt 5 Stunden "
              "und 30 Minuten gelernt.");
    EXPECT_EQ(balken(f), (QList<double>{300, 30}));

    // Tomorrow cannot be picked.
    f->dtpVon()->setDate(QDate(2026, 12, 17));
    EXPECT_EQ(f->dtpVon()->date(), QDate(2026, 12, 16));
}

TEST_F(StatistikFenster, LeereKarteiOhneLernzeiten) {
    // With no history, the title line and both direction labels share one "nicht gelernt"
    // sentence, the time line is empty, the chart keeps a single zero bar rather than none, and
    // every year line is hidden.
    frmStatistik* f = öffnen(true);
    for (const auto& [label, index] :
         {std::pair{"lblLernenTitel", 10}, std::pair{"lblLernen", 1}, std::pair{"lblLernen", 0}})
        EXPECT_EQ(text(f, label, index), "-  " + Monat + " wurde nicht gelernt.");
    EXPECT_EQ(text(f, "lblLernenTitel", 11), "");
    EXPECT_EQ(balken(f), QList<double>{0});
    EXPECT_EQ(f->lblEingeben()->text(),
              "-  " + Monat + " wurden 0 Karteikarten eingegeben, 0 davon wurden schon gelernt.");
    for (QAbstractSeries* r : f->chtEingeben()->chart()->series())
        EXPECT_FALSE(r->isVisible()) << r->name().toStdString();
    EXPECT_EQ(f->Panel(1)->Text(), "Insgesamt 0 Karteikarten, 0 davon wurden schon gelernt  ");

    aktion(f, "Heute")->trigger();
    EXPECT_EQ(text(f, "lblLernenTitel", 10), "-  Heute wurde nicht gelernt.");
    EXPECT_EQ(balken(f), QList<double>{0});
}

TEST_F(StatistikFenster, EinBalkenNenntSeinenTagImStatusUndTooltip) {
    frmStatistik* f = öffnen();
    auto* reihe = qobject_cast<QBarSeries*>(f->chtLernen()->chart()->series().value(0));
    ASSERT_TRUE(reihe);
    // Emitting the bar set's signals stands in for mouse actions; index 29 of the 31-day list is
    // the 15th. Leaving the bar clears the tooltip.
    emit reihe->barSets()[0]->clicked(29);
    EXPECT_EQ(f->Panel(1)->Text(), "Am 15.12.2026 wurde 300 Minuten lang gelernt");
    emit reihe->barSets()[0]->clicked(24);
    EXPECT_EQ(f->Panel(1)->Text(), "Am 10.12.2026 wurde 12,5 Minuten lang gelernt");
    emit reihe->barSets()[0]->hovered(true, 30);
    EXPECT_EQ(f->chtLernen()->toolTip(), "Am 16.12.2026 wurde 30 Minuten lang gelernt");
    emit reihe->barSets()[0]->hovered(false, 30);
    EXPECT_EQ(f->chtLernen()->toolTip(), "");
}

// Cards of the selected lessons by box » and «, last learned at the given moments; the clock
// stands at 16.12.2026 10:00 and the rest times are 1, 3, 6, 12 and 24 days.
TEST_F(StatistikFenster, VorschauStapeltDieFächerDerAktuellenLernrichtung) {
    // This test writes its own cards instead of the shared history, so the preview sees only them.
    EXPECT_TRUE(cDBPW().DBOpen(neueKartei(), true));
    // vor and zurück go into Fach» and Fach«, the boxes of the two learning directions; 0 in Fach«
    // keeps a card out of the « preview.
    struct Karte {
        int vor;
        int zurück;
        QDateTime gelernt;
    } karten[] = {
        {1, 0, um(1, 12, 2026, 8)},   // overdue: today
        {1, 0, um(14, 12, 2026, 23)}, // today
        {1, 2, um(16, 12, 2026, 9)},  // box 1: the 18th; box 2 «: the 20th
        {2, 0, um(14, 12, 2026, 9)},  // the 18th
        {5, 0, um(30, 11, 2026, 9)},  // the 25th
        {6, 0, um(1, 1, 2026, 9)},    // lexicon: never
    };
    // The same moment is written as entry date and last learning date.
    for (const Karte& k : karten)
        cDBPW().Execute(QString("INSERT INTO Karteikarten (Mutterwort, Fremdwort, Fach», Fach«, "
                                "Eingabedatum, LetztesLerndatum) VALUES ('m', 'f', %1, %2, '%3', "
                                "'%3')")
                            .arg(k.vor)
                            .arg(k.zurück)
                            .arg(Datum::text(k.gelernt)));
    auto* f = new frmStatistik(nullptr, "DejaVu Sans");
    f->show();
    // Maps each bar set's label to flat pairs of day index and count for nonzero bars. It also
    // checks that there are five sets, so the lexicon card in box 6 adds none.
    const auto fächer = [f] {
        std::map<QString, QList<double>> werte;
        auto* reihe =
            qobject_cast<QStackedBarSeries*>(f->chtVorschau()->chart()->series().value(0));
        EXPECT_TRUE(reihe);
        for (QBarSet* s : reihe ? reihe->barSets() : QList<QBarSet*>{})
            for (int tag = 0; tag < s->count(); ++tag)
                if (s->at(tag) != 0)
                    werte[s->label()] << tag << s->at(tag);
        EXPECT_EQ(reihe ? reihe->barSets().size() : 0, 5);
        return werte;
    };
    using Werte = std::map<QString, QList<double>>;
    // Box 1 has two cards today (one overdue, one due) and one on the 18th, index 2. Box 5's card
    // falls on the 25th, index 9.
    EXPECT_EQ(fächer(), (Werte{{"Fach 1", {0, 2, 2, 1}}, {"Fach 2", {2, 1}}, {"Fach 5", {9, 1}}}));
    // Of the next 7 days (indices 0 to 6), the count is 2 + 1 + 1 = 4; box 5's card on day 9 is
    // outside.
    EXPECT_EQ(f->lblVorschau()->text(),
              "Heute fällig: 2 Karteikarten, in den nächsten 7 Tagen: 4.");
    // Set 4 is box 5, and hovering index 9 names the 25th.
    emit qobject_cast<QStackedBarSeries*>(f->chtVorschau()->chart()->series()[0])
        ->barSets()[4]
        ->hovered(true, 9);
    EXPECT_EQ(f->chtVorschau()->toolTip(), "Fach 5 am 25.12.2026: 1 Karteikarte");
    f->close();

    // With the other direction, only the third card counts: box 2 « on the 20th, index 4, the one
    // card within 7 days.
    Einstellungen::Aktuell().Lernrichtung = 0;
    f->show();
    EXPECT_EQ(fächer(), (Werte{{"Fach 2", {4, 1}}}));
    EXPECT_EQ(f->lblVorschau()->text(),
              "Heute fällig: 0 Karteikarten, in den nächsten 7 Tagen: 1.");
}

TEST_F(StatistikFenster, HilfeUndPlatz) {
    Einstellungen::Schreiben(Einstellungen::Allgemein, "frmStatistik - Left", "1500");
    Einstellungen::Schreiben(Einstellungen::Allgemein, "frmStatistik - Top", "3000");
    frmStatistik* f = öffnen();
    // The stored place would leave the window partly beyond the test's small screen: it is
    // brought onto it whole.
    EXPECT_TRUE(f->screen()->availableGeometry().contains(QRect(f->pos(), f->size())));

    aktion(f, "Hilfe")->trigger();
    EXPECT_EQ(frmHilfe::Fenster()->Browser()->source().fileName(), "Statistik.htm");

    // The place is stored at 15 times the pixel position: 40 and 60 become 600 and 900.
    f->move(40, 60);
    taste(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "frmStatistik - Left"), "600");
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "frmStatistik - Top"), "900");
}

// The menu command books the learning unit first, so that today's time is in the window.
TEST_F(StatistikFenster, MenübefehlBuchtDieLernzeitUndZeigtDasFenster) {
    // The database is closed again before the main window opens the file through recent-file slot
    // 1.
    const QString pfad = neueKartei();
    {
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(pfad, true));
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, Fach», Eingabedatum, "
                   "LetztesLerndatum) VALUES ('a', 'b', 1, '1.12.2026 8:00:00', "
                   "'1.12.2026 8:00:00')");
    }
    Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
    auto* haupt = new frmPaukwerk;
    // The yes answer is queued before the command that asks whether to learn the nearly empty box.
    dialoge.ja(); // learn the box although it is nearly empty
    auslösen(haupt, "mnuFach(1)");
    // Timer ticks advance the learning unit. The Shift key is pressed at ticks 0, 60 and 120.
    for (int i = 0; i < 180; ++i) {
        QMetaObject::invokeMethod(haupt->tmrBlinker(), "timeout");
        if (i % 60 == 0) // typing now and then: no think-time reminder
            QTest::keyClick(haupt->rtbTextbox(1), Qt::Key_Shift);
    }
    haupt->Stoppen();

    QString lernzeit, titel;
    // The window is modal and auslösen returns only after it closes, so the reading and the Esc
    // run from a queued callback. An ASSERT failure there leaves only the callback.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmStatistik*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        titel = f->windowTitle();
        lernzeit = f->lblLernenTitel(11)->text();
        taste(f, Qt::Key_Escape);
    });
    auslösen(haupt, "mnuStatistik");
    EXPECT_EQ(titel, "Statistik für Englisch");
    EXPECT_EQ(lernzeit, "-  Zwischen dem 16.12.2026 und dem 16.12.2026 wurde an 1 Tag insgesamt 1 "
                        "Minute gelernt.");
    // Opening the statistics booked the unit, so its seconds are back to 0 and are not counted
    // twice.
    EXPECT_EQ(haupt->Lernen().Ablauf().Zeit().LerneinheitSekunden, 0);
    EXPECT_EQ(aktion(haupt, "mnuStatistik")->shortcut(), QKeySequence("Ctrl+S"));
}

} // namespace
