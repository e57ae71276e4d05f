// Entering cards in the real main window: the input lesson, the Enter button in ModusEingeben,
// the similar-card questions, the status text and the take-back.
#include "cardfile/clsDatenbank.h"
#include "entry/frmLektion.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString Lektionsfrage =
    "Sollen die eingegebenen Karteikarten in Lektionen getrennt werden?\rEs besteht auch später "
    "noch die Möglichkeit die schon eingegebenen Karteikarten in Lektionen zu trennen.\r\rJetzt "
    "in Lektionen Eingeben?";
const QString Hinweis =
    "Beim Beschriften (Eingeben) von Karteikarten können auch mehrere Lösungswörter oder "
    "Alternativen eingegeben werden. Um die Lösungswörter von einander zu trennen muss "
    "dazwischen ein Semikolon stehen, damit sie später wieder als Einzellösungen erkannt "
    "werden.\r\rZusätzlich können beliebig viele Erklärungen in (runden) und/oder [eckigen] "
    "Klammern mitgespeichert werden.\rEine Erklärung in Klammern zwischen zwei Lösungswörtern "
    "trennt diese genauso wie ein Semikolon.\r\rDiese Meldung beim nächsten mal wieder anzeigen?";

class Eingeben : public GuiTestBase {
protected:
    // Starts the program on Englisch.PW with the lessons Verben and Zahlen (101, 102).
    void starten(const QString& Lernrichtung = "1") {
        pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(pfad, true));
        db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Verben')");
        db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Zahlen')");
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        Einstellungen::Schreiben("Englisch", "Lernrichtung", Lernrichtung);
        f = new frmPaukwerk;
        ASSERT_EQ(f->Modus(), ModusStopp);
    }
    // Starts entering with the default lesson for good and the hint switched off.
    void eingebenMitStandardlektion() {
        Einstellungen::Schreiben("Englisch", "Standard Eingabe-Lektion", "100");
        Einstellungen::Schreiben("Englisch", "Hinweise beim Eingeben", "0");
        starten();
        f->optFach(0)->click();
        ASSERT_EQ(f->Modus(), ModusEingeben);
    }
    // Picks a lesson in the lesson dialog that the next step opens, with or without the tick.
    void lektionWählen(const QString& Lektion, bool Immer = false) {
        QTimer::singleShot(0, [=, this] {
            auto* dialog = qobject_cast<frmLektion*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            titelDesLektionsdialogs = dialog->windowTitle();
            auto* liste = kind<QListWidget>(dialog, "lvwLektion");
            liste->setCurrentItem(liste->findItems(Lektion, Qt::MatchExactly).value(0));
            kind<QCheckBox>(dialog, "chkStdEingabeLektion")->setChecked(Immer);
            kind<QPushButton>(dialog, "cmdOK")->click();
        });
    }
    void tippen(const QString& Oben, const QString& Unten) {
        f->rtbTextbox(0)->setPlainText(Oben);
        f->rtbTextbox(1)->setPlainText(Unten);
    }
    void enter() { QTest::keyClick(f->rtbTextbox(1), Qt::Key_Return); }
    QString status() const { return f->Panel(1)->Text(); }
    bool zurückholenFrei() const { return aktion(f, "mnuLetzteEingabeZurückholen")->isEnabled(); }
    RowSetPtr karten() { return cDBPW().Execute("SELECT * FROM Karteikarten ORDER BY Nr"); }

    QString pfad;
    frmPaukwerk* f = nullptr;
    QString titelDesLektionsdialogs;
};

// A new card file asks once; No makes the default lesson the input lesson for good.
TEST_F(Eingeben, ErsterStartFragtEinmalNachLektionen) {
    starten();
    dialoge.nein().nein();
    f->optFach(0)->click();
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    const auto& frage = dialoge.aufrufe()[0];
    EXPECT_EQ(frage.text, Lektionsfrage);
    EXPECT_EQ(frage.knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_EQ(frage.symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(frage.hilfekontext, 107);
    const auto& hinweis = dialoge.aufrufe()[1];
    EXPECT_EQ(hinweis.text, Hinweis);
    EXPECT_EQ(hinweis.symbol, Dialoge::Symbol::Information);
    EXPECT_EQ(hinweis.hilfekontext, 102);
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Standard Eingabe-Lektion"), "100");
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Hinweise beim Eingeben"), "0");
    EXPECT_EQ(f->Modus(), ModusEingeben);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Standardlektion]");
    EXPECT_EQ(kind<QWidget>(f, "fraEnter")->property("title").toString(),
              "Karteikarten Speichern in Standardlektion");

    // Neither comes again, not even after the settings were read anew.
    dialoge.vergessen();
    f->cmdStopp()->click();
    auslösen(f, "mnuDurchzählen");
    auslösen(f, "mnuEingeben(0)");
    EXPECT_TRUE(dialoge.aufrufe().empty());
    EXPECT_EQ(f->Modus(), ModusEingeben);
}

// Yes leads to the lesson dialog; its OK decides, and the question is not asked again.
TEST_F(Eingeben, JaFuehrtZumLektionsdialog) {
    starten();
    dialoge.ja().ja();
    lektionWählen("Verben");
    f->optFach(0)->click();
    EXPECT_EQ(titelDesLektionsdialogs, "Die Lektion markieren in der eingegeben werden soll");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Verben]");
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Standard Eingabe-Lektion"), "0");
    tippen("laufen", "to run");
    enter();
    EXPECT_EQ(karten()->value("LektionenNr").toInt(), 101);

    // Next time only the dialog (and the hint); with the tick the lesson is kept for good.
    f->cmdStopp()->click();
    dialoge.vergessen();
    dialoge.ja();
    lektionWählen("Zahlen", true);
    f->optFach(0)->click();
    EXPECT_EQ(dialoge.texte(), QStringList{Hinweis});
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Standard Eingabe-Lektion"), "102");
    f->cmdStopp()->click();
    dialoge.ja();
    f->optFach(0)->click();
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Zahlen]");
}

// "Eingeben in Lektion..." shows the lesson dialog this once, though a lesson is set.
TEST_F(Eingeben, EingebenInLektionFragtDiesesEineMal) {
    Einstellungen::Schreiben("Englisch", "Standard Eingabe-Lektion", "100");
    Einstellungen::Schreiben("Englisch", "Hinweise beim Eingeben", "0");
    starten();
    lektionWählen("Zahlen");
    auslösen(f, "mnuEingeben(1)");
    EXPECT_EQ(titelDesLektionsdialogs, "Die Lektion markieren in der eingegeben werden soll");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Zahlen]");
}

// A setting naming a lesson that does not exist would hide the cards: the user chooses.
TEST_F(Eingeben, FehlendeStandardlektion) {
    Einstellungen::Schreiben("Englisch", "Standard Eingabe-Lektion", "999");
    Einstellungen::Schreiben("Englisch", "Hinweise beim Eingeben", "0");
    starten();
    lektionWählen("Verben");
    f->optFach(0)->click();
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Eingeben in Verben]");
}

TEST_F(Eingeben, KarteInBeidenRichtungenSpeichern) {
    for (const QString richtung : {"1", "0"}) {
        SCOPED_TRACE(richtung.toStdString());
        Einstellungen::Schreiben("Englisch", "Standard Eingabe-Lektion", "101");
        Einstellungen::Schreiben("Englisch", "Hinweise beim Eingeben", "0");
        starten(richtung);
        f->optFach(0)->click();
        // The question box holds the mother-tongue side in », the foreign side in «.
        if (richtung == "1")
            tippen("  das Haus ", "the house");
        else
            tippen("the house", "das Haus");
        f->cmdEnter()->click();
        auto rs = karten();
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->value("Mutterwort").toString(), "das Haus");
        EXPECT_EQ(rs->value("Fremdwort").toString(), "the house");
        EXPECT_EQ(rs->value("LektionenNr").toInt(), 101);
        EXPECT_EQ(rs->value("Fach»").toInt(), 0);
        EXPECT_EQ(rs->value("Fach«").toInt(), 0);
        EXPECT_EQ(rs->value("Eingabedatum"), rs->value("LetztesLerndatum"));
        EXPECT_EQ(status(),
                  "'das Haus' für Deutsch und 'the house' für Englisch wurden im Eingabefach "
                  "gespeichert");
        EXPECT_TRUE(f->rtbTextbox(0)->toPlainText().isEmpty());
        EXPECT_TRUE(f->rtbTextbox(1)->toPlainText().isEmpty());
        EXPECT_EQ(f->focusWidget(), f->rtbTextbox(0));
        EXPECT_TRUE(zurückholenFrei());
        // The box buttons were counted again.
        EXPECT_EQ(f->lblFachgröße(0)->text(), "1 (1)");
        delete f;
        cDBPWFreigeben();
    }
}

TEST_F(Eingeben, StatustextWirdGekuerzt) {
    eingebenMitStandardlektion();
    tippen("abcdefghijklmnopqrstuvwxyz1234", QString(50, u'b'));
    enter();
    EXPECT_EQ(status(), "'abcdefghijklmnopqrstuv...' für Deutsch und '" + QString(20, u'b') +
                            "...' für Englisch wurden im Eingabefach gespeichert");
}

// A side that does not split: the reason is shown, the focus goes there, nothing is stored.
TEST_F(Eingeben, UngueltigeSeite) {
    eingebenMitStandardlektion();
    struct Fall {
        QString oben, unten, meldung;
        int feld;
    };
    const Fall fälle[] = {
        {"   ", "house", "Die Eingabe ist ungültig!", 0},
        {"Haus", "(only an explanation)", "Die Eingabe ist ungültig!", 1},
        {"Haus (das", "house", "Die geschlossene Klammer fehlt!", 0},
        {"Haus", "house\nhome", "Die Eingabe enthält einen unzulässigen Zeilenumbruch!", 1},
    };
    for (const Fall& fall : fälle) {
        tippen(fall.oben, fall.unten);
        dialoge.ok();
        enter();
        EXPECT_EQ(dialoge.texte(), QStringList{fall.meldung});
        EXPECT_EQ(f->focusWidget(), f->rtbTextbox(fall.feld));
        EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), fall.oben);
        dialoge.vergessen();
    }
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
}

// Quotes, statement text and long sides are stored exactly as typed.
TEST_F(Eingeben, SeitenWieGetippt) {
    eingebenMitStandardlektion();
    const QStringList seiten = {"l'eau", "'; DROP TABLE Karteikarten; --", QString(2000, u'w')};
    for (const QString& s : seiten) {
        tippen(s, "O'Neill " + s);
        dialoge.verwerfen();
        for (int i = 0; i < 3; ++i)
            dialoge.ja();
        enter();
        dialoge.verwerfen();
    }
    auto rs = karten();
    ASSERT_EQ(rs->recordCount(), 3);
    for (const QString& s : seiten) {
        EXPECT_EQ(rs->value("Mutterwort").toString(), s);
        EXPECT_EQ(rs->value("Fremdwort").toString(), "O'Neill " + s);
        rs->moveNext();
    }
    EXPECT_TRUE(status().startsWith("'" + QString(22, u'w') + "...' für Deutsch und 'O'Neill "));
}

TEST_F(Eingeben, AehnlicheKarten) {
    eingebenMitStandardlektion();
    for (const auto& [m, fr] :
         {std::pair{"Hausaufgabe", "homework"}, {"Haus", "home"}, {"Tür", "house door"}}) {
        tippen(m, fr);
        dialoge.verwerfen();
        dialoge.ja().ja();
        enter();
        dialoge.verwerfen();
    }
    ASSERT_EQ(cDBPW().SelectCount("Karteikarten"), 3);
    dialoge.vergessen();

    // No at the second question: nothing stored, the texts stay, no take-back.
    tippen("Haus", "house");
    dialoge.ja().nein();
    enter();
    EXPECT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 3);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "Haus");
    EXPECT_FALSE(zurückholenFrei());

    // Yes to all three stores the card once.
    dialoge.vergessen();
    dialoge.ja().ja().ja();
    enter();
    EXPECT_EQ(dialoge.aufrufe().size(), 3u);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Mutterwort = 'Haus' AND Fremdwort = 'house'"),
              1);
    EXPECT_TRUE(zurückholenFrei());
}

// One level: the card stored last comes back into the fields and leaves the card file.
TEST_F(Eingeben, LetzteEingabeZurueckholen) {
    Einstellungen::Schreiben("Englisch", "Standard Eingabe-Lektion", "100");
    Einstellungen::Schreiben("Englisch", "Hinweise beim Eingeben", "0");
    starten("0");
    f->optFach(0)->click();
    EXPECT_FALSE(zurückholenFrei());
    tippen("tree", "Baum");
    enter();
    tippen("house", "das Haus");
    enter();
    auslösen(f, "mnuLetzteEingabeZurückholen");
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), "house");
    EXPECT_EQ(f->rtbTextbox(1)->toPlainText(), "das Haus");
    EXPECT_EQ(f->focusWidget(), f->rtbTextbox(0));
    EXPECT_EQ(status(), "'house' und 'das Haus' wurden aus dem Eingabefach entfernt");
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 1);
    EXPECT_EQ(f->lblFachgröße(0)->text(), "1 (1)");
    EXPECT_FALSE(zurückholenFrei());

    // Stored again, it can be taken back again until the mode stops.
    enter();
    EXPECT_TRUE(zurückholenFrei());
    f->cmdStopp()->click();
    EXPECT_FALSE(zurückholenFrei());
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 2);
}

} // namespace
