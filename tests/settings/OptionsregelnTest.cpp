// The options dialog's rules without a window, and the reset of a card file's options.
#include "settings/Optionsregeln.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/TestUmgebung.h"

using Dialoge::Symbol;
using Optionsregeln::Zahlenfeld;

namespace {

// The messages are compared word for word, so any change to the texts must be made here as well.
const QString FachZuKlein =
    "Das Fassungsvermögen eines Lernfaches muss mindestens 10 Karteikarten haben";
const QString FachZuGroß =
    "Das Fassungsvermögen eines Lernfaches sollte 1000 Karteikarten nicht wesentlich überschreiten";
const QString Einheit = "Gültige Werte sind ganze Zahlen von 10 und 200 Karteikarten.";
const QString Minuten = "Gültige Werte sind von 5 und 120 Minuten.";
const QString Füllgrad = "Gültige Werte sind ganze Zahlen von 100 und 999 % Füllgrad.";
const QString Ruhe = "Die Lernpausenzeit muss mindestens 1 Tag, sollte aber 1000 Tage nicht "
                     "wesentlich überschreiten";

// Each case gives the field, the typed text, the value kept, the message and its symbol.
TEST(Optionsregeln, FelderWerdenBeimVerlassenGeprüft) {
    struct Fall {
        Zahlenfeld feld;
        const char* text;
        int wert;
        QString meldung;
        Symbol zeichen;
    };
    // Non-numbers read as 0, so box size "abc" becomes 10 with the too-small note. A box above
    // 1000 is kept and only warned about, the learning unit is held to 10 to 200 with the
    // exclamation symbol, and a rest time below 1 is raised silently. "7 Tage" reads as 7.
    const Fall fälle[] = {
        {Zahlenfeld::Fachgröße, "40", 40, {}, Symbol::Keins},
        {Zahlenfeld::Fachgröße, "5", 10, FachZuKlein, Symbol::Information},
        {Zahlenfeld::Fachgröße, "abc", 10, FachZuKlein, Symbol::Information},
        {Zahlenfeld::Fachgröße, "1500", 1500, FachZuGroß, Symbol::Information},
        {Zahlenfeld::Lerneinheit, "-5", 10, Einheit, Symbol::Ausruf},
        {Zahlenfeld::Lerneinheit, "250", 200, Einheit, Symbol::Ausruf},
        {Zahlenfeld::Lerneinheit, "200", 200, {}, Symbol::Keins},
        {Zahlenfeld::MinutenAmStück, "4", 5, Minuten, Symbol::Ausruf},
        {Zahlenfeld::MinutenAmStück, "121", 120, Minuten, Symbol::Ausruf},
        {Zahlenfeld::FüllgradBlinken, "99", 100, Füllgrad, Symbol::Ausruf},
        {Zahlenfeld::FüllgradBlinken, "99999", 999, Füllgrad, Symbol::Ausruf},
        {Zahlenfeld::Ruhezeit, "0", 1, {}, Symbol::Keins},
        {Zahlenfeld::Ruhezeit, " ", 1, {}, Symbol::Keins},
        {Zahlenfeld::Ruhezeit, "7 Tage", 7, {}, Symbol::Keins},
        {Zahlenfeld::Ruhezeit, "1001", 1001, Ruhe, Symbol::Information},
    };
    for (const Fall& f : fälle) {
        const Optionsregeln::Prüfung p = Optionsregeln::Prüfen(f.feld, f.text);
        EXPECT_EQ(p.Wert, f.wert) << f.text;
        EXPECT_EQ(p.Meldung, f.meldung) << f.text;
        EXPECT_EQ(p.Zeichen, f.zeichen) << f.text;
    }
}

TEST(Optionsregeln, ZahlAusDemTextanfangInDen16BitBereich) {
    // Zahl reads only the digits at the start of the text, after any spaces and with a sign. Text
    // that starts with no number gives 0, and an overflow stops at 32767.
    EXPECT_EQ(Optionsregeln::Zahl("12abc"), 12);
    EXPECT_EQ(Optionsregeln::Zahl("abc12"), 0);
    EXPECT_EQ(Optionsregeln::Zahl(" -3"), -3);
    EXPECT_EQ(Optionsregeln::Zahl("99999999999999999999"), 32767);
}

TEST(Optionsregeln, Fach1SchlägtDieAnderenFächerUndDieLerneinheitVor) {
    using V = std::array<int, 6>;
    // Element 0 is the learning unit, the value of box 1 capped at 200. Boxes 1 to 5 are box 1
    // times 1, 2, 5, 8 and 14: for 25 that is 25, 50, 125, 200 and 350.
    EXPECT_EQ(Optionsregeln::FachgrößenVorschlag(25), (V{25, 25, 50, 125, 200, 350}));
    EXPECT_EQ(Optionsregeln::FachgrößenVorschlag(40), (V{40, 40, 80, 200, 320, 560}));
    EXPECT_EQ(Optionsregeln::FachgrößenVorschlag(300), (V{200, 300, 600, 1500, 2400, 4200}));
    // Four digits per field: a proposal never overflows the field or the 16-bit setting.
    EXPECT_EQ(Optionsregeln::FachgrößenVorschlag(9999), (V{200, 9999, 9999, 9999, 9999, 9999}));
}

TEST(Optionsregeln, LayoutKennungHatAchtGroßeHexziffern) {
    // The id is zero-padded to eight digits and written with upper-case letters.
    EXPECT_EQ(Optionsregeln::LayoutKennung(0x40c), "0000040C");
    EXPECT_EQ(Optionsregeln::LayoutKennung(0x1809), "00001809");
}

class OptionenZurücksetzen : public TestUmgebung {};

TEST_F(OptionenZurücksetzen, NurDieKarteischlüsselVerschwinden) {
    // A card file named "Allgemein.PW" shares its section with the program-wide keys.
    for (const QString& abschnitt : {Einstellungen::Allgemein, QString("Englisch")}) {
        Einstellungen::Schreiben(abschnitt, "Fachgröße 1", "40");
        Einstellungen::Schreiben(abschnitt, "Lernrichtung", "0");
    }
    Einstellungen::FensterplatzSchreiben("frmOptions", {30, 45, 0, 0});
    Einstellungen::ZuletztGeöffnetSchreiben(1, "/home/x/Allgemein.PW");
    Einstellungen::StartZählen("Version 1.0.0");

    // Resetting "Allgemein" returns its card keys to the defaults but keeps the window place, the
    // recent files and the start count. Resetting "Englisch" removes the whole section.
    KarteiEinstellungen::Zurücksetzen(Einstellungen::Allgemein);
    KarteiEinstellungen::Zurücksetzen("Englisch");

    EXPECT_EQ(KarteiEinstellungen::Lesen(Einstellungen::Allgemein), KarteiEinstellungen());
    EXPECT_FALSE(Einstellungen::AbschnittVorhanden("Englisch"));
    EXPECT_EQ(Einstellungen::FensterplatzLesen("frmOptions"),
              (Einstellungen::Fensterplatz{30, 45}));
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1), "/home/x/Allgemein.PW");
    // One StartZählen call gives a count of 1.
    EXPECT_EQ(Einstellungen::ProgrammStartText(), "1'ten mal gestartet");
}

} // namespace
