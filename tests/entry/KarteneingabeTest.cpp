// The rules and statements of entering cards, on a real card file.
#include "entry/Karteneingabe.h"
#include "cardfile/clsDatenbank.h"
#include "compare/clsVergleichen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

using namespace Karteneingabe;

namespace {

class KarteneingabeTest : public TestUmgebung {
protected:
    void SetUp() override {
        TestUmgebung::SetUp();
        ASSERT_TRUE(cDBPW().DBOpen(neueKartei(), true));
    }
    void TearDown() override {
        cDBPWFreigeben();
        TestUmgebung::TearDown();
    }

    void karte(const QString& Mutter, const QString& Fremd, int Lektion = 100) {
        ASSERT_TRUE(cDBPW().Execute(EinfügenSql(Mutter, Fremd, Lektion)));
    }
    // Mutterwort of every card the similar-card search finds, in the order of the rows.
    QStringList ähnliche(const QString& Mutter, const QString& Fremd) {
        QStringList gefunden;
        auto rs = cDBPW().Execute(ÄhnlicheKartenSql(Mutter, Fremd));
        EXPECT_TRUE(rs);
        for (; rs && !rs->eof(); rs->moveNext())
            gefunden << rs->value("Mutterwort").toString();
        return gefunden;
    }
};

TEST_F(KarteneingabeTest, NeueKarteLiegtInBeidenRichtungenImEingabefach) {
    karte("Haus", "house", 101);
    auto rs = cDBPW().Execute("SELECT * FROM Karteikarten");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value("Mutterwort").toString(), "Haus");
    EXPECT_EQ(rs->value("Fremdwort").toString(), "house");
    EXPECT_EQ(rs->value("LektionenNr").toInt(), 101);
    for (const char* spalte : {"Fach»", "Fach«", "Richtig»", "Falsch»", "Richtig«", "Falsch«"})
        EXPECT_EQ(rs->value(QString::fromUtf8(spalte)).toInt(), 0) << spalte;
    EXPECT_EQ(rs->value("Eingabedatum"), rs->value("LetztesLerndatum"));
}

// Whatever the user types is stored exactly as typed: quotes, statement text, length.
TEST_F(KarteneingabeTest, SeitenWerdenWieGetipptGespeichert) {
    const QStringList seiten = {"l'eau",
                                "O'Neill",
                                "'; DROP TABLE Karteikarten; --",
                                "''",
                                "a\\b %_ 100%",
                                "Größe; Maß (Äußeres)",
                                QString(2000, u'x')};
    for (const QString& s : seiten)
        karte(s, s + "!");
    auto rs = cDBPW().Execute("SELECT Mutterwort, Fremdwort FROM Karteikarten ORDER BY Nr");
    ASSERT_EQ(rs->recordCount(), seiten.size());
    for (const QString& s : seiten) {
        EXPECT_EQ(rs->value(0).toString(), s);
        EXPECT_EQ(rs->value(1).toString(), s + "!");
        rs->moveNext();
    }
}

TEST_F(KarteneingabeTest, AehnlichIstWasEineSeiteEnthaelt) {
    karte("Hausaufgabe", "homework");
    karte("Baum", "tree");
    karte("Dach", "roof");
    karte("l'eau", "Wasser");
    // Contained in the mother-tongue side, ignoring case.
    EXPECT_EQ(ähnliche("haus", "zzz"), QStringList{"Hausaufgabe"});
    // Only the foreign side matches.
    EXPECT_EQ(ähnliche("zzz", "tree"), QStringList{"Baum"});
    // Both sides match different cards: in the order of the rows.
    EXPECT_EQ(ähnliche("Dach", "homework"), (QStringList{"Hausaufgabe", "Dach"}));
    EXPECT_EQ(ähnliche("l'eau", "zzz"), QStringList{"l'eau"});
    EXPECT_TRUE(ähnliche("zzz", "zzz").isEmpty());
}

// "%" and "_" typed by the user are ordinary characters; so is the escape character.
TEST_F(KarteneingabeTest, PlatzhalterZeichenGeltenWoertlich) {
    karte("50% Rabatt", "50 percent off");
    karte("500 Gramm", "500 grams");
    karte("a_b", "x");
    karte("axb", "y");
    karte("C:\\Temp", "z");
    EXPECT_EQ(ähnliche("50%", "zzz"), QStringList{"50% Rabatt"});
    EXPECT_EQ(ähnliche("a_b", "zzz"), QStringList{"a_b"});
    EXPECT_EQ(ähnliche("%", "_"), QStringList{"50% Rabatt"});
    EXPECT_EQ(ähnliche(":\\T", "zzz"), QStringList{"C:\\Temp"});
}

TEST_F(KarteneingabeTest, SyntaxpruefungNenntDieErsteUngueltigeSeite) {
    clsVergleichen vergleich;
    QList<int> gründe;
    QObject::connect(&vergleich, &clsVergleichen::Fehler, [&](int g) { gründe << g; });
    QStringList neunundneunzig;
    for (int i = 1; i <= 99; ++i)
        neunundneunzig << QString::number(i);
    struct Fall {
        QString oben, unten;
        int seite, grund;
    };
    const Fall fälle[] = {
        {"Haus", "house", -1, -1},
        {"   ", "house", 0, clsVergleichen::GrundUngültig},
        {"Haus", "(the house)", 1, clsVergleichen::GrundUngültig},
        {"Haus", "[]", 1, clsVergleichen::GrundUngültig},
        {"Haus (Gebäude", "house", 0, clsVergleichen::GrundKlammerFehlt},
        {"Haus", "house\nhome", 1, clsVergleichen::GrundZeilenumbruch},
        {neunundneunzig.join("; "), "x", 0, clsVergleichen::GrundIndexgrenze},
        {neunundneunzig.mid(1).join("; "), "x", -1, -1},
    };
    for (const Fall& f : fälle) {
        gründe.clear();
        EXPECT_EQ(UngültigeSeite(vergleich, f.oben, f.unten), f.seite)
            << f.oben.left(20).toStdString();
        EXPECT_EQ(gründe, f.grund < 0 ? QList<int>{} : QList<int>{f.grund});
    }
}

TEST_F(KarteneingabeTest, StatustextKuerzt) {
    // 30 and 50 characters: 22 of the first plus "...", 20 of the second plus "...".
    const QString a = "abcdefghijklmnopqrstuvwxyz1234", b = QString(50, u'b');
    EXPECT_EQ(FürStatusleisteKürzen(a, b),
              std::make_pair(a.left(22) + "...", QString(20, u'b') + "..."));
    // Trailing blanks of a cut part go before the dots; then the other side gets more room.
    const QString mitLücke = QString(19, u'b') + " " + QString(30, u'c');
    EXPECT_EQ(FürStatusleisteKürzen(a, mitLücke),
              std::make_pair(a.left(23) + "...", QString(19, u'b') + "..."));
    // Short sides stay; a short foreign side leaves the mother-tongue side up to 45 together.
    EXPECT_EQ(FürStatusleisteKürzen("Haus", "house"),
              std::make_pair(QString("Haus"), QString("house")));
    EXPECT_EQ(FürStatusleisteKürzen(QString(60, u'a'), "house"),
              std::make_pair(QString(40, u'a') + "...", QString("house")));
    EXPECT_EQ(FürStatusleisteKürzen("", ""), std::make_pair(QString(), QString()));
}

TEST_F(KarteneingabeTest, Speichermeldung) {
    EXPECT_EQ(SpeicherMeldungText("Haus", "house", false, "Deutsch", "Englisch", "Eingabefach"),
              "'Haus' für Deutsch und 'house' für Englisch wurden im Eingabefach gespeichert");
    EXPECT_EQ(SpeicherMeldungText("Frage", "Antwort", true, "Deutsch", "Chemie", "Lernfach 2"),
              "'Frage' für die Frage und 'Antwort' für die Antwort wurden im Lernfach 2 "
              "gespeichert");
    EXPECT_EQ(ZurückholMeldungText("Haus", "house", "Eingabefach"),
              "'Haus' und 'house' wurden aus dem Eingabefach entfernt");
}

TEST_F(KarteneingabeTest, LetzteKarteEntfernen) {
    EXPECT_FALSE(LetzteKarteEntfernen());
    karte("Haus", "house");
    karte("l'eau", "Wasser");
    const auto seiten = LetzteKarteEntfernen();
    ASSERT_TRUE(seiten);
    EXPECT_EQ(seiten->Mutterwort, "l'eau");
    EXPECT_EQ(seiten->Fremdwort, "Wasser");
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 1);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Mutterwort = 'Haus'"), 1);
}

} // namespace

namespace {

class SpeichernTest : public KarteneingabeTest {
protected:
    ScriptedDialoge d;
    int anzahl() { return cDBPW().SelectCount("Karteikarten"); }
};

TEST_F(SpeichernTest, SpeicherMeldungNenntDieZuletztBeruehrteKarte) {
    Einstellungen::Aktuell() = KarteiEinstellungen();
    karte("Haus", "house");
    karte("abcdefghijklmnopqrstuvwxyz1234", QString(50, u'b'));
    EXPECT_EQ(SpeicherMeldung(0), "'abcdefghijklmnopqrstuv...' für Deutsch und '" +
                                      QString(20, u'b') +
                                      "...' für Englisch wurden im Eingabefach gespeichert");
    // A card learned later counts as touched last.
    cDBPW().Execute("UPDATE Karteikarten SET LetztesLerndatum = LetztesLerndatum + 1 WHERE Nr = 1");
    Einstellungen::Aktuell().Themengebiet = true;
    EXPECT_EQ(SpeicherMeldung(3),
              "'Haus' für die Frage und 'house' für die Antwort wurden im Lernfach 3 gespeichert");
}

} // namespace
