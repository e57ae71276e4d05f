// A learning session in the real main window, offscreen: box buttons and their colours, the box
// choice with its questions, answers judged through the Enter button and shown in the answer
// window, the stopwatch and the status panels, blinking, refill and the maintenance panel.
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "learning/Fachstand.h"
#include "learning/Lernschritt.h"
#include "learning/Lernsteuerung.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

using namespace Fachstand;

namespace {

const QDateTime Früher(QDate(2026, 12, 1), QTime(8, 0));

class LernenImHauptfenster : public GuiTestBase {
protected:
    // Englisch.PW with the given cards (Mutterwort, Fremdwort, box of direction »), entered
    // and learned long ago; the window starts on it.
    frmPaukwerk* starten(const std::vector<std::tuple<QString, QString, int>>& karten) {
        pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(pfad, true));
        for (const auto& [mutter, fremd, fach] : karten)
            db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, \"Fach»\", "
                       "Eingabedatum, LetztesLerndatum) VALUES ('" +
                       mutter + "', '" + fremd + "', 100, " + QString::number(fach) + ", '" +
                       Datum::text(Früher) + "', '" + Datum::text(Früher) + "')");
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        f = new frmPaukwerk;
        return f;
    }
    int fach(const QString& mutter) {
        return cDBPW()
            .Execute("SELECT \"Fach»\" FROM Karteikarten WHERE Mutterwort = '" + mutter + "'")
            ->value(0)
            .toInt();
    }
    void takte(int n) {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(f->tmrBlinker(), "timeout");
    }
    // Types the answer, presses Enter and runs Prüfen while the answer window is open; its
    // Taste closes it.
    void antworten(const QString& text, std::function<void(frmAntwort&)> prüfen = {},
                   int schliessen = Qt::Key_Return) {
        f->rtbTextbox(1)->setFocus();
        f->rtbTextbox(1)->setPlainText(text);
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<frmAntwort*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fenster);
            gesehen = true;
            if (prüfen)
                prüfen(*fenster);
            QTest::keyClick(fenster, Qt::Key(schliessen));
        });
        taste(f, Qt::Key_Return);
        EXPECT_TRUE(gesehen) << "kein Antwortfenster";
    }
    QString panel(const QString& schlüssel) { return f->Panel(schlüssel)->Text(); }

    QString pfad;
    frmPaukwerk* f = nullptr;
};

TEST_F(LernenImHauptfenster, LernsitzungMitAntwortfensterUndStoppuhr) {
    starten({{"Haus", "house", 1}, {"Baum", "tree; wood", 1}, {"Hund", "dog", 1}});
    EXPECT_EQ(f->lblFachgröße(1)->text(), "3/25 (3)");
    EXPECT_EQ(f->FachknopfFarbe(1), Gelb);
    EXPECT_EQ(f->optFach(1)->toolTip(), "Dieses Fach ist zu 12% gefüllt");
    EXPECT_EQ(f->FachknopfFarbe(2), Rot);

    // Too few cards: the question first; "Nein" releases the button.
    dialoge.nein();
    klicken(f, "optFach(1)");
    EXPECT_EQ(dialoge.texte().last(), FüllgradFrage("Lernfach 1", 3, 12));
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_FALSE(f->optFach(1)->isChecked());

    dialoge.ja();
    auslösen(f, "mnuFach(1)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    EXPECT_TRUE(f->optFach(1)->isChecked());
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Haus");
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "");
    EXPECT_EQ(f->Panel(1)->Text(), "Eine Lerneinheit ist auf 25 Karteikarten eingestellt, davon "
                                   "sind jetzt 0 gelernt worden.");

    // The stopwatch runs while learning.
    takte(4);
    EXPECT_EQ(panel("Lernzeit"), "0:02");

    antworten("house", [&](frmAntwort& a) {
        EXPECT_EQ(a.windowTitle(), "Die Antwort war richtig");
        EXPECT_EQ(kind<QLabel>(&a, "lblLösungszeile")->text(), "house");
        EXPECT_TRUE(kind<QLabel>(&a, "picRichtig")->isVisible());
        // While the answer window is open the stopwatch stands still.
        takte(10);
        EXPECT_EQ(panel("Lernzeit"), "0:02");
    });
    EXPECT_EQ(fach("Haus"), 2);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Baum");
    EXPECT_EQ(f->lblWLösungswörter()->text(), "Diese Eingabe erwartet 2 Lösungswörter, jeweils "
                                              "mit einem Semikolon von einander getrennt!");
    EXPECT_EQ(f->lblFachgröße(1)->text(), "2/25 (2)");
    EXPECT_EQ(f->lblFachgröße(2)->text(), "1/50 (1)");

    antworten("bush", [&](frmAntwort& a) {
        EXPECT_EQ(a.windowTitle(), "Schade! 0/2 Lösungswörter wurden richtig eingegeben, das "
                                   "sind 0% / soll: 70%");
        EXPECT_TRUE(kind<QLabel>(&a, "picFalsch")->isVisible());
        EXPECT_EQ(a.palette().color(QPalette::Window), QColor(Qt::black));
    });
    EXPECT_EQ(fach("Baum"), 1);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Hund");

    // The card information of the current card.
    dialoge.ok();
    auslösen(f, "mnuInfoÜberKarteikarte");
    EXPECT_EQ(dialoge.texte().last(), "Diese Karteikarte hat die Schlüsselnummer: 3 und "
                                      "befindet sich in Lektion: Standardlektion.\rDie "
                                      "Karteikarte ist am 1.12.2026 um 8:00 in den Paukwerk "
                                      "eingegeben worden, wurde aber noch nie gelernt.");

    // Alt+L fills in the expected answer, which is then judged right. The next card of box 1
    // was learned a moment ago: the 12-hour warning, and "Nein" stops.
    taste(f, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "dog");
    dialoge.nein();
    antworten("dog");
    EXPECT_EQ(dialoge.texte().last(), Lernschritt::WarnungGelernt(1));
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "");
    takte(1);
    EXPECT_EQ(panel("richtig"), "2");
    EXPECT_EQ(panel("falsch"), "1");

    // Stopped, the stopwatch stands; resetting the unit writes today's learning time.
    takte(4);
    EXPECT_EQ(panel("Lernzeit"), "0:02"); // frozen while stopped
    auslösen(f, "mnuLernzählerReset");
    EXPECT_EQ(panel("Lernzeit"), "0:00");
    EXPECT_EQ(panel("LernzeitHeute"), "0:00:02");
    EXPECT_EQ(panel("richtig"), "0");
    auto rs = cDBPW().Execute("SELECT Lerndauer FROM Lernzeiten");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_NEAR(rs->value(0).toDouble() * 86400, 2.0, 1e-6);
}

TEST_F(LernenImHauptfenster, BearbeitenAusDemAntwortfenster) {
    starten({{"Haus", "hose", 3}, {"Baum", "tree", 3}});
    f->setFachknopfFarbe(3, Dunkelgrün); // rested: no fill-level question
    klicken(f, "optFach(3)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    antworten("house", {}, Qt::Key_F4);
    EXPECT_EQ(f->Modus(), ModusBearbeiten);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Haus");
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "hose");
    EXPECT_EQ(fach("Haus"), 1);

    f->rtbTextbox(1)->setPlainText("house");
    taste(f, Qt::Key_Return);
    EXPECT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(cDBPW()
                  .Execute("SELECT Fremdwort FROM Karteikarten WHERE Mutterwort = 'Haus'")
                  ->value(0)
                  .toString(),
              "house");
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Baum");
}

TEST_F(LernenImHauptfenster, BlinkenAuffüllbildUndWartung) {
    std::vector<std::tuple<QString, QString, int>> karten;
    for (int i = 0; i < 55; ++i)
        karten.push_back({"z" + QString::number(i), "z", 2});
    for (int i = 0; i < 25; ++i)
        karten.push_back({"e" + QString::number(i), "e", 0});
    starten(karten);

    // Box 2 is filled to 110 %: it blinks between green and dark green.
    EXPECT_TRUE(f->FachknopfBlinkt(2));
    EXPECT_EQ(f->FachknopfFarbe(2), Grün);
    takte(1);
    EXPECT_EQ(f->FachknopfFarbe(2), Dunkelgrün);
    takte(1);
    EXPECT_EQ(f->FachknopfFarbe(2), Grün);
    EXPECT_EQ(f->FachknopfFarbe(3), Rot);

    // Box 1 is empty and a whole load waits: the button shows the refill picture.
    EXPECT_FALSE(f->optFach(1)->icon().isNull());
    dialoge.ja();
    klicken(f, "optFach(1)");
    EXPECT_EQ(dialoge.texte().last(), AuffüllAngebot(25));
    EXPECT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "e0");
    EXPECT_TRUE(f->optFach(1)->icon().isNull());
    taste(f, Qt::Key_Escape);

    // The maintenance panel: box 1 back into the input box, and the Enter button's caption.
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_TRUE(f->Picture1()->isVisible());
    klicken(f, "Command2");
    EXPECT_EQ(f->lblFachgröße(1)->text(), "0/25 (0)");
    EXPECT_EQ(f->lblFachgröße(0)->text(), "25 (25)");
    klicken(f, "Command1");
    EXPECT_EQ(f->lblFachgröße(2)->text(), "75/50 (75)");
    kind<QLineEdit>(f, "txtSchrift")->setText("Prüfen");
    EXPECT_EQ(f->cmdEnter()->text(), "Prüfen");

    // The menu item refills box 1 with what is left.
    dialoge.ja();
    auslösen(f, "mnuFach1Auffüllen");
    EXPECT_EQ(dialoge.texte().last(), "Soll das erste Fach jetzt mit 5 Karteikarten aus dem "
                                      "Eingabefach aufgefüllt werden?");
    EXPECT_EQ(f->lblFachgröße(1)->text(), "5/25 (5)");
}

TEST_F(LernenImHauptfenster, ErsterBuchstabeUndBedenkzeit) {
    starten({{"Haus", "home", 1}});
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    klicken(f, "optFach(1)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    auslösen(f, "mnuErsterBuchstabe");
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "h");
    EXPECT_EQ(f->rtbTextbox(1)->textCursor().selectedText(), "h");
    EXPECT_EQ(aktion(f, "mnuErsterBuchstabe")->text(), "2ten Buchstaben an&zeigen");

    // A key in a text field starts the think time anew; a minute without one reminds.
    takte(100);
    QTest::keyClick(f->rtbTextbox(1), Qt::Key_O);
    takte(120);
    EXPECT_EQ(dialoge.aufrufe().size(), 0u);
    dialoge.ok();
    takte(1);
    EXPECT_EQ(dialoge.aufrufe().back().titel, "Die Bedenkzeit von einer Minute ist abgelaufen");

    // A new card resets the hint.
    antworten("home");
    EXPECT_EQ(aktion(f, "mnuErsterBuchstabe")->text(), "Ersten Buchstaben an&zeigen");
}

} // namespace
