#include "inputaids/Tastaturtabelle.h"
#include "inputaids/XkbBelegung.h"
#include "inputaids/clsTastatur.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Key codes as X11 and Wayland deliver them (evdev + 8), named by their place on a PC
// keyboard with the US legends.
enum Code : quint32 {
    Zwei = 11,
    Null = 19,
    Gleich = 21,
    BS = 22,
    Q = 24,
    E = 26,
    Y = 29,
    P = 33,
    KlammerAuf = 34,
    Enter = 36,
    A = 38,
    Semikolon = 47,
    Apostroph = 48,
    Tilde = 49,
    ShiftL = 50,
    Z = 52,
    AltL = 64,
    AltR = 108,
};

// One key press: the key and what the desktop reports with it.
struct Taste {
    quint32 Code;
    Tastenzustand Zustand = {};
    // Keys held down through the press (the right or left Alt key).
    quint32 Gehalten = 0;
};

Taste umschalt(quint32 C) {
    return {C, {.Umschalt = true}};
}
Taste feststell(quint32 C) {
    return {C, {.Feststell = true}};
}
// AltGr pressed in the field.
Taste altgr(quint32 C) {
    return {C, {}, AltR};
}
// AltGr held before the field got the focus: only the desktop's modifiers tell.
Taste altgrVorher(quint32 C) {
    return {C, {.AltGr = true}};
}
// The right Alt key on a desktop layout without AltGr: the desktop reports Alt.
Taste rechtsAlt(quint32 C) {
    return {C, {.Alt = true}, AltR};
}
Taste linksAlt(quint32 C) {
    return {C, {.Alt = true}, AltL};
}
Taste strg(quint32 C) {
    return {C, {.Strg = true}};
}

// What the keys type one after another; a key left to the field shows as "|".
QString tippen(XkbBelegung& B, const std::vector<Taste>& Tasten) {
    QString text;
    for (const Taste& t : Tasten) {
        if (t.Gehalten)
            B.Gedrückt(t.Gehalten, t.Zustand);
        const std::optional<QString> ergebnis = B.Gedrückt(t.Code, t.Zustand);
        text += ergebnis ? *ergebnis : QString("|");
        B.Losgelassen(t.Code);
        if (t.Gehalten)
            B.Losgelassen(t.Gehalten);
    }
    return text;
}

struct Fall {
    const char* Layout;
    const char* Variante;
    std::vector<Taste> Tasten;
    const char* Erwartet;
};

class Übersetzen : public ::testing::TestWithParam<Fall> {};

TEST_P(Übersetzen, TipptWasDasLayoutAnDieserStelleHat) {
    const Fall& f = GetParam();
    auto b = XkbBelegung::Laden(f.Layout, f.Variante);
    ASSERT_TRUE(b);
    EXPECT_EQ(tippen(*b, f.Tasten).toStdString(), f.Erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Übersetzen,
    ::testing::Values(
        // German: y and z swapped, AltGr, Caps Lock, the dead circumflex.
        Fall{"de", "", {{Y}, {Z}, umschalt(Y)}, "zyZ"},
        Fall{"de", "", {altgr(Q), altgr(E), altgrVorher(Q), rechtsAlt(E)}, "@€@€"},
        Fall{"de", "", {feststell(KlammerAuf), feststell(A), umschalt(Zwei)}, "ÜA\""},
        Fall{"de", "", {{Tilde}, {E}, {Tilde}, umschalt(A)}, "êÂ"},
        // French: a and q swapped, digits on the shift level, dead circumflex and diaeresis.
        Fall{"fr", "", {{A}, {Q}, {Zwei}, umschalt(Zwei), altgr(Null)}, "qaé2@"},
        Fall{"fr", "", {{KlammerAuf}, {E}, umschalt(KlammerAuf), {E}}, "êë"},
        Fall{"fr", "", {feststell(KlammerAuf), feststell(E), feststell(A)}, "ÊQ"},
        // A dead key before a letter it has no form for types both; Backspace takes it back.
        Fall{"fr", "", {{KlammerAuf}, {P}, {KlammerAuf}, {BS}, {E}}, "^pe"},
        // Spanish: ñ, the dead acute, AltGr.
        Fall{"es", "", {{Semikolon}, feststell(Semikolon), {Apostroph}, {A}, altgr(Zwei)}, "ñÑá@"},
        // Swiss German: y/z, ü/è on one key, the dead circumflex on the key of "=".
        Fall{"ch",
             "",
             {{Y}, {KlammerAuf}, umschalt(KlammerAuf), {Gleich}, {A}, altgr(Zwei)},
             "züèâ@"},
        Fall{"ch", "fr", {{KlammerAuf}, umschalt(KlammerAuf)}, "èü"},
        // Shortcuts and keys that type nothing reach the field unchanged.
        Fall{"fr", "", {strg(A), linksAlt(Q), {Enter}, {ShiftL}, {BS}}, "|||||"},
        // Enter after a dead key drops the dead key and still works.
        Fall{"fr", "", {{KlammerAuf}, {Enter}, {E}}, "|e"}));

TEST(Tastaturtabelle, JedesLayoutDerTabelleIstAufDiesemSystemVorhanden) {
    // The table's XKB names are checked against the system's XKB data.
    for (const Tastaturlayout& t : Tastaturtabelle())
        EXPECT_TRUE(XkbBelegung::Laden(t.Layout, t.Variante)) << t.Kennung << " " << t.Layout;
}

TEST(Tastaturtabelle, FindetKennungenInJederSchreibweise) {
    ASSERT_TRUE(TastaturlayoutZu("0000040A"));
    EXPECT_STREQ(TastaturlayoutZu("0000040A")->Kennung, "0000040a");
    EXPECT_STREQ(TastaturlayoutZu("00001009")->Layout, "ca");
    EXPECT_STREQ(TastaturlayoutZu("00001009")->Variante, "eng");
    EXPECT_EQ(TastaturlayoutZu("00000419"), nullptr);
    EXPECT_EQ(TastaturlayoutZu(""), nullptr);
}

TEST(Tastaturtabelle, EinlesenSchreibtDie34EinträgeMitIhrenKennungen) {
    std::vector<std::array<QString, 2>> liste(100);
    EXPECT_EQ(clsTastatur::TastaturLayoutsEinlesen(liste), 34);
    EXPECT_EQ(liste[0], (std::array<QString, 2>{"Chinesisch (Taiwan)", "&H00000404"}));
    EXPECT_EQ(liste[7], (std::array<QString, 2>{"Französisch (Frankreich)", "&H0000040c"}));
    EXPECT_EQ(liste[33], (std::array<QString, 2>{"Englisch (Irland)", "&H00001809"}));
    EXPECT_TRUE(liste[34][0].isEmpty());
    std::vector<std::array<QString, 2>> leer;
    EXPECT_EQ(clsTastatur::TastaturLayoutsEinlesen(leer), 34);
    EXPECT_EQ(leer.size(), 34u);
}

class clsTastaturTest : public TestUmgebung {
protected:
    void TearDown() override {
        Tastaturlayouts::setXkbWurzel({});
        TestUmgebung::TearDown();
    }
    ScriptedDialoge dialoge;
};

TEST_F(clsTastaturTest, HKLSchreibenLädtOhneUmzuschalten) {
    clsTastatur t;
    EXPECT_EQ(t.LayoutPair(), Tastaturlayouts::StartLayoutHandle);
    EXPECT_EQ(t.StartLayout(), Tastaturlayouts::StartLayoutHandle);
    t.setHKL("0000040A");
    EXPECT_TRUE(t.Installiert());
    EXPECT_EQ(t.Sprache(), "Spanisch (Spanien, traditionelle Sortierung)");
    EXPECT_EQ(Tastaturlayouts::AktivesHandle(), Tastaturlayouts::StartLayoutHandle);
    EXPECT_EQ(Tastaturlayouts::Aktiv(), nullptr);

    // Upper and lower case load the same layout.
    clsTastatur klein;
    klein.setHKL("0000040a");
    EXPECT_EQ(klein.LayoutPair(), t.LayoutPair());
    Tastaturlayouts::Aktivieren(t.LayoutPair());
    ASSERT_TRUE(Tastaturlayouts::Aktiv());
    EXPECT_EQ(Tastaturlayouts::Aktiv()->Gedrückt(Semikolon, {}), "ñ");
    Tastaturlayouts::Aktivieren(t.StartLayout());
    EXPECT_EQ(Tastaturlayouts::Aktiv(), nullptr);
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

TEST_F(clsTastaturTest, FehlendesLayoutFragtBeiJedemSchreibenUndBehältDasAktive) {
    clsTastatur t;
    t.setHKL("00000407");
    Tastaturlayouts::Aktivieren(t.LayoutPair());
    const QString deutsch = t.LayoutPair();

    QTemporaryDir leer;
    Tastaturlayouts::setXkbWurzel(leer.path());
    Tastaturlayouts::Aktivieren(deutsch); // forgotten with the old XKB data: start layout
    dialoge.nein().nein();
    clsTastatur f;
    f.setHKL("0000040c");
    f.setHKL("0000040c");
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    const auto& frage = dialoge.aufrufe()[0];
    EXPECT_EQ(frage.text, "Das TastaturLayout Französisch (Frankreich) ist auf diesem System "
                          "nicht installiert.\rSoll jetzt ein Tastaturlayout installiert werden?.");
    EXPECT_EQ(frage.knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_EQ(frage.symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(frage.hilfekontext, 305);
    EXPECT_FALSE(f.Installiert());
    EXPECT_EQ(f.Sprache(), "Französisch (Frankreich)");
    EXPECT_EQ(f.LayoutPair(), Tastaturlayouts::AktivesHandle());
}

TEST_F(clsTastaturTest, JaStartetDieTastatureinstellungDerArbeitsumgebung) {
    // A stand-in for the desktop's keyboard settings that notes its arguments.
    const QString notiz = pfad("gestartet");
    const QString programm =
        datei("xfce4-keyboard-settings", ("#!/bin/sh\necho \"$@\" > " + notiz + "\n").toUtf8());
    QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner);
    const QByteArray pathVorher = qgetenv("PATH");
    qputenv("PATH", heim.path().toUtf8());

    QTemporaryDir leer;
    Tastaturlayouts::setXkbWurzel(leer.path());
    dialoge.ja();
    clsTastatur t;
    t.setHKL("00000415");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(notiz); }, 5000));

    // Without any keyboard settings the user learns what was looked for.
    qputenv("PATH", leer.path().toUtf8());
    dialoge.ja().ok();
    t.setHKL("00000415");
    qputenv("PATH", pathVorher);
    ASSERT_EQ(dialoge.aufrufe().size(), 3u);
    EXPECT_TRUE(dialoge.aufrufe()[2].text.contains("gnome-control-center, systemsettings"));
    EXPECT_EQ(t.Sprache(), "Polnisch");
}

TEST_F(clsTastaturTest, UnbekannteKennungHeißtNachIhrerKennung) {
    dialoge.nein();
    clsTastatur t;
    t.setHKL("00000419");
    EXPECT_FALSE(t.Installiert());
    EXPECT_EQ(t.Sprache(), "00000419");
    EXPECT_EQ(t.LayoutPair(), Tastaturlayouts::StartLayoutHandle);
}

} // namespace
