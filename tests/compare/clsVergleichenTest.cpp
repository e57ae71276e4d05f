/*
 * Tests clsVergleichen from outside: each case picks a mode, a case setting and the alternative
 * rules, calls Los with a card side and a second text, then reads Richtig, the word counters,
 * Erklärung, NachsichtText and any code sent through the Fehler signal. Modes 0 to 2 search a
 * side, mode 3 judges a typed answer, mode 5 splits and counts, and the values -1, 6 and 1000 only
 * check syntax. Vergleich pairs one instance with a QSignalSpy on Fehler, so a case can demand at
 * most one code per Los. Some tests call Los repeatedly on one instance and rely on what earlier
 * calls left behind.
 */
#include "compare/clsVergleichen.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace {

// "w1; w2; ...; wN"
QString wortliste(int Anzahl) {
    // Joins "w1" to "wAnzahl" with "; ", giving Anzahl words and Anzahl - 1 separators; an Anzahl
    // of 0 gives an empty string. The tests use it to reach the 98-word split limit and to build
    // answers that match the first words of a list.
    QStringList w;
    for (int i = 1; i <= Anzahl; ++i)
        w << QStringLiteral("w%1").arg(i);
    return w.join(QStringLiteral("; "));
}

// A comparison object with the rules of a new card file: 70 %, limit on, all-rule off.
struct Vergleich {
    clsVergleichen v;
    // Declared after v, so v already exists when the spy connects to it. From then on, every
    // Fehler that v emits is recorded, with the code as its first argument.
    QSignalSpy fehler{&v, &clsVergleichen::Fehler};

    // Mode and case are set first, then the rules. Tests that need other rules call AlternativModi
    // again after construction, and those values take the place of these.
    explicit Vergleich(int Modus, bool Gross = false) {
        v.setVergleichsModus(Modus);
        v.setGrossKleinschreibung(Gross);
        v.AlternativModi(false, QStringLiteral("70%"), 1);
    }
    // The one Fehler code of the last Los, or none; fails when more than one was raised.
    std::optional<int> los(const QString& Wörter, const QString& EinWort, bool* Ergebnis) {
        // Cleared first, so that codes from an earlier Los on the same instance are not counted
        // again.
        fehler.clear();
        *Ergebnis = v.Los(Wörter, EinWort);
        // A second code fails the test, but the first one is still returned.
        EXPECT_LE(fehler.count(), 1);
        if (fehler.isEmpty())
            return std::nullopt;
        // Takes the first recorded emission, then its first argument, which is the code.
        return fehler.first().first().toInt();
    }
};

TEST(clsVergleichen, AnfangswerteSindDieEinerNeuenInstanz) {
    clsVergleichen v;
    // There are two default separator sets. The first splits solution words; the second, longer
    // one is the boundary set for whole words and ends with a space.
    EXPECT_EQ(v.TrennzeichenLösungswort(), QStringLiteral(";/(["));
    EXPECT_EQ(v.TrennzeichenGanzesWort(), QString::fromUtf8(";/([\xC2\xA8\",- "));
    EXPECT_FALSE(v.GrossKleinschreibung());
    EXPECT_EQ(v.VergleichsModus(), 0);
    EXPECT_FALSE(v.Richtig());
    EXPECT_EQ(v.LösungsWörter(), 0);
    EXPECT_EQ(v.EingabeWörter(), 0);
    EXPECT_EQ(v.RichtigZähler(), 0);
    EXPECT_TRUE(v.Erklärung().isEmpty());
}

// Mode 5: how a card side splits, or which Fehler stops it.
TEST(clsVergleichen, ZerlegenZähltWörterOderMeldetFehler) {
    // In every case exactly one of Anzahl and Fehler is given: Anzahl where the split succeeds,
    // Fehler where it must fail.
    struct Fall {
        QString Text;
        std::optional<int> Anzahl;
        std::optional<int> Fehler;
    };
    // 98 words is the most a side may hold: wortliste(99) fails with code 2, and so does a list of
    // 150.
    const QString buchstaben98 = wortliste(98);
    // For example, "a/b [c] d" splits at "/" and at the bracket into a, b and d, 3 words, because
    // "[c]" is an explanation. "to go" stays 1 word because a space does not split solution words.
    // ";" plus 98 words plus ";;(Erklärung);" still counts 98, so empty words and explanations do
    // not reach the limit.
    const Fall fälle[] = {
        {"a/b [c] d", 3, {}},
        {"a;;b", 2, {}},
        {";", {}, 1},
        {"   ", {}, 1},
        {"", {}, 1},
        {"(nur eine Erklärung)", {}, 1},
        {"[a] (b)", {}, 1},
        {"(der) Tisch", 1, {}},
        {"Tisch (der)", 1, {}},
        {"to go", 1, {}},
        {"  a ;  b  ", 2, {}},
        // separators at the ends, empty words are not counted
        {";/a/;", 1, {}},
        {"a (b) c", 2, {}},
        // brackets do not nest: the first closing bracket ends the explanation
        {"a (b (c) d) e", 2, {}},
        {"a [b (c] d", 2, {}},
        {"Haus)", 1, {}},
        {"Haus (Gebäude", {}, 3},
        {"Haus [Gebäude", {}, 3},
        {"Haus (Gebäude]", {}, 3},
        {"a\rb", {}, 4},
        {"a\nb", {}, 4},
        {"a\r\nb", {}, 4},
        {"  a  \r", {}, 4},
        {buchstaben98, 98, {}},
        {";" + buchstaben98 + ";;(Erklärung);", 98, {}},
        {wortliste(99), {}, 2},
        {wortliste(150), {}, 2},
        // the 99th word stops the split before the open bracket behind it is seen
        {wortliste(99) + " (offen", {}, 2},
        {buchstaben98 + " (offen", {}, 3},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.Text.left(60).toStdString());
        // A fresh instance per case, so no count from the case before can pass for this one.
        Vergleich z(clsVergleichen::ModusZählen);
        bool ergebnis = false;
        // The second text is not compared in this mode but must still be given; the next test
        // shows that in syntax mode a blank one gives code 1.
        const auto fehler = z.los(f.Text, "irgendwas", &ergebnis);
        EXPECT_EQ(fehler, f.Fehler);
        // Los returns true exactly when no code was raised.
        EXPECT_EQ(ergebnis, !f.Fehler.has_value());
        if (f.Anzahl) {
            EXPECT_EQ(z.v.LösungsWörter(), *f.Anzahl);
        }
    }
}

TEST(clsVergleichen, SyntaxprüfungUndZählenBrauchenEinenPlatzhalter) {
    // "Haus; Heim" passes the syntax check and leaves LösungsWörter at 0, while "  " as second
    // text fails with code 1, although nothing is compared with it.
    Vergleich z(clsVergleichen::ModusSyntax);
    bool ergebnis = false;
    EXPECT_EQ(z.los("Haus; Heim", "irgendwas", &ergebnis), std::nullopt);
    EXPECT_TRUE(ergebnis);
    EXPECT_EQ(z.v.LösungsWörter(), 0) << "only mode 5 counts";
    EXPECT_EQ(z.los("Haus; Heim", "  ", &ergebnis), 1);
    EXPECT_FALSE(ergebnis);
}

TEST(clsVergleichen, EigeneTrennzeichen) {
    Vergleich z(clsVergleichen::ModusZählen);
    bool ergebnis = false;
    // The new set replaces the default. With "," alone, "a,b;c, (d)" splits into "a", "b;c" and "
    // (d)", 3 words.
    z.v.setTrennzeichenLösungswort(",");
    z.los("a,b;c, (d)", "x", &ergebnis);
    EXPECT_EQ(z.v.LösungsWörter(), 3) << "\"(\" is no separator any more, so no explanation";
    // With an empty set nothing splits, so "a;b/c" is 1 word.
    z.v.setTrennzeichenLösungswort("");
    z.los("a;b/c", "x", &ergebnis);
    EXPECT_EQ(z.v.LösungsWörter(), 1);
}

// Modes 0 to 2: search texts against one card side.
TEST(clsVergleichen, SuchenFindetTexteGanzeWörterUndLösungen) {
    struct Fall {
        int Modus;
        bool Gross;
        QString Seite;
        QString Suchtext;
        bool Richtig;
    };
    // Mode 0 finds a substring after trimming, e.g. "  haus " in " Haushalt ", but not "alt"
    // inside "(alt)", while "heim" behind "[alt]" is still found. Mode 1 accepts a hyphen, comma
    // or quote as a word boundary. Mode 2 needs a whole solution word: "Haus" is not found in the
    // solution word "ein Haus", while "tisch" is found in "(der) Tisch" once the explanation is
    // dropped.
    const Fall fälle[] = {
        {0, false, "Haushalt", "haus", true},
        {0, true, "Haushalt", "haus", false},
        {0, true, "Haushalt", "Haus", true},
        {0, false, " Haushalt ", "  haus ", true},
        {0, false, "Haus (alt)", "alt", false},
        {0, false, "Haus [alt] Heim", "heim", true},
        {0, false, "Äpfel", "äPFEL", true},
        {0, false, "Ǆ éç ÿ", "ǆ ÉÇ Ÿ", true},
        // ß stays one letter when case is ignored; its capital ẞ is the same letter
        {0, false, "Straße", "STRASSE", false},
        {0, false, "Straße", "strasse", false},
        {0, false, "Strasse", "straße", false},
        {0, false, "Straße", "STRAßE", true},
        {0, false, "Straße", "STRAẞE", true},
        {0, false, "Fußball", "ssb", false},
        {0, true, "Straße", "STRASSE", false},
        {2, false, "Maße; Masse", "MASSE", true},
        {2, false, "Maße", "MASSE", false},
        {1, false, "ein Haus", "Haus", true},
        {1, false, "ein Haus", "Hau", false},
        {1, false, "Haushalt Haus", "Haus", false},
        {1, false, "Haus", "haus", true},
        {1, false, "Haus-Tür", "haus", true},
        {1, false, "Tür,Haus", "haus", true},
        {1, false, "das \"Haus\"", "haus", true},
        {1, false, "Gr\u00A8un", "gr", true},
        {1, false, "Tisch; ein Haus", "haus", true},
        {1, false, "Tisch; Hausboot", "haus", false},
        {2, false, "Haus; Heim", "heim", true},
        {2, false, "Haus; Heim", "hei", false},
        {2, false, "ein Haus", "Haus", false},
        {2, false, "(der) Tisch", "tisch", true},
        {2, false, "Tisch (der)", "tisch", true},
        {2, true, "Tisch", "tisch", false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(QStringLiteral("Modus %1: %2 / %3")
                         .arg(f.Modus)
                         .arg(f.Seite, f.Suchtext)
                         .toStdString());
        // A fresh instance per case, built with that case's case setting.
        Vergleich s(f.Modus, f.Gross);
        bool ergebnis = false;
        // Los accepts every side here, so the hit is read from Richtig alone.
        EXPECT_EQ(s.los(f.Seite, f.Suchtext, &ergebnis), std::nullopt);
        EXPECT_TRUE(ergebnis);
        EXPECT_EQ(s.v.Richtig(), f.Richtig);
    }
}

TEST(clsVergleichen, GanzesWortMitEigenenGrenzzeichen) {
    // "." is no word boundary by default, so "Haus" is not found as a whole word in "Haus." until
    // the boundary set is ".".
    Vergleich s(clsVergleichen::ModusGanzesWort);
    bool ergebnis = false;
    s.los("Haus.", "Haus", &ergebnis);
    EXPECT_FALSE(s.v.Richtig());
    s.v.setTrennzeichenGanzesWort(".");
    s.los("Haus.", "Haus", &ergebnis);
    EXPECT_TRUE(s.v.Richtig());
}

// Mode 3: judging a typed answer.
TEST(clsVergleichen, BeurteilenNachDenAlternativRegeln) {
    // The defaults match the rules Vergleich sets, so each case names only what it changes.
    struct Fall {
        QString Lösung;
        QString Eingabe;
        bool Gross = false;
        bool Alle = false;
        QString Prozent = "70%";
        int Begrenzen = 1;
        bool Richtig = false;
        int Zähler = 0;
        QString Erklärung;
    };
    // Eight words make eighths. 1/8 is 12.5 % and is shown as 12; 3/8 is 37.5 % and is shown as
    // 38, each half going to the even neighbour. 3/8 still reaches a required "37.5%".
    const QString acht = "a; b; c; d; e; f; g; h";
    // With one solution word, these cases get the short text "Die Antwort war richtig" or "leider
    // falsch"; with more words, they get the percent line or, under the all-rule, the "Alle
    // eingegebenen" lines. 2/3 is shown as 67 %: it misses 70 % but meets "60%" and "66.6 %", and
    // the required figure is shown as written. With the limit off, "Haus; Heim" typed for "Haus"
    // is right by percent but wrong under the all-rule, because "Heim" is a typed word that is not
    // right.
    const Fall fälle[] = {
        {.Lösung = "Haus; Gebäude (Bauwerk)",
         .Eingabe = "gebäude",
         .Zähler = 1,
         .Erklärung =
             "Schade! 1/2 Lösungswörter wurden richtig eingegeben, das sind 50% / soll: 70%"},
        {.Lösung = "Haus; Gebäude (Bauwerk)",
         .Eingabe = "gebäude",
         .Alle = true,
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Super! Alle eingegebenen Lösungswörter waren richtig"},
        {.Lösung = "Haus; Gebäude (Bauwerk)",
         .Eingabe = "Gebäude; Haus",
         .Richtig = true,
         .Zähler = 2,
         .Erklärung =
             "Super! 2/2 Lösungswörter wurden richtig eingegeben, das sind 100% / soll: 70%"},
        {.Lösung = "a; b; c",
         .Eingabe = "a; b",
         .Prozent = "60%",
         .Richtig = true,
         .Zähler = 2,
         .Erklärung =
             "Super! 2/3 Lösungswörter wurden richtig eingegeben, das sind 67% / soll: 60%"},
        {.Lösung = "a; b; c",
         .Eingabe = "a; b",
         .Zähler = 2,
         .Erklärung =
             "Schade! 2/3 Lösungswörter wurden richtig eingegeben, das sind 67% / soll: 70%"},
        {.Lösung = "a; b; c",
         .Eingabe = "a; b",
         .Prozent = "66.6 %",
         .Richtig = true,
         .Zähler = 2,
         .Erklärung =
             "Super! 2/3 Lösungswörter wurden richtig eingegeben, das sind 67% / soll: 66.6 %"},
        {.Lösung = "to go",
         .Eingabe = "To go",
         .Gross = true,
         .Erklärung = "Die Antwort war leider falsch"},
        {.Lösung = "to go",
         .Eingabe = " to go ",
         .Gross = true,
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Die Antwort war richtig"},
        {.Lösung = "Haus",
         .Eingabe = "Haus; Heim",
         .Begrenzen = 0,
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Die Antwort war richtig"},
        {.Lösung = "Haus",
         .Eingabe = "Haus; Heim",
         .Alle = true,
         .Begrenzen = 0,
         .Zähler = 1,
         .Erklärung = "Die Antwort war leider falsch"},
        // "Strasse" is not "Straße", however case is taken
        {.Lösung = "Straße", .Eingabe = "Strasse", .Erklärung = "Die Antwort war leider falsch"},
        {.Lösung = "Straße", .Eingabe = "STRASSE", .Erklärung = "Die Antwort war leider falsch"},
        {.Lösung = "Straße",
         .Eingabe = "STRAßE",
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Die Antwort war richtig"},
        {.Lösung = "Straße",
         .Eingabe = "STRAẞE",
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Die Antwort war richtig"},
        {.Lösung = "Äpfel; Birnen",
         .Eingabe = "birnen; äpfel",
         .Richtig = true,
         .Zähler = 2,
         .Erklärung =
             "Super! 2/2 Lösungswörter wurden richtig eingegeben, das sind 100% / soll: 70%"},
        {.Lösung = "Tisch (der)",
         .Eingabe = "der Tisch",
         .Erklärung = "Die Antwort war leider falsch"},
        {.Lösung = "(der) Tisch",
         .Eingabe = "Tisch [der]",
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Die Antwort war richtig"},
        // every typed word must be right, not every solution word must be typed
        {.Lösung = "a; b; c",
         .Eingabe = "c",
         .Alle = true,
         .Richtig = true,
         .Zähler = 1,
         .Erklärung = "Super! Alle eingegebenen Lösungswörter waren richtig"},
        {.Lösung = "a; b; c",
         .Eingabe = "c; x",
         .Alle = true,
         .Zähler = 1,
         .Erklärung = "Schade! Mindestens ein Lösungswort war falsch"},
        // a word typed twice counts once
        {.Lösung = "a; b",
         .Eingabe = "a; a",
         .Zähler = 1,
         .Erklärung =
             "Schade! 1/2 Lösungswörter wurden richtig eingegeben, das sind 50% / soll: 70%"},
        {.Lösung = "a; b",
         .Eingabe = "a/a",
         .Alle = true,
         .Zähler = 1,
         .Erklärung = "Schade! Mindestens ein Lösungswort war falsch"},
        {.Lösung = "a; a",
         .Eingabe = "a",
         .Zähler = 1,
         .Erklärung =
             "Schade! 1/2 Lösungswörter wurden richtig eingegeben, das sind 50% / soll: 70%"},
        {.Lösung = "a; a",
         .Eingabe = "a; a",
         .Richtig = true,
         .Zähler = 2,
         .Erklärung =
             "Super! 2/2 Lösungswörter wurden richtig eingegeben, das sind 100% / soll: 70%"},
        // a typed word that looks like a used-up solution word is still no solution word
        {.Lösung = "a",
         .Eingabe = "a; *irgendwas eingeben*",
         .Gross = true,
         .Alle = true,
         .Begrenzen = 0,
         .Zähler = 1,
         .Erklärung = "Die Antwort war leider falsch"},
        // percentages at the boundary, halves rounded to the even neighbour
        {.Lösung = acht,
         .Eingabe = "h",
         .Prozent = "10%",
         .Richtig = true,
         .Zähler = 1,
         .Erklärung =
             "Super! 1/8 Lösungswörter wurden richtig eingegeben, das sind 12% / soll: 10%"},
        {.Lösung = acht,
         .Eingabe = "a; b; c",
         .Zähler = 3,
         .Erklärung =
             "Schade! 3/8 Lösungswörter wurden richtig eingegeben, das sind 38% / soll: 70%"},
        {.Lösung = acht,
         .Eingabe = "a; b; c",
         .Prozent = "37.5%",
         .Richtig = true,
         .Zähler = 3,
         .Erklärung =
             "Super! 3/8 Lösungswörter wurden richtig eingegeben, das sind 38% / soll: 37.5%"},
        {.Lösung = wortliste(10),
         .Eingabe = "w1; w2; w3; w4; w5; w6; w7",
         .Richtig = true,
         .Zähler = 7,
         .Erklärung =
             "Super! 7/10 Lösungswörter wurden richtig eingegeben, das sind 70% / soll: 70%"},
        {.Lösung = wortliste(10),
         .Eingabe = "w1; w2; w3; w4; w5; w6",
         .Zähler = 6,
         .Erklärung =
             "Schade! 6/10 Lösungswörter wurden richtig eingegeben, das sind 60% / soll: 70%"},
        // 29 of 50 is exactly 58 %, which naive floating point puts just below
        {.Lösung = wortliste(50),
         .Eingabe = wortliste(29),
         .Prozent = "58%",
         .Richtig = true,
         .Zähler = 29,
         .Erklärung =
             "Super! 29/50 Lösungswörter wurden richtig eingegeben, das sind 58% / soll: 58%"},
        {.Lösung = wortliste(98),
         .Eingabe = wortliste(98),
         .Prozent = "100%",
         .Richtig = true,
         .Zähler = 98,
         .Erklärung =
             "Super! 98/98 Lösungswörter wurden richtig eingegeben, das sind 100% / soll: 100%"},
        // a hand-edited percentage without a number requires nothing
        {.Lösung = "a; b",
         .Eingabe = "x",
         .Prozent = "viel",
         .Richtig = true,
         .Erklärung =
             "Super! 0/2 Lösungswörter wurden richtig eingegeben, das sind 0% / soll: viel"},
    };
    // Each case runs on a fresh instance: the constructor sets the case setting, then
    // AlternativModi replaces the default rules with those of the case.
    for (const Fall& f : fälle) {
        SCOPED_TRACE((f.Lösung + " <- " + f.Eingabe + " " + f.Prozent).left(80).toStdString());
        Vergleich b(clsVergleichen::ModusBeurteilen, f.Gross);
        b.v.AlternativModi(f.Alle, f.Prozent, f.Begrenzen);
        bool ergebnis = false;
        // No case here raises a code, not even two typed words against one solution word, because
        // those cases turn the limit off with Begrenzen 0.
        EXPECT_EQ(b.los(f.Lösung, f.Eingabe, &ergebnis), std::nullopt);
        EXPECT_TRUE(ergebnis);
        // Explanations are dropped before words are compared. "Tisch [der]" is right for "(der)
        // Tisch", but "der Tisch" is wrong for "Tisch (der)", since it stays one typed word. With
        // case on, " to go " is trimmed and right, while "To go" is wrong.
        EXPECT_EQ(b.v.Richtig(), f.Richtig);
        // RichtigZähler counts typed words matched to distinct solution words: "a; a" typed for
        // "a; b" gives 1, and typed for "a; a" gives 2.
        EXPECT_EQ(b.v.RichtigZähler(), f.Zähler);
        EXPECT_EQ(b.v.Erklärung(), f.Erklärung);
    }
}

TEST(clsVergleichen, ZuVieleEingabenMitGrenzeMeldenFehler0) {
    Vergleich b(clsVergleichen::ModusBeurteilen);
    // Starts true, so the false below can only come from Los.
    bool ergebnis = true;
    EXPECT_EQ(b.los("Haus", "Haus; Heim", &ergebnis), clsVergleichen::GrundZuVieleEingaben);
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(b.v.EingabeWörter(), 2);
    EXPECT_EQ(b.v.LösungsWörter(), 1);
    // The message carries 2 and 1, the counts that the last Los left in EingabeWörter and
    // LösungsWörter.
    EXPECT_EQ(b.v.FehlerMeldung(clsVergleichen::GrundZuVieleEingaben),
              "Es wurden 2 Lösungswörter eingegeben, für diese Antwort ist/sind aber nur 1 "
              "zugelassen!");
    // the verdict is computed all the same
    EXPECT_EQ(b.v.Erklärung(), "Die Antwort war richtig");

    // as many words as the solution has are allowed
    EXPECT_EQ(b.los("Haus; Heim", "Heim; Haus", &ergebnis), std::nullopt);
    EXPECT_TRUE(ergebnis);
}

TEST(clsVergleichen, BeurteilenMeldetUnbrauchbareTexte) {
    struct Fall {
        QString Lösung;
        QString Eingabe;
        int Fehler;
    };
    // Code 1 for an empty or blank text, for separators only, or for a text that is only an
    // explanation; code 4 for a line break; code 3 for an unclosed bracket; code 2 for 99 words on
    // either side. For "a (b" against "c\rd" the code is 4, not the 3 that the solution alone
    // would give.
    const Fall fälle[] = {
        {"Haus", "", 1},
        {"Haus", "   ", 1},
        {"", "Haus", 1},
        {"Haus", ";/", 1},
        {"Haus", "(Haus)", 1},
        {"Haus", "Ha\nus", 4},
        {"Ha\rus", "Haus", 4},
        {"Haus (Gebäude", "Haus", 3},
        {"Haus", "Haus [Gebäude", 3},
        {wortliste(99), "w1", 2},
        {wortliste(98), wortliste(99), 2},
        // checks on both texts come before any split
        {"", "a\rb", 1},
        {"a (b", "c\rd", 4},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE((f.Lösung + " <- " + f.Eingabe).left(80).toStdString());
        Vergleich b(clsVergleichen::ModusBeurteilen);
        bool ergebnis = true;
        EXPECT_EQ(b.los(f.Lösung, f.Eingabe, &ergebnis), f.Fehler);
        EXPECT_FALSE(ergebnis);
        EXPECT_FALSE(b.v.Richtig());
    }
}

TEST(clsVergleichen, LeereAntwortWirdVorJedemVergleichAbgewiesen) {
    Vergleich b(clsVergleichen::ModusBeurteilen);
    bool ergebnis = false;
    b.los("a; b; c", "a; b; c", &ergebnis);
    // Asserted, because the check below only means something if the verdict was true before.
    ASSERT_TRUE(b.v.Richtig());
    // An empty answer gives code 1 and sets Richtig back to false.
    EXPECT_EQ(b.los("x; y", "", &ergebnis), clsVergleichen::GrundUngültig);
    EXPECT_FALSE(b.v.Richtig());
    // nothing was split or compared, so the previous counts stay
    EXPECT_EQ(b.v.LösungsWörter(), 3);
    EXPECT_EQ(b.v.RichtigZähler(), 3);
}

TEST(clsVergleichen, ZählenLässtDasUrteilStehen) {
    Vergleich b(clsVergleichen::ModusBeurteilen);
    bool ergebnis = false;
    // Judging "Heim" against "Haus; Heim" leaves a verdict text behind.
    b.los("Haus; Heim", "Heim", &ergebnis);
    const QString urteil = b.v.Erklärung();
    b.v.setVergleichsModus(clsVergleichen::ModusZählen);
    // Counting splits the new side into 3 words but leaves the verdict text of the judging call in
    // place.
    b.los("a; b; c", "irgendwas", &ergebnis);
    EXPECT_EQ(b.v.LösungsWörter(), 3);
    EXPECT_EQ(b.v.EingabeWörter(), 1);
    EXPECT_EQ(b.v.Erklärung(), urteil);
}

// Codes 1 to 4 have fixed messages, available on a fresh instance; unlike code 0, they carry no
// counts.
TEST(clsVergleichen, FehlerMeldungenNachCode) {
    clsVergleichen v;
    EXPECT_EQ(v.FehlerMeldung(1), "Die Eingabe ist ungültig!");
    EXPECT_EQ(v.FehlerMeldung(2), "Die Indexgrenze ist überschritten!");
    EXPECT_EQ(v.FehlerMeldung(3), "Die geschlossene Klammer fehlt!");
    EXPECT_EQ(v.FehlerMeldung(4), "Die Eingabe enthält einen unzulässigen Zeilenumbruch!");
}

TEST(clsVergleichen, UnbekannterModusPrüftNurDieSyntax) {
    // Mode values such as -1, 6 and 1000 accept a valid pair without giving a verdict, so Richtig
    // stays false, but they still report an unclosed bracket with code 3.
    for (int modus : {-1, 6, 1000}) {
        Vergleich z(modus);
        bool ergebnis = false;
        EXPECT_EQ(z.los("a; b", "a", &ergebnis), std::nullopt);
        EXPECT_TRUE(ergebnis);
        EXPECT_FALSE(z.v.Richtig());
        EXPECT_EQ(z.los("a (b", "a", &ergebnis), 3);
    }
}

} // namespace

// Forgiveness per solution word, after case, brackets, separators and the alternative rules.
TEST(clsVergleichen, NachsichtMitAkzentenUndTippfehlern) {
    // Text is the expected NachsichtText, left empty in cases where no word is forgiven.
    struct Fall {
        QString Lösung;
        QString Eingabe;
        bool Akzente = false;
        bool Tippfehler = false;
        bool Gross = false;
        QString Prozent = "70%";
        bool Richtig = false;
        int Zähler = 0;
        QString Text = QString();
    };
    // In these cases the typos allowed grow with word length: none for the 3-letter "Hut", one for
    // "Haus" and the 7-letter "Tischen", two for the 8-letter "Flugzeug". A swap of neighbours
    // counts as one typo ("Hasu"), as does a missing or added letter ("Hau", "Hauss"); "Hsau" is
    // more than one. With accents ignored, é and è match e, but ö, Ü and ß stay letters of their
    // own, so "Gebaude" is listed as a typo.
    const Fall fälle[] = {
        // both off: the strict judgement
        {.Lösung = "été", .Eingabe = "ete"},
        {.Lösung = "house", .Eingabe = "hosue"},
        // accents
        {.Lösung = "été",
         .Eingabe = "ete",
         .Akzente = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – ohne Akzent: 'ete' statt 'été'"},
        {.Lösung = "garçon (Junge)",
         .Eingabe = "Garcon",
         .Akzente = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – ohne Akzent: 'Garcon' statt 'garçon'"},
        {.Lösung = "año; år",
         .Eingabe = "ano; ar",
         .Akzente = true,
         .Richtig = true,
         .Zähler = 2,
         .Text =
             "Richtig – ohne Akzent: 'ano' statt 'año'\nRichtig – ohne Akzent: 'ar' statt 'år'"},
        {.Lösung = "ete",
         .Eingabe = "èté",
         .Akzente = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – mit anderem Akzent: 'èté' statt 'ete'"},
        // umlauts and ß are letters, not accents
        {.Lösung = "schön", .Eingabe = "schon", .Akzente = true},
        {.Lösung = "Übel", .Eingabe = "Ubel", .Akzente = true},
        {.Lösung = "Straße", .Eingabe = "Strasse", .Akzente = true, .Gross = true},
        {.Lösung = "Fuß", .Eingabe = "Fus", .Akzente = true, .Tippfehler = true, .Gross = true},
        // typos at the word-length limits
        {.Lösung = "Hut", .Eingabe = "Hit", .Tippfehler = true},
        {.Lösung = "Hut", .Eingabe = "Htu", .Tippfehler = true},
        {.Lösung = "Haus",
         .Eingabe = "Hasu",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'Hasu' statt 'Haus'"},
        {.Lösung = "Haus",
         .Eingabe = "Hau",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'Hau' statt 'Haus'"},
        {.Lösung = "Haus",
         .Eingabe = "Hauss",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'Hauss' statt 'Haus'"},
        {.Lösung = "Haus", .Eingabe = "Hxxs", .Tippfehler = true},
        {.Lösung = "Haus", .Eingabe = "Hsau", .Tippfehler = true},
        {.Lösung = "house",
         .Eingabe = "hosue",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'hosue' statt 'house'"},
        {.Lösung = "Tischen",
         .Eingabe = "Tichen",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'Tichen' statt 'Tischen'"},
        {.Lösung = "Tischen", .Eingabe = "Tihcne", .Tippfehler = true},
        {.Lösung = "Flugzeug",
         .Eingabe = "Flgzueg",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf zwei Tippfehler: 'Flgzueg' statt 'Flugzeug'"},
        {.Lösung = "Flugzeug",
         .Eingabe = "Flgzueug",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf zwei Tippfehler: 'Flgzueug' statt 'Flugzeug'"},
        {.Lösung = "Flugzeug", .Eingabe = "Flgzuegx", .Tippfehler = true},
        // with case ignored the typed and the stored form are shown as written
        {.Lösung = "House",
         .Eingabe = "HOSUE",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'HOSUE' statt 'House'"},
        {.Lösung = "House", .Eingabe = "hosue", .Tippfehler = true, .Gross = true},
        // a typo of an umlaut is a typo like any other
        {.Lösung = "schön",
         .Eingabe = "schon",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'schon' statt 'schön'"},
        // an accent alone is a typo when accents count
        {.Lösung = "café",
         .Eingabe = "cafe",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler: 'cafe' statt 'café'"},
        {.Lösung = "célèbre",
         .Eingabe = "celebr",
         .Akzente = true,
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 1,
         .Text = "Richtig – bis auf einen Tippfehler und ohne Akzent: 'celebr' statt 'célèbre'"},
        // several solution words under the percent rule
        {.Lösung = "Haus; Gebäude; Heim",
         .Eingabe = "Hasu; Gebaude",
         .Akzente = true,
         .Tippfehler = true,
         .Zähler = 2,
         .Text = "Richtig – bis auf einen Tippfehler: 'Hasu' statt 'Haus'\n"
                 "Richtig – bis auf einen Tippfehler: 'Gebaude' statt 'Gebäude'"},
        {.Lösung = "Haus; Gebäude; Heim",
         .Eingabe = "Gebäde; Haus",
         .Tippfehler = true,
         .Prozent = "60%",
         .Richtig = true,
         .Zähler = 2,
         .Text = "Richtig – bis auf einen Tippfehler: 'Gebäde' statt 'Gebäude'"},
        // exact words first; each typed word counts once
        {.Lösung = "Haus; Hais", .Eingabe = "Haus", .Tippfehler = true, .Zähler = 1},
        // the pairing that counts most, whatever the order of the typed words
        {.Lösung = "abcde; abcdf",
         .Eingabe = "abcdx; abcxe",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 2,
         .Text = "Richtig – bis auf einen Tippfehler: 'abcxe' statt 'abcde'\n"
                 "Richtig – bis auf einen Tippfehler: 'abcdx' statt 'abcdf'"},
        {.Lösung = "abcde; abcdf",
         .Eingabe = "abcxe; abcdx",
         .Tippfehler = true,
         .Richtig = true,
         .Zähler = 2,
         .Text = "Richtig – bis auf einen Tippfehler: 'abcxe' statt 'abcde'\n"
                 "Richtig – bis auf einen Tippfehler: 'abcdx' statt 'abcdf'"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE((f.Lösung + " <- " + f.Eingabe).toStdString());
        // A fresh instance per case; the two checks below confirm that forgiveness starts switched
        // off before the case sets it.
        Vergleich b(clsVergleichen::ModusBeurteilen, f.Gross);
        EXPECT_FALSE(b.v.AkzenteNichtBeachten());
        EXPECT_FALSE(b.v.TippfehlerVerzeihen());
        b.v.setAkzenteNichtBeachten(f.Akzente);
        b.v.setTippfehlerVerzeihen(f.Tippfehler);
        // AlternativModi comes after the setters and uses the case's percentage; the all-rule
        // stays off and the limit on.
        b.v.AlternativModi(false, f.Prozent, 1);
        bool ergebnis = false;
        EXPECT_EQ(b.los(f.Lösung, f.Eingabe, &ergebnis), std::nullopt);
        EXPECT_TRUE(ergebnis);
        EXPECT_EQ(b.v.Richtig(), f.Richtig);
        // Typed "abcdx; abcxe" in either order matches both solution words with one typo each, and
        // the text lists them in solution-word order. For "Haus; Hais" the exact match takes the
        // only typed word "Haus", so "Hais" stays unmatched at 1/2.
        EXPECT_EQ(b.v.RichtigZähler(), f.Zähler);
        // A forgiven word is listed even when the percent rule then fails, as with "Hasu; Gebaude"
        // at 2/3 = 67 %. With case ignored, both words are shown as written, as in 'HOSUE' statt
        // 'House'.
        EXPECT_EQ(b.v.NachsichtText(), f.Text);
    }
}

// The all-rule and the limit see forgiven words like exact ones; the next Los forgets them.
TEST(clsVergleichen, NachsichtUnterDerAlleRegelUndDanach) {
    Vergleich b(clsVergleichen::ModusBeurteilen);
    b.v.setTippfehlerVerzeihen(true);
    b.v.AlternativModi(true, "70%", 1);
    bool ergebnis = false;
    // Under the all-rule, the forgiven "Hasu" makes the answer right, as an exact word would.
    EXPECT_EQ(b.los("Haus; Heim", "Hasu", &ergebnis), std::nullopt);
    EXPECT_TRUE(b.v.Richtig());
    // The one entry lists the typed word before the stored one.
    EXPECT_EQ(b.v.Nachsichten(), (QList<clsVergleichen::Nachsicht>{{"Hasu", "Haus", 1, false}}));
    // Two typed words against one solution word still raise code 0, and RichtigZähler shows 1: a
    // forgiven word counts toward it like an exact one.
    EXPECT_EQ(b.los("Haus", "Hasu; Hause", &ergebnis), clsVergleichen::GrundZuVieleEingaben);
    EXPECT_EQ(b.v.RichtigZähler(), 1);
    // A Los with an exact answer clears the forgiveness list and its text.
    EXPECT_EQ(b.los("Haus", "Haus", &ergebnis), std::nullopt);
    EXPECT_TRUE(b.v.Nachsichten().isEmpty());
    EXPECT_TRUE(b.v.NachsichtText().isEmpty());
    // searching never forgives
    b.v.setVergleichsModus(clsVergleichen::ModusLösung);
    // With forgiveness still switched on, searching in ModusLösung does not find "Hasu" in "Haus".
    EXPECT_EQ(b.los("Haus", "Hasu", &ergebnis), std::nullopt);
    EXPECT_FALSE(b.v.Richtig());
}
