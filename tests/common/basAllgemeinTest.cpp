/*
 * Tests the non-GUI helpers. These cover box names from the shared card-file connection cDBPW,
 * direction signs and names, the info text about a card, duration texts, path shortening for
 * menus, and DateiKopieren. ScriptedDialoge stands in for the user in the copy tests, so every
 * question is scripted and logged. The fixtures release the shared connection, reset the current
 * settings and clear the copy display, so no state carries over between tests.
 */
#include "common/basAllgemein.h"
#include "cardfile/clsDatenbank.h"
#include "settings/KarteiEinstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>

namespace {

class basAllgemeinTest : public TestUmgebung {
protected:
    void TearDown() override {
        // The shared connection and the settings are reset before the base TearDown runs.
        cDBPWFreigeben();
        Einstellungen::Aktuell() = KarteiEinstellungen();
        TestUmgebung::TearDown();
    }
};

TEST_F(basAllgemeinTest, FachnamenKommenAusDerKartei) {
    // With no card file open, every lookup yields an empty name.
    EXPECT_EQ(FachName(1), "") << "keine Kartei offen";
    EXPECT_EQ(KarteiName(), "");
    ASSERT_TRUE(cDBPW().DBOpen(neueKartei("Englisch.PW"), true));
    EXPECT_EQ(KarteiName(), "Englisch");
    EXPECT_EQ(FachName(0), "Eingabefach");
    EXPECT_EQ(FachName(3), "Lernfach 3");
    EXPECT_EQ(FachName(6), "Lexikon");
    // Valid numbers here are 0 to 6 and 11; anything else, such as 7, -1 or 88, gives an empty
    // string.
    EXPECT_EQ(FachName(11), "1:1 in die gleichen Fächer importieren");
    EXPECT_EQ(FachName(7), "");
    EXPECT_EQ(FachName(-1), "");
    EXPECT_EQ(FachName(88), "");
    EXPECT_EQ(FachNummer("Lernfach 5"), 5);
    EXPECT_EQ(FachNummer("Lexikon"), 6);
    EXPECT_EQ(FachNummer(" - "), 0);
    // A name with an apostrophe must not break the lookup; unknown names give 0.
    EXPECT_EQ(FachNummer("O'Neill's Fach"), 0);
    EXPECT_EQ(FachNummer(""), 0);
    // The lookups alternate without disturbing each other's row set.
    EXPECT_EQ(FachName(2), "Lernfach 2");

    // Another card file with other box names: they are read anew.
    const QString andere = neueKartei("Latein.PW");
    {
        // A separate connection renames a box and is closed at the end of the block, before the
        // shared connection is pointed at the same file.
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(andere, true));
        db.Execute("UPDATE Fächer SET Fachname = 'Erstes Fach' WHERE Fachnummer = 1");
    }
    ASSERT_TRUE(cDBPW().DBOpen(andere, true));
    EXPECT_EQ(KarteiName(), "Latein");
    EXPECT_EQ(FachName(1), "Erstes Fach");
    EXPECT_EQ(FachNummer("Erstes Fach"), 1);
    // The old card file's names are gone: "Lernfach 1" no longer resolves.
    EXPECT_EQ(FachNummer("Lernfach 1"), 0);
}

TEST_F(basAllgemeinTest, RichtungenHabenZeichenAbfrageUndNamen) {
    EXPECT_EQ(RichtungsZeichen(1), "»");
    EXPECT_EQ(RichtungsZeichen(0), "«");
    // Only 1 and 0 are directions; any other value gives an empty sign and an empty query name.
    EXPECT_EQ(RichtungsZeichen(2), "");
    EXPECT_EQ(RichtungsZeichen(-1), "");
    EXPECT_EQ(LernkartenAbfrage(1), "Lernkarten»");
    EXPECT_EQ(LernkartenAbfrage(0), "Lernkarten«");
    EXPECT_EQ(LernkartenAbfrage(2), "");

    EXPECT_EQ(RichtungsName("Deutsch", "Englisch", false), "Deutsch/Englisch");
    EXPECT_EQ(RichtungsName("Deutsch", "Englisch", true), "Englisch/Deutsch");
    // Themengebiet swaps the language names for generic ones. TearDown resets it.
    Einstellungen::Aktuell().Themengebiet = true;
    EXPECT_EQ(RichtungsName("Deutsch", "Geschichte", false), "Frage/Antwort");
    EXPECT_EQ(RichtungsName("Deutsch", "Geschichte", true), "Antwort/Frage");
}

TEST_F(basAllgemeinTest, KarteikartenInfoNenntKarteDatenUndZähler) {
    const QDateTime eingabe(QDate(2003, 5, 24), QTime(0, 43, 12));
    const QDateTime gelernt(QDate(2026, 12, 6), QTime(17, 5));
    KarteikartenSatz karte;
    karte.Nr = 4711;
    karte.Lektion = "O'Neill";
    karte.Eingabedatum = eingabe;
    karte.LetztesLerndatum = gelernt;
    karte.Richtig = 3;
    karte.Falsch = 1;
    // The parts are joined with "\r". Day, month and hour have no leading zero, but minutes always
    // have two digits, as in "0:43" and "17:05".
    const QString kopf = "Diese Karteikarte hat die Schlüsselnummer: 4711 und befindet sich in "
                         "Lektion: O'Neill.\r";
    const QString gelerntText = "Die Karteikarte wurde am 24.5.2003 um 0:43 in den Paukwerk "
                                "eingegeben und am 6.12.2026 um 17:05 zuletzt gelernt.";
    EXPECT_EQ(KarteikartenInfo(karte),
              kopf + gelerntText +
                  "\rNachdem diese Karteikarte das erste Mal Fach 1 verlassen hat wurde sie 3 "
                  "mal richtig und 1 mal falsch beantwortet.");

    karte.Richtig = karte.Falsch = 0;
    EXPECT_EQ(KarteikartenInfo(karte),
              kopf + gelerntText + "\rDie Karteikarte wurde noch nie richtig beantwortet.");

    // A count of -1 means the counters are unknown, so their sentence is left out.
    karte.Richtig = karte.Falsch = -1; // the counters are not known: no sentence about them
    EXPECT_EQ(KarteikartenInfo(karte), kopf + gelerntText);

    // Nr 0 drops the heading with the number and the lesson.
    karte.Nr = 0; // no heading
    EXPECT_EQ(KarteikartenInfo(karte), gelerntText);

    // Never learned: no counters, even when they are not 0.
    karte.Nr = 12;
    karte.Lektion = "Standardlektion";
    // A last-learned date equal to the entry date counts as never learned, and that sentence
    // replaces both the date text and the counters.
    karte.LetztesLerndatum = eingabe;
    karte.Richtig = 5;
    karte.Falsch = 2;
    EXPECT_EQ(KarteikartenInfo(karte),
              "Diese Karteikarte hat die Schlüsselnummer: 12 und befindet sich in Lektion: "
              "Standardlektion.\rDie Karteikarte ist am 24.5.2003 um 0:43 in den Paukwerk "
              "eingegeben worden, wurde aber noch nie gelernt.");
}

TEST_F(basAllgemeinTest, DauerTextInStundenUndMinuten) {
    // Durations are given in days.
    const double minute = 1.0 / 1440, sekunde = 1.0 / 86400;
    const std::pair<double, const char*> fälle[] = {
        {90 * minute, "1 Stunde und 30 Minuten"},
        {120 * minute, "2 Stunden"},
        {minute, "1 Minute"},
        {40 * sekunde, "unter einer Minute"},
        {0, "unter einer Minute"},
        {-minute, "unter einer Minute"},
        {1 + 125 * minute, "26 Stunden und 5 Minuten"},
        {60 * minute, "1 Stunde"},
        {61 * minute, "1 Stunde und 1 Minute"},
        {59 * minute + 59 * sekunde, "59 Minuten"},
        {1.5, "36 Stunden"},
        // 36 sums of 100 seconds: an hour even where the sum in days falls just short of it
        {[] {
             // Floating-point rounding can leave this sum just under 1/24 day. DauerText must
             // still report a full hour while truncating the 59:59 case above.
             double summe = 0;
             for (int i = 0; i < 36; ++i)
                 summe += 100.0 / 86400;
             return summe;
         }(),
         "1 Stunde"},
    };
    for (const auto& [dauer, text] : fälle)
        EXPECT_EQ(DauerText(dauer), QString::fromUtf8(text)) << dauer;
    // The ending is added for any count but 1, including 0.
    EXPECT_EQ(Mehrzahl("en", 1), "");
    EXPECT_EQ(Mehrzahl("en", 0), "en");
    EXPECT_EQ(Mehrzahl("n", 2), "n");
}

TEST_F(basAllgemeinTest, PfadKürzenFürMenüs) {
    const QString karten = QDir::homePath() + "/Paukwerk";
    const struct {
        QString pfad;
        int schwelle, behalten, ende;
        QString erwartet;
    } fälle[] = {
        {"/home/anna/Eigene Dateien/Sprachen/Englisch.PW", 30, 9, 0, "/home/ann.../Englisch.PW"},
        {"/daten/Englisch.PW", 30, 9, 0, "/daten/Englisch.PW"},
        {"/daten/123456789012345/abc.PW", 30, 9, 0, "/daten/123456789012345/abc.PW"},
        {karten + "/Englisch.PW", 30, 9, 0, "Englisch.PW"},
        {karten + "/Latein/Vokabeln.PW", 30, 9, 0, "Latein/Vokabeln.PW"},
        {QDir::homePath() + "/PAUKWERK/Englisch.PW", 30, 9, 0, "Englisch.PW"},
        {karten + "-alt/Englisch.PW", 300, 9, 0, karten + "-alt/Englisch.PW"},
        {"/home/anna/Eigene Dateien/Sprachen/Englisch.PW", 30, 9, 12, "/home/ann......"},
        {QString(40, 'x'), 30, 9, 0, QString(40, 'x')}, // no folder at all
    };
    for (const auto& f : fälle)
        EXPECT_EQ(PfadKürzen(f.pfad, f.schwelle, f.behalten, f.ende), f.erwartet)
            << f.pfad.toStdString();
}

class DateiKopierenTest : public TestUmgebung {
protected:
    QByteArray inhalt(const QString& Pfad) {
        QFile f(Pfad);
        // "fehlt" stands for an unreadable file, so a missing target never equals real content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("fehlt");
    }
    void TearDown() override {
        setKopierAnzeige(nullptr);
        TestUmgebung::TearDown();
    }
    // Held by the fixture, so any answer a test leaves unused is reported when that test ends.
    ScriptedDialoge dialoge;
};

TEST_F(DateiKopierenTest, StillErsetztOhneFrage) {
    const QString quelle = datei("Englisch.PW", "neu");
    const QString ziel = datei("Englisch.bac", "alt");
    // With dialogs off, an existing target is replaced without asking, and nothing is logged.
    EXPECT_TRUE(DateiKopieren(quelle, ziel, false));
    EXPECT_EQ(inhalt(ziel), "neu");
    EXPECT_TRUE(DateiKopieren(quelle, pfad("Kopie.PW"), false));
    EXPECT_EQ(inhalt(pfad("Kopie.PW")), "neu");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

TEST_F(DateiKopierenTest, MitDialogenFragtVorDemErsetzen) {
    const QString quelle = datei("Englisch.PW", "neu");
    const QString ziel = datei("Englisch.bac", "alt");
    dialoge.nein();
    // An existing target brings a Yes/No question; No keeps the old content and returns false.
    EXPECT_FALSE(DateiKopieren(quelle, ziel, true));
    EXPECT_EQ(inhalt(ziel), "alt");
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_TRUE(
        dialoge.aufrufe()[0].text.startsWith("Die Datei '" + ziel + "' ist schon vorhanden."));

    dialoge.ja();
    EXPECT_TRUE(DateiKopieren(quelle, ziel, true));
    EXPECT_EQ(inhalt(ziel), "neu");
    // A new target needs no question.
    EXPECT_TRUE(DateiKopieren(quelle, pfad("Neu.PW"), true));
    // Only the copy onto an existing target asked; the new target added no call.
    EXPECT_EQ(dialoge.aufrufe().size(), 2u);
}

TEST_F(DateiKopierenTest, AbbruchLässtDasZielUnverändert) {
    struct Abbrechen : KopierAnzeige {
        // A display whose progress callback returns false, which cancels the copy at its first
        // progress report.
        bool Fortschritt(qint64, qint64) override { return false; }
    };
    setKopierAnzeige([](const QString&, const QString&) { return std::make_unique<Abbrechen>(); });
    const QString quelle = datei("Englisch.PW", QByteArray(3 << 20, 'k'));
    const QString ziel = datei("Englisch.bac", "alt");
    // A silent copy creates no display, so it cannot be cancelled and overwrites the target.
    EXPECT_TRUE(DateiKopieren(quelle, ziel, false)) << "still: keine Anzeige, kein Abbruch";
    // Restores the old target content, which the silent copy overwrote.
    datei("Englisch.bac", "alt");
    dialoge.ja();
    EXPECT_FALSE(DateiKopieren(quelle, ziel, true));
    EXPECT_EQ(inhalt(ziel), "alt");
    // Hidden files count too, so a leftover temporary file would raise the number above source
    // plus target.
    EXPECT_EQ(QDir(heim.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "keine halbe Kopie übrig";
}

TEST_F(DateiKopierenTest, FehlschlagWirdGemeldetUndNichtAlsErfolg) {
    const QString quelle = datei("Englisch.PW", "neu");
    dialoge.ok();
    EXPECT_FALSE(DateiKopieren(pfad("fehlt.PW"), pfad("Kopie.PW"), false));
    dialoge.ok();
    // The target's folder does not exist; the first failure was a missing source. Each failure
    // shows one message, confirmed with OK.
    EXPECT_FALSE(DateiKopieren(quelle, pfad("kein Ordner/Kopie.PW"), false));
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe()[1].symbol, Dialoge::Symbol::Stopp);
    EXPECT_TRUE(
        dialoge.aufrufe()[1].text.startsWith("Die Datei '" + quelle + "' konnte nicht nach '" +
                                             pfad("kein Ordner/Kopie.PW") + "' kopiert werden:\r"));
    EXPECT_FALSE(QFile::exists(pfad("Kopie.PW")));
}

// Run by common_volle_platte on a 2 MB file system: a copy that does not fit says why in
// German and leaves neither a half copy nor a changed target.
TEST_F(DateiKopierenTest, VolleFestplatteSagtWarum) {
    const QString platte = qEnvironmentVariable("PAUKWERK_KLEINE_PLATTE");
    if (platte.isEmpty())
        GTEST_SKIP() << "nur auf der kleinen Platte";
    const QString quelle = datei("Englisch.PW", QByteArray(3 << 20, 'k'));
    const QString ziel = platte + "/Englisch.bac";
    QFile alt(ziel);
    // The target already holds three bytes, which must survive the failed copy.
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly) && alt.write("alt") == 3);
    alt.close();
    dialoge.ok();
    EXPECT_FALSE(DateiKopieren(quelle, ziel, false));
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_TRUE(dialoge.aufrufe()[0].text.endsWith(
        "\rAuf dem Datenträger ist nicht mehr genug Platz frei."))
        << dialoge.aufrufe()[0].text.toStdString();
    EXPECT_EQ(inhalt(ziel), "alt");
    // Only the old target is left on the small file system; no partial copy remains.
    EXPECT_EQ(QDir(platte).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
