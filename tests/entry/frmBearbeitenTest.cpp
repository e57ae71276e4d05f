// The card edit dialog on a real window, with a small owner that records its events.
#include "entry/frmBearbeiten.h"
#include "cardfile/clsDatenbank.h"
#include "compare/clsVergleichen.h"
#include "entry/frmLektion.h"
#include "settings/Einstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

// Fixture for the card edit dialog: a shown owner widget and the dialog, built on one comparison
// object. Every Karteikarte and FormUnload signal is logged into ereignisse as text, in the order
// emitted, so a test can compare a whole sequence of events at once.
class frmBearbeitenTest : public TestUmgebung {
protected:
    void SetUp() override {
        TestUmgebung::SetUp();
        // The main window shows the reasons of its comparison this way.
        QObject::connect(&vergleich, &clsVergleichen::Fehler, [this](int Grund) {
            // Comparison errors become an exclamation message through the shared Dialoge service,
            // so the scripted d records them instead of showing a box.
            Dialoge::dienst().Meldung(vergleich.FehlerMeldung(Grund), Dialoge::Knöpfe::OK,
                                      Dialoge::Symbol::Ausruf);
        });
        QObject::connect(&dlg, &frmBearbeiten::Karteikarte,
                         [this](qint32 Nr, const QString& M, const QString& F, const QString& L) {
                             // Card number and the three texts make one line, e.g. "Karteikarte 7
                             // [Haus] [house] [Verben]"; the brackets make leading or trailing
                             // blanks visible in a failed comparison.
                             ereignisse
                                 << QString("Karteikarte %1 [%2] [%3] [%4]").arg(Nr).arg(M, F, L);
                         });
        QObject::connect(&dlg, &frmBearbeiten::FormUnload, [this] { ereignisse << "FormUnload"; });
    }

    void öffnen(const QString& Mutter = "Haus", const QString& Fremd = "house",
                const QString& Lektion = "Verben") {
        besitzer.show();
        // The card number 7 is handed straight back as the first number of every Karteikarte
        // event.
        dlg.ShowDialog(&besitzer, 7, Mutter, Fremd, Lektion);
        ASSERT_TRUE(dlg.isVisible());
        // Focus checks and key clicks need an active window; without this wait focusWidget and
        // keyClick would not reach the boxes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // Box 0 holds the mother-tongue text and box 1 the foreign text, as the opening values show.
    QTextEdit* box(int i) { return dlg.rtbBearbeiten(i); }

    ScriptedDialoge d;
    clsVergleichen vergleich;
    QWidget besitzer;
    // Declared after vergleich and besitzer, so it is built after both and destroyed before them;
    // the comparison it is constructed with outlives it.
    frmBearbeiten dlg{vergleich};
    QStringList ereignisse;
};

TEST_F(frmBearbeitenTest, SteuerelementeUndTitel) {
    öffnen("Haus", "house", "Verben");
    // Three blanks between the word and the lesson in parentheses.
    EXPECT_EQ(dlg.windowTitle(), "Bearbeiten   (Verben)");
    EXPECT_EQ(box(0)->toPlainText(), "Haus");
    EXPECT_EQ(box(1)->toPlainText(), "house");
    EXPECT_EQ(dlg.focusWidget(), box(0));
    // The dialog's window is transient for the owner's window, so the window system keeps it above
    // the owner.
    EXPECT_EQ(dlg.windowHandle()->transientParent(), besitzer.windowHandle());
    // Controls are looked up by object name, so these names are what the tests below rely on.
    for (const char* name : {"rtbBearbeiten(0)", "rtbBearbeiten(1)", "cmdPWZeichentabelle",
                             "cmdLektion", "cmdAbbrechen", "cmdOK", "sbrStatus"})
        EXPECT_TRUE(dlg.findChild<QWidget*>(name)) << name;
    EXPECT_EQ(dlg.cmdPWZeichentabelle()->text(), "PW-Zeichentabelle");
    EXPECT_EQ(dlg.cmdLektion()->text(), "Lektion");
    EXPECT_EQ(dlg.cmdAbbrechen()->text(), "Abbrechen");
    EXPECT_EQ(dlg.cmdOK()->text(), "OK");
    EXPECT_TRUE(dlg.cmdOK()->isDefault());
    EXPECT_TRUE(dlg.cmdOK()->font().bold());
}

// OK without a lesson choice hands back the lesson at opening, trimmed texts, then closes.
// The owner disables itself meanwhile; the dialog stays usable.
TEST_F(frmBearbeitenTest, OKGibtDieKarteZurueck) {
    // Blanks at both ends are trimmed, while the inner blank, the parentheses and the quote in the
    // lesson name stay.
    öffnen("  Haus (das) ", "house  ", "O'Neill");
    // Disabling the owner checks that the dialog does not take over the owner's enabled state.
    besitzer.setEnabled(false);
    EXPECT_TRUE(dlg.isEnabled());
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
    // The card comes before FormUnload, with the trimmed texts and the lesson from opening.
    EXPECT_EQ(ereignisse,
              (QStringList{"Karteikarte 7 [Haus (das)] [house] [O'Neill]", "FormUnload"}));
    EXPECT_FALSE(dlg.isVisible());
}

// Text with quotes, statement text or great length is handed over exactly as typed.
TEST_F(frmBearbeitenTest, TexteWieGetippt) {
    // Quotes, a semicolon-separated statement and 2000 characters must each arrive unchanged in
    // the event.
    for (const QString& text : {QString("l'eau; O'Neill"),
                                QString("'; DROP TABLE Karteikarten; --"), QString(2000, u'x')}) {
        // value(0) gives an empty string when nothing was emitted, so a missing event fails the
        // comparison instead of crashing.
        ereignisse.clear();
        öffnen(text, "x", "Verben");
        QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(ereignisse.value(0), "Karteikarte 7 [" + text + "] [x] [Verben]");
    }
}

TEST_F(frmBearbeitenTest, EnterInEinerBoxWirktAlsOK) {
    for (const auto taste : {Qt::Key_Return, Qt::Key_Enter}) {
        ereignisse.clear();
        öffnen();
        // Shift+Return at the end would add a line break in a plain text edit; the unchanged
        // "house" shows the key is taken as OK. Both the main Return key and keypad Enter are
        // tried.
        box(1)->moveCursor(QTextCursor::End);
        QTest::keyClick(box(1), taste, Qt::ShiftModifier);
        EXPECT_EQ(ereignisse, (QStringList{"Karteikarte 7 [Haus] [house] [Verben]", "FormUnload"}));
        EXPECT_EQ(box(1)->toPlainText(), "house");
    }
}

// Bad input keeps the dialog open with the focus in the offending box; nothing is handed over.
TEST_F(frmBearbeitenTest, UngueltigeEingabeHaeltDenDialogOffen) {
    // Joined with "; " these make one foreign text of 99 meanings, enough to reach the index limit
    // message.
    QStringList neunundneunzig;
    for (int i = 1; i <= 99; ++i)
        neunundneunzig << "Wort" + QString::number(i);
    struct Fall {
        int seite;
        QString text, meldung;
    };
    const Fall fälle[] = {
        {0, "", "Die Eingabe ist ungültig!"},
        {0, "    ", "Die Eingabe ist ungültig!"},
        {1, "(nur eine Erklärung)", "Die Eingabe ist ungültig!"},
        {1, "house (das Haus", "Die geschlossene Klammer fehlt!"},
        {0, "Haus\nHeim", "Die Eingabe enthält einen unzulässigen Zeilenumbruch!"},
        {1, neunundneunzig.join("; "), "Die Indexgrenze ist überschritten!"},
    };
    for (const Fall& f : fälle) {
        // Each case reopens with Haus and house, so only the edited box is wrong.
        öffnen();
        box(f.seite)->setPlainText(f.text);
        // The message box is answered with OK in advance; the dialog must stay open after it.
        d.ok();
        QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
        // Exactly one message per case; the trace shows the first 20 characters of the input.
        ASSERT_EQ(d.texte(), QStringList{f.meldung}) << f.text.left(20).toStdString();
        // The symbol is the one the Fehler handler in SetUp passes.
        EXPECT_EQ(d.aufrufe().back().symbol, Dialoge::Symbol::Ausruf);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), box(f.seite));
        EXPECT_TRUE(ereignisse.isEmpty());
        // Clears the recorded calls so the next case's texte() holds only its own message.
        d.vergessen();
    }
    // Corrected, the card goes through.
    box(1)->setPlainText("house; home");
    // Box 0 is back at "Haus" from the last reopen, and two meanings separated by "; " pass.
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(ereignisse,
              (QStringList{"Karteikarte 7 [Haus] [house; home] [Verben]", "FormUnload"}));
}

TEST_F(frmBearbeitenTest, SchliessenOhneOKMeldetNurFormUnload) {
    öffnen();
    // Abbrechen, Escape in a box and close() each emit FormUnload alone, never a card.
    QTest::mouseClick(dlg.cmdAbbrechen(), Qt::LeftButton);
    EXPECT_EQ(ereignisse, QStringList{"FormUnload"});
    öffnen();
    QTest::keyClick(box(0), Qt::Key_Escape);
    öffnen();
    dlg.close();
    EXPECT_EQ(ereignisse, (QStringList{"FormUnload", "FormUnload", "FormUnload"}));
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(frmBearbeitenTest, LektionsknopfFragtDenBesitzer) {
    int gefragt = 0;
    // The flag arrives by reference; setting it true keeps the lesson dialog from opening, so the
    // title stays. The same-thread connection is direct, which lets the write reach the dialog.
    QObject::connect(&dlg, &frmBearbeiten::LektionButtonClick, [&](bool& Abbruch) {
        ++gefragt;
        Abbruch = true;
    });
    öffnen();
    QTest::mouseClick(dlg.cmdLektion(), Qt::LeftButton);
    // F3 in a box asks the owner the same way the button does.
    QTest::keyClick(box(0), Qt::Key_F3);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(dlg.windowTitle(), "Bearbeiten   (Verben)");
    EXPECT_TRUE(ereignisse.isEmpty());
}

TEST_F(frmBearbeitenTest, MindestgroesseUndLayout) {
    öffnen();
    // 5700 by 2500 at 15 per pixel gives 380 wide and 166 + 1 = 167 high.
    const QSize mindest(5700 / 15, 2500 / 15 + 1);
    EXPECT_EQ(frmBearbeiten::MindestGröße(), mindest);
    // A resize below the minimum is clamped to 380 by 167.
    dlg.resize(100, 50);
    EXPECT_EQ(dlg.size(), mindest);
    // Everything still fits at the smallest size.
    EXPECT_LE(dlg.layout()->minimumSize().width(), mindest.width());
    EXPECT_LE(dlg.layout()->minimumSize().height(), mindest.height());
    dlg.resize(600, 400);
    // Lets the layout apply the new size before any geometry is read.
    QApplication::processEvents();
    // The two boxes share the spare height, within one pixel when it is odd.
    EXPECT_LE(qAbs(box(0)->height() - box(1)->height()), 1);
    EXPECT_GT(box(0)->height(), 100);
    // Abbrechen sits left of OK, and OK ends within 30 pixels of the right edge.
    EXPECT_LT(dlg.cmdAbbrechen()->x(), dlg.cmdOK()->x());
    EXPECT_GT(dlg.cmdOK()->geometry().right(), 600 - 30);
}

// The lesson dialog opens with the lesson at opening marked; its OK moves the card there.
TEST_F(frmBearbeitenTest, LektionWaehlen) {
    // A fresh card file with the two lessons, so the lesson dialog has both to list.
    ASSERT_TRUE(cDBPW().DBOpen(neueKartei(), true));
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES ('Verben')");
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES ('Zahlen')");
    öffnen("Haus", "house", "Verben");
    QString markiert;
    // Picks a lesson in the lesson dialog and closes it with OK or Abbrechen.
    const auto wählen = [&](const QString& Lektion, const char* Knopf) {
        // The timer fires inside the modal lesson dialog's own event loop, which the click below
        // starts. It records the row marked at opening, selects the wanted lesson and presses the
        // named button, which ends that loop and lets the click return.
        QTimer::singleShot(0, [&, Lektion, Knopf] {
            auto* lektionen = qobject_cast<frmLektion*>(QApplication::activeModalWidget());
            // A failing ASSERT here leaves only the timer lambda.
            ASSERT_TRUE(lektionen);
            auto* liste = lektionen->findChild<QListWidget*>("lvwLektion");
            markiert = liste->currentItem()->text();
            liste->setCurrentItem(liste->findItems(Lektion, Qt::MatchExactly).value(0));
            lektionen->findChild<QPushButton*>(Knopf)->click();
        });
        QTest::mouseClick(dlg.cmdLektion(), Qt::LeftButton);
    };
    wählen("Zahlen", "cmdOK");
    EXPECT_EQ(markiert, "Verben");
    // The title shows the move from the lesson at opening to the chosen one.
    EXPECT_EQ(dlg.windowTitle(), "Lektion Verschieben:  Verben  >>>  Zahlen");
    wählen("Verben", "cmdOK");
    // Choosing the opening lesson again drops the move from the title.
    EXPECT_EQ(dlg.windowTitle(), "Bearbeiten   (Verben)");
    wählen("Zahlen", "cmdOK");
    wählen("Standardlektion", "cmdAbbrechen");
    // Abbrechen keeps the earlier choice, Zahlen.
    EXPECT_EQ(dlg.windowTitle(), "Lektion Verschieben:  Verben  >>>  Zahlen");
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(ereignisse, (QStringList{"Karteikarte 7 [Haus] [house] [Zahlen]", "FormUnload"}));
    cDBPWFreigeben();
}

// The dialog reopens where and as large as it was when it closed (twips in the settings).
TEST_F(frmBearbeitenTest, PlatzUndGroesseBleiben) {
    öffnen();
    // With no stored values the dialog opens at 200,200 and 400 by 186.
    EXPECT_EQ(dlg.pos(), QPoint(200, 200));
    EXPECT_EQ(dlg.size(), QSize(400, 186));
    dlg.move(120, 90);
    dlg.resize(500, 300);
    // Rejecting stores place and size.
    dlg.reject();
    using Einstellungen::Lesen;
    // Stored at 15 per pixel: 120 gives 1800, 90 gives 1350, 500 gives 7500 and 300 gives 4500.
    EXPECT_EQ(Lesen("Allgemein", "frmBearbeiten - Left"), "1800");
    EXPECT_EQ(Lesen("Allgemein", "frmBearbeiten - Top"), "1350");
    EXPECT_EQ(Lesen("Allgemein", "frmBearbeiten - Width"), "7500");
    EXPECT_EQ(Lesen("Allgemein", "frmBearbeiten - Height"), "4500");
    // A new dialog reads the stored values back as pixels.
    frmBearbeiten neu(vergleich);
    neu.ShowDialog(&besitzer, 1, "a", "b", "c");
    EXPECT_EQ(neu.pos(), QPoint(120, 90));
    EXPECT_EQ(neu.size(), QSize(500, 300));
    neu.reject();
    ereignisse.clear();
}

TEST_F(frmBearbeitenTest, GehtMitDemFensterDasEsZeigt) {
    auto* fenster = new QWidget;
    fenster->show();
    QPointer<frmBearbeiten> dialog = new frmBearbeiten(vergleich);
    dialog->ShowDialog(fenster, 1, "a", "b", "c");
    delete fenster;
    // Pending deferred deletions are run first, so removal through deleteLater counts too; the
    // QPointer is null once the object is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// Hand-edited values: unreadable ones give the defaults, too small a size the smallest one.
TEST_F(frmBearbeitenTest, VerdorbenePlatzwerte) {
    // "breit" is unreadable and gives the default width 400; "-5" is below the minimum and gives
    // height 167; the oversized left gives the default position 200,200.
    Einstellungen::Schreiben("Allgemein", "frmBearbeiten - Width", "breit");
    Einstellungen::Schreiben("Allgemein", "frmBearbeiten - Height", "-5");
    Einstellungen::Schreiben("Allgemein", "frmBearbeiten - Left", "99999999");
    öffnen();
    EXPECT_EQ(dlg.size(), QSize(400, frmBearbeiten::MindestGröße().height()));
    EXPECT_EQ(dlg.pos(), QPoint(200, 200));
}

} // namespace
