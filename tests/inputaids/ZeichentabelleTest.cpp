// The character table in the real windows: typing into the field bound last, the status
// text, the table's return with its card file, the desktop's character map; and the
// question for a keyboard layout that cannot be loaded, once per reading of the settings.
#include "common/Pfade.h"
#include "compare/clsVergleichen.h"
#include "entry/frmBearbeiten.h"
#include "inputaids/frmZeichentabelle.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

namespace {

QString status() {
    return frmZeichentabelle::Geladen()->Statuspanel()->text();
}

void klick(int Index) {
    QTest::mouseClick(frmZeichentabelle::Geladen()->cmdZeichen(Index), Qt::LeftButton);
}

// A window counts as active for qWaitForWindowActive while its owner is.
void aktivieren(QWidget* Fenster) {
    Fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Fenster; }));
}

// What the user does first when clicking into the table: its window becomes the active one,
// so the field written in loses the focus.
void tabelleAktivieren() {
    frmZeichentabelle* t = frmZeichentabelle::Geladen();
    ASSERT_TRUE(t && t->isVisible());
    aktivieren(t);
}

class Zeichentabelle : public GuiTestBase {
protected:
    // The main window with Englisch.PW open, in ModusEingeben.
    frmPaukwerk* starten(const QList<std::pair<QString, QString>>& Werte = {}) {
        if (!QFile::exists(Pfade::Kartenordner() + "/Englisch.PW"))
            Einstellungen::ZuletztGeöffnetSchreiben(1, neueKartei("Englisch.PW"));
        Einstellungen::Schreiben(
            "Englisch", {{"Standard Eingabe-Lektion", "100"}, {"Hinweise beim Eingeben", "0"}});
        if (!Werte.isEmpty())
            Einstellungen::Schreiben("Englisch", Werte);
        auto* f = new frmPaukwerk;
        // Focus goes to the fields of the active window; the splash would have it first.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmSplash")
                w->close();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->optFach(0)->click();
        EXPECT_EQ(f->Modus(), ModusEingeben);
        return f;
    }
    // A program on the PATH that notes its arguments in the file "gestartet".
    void programmAufDemPfad(const QString& Name) {
        QFile::remove(pfad("gestartet"));
        const QString programm =
            datei(Name, ("#!/bin/sh\necho \"$@\" > " + pfad("notiz") + "\n/bin/mv " +
                         pfad("notiz") + " " + pfad("gestartet") + "\n")
                            .toUtf8());
        QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner);
        qputenv("PATH", heim.path().toUtf8());
    }
    QString gestartetMit() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pfad("gestartet")); }, 5000));
        QFile notiz(pfad("gestartet"));
        notiz.open(QIODevice::ReadOnly);
        return QString::fromUtf8(notiz.readAll()).trimmed();
    }
    void TearDown() override {
        qputenv("PATH", pathVorher);
        GuiTestBase::TearDown();
    }
    const QByteArray pathVorher = qgetenv("PATH");
};

TEST_F(Zeichentabelle, KnöpfeMitIhrenZeichenDreiVerborgen) {
    ZeichentabelleAnbinden(nullptr, true);
    frmZeichentabelle* t = frmZeichentabelle::Geladen();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), "Zeichentabelle");
    // At the right edge of the screen, whole.
    const QRect bildschirm = t->screen()->availableGeometry();
    EXPECT_LE(t->x() + t->width(), bildschirm.right() + 1);
    EXPECT_GT(t->x() + t->width(), bildschirm.right() - 80);
    QString zeichen;
    for (int i = 0; i < frmZeichentabelle::AnzahlZeichen; ++i) {
        zeichen += t->cmdZeichen(i)->text();
        EXPECT_EQ(t->cmdZeichen(i)->isVisible(), i != 25 && i != 33 && i != 57) << i;
    }
    EXPECT_EQ(zeichen,
              QString("¡¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ€¢£¥$"));
    // Capitals left, small letters right, each in the row of its vowel.
    const auto ort = [t](int i) { return t->cmdZeichen(i)->geometry().topLeft(); };
    EXPECT_EQ(ort(43).y(), ort(11).y());
    EXPECT_GT(ort(43).x(), ort(8).x());
    EXPECT_EQ(ort(40).y(), ort(42).y());
    EXPECT_LT(ort(2).y(), ort(10).y());
}

TEST_F(Zeichentabelle, TipptInsFeldDesHauptfenstersMitStatustext) {
    frmPaukwerk* f = starten();
    QTextEdit* feld = f->rtbTextbox(1);
    feld->setFocus();
    QTest::keyClicks(feld, "cafe");
    QTextCursor schreibmarke = feld->textCursor();
    schreibmarke.setPosition(3);
    schreibmarke.setPosition(4, QTextCursor::KeepAnchor);
    feld->setTextCursor(schreibmarke);

    taste(f, Qt::Key_F11);
    tabelleAktivieren();
    klick(43);
    // The letter replaced the selection, and the user types on where it went in.
    EXPECT_EQ(feld->toPlainText(), "café");
    EXPECT_EQ(status(), "[é] Tastenkombination: Alt+0233 auf der Zehnertastatur (rechts)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return feld->hasFocus(); }));
    QTest::keyClicks(feld, "s");
    EXPECT_EQ(feld->toPlainText(), "cafés");

    klick(66);
    EXPECT_EQ(feld->toPlainText(), "cafés€");
    EXPECT_EQ(status(), "[€] Tastenkombination: Alt+0128 auf der Zehnertastatur (rechts)");
    // The upper field, had it been the last one, would have got them.
    EXPECT_TRUE(f->rtbTextbox(0)->toPlainText().isEmpty());
}

TEST_F(Zeichentabelle, TipptInsZuletztBenutzteFeldDesBearbeitungsdialogs) {
    frmPaukwerk* f = starten();
    clsVergleichen vergleich;
    auto* dlg = new frmBearbeiten(vergleich);
    dlg->ShowDialog(f, 7, "Haus", "caf", "Verben");
    aktivieren(dlg);
    QTextEdit* fremd = dlg->rtbBearbeiten(1);
    fremd->setFocus();
    fremd->moveCursor(QTextCursor::End);

    // The dialog's own button takes the focus; the letters still go into the box.
    dlg->cmdPWZeichentabelle()->setFocus();
    dlg->cmdPWZeichentabelle()->click();
    tabelleAktivieren();
    klick(43);
    EXPECT_EQ(fremd->toPlainText(), "café");
    EXPECT_EQ(dlg->rtbBearbeiten(0)->toPlainText(), "Haus");

    // The box left last for the table is the one it types into.
    aktivieren(dlg);
    dlg->rtbBearbeiten(0)->setFocus();
    dlg->rtbBearbeiten(0)->moveCursor(QTextCursor::End);
    tabelleAktivieren();
    klick(6);
    EXPECT_EQ(dlg->rtbBearbeiten(0)->toPlainText(), "HausÄ");
    EXPECT_EQ(fremd->toPlainText(), "café");

    // A closed dialog gives the table back to the main window.
    dlg->cmdAbbrechen()->click();
    EXPECT_EQ(ZeichentabelleZiel(), f);
}

TEST_F(Zeichentabelle, DasSuchfensterBindetSeinSuchfeldUndGibtSieZurück) {
    frmPaukwerk* f = starten();
    f->cmdStopp()->click();
    auslösen(f, "mnuSuchen");
    QWidget* suchen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSuchen")
            suchen = w;
    ASSERT_TRUE(suchen);
    auto* suchtext = kind<QLineEdit>(suchen, "txtSuchtext");
    QTest::keyClicks(suchtext, "caf");
    klicken(suchen, "cmdPWZeichentabelle");
    tabelleAktivieren();
    klick(43);
    EXPECT_EQ(suchtext->text(), "café");
    suchen->close();
    EXPECT_EQ(ZeichentabelleZiel(), f);
}

TEST_F(Zeichentabelle, OffenBeimBeendenÖffnetSieSichMitDerKarteiWieder) {
    frmPaukwerk* f = starten();
    auslösen(f, "mnuPWZeichentabelle");
    frmZeichentabelle* t = frmZeichentabelle::Geladen();
    t->move(t->pos() + QPoint(-30, 20));
    const QPoint ort = t->pos();
    f->cmdStopp()->click();
    f->close();
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Start Zeichentabelle"), "1");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmZeichentabelle - Left"),
              QString::number(ort.x() * 15));
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmZeichentabelle - Top"),
              QString::number(ort.y() * 15));
    delete f;

    f = starten();
    t = frmZeichentabelle::Geladen();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->pos(), ort);
    EXPECT_EQ(ZeichentabelleZiel(), f);
    // It stays open while another file is opened, and with it: closed by the user now, it
    // no longer opens with the new file but still with the one it was open with.
    const QString englisch = Einstellungen::ZuletztGeöffnet(1);
    f->DateiÖffnen(neueKartei("Spanisch.PW"));
    ASSERT_EQ(frmZeichentabelle::Geladen(), t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Start Zeichentabelle"), "1");
    t->close();
    EXPECT_EQ(Einstellungen::Lesen("Spanisch", "Start Zeichentabelle"), "0");
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Start Zeichentabelle"), "1");
    f->DateiÖffnen(englisch);
    t = frmZeichentabelle::Geladen();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());

    // Closed by the user, it stays closed next time.
    t->close();
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Start Zeichentabelle"), "0");
    f->cmdStopp()->click();
    f->close();
    delete f;
    f = starten();
    EXPECT_FALSE(frmZeichentabelle::Geladen() && frmZeichentabelle::Geladen()->isVisible());
}

TEST_F(Zeichentabelle, ZeichentabelleDesDesktopsOderDieFrage) {
    frmPaukwerk* f = starten();
    programmAufDemPfad("gucharmap");
    taste(f, Qt::Key_F12);
    const QFont schrift = f->rtbTextbox(1)->font();
    EXPECT_EQ(gestartetMit(), "--font=" + schrift.family() + ", " +
                                  QString::number(QFontInfo(schrift).pointSize()));
    EXPECT_TRUE(dialoge.aufrufe().empty());

    // Neither character map: the question, and No leaves it at that.
    QFile::remove(pfad("gucharmap"));
    dialoge.nein();
    taste(f, Qt::Key_F12);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const auto& frage = dialoge.aufrufe()[0];
    EXPECT_EQ(frage.text, "Die Zeichentabelle konnte nicht gestartet werden.\r"
                          "Möglicherweise ist die Zeichentabelle auf diesem System nicht "
                          "installiert.\r"
                          "Installieren über: Softwareverwaltung, Paket gucharmap oder "
                          "kcharselect.\r"
                          "Oder jetzt sofort die Softwareverwaltung aufrufen?");
    EXPECT_EQ(frage.knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_EQ(frage.symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(frage.hilfekontext, 106);

    // Yes opens the software centre at the character maps; the edit dialog's F12 is the same.
    programmAufDemPfad("gnome-software");
    dialoge.ja();
    clsVergleichen vergleich;
    auto* dlg = new frmBearbeiten(vergleich);
    dlg->ShowDialog(f, 7, "Haus", "house", "Verben");
    aktivieren(dlg);
    taste(dlg, Qt::Key_F12);
    EXPECT_EQ(gestartetMit(), "--search=gucharmap");
    EXPECT_EQ(dialoge.aufrufe().size(), 2u);
}

TEST_F(Zeichentabelle, FehlendesTastaturlayoutFragtEinmalJeEinlesen) {
    // A hand-edited identifier no layout of the program has.
    dialoge.nein();
    frmPaukwerk* f = starten({{"TastaturLayout Fremdsprache ID", "00000419"},
                              {"TastaturLayout Muttersprache ID", "0000040a"}});
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text, "Das TastaturLayout 00000419 ist auf diesem System nicht "
                                         "installiert.\rSoll jetzt ein Tastaturlayout installiert "
                                         "werden?.");
    EXPECT_EQ(f->lblTastaturLayout(1)->text(), "Tastaturlayout: 00000419");
    // The longest language name fits beside the caption of a window of designed size.
    const QLabel* label = f->lblTastaturLayout(0);
    EXPECT_EQ(label->text(), "Tastaturlayout: Spanisch (Spanien, traditionelle Sortierung)");
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));

    // Recounting reads the settings again: once more, not more often.
    dialoge.nein();
    f->cmdStopp()->click();
    auslösen(f, "mnuDurchzählen");
    EXPECT_EQ(dialoge.aufrufe().size(), 2u);
}

} // namespace
