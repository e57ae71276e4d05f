// A learning session in the real main window, offscreen: box buttons and their colours, the box
// choice with its questions, answers judged through the Enter button and shown in the answer
// window, the stopwatch and the status panels, blinking, refill and the maintenance panel.
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "learning/Antwortverlauf.h"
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
#include <sqlite3.h>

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
    // Taste closes it (none when Prüfen lets it close by itself).
    void antworten(const QString& text, std::function<void(frmAntwort&)> prüfen = {},
                   QKeyCombination schliessen = Qt::Key_Return) {
        f->rtbTextbox(1)->setFocus();
        f->rtbTextbox(1)->setPlainText(text);
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<frmAntwort*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fenster);
            gesehen = true;
            if (prüfen)
                prüfen(*fenster);
            if (schliessen.key() != Qt::Key_unknown)
                QTest::keyClick(fenster, schliessen.key(), schliessen.keyboardModifiers());
        });
        taste(f, Qt::Key_Return);
        EXPECT_TRUE(gesehen) << "kein Antwortfenster";
    }
    QString panel(const QString& schlüssel) { return f->Panel(schlüssel)->Text(); }
    // Box, counters and last-learned moment of direction », as one text.
    QString stand(const QString& mutter) {
        const RowSetPtr rs = cDBPW().Execute("SELECT \"Fach»\", \"Richtig»\", \"Falsch»\", "
                                             "LetztesLerndatum FROM Karteikarten WHERE "
                                             "Mutterwort = '" +
                                             mutter + "'");
        return QString("Fach %1, %2 richtig, %3 falsch, %4")
            .arg(rs->value(0).toInt())
            .arg(rs->value(1).toInt())
            .arg(rs->value(2).toInt())
            .arg(Datum::text(Datum::ausZahl(rs->value(3).toDouble())));
    }
    // Ctrl+Z in the main window, as typed into the answer field.
    void zurücknehmen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmSplash")
                w->close();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == f; }));
        taste(f, Qt::Key_Z, Qt::ControlModifier);
    }
    bool zurücknehmbar() { return aktion(f, "mnuAntwortZurücknehmen")->isEnabled(); }

    QString pfad;
    frmPaukwerk* f = nullptr;
};

TEST_F(LernenImHauptfenster, LernsitzungMitAntwortfensterUndStoppuhr) {
    starten({{"Haus", "house", 1}, {"Baum", "tree; wood", 1}, {"Hund", "dog", 1}});
    EXPECT_EQ(f->lblFachgröße(1)->text(), "3/25 (3)");
    EXPECT_EQ(f->FachknopfFarbe(1), Gelb);
    EXPECT_EQ(f->optFach(1)->toolTip(), "Dieses Fach ist zu 12% gefüllt\ndavon heute fällig: 3");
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
    // The card learned just now rests in box 2; box 1's others are still due.
    EXPECT_EQ(f->optFach(1)->toolTip(), "Dieses Fach ist zu 8% gefüllt\ndavon heute fällig: 2");
    EXPECT_EQ(f->optFach(2)->toolTip(), "Dieses Fach ist zu 2% gefüllt\ndavon heute fällig: 0");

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

// A wrong answer from box 3 taken back after the answer window closed by itself: the card lies
// in box 3 again with its counters and date, the unit's counters, panels and box labels are as
// before, and the card is asked again. Ctrl+Z in the answer field takes back the answer, not the
// typing.
TEST_F(LernenImHauptfenster, FalscheAntwortAusFach3Zurücknehmen) {
    starten({{"Haus", "house", 3}, {"Baum", "tree", 3}});
    cDBPW().Execute("UPDATE Karteikarten SET \"Richtig»\" = 2, \"Falsch»\" = 1 WHERE "
                    "Mutterwort = 'Haus'");
    Einstellungen::Aktuell().FalschesAntwortfensterSchließen = 1;
    f->setFachknopfFarbe(3, Dunkelgrün);
    klicken(f, "optFach(3)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    EXPECT_FALSE(zurücknehmbar());
    const QString vorher = stand("Haus");
    const QString labels = f->lblFachgröße(1)->text() + " " + f->lblFachgröße(3)->text();
    EXPECT_EQ(vorher, "Fach 3, 2 richtig, 1 falsch, 1.12.2026 8:00:00");

    takte(4);
    antworten(
        "hose",
        [&](frmAntwort& a) {
            QMetaObject::invokeMethod(kind<QTimer>(&a, "tmrAntwort"), "timeout");
        },
        Qt::Key_unknown);
    EXPECT_EQ(stand("Haus"), "Fach 1, 2 richtig, 2 falsch, 16.12.2026 10:00:00");
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Baum");
    takte(1);
    EXPECT_EQ(panel("falsch"), "1");
    EXPECT_TRUE(zurücknehmbar());

    f->rtbTextbox(1)->setPlainText("tr");
    zurücknehmen();
    EXPECT_EQ(stand("Haus"), vorher);
    EXPECT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Haus");
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "");
    EXPECT_EQ(f->Karteikarte().Fach, 3);
    EXPECT_EQ(f->Karteikarte().Falsch, 1);
    EXPECT_EQ(panel("richtig"), "0");
    EXPECT_EQ(panel("falsch"), "0");
    EXPECT_EQ(panel("Lernzeit"), "0:02") << "the time learned stays";
    EXPECT_EQ(f->Panel(1)->Text(), "Eine Lerneinheit ist auf 25 Karteikarten eingestellt, davon "
                                   "sind jetzt 0 gelernt worden.");
    EXPECT_EQ(f->lblFachgröße(1)->text() + " " + f->lblFachgröße(3)->text(), labels);
    EXPECT_FALSE(zurücknehmbar());
    EXPECT_TRUE(dialoge.aufrufe().empty());

    // Asked again, it is judged as any card.
    antworten("house");
    EXPECT_EQ(stand("Haus"), "Fach 4, 3 richtig, 1 falsch, 16.12.2026 10:00:00");
}

// Ctrl+Z in the answer window closes it and takes the answer back before the next card is drawn:
// the only card of box 5, answered right into the lexicon, is back in box 5 and asked again
// instead of learning stopping at an empty box.
TEST_F(LernenImHauptfenster, RichtigeAntwortAusFach5InsLexikonZurücknehmen) {
    starten({{"fünf", "five", 5}});
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    klicken(f, "optFach(5)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    const QString label = f->lblFachgröße(5)->text();
    antworten(
        "five",
        [&](frmAntwort&) {
            EXPECT_EQ(stand("fünf"), "Fach 6, 1 richtig, 0 falsch, 16.12.2026 10:00:00");
        },
        Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(stand("fünf"), "Fach 5, 0 richtig, 0 falsch, 1.12.2026 8:00:00");
    EXPECT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "fünf");
    EXPECT_EQ(f->lblFachgröße(5)->text(), label);
    takte(1);
    EXPECT_EQ(panel("richtig"), "0");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// Each Ctrl+Z goes one answer further back, newest first, until the session's answers are used
// up; the answer field then has its own undo again.
TEST_F(LernenImHauptfenster, DreiAntwortenRückwärtsZurücknehmen) {
    starten({{"a", "a", 1}, {"b", "b", 1}, {"c", "c", 1}});
    cDBPW().Execute("UPDATE Karteikarten SET \"Richtig»\" = 1 WHERE Mutterwort = 'b'");
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    klicken(f, "optFach(1)");
    const QString vorher = stand("a") + "; " + stand("b") + "; " + stand("c");
    uhr.vorstellen(60);
    antworten("a");
    uhr.vorstellen(60);
    antworten("x");
    uhr.vorstellen(60);
    antworten("c");
    takte(1);
    EXPECT_EQ(panel("richtig") + "/" + panel("falsch"), "2/1");
    EXPECT_EQ(stand("b"), "Fach 1, 1 richtig, 1 falsch, 16.12.2026 10:02:00");

    QStringList gefragt;
    for (const char* karte : {"c", "b", "a"}) {
        zurücknehmen();
        gefragt << f->rtbTextbox(0)->toPlainText();
        takte(1);
        gefragt << panel("richtig") + "/" + panel("falsch");
        EXPECT_EQ(f->Karteikarte().Mutterwort, karte);
    }
    EXPECT_EQ(gefragt, (QStringList{"c", "1/1", "b", "1/0", "a", "0/0"}));
    EXPECT_EQ(stand("a") + "; " + stand("b") + "; " + stand("c"), vorher);
    EXPECT_FALSE(zurücknehmbar());

    f->rtbTextbox(1)->setFocus();
    QTest::keyClicks(f->rtbTextbox(1), "ab");
    zurücknehmen();
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "a");
    EXPECT_NE(f->rtbTextbox(1)->toPlainText(), "ab") << "the typing is undone";
}

// Choosing another box starts a new session: the answers of the one before stay.
TEST_F(LernenImHauptfenster, NachFachwechselNichtsZurückzunehmen) {
    starten({{"a", "a", 1}, {"b", "b", 2}});
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    klicken(f, "optFach(1)");
    antworten("a"); // box 1 is empty now: learning stops
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_FALSE(zurücknehmbar());
    klicken(f, "optFach(2)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    EXPECT_FALSE(zurücknehmbar());
    zurücknehmen();
    EXPECT_EQ(stand("a"), "Fach 2, 1 richtig, 0 falsch, 16.12.2026 10:00:00");
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "b");
    takte(1);
    EXPECT_EQ(panel("richtig"), "1");

    // Stopping ends the session too.
    antworten("b");
    EXPECT_TRUE(zurücknehmbar());
    taste(f, Qt::Key_Escape);
    klicken(f, "optFach(3)");
    EXPECT_FALSE(zurücknehmbar());
}

// While another program holds the card file's write lock, the undo says so and changes nothing;
// once the lock is gone, the same answer can be taken back.
TEST_F(LernenImHauptfenster, GesperrteKarteiNimmtNichtsZurück) {
    starten({{"a", "a", 2}, {"b", "b", 2}});
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    klicken(f, "optFach(2)");
    antworten("a");
    takte(1);
    const QString nachher = stand("a");
    const QString labels = f->lblFachgröße(2)->text() + " " + f->lblFachgröße(3)->text();

    sqlite3* anderes = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &anderes), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderes, "BEGIN IMMEDIATE; UPDATE Lernzeiten SET Lerndauer = 0;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    dialoge.ok().ok();
    zurücknehmen();
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_TRUE(dialoge.aufrufe()[0].text.contains("von einem anderen Programm gesperrt"));
    EXPECT_EQ(dialoge.aufrufe()[1].text, NichtZurückgenommen);
    EXPECT_EQ(stand("a"), nachher);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "b");
    EXPECT_EQ(f->Karteikarte().Mutterwort, "b");
    takte(1);
    EXPECT_EQ(panel("richtig"), "1");
    EXPECT_EQ(f->lblFachgröße(2)->text() + " " + f->lblFachgröße(3)->text(), labels);
    EXPECT_TRUE(zurücknehmbar());

    sqlite3_exec(anderes, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(anderes);
    zurücknehmen();
    EXPECT_EQ(stand("a"), "Fach 2, 0 richtig, 0 falsch, 1.12.2026 8:00:00");
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "a");
}

} // namespace
