// The options dialog on the real window: loading, OK and Abbrechen against the settings file,
// the reactions of its fields, the preview and the resets; the main window's ways in.
#include "cardfile/clsDatenbank.h"
#include "inputaids/clsTastatur.h"
#include "inputaids/frmZeichentabelle.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/frmHilfe.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/frmOptions.h"
#include "support/GuiTestBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Fixture for the options dialog: every test starts from default settings in memory, and öffnen
// gives each dialog a freshly created card file whose stored section is loaded first.
class Optionen : public GuiTestBase {
protected:
    void SetUp() override {
        GuiTestBase::SetUp();
        // Resetting the in-memory settings keeps values left by an earlier test out of what the
        // next dialog loads.
        Einstellungen::Aktuell() = KarteiEinstellungen();
    }
    // Opens a new card file, reads its section into Aktuell() and only then builds and shows the
    // dialog, so the controls start from the stored values. The default file name matches the
    // "Englisch" section that gespeichert reads.
    frmOptions* öffnen(const QString& Kartei = "Englisch.PW") {
        EXPECT_TRUE(cDBPW().DBOpen(neueKartei(Kartei), true));
        Einstellungen::Aktuell() = KarteiEinstellungen::Lesen(KarteiName());
        auto* d = new frmOptions;
        d->show();
        return d;
    }
    // Reads one key straight from the "Englisch" section; the default "(fehlt)" tells a key that
    // was never written apart from one stored as an empty string.
    static QString gespeichert(const QString& Schlüssel) {
        return Einstellungen::Lesen("Englisch", Schlüssel, "(fehlt)");
    }
    static QString text(const QObject* D, const QString& Feld) {
        return kind<QLineEdit>(D, Feld)->text();
    }
    // Types into a field and leaves it.
    static void eintippen(const QObject* D, const QString& Feld, const QString& Text) {
        // selectAll makes the typed text replace the old value. editingFinished is emitted by hand
        // because keyClicks does not move the focus, and the number checks run only when a field
        // is left.
        auto* f = kind<QLineEdit>(D, Feld);
        f->selectAll();
        QTest::keyClicks(f, Text);
        emit f->editingFinished();
    }
    static QRgb vorschauFarbe(const frmOptions* D) {
        // Samples a pixel three pixels in from the bottom-right corner of the preview. In these
        // tests only the background colour covers that point.
        return D->picVorschau()->pixmap().toImage().pixel(D->picVorschau()->width() - 3,
                                                          D->picVorschau()->height() - 3);
    }
};

// Every tab gets a non-default value. The dialog must show each one, and an unchanged OK must
// write it back in the form it was read.
TEST_F(Optionen, LädtDieEinstellungenUndOkSchreibtJedeInIhrerForm) {
    KarteiEinstellungen e;
    e.Themengebiet = true;
    e.Muttersprache = "Niederländisch";
    // The layout is stored as an eight-digit hex id. The dialog shows it by the list name checked
    // below.
    e.TastaturLayoutFremdsprache = "0000040C";
    e.Fachgröße = {0, 30, 60, 150, 240, 420};
    e.Ruhezeit = {0, 2, 4, 8, 16, 32};
    e.VokabelnAmStück = 30;
    e.MinutenAmStück = 20;
    e.BlinkenBeiFüllgrad = 150;
    e.MeldungenFüllgrade = false;
    // A close time of 4 for the right-answer window shows as "4" with its box checked. The
    // wrong-answer window, left at its default, shows an empty field with its box cleared.
    e.RichtigesAntwortfensterSchließen = 4;
    e.AlleAlternativenBeantworten = true;
    e.AlternativenInProzent = "90%";
    e.HilfeBuchstaben = 1;
    e.TippfehlerVerzeihen = true;
    e.AntwortVorlesen = true;
    e.VorlesenFremdsprache = "Französisch";
    e.VorlesenMuttersprache = "Englisch (USA)";
    e.Schriftgröße = 18;
    e.Schriftschnitt = false;
    e.Lernrichtung = 0;
    e.Schreiben("Englisch");
    // The input-lesson key is read after Schreiben, so the comparison after OK proves that the
    // dialog leaves this key alone.
    const QString vorher = gespeichert("Standard Eingabe-Lektion");

    frmOptions* d = öffnen();
    EXPECT_EQ(d->windowTitle(), "Optionen für Englisch");
    EXPECT_EQ(kind<QComboBox>(d, "cboThemengebiet")->currentText(), "...ein Themengebiet");
    // Themengebiet true selects "...ein Themengebiet" and disables the mother-tongue field. The
    // next test shows that index 0 enables it again.
    EXPECT_FALSE(kind<QLineEdit>(d, "txtMuttersprache")->isEnabled());
    // The 34 layouts after the desktop's own.
    EXPECT_EQ(kind<QComboBox>(d, "cboTastaturLayout(0)")->count(), 35);
    EXPECT_EQ(kind<QComboBox>(d, "cboTastaturLayout(0)")->itemText(0), "Systemeinstellung");
    EXPECT_EQ(kind<QComboBox>(d, "cboTastaturLayout(0)")->currentText(),
              "Französisch (Frankreich)");
    EXPECT_EQ(text(d, "txtFachgröße(5)"), "420");
    EXPECT_EQ(text(d, "txtVokabelnAmStück"), "30");
    EXPECT_EQ(text(d, "txtAnzeigen(0)"), "4");
    EXPECT_TRUE(kind<QCheckBox>(d, "chkAntwortSchließen(0)")->isChecked());
    EXPECT_EQ(text(d, "txtAnzeigen(1)"), "");
    EXPECT_FALSE(kind<QCheckBox>(d, "chkAntwortSchließen(1)")->isChecked());
    // The standard-lesson box is disabled here. In the reset test it is enabled only for a card
    // file named "Allgemein.PW".
    EXPECT_FALSE(kind<QCheckBox>(d, "chkStdEingabeLektion")->isEnabled());
    EXPECT_FALSE(kind<QCheckBox>(d, "chkAkzenteNichtBeachten")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(d, "chkTippfehlerVerzeihen")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(d, "chkAntwortVorlesen")->isChecked());
    EXPECT_EQ(kind<QComboBox>(d, "cboVorlesen(0)")->currentText(), "Französisch");
    // a name the list lacks, written by hand, is kept
    EXPECT_EQ(kind<QComboBox>(d, "cboVorlesen(1)")->currentText(), "Englisch (USA)");

    klicken(d, "cmdOK");
    // OK hides the dialog. The whole KarteiEinstellungen read back must equal e, so a single field
    // that fails the round trip fails the test.
    EXPECT_FALSE(d->isVisible());
    // Every key reads back as it was, the direction untouched, the input lesson not written.
    EXPECT_EQ(KarteiEinstellungen::Lesen("Englisch"), e);
    // This flag stores true as "-1", while "Akzente nicht beachten" below stores it as "1". Both
    // encodings must keep working.
    EXPECT_EQ(gespeichert("Alle Alternativen Beantworten"), "-1");
    EXPECT_EQ(gespeichert("Standard Eingabe-Lektion"), vorher);
    EXPECT_EQ(gespeichert("TastaturLayout Fremdsprache ID"), "0000040C");

    // Changes on every tab reach the store.
    d = öffnen();
    kind<QComboBox>(d, "cboThemengebiet")->setCurrentIndex(0);
    // Two spaces count as no name. The stored mother tongue falls back to "Deutsch".
    eintippen(d, "txtMuttersprache", "  ");
    eintippen(d, "txtRuhezeit(3)", "9");
    eintippen(d, "txtMinutenAmStück", "45");
    kind<QCheckBox>(d, "chkBlinklichter")->click();
    // Choosing "at least" clears AlleAlternativenBeantworten, so the key becomes "0".
    kind<QRadioButton>(d, "optMindestens")->click();
    // The help-letters list is stored as its index: index 2 is written as "2".
    kind<QComboBox>(d, "cboHilfeBuchstaben")->setCurrentIndex(2);
    kind<QCheckBox>(d, "chkAkzenteNichtBeachten")->click();
    kind<QCheckBox>(d, "chkTippfehlerVerzeihen")->click();
    kind<QCheckBox>(d, "chkAntwortVorlesen")->click();
    // The font-size list is stored as the size, not the index: index 0 is written as "8".
    kind<QComboBox>(d, "cboSchriftgröße")->setCurrentIndex(0);
    klicken(d, "cmdOK");
    const std::pair<const char*, const char*> erwartet[] = {{"Themengebiet", "0"},
                                                            {"Muttersprache", "Deutsch"},
                                                            {"Ruhezeit Fach 3", "9"},
                                                            {"Wieviel Minuten am Stück", "45"},
                                                            {"Fachknöpfe blinken", "0"},
                                                            {"Alle Alternativen Beantworten", "0"},
                                                            {"Hilfe Buchstaben", "2"},
                                                            {"PW Schriftgröße", "8"},
                                                            {"Lernrichtung", "0"},
                                                            {"Akzente nicht beachten", "1"},
                                                            {"Kleine Tippfehler verzeihen", "0"},
                                                            {"Antwort vorlesen", "0"}};
    for (const auto& [schlüssel, wert] : erwartet)
        EXPECT_EQ(gespeichert(schlüssel), wert) << schlüssel;
}

// "Anzahl Sicherungen" is the program's: read from and written to "Allgemein", only with OK,
// and only when it changed, so that a value the field cannot show stays as it was.
TEST_F(Optionen, AnzahlSicherungenGiltFürDasProgramm) {
    const auto gespeichertAllgemein = [] {
        // The key is read from the program-wide "Allgemein" section, not from the card file's
        // section.
        return Einstellungen::Lesen(Einstellungen::Allgemein, "Anzahl Sicherungen", "(fehlt)");
    };
    frmOptions* d = öffnen();
    // With nothing stored, the spin box shows 10.
    EXPECT_EQ(kind<QSpinBox>(d, "spnAnzahlSicherungen")->value(), 10);
    kind<QSpinBox>(d, "spnAnzahlSicherungen")->setValue(3);
    klicken(d, "cmdAbbrechen");
    // Abbrechen discards the change of 3, and the key is still missing.
    EXPECT_EQ(gespeichertAllgemein(), "(fehlt)");

    d = öffnen();
    kind<QSpinBox>(d, "spnAnzahlSicherungen")->setValue(0);
    klicken(d, "cmdOK");
    EXPECT_EQ(gespeichertAllgemein(), "0");
    // 0 is a valid count. It is stored and takes effect at once through AnzahlSicherungen(), and
    // the card file's section gets no copy.
    EXPECT_EQ(Einstellungen::AnzahlSicherungen(), 0);
    EXPECT_EQ(gespeichert("Anzahl Sicherungen"), "(fehlt)");

    d = öffnen();
    EXPECT_EQ(kind<QSpinBox>(d, "spnAnzahlSicherungen")->value(), 0);
    klicken(d, "cmdAbbrechen");
    // A stored text that is not a number makes the spin box fall back to 10. Because the box is
    // not touched, OK leaves "viele" in place.
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Anzahl Sicherungen", "viele");
    d = öffnen();
    EXPECT_EQ(kind<QSpinBox>(d, "spnAnzahlSicherungen")->value(), 10);
    klicken(d, "cmdOK");
    EXPECT_EQ(gespeichertAllgemein(), "viele");
}

TEST_F(Optionen, ZahlenfelderPrüfenBeimVerlassenUndFach1SchlägtVor) {
    frmOptions* d = öffnen();
    kind<QLineEdit>(d, "txtFachgröße(1)")->clear();
    // The proposals follow while typing, before the field is left. Box 1 = 40 gives boxes 1 to 5
    // as 40, 80, 200, 320 and 560 (40 times 1, 2, 5, 8 and 14), and the learning unit and the
    // words-per-session field take 40 as well.
    QTest::keyClicks(kind<QLineEdit>(d, "txtFachgröße(1)"), "40");
    const char* const vorschlag[] = {"40", "80", "200", "320", "560"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(text(d, QString("txtFachgröße(%1)").arg(i)), vorschlag[i - 1]);
    EXPECT_EQ(text(d, "txtLerneinheit"), "40");
    EXPECT_EQ(text(d, "txtVokabelnAmStück"), "40");
    kind<QLineEdit>(d, "txtFachgröße(1)")->setText("");
    QTest::keyClicks(kind<QLineEdit>(d, "txtFachgröße(1)"), "300");
    // Typing 300 would give a learning unit of 300, but the proposal is capped at 200, the top of
    // that field's range.
    EXPECT_EQ(text(d, "txtLerneinheit"), "200");

    // Box 1 raised to its minimum: the proposals follow the value it keeps.
    dialoge.ok();
    // 5 is below the minimum of 10, so the field keeps 10. The proposals are then computed from
    // 10: 10, 20, 50, 80, 140.
    eintippen(d, "txtFachgröße(1)", "5");
    const char* const vonZehn[] = {"10", "20", "50", "80", "140"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(text(d, QString("txtFachgröße(%1)").arg(i)), vonZehn[i - 1]);
    EXPECT_EQ(text(d, "txtLerneinheit"), "10");
    dialoge.vergessen();

    // Three answers, one for each message the next edits raise: box 2 at 5 is raised to 10, box 3
    // at 1500 is only warned about, and "x" as the learning unit becomes 10.
    dialoge.ok().ok().ok();
    eintippen(d, "txtFachgröße(2)", "5");
    eintippen(d, "txtFachgröße(3)", "1500");
    eintippen(d, "txtLerneinheit", "x");
    // A rest time of 0 is raised to 1 without a message. That is why only three messages are
    // counted.
    eintippen(d, "txtRuhezeit(1)", "0");
    EXPECT_EQ(text(d, "txtFachgröße(2)"), "10");
    EXPECT_EQ(text(d, "txtFachgröße(3)"), "1500");
    EXPECT_EQ(text(d, "txtLerneinheit"), "10");
    EXPECT_EQ(text(d, "txtRuhezeit(1)"), "1");
    ASSERT_EQ(dialoge.aufrufe().size(), 3u);
    EXPECT_EQ(dialoge.aufrufe()[2].text,
              "Gültige Werte sind ganze Zahlen von 10 und 200 Karteikarten.");
    EXPECT_EQ(dialoge.aufrufe()[2].symbol, Dialoge::Symbol::Ausruf);
}

TEST_F(Optionen, ThemengebietUndProzentlisteWirkenSofort) {
    frmOptions* d = öffnen();
    auto* thema = kind<QComboBox>(d, "cboThemengebiet");
    // Topic mode disables the mother-tongue field and the second layout list. Index 0 turns both
    // back on.
    thema->setCurrentIndex(1);
    EXPECT_FALSE(kind<QLineEdit>(d, "txtMuttersprache")->isEnabled());
    EXPECT_FALSE(kind<QComboBox>(d, "cboTastaturLayout(1)")->isEnabled());
    thema->setCurrentIndex(0);
    EXPECT_TRUE(kind<QLineEdit>(d, "txtMuttersprache")->isEnabled());
    EXPECT_TRUE(kind<QComboBox>(d, "cboTastaturLayout(1)")->isEnabled());

    kind<QRadioButton>(d, "optAlleAlternativenBeantworten")->click();
    auto* prozente = kind<QComboBox>(d, "cboAlternativenProzent");
    // Opening the percentage list alone already selects "at least", before any item is picked.
    prozente->showPopup();
    EXPECT_TRUE(kind<QRadioButton>(d, "optMindestens")->isChecked());
    prozente->hidePopup();
}

// A layout the system cannot load keeps the focus in its list, and OK does not close.
TEST_F(Optionen, NichtInstalliertesLayoutHältDenFokus) {
    frmOptions* d = öffnen();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QTemporaryDir leer;
    // An empty directory as the xkb root makes the layout chosen below fail to load.
    Tastaturlayouts::setXkbWurzel(leer.path());
    auto* layout = kind<QComboBox>(d, "cboTastaturLayout(0)");
    layout->setFocus();
    // A single "nein" answers the single message that the failed layout raises.
    dialoge.nein();
    const int französisch = layout->findText("Französisch (Frankreich)");
    layout->setCurrentIndex(französisch);
    // setCurrentIndex does not emit activated, so the signal a user's pick would send is emitted
    // by hand.
    emit layout->activated(französisch);
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);
    kind<QLineEdit>(d, "txtMuttersprache")->setFocus();
    // Focus moved to another field is taken back to the layout list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return layout->hasFocus(); }));
    klicken(d, "cmdOK");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(layout->hasFocus());
    // While the layout cannot load, OK keeps the dialog open and writes nothing.
    EXPECT_EQ(gespeichert("TastaturLayout Fremdsprache ID"), "(fehlt)");

    // Back to a layout that loads: OK writes it.
    Tastaturlayouts::setXkbWurzel({});
    const int deutsch = layout->findText("Deutsch (Deutschland)");
    layout->setCurrentIndex(deutsch);
    emit layout->activated(deutsch);
    klicken(d, "cmdOK");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(gespeichert("TastaturLayout Fremdsprache ID"), "00000407");
}

TEST_F(Optionen, AntwortfensterZeitenFolgenIhrenKästchen) {
    frmOptions* d = öffnen();
    auto* schließen0 = kind<QCheckBox>(d, "chkAntwortSchließen(0)");
    auto* schließen1 = kind<QCheckBox>(d, "chkAntwortSchließen(1)");
    // Typing a non-zero time checks the box for the right-answer window, and a time of 0 clears
    // it.
    QTest::keyClicks(kind<QLineEdit>(d, "txtAnzeigen(0)"), "7");
    EXPECT_TRUE(schließen0->isChecked());
    kind<QLineEdit>(d, "txtAnzeigen(0)")->selectAll();
    QTest::keyClicks(kind<QLineEdit>(d, "txtAnzeigen(0)"), "0");
    EXPECT_FALSE(schließen0->isChecked());
    // Checking a box whose time is 0 or empty fills in a default: 3 s for the right-answer window,
    // 5 s for the wrong-answer window.
    schließen0->click();
    EXPECT_EQ(text(d, "txtAnzeigen(0)"), "3");
    schließen1->click();
    EXPECT_EQ(text(d, "txtAnzeigen(1)"), "5");
    kind<QLineEdit>(d, "txtAnzeigen(1)")->setText("-9");
    klicken(d, "cmdOK");
    // A "-9" typed into the wrong-answer field is stored as "9".
    EXPECT_EQ(gespeichert("Richtiges Antwortfenster schließen"), "3");
    EXPECT_EQ(gespeichert("Falsches Antwortfenster schließen"), "9");
}

// The reminder belongs to the program, not to the card file: "OK" stores it in "Allgemein"
// and puts the desktop's autostart entry in place or takes it away; "Abbrechen" does neither.
TEST_F(Optionen, ErinnerungSchreibtDenAutostarteintrag) {
    const QString eintrag = pfad(".config/autostart/paukwerk-erinnerung.desktop");
    // Each time the stored state is the other one; the time follows the check box.
    const auto einschalten = [&](bool An, QTime Zeit, const char* Knopf) {
        frmOptions* d = öffnen();
        // Each call stores the opposite of the state found, so the time field's enabled state
        // shows what was stored before.
        EXPECT_EQ(kind<QTimeEdit>(d, "dtpErinnerung")->isEnabled(), !An);
        kind<QCheckBox>(d, "chkErinnern")->setChecked(An);
        EXPECT_EQ(kind<QTimeEdit>(d, "dtpErinnerung")->isEnabled(), An);
        kind<QTimeEdit>(d, "dtpErinnerung")->setTime(Zeit);
        klicken(d, Knopf);
    };
    einschalten(true, QTime(7, 45), "cmdAbbrechen");
    EXPECT_FALSE(QFileInfo::exists(eintrag));
    // The default "" of this Lesen call shows that the key was never written.
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "An das Lernen erinnern"), "");

    einschalten(true, QTime(7, 45), "cmdOK");
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "An das Lernen erinnern"), "1");
    // The time is stored without a leading zero on the hour.
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "Erinnerungszeit"), "7:45");
    QFile datei(eintrag);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.readAll().contains(" --erinnern\n"));
    // The card file's section gets no copy of the reminder.
    EXPECT_EQ(gespeichert("An das Lernen erinnern"), "(fehlt)");

    einschalten(false, QTime(7, 45), "cmdOK");
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "An das Lernen erinnern"), "0");
    EXPECT_FALSE(QFileInfo::exists(eintrag));
}

TEST_F(Optionen, FarbenZeigenSichInDerVorschauUndAbbrechenSchreibtNichts) {
    frmOptions* d = öffnen();
    // Tab 5 holds the answer-window colours, with a preview.
    d->tbsOptions()->setCurrentIndex(5);
    // Colours are stored with red in the low byte: the default 255 shows as pure red, and the
    // green chosen below is stored as 65280.
    EXPECT_EQ(vorschauFarbe(d), qRgb(255, 0, 0));
    // Two colour answers: green for the background, then nullopt, so the font-colour dialog counts
    // as cancelled.
    dialoge.farbe(0x00FF00).farbe(std::nullopt);
    klicken(d, "cmdHintergrundfarbe");
    EXPECT_EQ(vorschauFarbe(d), qRgb(0, 255, 0));
    klicken(d, "cmdSchriftfarbe"); // cancelled: nothing changes
    d->tbsAntwortfenster()->setCurrentIndex(1);
    // Tab 1 of the answer-window tabs is the wrong-answer window, whose default background is
    // black.
    EXPECT_EQ(vorschauFarbe(d), qRgb(0, 0, 0));
    klicken(d, "cmdAbbrechen");
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(Einstellungen::AbschnittVorhanden("Englisch"));
    // Abbrechen neither creates the section nor changes the value in memory.
    EXPECT_EQ(Einstellungen::Aktuell().HGFarbeRichtig, 255u);

    // With OK the colour and a picture that cannot be read are kept; the preview stays whole.
    d = öffnen();
    d->tbsOptions()->setCurrentIndex(5);
    d->tbsAntwortfenster()->setCurrentIndex(1);
    const QString kaputt = datei("kaputt.png", "kein Bild");
    dialoge.farbe(0x0000FF).dateien({kaputt});
    klicken(d, "cmdHintergrundfarbe");
    klicken(d, "cmdBild");
    // A file that is no image is taken as the picture without spoiling the preview. The background
    // is the chosen blue value, which shows as red because of the byte order.
    EXPECT_EQ(vorschauFarbe(d), qRgb(255, 0, 0));
    // The picture dialog for the wrong-answer window offers "PW-Falsch.bmp" as the file name.
    EXPECT_EQ(dialoge.aufrufe().back().auswahl.Dateiname, "PW-Falsch.bmp");
    klicken(d, "cmdOK");
    EXPECT_EQ(gespeichert("Antwortfenster HG Farbe Falsch"), "255");
    // OK stores the picture path as chosen, even though the file cannot be read.
    EXPECT_EQ(gespeichert("Antwortfenster Bild Falsch"), kaputt);

    // A picture Qt reads is drawn; deleted after it was chosen, the preview is drawn without it.
    d = öffnen();
    d->tbsOptions()->setCurrentIndex(5);
    QImage grün(20, 10, QImage::Format_RGB32);
    grün.fill(Qt::green);
    const QString bild = pfad("grün.png");
    ASSERT_TRUE(grün.save(bild));
    dialoge.dateien({bild});
    klicken(d, "cmdBild");
    // A point inside the area the picture covers in the preview.
    const auto bildpunkt = [&] { return d->picVorschau()->pixmap().toImage().pixel(15, 40); };
    EXPECT_EQ(bildpunkt(), qRgb(0, 255, 0));
    ASSERT_TRUE(QFile::remove(bild));
    d->tbsAntwortfenster()->setCurrentIndex(1);
    // Switching to the other window tab and back redraws the preview. With the file gone, only the
    // red background remains at that point.
    d->tbsAntwortfenster()->setCurrentIndex(0);
    EXPECT_EQ(bildpunkt(), qRgb(255, 0, 0));
    klicken(d, "cmdOK");
    EXPECT_EQ(gespeichert("Antwortfenster Bild Richtig"), bild);
}

// A click on the preview shows the real answer window with the sample answer, in the colours
// chosen so far: 4 of 7 words are right at 30 % ("richtig") and wrong at 70 % ("falsch").
TEST_F(Optionen, VorschauZeigtDasEchteAntwortfenster) {
    // A fixed clock keeps the time-dependent parts of the answer window the same on every run.
    uhr.stellen(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 42)));
    frmOptions* d = öffnen();
    d->tbsOptions()->setCurrentIndex(5);
    dialoge.farbe(0x00FF00);
    klicken(d, "cmdHintergrundfarbe");
    struct Gesehen {
        QString titel, weiter, lösung, status;
        QColor hintergrund;
    };
    // The answer window is modal, so a zero-delay timer reads its labels from inside its event
    // loop and presses Return to close it. Only then does the click on the preview return with the
    // values.
    const auto zeigen = [&] {
        Gesehen g;
        QTimer::singleShot(0, [&] {
            auto* a = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(a && a->objectName() == "frmAntwort");
            g = {a->windowTitle(), kind<QLabel>(a, "lblWeiter")->text(),
                 kind<QLabel>(a, "lblLösungszeile")->text(), kind<QLabel>(a, "lblStatus")->text(),
                 a->palette().color(QPalette::Window)};
            QTest::keyClick(a, Qt::Key_Return);
        });
        klicken(d, "picVorschau");
        return g;
    };
    Gesehen richtig = zeigen();
    EXPECT_EQ(richtig.hintergrund, QColor(0, 255, 0));
    EXPECT_EQ(richtig.weiter, "Weiter in 15 s");
    EXPECT_EQ(richtig.titel,
              "Super! 4/7 Lösungswörter wurden richtig eingegeben, das sind 57% / soll: 30%");
    EXPECT_TRUE(richtig.lösung.startsWith("Vokabeln und komplexere Zusammenhänge"));
    EXPECT_TRUE(richtig.status.startsWith("Diese Karteikarte hat die Schlüsselnummer: 42 und "
                                          "befindet sich in Lektion: Paukwerk."));
    EXPECT_TRUE(richtig.status.contains("14.3.2002 um 18:45")) << richtig.status.toStdString();
    EXPECT_TRUE(richtig.status.contains("14 mal richtig und 5 mal falsch"));

    d->tbsAntwortfenster()->setCurrentIndex(1);
    Gesehen falsch = zeigen();
    EXPECT_EQ(falsch.hintergrund, QColor(0, 0, 0));
    EXPECT_EQ(falsch.titel,
              "Schade! 4/7 Lösungswörter wurden richtig eingegeben, das sind 57% / soll: 70%");
    // Showing the wrong-answer sample leaves 70 % in the settings in memory.
    EXPECT_EQ(Einstellungen::Aktuell().AlternativenInProzent, "70%");

    // The preview's values stay in memory only: OK writes what the controls show.
    klicken(d, "cmdOK");
    // After OK, no answer window remains loaded.
    EXPECT_FALSE(AntwortfensterGeladen());
    EXPECT_EQ(gespeichert("Richtiges Antwortfenster schließen"), "0");
    EXPECT_EQ(gespeichert("Alternativen in Prozent"), "70%");
    // 65280 is the green chosen above: 0x00FF00 stored with red in the low byte.
    EXPECT_EQ(gespeichert("Antwortfenster HG Farbe Richtig"), "65280");
}

TEST_F(Optionen, StrgTabWechseltDenTabAuchVonDenKnöpfenAus) {
    frmOptions* d = öffnen();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    // The focus rests on a button, not on the tab bar, so Ctrl+Tab has to work from anywhere in
    // the dialog.
    kind<QPushButton>(d, "cmdOK")->setFocus();
    d->tbsOptions()->setCurrentIndex(4);
    // Starting on tab 4, Ctrl+Tab goes to 5 and then wraps from the last tab to 0.
    for (int erwartet : {5, 0, 1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d->tbsOptions()->currentIndex(), erwartet);
    }
}

TEST_F(Optionen, HilfeZeigtDasThemaDesTabs) {
    frmOptions* d = öffnen();
    const char* const themen[] = {"Allgemein.htm", "Fachgroessen.htm",    "Lernpausenzeiten.htm",
                                  "Meldungen.htm", "Optionen Lernen.htm", "Aussehen.htm"};
    // Each of the six tabs opens its own help page.
    for (int i = 0; i < 6; ++i) {
        d->tbsOptions()->setCurrentIndex(i);
        klicken(d, "cmdHilfe");
        EXPECT_EQ(frmHilfe::Fenster()->Browser()->source().fileName(), themen[i]);
    }
    // F1 opens the page of the tab too.
    d->tbsOptions()->setCurrentIndex(1);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(frmHilfe::Fenster()->Browser()->source().fileName(), "Fachgroessen.htm");
    // F1 shows the help without closing the dialog.
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Optionen, ZurücksetzenBehältDieProgrammweitenSchlüsselVonAllgemeinPW) {
    // Program-wide keys and a card key are set in "Allgemein", the same section that a card file
    // named "Allgemein.PW" uses.
    Einstellungen::FensterplatzSchreiben("frmPaukwerk", {1500, 2000, 0, 0});
    Einstellungen::ZuletztGeöffnetSchreiben(1, "/irgendwo/Allgemein.PW");
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Fachgröße 1", "40");
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Standard Eingabe-Lektion", "100");
    frmOptions* d = öffnen("Allgemein.PW");
    EXPECT_EQ(text(d, "txtFachgröße(1)"), "40");
    auto* lektion = kind<QCheckBox>(d, "chkStdEingabeLektion");
    EXPECT_EQ(lektion->text(), "Neue Karteikarten immer in 'Standardlektion' eingeben");
    EXPECT_TRUE(lektion->isEnabled());

    // The first reset is answered "nein" and changes nothing, so box 1 keeps 40 and Abbrechen
    // stays usable. The second is answered "ja".
    dialoge.nein().ja();
    klicken(d, "cmdOptionenZurücksetzen");
    EXPECT_EQ(text(d, "txtFachgröße(1)"), "40");
    EXPECT_TRUE(d->cmdAbbrechen()->isEnabled());
    ZeichentabelleAnbinden(d, true);
    klicken(d, "cmdOptionenZurücksetzen");
    // The reset closes the character table and removes its start key.
    EXPECT_EQ(frmZeichentabelle::Geladen(), nullptr);
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "Start Zeichentabelle", "(fehlt)"), "(fehlt)");
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Sollen jetzt alle Optionen für Allgemein auf die Standardwerte zurückgesetzt "
              "werden?\rDieser Vorgang kann nicht rückgängig gemacht werden!");
    EXPECT_EQ(dialoge.aufrufe().back().symbol, Dialoge::Symbol::Ausruf);
    // 25 is the default size of box 1.
    EXPECT_EQ(text(d, "txtFachgröße(1)"), "25");
    EXPECT_EQ(lektion->text(), "Neue Karteikarten immer in dieselbe Lektion eingeben");
    EXPECT_FALSE(lektion->isEnabled());
    // Once the reset has run, it cannot be cancelled: Abbrechen is disabled, and Escape leaves the
    // dialog open.
    EXPECT_FALSE(d->cmdAbbrechen()->isEnabled());
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    // The card key is gone from the store at once, while the window place and the recent-files
    // list survive.
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "Fachgröße 1", "(fehlt)"), "(fehlt)");
    EXPECT_EQ(Einstellungen::FensterplatzLesen("frmPaukwerk"),
              (Einstellungen::Fensterplatz{1500, 2000}));
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1), "/irgendwo/Allgemein.PW");
}

// The card-file reset runs the reset of the open file; once done, nothing can be cancelled.
TEST_F(Optionen, PWDateiZurücksetzenSperrtAbbrechen) {
    Einstellungen::ZuletztGeöffnetSchreiben(1, neueKartei("Englisch.PW"));
    auto* f = new frmPaukwerk;
    // One card sits in box 3, so the reset has something to move.
    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, [Fach»]) "
                    "VALUES ('Haus', 'house', 3)");
    bool abbrechenNachNein = false, abbrechenNachOk = true;
    // The dialog opened from the menu is modal, so its steps run from a timer inside its loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The first reset is answered Abbrechen and leaves Abbrechen enabled. The second is
        // confirmed and disables it.
        dialoge.antworte(Dialoge::Antwort::Abbrechen).ok();
        klicken(d, "cmdPWDateiReset");
        abbrechenNachNein = d->cmdAbbrechen()->isEnabled();
        klicken(d, "cmdPWDateiReset");
        abbrechenNachOk = d->cmdAbbrechen()->isEnabled();
        klicken(d, "cmdOK");
    });
    auslösen(f, "mnuOptionen(1)");
    EXPECT_TRUE(abbrechenNachNein);
    EXPECT_FALSE(abbrechenNachOk);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "[Fach»] = 0"), 1);
    // The reset moves the card to box 0 and leaves a copy of the file with " (Reset).bac"
    // appended.
    EXPECT_TRUE(QFile::exists(cDBPW().Datei(true, true) + " (Reset).bac"));
}

TEST_F(Optionen, FensterplatzWirdGelesenUndGeschrieben) {
    Einstellungen::FensterplatzSchreiben("frmOptions", {1500, 1200, 0, 0});
    frmOptions* d = öffnen();
    // The stored place is in units of 15 per pixel: 1500 and 1200 give (100, 80).
    EXPECT_EQ(d->pos(), QPoint(100, 80));
    d->move(200, 90);
    klicken(d, "cmdAbbrechen");
    EXPECT_EQ(Einstellungen::FensterplatzLesen("frmOptions"),
              (Einstellungen::Fensterplatz{3000, 1350}));
}

// The main window opens the dialog on the tab of the command or label, and reads the
// settings again when it closes.
TEST_F(Optionen, HauptfensterÖffnetDenRichtigenTab) {
    Einstellungen::ZuletztGeöffnetSchreiben(1, neueKartei("Englisch.PW"));
    auto* f = new frmPaukwerk;
    // The main window must be stopped before the dialog opens and still be stopped after it
    // closes.
    ASSERT_EQ(f->Modus(), ModusStopp);
    struct Weg {
        std::function<void()> auslösen;
        int tab;
    };
    const auto doppelklick = [](QWidget* W) { QTest::mouseDClick(W, Qt::LeftButton); };
    // Each way in is paired with the tab the dialog must show first.
    const Weg wege[] = {
        {[&] { auslösen(f, "mnuOptionen(1)"); }, 0},
        {[&] { doppelklick(f->lblFachgröße(3)); }, 1},
        {[&] { doppelklick(f->lblTastaturLayout(1)); }, 0},
        {[&] { doppelklick(f->lblWLösungswörter()); }, 4},
        {[&] { doppelklick(f->Panel(1)); }, 5},
        {[&] { doppelklick(f->Panel("falsch")); }, 3},
    };
    for (const Weg& w : wege) {
        int gezeigt = -1;
        // The dialog is modal, so it is inspected and closed from a zero-delay timer.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            gezeigt = d->tbsOptions()->currentIndex();
            if (w.tab == 1)
                kind<QLineEdit>(d, "txtFachgröße(1)")->setText("40");
            klicken(d, w.tab == 1 ? "cmdOK" : "cmdAbbrechen");
        });
        w.auslösen();
        EXPECT_EQ(gezeigt, w.tab);
    }
    // Box 1 reads 40 in memory, so the main window reread the settings after the dialog closed.
    EXPECT_EQ(Einstellungen::Aktuell().Fachgröße[1], 40);
    EXPECT_EQ(f->Modus(), ModusStopp);
}

} // namespace
