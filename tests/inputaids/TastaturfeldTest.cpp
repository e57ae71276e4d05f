// Keyboard layouts in the real windows: the main window's card fields by direction, their
// labels, the edit dialog's boxes and status text.
#include "compare/clsVergleichen.h"
#include "entry/frmBearbeiten.h"
#include "inputaids/clsTastatur.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Key codes as the desktop delivers them (evdev + 8) for the keys with the US legends.
constexpr quint32 TasteY = 29, TasteA = 38;

// A key press and release as X11 or Wayland deliver it, with the native scan code.
// Key and text as the desktop's own layout (US English) gives them.
void nativTippen(QWidget* Feld, quint32 Code, Qt::Key Taste, const QString& Text,
                 Qt::KeyboardModifiers Zusatz = Qt::NoModifier) {
    for (QEvent::Type art : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(art, Taste, Zusatz, Code, 0, 0, Text);
        QApplication::sendEvent(Feld, &e);
    }
}

class Tastaturfelder : public GuiTestBase {
protected:
    // Englisch.PW with a French foreign keyboard (or none chosen) and the German one for the
    // mother tongue, in ModusEingeben.
    void eingeben(const QString& Lernrichtung, const QString& Fremdlayout = "0000040C") {
        const QString pfad = neueKartei("Englisch.PW");
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        QList<std::pair<QString, QString>> werte = {{"Lernrichtung", Lernrichtung},
                                                    {"TastaturLayout Muttersprache ID", "00000407"},
                                                    {"Standard Eingabe-Lektion", "100"},
                                                    {"Hinweise beim Eingeben", "0"}};
        if (!Fremdlayout.isEmpty())
            werte.append({"TastaturLayout Fremdsprache ID", Fremdlayout});
        Einstellungen::Schreiben("Englisch", werte);
        f = new frmPaukwerk;
        // Focus goes to the fields of the active window; the splash would have it first.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmSplash")
                w->close();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->optFach(0)->click();
        ASSERT_EQ(f->Modus(), ModusEingeben);
    }
    // Types the key of y and the key of a into field Index.
    QString tippenIn(int Index) {
        QTextEdit* feld = f->rtbTextbox(Index);
        feld->setFocus();
        nativTippen(feld, TasteY, Qt::Key_Y, "y");
        nativTippen(feld, TasteA, Qt::Key_A, "a");
        return feld->toPlainText();
    }
    QString label(int Index) const { return f->lblTastaturLayout(Index)->text(); }

    frmPaukwerk* f = nullptr;
};

TEST_F(Tastaturfelder, JedesFeldTipptMitDemLayoutSeinerSeite) {
    eingeben("1");
    // Direction »: the upper field asks the mother tongue.
    EXPECT_EQ(label(0), "Tastaturlayout: Deutsch (Deutschland)");
    EXPECT_EQ(label(1), "Tastaturlayout: Französisch (Frankreich)");
    EXPECT_EQ(tippenIn(0), "za");
    EXPECT_EQ(tippenIn(1), "yq");

    // Stopping goes back to the layout of the program's start: keys pass unchanged.
    f->cmdStopp()->click();
    EXPECT_EQ(Tastaturlayouts::AktivesHandle(), Tastaturlayouts::StartLayoutHandle);

    // Direction «: the layouts change places with the sides.
    auslösen(f, "mnuLernrichtung");
    EXPECT_EQ(label(0), "Tastaturlayout: Französisch (Frankreich)");
    EXPECT_EQ(label(1), "Tastaturlayout: Deutsch (Deutschland)");
    f->optFach(0)->click();
    EXPECT_EQ(tippenIn(0), "yq");
    EXPECT_EQ(tippenIn(1), "za");
}

// A side without a chosen layout types what the learner's own keyboard (here a US one) shows;
// the chosen German layout of the other side still applies.
TEST_F(Tastaturfelder, OhneGewähltesLayoutTipptDieTastaturDesDesktops) {
    eingeben("1", {});
    EXPECT_EQ(label(0), "Tastaturlayout: Deutsch (Deutschland)");
    EXPECT_EQ(label(1), "Tastaturlayout: Systemeinstellung");
    EXPECT_EQ(tippenIn(0), "za");
    EXPECT_EQ(tippenIn(1), "ya");
}

TEST_F(Tastaturfelder, KürzelUndTastenOhneScancodeBleibenWieSie) {
    eingeben("1");
    QTextEdit* feld = f->rtbTextbox(1);
    feld->setFocus();
    nativTippen(feld, TasteA, Qt::Key_A, "a");
    // Ctrl+A selects all, whichever letter the layout has on that key.
    nativTippen(feld, TasteA, Qt::Key_A, "\x01", Qt::ControlModifier);
    EXPECT_EQ(feld->toPlainText(), "q");
    EXPECT_EQ(feld->textCursor().selectedText(), "q");
    // Keys without a scan code (other programs, tests) are not translated.
    QTest::keyClicks(feld, "ya");
    EXPECT_EQ(feld->toPlainText(), "ya");
}

TEST_F(Tastaturfelder, DieEingabemethodeDesDesktopsBleibtAussenVor) {
    eingeben("1");
    QTextEdit* feld = f->rtbTextbox(1);
    feld->setFocus();
    const auto eingabemethode = [feld] {
        QInputMethodQueryEvent abfrage(Qt::ImEnabled);
        QApplication::sendEvent(feld, &abfrage);
        return abfrage.value(Qt::ImEnabled).toBool();
    };
    EXPECT_FALSE(eingabemethode());
    // Japanese is written through the input method; its layout only gives the Latin keys.
    Tastaturen(0).setHKL("00000411");
    f->rtbTextbox(0)->setFocus();
    feld->setFocus();
    EXPECT_TRUE(eingabemethode());
}

class Bearbeitungsfelder : public GuiTestBase {
protected:
    void SetUp() override {
        GuiTestBase::SetUp();
        Tastaturen(0).setHKL("0000040c");
        Tastaturen(1).setHKL("00000407");
        besitzer->show();
        dlg->ShowDialog(besitzer, 7, "", "", "Verben");
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    }
    QString tippenIn(int Index) {
        QTextEdit* box = dlg->rtbBearbeiten(Index);
        box->setFocus();
        nativTippen(box, TasteY, Qt::Key_Y, "y");
        nativTippen(box, TasteA, Qt::Key_A, "a");
        return box->toPlainText();
    }
    clsVergleichen vergleich;
    // Both go with the other windows after the test.
    QWidget* besitzer = new QWidget;
    frmBearbeiten* dlg = new frmBearbeiten(vergleich);
};

TEST_F(Bearbeitungsfelder, MutterspracheObenFremdspracheUntenMitStatustext) {
    EXPECT_EQ(tippenIn(0), "za");
    EXPECT_EQ(dlg->Statuspanel()->text(), "Tastaturlayout: Deutsch (Deutschland)");
    EXPECT_EQ(tippenIn(1), "yq");
    EXPECT_EQ(dlg->Statuspanel()->text(), "Tastaturlayout: Französisch (Frankreich)");
    dlg->cmdAbbrechen()->click();
    EXPECT_EQ(Tastaturlayouts::AktivesHandle(), Tastaturen(0).StartLayout());
}

} // namespace
