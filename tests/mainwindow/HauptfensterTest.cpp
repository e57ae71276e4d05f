// The main window as the user meets it: start-up, the modes and their captions, the stop
// command, the close request, help by mode and the window keys.
#include "cardfile/clsDatenbank.h"
#include "common/QtDialoge.h"
#include "entry/frmLektion.h"
#include "learning/Fachstand.h"
#include "mainwindow/Befehlszeile.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/frmHilfe.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "speech/Sprecherknopf.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const QString Willkommen =
    "Herzlich Willkommen - Welcome - Bienvenida - Bienvenu - Benvenuto - Boa vinda...";

// Fixture for the main-window tests. Each helper writes slot 1 of the recent-file list before
// constructing frmPaukwerk, because the constructor opens that file, or asks for one, on its own.
class Hauptfenster : public GuiTestBase {
protected:
    // Starts the program on a new card file as the most recent one.
    frmPaukwerk* mitKarteiStarten(const QString& Name = "Englisch.PW") {
        // The path is kept in pfad so that tests can refer to the card file the window was started
        // on.
        pfad = neueKartei(Name);
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        return new frmPaukwerk;
    }
    // The same with a few cards: three in the input box, two in box 2 and one in box 2 of the
    // lesson "Ruht", which is not chosen for learning (direction »; « has them in box 1).
    frmPaukwerk* mitKartenStarten() {
        // Builds the card file before the window exists, so the constructor's first count already
        // sees these cards.
        pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(pfad, true));
        // Wert False keeps this lesson out of the learning selection. The window title therefore
        // reads "Standardlektion" rather than "Alle Lektionen" until it is ticked.
        db.Execute("INSERT INTO Lektionen (Lektion, Wert) VALUES ('Ruht', False)");
        // Cards a to e go to lesson 100 and f to lesson 101. Lesson 101 is the one named "Ruht",
        // as the lesson-dialog test expects. The six rows are numbered 1 to 6 in insertion order.
        for (const char* werte : {"'a', 'A', 100", "'b', 'B', 100", "'c', 'C', 100",
                                  "'d', 'D', 100", "'e', 'E', 100", "'f', 'F', 101"})
            db.Execute(QString("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                               "VALUES (%1)")
                           .arg(werte));
        // Nr >= 4 selects d, e and f. Forward they sit in box 2 (two of them selected, shown as
        // "2/50 (3)"), and backward in box 1. Cards a to c stay in the input box, shown as "3
        // (3)".
        db.Execute("UPDATE Karteikarten SET Fach» = 2, Fach« = 1 WHERE Nr >= 4");
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        return new frmPaukwerk;
    }
    frmPaukwerk* ohneKarteiStarten() {
        // An empty file list makes the Open dialog come back without a choice, so the window
        // starts and stays locked.
        dialoge.dateien({});
        return new frmPaukwerk;
    }
    // Joins the texts of the six box labels, input box 0 to box 5, with " | ". One string then
    // checks every count at once.
    static QString fachLabels(const frmPaukwerk* f) {
        QStringList texte;
        for (int i = 0; i <= 5; ++i)
            texte << f->lblFachgröße(i)->text();
        return texte.join(" | ");
    }
    // Only the file name of the help browser's source is compared, so the test does not depend on
    // where the help folder lives.
    static QString hilfeseite() { return frmHilfe::Fenster()->Browser()->source().fileName(); }

    QString pfad;
};

TEST_F(Hauptfenster, ErsterStartZeigtDenÖffnenDialogUndBleibtGesperrt) {
    frmPaukwerk* f = ohneKarteiStarten();

    // Exactly one dialog is expected: the Open dialog the constructor shows when there is no
    // recent file.
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const auto& dialog = dialoge.aufrufe()[0];
    EXPECT_EQ(dialog.art, "DateiÖffnen");
    EXPECT_EQ(dialog.auswahl.Titel, "Paukwerk-Datei öffnen");
    EXPECT_EQ(dialog.auswahl.Ordner, heim.path() + "/Paukwerk");
    EXPECT_EQ(dialog.auswahl.Filter, "Paukwerk-Dateien (*.PW)|*.PW|");
    // The new card folder offers the demo card file.
    EXPECT_EQ(QDir(dialog.auswahl.Ordner).entryList(QDir::Files), QStringList{"Englisch.PW"});

    EXPECT_TRUE(f->isVisible());
    // The splash window stays above its owner and counted the start.
    auto* splash = kind<QWidget>(f, "frmSplash");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "[ProgrammStart]"), "1'ten mal gestartet");
    // The stored default place is in twips at 15 per pixel, with integer division. 1000/15 gives
    // 66 and 1800/15 gives 120, so the window starts at (66, 120).
    EXPECT_EQ(f->pos(), QPoint(1000 / 15, 1800 / 15));
    EXPECT_EQ(f->size(), QSize(689, 451));
    EXPECT_EQ(f->Modus(), ModusGesperrt);
    // With no card file the two language names are empty, which leaves a bare "/" between the
    // dashes.
    EXPECT_EQ(f->windowTitle(), "Paukwerk - / - [Gesperrt]");
    EXPECT_EQ(f->Panel(1)->Text(), Willkommen);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(f->FachknopfFarbe(i), 0x0000FFu) << i;
        EXPECT_FALSE(f->FachknopfBlinkt(i)) << i;
    }
    // Locked, every box label is empty, and the five separators are all that remain.
    EXPECT_EQ(fachLabels(f), " |  |  |  |  | ");
    EXPECT_FALSE(f->fraFach()->isEnabled());
    EXPECT_TRUE(aktion(f, "mnuDatei")->isEnabled());
    EXPECT_TRUE(aktion(f, "mnuÖffnen")->isEnabled());
    // Only the File menu and its Open command remain usable while locked.
    for (const char* menü : {"mnuKarteikarten", "mnuExtras", "mnuSenden", "mnuBackup"})
        EXPECT_FALSE(aktion(f, menü)->isEnabled()) << menü;
    EXPECT_EQ(aktion(f, "mnuBeenden")->text(), "Programm beenden");
    EXPECT_EQ(f->fraStopp()->title(), "Programm");
    EXPECT_EQ(f->fraEnter()->title(), "Bedienungsanleitung");
    // Slot 1 of the recent-file menu stays hidden because no file is on the list yet.
    EXPECT_FALSE(aktion(f, "mnuDateien(1)")->isVisible());
}

// The first start with the program's own dialogs, at the splash's real pace: the Open dialog
// (no recent file) or the message about a vanished recent file is still up when the splash
// closes itself, and must outlive it.
TEST_F(Hauptfenster, DialogeDesErstenStartsÜberlebenDenSplash) {
    // Each case sets slot 1 of the recent list and names the dialog class that must appear, along
    // with its text. For a message box the text is compared; for the file dialog, its window
    // title.
    struct Fall {
        QString datei1;
        const char* dialogklasse;
        QString text;
    };
    const QString fehlt = heim.path() + "/Paukwerk/Verschwunden.PW";
    const Fall fälle[] = {
        {"", "QFileDialog", "Paukwerk-Datei öffnen"},
        {fehlt, "QMessageBox", "Die Kartei\n" + fehlt + "\nwurde nicht gefunden."}};
    QtDialoge echte;
    for (const Fall& fall : fälle) {
        Einstellungen::ZuletztGeöffnetSchreiben(1, fall.datei1);
        // The program's own Qt dialogs are switched in for this case only, so the constructor
        // really blocks in a modal dialog while the splash runs at its own pace.
        Dialoge::setDienst(&echte);
        bool gesehen = false, richtigeArt = false;
        QString text;
        QWidget* eltern = nullptr;
        bool splashGesehen = false;
        QTimer wächter;
        wächter.setInterval(50);
        // The timer fires from inside the modal dialog's event loop while the constructor is still
        // running. It waits until a modal widget is up and the splash child has gone. Only then
        // does it record the dialog and close it, which lets the constructor return.
        QObject::connect(&wächter, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* splash = frmPaukwerk::Hauptfenster()
                               ? frmPaukwerk::Hauptfenster()->findChild<QWidget*>("frmSplash")
                               : nullptr;
            // Records that a splash existed at some point. Without this, a splash that never
            // appeared would pass as one that had closed.
            splashGesehen |= splash != nullptr;
            if (!dialog || splash)
                return;
            // The splash has gone while the dialog was open.
            gesehen = true;
            richtigeArt = dialog->inherits(fall.dialogklasse);
            eltern = dialog->parentWidget();
            auto* box = qobject_cast<QMessageBox*>(dialog);
            text = box ? box->text() : dialog->windowTitle();
            wächter.stop();
            dialog->close();
        });
        wächter.start();
        auto* f = new frmPaukwerk;
        wächter.stop();
        // The recording service goes back in before any ASSERT can end the test early. Otherwise
        // later code would face real blocking dialogs.
        Dialoge::setDienst(&dialoge);

        ASSERT_TRUE(gesehen) << fall.dialogklasse;
        EXPECT_TRUE(splashGesehen);
        EXPECT_TRUE(richtigeArt) << fall.dialogklasse;
        EXPECT_EQ(text, fall.text);
        // The dialog's parent must be the main window, not the splash, so that it can outlive the
        // splash.
        EXPECT_EQ(eltern, f);
        EXPECT_EQ(f->Modus(), ModusGesperrt);
        EXPECT_EQ(f->Panel(1)->Text(), Willkommen);
        delete f;
    }
}

TEST_F(Hauptfenster, StartÖffnetDieLetzteKartei) {
    frmPaukwerk* f = mitKarteiStarten();

    // On failure, the texts of any unexpected dialogs are printed.
    EXPECT_TRUE(dialoge.aufrufe().empty()) << dialoge.texte().join("\n").toStdString();
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Alle Lektionen");
    // The welcome text replaces the statistics text of the opening.
    EXPECT_EQ(f->Panel(1)->Text(), Willkommen);
    // A fresh card file has zero cards in every box, in both the selected and the total count.
    EXPECT_EQ(fachLabels(f), "0 (0) | 0/25 (0) | 0/50 (0) | 0/125 (0) | 0/200 (0) | 0/350 (0)");
    EXPECT_EQ(f->fraTextbox(0)->title(), "Deutsch");
    EXPECT_EQ(f->fraTextbox(1)->title(), "Englisch");
    EXPECT_EQ(aktion(f, "mnuLernrichtung")->text(), "Englisch/Deutsch");
    // The opened file is entered and checked in slot 1 of the recent-file menu.
    EXPECT_TRUE(aktion(f, "mnuDateien(1)")->isChecked());
    EXPECT_EQ(aktion(f, "mnuDateien(1)")->text(), "Englisch.PW");
    EXPECT_TRUE(f->fraFach()->isEnabled());
    EXPECT_EQ(f->FachknopfFarbe(0), 0x00FF00u);
}

// Startdatei takes the first argument that is not an option and makes it an absolute, cleaned
// path. A bare name is resolved against the current directory.
TEST(Befehlszeile, StartdateiIstDieErsteDateiAlsAbsoluterPfad) {
    const QString hier = QDir::currentPath();
    const struct {
        QStringList befehlszeile;
        QString datei;
    } fälle[] = {
        {{"Paukwerk"}, ""},
        {{"Paukwerk", "/home/a/Englisch.PW", "/home/a/Latein.PW"}, "/home/a/Englisch.PW"},
        {{"Paukwerk", "Karteien/../Englisch.PW"}, hier + "/Englisch.PW"},
        {{"Paukwerk", "--sprache", "Englisch.PW"}, hier + "/Englisch.PW"},
        {{"Paukwerk", "--", "-Englisch.PW"}, hier + "/-Englisch.PW"},
        {{"Paukwerk", "file:///home/a/Franz%C3%B6sisch%201.PW"}, "/home/a/Französisch 1.PW"},
        {{"Paukwerk", ""}, ""},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(Startdatei(fall.befehlszeile), fall.datei)
            << fall.befehlszeile.join(' ').toStdString();
}

// --help and --version answer instead of a start; after "--" they are file names.
TEST(Befehlszeile, HilfeUndVersionStattStart) {
    // Befehlszeilenauskunft returns the text to print instead of starting. An empty result means a
    // normal start.
    const QString hilfe = Befehlszeilenauskunft({"paukwerk", "--help"});
    EXPECT_TRUE(hilfe.startsWith("Aufruf: paukwerk [DATEI]\n")) << hilfe.toStdString();
    EXPECT_TRUE(hilfe.contains("  -v, --version  zeigt die Version und endet\n"));
    const struct {
        QStringList befehlszeile;
        QString auskunft;
    } fälle[] = {
        {{"paukwerk", "-h", "Englisch.PW"}, hilfe},
        {{"paukwerk", "--version"}, "Paukwerk Version 2004.8.1\n"},
        {{"paukwerk", "Englisch.PW", "-v"}, "Paukwerk Version 2004.8.1\n"},
        {{"paukwerk"}, ""},
        {{"paukwerk", "Englisch.PW"}, ""},
        {{"paukwerk", "--sprache"}, ""},
        {{"paukwerk", "--", "--help"}, ""},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(Befehlszeilenauskunft(fall.befehlszeile), fall.auskunft)
            << fall.befehlszeile.join(' ').toStdString();
}

// "paukwerk DATEI" opens that file instead of the most recent one; a file that is missing or
// no card file is reported, stays as it is, and leaves the window locked without an Open
// dialog.
TEST_F(Hauptfenster, StartMitDateiÖffnetDieseStattDerLetzten) {
    // The recent file is written again on every pass, because a successful open replaces slot 1
    // with the opened file.
    const QString letzte = neueKartei("Englisch.PW");
    // A file with the card-file extension whose content is plain text. The end of the test checks
    // that the failed open left it byte for byte as it was.
    const QString fremd = datei("Notizen.PW", "Keine Kartei");
    const struct {
        QString datei;
        int modus;
        QString titel;
        QString meldung;
    } fälle[] = {
        {neueKartei("Französisch.PW"), ModusStopp,
         "Paukwerk - Deutsch/Französisch - [Stopp] / Alle Lektionen", ""},
        {TestUmgebung::pfad("fehlt.PW"), ModusGesperrt, "Paukwerk - / - [Gesperrt]",
         "Die Kartei\r" + TestUmgebung::pfad("fehlt.PW") + "\rwurde nicht gefunden."},
        {fremd, ModusGesperrt, "Paukwerk - / - [Gesperrt]",
         "Die Datei ist keine Kartei oder sie ist beschädigt."},
    };
    for (const auto& fall : fälle) {
        Einstellungen::ZuletztGeöffnetSchreiben(1, letzte);
        // An OK answer is queued only for the cases that must show a message.
        if (!fall.meldung.isEmpty())
            dialoge.ok();
        auto f = std::make_unique<frmPaukwerk>(QStringList{"Paukwerk", fall.datei});

        EXPECT_EQ(f->Modus(), fall.modus) << fall.datei.toStdString();
        EXPECT_EQ(f->windowTitle(), fall.titel);
        // Only a successful open changes slot 1. After a failure the previous recent file is still
        // there.
        EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1),
                  fall.modus == ModusStopp ? fall.datei : letzte);
        EXPECT_EQ(dialoge.texte(),
                  fall.meldung.isEmpty() ? QStringList() : QStringList{fall.meldung});
        // The window is destroyed, cDBPWFreigeben is called and the recorded dialogs are forgotten
        // before the next case. Each case then checks only its own messages and start.
        f.reset();
        cDBPWFreigeben();
        dialoge.vergessen();
    }
    QFile notizen(fremd);
    ASSERT_TRUE(notizen.open(QIODevice::ReadOnly));
    EXPECT_EQ(notizen.readAll(), "Keine Kartei");
}

TEST_F(Hauptfenster, DurchzählenZähltNurDieAusgewähltenLektionen) {
    frmPaukwerk* f = mitKartenStarten();
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Standardlektion");
    // The counts follow the cards built in mitKartenStarten.
    EXPECT_EQ(fachLabels(f), "3 (3) | 0/25 (0) | 2/50 (3) | 0/125 (0) | 0/200 (0) | 0/350 (0)");

    auslösen(f, "mnuDurchzählen");
    // The total of 6 includes card f in "Ruht". The 5 covers only the selected lessons.
    EXPECT_EQ(f->Panel(1)->Text(),
              "6 Karteikarten in Englisch, 5 davon in den ausgewählen Lektionen");
}

TEST_F(Hauptfenster, SchriftDerTextfelderAusDenEinstellungen) {
    // The font settings are written under the section named after the card file, "Englisch",
    // before the window reads them at start.
    Einstellungen::Schreiben("Englisch", "PW Schriftgröße", "24");
    Einstellungen::Schreiben("Englisch", "PW Schriftschnitt", "0");
    frmPaukwerk* f = mitKarteiStarten();
    for (int i = 0; i <= 1; ++i) {
        EXPECT_EQ(f->rtbTextbox(i)->font().pointSize(), 24);
        EXPECT_FALSE(f->rtbTextbox(i)->font().bold());
    }
}

TEST_F(Hauptfenster, ThemengebietInRichtungRückwärts) {
    // Themengebiet 1 turns the language names into "Frage" and "Antwort". Lernrichtung 0 starts in
    // the backward direction, so "Antwort" is on top.
    Einstellungen::Schreiben("Erdkunde", "Themengebiet", "1");
    Einstellungen::Schreiben("Erdkunde", "Lernrichtung", "0");
    frmPaukwerk* f = mitKarteiStarten("Erdkunde.PW");
    EXPECT_EQ(f->fraTextbox(0)->title(), "Antwort");
    EXPECT_EQ(f->fraTextbox(1)->title(), "Frage");
    EXPECT_EQ(aktion(f, "mnuLernrichtung")->text(), "Frage/Antwort");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Themengebiet Erdkunde - [Stopp] / Alle Lektionen");
}

TEST_F(Hauptfenster, LernrichtungWechselnTauschtRahmenUndZähltNeu) {
    frmPaukwerk* f = mitKartenStarten();
    // Text typed before the switch must be cleared by it, which is checked below.
    f->rtbTextbox(0)->setPlainText("angefangen");

    auslösen(f, "mnuLernrichtung");

    // Starting from direction 1, one switch stores 0 and a second stores 1 again.
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Lernrichtung"), "0");
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Englisch/Deutsch - [Stopp] / Standardlektion");
    EXPECT_EQ(aktion(f, "mnuLernrichtung")->text(), "Deutsch/Englisch");
    EXPECT_TRUE(f->rtbTextbox(0)->toPlainText().isEmpty());
    // Box « of the last three cards is 1.
    EXPECT_EQ(fachLabels(f), "3 (3) | 2/25 (3) | 0/50 (0) | 0/125 (0) | 0/200 (0) | 0/350 (0)");

    auslösen(f, "mnuLernrichtung");
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Lernrichtung"), "1");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Standardlektion");
}

TEST_F(Hauptfenster, LernenUndBearbeitenSperrenDieMenüsBisZumStopp) {
    frmPaukwerk* f = mitKartenStarten();
    // The first argument of ModusSetzen is the box number. In learning mode it appears in the
    // title and captions as "Lernfach 2".
    f->ModusSetzen(2, ModusLernen);

    EXPECT_EQ(f->windowTitle(),
              "Paukwerk - Deutsch/Englisch - [Lernen] - Lernfach 2 / Standardlektion");
    EXPECT_EQ(aktion(f, "mnuBeenden")->text(), "Lernen - Lernfach 2 beenden");
    EXPECT_EQ(f->fraStopp()->title(), "Lernen - Lernfach 2");
    EXPECT_EQ(f->fraEnter()->title(), "Karteikarten Vergleichen");
    for (const char* menü : {"mnuDatei", "mnuKarteikarten", "mnuExtras"})
        EXPECT_FALSE(aktion(f, menü)->isEnabled()) << menü;
    EXPECT_TRUE(aktion(f, "mnuInfoÜberKarteikarte")->isEnabled());
    EXPECT_FALSE(f->fraFach()->isEnabled());
    EXPECT_TRUE(f->rtbTextbox(0)->isEnabled());
    EXPECT_TRUE(f->rtbTextbox(0)->isReadOnly());
    // In learning mode the answer field shows a white base.
    EXPECT_EQ(f->rtbTextbox(1)->palette().color(QPalette::Base), QColor(Qt::white));

    // Editing keeps the menus that learning locked.
    f->ModusSetzen(0, ModusBearbeiten);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Bearbeiten]");
    EXPECT_EQ(aktion(f, "mnuBeenden")->text(), "Bearbeiten beenden");
    EXPECT_EQ(f->fraEnter()->title(), "Geänderte Karteikarten abspeichern");
    EXPECT_FALSE(aktion(f, "mnuKarteikarten")->isEnabled());
    EXPECT_FALSE(f->rtbTextbox(0)->isReadOnly());

    // The stop restores the menus, closes both text fields and puts the card count back in panel
    // 1.
    klicken(f, "cmdStopp");
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Standardlektion");
    EXPECT_TRUE(aktion(f, "mnuKarteikarten")->isEnabled());
    EXPECT_FALSE(aktion(f, "mnuInfoÜberKarteikarte")->isEnabled());
    EXPECT_FALSE(f->rtbTextbox(0)->isEnabled());
    EXPECT_EQ(f->Panel(1)->Text(),
              "6 Karteikarten in Englisch, 5 davon in den ausgewählen Lektionen");
}

TEST_F(Hauptfenster, EingebenBrauchtDieGanzeStatusleiste) {
    frmPaukwerk* f = mitKarteiStarten();
    // Lesson 100 is the one named "Standardlektion", which the title and the Enter caption then
    // show.
    Einstellungen::Aktuell().StandardEingabeLektion = 100;
    f->ModusSetzen(0, ModusEingeben);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Standardlektion]");
    EXPECT_EQ(f->fraEnter()->title(), "Karteikarten Speichern in Standardlektion");
    EXPECT_EQ(f->Panel(1)->Text(),
              "Alternativen müssen mit einem Semikolon von einander getrennt werden! "
              "Erklärungen müssen in Klammern geschrieben werden!");
    // While entering, the four counter panels are hidden so that panel 1 can carry the long hint.
    for (const char* panel : {"LernzeitHeute", "Lernzeit", "richtig", "falsch"})
        EXPECT_FALSE(f->Panel(panel)->isVisible()) << panel;
    // The status bar lays itself out later, so the test waits until panel 1 is at most 16 pixels
    // narrower than the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Panel(1)->width() >= f->width() - 16; }));
    EXPECT_EQ(aktion(f, "mnuBeenden")->text(), "Eingeben beenden");
    EXPECT_FALSE(f->rtbTextbox(0)->isReadOnly());

    // Escape ends entering, and the counter panels are visible again.
    taste(f, Qt::Key_Escape);
    EXPECT_EQ(f->Modus(), ModusStopp);
    for (const char* panel : {"LernzeitHeute", "Lernzeit", "richtig", "falsch"})
        EXPECT_TRUE(f->Panel(panel)->isVisible()) << panel;
}

TEST_F(Hauptfenster, LernLektionenAnkreuzenZähltNeu) {
    frmPaukwerk* f = mitKartenStarten();
    QString titel;
    // The zero-delay timer runs inside the modal lesson dialog's event loop. A failed ASSERT there
    // leaves only the lambda, not the test.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        titel = dialog->windowTitle();
        auto* liste = kind<QListWidget>(dialog, "lvwLektion");
        const auto ruht = liste->findItems("Ruht", Qt::MatchExactly);
        ASSERT_EQ(ruht.size(), 1);
        ruht[0]->setCheckState(Qt::Checked);
        klicken(dialog, "cmdOK");
    });
    auslösen(f, "mnuLernLektion");

    EXPECT_EQ(titel, "Lektionen zum Lernen ankreuzen");
    // Ticking "Ruht" is saved to the card file as Wert = True.
    EXPECT_EQ(cDBPW().SelectCount("Lektionen", "Lektion = 'Ruht' AND Wert = True"), 1);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Alle Lektionen");
    // With every lesson selected, card f counts too, giving 3/50. The title reads "Alle Lektionen"
    // again.
    EXPECT_EQ(fachLabels(f), "3 (3) | 0/25 (0) | 3/50 (3) | 0/125 (0) | 0/200 (0) | 0/350 (0)");
}

TEST_F(Hauptfenster, EingabeLektionAusDemLektionsdialog) {
    frmPaukwerk* f = mitKartenStarten();
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* liste = kind<QListWidget>(dialog, "lvwLektion");
        liste->setCurrentItem(liste->findItems("Ruht", Qt::MatchExactly).value(0));
        // The checkbox makes the chosen lesson the standard lesson for entering. It is saved as
        // its number, 101.
        kind<QCheckBox>(dialog, "chkStdEingabeLektion")->setChecked(true);
        klicken(dialog, "cmdOK");
    });
    f->fLektion()->ShowEingebenIn(f);

    EXPECT_EQ(f->Karteikarte().LektionenNr, 101);
    EXPECT_EQ(f->Karteikarte().Lektion, "Ruht");
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Standard Eingabe-Lektion"), "101");
    f->ModusSetzen(0, ModusEingeben);
    // The entering title names the lesson now stored as standard.
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Ruht]");
}

TEST_F(Hauptfenster, AuflistenÄndertNurDenTitel) {
    frmPaukwerk* f = mitKarteiStarten();
    // Listing changes only the title. The menus and captions stay as they are when stopped.
    f->ModusSetzen(0, ModusAuflisten);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Auflisten]");
    EXPECT_TRUE(aktion(f, "mnuKarteikarten")->isEnabled());
    EXPECT_EQ(aktion(f, "mnuBeenden")->text(), "Programm beenden");
    EXPECT_EQ(f->fraEnter()->title(), "Bedienungsanleitung");
}

TEST_F(Hauptfenster, EscBeendetDasProgrammAusStoppUndSpeichertDenPlatz) {
    frmPaukwerk* f = mitKarteiStarten();
    // 200 by 100 pixels are 3000 by 1500 twips at 15 per pixel, which the settings must hold after
    // the program ends.
    f->move(200, 100);
    f->ModusSetzen(1, ModusLernen);

    // The first Escape only stops learning; the second, from the stopped mode, ends the program.
    taste(f, Qt::Key_Escape);
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_TRUE(f->isVisible());

    taste(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    // DBState 0 shows that the card file was closed on ending. No question was asked, which the
    // empty call list confirms.
    EXPECT_EQ(cDBPW().DBState(), 0);
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Left"), "3000");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Top"), "1500");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// Every button of the window is reached with Tab; a box is learned from the keyboard alone:
// Space on box 2 starts it with the focus in the answer field, Escape stops with it on Stopp.
TEST_F(Hauptfenster, TabfolgeUndLernenMitDerTastatur) {
    frmPaukwerk* f = mitKartenStarten();
    // The splash is closed so that the main window can become the active window and take keyboard
    // focus.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSplash")
            w->close();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(f->Modus(), ModusStopp);
    // Round from the first box button: the fields are closed while stopped; the speakers
    // count where speech can be had.
    QStringList erwartet;
    for (int i = 0; i <= 5; ++i)
        erwartet << QString("optFach(%1)").arg(i);
    for (int i = 0; i <= 1; ++i)
        if (f->cmdVorlesen(i)->isEnabled())
            erwartet << QString("cmdVorlesen(%1)").arg(i);
    erwartet << "cmdEnter"
             << "cmdStopp"
             << "optFach(0)";
    f->optFach(0)->setFocus();
    QStringList folge;
    // Each step notes the focused widget before pressing Tab. The recorded order therefore starts
    // with the widget focused by hand.
    for (int i = 0; i < erwartet.size(); ++i) {
        folge << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(folge, erwartet);

    // A rested box: no fill-level question; the cards were entered today, which is asked.
    f->setFachknopfFarbe(2, Fachstand::Dunkelgrün);
    dialoge.ja();
    f->optFach(2)->setFocus();
    QTest::keyClick(f->optFach(2), Qt::Key_Space);
    EXPECT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(f->fraStopp()->title(), "Lernen - Lernfach 2");
    // Space on the box button starts learning with the focus in the answer field, and Escape there
    // stops with the focus on Stopp.
    EXPECT_EQ(QApplication::focusWidget(), f->rtbTextbox(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(QApplication::focusWidget(), f->cmdStopp());
}

TEST_F(Hauptfenster, SchließenWirdBeimEingebenStillAbgelehnt) {
    frmPaukwerk* f = mitKarteiStarten();
    f->ModusSetzen(0, ModusEingeben);

    // close() returns false without asking anything. The mode stays on entering, and DBState 1
    // shows the card file still open.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Modus(), ModusEingeben);
    EXPECT_EQ(cDBPW().DBState(), 1);
    EXPECT_TRUE(dialoge.aufrufe().empty());

    klicken(f, "cmdStopp");
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(f->isVisible());
}

// The saved place is written back unchanged for an unmoved window. Recomputing from pixels would
// give 66 × 15 = 990 instead of 1000.
TEST_F(Hauptfenster, UnbewegtBleibtDerGespeichertePlatz) {
    // 1000 twips are no whole number of pixels.
    frmPaukwerk* f = ohneKarteiStarten();
    auslösen(f, "mnuBeenden");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Left"), "1000");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Top"), "1800");
}

TEST_F(Hauptfenster, MinimiertBeendetSpeichertDenNormalenPlatz) {
    frmPaukwerk* f = ohneKarteiStarten();
    // 300 by 200 pixels are 4500 by 3000 twips. Ending while minimized stores the normal place,
    // not the minimized one.
    f->move(300, 200);
    f->showMinimized();
    auslösen(f, "mnuBeenden");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Left"), "4500");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmPaukwerk - Top"), "3000");
}

TEST_F(Hauptfenster, PlatzAußerhalbJedesBildschirmsWirdNichtBenutzt) {
    // One value lies far off every screen and the other is not a number, so the default place of
    // (66, 120) is used.
    Einstellungen::Schreiben("Allgemein", "frmPaukwerk - Left", "-900000");
    Einstellungen::Schreiben("Allgemein", "frmPaukwerk - Top", "kaputt");
    frmPaukwerk* f = ohneKarteiStarten();
    EXPECT_EQ(f->pos(), QPoint(1000 / 15, 1800 / 15));
}

TEST_F(Hauptfenster, HilfePasstZumModus) {
    frmPaukwerk* f = mitKarteiStarten();
    struct Fall {
        int modus;
        const char* seite;
    };
    for (const Fall& fall :
         {Fall{ModusStopp, "Umgang mit dem Programm.htm"}, Fall{ModusEingeben, "Eingeben.htm"},
          Fall{ModusLernen, "Lernen.htm"}, Fall{ModusAuflisten, "Umgang mit dem Programm.htm"}}) {
        // Shift+F1 and the help-topics command must both open the page for the current mode.
        f->ModusSetzen(1, fall.modus);
        f->activateWindow();
        taste(f, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(hilfeseite(), fall.seite) << fall.modus;
        // The browser is cleared between the two ways of opening help. Otherwise the second check
        // could be met by the page the first one loaded.
        frmHilfe::Fenster()->Browser()->clear();
        auslösen(f, "mnuHilfeThemen");
        EXPECT_EQ(hilfeseite(), fall.seite) << fall.modus;
    }
    // Outside entering, learning and editing the Enter button is the manual.
    f->ModusSetzen(0, ModusStopp);
    frmHilfe::Fenster()->Browser()->clear();
    // Return presses the Enter button, which in the stopped mode opens the manual page.
    taste(f, Qt::Key_Return);
    EXPECT_EQ(hilfeseite(), "Umgang mit dem Programm.htm");
}

TEST_F(Hauptfenster, InfoZeigtDieInfoboxModal) {
    frmPaukwerk* f = ohneKarteiStarten();
    QString titel;
    // The info box is modal, so the check and the close run from a zero-delay timer inside its
    // event loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        titel = box->windowTitle();
        box->close();
    });
    auslösen(f, "mnuInfo");
    EXPECT_EQ(titel, "Info über Paukwerk");
}

TEST_F(Hauptfenster, FensterTasten) {
    frmPaukwerk* f = mitKarteiStarten();
    f->ModusSetzen(0, ModusEingeben);
    // F9 copies the text of box 0 into box 1 with its formatting. The italic style must survive
    // the copy.
    f->rtbTextbox(0)->setHtml("<b>fett</b> und <i>schräg</i>");
    taste(f, Qt::Key_F9);
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "fett und schräg");
    EXPECT_TRUE(f->rtbTextbox(1)->toHtml().contains("font-style:italic"));

    EXPECT_FALSE(f->Picture1()->isVisible());
    // Ctrl+Alt+Shift+F12 shows Picture1, and pressing it again hides it.
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f->Picture1()->isVisible());
    taste(f, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(f->Picture1()->isVisible());
}

TEST_F(Hauptfenster, BefehleImStoppFrei) {
    frmPaukwerk* f = mitKarteiStarten();
    // Entering and learning are connected: every box button can be pressed.
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(f->optFach(i)->isEnabled()) << i;
    // Every one of these commands must be enabled as soon as a card file is open and the window is
    // stopped.
    for (const char* befehl :
         {"mnuNeu", "mnuÖffnen", "mnuBackup", "mnuSendenAnDiskette", "mnuLernrichtung",
          "mnuDurchzählen", "mnuBeenden", "mnuHilfeThemen", "mnuStatistik", "mnuSuchen",
          "mnuAuflisten", "mnuImportieren", "mnuOptionen(1)"})
        EXPECT_TRUE(aktion(f, befehl)->isEnabled()) << befehl;
}

} // namespace
