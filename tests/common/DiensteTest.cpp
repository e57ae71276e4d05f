/*
 * Tests the dialog and busy-cursor services. Sanduhr reports cursor switches through a hook.
 * ScriptedDialoge answers dialog calls from a script, logs each call, and turns surprises into
 * gtest failures. QtDialoge converts filters and drives the real file dialog and message box. The
 * Qt tests queue a zero-delay timer before opening the modal dialog, because the dialog call
 * blocks in its own event loop and only that timer can inspect and close it.
 */
#include "common/QtDialoge.h"
#include "common/Sanduhr.h"
#include "support/GuiTestBase.h"
#include "support/ScriptedDialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest-spi.h>

namespace {

// Only the outermost Sanduhr switches the cursor: one true when it is built and one false when it
// goes away, also when its scope is left by an exception.
TEST(Sanduhr, VerschachteltUndImmerZurück) {
    std::vector<bool> zeiger;
    // The hook captures the vector by reference, so it is cleared at the end of the test;
    // otherwise a later Sanduhr would write into a destroyed vector.
    Sanduhr::setZeigerSetzen([&](bool sanduhr) { zeiger.push_back(sanduhr); });
    {
        Sanduhr außen;
        { Sanduhr innen; }
        // The inner Sanduhr has come and gone, yet the log still holds only the outer one's
        // switch.
        EXPECT_EQ(zeiger, std::vector<bool>{true});
    }
    EXPECT_EQ(zeiger, (std::vector<bool>{true, false}));
    try {
        // Its destructor runs during stack unwinding, so the cursor is switched back before the
        // catch block.
        Sanduhr wirft;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(zeiger.back(), false);
    Sanduhr::setZeigerSetzen(nullptr);
}

// EXPECT_NONFATAL_FAILURE passes only if the block raises a non-fatal gtest failure whose message
// contains the given text. The three cases are a dialog with nothing scripted, a scripted answer
// never used, and an answer of the wrong kind (an input for a message).
TEST(ScriptedDialoge, UnerwarteterDialogUndÜbrigeAntwortSindFehler) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialoge d;
            Dialoge::dienst().Meldung("Hallo", Dialoge::Knöpfe::OK, Dialoge::Symbol::Keins,
                                      "Paukwerk", 0);
        },
        "Unerwarteter Dialog");
    // The temporary dies at the end of the statement, so the unused answer is reported inside the
    // checked block.
    EXPECT_NONFATAL_FAILURE({ ScriptedDialoge().ja(); }, "unbenutzt");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialoge d;
            d.eingabe("x");
            Dialoge::dienst().Meldung("Frage?", Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage,
                                      "Paukwerk", 0);
        },
        "Falsche Antwort");
}

TEST(ScriptedDialoge, AntwortenInReihenfolgeUndProtokoll) {
    ScriptedDialoge d;
    // Answers are used strictly in the order scripted. std::nullopt scripts an input call that
    // returns no text.
    d.nein().eingabe("Lektion 1").eingabe(std::nullopt).dateien({"/a.PW"});
    auto& dienst = Dialoge::dienst();
    EXPECT_EQ(
        dienst.Meldung("Weiter?", Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage, "Paukwerk", 107),
        Dialoge::Antwort::Nein);
    EXPECT_EQ(dienst.Eingabe("Name?", "Paukwerk", ""), QString("Lektion 1"));
    EXPECT_EQ(dienst.Eingabe("Name?", "Paukwerk", ""), std::nullopt);
    EXPECT_EQ(dienst.DateiÖffnen({"Öffnen", "/", "", "*.PW", false}), QStringList{"/a.PW"});
    // Every call is logged, whatever its kind. The log keeps the help context, and texte() gives
    // the prompts by call position.
    ASSERT_EQ(d.aufrufe().size(), 4u);
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 107);
    EXPECT_EQ(d.texte()[1], "Name?");
}

TEST(QtDialoge, FilterInQtForm) {
    // Qt reads an entry's patterns from its last parentheses, separated by blanks.
    EXPECT_EQ(QtDialoge::QtFilter("Textdateien (*.txt;*.csv;*.tsv)|*.txt;*.csv;*.tsv|"),
              "Textdateien (*.txt;*.csv;*.tsv) (*.txt *.csv *.tsv)");
    // Pairs are joined with ";;". A bare "*.*" becomes "*" after the caption, and a trailing "|"
    // adds no empty entry.
    EXPECT_EQ(QtDialoge::QtFilter("Backup|*.bac|Alle Dateien|*.*"),
              "Backup (*.bac);;Alle Dateien (*)");
}

// The names of the files the file dialog's view lists (a file the filter refuses may show
// greyed out).
QStringList gelistet(const QListView* Liste) {
    // Lists the enabled rows under the view's root index and skips the greyed-out ones.
    QStringList namen;
    const QModelIndex ordner = Liste->rootIndex();
    for (int z = 0; z < Liste->model()->rowCount(ordner); ++z) {
        const QModelIndex datei = Liste->model()->index(z, 0, ordner);
        if (datei.flags().testFlag(Qt::ItemIsEnabled))
            namen << datei.data().toString();
    }
    // Sorting makes the result independent of the model's row order. The sort is case-sensitive,
    // so "LIESMICH" comes before "a-Fach-1.PW".
    namen.sort();
    return namen;
}

// The real (non-native) file dialog: each filter entry shows its caption as written and lists
// what its pattern after "|" matches, "*.*" every file; the entry chosen comes back by number.
TEST(QtDialoge, DateifilterNachIhremMuster) {
    QTemporaryDir ordner;
    for (const char* name : {"a-Fach-1.PW", "b.PW", "LIESMICH"}) {
        // Opening for writing creates the empty file; QFile closes it when it goes out of scope.
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "?" matches one character, so the first pattern matches only a-Fach-1.PW. "*.PW" matches
    // both .PW files, and "*.*" matches all three.
    const QString filter = "PW-Fach-Dateien bis Version 2002.2.1 (*.PW)|*-Fach-?.PW|"
                           "PW-Dateien Version 2004.*.* (*.PW)|*.PW|Alle Dateien (*.*)|*.*|";
    const QList<QStringList> erwartet = {
        {"a-Fach-1.PW"}, {"a-Fach-1.PW", "b.PW"}, {"LIESMICH", "a-Fach-1.PW", "b.PW"}};
    // Finding the combo box and list by object name only works with Qt's own dialog; the attribute
    // is reset once the dialog has returned.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStringList beschriftungen;
    QList<QStringList> listen;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // An ASSERT here leaves only the lambda, not the test.
        ASSERT_TRUE(d);
        auto* typen = d->findChild<QComboBox*>("fileTypeCombo");
        auto* liste = d->findChild<QListView*>("listView");
        ASSERT_TRUE(typen && liste);
        for (int i = 0; i < typen->count(); ++i)
            beschriftungen << typen->itemText(i);
        // The folder is read in the background; the view follows a new filter a moment later.
        for (int i = 0; i < typen->count(); ++i) {
            // Home followed by i presses of Down selects entry i by keyboard, so the dialog reacts
            // as it would to a user's choice.
            QTest::keyClick(typen, Qt::Key_Home);
            for (int runter = 0; runter < i; ++runter)
                QTest::keyClick(typen, Qt::Key_Down);
            (void)QTest::qWaitFor([&] { return gelistet(liste) == erwartet.value(i); });
            listen << gelistet(liste);
        }
        QTest::keyClick(typen, Qt::Key_Home);
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        name->setText("a-Fach-1.PW");
        // Return accepts the typed name. If the dialog is still open, it is rejected so the
        // blocking call below can return.
        QTest::keyClick(name, Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    int gewählt = 0;
    const QStringList pfade =
        QtDialoge().DateiÖffnen({"Datei öffnen", ordner.path(), {}, filter, false, 2, &gewählt});
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    EXPECT_EQ(beschriftungen,
              QStringList({"PW-Fach-Dateien bis Version 2002.2.1 (*.PW)",
                           "PW-Dateien Version 2004.*.* (*.PW)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(listen, erwartet);
    EXPECT_EQ(pfade, QStringList{ordner.filePath("a-Fach-1.PW")});
    EXPECT_EQ(gewählt, 1);
}

// The real message box: a CR becomes a line break, buttons read German, and Help shows the page
// while the question stays open.
TEST(QtDialoge, MeldungMitHilfeknopf) {
    QtDialoge dialoge;
    int hilfe = 0;
    // The hook receives the help context of the box whose Help button was pressed.
    QtDialoge::setHilfeAnzeigen([&](int kontext) { hilfe = kontext; });
    QString text;
    QStringList knöpfe;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            knöpfe << b->text();
        // Clicking Help must not close the box: the next timer still finds it open and answers No.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Hilfe")
                b->click();
        // The box pointer is captured by value, because this lambda runs after the enclosing one
        // has returned.
        QTimer::singleShot(0, [box] { box->button(QMessageBox::No)->click(); });
    });
    const auto antwort = dialoge.Meldung("Erste Zeile\rZweite Zeile", Dialoge::Knöpfe::JaNein,
                                         Dialoge::Symbol::Frage, "Paukwerk", 180);
    EXPECT_EQ(antwort, Dialoge::Antwort::Nein);
    EXPECT_EQ(text, "Erste Zeile\nZweite Zeile");
    EXPECT_TRUE(knöpfe.contains("&Ja") && knöpfe.contains("&Nein"));
    EXPECT_EQ(hilfe, 180);
    // Clears the hook, which captures a local of this test.
    QtDialoge::setHilfeAnzeigen(nullptr);
}

} // namespace
