/*
 * Tests the settings layer, which stores one section per card file plus a general section, and
 * reads each section into KarteiEinstellungen with defaults. The key table drives reading,
 * validation and the text form of each value. Tests write through the API or straight into the INI
 * file under the fixture's home folder, then read back through KarteiEinstellungen, Lesen or a raw
 * QSettings. They cover defaults, separate sections, stored text forms, section names with special
 * characters, invalid or hand-edited values, start counters and window positions.
 */
#include "settings/Einstellungen.h"
#include "common/Pfade.h"
#include "settings/KarteiEinstellungen.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace Einstellungen;

// Readable failures: every key with its value.
void PrintTo(const KarteiEinstellungen& E, std::ostream* Aus) {
    // googletest uses a PrintTo overload for the type when a comparison fails; walking the key
    // table prints every key with its text form, so the differing value can be found.
    for (const auto& s : KarteiSchlüsselTabelle())
        *Aus << "\n  " << s.Name.toStdString() << " = " << E.Text(s.Name).toStdString();
}

namespace {

class EinstellungenTest : public TestUmgebung {
protected:
    // Path of the INI file the settings are expected in, under the fixture's home folder.
    QString konfigurationsdatei() const { return heim.path() + "/.config/Paukwerk/Paukwerk.conf"; }
    // Overwrites the configuration file with raw bytes, creating its folder first; ASSERT_TRUE in
    // a void helper only leaves the helper, so the calling test goes on.
    void dateiSchreiben(const QByteArray& Inhalt) {
        QDir().mkpath(heim.path() + "/.config/Paukwerk");
        QFile f(konfigurationsdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Inhalt);
    }
};

// Reading a section that was never written gives the defaults and does not create the section.
TEST_F(EinstellungenTest, NeueKarteiHatDieVorgaben) {
    const KarteiEinstellungen e = KarteiEinstellungen::Lesen("Englisch");
    EXPECT_FALSE(AbschnittVorhanden("Englisch"));
    EXPECT_EQ(e, KarteiEinstellungen());
    EXPECT_EQ(e.Fachgröße, (std::array<int, 6>{0, 25, 50, 125, 200, 350}));
    EXPECT_EQ(e.Ruhezeit, (std::array<int, 6>{0, 1, 3, 6, 12, 24}));
    EXPECT_FALSE(e.Themengebiet);
    EXPECT_EQ(e.Muttersprache, "Deutsch");
    // No layout chosen: the desktop's own.
    EXPECT_EQ(e.TastaturLayoutFremdsprache, "");
    EXPECT_EQ(e.TastaturLayoutMuttersprache, "");
    EXPECT_EQ(e.StandardEingabeLektion, -1);
    EXPECT_EQ(e.VokabelnAmStück, 25);
    EXPECT_EQ(e.MinutenAmStück, 15);
    EXPECT_EQ(e.BlinkenBeiFüllgrad, 110);
    EXPECT_EQ(e.HilfeBuchstaben, 2);
    EXPECT_FALSE(e.AlleAlternativenBeantworten);
    EXPECT_EQ(e.AlternativenInProzent, "70%");
    EXPECT_TRUE(e.GroßKleinschreibung);
    EXPECT_FALSE(e.AkzenteNichtBeachten);
    EXPECT_FALSE(e.TippfehlerVerzeihen);
    EXPECT_FALSE(e.AntwortVorlesen);
    EXPECT_EQ(e.Lernrichtung, 1);
    EXPECT_FALSE(e.StartZeichentabelle);
    EXPECT_EQ(e.HGFarbeRichtig, 255u);
    EXPECT_EQ(e.SchriftFarbeFalsch, 16777215u);
    // The default images are paths in the program's data folder, not bare file names.
    EXPECT_EQ(e.BildRichtig, Pfade::Datenordner() + "/PW-Richtig.bmp");
    EXPECT_EQ(e.BildFalsch, Pfade::Datenordner() + "/PW-Falsch.bmp");
    EXPECT_EQ(e.Schriftgröße, 14);
    EXPECT_TRUE(e.Schriftschnitt);
}

// Each table name appears once, each default passes the key's own validity check, and a
// default-constructed object renders each key as exactly that default.
TEST_F(EinstellungenTest, TabelleNenntJedenSchlüsselEinmalInLeseReihenfolge) {
    const auto tabelle = KarteiSchlüsselTabelle();
    // Forty-six entries, the same number of keys that a single Schreiben stores, as checked
    // further down.
    ASSERT_EQ(tabelle.size(), 46u);
    EXPECT_EQ(tabelle.front().Name, "Themengebiet");
    EXPECT_EQ(tabelle[5].Name, "Fachgröße 1");
    EXPECT_EQ(tabelle.back().Name, "PW Schriftschnitt");
    QStringList namen;
    const KarteiEinstellungen vorgaben;
    for (const auto& s : tabelle) {
        EXPECT_FALSE(namen.contains(s.Name)) << s.Name.toStdString();
        namen << s.Name;
        EXPECT_TRUE(s.Gültig(s.Vorgabe)) << s.Name.toStdString();
        EXPECT_EQ(vorgaben.Text(s.Name), s.Vorgabe) << s.Name.toStdString();
    }
}

// Values written for one card file come back intact and do not leak into another card file's
// section.
TEST_F(EinstellungenTest, ZweiKarteienHabenGetrennteEinstellungen) {
    KarteiEinstellungen englisch;
    englisch.Lernrichtung = 0;
    englisch.Fachgröße[3] = 500;
    englisch.HGFarbeRichtig = 0x00FF00;
    englisch.Muttersprache = "Schwäbisch";
    englisch.Schreiben("Englisch");
    // Reading an absent section and writing it back creates a section that holds exactly the
    // defaults.
    KarteiEinstellungen::Lesen("Französisch").Schreiben("Französisch");

    EXPECT_EQ(KarteiEinstellungen::Lesen("Englisch"), englisch);
    const auto französisch = KarteiEinstellungen::Lesen("Französisch");
    EXPECT_EQ(französisch, KarteiEinstellungen());
    EXPECT_EQ(französisch.Lernrichtung, 1);

    // The options' reset: the section goes, every value is its default again.
    AbschnittLöschen("Englisch");
    EXPECT_FALSE(AbschnittVorhanden("Englisch"));
    EXPECT_TRUE(AbschnittVorhanden("Französisch"));
    EXPECT_EQ(KarteiEinstellungen::Lesen("Englisch"), KarteiEinstellungen());
}

// Inspects the raw INI: each value must be stored as a plain string in its text form, not as a
// typed QVariant.
TEST_F(EinstellungenTest, WerteStehenAlsTextInIhrerFormImSpeicher) {
    KarteiEinstellungen e;
    e.AlleAlternativenBeantworten = true;
    e.TastaturLayoutFremdsprache = "00000409";
    // Worked number: 0x0080FF is 33023 in decimal, the form expected in the file.
    e.SchriftFarbeRichtig = 0x0080FF; // orange as 0x00BBGGRR
    e.Themengebiet = true;
    e.StandardEingabeLektion = 101;
    e.Schreiben("Englisch");

    QSettings roh(konfigurationsdatei(), QSettings::IniFormat);
    roh.beginGroup("Englisch");
    // Booleans have two text forms: true is "-1" for "Alle Alternativen Beantworten" but "1" for
    // "Themengebiet"; untouched keys such as "Fachgröße 5" are stored with their defaults.
    const std::pair<const char*, const char*> erwartet[] = {
        {"Alle Alternativen Beantworten", "-1"},
        {"TastaturLayout Fremdsprache ID", "00000409"},
        {"Antwortfenster Schrift Farbe Richtig", "33023"},
        {"Themengebiet", "1"},
        {"Standard Eingabe-Lektion", "101"},
        {"Fachgröße 5", "350"},
        {"Alternativen in Prozent", "70%"},
        {"Meldungen Füllgrade & Mindestpausenzeiten", "1"}};
    for (const auto& [schlüssel, wert] : erwartet) {
        const QVariant v = roh.value(QString::fromUtf8(schlüssel));
        EXPECT_EQ(v.typeId(), QMetaType::QString) << schlüssel;
        EXPECT_EQ(v.toString(), QString::fromUtf8(wert)) << schlüssel;
    }
    // Writing the whole object stores all 46 keys, not only the changed ones.
    EXPECT_EQ(roh.allKeys().size(), 46);

    e.AlleAlternativenBeantworten = false;
    // With a key name, Schreiben stores only that key; false becomes "0".
    e.Schreiben("Englisch", "Alle Alternativen Beantworten");
    EXPECT_EQ(Lesen("Englisch", "Alle Alternativen Beantworten"), "0");
}

// Every name, including ones with slashes, backslashes, brackets, percent signs or the name
// General, must map to its own section; QSettings treats "/" as a group separator and "General" as
// its unnamed group in INI files.
TEST_F(EinstellungenTest, JederKarteinameIstEinEigenerAbschnitt) {
    const QStringList namen = {"Englisch",     "Englisch Vokabeln",
                               "Spanisch.alt", "Français (Übung)",
                               "[Latein]",     "General",
                               "a/b",          "a\\b",
                               "a%2Fb",        "100%",
                               "Allgemein x",  " Leer "};
    for (const QString& n : namen)
        Schreiben(n, "Muttersprache", "M " + n);
    Schreiben(Allgemein, "Datei 1", "/home/x/Englisch.PW");
    for (const QString& n : namen) {
        EXPECT_TRUE(AbschnittVorhanden(n)) << n.toStdString();
        EXPECT_EQ(Lesen(n, "Muttersprache"), "M " + n) << n.toStdString();
    }
    // Deleting "a/b" removes only that section: the look-alike names keep their values and no
    // section "a" appears.
    AbschnittLöschen("a/b");
    EXPECT_FALSE(AbschnittVorhanden("a/b"));
    EXPECT_EQ(Lesen("a\\b", "Muttersprache"), "M a\\b");
    EXPECT_EQ(Lesen("a%2Fb", "Muttersprache"), "M a%2Fb");
    EXPECT_FALSE(AbschnittVorhanden("a"));

    // Without a card file there is no section: nothing is read, written or deleted.
    Schreiben("", "Muttersprache", "x");
    // With an empty card file name, Lesen returns the given fallback, and the "x" written just
    // before is not found.
    EXPECT_EQ(Lesen("", "Muttersprache", "Vorgabe"), "Vorgabe");
    AbschnittLöschen("");
    // Deleting the empty name must leave the general section, with its recent-file entry, intact.
    EXPECT_EQ(ZuletztGeöffnet(1), "/home/x/Englisch.PW");
}

// Commas, edge blanks, "@Variant(", semicolons, equals signs, quotes, non-ASCII text and the empty
// string must come back unchanged; in INI form such values could otherwise be split into lists,
// quoted or parsed as variants.
TEST_F(EinstellungenTest, TexteMitSonderzeichenKommenUnverändertZurück) {
    const QStringList werte = {"/home/anna/Sprachen, alt/Englisch.PW",
                               " mit Blanks ",
                               "@Variant(kein)",
                               "a;b=c",
                               "Ünïcödé «»",
                               "\"zitiert\"",
                               ""};
    for (const QString& w : werte) {
        ZuletztGeöffnetSchreiben(2, w);
        EXPECT_EQ(ZuletztGeöffnet(2), w) << w.toStdString();
    }
}

// Any stored text that breaks its key's rule reads as the default; some keys accept only certain
// values, so 90% and size 24 are kept while 75% and 16 fall back, a three-digit layout ID is
// rejected while eight-digit ones (lower-case hex too) stay, and a 31-character mother tongue
// falls back.
TEST_F(EinstellungenTest, WerteDieNichtIhrerFormEntsprechenGebenDieVorgabe) {
    struct Fall {
        const char* schlüssel;
        const char* wert;
        QString erwartet; // as written back from memory
    };
    const Fall fälle[] = {
        {"Fachgröße 1", "abc", "25"},
        {"Fachgröße 2", "", "50"},
        {"Fachgröße 3", "5", "125"},       // below the minimum of 10
        {"Fachgröße 4", "99999", "200"},   // beyond 16 bits
        {"Fachgröße 5", " 1200 ", "1200"}, // blanks around a good number are fine
        {"Ruhezeit Fach 1", "0", "1"},
        {"Ruhezeit Fach 2", "2.5", "3"},
        {"Wieviel Vokabeln am Stück", "0", "25"},
        {"Wieviel Minuten am Stück", "121", "15"},
        {"Lernrichtung", "2", "1"},
        {"Lernrichtung", "0", "0"},
        {"Hilfe Buchstaben", "-1", "2"},
        {"Standard Eingabe-Lektion", "-2", "-1"},
        {"Themengebiet", "ja", "0"},
        {"Themengebiet", "-1", "1"}, // any non-zero number is true
        {"Alle Alternativen Beantworten", "True", "-1"},
        {"Alle Alternativen Beantworten", "1", "-1"},
        {"Alle Alternativen Beantworten", "vielleicht", "0"},
        {"Alternativen in Prozent", "75%", "70%"},
        {"Alternativen in Prozent", "90%", "90%"},
        {"PW Schriftgröße", "16", "14"},
        {"PW Schriftgröße", "24", "24"},
        {"Antwortfenster HG Farbe Richtig", "-1", "255"},
        {"Antwortfenster HG Farbe Falsch", "16777216", "0"},
        {"Antwortfenster HG Farbe Falsch", "&HFF00", "0"},
        {"TastaturLayout Fremdsprache ID", "407", ""},
        {"TastaturLayout Fremdsprache ID", "00000407", "00000407"},
        {"TastaturLayout Muttersprache ID", "0000040c", "0000040c"},
        {"Muttersprache", "", "Deutsch"},
        {"Muttersprache", "0123456789012345678901234567890", "Deutsch"},
        {"Muttersprache", "Schweizerdeutsch", "Schweizerdeutsch"},
        {"Start Zeichentabelle", "1", "1"},
        {"Start Zeichentabelle", "x", "0"},
    };
    for (const Fall& f : fälle) {
        // Clearing the section first keeps an earlier case's value from affecting this one.
        AbschnittLöschen("Englisch");
        Schreiben("Englisch", QString::fromUtf8(f.schlüssel), QString::fromUtf8(f.wert));
        EXPECT_EQ(KarteiEinstellungen::Lesen("Englisch").Text(QString::fromUtf8(f.schlüssel)),
                  f.erwartet)
            << f.schlüssel << " = '" << f.wert << "'";
    }
}

// Broken lines, an unclosed section header, a key-less line, percent-escaped keys, @Variant and
// @Rect values and invalid UTF-8 must load without crashing; valid entries are kept, bad ones fall
// back.
TEST_F(EinstellungenTest, HandBearbeiteteDateiGibtVorgabenOhneAbsturz) {
    dateiSchreiben("garbage line without equals\n"
                   "[Englisch\n"
                   "=nur Wert\n"
                   "[Englisch]\n"
                   "Muttersprache=Deutsch, Schweizerisch\n"
                   "Fachgr%F6%DFe%201=40\n"
                   "Fachgr%F6%DFe%202=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n"
                   "Lernrichtung=@Rect(1 2 3 4)\n"
                   "Ruhezeit%20Fach%201=\xff\xfe\x01\n"
                   "[Allgemein]\n"
                   "frmSuchen%20-%20Left=links\n"
                   "frmSuchen%20-%20Width=12000\n"
                   "%5BProgrammStart%5D=viele\n");
    const auto e = KarteiEinstellungen::Lesen("Englisch");
    EXPECT_EQ(e.Muttersprache, "Deutsch, Schweizerisch");
    // The percent-escaped key line is read as the key for index 1, so 40 is taken.
    EXPECT_EQ(e.Fachgröße[1], 40);
    // The @Variant value is not accepted as a number, leaving the default 50.
    EXPECT_EQ(e.Fachgröße[2], 50);
    // The @Rect value is likewise rejected, so the default direction 1 remains.
    EXPECT_EQ(e.Lernrichtung, 1);
    EXPECT_EQ(e.Ruhezeit[1], 1);
    EXPECT_EQ(KarteiEinstellungen::Lesen("Spanisch"), KarteiEinstellungen());
    // The readable width 12000 is used, while the non-numeric left value falls back to 3800 and
    // the other fields keep their defaults.
    EXPECT_EQ(FensterplatzLesen("frmSuchen"), (Fensterplatz{3800, 100, 12000, 5000}));
    // A program counter that is not a number counts as 0, so the next start counts as the first.
    EXPECT_EQ(Startzahl(ProgrammStartText()), 0);
    EXPECT_EQ(StartZählen("Version 2004.8.1"), "1'ten mal gestartet");

    // The length is passed explicitly so every byte of the literal is written; such a file still
    // reads as all defaults.
    dateiSchreiben(QByteArray("\x00\x01\x02[\xff]\n=\n\n", 9));
    EXPECT_EQ(KarteiEinstellungen::Lesen("Englisch"), KarteiEinstellungen());
}

// Each StartZählen raises the program counter and the named version's counter by one; the return
// value and the program entry read "N'ten mal gestartet", the version entry "N mal gestartet".
TEST_F(EinstellungenTest, StartzählerZählenJedeUndDieseVersion) {
    EXPECT_EQ(ProgrammStartText(), "0");
    EXPECT_EQ(StartZählen("Version 2004.8.1"), "1'ten mal gestartet");
    EXPECT_EQ(Lesen(Allgemein, "[Version 2004.8.1]"), "1 mal gestartet");
    EXPECT_EQ(StartZählen("Version 2004.8.1"), "2'ten mal gestartet");
    EXPECT_EQ(Lesen(Allgemein, "[ProgrammStart]"), "2'ten mal gestartet");
    EXPECT_EQ(Lesen(Allgemein, "[Version 2004.8.1]"), "2 mal gestartet");
    // A new version starts its own counter while the program counter goes on.
    EXPECT_EQ(StartZählen("Version 2004.9.0"), "3'ten mal gestartet");
    EXPECT_EQ(Lesen(Allgemein, "[Version 2004.9.0]"), "1 mal gestartet");

    // Startzahl reads digits after leading blanks; text that starts with anything else gives 0,
    // and an overlong number is capped at 999999999.
    EXPECT_EQ(Startzahl("15'ten mal gestartet"), 15);
    EXPECT_EQ(Startzahl("  7 mal"), 7);
    EXPECT_EQ(Startzahl("x7"), 0);
    EXPECT_EQ(Startzahl("99999999999'ten"), 999999999);
}

// Each window has its own default position; several have 0 for width and height, while the list
// and search windows have sizes.
TEST_F(EinstellungenTest, FensterplätzeHabenIhreVorgaben) {
    struct Fall {
        const char* fenster;
        Fensterplatz platz;
    };
    const Fall fälle[] = {
        {"frmPaukwerk", {1000, 1800, 0, 0}},         {"frmAntwort", {3800, 50, 0, 0}},
        {"frmOptions", {4000, 100, 0, 0}},           {"frmStatistik", {100, 100, 0, 0}},
        {"frmZeichentabelle", {19000, 100, 0, 0}},   {"frmSuchen", {3800, 100, 9000, 5000}},
        {"frmAuflisten", {1000, 1000, 13000, 6000}}, {"frmBearbeiten", {3000, 3000, 6000, 2800}},
    };
    for (const Fall& f : fälle)
        EXPECT_EQ(FensterplatzLesen(f.fenster, 24200), f.platz) << f.fenster;

    FensterplatzSchreiben("frmAuflisten", {1, 2, 3000, 4000});
    FensterplatzSchreiben("frmOptions", {5, 6, 7, 8});
    EXPECT_EQ(FensterplatzLesen("frmAuflisten"), (Fensterplatz{1, 2, 3000, 4000}));
    // frmOptions keeps only left and top: its width and height read back as 0, and no width key is
    // stored, while frmAuflisten keeps all four values.
    EXPECT_EQ(FensterplatzLesen("frmOptions"), (Fensterplatz{5, 6, 0, 0}));
    EXPECT_EQ(Lesen(Allgemein, "frmAuflisten - Height"), "4000");
    EXPECT_EQ(Lesen(Allgemein, "frmOptions - Width", "fehlt"), "fehlt");
}

} // namespace
