#include "speech/Vorleser.h"

#include <gtest/gtest.h>

namespace {

// speech-dispatcher starts with espeak-ng's voices even where no sound device exists; a
// machine without it gets the disabled state instead. Nothing is said here: without a sound
// device speech-dispatcher 0.11 hangs after the first text and every later client with it.
class VorleserTest : public testing::Test {
protected:
    void SetUp() override {
        if (!vorleser.Bereit())
            GTEST_SKIP() << "Keine Sprachausgabe auf dieser Maschine: "
                         << vorleser.Grund().toStdString();
    }
    Vorleser vorleser;
};

TEST_F(VorleserTest, FindetStimmenDerLernsprachen) {
    for (QLocale::Language sprache :
         {QLocale::German, QLocale::English, QLocale::French, QLocale::Spanish}) {
        const std::optional<QVoice> stimme = vorleser.StimmeFuer(QLocale(sprache));
        ASSERT_TRUE(stimme) << QLocale::languageToString(sprache).toStdString();
        EXPECT_EQ(vorleser.Engine()->locale().language(), sprache);
    }
    // the territory is kept where a voice has it, else the language's voice speaks
    ASSERT_TRUE(vorleser.StimmeFuer(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_EQ(vorleser.Engine()->locale().territory(), QLocale::UnitedKingdom);
    ASSERT_TRUE(vorleser.StimmeFuer(QLocale(QLocale::French, QLocale::Canada)));
    EXPECT_EQ(vorleser.Engine()->locale().language(), QLocale::French);
}

TEST_F(VorleserTest, OhneStimmeWirdNichtGesprochen) {
    EXPECT_FALSE(vorleser.StimmeFuer(QLocale(QLocale::Tibetan)));
    vorleser.Sagen(QStringLiteral("ཀ"), QLocale(QLocale::Tibetan));
    EXPECT_EQ(vorleser.Engine()->state(), QTextToSpeech::Ready);
}

TEST(VorleserOhneEngineTest, IstAbgeschaltetMitGrund) {
    EXPECT_EQ(Vorleser::FehlendeEngine("keine"),
              "Keine Sprachausgabe: speech-dispatcher ist nicht installiert (Paket "
              "„speech-dispatcher“ mit „speech-dispatcher-espeak-ng“).");
    Vorleser vorleser(QStringLiteral("keine"));
    EXPECT_FALSE(vorleser.Bereit());
    EXPECT_EQ(vorleser.Grund(), Vorleser::FehlendeEngine("keine"));
    EXPECT_TRUE(vorleser.Gebietsschemata().isEmpty());
    EXPECT_FALSE(vorleser.StimmeFuer(QLocale(QLocale::German)));
    EXPECT_EQ(vorleser.Engine(), nullptr);
}

} // namespace
