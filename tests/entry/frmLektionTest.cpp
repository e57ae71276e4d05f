/*
 * Tests the lesson list dialog in each of its modes: entering into a lesson, ticking lessons for
 * learning, moving all cards, moving to a lesson, and filtering. The Show calls of the modal modes
 * block, so each test first schedules its steps with während; they run inside the dialog's event
 * loop and must close it. Helpers find controls by object name and click list rows at points
 * computed from the item rectangles. Signals, scripted dialog calls and database values are then
 * checked once the Show call has returned.
 */
#include "entry/frmLektion.h"
#include "cardfile/clsDatenbank.h"
#include "common/Klartext.h"
#include "entry/Lektionen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

class frmLektionTest : public OffeneKarteiTest {
protected:
    void SetUp() override {
        OffeneKarteiTest::SetUp();
        // Created after Standardlektion (100), so Eins, Zwei, Drei and Vier get numbers 101 to 104
        // and list rows 1 to 4.
        for (const char* name : {"Eins", "Zwei", "Drei", "Vier"})
            LektionErstellen(name);
        besitzer.show();
    }

    template <typename T = QWidget> T* control(const char* Name) {
        T* w = dialog.findChild<T*>(Name);
        // A missing control is reported by name, but a null pointer is still returned.
        EXPECT_TRUE(w) << Name;
        return w;
    }
    QListWidget* liste() { return control<QListWidget>("lvwLektion"); }
    bool sichtbar(const char* Name) { return control(Name)->isVisibleTo(&dialog); }
    // "-" stands for no current row, so a lost selection shows up in a comparison.
    QString markiert() { return liste()->currentItem() ? liste()->currentItem()->text() : "-"; }
    // True when the row carries check-state data at all, that is, when it shows a tick box,
    // whether or not it is ticked.
    bool hatHäkchen(int Zeile) { return liste()->item(Zeile)->data(Qt::CheckStateRole).isValid(); }
    QStringList namen() {
        QStringList n;
        for (int i = 0; i < liste()->count(); ++i)
            n << liste()->item(i)->text();
        return n;
    }
    // Wert is -1 for a ticked lesson and 0 for an unticked one, as the tick tests show.
    int wert(int Nr) {
        return cDBPW()
            .Execute("SELECT Wert FROM Lektionen WHERE Nr = " + QString::number(Nr))
            ->value(0)
            .toInt();
    }
    void klicken(const char* Knopf) {
        QTest::mouseClick(control<QPushButton>(Knopf), Qt::LeftButton);
    }
    // Viewport coordinates, which are what the mouse clicks on the viewport expect.
    QRect zeile(int Zeile) { return liste()->visualItemRect(liste()->item(Zeile)); }
    void eintragKlicken(int Zeile) {
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, zeile(Zeile).center());
    }
    // Press, release, double-click, release: what the window system delivers.
    void doppelklicken(int Zeile) {
        const QPoint punkt = zeile(Zeile).center();
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, punkt);
        QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, punkt);
    }
    // A click on the item's tick box, where the list's style draws it.
    void häkchenKlicken(int Zeile) {
        // Builds the item's style option as the view would, so the style places the tick indicator
        // where it really draws it, whatever the style is.
        QStyleOptionViewItem option;
        option.initFrom(liste());
        option.rect = zeile(Zeile);
        option.features |=
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = liste()->item(Zeile)->text();
        const QRect kästchen = liste()->style()->subElementRect(
            QStyle::SE_ItemViewItemCheckIndicator, &option, liste());
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, kästchen.center());
    }
    // Runs Schritte while the modal dialog that the next statement opens is shown; they must
    // close it.
    void während(std::function<void()> Schritte) {
        // The dialog is the context, so the timer is dropped if the dialog object is gone first.
        QTimer::singleShot(0, &dialog, [this, Schritte] {
            EXPECT_TRUE(dialog.isVisible());
            Schritte();
            if (dialog.isVisible()) {
                ADD_FAILURE() << "Der Dialog blieb offen";
                // A forced close lets the Show call return, so a failed test cannot hang.
                dialog.done(QDialog::Rejected);
            }
        });
    }

    ScriptedDialoge dialoge;
    QWidget besitzer;
    frmLektion dialog;
};

TEST_F(frmLektionTest, JedeAnzeigeBeginntImEntwurfszustand) {
    struct Fall {
        std::function<void()> zeigen;
        QString titel;
        bool häkchen, umbenennen, abbrechen, tickbox;
        QString ok, markiert;
    };
    // Columns: show call, title, whether row 0 has a tick box, whether Umbenennen, Abbrechen and
    // the tick box with its hint are visible, OK text, and the row marked at opening. Choosing for
    // learning appears twice, so the reset is checked after the same mode as well.
    const Fall fälle[] = {
        {[&] { dialog.ShowEingebenIn(&besitzer); },
         "Die Lektion markieren in der eingegeben werden soll", false, true, false, true, "OK",
         "Vier"},
        {[&] { dialog.ShowAuswählen(&besitzer); }, "Lektionen zum Lernen ankreuzen", true, true,
         false, false, "OK", "Standardlektion"},
        {[&] { dialog.ShowAlleWechsenln(&besitzer); },
         "Alle Karteikarten in die markierte Lektion importieren", false, false, true, false, "OK",
         "Vier"},
        {[&] { dialog.ShowVerschiebenNach(&besitzer, "Zwei"); }, "Verschieben nach Lektion ...",
         false, false, true, false, "OK", "Zwei"},
        {[&] { dialog.ShowAuswählen(&besitzer); }, "Lektionen zum Lernen ankreuzen", true, true,
         false, false, "OK", "Standardlektion"},
    };
    for (const Fall& f : fälle) {
        während([&] {
            SCOPED_TRACE(f.titel.toStdString());
            EXPECT_EQ(dialog.windowTitle(), f.titel);
            EXPECT_EQ(namen(), (QStringList{"Standardlektion", "Eins", "Zwei", "Drei", "Vier"}));
            EXPECT_EQ(hatHäkchen(0), f.häkchen);
            EXPECT_EQ(sichtbar("cmdUmbenennen"), f.umbenennen);
            EXPECT_EQ(sichtbar("cmdAbbrechen"), f.abbrechen);
            EXPECT_EQ(sichtbar("chkStdEingabeLektion"), f.tickbox);
            EXPECT_EQ(sichtbar("lblHinweisEingeben"), f.tickbox);
            EXPECT_FALSE(sichtbar("cmdLöschen"));
            EXPECT_FALSE(control<QCheckBox>("chkStdEingabeLektion")->isChecked());
            EXPECT_EQ(control<QPushButton>("cmdOK")->text(), f.ok);
            EXPECT_EQ(markiert(), f.markiert);
            EXPECT_EQ(control<QLabel>("lblHinweis")->text(),
                      f.tickbox ? "      Auch in Zukunft in Vier eingeben." : "");
            // Leftovers on purpose: the next show must start again with the box unticked and the
            // mode's own hint.
            control<QCheckBox>("chkStdEingabeLektion")->setChecked(true);
            control<QLabel>("lblHinweis")->setText("übrig");
            klicken("cmdOK");
        });
        // Returns only after the steps have closed the dialog.
        f.zeigen();
        EXPECT_FALSE(dialog.isVisible());
    }

    // Filter: modeless, every lesson ticked; the second call closes it through OK.
    QSignalSpy ok(&dialog, &frmLektion::ButtonClickOK);
    // Filtering is modeless, so the call returns at once with the dialog open and every lesson
    // ticked.
    dialog.ShowFiltern(&besitzer);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), "Um Lektionen zu verstecken, das Häkchen entfernen");
    EXPECT_EQ(control<QLabel>("lblHinweis")->text(),
              "Nach Schliessen diesen Dialoges werden wieder alle Lektionen angezeigt.");
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), "Schliessen");
    EXPECT_FALSE(sichtbar("cmdAbbrechen"));
    for (int i = 0; i < liste()->count(); ++i)
        EXPECT_EQ(liste()->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(markiert(), "Standardlektion");
    // The second call closes the open filter through OK: one ButtonClickOK, and the title stays.
    dialog.ShowFiltern(&besitzer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Um Lektionen zu verstecken, das Häkchen entfernen");
}

TEST_F(frmLektionTest, HäkchenSchreibtWertSofort) {
    // Zwei (102) starts unticked, so its row must show unchecked.
    cDBPW().Execute("UPDATE Lektionen SET Wert = 0 WHERE Nr = 102");
    // The main window's answer to CheckChange in ModusStopp.
    QObject::connect(&dialog, &frmLektion::CheckChange, [](QListWidget* Liste) {
        QListWidgetItem* e = Liste->currentItem();
        // The handler reads the lesson number from the current row's UserRole data, so the click
        // must also make that row current.
        LektionWertSetzen(e->data(Qt::UserRole).toInt(), e->checkState() == Qt::Checked);
    });
    QSignalSpy änderungen(&dialog, &frmLektion::CheckChange);
    während([&] {
        EXPECT_EQ(liste()->item(2)->checkState(), Qt::Unchecked) << "wie Wert";
        EXPECT_EQ(liste()->item(1)->checkState(), Qt::Checked);
        häkchenKlicken(1);
        EXPECT_EQ(änderungen.count(), 1);
        EXPECT_EQ(markiert(), "Eins");
        EXPECT_EQ(wert(101), 0);
        häkchenKlicken(2);
        EXPECT_EQ(markiert(), "Zwei");
        // Ticking Zwei stores -1 at once, before the dialog closes.
        EXPECT_EQ(wert(102), -1);
        häkchenKlicken(1);
        EXPECT_EQ(wert(101), -1);
        // Escape does not close this mode: there is nothing to undo the ticks with.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        // Return in the list closes the dialog.
        QTest::keyClick(liste(), Qt::Key_Return);
    });
    dialog.ShowAuswählen(&besitzer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(änderungen.count(), 3);
    // After the three clicks every lesson is ticked again: Eins 0 then -1, and Zwei 0 then -1. The
    // learning text therefore names all lessons.
    EXPECT_EQ(LernLektionText(), " / Alle Lektionen");
}

TEST_F(frmLektionTest, NeueLektionMitHochkommaUndDoppelteWirdAbgewiesen) {
    // Answers in order: a padded new name, the same name in capitals, OK to the warning, cancel,
    // blanks only, and 200 characters.
    dialoge.eingabe("  O'Neill ")
        .eingabe("O'NEILL")
        .ok()
        .eingabe(std::nullopt)
        .eingabe("   ")
        .eingabe(QString(200, u'x'));
    während([&] {
        klicken("cmdNeu");
        EXPECT_EQ(namen().last(), "O'Neill");
        EXPECT_EQ(markiert(), "O'Neill");
        klicken("cmdNeu"); // exists: warned
        klicken("cmdNeu"); // cancelled
        klicken("cmdNeu"); // blanks only
        // Five lessons at start plus O'Neill; the three refused inputs added nothing.
        EXPECT_EQ(liste()->count(), 6);
        klicken("cmdNeu");
        EXPECT_EQ(markiert(), QString(200, u'x'));
        // The long name's tooltip is the one Klartext::Tooltip gives for it.
        EXPECT_EQ(liste()->currentItem()->toolTip(), Klartext::Tooltip(QString(200, u'x')));
        klicken("cmdOK");
    });
    dialog.ShowAuswählen(&besitzer);
    const auto& a = dialoge.aufrufe();
    // Six calls: five inputs plus the one warning answered with OK.
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].art, "Eingabe");
    EXPECT_EQ(a[0].text, "Hinweis:\r\rEine einmal erstellte Lektion kann nicht wieder gelöscht "
                         "werden!");
    EXPECT_EQ(a[0].titel, "Neue Lektion erstellen");
    EXPECT_EQ(a[0].auswahl.Dateiname, "neue Lektion");
    // The warning quotes the name as typed, so the duplicate check ignores case.
    EXPECT_EQ(a[2].text, "'O'NEILL' ist schon vorhanden!");
    // Numbers continue after 104: O'Neill is 105 and the long name 106.
    EXPECT_EQ(LektionNr("O'Neill"), 105);
    EXPECT_EQ(LektionNr(QString(200, u'x')), 106);
}

TEST_F(frmLektionTest, UmbenennenAufDenGleichenNamenÄndertNichts) {
    // Renaming to Zwei and to Drei is each refused with a warning answered by OK; the third name
    // passes.
    dialoge.eingabe("Zwei").ok().eingabe("Drei").ok().eingabe("Zwei's neu");
    während([&] {
        eintragKlicken(2);
        klicken("cmdUmbenennen");
        klicken("cmdUmbenennen");
        klicken("cmdUmbenennen");
        EXPECT_EQ(namen(), (QStringList{"Standardlektion", "Eins", "Zwei's neu", "Drei", "Vier"}));
        EXPECT_EQ(markiert(), "Zwei's neu");
        klicken("cmdOK");
    });
    dialog.ShowAuswählen(&besitzer);
    QStringList erwartet = {"'Zwei' umbenennen in...", "'Zwei' ist schon vorhanden!",
                            "'Zwei' umbenennen in...", "'Drei' ist schon vorhanden!",
                            "'Zwei' umbenennen in..."};
    EXPECT_EQ(dialoge.texte(), erwartet);
    EXPECT_EQ(dialoge.aufrufe()[0].titel, "Lektion umbenennen");
    // The input opens with the current name as its text.
    EXPECT_EQ(dialoge.aufrufe()[0].auswahl.Dateiname, "Zwei");
    EXPECT_EQ(Lektion(102), "Zwei's neu");
}

TEST_F(frmLektionTest, EingabeLektionWählenMitHinweisUndHäkchen) {
    QCheckBox* gemeldetesHäkchen = nullptr;
    QString gemeldet;
    // OK hands over the tick box and the list. The handler records "name=number", plus " immer"
    // when the box is visible and ticked.
    QObject::connect(&dialog, &frmLektion::ButtonClickOK, [&](QCheckBox* C, QListWidget* L) {
        gemeldetesHäkchen = C;
        gemeldet = L->currentItem()->text() + "=" +
                   L->currentItem()->data(Qt::UserRole).toString() +
                   (C->isVisible() && C->isChecked() ? " immer" : "");
    });
    während([&] {
        eintragKlicken(1);
        // Marking a row puts its name into the hint.
        EXPECT_EQ(control<QLabel>("lblHinweis")->text(), "      Auch in Zukunft in Eins eingeben.");
        QTest::mouseClick(control<QCheckBox>("chkStdEingabeLektion"), Qt::LeftButton);
        klicken("cmdOK");
    });
    dialog.ShowEingebenIn(&besitzer);
    EXPECT_EQ(gemeldetesHäkchen, control<QCheckBox>("chkStdEingabeLektion"));
    EXPECT_EQ(gemeldet, "Eins=101 immer");

    // With no stored number, the result is Eins, the lesson just chosen.
    Einstellungen::Aktuell().StandardEingabeLektion = 0;
    EXPECT_EQ(dialog.EingabeLektion(), "Eins");
    // A stored number names the lesson: 103 gives Drei.
    Einstellungen::Aktuell().StandardEingabeLektion = 103;
    EXPECT_EQ(dialog.EingabeLektion(), "Drei");

    // A double-click chooses like OK here.
    während([&] { doppelklicken(3); });
    dialog.ShowEingebenIn(&besitzer);
    EXPECT_EQ(gemeldet, "Drei=103");
}

TEST_F(frmLektionTest, DoppelklickMitHäkchenBenennenUm) {
    // In the ticking mode a double-click opens the rename input; cancelling it keeps the dialog
    // open.
    dialoge.eingabe(std::nullopt);
    QSignalSpy ok(&dialog, &frmLektion::ButtonClickOK);
    während([&] {
        doppelklicken(4);
        EXPECT_TRUE(dialog.isVisible());
        klicken("cmdOK");
    });
    dialog.ShowAuswählen(&besitzer);
    // Only the rename question was asked; the double-click chose nothing.
    EXPECT_EQ(dialoge.texte(), QStringList{"'Vier' umbenennen in..."});
    EXPECT_EQ(ok.count(), 1);
}

TEST_F(frmLektionTest, AbbrechenUndEscapeSchließenOhneEreignis) {
    QSignalSpy ok(&dialog, &frmLektion::ButtonClickOK);
    // Escape in the moving mode and Abbrechen in the move-all mode each close without
    // ButtonClickOK.
    während([&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    dialog.ShowVerschiebenNach(&besitzer, "Drei");
    während([&] { klicken("cmdAbbrechen"); });
    dialog.ShowAlleWechsenln(&besitzer);
    EXPECT_EQ(ok.count(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(frmLektionTest, VersteckterLöschknopf) {
    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                    "VALUES ('Haus', 'house', 103)");
    während([&] {
        EXPECT_FALSE(sichtbar("cmdLöschen"));
        // Ctrl+Shift+Alt+F12 shows the hidden delete button, and the same keys hide it again.
        QTest::keyClick(liste(), Qt::Key_F12,
                        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        ASSERT_TRUE(sichtbar("cmdLöschen"));
        EXPECT_EQ(control<QPushButton>("cmdLöschen")->text(), "Löschen");
        eintragKlicken(3);
        // Drei (103) is removed at once and Vier, the next row, becomes current.
        klicken("cmdLöschen");
        EXPECT_EQ(namen(), (QStringList{"Standardlektion", "Eins", "Zwei", "Vier"}));
        EXPECT_EQ(markiert(), "Vier");
        QTest::keyClick(liste(), Qt::Key_F12,
                        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        EXPECT_FALSE(sichtbar("cmdLöschen"));
        klicken("cmdOK");
    });
    dialog.ShowAuswählen(&besitzer);
    EXPECT_TRUE(dialoge.aufrufe().empty()) << "ohne Rückfrage";
    EXPECT_EQ(Lektion(103), "");
    // The card filed under 103 stays; only the lesson row is gone.
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "LektionenNr = 103"), 1);
}

TEST_F(frmLektionTest, ListeFüllenOhneKarteiBleibtLeer) {
    cDBPW().DBClose();
    // With the card file closed the list stays empty, but the tick mode 2 is kept.
    dialog.ListeFüllen(0, 2);
    EXPECT_EQ(liste()->count(), 0);
    EXPECT_EQ(dialog.HäkchenModus(), 2);
    dialog.ListeFüllen(0, 0);
    // A later call passing 0 leaves the mode at 2.
    EXPECT_EQ(dialog.HäkchenModus(), 2);
}

} // namespace
