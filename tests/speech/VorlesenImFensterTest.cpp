// Reading card sides aloud in the real windows: the speaker buttons beside the fields of the
// main window and the answer window, F8, and their disabled state with its reason. The engine
// is the tests' one: it records what it would say, in the speech thread, after the program
// chose the text and the voice.
#include "common/Klartext.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/frmOptions.h"
#include "speech/Sprachausgabe.h"
#include "speech/Sprecherknopf.h"
#include "speech/Testmotor.h"
#include "speech/Vorleser.h"
#include "support/GuiTestBase.h"

#include <QComboBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

using Gesagt = std::pair<QString, QLocale>;
const QLocale britisch(QLocale::English, QLocale::UnitedKingdom);
const QLocale deutsch(QLocale::German, QLocale::Germany);

class VorlesenImFenster : public GuiTestBase {
protected:
    void TearDown() override {
        GuiTestBase::TearDown();
        ausgabe.reset();
    }
    // The program on a new card file, speaking through the tests' engine (or through none,
    // for a Grund).
    frmPaukwerk* starten(const QString& Kartei = "Englisch.PW", const QString& Grund = {}) {
        ausgabe = std::make_unique<Sprachausgabe>(
            [p = protokoll] { return std::make_unique<Testmotor>(p, Teststimmen(), QString()); },
            Grund);
        Sprachausgabe::setProgramm(ausgabe.get());
        Einstellungen::ZuletztGeöffnetSchreiben(1, neueKartei(Kartei));
        return new frmPaukwerk;
    }
    bool gesagt(const QList<Gesagt>& Erwartet) {
        return QTest::qWaitFor([&] { return protokoll->Gesagt() == Erwartet; });
    }
    // Shows the answer window for the card with Lösung as the solution; ImFenster runs in it
    // before Enter closes it.
    void lösungZeigen(frmPaukwerk* F, bool Richtig, const QString& Lösung,
                      const std::function<void(QWidget*)>& ImFenster = {}) {
        QTimer::singleShot(0, F, [ImFenster] {
            QWidget* fenster = QApplication::activeModalWidget();
            if (ImFenster)
                ImFenster(fenster);
            QTest::keyClick(fenster, Qt::Key_Return);
        });
        Antwortfenster(F).AntwortAnzeigen(karte, Richtig, Richtig ? "Super!" : "Schade!", Lösung);
    }
    const KarteikartenSatz karte = [] {
        KarteikartenSatz k;
        k.Mutterwort = "Haus";
        k.Fremdwort = "house; home";
        return k;
    }();
    std::shared_ptr<Testprotokoll> protokoll = std::make_shared<Testprotokoll>();
    std::unique_ptr<Sprachausgabe> ausgabe;
};

// Direction » has the mother tongue above, « below; each button speaks its own field in its
// side's language, the solution words with a pause.
TEST_F(VorlesenImFenster, KnopfSprichtSeinFeldInDerSpracheDerSeite) {
    frmPaukwerk* f = starten();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(f->cmdVorlesen(i)->isEnabled());
        EXPECT_EQ(f->cmdVorlesen(i)->toolTip(), "Vorlesen");
    }
    f->rtbTextbox(0)->setPlainText("Haus");
    f->rtbTextbox(1)->setPlainText("house; home");
    klicken(f, "cmdVorlesen(1)");
    ASSERT_TRUE(gesagt({{"house. home", britisch}}));
    klicken(f, "cmdVorlesen(0)");
    ASSERT_TRUE(gesagt({{"house. home", britisch}, {"Haus", deutsch}}));

    Einstellungen::Aktuell().Lernrichtung = 0;
    f->ModusSetzen(0, ModusStopp);
    f->rtbTextbox(0)->setPlainText("house");
    klicken(f, "cmdVorlesen(0)");
    EXPECT_TRUE(gesagt({{"house. home", britisch}, {"Haus", deutsch}, {"house", britisch}}));
}

// F8 speaks the field that has the focus, else the foreign side.
TEST_F(VorlesenImFenster, F8SprichtDasFeldMitFokusSonstDieFremdsprache) {
    frmPaukwerk* f = starten();
    EXPECT_EQ(aktion(f, "mnuVorlesen")->shortcut(), QKeySequence(Qt::Key_F8));
    f->rtbTextbox(0)->setPlainText("Haus");
    f->rtbTextbox(1)->setPlainText("house");
    auslösen(f, "mnuVorlesen");
    ASSERT_TRUE(gesagt({{"house", britisch}}));
    f->ModusSetzen(0, ModusEingeben);
    f->rtbTextbox(0)->setPlainText("Haus");
    f->rtbTextbox(0)->setFocus();
    auslösen(f, "mnuVorlesen");
    EXPECT_TRUE(gesagt({{"house", britisch}, {"Haus", deutsch}}));
}

// A language without a voice (the tests' engine has none for Spanish): told once per card file when
// first asked for, then the button is disabled and says why, and F8 puts the reason into the status
// bar.
TEST_F(VorlesenImFenster, OhneStimmeEinmalGemeldetUndKnopfAbgeschaltet) {
    frmPaukwerk* f = starten("Spanisch.PW");
    f->rtbTextbox(1)->setPlainText("casa");
    dialoge.ok();
    klicken(f, "cmdVorlesen(1)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialoge.aufrufe().empty(); }));
    EXPECT_TRUE(dialoge.aufrufe()[0].text.startsWith("Für Spanisch ist keine Stimme installiert"));
    const QString grund =
        "Für Spanisch ist keine Stimme installiert; diese Seite wird nicht vorgelesen.";
    EXPECT_FALSE(f->cmdVorlesen(1)->isEnabled());
    EXPECT_EQ(f->cmdVorlesen(1)->toolTip(), Klartext::Tooltip(grund));
    // the mother tongue still speaks
    EXPECT_TRUE(f->cmdVorlesen(0)->isEnabled());

    auslösen(f, "mnuVorlesen");
    QTest::qWait(20);
    EXPECT_EQ(f->Panel(1)->Text(), grund);
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_TRUE(protokoll->Gesagt().isEmpty());
}

// The foreign language from the file's name, written in ASCII too; what the comparison leaves
// out is not read.
TEST_F(VorlesenImFenster, SpracheAusDemDateinamen) {
    frmPaukwerk* f = starten("Franzoesisch.PW");
    f->rtbTextbox(1)->setPlainText("la maison (f); le foyer/le logis");
    klicken(f, "cmdVorlesen(1)");
    EXPECT_TRUE(
        gesagt({{"la maison. le foyer. le logis", QLocale(QLocale::French, QLocale::France)}}));
}

// A file name that names no language is never read in the German of the default keyboard
// layout: the button says why, until the learner chooses the language in the options, where it
// is kept for the card file.
TEST_F(VorlesenImFenster, OhneSpracheKeinDeutschSondernDieWahlDerOptionen) {
    frmPaukwerk* f = starten("Vokabeln.PW");
    EXPECT_FALSE(f->cmdVorlesen(1)->isEnabled());
    EXPECT_EQ(f->cmdVorlesen(1)->toolTip(),
              Klartext::Tooltip(
                  "„Vokabeln“ ist keine bekannte Sprache; diese Seite wird nicht vorgelesen. In "
                  "welcher Sprache sie vorgelesen wird, lässt sich unter Extras > Optionen "
                  "(Allgemein) wählen."));
    EXPECT_TRUE(f->cmdVorlesen(0)->isEnabled());

    QTimer::singleShot(0, f, [] {
        auto* d = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        auto* sprache = kind<QComboBox>(d, "cboVorlesen(0)");
        EXPECT_EQ(sprache->currentText(), "Automatisch");
        sprache->setCurrentText("Französisch");
        klicken(d, "cmdOK");
    });
    auslösen(f, "mnuOptionen(1)");
    EXPECT_EQ(Einstellungen::Lesen("Vokabeln", "Vorlesen Fremdsprache"), "Französisch");
    ASSERT_TRUE(f->cmdVorlesen(1)->isEnabled());
    f->rtbTextbox(1)->setPlainText("la maison");
    klicken(f, "cmdVorlesen(1)");
    EXPECT_TRUE(gesagt({{"la maison", QLocale(QLocale::French, QLocale::France)}}));
}

TEST_F(VorlesenImFenster, OhneEngineSindDieKnoepfeAbgeschaltet) {
    const QString grund = Vorleser::FehlendeEngine("keine");
    frmPaukwerk* f = starten("Englisch.PW", grund);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(f->cmdVorlesen(i)->isEnabled());
        EXPECT_EQ(f->cmdVorlesen(i)->toolTip(), Klartext::Tooltip(grund));
    }
    f->rtbTextbox(1)->setPlainText("house");
    auslösen(f, "mnuVorlesen");
    EXPECT_EQ(f->Panel(1)->Text(), grund);
    QTest::qWait(20);
    EXPECT_EQ(protokoll->Gestartet(), 0);
}

// The answer window's button speaks the solution, the answer side: the foreign language in
// direction », the mother tongue in «.
TEST_F(VorlesenImFenster, AntwortfensterSprichtDieLoesung) {
    frmPaukwerk* f = starten();
    const auto zeigen = [&](const QString& Lösung) {
        lösungZeigen(f, true, Lösung, [](QWidget* Fenster) {
            auto* fenster = qobject_cast<frmAntwort*>(Fenster);
            ASSERT_TRUE(fenster);
            EXPECT_TRUE(kind<Sprecherknopf>(fenster, "cmdVorlesen")->isEnabled());
            klicken(fenster, "cmdVorlesen");
        });
    };
    zeigen(karte.Fremdwort);
    ASSERT_TRUE(gesagt({{"house. home", britisch}}));
    Einstellungen::Aktuell().Lernrichtung = 0;
    zeigen(karte.Mutterwort);
    EXPECT_TRUE(gesagt({{"house. home", britisch}, {"Haus", deutsch}}));
}

// "Antwort vorlesen" speaks the foreign side as the window shows the solution, in both
// directions; off, as it is for a new card file, nothing is said.
TEST_F(VorlesenImFenster, AntwortVorlesenSprichtDieFremdspracheBeimZeigen) {
    frmPaukwerk* f = starten();
    const auto zeigen = [&](const QString& Lösung) { lösungZeigen(f, false, Lösung); };
    zeigen(karte.Fremdwort);
    QTest::qWait(50);
    EXPECT_EQ(protokoll->Gestartet(), 0);

    Einstellungen::Aktuell().AntwortVorlesen = true;
    zeigen(karte.Fremdwort);
    ASSERT_TRUE(gesagt({{"house. home", britisch}}));
    Einstellungen::Aktuell().Lernrichtung = 0;
    zeigen(karte.Mutterwort);
    EXPECT_TRUE(gesagt({{"house. home", britisch}, {"house. home", britisch}}));
}

} // namespace
