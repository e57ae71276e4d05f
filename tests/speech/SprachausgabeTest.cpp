// The speech output between the windows and the engine: starting on first use, choosing the
// voice, telling once about a missing one, and staying usable when the engine hangs or fails.
#include "speech/Sprachausgabe.h"
#include "speech/Testmotor.h"
#include "speech/Vorleser.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const Seite englisch{"Englisch", QLocale(QLocale::English)};
const Seite tibetisch{"Tibetisch", QLocale(QLocale::Tibetan)};
const QString unbekannt = "„Vokabeln“ ist keine bekannte Sprache; diese Seite wird nicht "
                          "vorgelesen. In welcher Sprache sie vorgelesen wird, lässt sich unter "
                          "Extras > Optionen (Allgemein) wählen.";

class SprachausgabeTest : public testing::Test {
protected:
    Sprachausgabe::Motorfabrik fabrik(QString Grund = {}) {
        return
            [p = protokoll, Grund] { return std::make_unique<Testmotor>(p, Teststimmen(), Grund); };
    }
    std::shared_ptr<Testprotokoll> protokoll = std::make_shared<Testprotokoll>();
};

TEST_F(SprachausgabeTest, StartetBeimErstenTextUndSprichtInDerStimmeDerSeite) {
    Sprachausgabe ausgabe(fabrik());
    QSignalSpy meldungen(&ausgabe, &Sprachausgabe::Meldung);
    // nothing to say starts nothing
    ausgabe.Vorlesen(" ; ", englisch);
    QTest::qWait(20);
    EXPECT_EQ(protokoll->Gestartet(), 0);
    EXPECT_EQ(ausgabe.Hinderungsgrund(tibetisch), "");
    // a side without a language is known not to speak before the engine starts
    EXPECT_EQ(ausgabe.Hinderungsgrund(Seite{"Vokabeln", std::nullopt}), unbekannt);

    // what the comparison leaves out is not read: explanations, and "/" separates like ";"
    ausgabe.Vorlesen("house (n); home/dwelling [poet.]", englisch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return protokoll->Gesagt().size() == 1; }));
    EXPECT_EQ(protokoll->Gesagt()[0].first, "house. home. dwelling");
    EXPECT_EQ(protokoll->Gesagt()[0].second, QLocale(QLocale::English, QLocale::UnitedKingdom));
    ausgabe.Vorlesen("la maison", Seite{"Französisch", QLocale(QLocale::French, QLocale::Canada)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return protokoll->Gesagt().size() == 2; }));
    EXPECT_EQ(protokoll->Gesagt()[1].second, QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(protokoll->Gestartet(), 1);
    EXPECT_EQ(ausgabe.Hinderungsgrund(englisch), "");
    EXPECT_EQ(meldungen.count(), 0);
}

TEST_F(SprachausgabeTest, OhneStimmeNichtsGesprochenUndEinmalGemeldet) {
    Sprachausgabe ausgabe(fabrik());
    QSignalSpy meldungen(&ausgabe, &Sprachausgabe::Meldung);
    ausgabe.Vorlesen("ཀ", tibetisch);
    ASSERT_TRUE(meldungen.wait());
    EXPECT_EQ(meldungen[0][0].toString(),
              "Für Tibetisch ist keine Stimme installiert; diese Seite wird nicht vorgelesen.\r"
              "Stimmen für gut hundert Sprachen bringt das Paket „espeak-ng“ mit "
              "„speech-dispatcher-espeak-ng“.");
    EXPECT_EQ(ausgabe.Hinderungsgrund(tibetisch),
              "Für Tibetisch ist keine Stimme installiert; diese Seite wird nicht vorgelesen.");
    ausgabe.Vorlesen("ཀ", tibetisch);
    // a side whose language is not known at all
    ausgabe.Vorlesen("Wort", Seite{"Vokabeln", std::nullopt});
    ASSERT_EQ(meldungen.count(), 2);
    EXPECT_EQ(meldungen[1][0].toString(), unbekannt);
    QTest::qWait(20);
    EXPECT_TRUE(protokoll->Gesagt().isEmpty());
}

TEST_F(SprachausgabeTest, OhneEngineAbgeschaltetMitGrund) {
    Sprachausgabe ohne(fabrik(), Vorleser::FehlendeEngine("keine"));
    EXPECT_TRUE(ohne.Hinderungsgrund(englisch).contains("speech-dispatcher"));
    ohne.Vorlesen("house", englisch);
    QTest::qWait(20);
    EXPECT_EQ(protokoll->Gestartet(), 0);

    // an engine that cannot start says why
    Sprachausgabe kaputt(fabrik("Die Sprachausgabe ist ausgefallen: kein Dienst"));
    QSignalSpy zustand(&kaputt, &Sprachausgabe::ZustandGeaendert);
    QSignalSpy meldungen(&kaputt, &Sprachausgabe::Meldung);
    kaputt.Vorlesen("house", englisch);
    ASSERT_TRUE(zustand.wait());
    EXPECT_EQ(kaputt.Hinderungsgrund(englisch), "Die Sprachausgabe ist ausgefallen: kein Dienst");
    EXPECT_TRUE(protokoll->Gesagt().isEmpty());
    // the try that found it out says so, once
    kaputt.Vorlesen("home", englisch);
    ASSERT_EQ(meldungen.count(), 1);
    EXPECT_EQ(meldungen[0][0].toString(), "Die Sprachausgabe ist ausgefallen: kein Dienst");
}

TEST_F(SprachausgabeTest, AusfallDerEngineSchaltetAb) {
    protokoll->ausfall = "Die Sprachausgabe ist ausgefallen: Verbindung verloren";
    Sprachausgabe ausgabe(fabrik());
    QSignalSpy zustand(&ausgabe, &Sprachausgabe::ZustandGeaendert);
    ausgabe.Vorlesen("house", englisch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ausgabe.Hinderungsgrund(englisch).isEmpty(); }));
    EXPECT_EQ(ausgabe.Hinderungsgrund(englisch), protokoll->ausfall);
    ausgabe.Vorlesen("home", englisch);
    QTest::qWait(20);
    EXPECT_EQ(protokoll->Gesagt().size(), 1);
}

// speech-dispatcher without a sound device hangs in starting or after the first text; the
// caller's thread goes on, and after the waiting time the output gives up with a reason.
TEST_F(SprachausgabeTest, HaengendeEngineBlockiertNichtsUndSchaltetAb) {
    for (bool beimStart : {true, false}) {
        protokoll = std::make_shared<Testprotokoll>();
        protokoll->startHaengt = beimStart;
        protokoll->sagenHaengt = !beimStart;
        {
            Sprachausgabe ausgabe(fabrik());
            QSignalSpy meldungen(&ausgabe, &Sprachausgabe::Meldung);
            ausgabe.setWartezeit(50);
            ausgabe.Vorlesen("house", englisch);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !ausgabe.Hinderungsgrund(englisch).isEmpty();
            })) << beimStart;
            EXPECT_TRUE(ausgabe.Hinderungsgrund(englisch).startsWith(
                "Die Sprachausgabe antwortet nicht: speech-dispatcher hängt"));
            ausgabe.Vorlesen("home", englisch);
            // Without a sound device the first try is the one that tells, once.
            ASSERT_EQ(meldungen.count(), 1) << beimStart;
            EXPECT_EQ(meldungen[0][0].toString(), ausgabe.Hinderungsgrund(englisch));
            protokoll->haengt.release(2);
        }
        EXPECT_LE(protokoll->Gesagt().size(), 1) << beimStart;
    }
}

// The desktop's engine, made in the speech thread as the program makes it: its voices arrive
// where the windows ask for them. Only a language without a voice is asked for, so nothing is
// said aloud: without a sound device speech-dispatcher hangs after the first text.
TEST_F(SprachausgabeTest, EchteEngineMeldetIhreStimmenAusDemSprachfaden) {
    if (const QString fehlt = Vorleser::FehlendeEngine(); !fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    Sprachausgabe ausgabe([] { return std::make_unique<Vorleser>(); });
    QSignalSpy meldungen(&ausgabe, &Sprachausgabe::Meldung);
    ausgabe.Vorlesen("ཀ", tibetisch);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return meldungen.count() > 0 || !ausgabe.Hinderungsgrund(englisch).isEmpty(); },
        20000));
    if (meldungen.isEmpty())
        GTEST_SKIP() << "Die Sprachausgabe startet hier nicht: "
                     << ausgabe.Hinderungsgrund(englisch).toStdString();
    EXPECT_TRUE(meldungen[0][0].toString().startsWith("Für Tibetisch ist keine Stimme"));
    for (const char* sprache : {"Deutsch", "Englisch", "Französisch", "Spanisch"})
        EXPECT_EQ(ausgabe.Hinderungsgrund(
                      Seite{sprache, GebietsschemaZuSprachname(QString::fromUtf8(sprache))}),
                  "")
            << sprache;
}

} // namespace
