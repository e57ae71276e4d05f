// The import window on the real main window: reading, swapping, removing, editing,
// re-lessoning and importing rows, the conversion of old card files on opening, and the
// hidden panel for foreign vocabulary files.
#include "import/frmImport.h"
#include "Importdaten.h"
#include "Paketbau.h"
#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "entry/Lektionen.h"
#include "entry/frmBearbeiten.h"
#include "files/DateiListe.h"
#include "import/Importliste.h"
#include "import/Neubau.h"
#include "import/frmSprachwahl.h"
#include "mainwindow/frmPaukwerk.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

using Dialoge::Knöpfe;
using Dialoge::Symbol;

namespace {

class ImportFenster : public GuiTestBase {
protected:
    void SetUp() override {
        GuiTestBase::SetUp();
        kartei = neueKartei("Englisch.PW");
        // The recent-file list gets the new card file in the first of its eight slots. Later
        // checks, such as vorherigeKarteiOffen and the conversion tests, compare
        // DateiListe::Lesen().first() against a path, so this entry is their baseline.
        DateiListe::Schreiben({kartei, "", "", "", "", "", "", ""});
        haupt = new frmPaukwerk;
        // The state must be 1 before anything happens. The refusal tests later expect 0 after a
        // declined or failed opening, so this assertion is the starting point they are measured
        // from.
        ASSERT_EQ(cDBPW().DBState(), 1);
    }
    // Opens the window through the main window's menu action, then fetches it through
    // frmImport::Offen(). EXPECT rather than ASSERT records a missing window as a failure but
    // still returns null to the caller.
    frmImport* öffnen() {
        auslösen(haupt, "mnuImportieren");
        frmImport* f = frmImport::Offen();
        EXPECT_TRUE(f);
        return f;
    }
    // Reads a file through the toolbar's open dialog with that file type.
    void lesen(frmImport* F, const QString& Datei, int Typ) {
        // The file dialog answer is queued before the toolbar action fires. The next file dialog
        // the window opens receives this one path and this filter index, and the index is the file
        // type the window reads it as: the tests use 7 for text files, 8 for KVTML and 9 for
        // packages.
        dialoge.dateien({Datei}, Typ);
        F->Knopf("Öffnen")->trigger();
    }
    QStringList knöpfe(frmImport* F) {
        // Checks the eight toolbar buttons in a fixed order and keeps those that are enabled, so
        // comparing with a QStringList also checks the order. A size of 8 means all are enabled;
        // {"Öffnen","Hilfe","Info"} is the state of a window with nothing to import.
        QStringList frei;
        for (const char* k : {"Öffnen", "Importieren", "Tauschen", "Lektion", "Bearbeiten",
                              "Löschen", "Hilfe", "Info"})
            if (F->Knopf(QString::fromUtf8(k))->isEnabled())
                frei << QString::fromUtf8(k);
        return frei;
    }
    QString zelle(frmImport* F, int Zeile, int Spalte) { return F->Liste().Text(Zeile, Spalte); }
    // Counts rows of Karteikarten in the open card file. An empty condition counts all of them;
    // otherwise the condition goes to SelectCount as SQL, with names such as "Fach»" in double
    // quotes.
    int karten(const QString& Bedingung = {}) {
        return cDBPW().SelectCount("Karteikarten", Bedingung);
    }
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one. The tests use QFile::exists where absence matters.
    static QByteArray inhalt(const QString& Pfad) {
        QFile f(Pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString kartei;
    frmPaukwerk* haupt = nullptr;
};

TEST_F(ImportFenster, LesenTauschenUndEinsZuEinsImportieren) {
    frmImport* f = öffnen();
    // The main window is disabled for as long as the import window is open, and enabled again
    // after close().
    EXPECT_FALSE(haupt->isEnabled());
    EXPECT_EQ(f->windowTitle(), "Karteikarten importieren");
    EXPECT_EQ(knöpfe(f), (QStringList{"Öffnen", "Hilfe", "Info"}));

    lesen(f, fixtur("Franzoesisch-aktuell.PW"), 4);
    const auto& auswahl = dialoge.aufrufe().back().auswahl;
    EXPECT_EQ(auswahl.Filterindex, 4);
    EXPECT_TRUE(auswahl.Filter.startsWith("PW-Fach-Dateien bis Version 2002.2.1 (*.PW)|*-Fach-?"));
    // Reading the current Jet fixture fills the list with its 8 rows, names the file in panel 1,
    // and enables all eight buttons.
    EXPECT_EQ(f->Liste().rowCount(), 8);
    EXPECT_EQ(f->Panel(1)->text(), "In Franzoesisch-aktuell.PW sind 8 Karteikarten");
    EXPECT_EQ(knöpfe(f).size(), 8);
    EXPECT_EQ(zelle(f, 0, Importliste::Schlüssel), "00001");
    EXPECT_EQ(zelle(f, 0, Importliste::Lektion), "Kapitel 1");
    EXPECT_EQ(zelle(f, 0, Importliste::FachVor), "Lernfach 2");
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "Haus; Gebäude (Bauwerk)");
    EXPECT_EQ(zelle(f, 0, Importliste::Eingabedatum), "24.5.2003 0:43:00");
    // The key column is 670/15 pixels wide in integer arithmetic, so 44 rather than 44.67. The
    // entry date column has width 0, so it is hidden while its cells still hold text such as
    // "24.5.2003 0:43:00".
    EXPECT_EQ(f->lvwImport()->header()->sectionSize(Importliste::Nr), 670 / 15);
    EXPECT_EQ(f->lvwImport()->header()->sectionSize(Importliste::Eingabedatum), 0);
    // Every box name and the file's lessons are readable whole in their columns.
    const auto lesbar = [&](int Spalte, const QString& Text) {
        // A text counts as readable when its rendered width stays more than 6 pixels below the
        // column width: in a column 100 pixels wide, a text 93 pixels wide passes and one 94 wide
        // fails.
        EXPECT_LT(f->lvwImport()->fontMetrics().horizontalAdvance(Text),
                  f->lvwImport()->header()->sectionSize(Spalte) - 6)
            << Text.toStdString();
    };
    for (const int spalte : {Importliste::FachVor, Importliste::FachZurück})
        for (const QString name : {"Eingabefach", "Lernfach 5", "Lexikon"})
            lesbar(spalte, name);
    for (int z = 0; z < f->Liste().rowCount(); ++z)
        lesbar(Importliste::Lektion, zelle(f, z, Importliste::Lektion));

    // Swapping reads the file again with the sides exchanged.
    f->Knopf("Tauschen")->trigger();
    // Tauschen is a checkable action and stays checked after the reread, so a second trigger would
    // restore the original sides.
    EXPECT_TRUE(f->Knopf("Tauschen")->isChecked());
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "house; building");
    EXPECT_EQ(zelle(f, 0, Importliste::Fremdwort), "Haus; Gebäude (Bauwerk)");

    // The yes is queued before the menu action fires, because the confirmation question is asked
    // while the action runs and takes the next queued answer. mnuImportFach(11) is the target the
    // question calls "1:1 in die gleichen Fächer".
    dialoge.ja();
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->trigger();
    const auto& frage = dialoge.aufrufe().back();
    // Lines of the message are joined with \r. The question counts the learning days added to the
    // Lernzeiten table and lists the lessons that are new to the card file before naming the count
    // and the target.
    EXPECT_EQ(frage.text, "Die Lernzeitentabelle wird mit 3 Lerntagen aktualisiert!\r"
                          "Folgende Lektionen werden jetzt hinzugefügt: Kapitel 1, "
                          "Grundwortschatz, Verben und Adjektive!\r\r8 Karteikarten jetzt in "
                          "1:1 in die gleichen Fächer importieren von Englisch importieren?");
    EXPECT_EQ(frage.knöpfe, Knöpfe::JaNein);
    EXPECT_EQ(frage.hilfekontext, 180);
    EXPECT_EQ(karten(), 8);
    // Exactly one stored card matches the swapped first row, together with its two boxes and its
    // count of right answers, as the 1:1 target keeps them.
    EXPECT_EQ(karten("Mutterwort = 'house; building' AND \"Fach»\" = 2 AND \"Fach«\" = 1 AND "
                     "\"Richtig»\" = 3"),
              1);
    EXPECT_EQ(f->Panel(2)->text(),
              "8 Karteikarten wurden erfolgreich in 'Englisch.PW' importiert.");
    // The same list cannot be imported twice.
    EXPECT_EQ(knöpfe(f), (QStringList{"Öffnen", "Hilfe", "Info"}));
    // After a successful import the list cannot be imported again, so only the three buttons of an
    // empty window stay enabled and the progress bar is hidden.
    EXPECT_FALSE(f->psbStatus()->isVisible());

    f->close();
    EXPECT_TRUE(haupt->isEnabled());
    EXPECT_FALSE(frmImport::Offen());
}

// A new column sorts ascending with the arrow up, a second click descending with the arrow
// down; the key columns show none, and a file read anew stands in its own order without one.
TEST_F(ImportFenster, SortierpfeileUndNeuGeleseneDatei) {
    frmImport* f = öffnen();
    lesen(f, fixtur("Franzoesisch-aktuell.PW"), 4);
    QHeaderView* kopf = f->lvwImport()->header();
    const auto erste = [&](int Spalte) { return zelle(f, 0, Spalte); };
    // Each step clicks a header and then checks the arrow and the first row in the checked column.
    // For example, Lektion ascending brings "Grundwortschatz" first and a second click brings
    // "Verben und Adjektive" first. Moving to Mutterwort starts ascending again, and Nr shows no
    // arrow and returns to key order, starting at "00001".
    const struct {
        int spalte;
        const char* pfeil;
        int prüfspalte;
        QString ersteZeile;
    } schritte[] = {
        {Importliste::Lektion, "▲", Importliste::Lektion, "Grundwortschatz"},
        {Importliste::Lektion, "▼", Importliste::Lektion, "Verben und Adjektive"},
        {Importliste::Mutterwort, "▲", Importliste::Mutterwort, "'; DROP TABLE Karteikarten; --"},
        {Importliste::Mutterwort, "▼", Importliste::Mutterwort, "über"},
        {Importliste::Lektion, "▲", Importliste::Lektion, "Grundwortschatz"},
        {Importliste::Nr, "", Importliste::Schlüssel, "00001"},
    };
    EXPECT_EQ(sortierpfeil(kopf), "");
    for (const auto& schritt : schritte) {
        SCOPED_TRACE(schritt.spalte);
        kopfKlicken(kopf, schritt.spalte);
        EXPECT_EQ(sortierpfeil(kopf), QString::fromUtf8(schritt.pfeil));
        EXPECT_EQ(erste(schritt.prüfspalte), schritt.ersteZeile);
    }
    // A sort that is active when the file is read again is dropped: no arrow, key order, and the
    // next click on Mutterwort starts ascending.
    kopfKlicken(kopf, Importliste::Mutterwort);
    ASSERT_EQ(sortierpfeil(kopf), "▲");
    lesen(f, fixtur("Franzoesisch-aktuell.PW"), 4);
    EXPECT_EQ(sortierpfeil(kopf), "");
    EXPECT_EQ(erste(Importliste::Schlüssel), "00001");
    // The first click after reading sorts ascending.
    kopfKlicken(kopf, Importliste::Mutterwort);
    EXPECT_EQ(sortierpfeil(kopf), "▲");
}

TEST_F(ImportFenster, ZeilenEntfernenBearbeitenUndLektionWechseln) {
    frmImport* f = öffnen();
    lesen(f, fixtur("Franzoesisch-2003.PW"), 3);
    ASSERT_EQ(f->Liste().rowCount(), 8);
    // Rows from the 2003 file show " - " in the backward box column.
    EXPECT_EQ(zelle(f, 0, Importliste::FachZurück), " - ");

    // Delete asks; Abbrechen keeps the row.
    f->lvwImport()->setFocus();
    // Delete goes to the focused list. The queued Abbrechen answers the question, so the row count
    // stays at 8 and Tauschen stays enabled.
    dialoge.antworte(Dialoge::Antwort::Abbrechen);
    taste(f, Qt::Key_Delete);
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Die Karteikarte 'Haus; Gebäude (Bauwerk)/house; building' nicht importieren?\r"
              "Die Importdatei wird hierbei nicht verändert");
    EXPECT_EQ(f->Liste().rowCount(), 8);
    EXPECT_TRUE(f->Knopf("Tauschen")->isEnabled());
    // With OK queued the first row leaves the list, though not the file. Tauschen is then
    // disabled.
    dialoge.ok();
    taste(f, Qt::Key_Delete);
    EXPECT_EQ(f->Liste().rowCount(), 7);
    EXPECT_FALSE(f->Knopf("Tauschen")->isEnabled());

    // F4 edits the selected row in the card edit dialog.
    taste(f, Qt::Key_F4);
    // The edit dialog is looked for among all visible top-level widgets until qWaitFor gives up,
    // since the active window alone need not be it yet when the key press returns.
    auto* bearbeiten = qobject_cast<frmBearbeiten*>(QApplication::activeWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((bearbeiten = qobject_cast<frmBearbeiten*>(w)) && w->isVisible())
                return true;
        return false;
    }));
    // While the edit dialog is open the import window is disabled. Row 0 is now the former second
    // card, "laufen (schnell)", because the first was removed, and OK writes "rennen" back into
    // that row of the list.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(bearbeiten->rtbBearbeiten(0)->toPlainText(), "laufen (schnell)");
    bearbeiten->rtbBearbeiten(0)->setPlainText("rennen");
    bearbeiten->cmdOK()->click();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "rennen");

    // One lesson for all rows: the lesson dialog lists the open file's lessons.
    LektionErstellen("Verben");
    // The zero-delay callback is queued before the Lektion action opens its modal dialog. It runs
    // inside that dialog's event loop, picks "Verben" (created in the open card file just before)
    // and clicks OK, so every row gets that lesson.
    QTimer::singleShot(0, [] {
        auto* liste = QApplication::activeModalWidget()->findChild<QListWidget*>("lvwLektion");
        liste->setCurrentItem(liste->findItems("Verben", Qt::MatchExactly).value(0));
        QApplication::activeModalWidget()->findChild<QPushButton*>("cmdOK")->click();
    });
    f->Knopf("Lektion")->trigger();
    for (int i = 0; i < f->Liste().rowCount(); ++i)
        EXPECT_EQ(zelle(f, i, Importliste::Lektion), "Verben");

    // A card file with cards is offered a backup first; declining it changes nothing.
    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Tür', 'door')");
    // The record is cleared so that index 0 and 1 below are the import question and the backup
    // offer. The queued yes answers the question and the no declines the backup. The 7 remaining
    // rows then land in box 6 both ways (the "Lexikon" target) with lesson Verben.
    dialoge.vergessen();
    dialoge.ja().nein();
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(6)")->trigger();
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "\r7 Karteikarten jetzt in Lexikon von Englisch importieren?");
    EXPECT_EQ(dialoge.aufrufe()[1].titel, "Vor dem Importieren noch schnell ein Backup?");
    EXPECT_EQ(karten("\"Fach»\" = 6 AND \"Fach«\" = 6 AND LektionenNr = " +
                     QString::number(LektionNr("Verben"))),
              7);
    EXPECT_EQ(karten("Mutterwort = 'rennen'"), 1);
}

TEST_F(ImportFenster, FalscherDateitypUndAbbrechen) {
    frmImport* f = öffnen();
    f->Panel(1)->setText("alt");
    // An empty selection acts as a cancel: panel 1 is cleared, and the file dialog is the only
    // recorded call.
    dialoge.dateien({});
    f->Knopf("Öffnen")->trigger();
    EXPECT_EQ(f->Panel(1)->text(), "");
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);

    // A 2003 file read as type 4 has no table 'Karteikarten', and the stop message adds the hint
    // about the wrong file type. The list stays empty, nothing is stored, and the status bar stays
    // visible.
    dialoge.dateien({fixtur("Franzoesisch-2003.PW")}, 4).ok();
    f->Knopf("Öffnen")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Die Tabelle 'Karteikarten' ist in der Datei nicht vorhanden.\r"
              "Möglicherweise wurde nur ein falscher Dateityp ausgewählt.");
    EXPECT_EQ(dialoge.aufrufe().back().symbol, Symbol::Stopp);
    EXPECT_EQ(f->Liste().rowCount(), 0);
    EXPECT_EQ(knöpfe(f), (QStringList{"Öffnen", "Hilfe", "Info"}));
    EXPECT_TRUE(f->sbrStatus()->isVisibleTo(f));
    EXPECT_EQ(karten(), 0);
}

TEST_F(ImportFenster, Fach88SperrtEinsZuEinsUndPanelPerTaste) {
    frmImport* f = öffnen();
    const QString datei = pfad("Fach88.PW");
    // Every card of this SQLite source is set to box 88. The 1:1 target is then disabled while the
    // Eingabefach target stays available.
    sqliteQuelleAnlegen(datei, Layout::V2004, "UPDATE Karteikarten SET \"Fach»\" = 88");
    lesen(f, datei, 4);
    EXPECT_FALSE(f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->isEnabled());
    EXPECT_TRUE(f->mnuImportieren()->findChild<QAction*>("mnuImportFach(0)")->isEnabled());

    EXPECT_FALSE(f->Picture1()->isVisibleTo(f));
    // Ctrl+Shift+Alt+F12 toggles the hidden panel Picture1. Its cmdSpeichern stays disabled
    // because this list came through the toolbar.
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(f->Picture1()->isVisibleTo(f));
    EXPECT_FALSE(f->Picture1()->findChild<QPushButton*>("cmdSpeichern")->isEnabled());
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(f->Picture1()->isVisibleTo(f));
}

// Text files are the seventh file type: their rows come with their lessons, which the import
// adds to the card file; "1:1" is not offered, and a broken line keeps the rows before it.
TEST_F(ImportFenster, TextdateienLesenUndImportieren) {
    frmImport* f = öffnen();
    const QString textdateien = PAUKWERK_TEXT_FIXTURES;
    lesen(f, textdateien + "/Tabulator.txt", 7);
    EXPECT_TRUE(dialoge.aufrufe().back().auswahl.Filter.contains(
        "(*.bac)|*.bac|Textdateien (*.txt;*.csv;*.tsv)|*.txt;*.csv;*.tsv|"));
    EXPECT_EQ(f->Panel(1)->text(), "In Tabulator.txt sind 3 Karteikarten");
    ASSERT_EQ(f->Liste().rowCount(), 3);
    // Text file rows carry their own lesson, and their backward box shows "Eingabefach".
    EXPECT_EQ(zelle(f, 1, Importliste::Lektion), "Verben");
    EXPECT_EQ(zelle(f, 1, Importliste::FachZurück), "Eingabefach");
    EXPECT_EQ(knöpfe(f).size(), 8);
    const auto einsZuEins = [f] {
        return f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->isEnabled();
    };
    // The 1:1 target stays disabled for text files, with either side as mother word. The second
    // swap restores the original sides before the import.
    EXPECT_FALSE(einsZuEins());
    f->Knopf("Tauschen")->trigger();
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "house");
    EXPECT_FALSE(einsZuEins());
    f->Knopf("Tauschen")->trigger();

    dialoge.ja();
    // Target 0 is Eingabefach. The question lists the two lessons that the file brings and the
    // card file lacks, and all 3 rows are stored with box 0 both ways.
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(0)")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Folgende Lektionen werden jetzt hinzugefügt: Lektion 1, Verben!\r\r3 "
              "Karteikarten jetzt in Eingabefach von Englisch importieren?");
    EXPECT_EQ(karten("\"Fach»\" = 0 AND \"Fach«\" = 0"), 3);
    EXPECT_EQ(karten("Mutterwort = 'laufen' AND Fremdwort = 'to run' AND LektionenNr = " +
                     QString::number(LektionNr("Verben"))),
              1);
    EXPECT_EQ(karten("Mutterwort = 'Wasser' AND LektionenNr = 100"), 1);

    dialoge.dateien({textdateien + "/Kaputt.csv"}, 7).ok();
    f->Knopf("Öffnen")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Kaputt.csv, Zeile 4: nur eine Spalte, das Trennzeichen (Semikolon) fehlt.\rDie "
              "Zeilen ab Zeile 4 wurden nicht gelesen; die Liste zeigt nur die 2 Karteikarten "
              "davor.");
    EXPECT_EQ(f->Panel(1)->text(), "Aus Kaputt.csv gelesen: 2 Karteikarten, ab Zeile 4 keine mehr");
    EXPECT_EQ(f->Liste().rowCount(), 2);
    EXPECT_TRUE(f->Knopf("Importieren")->isEnabled());
    EXPECT_EQ(karten(), 3);
}

// A word list chosen under another file type is read as one; a file that cannot be read leaves
// the list read before as it was; a card whose side could never be answered is marked with the
// reason, and the import question counts it.
TEST_F(ImportFenster, TextdateiUnterAnderemTypUndMarkierteKarten) {
    frmImport* f = öffnen();
    // A semicolon list read under type 4 is recognised as text: the window switches cdlFilterIndex
    // to 7. The first row's foreign side "la maison (f" lacks its closing parenthesis.
    lesen(f, datei("Klammern.csv", "Haus;la maison (f\nTisch;la table\n"), 4);
    ASSERT_EQ(f->Liste().rowCount(), 2);
    EXPECT_EQ(f->cdlFilterIndex, 7);
    EXPECT_EQ(f->Panel(1)->text(), "In Klammern.csv sind 2 Karteikarten");
    // Panel 2 counts the rows marked as impossible to ask. The marked cell carries a tooltip
    // naming the side and the reason, and a decoration icon. Other cells of the same row or other
    // rows carry none.
    EXPECT_EQ(f->Panel(2)->text(), "1 Karteikarte ist markiert: sie lässt sich so nicht abfragen.");
    const QAbstractItemModel* liste = f->lvwImport()->model();
    const QModelIndex fremd = liste->index(0, Importliste::Fremdwort);
    EXPECT_EQ(fremd.data(Qt::ToolTipRole).toString(),
              "Fremdsprache (Antwort): Die geschlossene Klammer fehlt!");
    EXPECT_FALSE(fremd.data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(liste->index(0, Importliste::Mutterwort).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(liste->index(1, Importliste::Fremdwort).data(Qt::DecorationRole).isNull());

    // A failed read leaves the previously read list, its panel text and its import button
    // untouched.
    dialoge.dateien({fixtur("Franzoesisch-2003.PW")}, 4).ok();
    f->Knopf("Öffnen")->trigger();
    EXPECT_TRUE(dialoge.aufrufe().back().text.startsWith("Die Tabelle 'Karteikarten'"));
    EXPECT_EQ(f->Liste().rowCount(), 2);
    EXPECT_EQ(f->Panel(1)->text(), "In Klammern.csv sind 2 Karteikarten");
    EXPECT_TRUE(f->Knopf("Importieren")->isEnabled());
    // "Rechts / Links" reads the list's own file again.
    f->Knopf("Tauschen")->trigger();
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "la maison (f");
    f->Knopf("Tauschen")->trigger();

    // The no declines the import after the question has counted the marked card. Nothing is
    // stored.
    dialoge.nein();
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(0)")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "\r1 Karteikarte ist markiert: sie lässt sich so nicht abfragen.\r2 Karteikarten "
              "jetzt in Eingabefach von Englisch importieren?");
    EXPECT_EQ(karten(), 0);
    // Removing row 0, the only marked row, clears panel 2.
    dialoge.ok();
    taste(f, Qt::Key_Delete);
    EXPECT_EQ(f->Liste().rowCount(), 1);
    EXPECT_EQ(f->Panel(2)->text(), "");
}

// A KVTML file with three languages asks which two become the sides, once per file; its
// grades make the target "1:1" available.
TEST_F(ImportFenster, KvtmlMitDreiSprachen) {
    frmImport* f = öffnen();
    const QString tiere = QStringLiteral(PAUKWERK_KVTML_FIXTURES "/Tiere.kvtml");
    QStringList angeboten;
    // Queues a zero-delay callback that runs inside the language dialog's event loop. It records
    // every entry of the mother-language box, then the current mother and foreign choices, and
    // picks the two given indices. When OK is disabled, as for the same language twice, it rejects
    // the dialog instead.
    const auto wählen = [&angeboten](int Mutter, int Fremd) {
        QTimer::singleShot(0, [&angeboten, Mutter, Fremd] {
            auto* fenster = qobject_cast<frmSprachwahl*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fenster);
            angeboten.clear();
            for (int i = 0; i < fenster->cboMuttersprache()->count(); ++i)
                angeboten << fenster->cboMuttersprache()->itemText(i);
            angeboten << fenster->cboMuttersprache()->currentText()
                      << fenster->cboFremdsprache()->currentText();
            fenster->cboMuttersprache()->setCurrentIndex(Mutter);
            fenster->cboFremdsprache()->setCurrentIndex(Fremd);
            if (fenster->cmdOK()->isEnabled())
                fenster->cmdOK()->click();
            else
                fenster->reject();
        });
    };
    wählen(1, 2);
    lesen(f, tiere, 8);
    // Tiere.kvtml offers three languages. The dialog starts with Deutsch as mother and English as
    // foreign, and picking 1 and 2 gives Deutsch and Français, so the one row's foreign word is
    // "la maison".
    EXPECT_EQ(angeboten, QStringList({"English (en)", "Deutsch (de)", "Français (fr)",
                                      "Deutsch (de)", "English (en)"}));
    ASSERT_EQ(f->Liste().rowCount(), 1);
    EXPECT_EQ(zelle(f, 0, Importliste::Fremdwort), "la maison");
    const auto einsZuEins = [f] {
        return f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->isEnabled();
    };
    EXPECT_FALSE(einsZuEins());

    // The same language twice cannot be chosen; cancelling leaves the list empty, no message.
    wählen(1, 1);
    lesen(f, tiere, 8);
    EXPECT_EQ(f->Liste().rowCount(), 0);
    EXPECT_FALSE(f->Knopf("Importieren")->isEnabled());

    // Deutsch and English give 4 rows. Their grades enable the 1:1 target, and panel 1 counts the
    // comment, the example and the entry without a translation that were left out.
    wählen(1, 0);
    lesen(f, tiere, 8);
    ASSERT_EQ(f->Liste().rowCount(), 4);
    EXPECT_TRUE(einsZuEins());
    EXPECT_EQ(f->Panel(1)->text(), "In Tiere.kvtml sind 4 Karteikarten; nicht übernommen: 1 "
                                   "Kommentar, 1 Beispiel, 1 Eintrag ohne Übersetzung");
    // Swapping reads the file again without asking.
    f->Knopf("Tauschen")->trigger();
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "house");
    f->Knopf("Tauschen")->trigger();
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "Haus");

    dialoge.ja();
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Folgende Lektionen werden jetzt hinzugefügt: Grundwortschatz, Grundwortschatz - "
              "Tiere, Verben!\r\r4 Karteikarten jetzt in 1:1 in die gleichen Fächer importieren "
              "von Englisch importieren?");
    // The 1:1 import keeps the grades as boxes and counts: the card 'Haus'/'house' lands in boxes
    // 5 and 2 with 9 right and 1 wrong. The other 3 rows have no grades and land in box 0 both
    // ways.
    EXPECT_EQ(karten("Mutterwort = 'Haus' AND Fremdwort = 'house' AND \"Fach»\" = 5 AND "
                     "\"Fach«\" = 2 AND \"Richtig»\" = 9 AND \"Falsch«\" = 1 AND LektionenNr = " +
                     QString::number(LektionNr("Grundwortschatz"))),
              1);
    EXPECT_EQ(karten("Mutterwort = 'Katze' AND LektionenNr = " +
                     QString::number(LektionNr("Grundwortschatz - Tiere"))),
              1);
    EXPECT_EQ(karten("\"Fach»\" = 0 AND \"Fach«\" = 0"), 3);
}

// A shared deck package goes into the list like any source; a damaged one changes nothing,
// the list read before stays.
TEST_F(ImportFenster, KartenpaketLesenUndImportieren) {
    frmImport* f = öffnen();
    // Character 0x1F joins the two fields of each note in the built collection. The second note's
    // first field has markup and its second field a sound reference.
    const QString F(QChar(0x1f));
    const QString paket = pfad("Deck.apkg");
    Paketbau::zip(paket, {{"collection.anki2",
                           Paketbau::sammlung({{"Haus" + F + "house", 2},
                                               {"<i>gehen</i>" + F + "to go [sound:go.mp3]", 2}},
                                              {{1, "Default"}, {2, "Englisch::Basis"}})}});
    lesen(f, paket, 9);
    EXPECT_TRUE(dialoge.aufrufe().back().auswahl.Filter.endsWith(
        "|KVTML-Dateien (*.kvtml)|*.kvtml|Kartenpakete (*.apkg)|*.apkg|"));
    // The sound reference is counted as a media reference and not taken over, so the stored
    // foreign word is just "to go" and the mother word loses its markup.
    EXPECT_EQ(f->Panel(1)->text(),
              "In Deck.apkg sind 2 Karteikarten; nicht übernommen: 1 Medienverweis");
    EXPECT_FALSE(f->mnuImportieren()->findChild<QAction*>("mnuImportFach(11)")->isEnabled());
    dialoge.ja();
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(0)")->trigger();
    // The deck "Englisch::Basis" gives the lesson "Basis".
    EXPECT_EQ(karten("Mutterwort = 'gehen' AND Fremdwort = 'to go' AND LektionenNr = " +
                     QString::number(LektionNr("Basis"))),
              1);

    // A few bytes that are not a complete package are refused with a stop message. The list, panel
    // 1 and the 2 imported cards stay as they were.
    dialoge.dateien({datei("Kaputt.apkg", "PK\x03\x04 kaputt")}, 9).ok();
    f->Knopf("Öffnen")->trigger();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Die Datei 'Kaputt.apkg' ist kein Kartenpaket oder beschädigt.\rMöglicherweise "
              "wurde nur ein falscher Dateityp ausgewählt.");
    EXPECT_EQ(f->Liste().rowCount(), 2);
    EXPECT_EQ(f->Panel(1)->text(),
              "In Deck.apkg sind 2 Karteikarten; nicht übernommen: 1 Medienverweis");
    EXPECT_EQ(karten(), 2);
}

// The status texts of the import window as they were when it closed.
class StatusBeimSchliessen : public QObject {
public:
    // Installed on qApp, the filter sees the events of every object, including the import window's
    // Hide. It returns false, so each event still reaches its target. texte holds panel 1 and
    // panel 2 as they were at the last hide.
    StatusBeimSchliessen() { qApp->installEventFilter(this); }
    QStringList texte;

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override {
        if (auto* f = qobject_cast<frmImport*>(Objekt); f && Ereignis->type() == QEvent::Hide)
            texte = QStringList{f->Panel(1)->text(), f->Panel(2)->text()};
        return false;
    }
};

// Unlike frmImport::Offen(), this looks only at visible top-level widgets, so a window that is
// hidden but still alive counts as closed.
bool importfensterOffen() {
    const QWidgetList fenster = QApplication::topLevelWidgets();
    return std::any_of(fenster.begin(), fenster.end(), [](const QWidget* W) {
        return qobject_cast<const frmImport*>(W) && W->isVisible();
    });
}

class Umwandeln : public ImportFenster {
protected:
    // Opens Datei through the main window's open dialog and answers the conversion question;
    // Meldungen messages follow.
    void öffnenMit(const QString& Datei, bool Ja, int Meldungen = 0) {
        // Answers are consumed in the order the dialogs appear: the file dialog's selection first,
        // then the conversion question, then each following message's OK.
        dialoge.dateien({Datei});
        dialoge.antworte(Ja ? Dialoge::Antwort::Ja : Dialoge::Antwort::Nein);
        for (int i = 0; i < Meldungen; ++i)
            dialoge.ok();
        auslösen(haupt, "mnuÖffnen");
    }
    // A copy of the folder Von as it is now, its files with two names kept so.
    static void stand(const QString& Von, const QString& Nach) {
        namespace fs = std::filesystem;
        // Copies the entries of Von, without recursing, into the new folder Nach. fs::equivalent
        // finds a path naming the same file as one copied earlier, for example a second hard link.
        // That name becomes a hard link to the earlier copy, so Nach keeps the same sharing of
        // files.
        fs::create_directory(Nach.toStdString());
        std::vector<fs::path> kopiert;
        for (const auto& eintrag : fs::directory_iterator(Von.toStdString())) {
            const fs::path ziel = Nach.toStdString() / eintrag.path().filename();
            const auto zwilling =
                std::find_if(kopiert.begin(), kopiert.end(),
                             [&](const fs::path& P) { return fs::equivalent(P, eintrag.path()); });
            if (zwilling != kopiert.end())
                fs::create_hard_link(Nach.toStdString() / zwilling->filename(), ziel);
            else
                fs::copy_file(eintrag.path(), ziel);
            kopiert.push_back(eintrag.path());
        }
    }
    // The exact conversion question, with the file name as chosen. Its lines are joined with \r,
    // as in every message the dialogs record.
    QString frage(const QString& Name) {
        return "Bei der ausgewählen Datei (" + Name +
               ") handelt es sich um eine ältere Version.\rDie Datei kann jetzt in die aktuelle "
               "Version konvertiert werden.\rDie Originaldatei bleibt dabei unverändert, es wird "
               "lediglich die Dateiendung '.2004A' angehängt.\r\rJetzt konvertieren?";
    }
};

TEST_F(Umwandeln, JetUndSqliteDateienWerdenKonvertiert) {
    const struct {
        const char* name;
        bool jet;
    } fälle[] = {{"Franzoesisch-2004.PW", true},
                 {"Franzoesisch-aktuell.PW", true},
                 {"Sqlite-2004.PW", false}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        const QString datei = pfad(fall.name);
        if (fall.jet) {
            ASSERT_TRUE(QFile::copy(fixtur(fall.name), datei));
            // The copied Jet fixture is made readable and writable for its owner, so the
            // conversion can rename it.
            QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            sqliteQuelleAnlegen(datei, Layout::V2004);
        }
        const QByteArray alt = inhalt(datei);
        // A fresh recorder for each case, created before the opening, so that texte holds the
        // panels of this case's conversion window.
        StatusBeimSchliessen status;
        öffnenMit(datei, true);
        EXPECT_EQ(dialoge.aufrufe().back().text, frage(fall.name));
        // The window that showed the progress is gone and named the file as the user knows it.
        EXPECT_FALSE(importfensterOffen());
        EXPECT_EQ(status.texte.value(1),
                  "8 Karteikarten wurden erfolgreich in '" + QString(fall.name) + "' importiert.");
        // The old bytes survive under the name with ".2004A" appended. No ".neu" work file stays,
        // and the converted card file is open under the original name.
        EXPECT_EQ(inhalt(datei + ".2004A"), alt);
        EXPECT_FALSE(QFile::exists(datei + ".neu"));
        EXPECT_EQ(haupt->Modus(), ModusStopp);
        EXPECT_TRUE(haupt->isEnabled());
        EXPECT_FALSE(frmImport::Offen());
        ASSERT_EQ(cDBPW().Datei(true, true), datei);
        EXPECT_TRUE(cDBPW().AufVer2004BTesten());
        EXPECT_EQ(karten(), 8);
        // The doubled quotes in the SQL literal match a mother word that holds a quote. A single
        // card matches this word, boxes 5 and 6, and 3 wrong answers.
        EXPECT_EQ(karten("Fremdwort = '100% sicher_nicht' AND \"Fach»\" = 5 AND \"Fach«\" = 6 AND "
                         "\"Falsch«\" = 3 AND Mutterwort = '''; DROP TABLE Karteikarten; --'"),
                  1);
        EXPECT_EQ(karten("LektionenNr = " + QString::number(LektionNr("Kapitel 1"))), 3);
        EXPECT_GE(cDBPW().SelectCount("Lernzeiten"), 1);
        EXPECT_EQ(DateiListe::Lesen().first(), datei);
    }
}

TEST_F(Umwandeln, VorhandeneSicherungBleibtUnberührt) {
    const QString datei = pfad("Alt.PW");
    sqliteQuelleAnlegen(datei, Layout::V2004);
    const QByteArray ältere = "eine frühere Sicherung";
    // A backup name that is taken already keeps its content. The original goes to the same name
    // with " (2)" appended, and the message says so.
    this->datei("Alt.PW.2004A", ältere);
    dialoge.dateien({datei}).ja().ok();
    auslösen(haupt, "mnuÖffnen");
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Da es schon eine Datei 'Alt.PW.2004A' gibt, wurde die Originaldatei als "
              "'Alt.PW.2004A (2)' aufbewahrt.");
    EXPECT_EQ(inhalt(datei + ".2004A"), ältere);
    EXPECT_TRUE(QFile::exists(datei + ".2004A (2)"));
    EXPECT_EQ(karten(), 8);
}

TEST_F(Umwandeln, AbgelehntOderFehlgeschlagenBleibtDieDateiUnverändert) {
    const QString abgelehnt = pfad("Abgelehnt.PW");
    sqliteQuelleAnlegen(abgelehnt, Layout::V2004);
    const QString kaputt = pfad("Kaputt.PW");
    sqliteQuelleAnlegen(kaputt, Layout::V2004,
                        "UPDATE Karteikarten SET Eingabedatum = 'nie' WHERE Nr = 5");
    for (const QString& datei : {abgelehnt, kaputt}) {
        SCOPED_TRACE(datei.toStdString());
        const QByteArray alt = inhalt(datei);
        const bool fehlerhaft = datei == kaputt;
        dialoge.vergessen();
        // Declined: the file dialog, the question, "not current". Failed: the file dialog and
        // one message with the reading fault, before any question.
        if (fehlerhaft) {
            dialoge.dateien({datei}).ok();
            auslösen(haupt, "mnuÖffnen");
        } else {
            // For the declined file three dialogs are expected: the file dialog, the question, and
            // one message with OK.
            öffnenMit(datei, false, 1);
        }
        const QStringList texte = dialoge.texte();
        ASSERT_EQ(texte.size(), fehlerhaft ? 2 : 3);
        if (fehlerhaft)
            EXPECT_EQ(texte.last(),
                      "Die Karteikarten konnten nicht vollständig gelesen werden:\rKarteikarte 5 "
                      "in 'Karteikarten': Das Datum in 'Eingabedatum' (nie) ist kein gültiges "
                      "Datum.\rDie Datei 'Kaputt.PW' wurde nicht konvertiert und ist unverändert.");
        else
            EXPECT_TRUE(texte.last().startsWith("Möglicherweise muss diese Datei"));
        EXPECT_EQ(inhalt(datei), alt);
        // No backup, work file or lock file is left beside the file; only its own name matches
        // name*.
        EXPECT_EQ(QDir(heim.path()).entryList({QFileInfo(datei).fileName() + "*"}),
                  QStringList{QFileInfo(datei).fileName()});
        EXPECT_EQ(cDBPW().DBState(), 0);
        EXPECT_TRUE(haupt->isEnabled());
    }
}

// Each step of the conversion that changes files, as a kill right after it would leave the
// folder: the card file's name holds the old file or the complete new one, and the next opening
// finishes the conversion without anything stray left.
TEST_F(Umwandeln, NachJedemSchrittÖffnetDerNameEineVollständigeKartei) {
    QDir(heim.path()).mkdir("Karten");
    const QString datei = pfad("Karten/Alt.PW");
    sqliteQuelleAnlegen(datei, Layout::V2004);
    const QByteArray alt = inhalt(datei);
    QStringList schritte;
    // The static hook is called after each step of the conversion that changes files, and
    // snapshots the folder into "Stand-<step>". It is reset right after the opening so later tests
    // run without it.
    frmImport::Konvertierschritt = [&](const QString& Schritt) {
        schritte << Schritt;
        stand(pfad("Karten"), pfad("Stand-" + Schritt));
    };
    öffnenMit(datei, true);
    frmImport::Konvertierschritt = nullptr;
    ASSERT_EQ(schritte, (QStringList{"angelegt", "gefüllt", "aufbewahrt", "ersetzt"}));
    EXPECT_EQ(karten(), 8);

    for (const QString& schritt : schritte) {
        SCOPED_TRACE(schritt.toStdString());
        const QString ordner = pfad("Stand-" + schritt);
        const QString kopie = ordner + "/Alt.PW";
        // A snapshot whose Alt.PW differs from the old bytes already holds the complete new file.
        // It must open at once with 8 cards and no question, while the others must offer the
        // conversion again.
        const bool schonNeu = inhalt(kopie) != alt;
        if (schonNeu) {
            clsDatenbank db;
            ASSERT_TRUE(db.DBOpen(kopie, true));
            EXPECT_TRUE(db.AufVer2004BTesten());
            EXPECT_EQ(db.SelectCount("Karteikarten"), 8);
        }
        dialoge.vergessen();
        if (schonNeu) {
            dialoge.dateien({kopie});
            auslösen(haupt, "mnuÖffnen");
        } else {
            öffnenMit(kopie, true);
        }
        EXPECT_EQ(cDBPW().Datei(true, true), kopie);
        EXPECT_EQ(karten(), 8);
        EXPECT_EQ(inhalt(kopie + ".2004A"), alt);
        // Beside the open card file only the old one and the mark that it is open.
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files),
                  (QStringList{"Alt.PW", "Alt.PW.2004A", "Alt.PW.lock"}));
        EXPECT_TRUE(dialoge.alleBeantwortet());
    }
}

TEST_F(Umwandeln, RestEinerAbgebrochenenKonvertierungWirdEntfernt) {
    const QString datei = pfad("Alt.PW");
    sqliteQuelleAnlegen(datei, Layout::V2004);
    // A half-written work file and journal from an aborted conversion are removed by the next
    // conversion.
    this->datei("Alt.PW.neu", "halb geschrieben");
    this->datei("Alt.PW.neu-journal", "kein Journal");
    öffnenMit(datei, true);
    EXPECT_EQ(karten(), 8);
    EXPECT_EQ(QDir(heim.path()).entryList({"Alt.PW*"}),
              (QStringList{"Alt.PW", "Alt.PW.2004A", "Alt.PW.lock"}));
}

// The conversion on a nearly full disk, on a small file system that only this test program
// sees (the CTest entry import_volle_platte, kleine-platte.sh). Whatever room is left, the
// conversion succeeds or ends in one message that says the disk is full; the old file keeps its
// name and bytes, nothing of the new one stays.
TEST_F(Umwandeln, VolleFestplatteEineMeldung) {
    // The variable names the small file system. Without it the test is skipped.
    const QString platte = qEnvironmentVariable("PAUKWERK_KLEINE_PLATTE");
    if (platte.isEmpty())
        GTEST_SKIP() << "nur auf der kleinen Platte von import_volle_platte";
    const QString quelle = pfad("Alt.PW");
    sqliteQuelleAnlegen(quelle, Layout::V2004);
    const QByteArray alt = inhalt(quelle);
    const QString datei = platte + "/Alt.PW";
    int fehlgeschlagen = 0, konvertiert = 0;
    // The free room grows from 0 to 320 KiB in steps of 8 KiB, so 41 sizes are tried, each on a
    // freshly emptied disk with a new copy of the old file.
    for (qint64 frei = 0; frei <= 320 * 1024; frei += 8 * 1024) {
        SCOPED_TRACE(frei);
        for (const QString& f : QDir(platte).entryList(QDir::Files))
            QFile::remove(platte + "/" + f);
        ASSERT_TRUE(QFile::copy(quelle, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        QFile füller(platte + "/Füller");
        ASSERT_TRUE(füller.open(QIODevice::WriteOnly));
        // The filler takes all but frei bytes, written in blocks of at most 64 KiB. With 1,000,000
        // bytes available and frei at 8192, it writes 991,808 bytes: 15 full blocks of 65,536,
        // then 8,768.
        for (qint64 rest = QStorageInfo(platte).bytesAvailable() - frei; rest > 0;) {
            const qint64 block = std::min<qint64>(rest, 1 << 16);
            ASSERT_EQ(füller.write(QByteArray(block, 'x')), block);
            rest -= block;
        }
        füller.close();
        dialoge.vergessen();
        // One OK is queued for a failure message. When the conversion succeeds that answer is
        // never used, and verwerfen drops it.
        öffnenMit(datei, true, 1);
        const bool geöffnet = cDBPW().DBState() && cDBPW().Datei(true, true) == datei;
        if (geöffnet) {
            ++konvertiert;
            dialoge.verwerfen();
            EXPECT_EQ(dialoge.aufrufe().size(), 2u) << dialoge.texte().join('\n').toStdString();
            EXPECT_EQ(karten(), 8);
            EXPECT_EQ(inhalt(datei + ".2004A"), alt);
            continue;
        }
        ++fehlgeschlagen;
        // The file dialog, the question, one message.
        ASSERT_EQ(dialoge.aufrufe().size(), 3u) << dialoge.texte().join('\n').toStdString();
        EXPECT_TRUE(dialoge.aufrufe().back().text.startsWith("Der Datenträger ist voll"))
            << dialoge.aufrufe().back().text.toStdString();
        EXPECT_EQ(inhalt(datei), alt);
        EXPECT_EQ(QDir(platte).entryList(QDir::Files), (QStringList{"Alt.PW", "Füller"}));
    }
    // The sizes reach from no room at all to enough.
    EXPECT_GT(fehlgeschlagen, 0);
    EXPECT_GT(konvertiert, 0);
}

// The damaged files on which mdbtools' library crashes or never returns
// (tests/data/import/beschaedigt), through every way into the program: it lives on, a German
// message names the file (what the reader said goes into its details), nothing is read or
// imported, and the open card file and the damaged file stay as they were.
class BeschädigteDateien : public ImportFenster {
protected:
    // One card is inserted before the card file's bytes are taken, so that nichtsVerändert
    // compares against a card file that is not empty.
    void SetUp() override {
        ImportFenster::SetUp();
        cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Tür', 'door')");
        karteiVorher = inhalt(kartei);
    }
    // Every reader process must be gone when a test ends. The base teardown is called directly
    // after that check.
    void TearDown() override {
        EXPECT_TRUE(jetleser().empty());
        GuiTestBase::TearDown();
    }
    // Copies a damaged fixture into the home folder, makes it writable for its owner, and records
    // its bytes so nichtsVerändert can compare them later.
    QString kopie(const QString& Name) {
        const QString ziel = pfad(Name);
        EXPECT_TRUE(QFile::copy(fixtur("beschaedigt/" + Name), ziel));
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
        vorher[ziel] = inhalt(ziel);
        return ziel;
    }
    static QString beschädigt(const QString& Name) {
        return "Die Datei '" + Name + "' ist beschädigt und kann nicht gelesen werden.";
    }
    // Compares every recorded copy byte for byte, and checks that the home folder's files are
    // exactly those copies. The open card file is closed before its bytes are compared with those
    // taken in SetUp.
    void nichtsVerändert() {
        for (auto i = vorher.cbegin(); i != vorher.cend(); ++i)
            EXPECT_EQ(inhalt(i.key()), i.value()) << i.key().toStdString();
        QStringList namen;
        for (const QString& datei : vorher.keys())
            namen << QFileInfo(datei).fileName();
        EXPECT_EQ(QDir(heim.path()).entryList(QDir::Files, QDir::Name), namen);
        cDBPW().DBClose();
        EXPECT_EQ(inhalt(kartei), karteiVorher);
    }

    QByteArray karteiVorher;
    QMap<QString, QByteArray> vorher;
};

TEST_F(BeschädigteDateien, ÜberDenÖffnenKnopf) {
    frmImport* f = öffnen();
    const std::pair<const char*, int> fälle[] = {{"Absturz-Franzoesisch-2003.PW", 3},
                                                 {"Endlos-Franzoesisch-aktuell-Access2003.PW", 4}};
    for (const auto& [name, typ] : fälle) {
        SCOPED_TRACE(name);
        dialoge.vergessen();
        dialoge.dateien({kopie(name)}, typ).ok();
        f->Knopf("Öffnen")->trigger();
        // Two dialogs are expected, the file dialog and the message. The message's details start
        // with what the reader program reported, and the list, buttons and panel 1 stay empty.
        ASSERT_EQ(dialoge.aufrufe().size(), 2u);
        EXPECT_EQ(dialoge.aufrufe().back().text,
                  beschädigt(name) +
                      "\rMöglicherweise wurde nur ein falscher Dateityp ausgewählt.");
        EXPECT_TRUE(dialoge.aufrufe().back().details.startsWith("Das Leseprogramm "));
        EXPECT_EQ(f->Liste().rowCount(), 0);
        EXPECT_EQ(knöpfe(f), (QStringList{"Öffnen", "Hilfe", "Info"}));
        EXPECT_EQ(f->Panel(1)->text(), "");
    }
    EXPECT_EQ(karten(), 1);
    nichtsVerändert();
}

TEST_F(BeschädigteDateien, ImVerborgenenFeld) {
    frmImport* f = öffnen();
    // The hidden panel is opened once. Both of its buttons then read the damaged .vt2 file, refuse
    // it with the same message, and leave the open card file as it was.
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const QString datei = kopie("Absturz-Vokabeln-Wortschatz.vt2");
    for (const char* knopf : {"cmdÖffnen", "cmdÖffnenUndSpeichern"}) {
        SCOPED_TRACE(knopf);
        dialoge.vergessen();
        dialoge.dateien({datei}).ok();
        kind<QPushButton>(f->Picture1(), QString::fromUtf8(knopf))->click();
        ASSERT_EQ(dialoge.aufrufe().size(), 2u);
        EXPECT_EQ(dialoge.aufrufe().back().text,
                  beschädigt("Absturz-Vokabeln-Wortschatz.vt2") +
                      "\rMöglicherweise wurde nur ein falscher Dateityp ausgewählt.");
        EXPECT_EQ(f->Liste().rowCount(), 0);
        EXPECT_FALSE(kind<QPushButton>(f->Picture1(), "cmdSpeichern")->isEnabled());
        EXPECT_EQ(cDBPW().Datei(true, true), kartei);
    }
    EXPECT_EQ(karten(), 1);
    nichtsVerändert();
}

// Datei > Öffnen looks into a Jet file before it offers the conversion.
TEST_F(BeschädigteDateien, AlsKarteiGeöffnet) {
    const QString datei = kopie("Endlos-Franzoesisch-aktuell-Access2003.PW");
    dialoge.dateien({datei}).ok();
    auslösen(haupt, "mnuÖffnen");
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe().back().text,
              beschädigt("Endlos-Franzoesisch-aktuell-Access2003.PW"));
    // Opening the file as a card file looks into it first. The only message names it as damaged,
    // its details say the reader delivered nothing, and no conversion question is asked.
    EXPECT_TRUE(dialoge.aufrufe().back().details.contains("nichts geliefert"));
    EXPECT_EQ(cDBPW().DBState(), 0);
    // No card file is open afterwards, and the main window is in the locked mode but enabled.
    EXPECT_EQ(haupt->Modus(), ModusGesperrt);
    EXPECT_TRUE(haupt->isEnabled());
    EXPECT_FALSE(frmImport::Offen());
    nichtsVerändert();
}

// Closing the window while the reader works ends the reader at once, without a message.
TEST_F(BeschädigteDateien, SchließenBeendetDenLeser) {
    // QPointer becomes null if the window is deleted. The timer uses the window as its context, so
    // the close is not called on a window that is gone.
    QPointer<frmImport> f = öffnen();
    dialoge.dateien({kopie("Endlos-Franzoesisch-aktuell-Access2003.PW")}, 4);
    // The close is due 500 ms into a read that does not end on its own. The trigger call must
    // return within 3 s, with no reader process left and no message beyond the file dialog.
    QTimer::singleShot(500, f, [f] { f->close(); });
    QElapsedTimer uhr;
    uhr.start();
    f->Knopf("Öffnen")->trigger();
    EXPECT_LT(uhr.elapsed(), 3000);
    EXPECT_TRUE(jetleser().empty());
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);
    // The window closes once the reading has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frmImport::Offen(); }));
    EXPECT_TRUE(haupt->isEnabled());
    nichtsVerändert();
}

// The hidden panel for foreign vocabulary files: reading one, saving each of several into a new
// card file beside it, and the faults that must leave every card file as it was.
class FremdeDateien : public ImportFenster {
protected:
    // One card goes into the open card file before the import window opens, so
    // vorherigeKarteiOffen can show that the card file kept exactly that card. ordner is the card
    // file's folder, where sources are copied and new card files appear.
    void SetUp() override {
        ImportFenster::SetUp();
        // A card in the open card file shows that it stays as it was.
        cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Tür', 'door')");
        f = öffnen();
        ordner = QFileInfo(kartei).absolutePath();
    }
    // A copy of a fixture in Ordner (the card folder unless named), under Name if given.
    QString kopie(const QString& Fixtur, const QString& Name = {}, QString Ordner = {}) {
        if (Ordner.isEmpty())
            Ordner = ordner;
        // A copy goes under Name when given, otherwise under the fixture's own name.
        const QString ziel = Ordner + "/" + (Name.isEmpty() ? Fixtur : Name);
        EXPECT_TRUE(QFile::copy(fixtur(Fixtur), ziel));
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }
    QPushButton* knopf(const char* Name) {
        return f->Picture1()->findChild<QPushButton*>(QString::fromUtf8(Name));
    }
    // Cards of a card file as "lesson|box»|box«|mother|foreign", in the order inserted.
    static QStringList karteikarten(const QString& Datei) {
        // Opens the card file read-only on its own connection, independent of cDBPW(). A file that
        // cannot be opened yields the single entry "nicht lesbar".
        clsDatenbank db;
        QStringList karten;
        if (!db.DBOpen(Datei, true))
            return {"nicht lesbar"};
        // The inner join drops any card whose LektionenNr has no lesson. Ordering by
        // Karteikarten.Nr gives insertion order.
        const RowSetPtr z = db.Execute(
            "SELECT Lektion, \"Fach»\", \"Fach«\", Mutterwort, Fremdwort FROM Karteikarten "
            "INNER JOIN Lektionen ON LektionenNr = Lektionen.Nr ORDER BY Karteikarten.Nr");
        for (; z && !z->eof(); z->moveNext())
            karten << QStringList{z->value(0).toString(), z->value(1).toString(),
                                  z->value(2).toString(), z->value(3).toString(),
                                  z->value(4).toString()}
                          .join('|');
        return karten;
    }
    // The open card file is the one open before, with its one card.
    void vorherigeKarteiOffen() {
        // Besides the file, mode and first file-list entry, the main window must still be
        // disabled, because the import window stays open.
        EXPECT_EQ(cDBPW().Datei(true, true), kartei);
        EXPECT_EQ(haupt->Modus(), ModusStopp);
        EXPECT_FALSE(haupt->isEnabled());
        EXPECT_EQ(karteikarten(kartei), QStringList{"Standardlektion|0|0|Tür|door"});
        EXPECT_EQ(DateiListe::Lesen().first(), kartei);
    }

    frmImport* f = nullptr;
    QString ordner;
};

// The five word pairs of the foreign fixtures as new cards, lessons by group 1 and group 2.
QStringList fremdeKarten(const QString& Gruppe1, const QString& Gruppe2) {
    // The five pairs in source order: the third and fourth belong to group 2, the rest to group 1.
    // Every card starts in box 0 both ways.
    return {Gruppe1 + "|0|0|house|Haus; Gebäude", Gruppe1 + "|0|0|to run|laufen; rennen",
            Gruppe2 + "|0|0|das Wasser|l'eau", Gruppe2 + "|0|0|street; road|Straße",
            Gruppe1 + "|0|0|without line end|ohne Zeilenende"};
}

TEST_F(FremdeDateien, ÖffnenLiestEineDateiFürDieNormalenImportziele) {
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    dialoge.dateien({kopie("Vokabeln-Wortschatz.vt2")});
    knopf("cmdÖffnen")->click();
    const auto& auswahl = dialoge.aufrufe().back().auswahl;
    // The hidden panel's open dialog offers .vt2 and .mdb files, preselects .vt2 (index 2), and
    // takes a single file.
    EXPECT_EQ(auswahl.Filter,
              "Alle Dateien (*.*)|*.*|Vokabeldateien (*.vt2)|*.vt2|Access-Dateien (*.mdb)|*.mdb|");
    EXPECT_EQ(auswahl.Filterindex, 2);
    EXPECT_FALSE(auswahl.Mehrfach);

    ASSERT_EQ(f->Liste().rowCount(), 5);
    EXPECT_EQ(zelle(f, 0, Importliste::Schlüssel), "00001");
    EXPECT_EQ(zelle(f, 0, Importliste::Lektion), "Im Haus");
    EXPECT_EQ(zelle(f, 0, Importliste::FachZurück), "Eingabefach");
    EXPECT_EQ(zelle(f, 0, Importliste::Mutterwort), "house");
    EXPECT_EQ(zelle(f, 0, Importliste::Fremdwort), "Haus; Gebäude");
    EXPECT_EQ(zelle(f, 0, Importliste::LetztesLerndatum), "16.12.2026 0:00:00");
    EXPECT_EQ(f->Panel(1)->text(), "5 Karteikarten in Vokabeln-Wortschatz.vt2");
    EXPECT_EQ(f->lblDatei()->text(), f->Panel(1)->text());
    EXPECT_TRUE(knopf("cmdSpeichern")->isEnabled());
    // The sides of these files are fixed.
    EXPECT_EQ(knöpfe(f), (QStringList{"Öffnen", "Importieren", "Lektion", "Bearbeiten", "Löschen",
                                      "Hilfe", "Info"}));

    dialoge.vergessen();
    // Yes answers the import question, and no declines the backup offer that follows for a card
    // file that already has cards. The count of 6 is the one card from SetUp plus the 5 imported.
    dialoge.ja().nein(); // no backup first
    f->mnuImportieren()->findChild<QAction*>("mnuImportFach(6)")->trigger();
    EXPECT_EQ(dialoge.aufrufe().front().text,
              "Folgende Lektionen werden jetzt hinzugefügt: Im Haus, Reisen!\r\r"
              "5 Karteikarten jetzt in Lexikon von Englisch importieren?");
    EXPECT_EQ(karten("\"Fach»\" = 6 AND \"Fach«\" = 6 AND LektionenNr = " +
                     QString::number(LektionNr("Reisen"))),
              2);
    EXPECT_EQ(karten(), 6);

    // The same list, saved: a new card file beside the source, then the open one again.
    knopf("cmdSpeichern")->click();
    // Saving builds Vokabeln-Wortschatz.PW beside the source with the same five cards. The open
    // card file stays open with its 6 cards, and cmdSpeichern turns off.
    EXPECT_EQ(karteikarten(ordner + "/Vokabeln-Wortschatz.PW"), fremdeKarten("Im Haus", "Reisen"));
    EXPECT_EQ(cDBPW().Datei(true, true), kartei);
    EXPECT_EQ(karten(), 6);
    EXPECT_FALSE(knopf("cmdSpeichern")->isEnabled());

    // A reading through the toolbar leaves nothing to save.
    lesen(f, fixtur("Franzoesisch-2003.PW"), 3);
    EXPECT_FALSE(knopf("cmdSpeichern")->isEnabled());
}

TEST_F(FremdeDateien, DreiDateienWerdenDreiNeueKarteien) {
    const QStringList quellen = {kopie("Vokabeln-Wortschatz.vt2"), kopie("Vokabeln-Kapitel.mdb"),
                                 kopie("Vokabeln-ohne-Gruppen.mdb", "Englisch.mdb")};
    // Two targets are there already: one may be replaced, the other is kept. The open card file
    // (Englisch.PW) is never offered.
    const QString ersetzt = datei("Paukwerk/Vokabeln-Wortschatz.PW", "alt");
    const QString behalten = datei("Paukwerk/Vokabeln-Kapitel.PW", "nicht überschreiben");
    dialoge.dateien(quellen).ja().nein();
    knopf("cmdÖffnenUndSpeichern")->click();

    EXPECT_TRUE(dialoge.aufrufe().front().auswahl.Mehrfach);
    const QStringList texte = dialoge.texte();
    // The file dialog and two questions, nothing for the third source. Englisch.mdb would become
    // Englisch.PW, the open card file, so it goes to "Englisch (2).PW" without a question.
    ASSERT_EQ(texte.size(), 3);
    EXPECT_EQ(texte[1], "Die Datei 'Vokabeln-Wortschatz.PW' gibt es schon.\r"
                        "Soll sie durch die neue Kartei ersetzt werden?\r\r"
                        "Bei Nein wird die neue Kartei als 'Vokabeln-Wortschatz (2).PW' "
                        "gespeichert.");
    EXPECT_TRUE(texte[2].startsWith("Die Datei 'Vokabeln-Kapitel.PW' gibt es schon."));
    EXPECT_EQ(karteikarten(ersetzt), fremdeKarten("Im Haus", "Reisen"));
    EXPECT_EQ(karteikarten(ordner + "/Vokabeln-Kapitel (2).PW"), fremdeKarten("Im Haus", "Reisen"));
    EXPECT_EQ(karteikarten(ordner + "/Englisch (2).PW"),
              fremdeKarten("Standardlektion", "Standardlektion"));
    EXPECT_EQ(inhalt(behalten), "nicht überschreiben");
    EXPECT_EQ(QDir(ordner).entryList({"*.neu"}), QStringList());
    // Only the lessons of the template and the source's groups.
    clsDatenbank neu;
    ASSERT_TRUE(neu.DBOpen(ersetzt, true));
    // The replaced card file holds 3 lessons: those of the template plus the source's groups.
    EXPECT_EQ(neu.SelectCount("Lektionen"), 3);

    vorherigeKarteiOffen();
    EXPECT_EQ(f->Panel(2)->text(),
              "5 Karteikarten wurden erfolgreich in 'Englisch (2).PW' importiert.");
    EXPECT_FALSE(knopf("cmdSpeichern")->isEnabled());
    EXPECT_FALSE(f->psbStatus()->isVisibleTo(f));
    // The list keeps the last source's 5 rows, and panel 2 names the card file it went into.
    EXPECT_EQ(f->Liste().rowCount(), 5);
}

// A half-built card file that an import left when the program died is the program's own: the
// next import builds in its place, and nothing of it stays. A file of the user's with that name
// is never touched; the new card file is built beside it and leaves nothing there either.
TEST_F(FremdeDateien, ResteEinesAbgebrochenenNeubausBleibenNichtLiegen) {
    const QString wortschatz = ordner + "/Vokabeln-Wortschatz.PW";
    {
        // Builds the leftover of an aborted build: the work file beside the target, marked through
        // Markieren as the program's own, with a card 'halb' in it. The scope ends before the
        // batch runs.
        Neubau liegengeblieben(wortschatz);
        ASSERT_EQ(liegengeblieben.Datei(), wortschatz + ".neu");
        ASSERT_TRUE(QFile::copy(Pfade::Vorlage(), liegengeblieben.Datei()));
        QFile::setPermissions(liegengeblieben.Datei(), QFile::ReadOwner | QFile::WriteOwner);
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(liegengeblieben.Datei(), true));
        ASSERT_TRUE(liegengeblieben.Markieren(db));
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('halb', 'fertig')");
    }
    datei("Paukwerk/Vokabeln-Wortschatz.PW.neu-journal", "vom Absturz");
    const QString kapitel = ordner + "/Vokabeln-Kapitel.PW";
    // An unmarked file under a work file name belongs to the user. It keeps its content, and the
    // Kapitel card file is still built.
    datei("Paukwerk/Vokabeln-Kapitel.PW.neu", "meine Notizen");
    dialoge.dateien({kopie("Vokabeln-Wortschatz.vt2"), kopie("Vokabeln-Kapitel.mdb")});
    knopf("cmdÖffnenUndSpeichern")->click();

    // The rebuilt card file holds just the five source cards; the card 'halb' from the leftover is
    // gone. Halbfertig finds nothing left of the aborted build.
    EXPECT_EQ(karteikarten(wortschatz), fremdeKarten("Im Haus", "Reisen"));
    EXPECT_EQ(karteikarten(kapitel), fremdeKarten("Im Haus", "Reisen"));
    EXPECT_EQ(inhalt(kapitel + ".neu"), "meine Notizen");
    EXPECT_EQ(QDir(ordner).entryList({"*.neu*"}), QStringList{"Vokabeln-Kapitel.PW.neu"});
    EXPECT_FALSE(Neubau::Halbfertig(wortschatz));
    vorherigeKarteiOffen();
}

TEST_F(FremdeDateien, FehlerImStapelBehältDieFrüherenUndDieOffeneKartei) {
    // A template that refuses one word makes the insertion fail halfway through the new file.
    QTemporaryDir daten;
    const QByteArray datenordner = qgetenv("PAUKWERK_DATA");
    // The data folder copy gets a trigger that aborts any insert whose foreign word is 'kaputt'.
    // Only the second case points PAUKWERK_DATA at it.
    ASSERT_TRUE(QFile::copy(Pfade::Vorlage(), daten.path() + "/Leere PW-Datenbank"));
    sqliteDatei(daten.path() + "/Leere PW-Datenbank",
                "CREATE TRIGGER Sperre BEFORE INSERT ON Karteikarten WHEN NEW.Fremdwort = 'kaputt' "
                "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QString schreibgeschützt = pfad("Schreibgeschützt");
    QDir().mkpath(schreibgeschützt);
    const struct {
        const char* name;
        std::function<QString()> zweite; // the source that fails
        int meldungen;                   // messages until the batch stops
        const char* letzte;
    } fälle[] = {
        {"schreibgeschützter Ordner",
         [&] {
             // The copy is made while the folder is still writable, and the write permission is
             // removed only after it, so no .PW can be created beside it.
             const QString q = kopie("Vokabeln-Kapitel.mdb", {}, schreibgeschützt);
             QFile::setPermissions(schreibgeschützt, QFile::ReadOwner | QFile::ExeOwner);
             return q;
         },
         1, "Die Kartei 'Vokabeln-Kapitel.PW' konnte nicht angelegt werden.\rDer Ordner\r"},
        {"Einfügen scheitert",
         [&] {
             const QString q = ordner + "/Kaputt.vt2";
             sqliteDatei(q, "CREATE TABLE Voc (Wort, Bedeutung);"
                            "INSERT INTO Voc VALUES ('gut', 'good'), ('kaputt', 'broken')");
             qputenv("PAUKWERK_DATA", daten.path().toUtf8());
             return q;
         },
         2, "Die Kartei 'Kaputt.PW' konnte nicht angelegt werden."},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // The number of messages goes into the copy names, so the two cases use different files in
        // the same card folder.
        const QString erste =
            kopie("Vokabeln-ohne-Gruppen.mdb", QString("Erste-%1.mdb").arg(fall.meldungen));
        // The failing source is prepared between the first and third copies. The permission and
        // environment changes it makes are undone right after the click, before the checks.
        const QString zweite = fall.zweite();
        const QString dritte =
            kopie("Vokabeln-Wortschatz.vt2", QString("Dritte-%1.vt2").arg(fall.meldungen));
        dialoge.vergessen();
        dialoge.dateien({erste, zweite, dritte});
        for (int i = 0; i < fall.meldungen; ++i)
            dialoge.ok();
        knopf("cmdÖffnenUndSpeichern")->click();
        qputenv("PAUKWERK_DATA", datenordner);
        QFile::setPermissions(schreibgeschützt,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        EXPECT_TRUE(dialoge.texte().last().startsWith(fall.letzte))
            << dialoge.texte().last().toStdString();
        // The first source's card file is complete, and nothing of the failing one exists, its
        // work file and journal included. The third source is never reached, and the open card
        // file stays as it was.
        EXPECT_EQ(karteikarten(QString(erste).replace(".mdb", ".PW")),
                  fremdeKarten("Standardlektion", "Standardlektion"));
        const QString ziel = zweite.left(zweite.lastIndexOf('.')) + ".PW";
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_FALSE(QFile::exists(ziel + ".neu"));
        EXPECT_FALSE(QFile::exists(ziel + ".neu-journal"));
        EXPECT_FALSE(QFile::exists(QString(dritte).replace(".vt2", ".PW")));
        EXPECT_EQ(f->Panel(2)->text(), "Importiervorgang fehlgeschlagen!");
        vorherigeKarteiOffen();
    }
}

TEST_F(FremdeDateien, FalscheDateienWerdenAbgelehnt) {
    QByteArray zerstört = inhalt(fixtur("Vokabeln-Kapitel.mdb"));
    // Every seventh byte from offset 4096 is overwritten with i*31 truncated to a char. At i =
    // 4096 that is 126976, whose low byte is 0; at 4103 it is 127193, low byte 217.
    for (int i = 4096; i < zerstört.size(); i += 7)
        zerstört[i] = char(i * 31);
    const QString eineSpalte = ordner + "/Eine-Spalte.mdb";
    sqliteDatei(eineSpalte, "CREATE TABLE Voc (Wort); INSERT INTO Voc VALUES ('a')");
    const struct {
        QString datei;
        const char* fehler;
    } fälle[] = {
        {kopie("Kein-Voc.mdb"), "Die Tabelle 'Voc' ist in der Datei nicht vorhanden."},
        {eineSpalte, "Die Tabelle 'Voc' hat weniger als zwei Spalten."},
        {datei("Paukwerk/Zerstört.vt2", zerstört), "Die Datei 'Zerstört.vt2' ist beschädigt"},
    };
    // The batch stops at the bad file: the good one after it is not read.
    const QString danach = kopie("Vokabeln-Kapitel.mdb");
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei.toStdString());
        // One OK answers the stop message. The good file after the bad one is never read, so no
        // Vokabeln-Kapitel.PW appears.
        dialoge.dateien({fall.datei, danach}).ok();
        knopf("cmdÖffnenUndSpeichern")->click();
        const auto& meldung = dialoge.aufrufe().back();
        EXPECT_TRUE(meldung.text.startsWith(fall.fehler)) << meldung.text.toStdString();
        EXPECT_TRUE(meldung.text.endsWith("\rMöglicherweise wurde nur ein falscher Dateityp "
                                          "ausgewählt."));
        EXPECT_EQ(meldung.symbol, Symbol::Stopp);
        EXPECT_EQ(f->Liste().rowCount(), 0);
        EXPECT_FALSE(knopf("cmdSpeichern")->isEnabled());
        EXPECT_FALSE(QFile::exists(fall.datei.left(fall.datei.lastIndexOf('.')) + ".PW"));
        EXPECT_FALSE(QFile::exists(ordner + "/Vokabeln-Kapitel.PW"));
        vorherigeKarteiOffen();
    }
}

// Jet files damaged so that the library reads them without a word, made in the test from the
// project's own fixture: its cards stand on page 34, the first row at 3950, eight rows that end
// where the one before begins, each with a null mask in its last two bytes.
constexpr int Jetseite = 4096;
// Byte offset of page 34: 34 × 4096 = 139264.
constexpr int Kartenseite = 34 * Jetseite;
constexpr int Zeilenanfänge[] = {3950, 3836, 3736, 3616, 3500, 3336, 3198, 3088};

// The changed bytes are written under Pfad, and the path is returned so it can go straight into a
// dialog answer. QFile closes the file when ziel leaves scope.
QString beschädigteJetdatei(const QString& Pfad, const std::function<void(QByteArray&)>& Ändern) {
    QFile quelle(fixtur("Franzoesisch-2004.PW"));
    EXPECT_TRUE(quelle.open(QIODevice::ReadOnly));
    QByteArray bytes = quelle.readAll();
    Ändern(bytes);
    QFile ziel(Pfad);
    EXPECT_TRUE(ziel.open(QIODevice::WriteOnly));
    ziel.write(bytes);
    return Pfad;
}
// The first card names lesson 77, which the file does not have.
void fremdeLektion(QByteArray& Bytes) {
    // Offset 6 into the first row, which starts at 139264 + 3950, so byte 143220 becomes 77.
    Bytes[Kartenseite + Zeilenanfänge[0] + 6] = 77;
}
// Null mask bits of Zeile cleared: Nr (bit 0), Mutterwort and Fremdwort (bits 4 and 5).
void nullSetzen(QByteArray& Bytes, int Zeile, char Bits) {
    // A row ends where the one before it begins, and the first row ends at the end of the page.
    // Row 1 therefore ends at 139264 + 3950 = 143214, and its mask byte is at 143212.
    const int ende = Kartenseite + (Zeile == 0 ? Jetseite : Zeilenanfänge[Zeile - 1]);
    Bytes[ende - 2] = char(Bytes[ende - 2] & ~Bits);
}
void ersteZeileLeer(QByteArray& Bytes) {
    // 1 | 16 | 32 = 49 clears the bits of Nr, Mutterwort and Fremdwort in the first row only.
    nullSetzen(Bytes, 0, 1 | 16 | 32);
}
void alleSeitenLeer(QByteArray& Bytes) {
    // Bits 16 and 32 of all eight rows are cleared, so every card has both sides blank.
    for (int z = 0; z < 8; ++z)
        nullSetzen(Bytes, z, 16 | 32);
}
// The tail cut off: the table still counts its rows, the library finds none of them.
void endeAbschneiden(QByteArray& Bytes) {
    // 35 × 4096 = 143360 bytes keeps pages 0 to 34 and drops everything after.
    Bytes.truncate(35 * Jetseite);
}

TEST_F(ImportFenster, BeschädigteJetdateiWirdGenanntUndIhreZeilenMarkiert) {
    frmImport* f = öffnen();
    const struct {
        void (*ändern)(QByteArray&);
        const char* sätze;
        const char* tooltip;
    } fälle[] = {
        {fremdeLektion, "Eine Karteikarte mit einer Lektion, die in der Datei fehlt.",
         "Fraglich: ihre Lektion fehlt in der Datei"},
        {ersteZeileLeer,
         "Eine Karteikarte ohne Schlüssel.\rEine Karteikarte mit zwei leeren Seiten.",
         "Fraglich: ohne Schlüssel; beide Seiten leer"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.sätze);
        // The damaged copy is rewritten at the same path for each case, read as type 4, and its
        // message is answered with OK.
        dialoge.dateien({beschädigteJetdatei(pfad("Beschädigt.PW"), fall.ändern)}, 4).ok();
        f->Knopf("Öffnen")->trigger();
        EXPECT_EQ(dialoge.aufrufe().back().text,
                  "Die Datei 'Beschädigt.PW' scheint beschädigt zu sein:\r" +
                      QString::fromUtf8(fall.sätze) +
                      "\rDie fraglichen Karteikarten sind in der Liste mit \u26A0 markiert; bitte "
                      "vor dem Importieren prüfen.");
        ASSERT_EQ(f->Liste().rowCount(), 8);
        QList<int> markiert;
        // A marked row shows the warning sign and a space before its key. Exactly one row is
        // marked, and its foreign-word tooltip carries the reason.
        for (int r = 0; r < 8; ++r)
            if (f->Liste()
                    .index(r, Importliste::Schlüssel)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("\u26A0 ")))
                markiert << r;
        ASSERT_EQ(markiert.size(), 1);
        EXPECT_TRUE(f->Liste()
                        .index(markiert[0], Importliste::Fremdwort)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .contains(fall.tooltip));
        EXPECT_EQ(karten(), 0) << "nothing is stored before the learner imports";
    }
    // Every queued answer must have been used.
    EXPECT_TRUE(dialoge.alleBeantwortet());

    // A file that reads well is not marked.
    lesen(f, fixtur("Franzoesisch-2004.PW"), 4);
    for (int r = 0; r < 8; ++r) {
        EXPECT_FALSE(f->Liste()
                         .index(r, Importliste::Schlüssel)
                         .data()
                         .toString()
                         .startsWith(QStringLiteral("\u26A0")));
        EXPECT_FALSE(f->Liste()
                         .index(r, Importliste::Lektion)
                         .data(Qt::ToolTipRole)
                         .toString()
                         .startsWith("Fraglich"));
    }
}

// The conversion reads the file through before it asks: a file the reader cannot read or whose
// cards are all blank is refused without the question, one whose lessons are gone is named in
// the question. The file stays as it was.
TEST_F(Umwandeln, BeschädigteJetdateiWirdNichtStillKonvertiert) {
    const struct {
        void (*ändern)(QByteArray&);
        const char* anfang;
    } abgelehnt[] = {
        {endeAbschneiden, "Die Karteikarten konnten nicht vollständig gelesen werden:\rDie Datei "
                          "ist beschädigt oder unvollständig: von 8 Zeilen der Tabelle "
                          "'Karteikarten' konnten nur 0 gelesen werden.\r"},
        {alleSeitenLeer, "Die Datei ist beschädigt:\r8 Karteikarten mit zwei leeren Seiten.\r"},
    };
    for (const auto& fall : abgelehnt) {
        SCOPED_TRACE(fall.anfang);
        const QString datei = beschädigteJetdatei(pfad("Beschädigt.PW"), fall.ändern);
        const QByteArray vorher = inhalt(datei);
        dialoge.vergessen();
        dialoge.dateien({datei}).ok();
        auslösen(haupt, "mnuÖffnen");
        // A refused file gets only the file dialog and one message; the conversion question is
        // never asked. The message ends by saying the file was not converted, and no ".2004A"
        // backup is made.
        ASSERT_EQ(dialoge.aufrufe().size(), 2u) << "no question before the refusal";
        const QString meldung = dialoge.aufrufe()[1].text;
        EXPECT_TRUE(meldung.startsWith(QString::fromUtf8(fall.anfang))) << meldung.toStdString();
        EXPECT_TRUE(meldung.endsWith(
            "Die Datei 'Beschädigt.PW' wurde nicht konvertiert und ist unverändert."));
        EXPECT_EQ(inhalt(datei), vorher);
        EXPECT_FALSE(QFile::exists(datei + ".2004A"));
    }

    const QString fremd = beschädigteJetdatei(pfad("Fremdlektion.PW"), fremdeLektion);
    const QByteArray alt = inhalt(fremd);
    dialoge.vergessen();
    // The lesson fault is named inside the conversion question itself. The question is answered no
    // and one following message gets OK, so the file keeps its bytes and no backup appears.
    öffnenMit(fremd, false, 1);
    ASSERT_GE(dialoge.aufrufe().size(), 2u);
    EXPECT_TRUE(dialoge.aufrufe()[1].text.contains(
        "Die Datei scheint beschädigt zu sein:\rEine Karteikarte mit einer Lektion, die in der "
        "Datei fehlt.\r"))
        << dialoge.aufrufe()[1].text.toStdString();
    EXPECT_TRUE(dialoge.aufrufe()[1].text.endsWith("Jetzt konvertieren?"));
    EXPECT_EQ(inhalt(fremd), alt);
    EXPECT_FALSE(QFile::exists(fremd + ".2004A"));
}

} // namespace
