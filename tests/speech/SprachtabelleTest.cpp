/*
 * Checks the language table through its lookups: GebietsschemaZuSprachname reads a locale from a
 * card side's name, GebietsschemaZuTastatur from a keyboard layout identifier, SeitenGebietsschema
 * combines the two, StimmeWaehlen picks one of the installed voices, and Vorlesetext turns
 * solution words into spoken sentences. Each test walks a table of inputs with their expected
 * results, where nullptr or an empty optional means no locale is expected.
 */
#include "speech/Sprachtabelle.h"
#include "inputaids/Tastaturtabelle.h"

#include <gtest/gtest.h>

namespace {

// One case of the name test: a side name and the bcp47Name expected for it.
struct Fall {
    const char* Name;
    const char* Gebietsschema; // bcp47Name of the locale; nullptr: not in the table
};

// Value-parametrized, so each Fall runs and fails as a test of its own under the prefix Namen.
class SprachnameTest : public testing::TestWithParam<Fall> {};

TEST_P(SprachnameTest, GibtDasGebietsschema) {
    const Fall fall = GetParam();
    const std::optional<QLocale> locale = GebietsschemaZuSprachname(QString::fromUtf8(fall.Name));
    if (!fall.Gebietsschema) {
        // GoogleTest streams the message only when the expectation fails, which is when locale
        // holds a value, so the dereference is only reached with one.
        EXPECT_FALSE(locale) << locale->bcp47Name().toStdString();
        return;
    }
    // ASSERT rather than EXPECT, so an empty optional ends the test before it is dereferenced on
    // the next line.
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->bcp47Name().toStdString(), fall.Gebietsschema);
}

// bcp47Name leaves out a territory that is the language's default, so "Portugiesisch (Brasilien)"
// and "Spanisch (Spanien, …)" expect plain "pt" and "es", while "Portugiesisch (Portugal)" keeps
// "pt-PT". "Vokabeln Englisch" expects nothing because the language has to lead the name.
INSTANTIATE_TEST_SUITE_P(
    Namen, SprachnameTest,
    testing::Values(
        Fall{"Deutsch", "de"}, Fall{"Englisch", "en"}, Fall{"Französisch", "fr"},
        Fall{"Spanisch", "es"}, Fall{"Italienisch", "it"}, Fall{"Niederländisch", "nl"},
        Fall{"Russisch", "ru"}, Fall{"Norwegisch", "nb"}, Fall{"Latein", "la"},
        // case, spaces and more words after the language
        Fall{"  englisch ", "en"}, Fall{"FRANZÖSISCH", "fr"}, Fall{"Englisch Klasse 7", "en"},
        // territories in brackets
        Fall{"Englisch (Vereinigtes Königreich)", "en-GB"}, Fall{"Französisch (Kanada)", "fr-CA"},
        Fall{"Spanisch (Spanien, traditionelle Sortierung)", "es"},
        Fall{"Spanisch (Mexiko)", "es-MX"}, Fall{"Deutsch (Schweiz)", "de-CH"},
        Fall{"Portugiesisch (Brasilien)", "pt"}, Fall{"Portugiesisch (Portugal)", "pt-PT"},
        // a bracket that names no territory keeps the language
        Fall{"Norwegisch (Bokmål)", "nb"}, Fall{"Englisch (Mond)", "en"},
        // no language
        Fall{"", nullptr}, Fall{"Vokabeln", nullptr}, Fall{"(Englisch)", nullptr},
        Fall{"Klingonisch", nullptr},
        // file names: ASCII spellings, compounds, inflections, numbers
        Fall{"Franzoesisch", "fr"}, Fall{"Englisch-Vokabeln", "en"},
        Fall{"Englischer Wortschatz", "en"}, Fall{"Spanisch 2", "es"}, Fall{"Tuerkisch", "tr"},
        Fall{"Englischvokabeln", "en"}, Fall{"Neugriechisch", "el"},
        Fall{"Deutsch (Oesterreich)", "de-AT"}, Fall{"Vokabeln Englisch", nullptr}));

// Every layout in the keyboard table has to map to some locale; an unknown identifier and an empty
// string map to none.
TEST(SprachtabelleTest, JedesTastaturlayoutNenntEineSprache) {
    for (const Tastaturlayout& layout : Tastaturtabelle())
        EXPECT_TRUE(GebietsschemaZuTastatur(QString::fromLatin1(layout.Kennung))) << layout.Sprache;
    EXPECT_EQ(GebietsschemaZuTastatur(QStringLiteral("0000040C"))->bcp47Name(), "fr");
    EXPECT_EQ(GebietsschemaZuTastatur(QStringLiteral("00000809"))->bcp47Name(), "en-GB");
    EXPECT_FALSE(GebietsschemaZuTastatur(QStringLiteral("12345678")));
    EXPECT_FALSE(GebietsschemaZuTastatur(QString()));
}

// Example: "Englisch" with the German layout 00000407 stays "en", because the layout's territory
// is not carried over to another language. The same name with 00000809 gives "en-GB". When the
// name is no language, "0000040a" alone yields "es". When neither the name nor the layout is
// usable, there is no result.
TEST(SprachtabelleTest, DerNameEntscheidetDieSpracheDasLayoutDasGebiet) {
    struct Seite {
        const char* Name;
        const char* Kennung;
        const char* Gebietsschema;
    };
    for (const Seite& seite : {
             // the default German layout of both sides does not make English German
             Seite{"Englisch", "00000407", "en"},
             Seite{"Englisch", "00000809", "en-GB"},
             Seite{"Französisch", "00000c0c", "fr-CA"},
             // a name that is no language: the layout speaks
             Seite{"Vokabeln Klasse 7", "0000040a", "es"},
             Seite{"Russisch", "", "ru"},
             Seite{"Vokabeln", "kaputt", nullptr},
         }) {
        const std::optional<QLocale> locale =
            SeitenGebietsschema(QString::fromUtf8(seite.Name), QString::fromLatin1(seite.Kennung));
        // value_or(QLocale::c()) turns a missing locale into a failed comparison with the C
        // locale's name instead of throwing.
        if (seite.Gebietsschema)
            EXPECT_EQ(locale.value_or(QLocale::c()).bcp47Name().toStdString(), seite.Gebietsschema)
                << seite.Name << " " << seite.Kennung;
        else
            EXPECT_FALSE(locale) << seite.Name;
    }
}

// An exact language and territory match is chosen first; otherwise a voice of the same language is
// used. en-AU gets en_US, de-CH gets de_DE, and Tibetan gets no voice at all.
TEST(SprachtabelleTest, StimmeGleichenGebietsSonstDerSprache) {
    const QList<QLocale> vorhanden = {QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::English, QLocale::UnitedKingdom),
                                      QLocale(QLocale::French, QLocale::France)};
    for (const auto& [gewuenscht, stimme] : std::initializer_list<std::pair<QLocale, const char*>>{
             {QLocale(QLocale::English, QLocale::UnitedKingdom), "en_GB"},
             {QLocale(QLocale::English), "en_US"},
             {QLocale(QLocale::English, QLocale::Australia), "en_US"},
             {QLocale(QLocale::French, QLocale::Canada), "fr_FR"},
             {QLocale(QLocale::German, QLocale::Switzerland), "de_DE"},
             {QLocale(QLocale::Tibetan), nullptr},
         }) {
        const std::optional<QLocale> gewaehlt = StimmeWaehlen(vorhanden, gewuenscht);
        // name() uses the underscore form, such as "en_GB", unlike the bcp47Name form "en-GB" used
        // above.
        if (stimme)
            EXPECT_EQ(gewaehlt.value_or(QLocale::c()).name().toStdString(), stimme)
                << gewuenscht.bcp47Name().toStdString();
        else
            EXPECT_FALSE(gewaehlt);
    }
    // With no installed voices there is never a choice.
    EXPECT_FALSE(StimmeWaehlen({}, QLocale(QLocale::German)));
}

// Pieces are split at ';' and '/', trimmed, and joined with ". ". Round and square bracket notes
// are dropped, and an unclosed bracket runs to the end. Empty pieces vanish, so " la maison ;le
// foyer;; " becomes "la maison. le foyer", and a text that is only a note becomes "".
TEST(SprachtabelleTest, LoesungswoerterWerdenSaetze) {
    for (const auto& [text, gesprochen] : std::initializer_list<std::pair<QString, QString>>{
             {"house", "house"},
             {"house; home", "house. home"},
             {" la maison ;le foyer;; ", "la maison. le foyer"},
             {"la maison (f)", "la maison"},
             {"la maison (f) le foyer [m]", "la maison. le foyer"},
             {"he/she", "he. she"},
             {"(nur Erklärung)", ""},
             {"la maison (f", "la maison"},
             {";", ""},
             {"", ""},
         })
        EXPECT_EQ(Vorlesetext(text), gesprochen) << text.toStdString();
}

} // namespace
