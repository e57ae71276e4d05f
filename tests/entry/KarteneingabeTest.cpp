// The rules and statements of entering cards, on a real card file.
#include "entry/Karteneingabe.h"
#include "cardfile/clsDatenbank.h"
#include "compare/clsVergleichen.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

using namespace Karteneingabe;

namespace {

// Fixture on an open card file whose helpers insert cards and search for similar ones through the
// statements Karteneingabe builds, so each test checks the production SQL rather than hand-written
// statements.
class KarteneingabeTest : public OffeneKarteiTest {
protected:
    // The lesson defaults to 100, the default lesson.
    void karte(const QString& Mutter, const QString& Fremd, int Lektion = 100) {
        ASSERT_TRUE(cDBPW().Execute(EinfügenSql(Mutter, Fremd, Lektion)));
    }
    // Mutterwort of every card the similar-card search finds, in the order of the rows.
    QStringList ähnliche(const QString& Mutter, const QString& Fremd) {
        QStringList gefunden;
        // EXPECT_TRUE is used because ASSERT_* cannot appear in a function that returns a value;
        // the rs check in the loop turns a failed query into an empty list.
        auto rs = cDBPW().Execute(ÄhnlicheKartenSql(Mutter, Fremd));
        EXPECT_TRUE(rs);
        for (; rs && !rs->eof(); rs->moveNext())
            gefunden << rs->value("Mutterwort").toString();
        return gefunden;
    }
};

// A fresh card starts with both directions in box 0 with no right or wrong answers, and its entry
// date equals its last learning date.
TEST_F(KarteneingabeTest, NeueKarteLiegtInBeidenRichtungenImEingabefach) {
    karte("Haus", "house", 101);
    auto rs = cDBPW().Execute("SELECT * FROM Karteikarten");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value("Mutterwort").toString(), "Haus");
    EXPECT_EQ(rs->value("Fremdwort").toString(), "house");
    EXPECT_EQ(rs->value("LektionenNr").toInt(), 101);
    // The column names hold » and «, so they are built from UTF-8; the streamed name tells which
    // column failed.
    for (const char* spalte : {"Fach»", "Fach«", "Richtig»", "Falsch»", "Richtig«", "Falsch«"})
        EXPECT_EQ(rs->value(QString::fromUtf8(spalte)).toInt(), 0) << spalte;
    EXPECT_EQ(rs->value("Eingabedatum"), rs->value("LetztesLerndatum"));
}

// Whatever the user types is stored exactly as typed: quotes, statement text, length.
TEST_F(KarteneingabeTest, SeitenWerdenWieGetipptGespeichert) {
    // Apostrophes, an SQL-shaped text, doubled quotes, a backslash with LIKE wildcards, umlauts
    // with a separator and brackets, and 2000 characters; the foreign side gets a "!" so the two
    // columns can be told apart.
    const QStringList seiten = {"l'eau",
                                "O'Neill",
                                "'; DROP TABLE Karteikarten; --",
                                "''",
                                "a\\b %_ 100%",
                                "Größe; Maß (Äußeres)",
                                QString(2000, u'x')};
    for (const QString& s : seiten)
        karte(s, s + "!");
    // ORDER BY Nr returns the rows in insertion order, which matches the list.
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
    // An apostrophe in the search text must find the card rather than break the statement.
    EXPECT_EQ(ähnliche("l'eau", "zzz"), QStringList{"l'eau"});
    EXPECT_TRUE(ähnliche("zzz", "zzz").isEmpty());
}

// "%" and "_" typed by the user are ordinary characters; so is the escape character.
TEST_F(KarteneingabeTest, PlatzhalterZeichenGeltenWoertlich) {
    // "50%" must not also find "500 Gramm", and "a_b" must not find "axb", as they would if % and
    // _ acted as LIKE wildcards.
    karte("50% Rabatt", "50 percent off");
    karte("500 Gramm", "500 grams");
    karte("a_b", "x");
    karte("axb", "y");
    karte("C:\\Temp", "z");
    EXPECT_EQ(ähnliche("50%", "zzz"), QStringList{"50% Rabatt"});
    EXPECT_EQ(ähnliche("a_b", "zzz"), QStringList{"a_b"});
    // No foreign side contains "_", so only the mother-tongue match on "%" remains.
    EXPECT_EQ(ähnliche("%", "_"), QStringList{"50% Rabatt"});
    // The typed backslash is matched as a plain character inside "C:\Temp".
    EXPECT_EQ(ähnliche(":\\T", "zzz"), QStringList{"C:\\Temp"});
}

// UngültigeSeite returns 0 or 1 for the first bad side, or -1 if both are valid; the reason comes
// separately through the Fehler signal, which the lambda collects.
TEST_F(KarteneingabeTest, SyntaxpruefungNenntDieErsteUngueltigeSeite) {
    clsVergleichen vergleich;
    QList<int> gründe;
    QObject::connect(&vergleich, &clsVergleichen::Fehler, [&](int g) { gründe << g; });
    // With 99 parts joined by "; " the index limit is hit, while the 98 parts from mid(1) pass.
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
        // Pasted white space other than blanks: the side would be stored empty.
        {"\t", "house", 0, clsVergleichen::GrundUngültig},
        {"Haus", "\t;\u2003", 1, clsVergleichen::GrundUngültig},
        {"Haus (Gebäude", "house", 0, clsVergleichen::GrundKlammerFehlt},
        {"Haus", "house\nhome", 1, clsVergleichen::GrundZeilenumbruch},
        {neunundneunzig.join("; "), "x", 0, clsVergleichen::GrundIndexgrenze},
        {neunundneunzig.mid(1).join("; "), "x", -1, -1},
    };
    for (const Fall& f : fälle) {
        // Cleared for each case, so only the signals of that case are compared.
        gründe.clear();
        EXPECT_EQ(UngültigeSeite(vergleich, f.oben, f.unten), f.seite)
            << f.oben.left(20).toStdString();
        // A negative grund means no Fehler signal is expected at all.
        EXPECT_EQ(gründe, f.grund < 0 ? QList<int>{} : QList<int>{f.grund});
    }
}

TEST_F(KarteneingabeTest, StatustextKuerzt) {
    // 30 and 50 characters: 22 of the first plus "...", 20 of the second plus "...".
    const QString a = "abcdefghijklmnopqrstuvwxyz1234", b = QString(50, u'b');
    // When both sides are cut, 42 characters are kept in total: 22 + 20 here, and 23 + 19 in the
    // next case.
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
    // Empty sides stay empty and get no dots.
    EXPECT_EQ(FürStatusleisteKürzen("", ""), std::make_pair(QString(), QString()));
}

// With the bool set, the wording changes to "die Frage" and "die Antwort", and the two language
// names passed in are not used.
TEST_F(KarteneingabeTest, Speichermeldung) {
    EXPECT_EQ(SpeicherMeldungText("Haus", "house", false, "Deutsch", "Englisch", "Eingabefach"),
              "'Haus' für Deutsch und 'house' für Englisch wurden im Eingabefach gespeichert");
    EXPECT_EQ(SpeicherMeldungText("Frage", "Antwort", true, "Deutsch", "Chemie", "Lernfach 2"),
              "'Frage' für die Frage und 'Antwort' für die Antwort wurden im Lernfach 2 "
              "gespeichert");
    EXPECT_EQ(ZurückholMeldungText("Haus", "house", "Eingabefach"),
              "'Haus' und 'house' wurden aus dem Eingabefach entfernt");
}

// Returns nothing on an empty card file; otherwise it returns the sides of the card inserted last
// and deletes only that card.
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

// Adds scripted message boxes: ja, nein and ok queue the answers, aufrufe records each shown
// message, and vergessen clears the record.
class SpeichernTest : public KarteneingabeTest {
protected:
    ScriptedDialoge d;
    int anzahl() { return cDBPW().SelectCount("Karteikarten"); }
};

TEST_F(SpeichernTest, OhneAehnlicheKarteOhneFrage) {
    karte("Baum", "tree");
    // Surrounding blanks are trimmed before storing; with no similar card, no question is asked.
    ASSERT_TRUE(Speichern("  l'eau ", " das Wasser", 1, 101));
    EXPECT_TRUE(d.aufrufe().empty());
    auto rs = cDBPW().Execute("SELECT * FROM Karteikarten ORDER BY Nr DESC");
    EXPECT_EQ(rs->value("Mutterwort").toString(), "l'eau");
    EXPECT_EQ(rs->value("Fremdwort").toString(), "das Wasser");
    EXPECT_EQ(rs->value("LektionenNr").toInt(), 101);
}

// One question per similar card in the order of the rows; No at any of them stores nothing.
TEST_F(SpeichernTest, AehnlicheKartenWerdenNacheinanderErfragt) {
    // Each of the three cards contains "Haus" or "house" on one side, so each gets a question.
    karte("Hausaufgabe", "homework");
    karte("Haus", "house");
    karte("Tür", "house door");
    // No at the second question stops the search, and nothing is inserted.
    d.ja().nein();
    EXPECT_FALSE(Speichern("Haus", "house", 1, 100));
    EXPECT_EQ(d.aufrufe().size(), 2u);
    EXPECT_EQ(anzahl(), 3);
    d.vergessen();

    d.ja().ja().ja();
    EXPECT_TRUE(Speichern("Haus", "house", 1, 100));
    ASSERT_EQ(d.aufrufe().size(), 3u);
    QStringList nummern;
    for (const auto& a : d.aufrufe()) {
        EXPECT_EQ(a.knöpfe, Dialoge::Knöpfe::JaNein);
        EXPECT_EQ(a.symbol, Dialoge::Symbol::Frage);
        // The sixth word of each question is the key number, so 1, 2, 3 shows that the questions
        // follow row order.
        nummern << a.text.section(' ', 5, 5);
    }
    EXPECT_EQ(nummern, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(anzahl(), 4);
}

TEST_F(SpeichernTest, FrageNenntFaecherBeiderRichtungenUndDieLektion) {
    // The doubled quote stores the lesson O'Neill, which becomes lesson 101.
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES ('O''Neill')");
    karte("Hausaufgabe", "homework", 101);
    // Equal entry and learning dates make the question say the card was never learned.
    cDBPW().Execute("UPDATE Karteikarten SET Fach» = 2, Fach« = 6, Eingabedatum = '24.5.2003 "
                    "0:43:00', LetztesLerndatum = '24.5.2003 0:43:00'");
    const QString text =
        "Die Karteikarte mit der Schlüsselnummer 1 befindet sich, für diese Lernrichtung, im "
        "%1. Die selbe Karteikarte befindet sich für die entgegengesetzte Lernrichtung im "
        "%2.\r\r-> Hausaufgabe\r-> homework\r\rDiese Karteikarte hat die Schlüsselnummer: 1 und "
        "befindet sich in Lektion: O'Neill.\rDie Karteikarte ist am 24.5.2003 um 0:43 in den "
        "Paukwerk eingegeben worden, wurde aber noch nie gelernt.\r\rSoll die gerade "
        "beschriftete Karteikarte trotzdem in den Paukwerk eingegeben werden? (Weitersuchen)";
    d.nein().nein();
    // The third argument is the learning direction, so the two box names swap places between the
    // two questions.
    EXPECT_FALSE(Speichern("Haus", "x", 1, 100));
    EXPECT_FALSE(Speichern("x", "homework", 0, 100));
    ASSERT_EQ(d.aufrufe().size(), 2u);
    EXPECT_EQ(d.aufrufe()[0].titel,
              "Der Paukwerk hat gerade eine Karteikarte mit ähnlichem Inhalt in O'Neill gefunden.");
    EXPECT_EQ(d.aufrufe()[0].text, text.arg("Lernfach 2", "Lexikon"));
    EXPECT_EQ(d.aufrufe()[1].text, text.arg("Lexikon", "Lernfach 2"));
}

// A card file that cannot be written: the connection says why, nothing is stored.
TEST_F(SpeichernTest, FehlgeschlagenesEinfuegen) {
    // A trigger that aborts every insert stands in for a card file that cannot be written.
    cDBPW().Execute("CREATE TRIGGER nein BEFORE INSERT ON Karteikarten BEGIN "
                    "SELECT RAISE(ABORT, 'schreibgeschützt'); END");
    d.ok();
    EXPECT_FALSE(Speichern("Haus", "house", 1, 100));
    EXPECT_EQ(d.aufrufe().at(0).symbol, Dialoge::Symbol::Stopp);
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(SpeichernTest, SpeicherMeldungNenntDieZuletztBeruehrteKarte) {
    // Resets the current settings to their defaults before the message is built.
    Einstellungen::Aktuell() = KarteiEinstellungen();
    karte("Haus", "house");
    karte("abcdefghijklmnopqrstuvwxyz1234", QString(50, u'b'));
    EXPECT_EQ(SpeicherMeldung(0), "'abcdefghijklmnopqrstuv...' für Deutsch und '" +
                                      QString(20, u'b') +
                                      "...' für Englisch wurden im Eingabefach gespeichert");
    // A card learned later counts as touched last.
    cDBPW().Execute("UPDATE Karteikarten SET LetztesLerndatum = LetztesLerndatum + 1 WHERE Nr = 1");
    // Themengebiet switches the message to the question and answer wording.
    Einstellungen::Aktuell().Themengebiet = true;
    EXPECT_EQ(SpeicherMeldung(3),
              "'Haus' für die Frage und 'house' für die Antwort wurden im Lernfach 3 gespeichert");
}

} // namespace

namespace {

// With cards in user lessons already, the lessons are in use: no question, the lesson
// dialog follows, and nothing is written before its OK.
TEST_F(SpeichernTest, KeineLektionsfrageWennLektionenBenutztWerden) {
    Einstellungen::Aktuell() = KarteiEinstellungen();
    // -1 means the input lesson has not been decided yet.
    ASSERT_EQ(Einstellungen::Aktuell().StandardEingabeLektion, -1);
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES ('Verben')");
    // A card in a user lesson counts as lessons being in use.
    karte("laufen", "to run", 101);
    EingabeLektionErstmalsKlären();
    EXPECT_TRUE(d.aufrufe().empty());
    // The decision is kept only in memory; the fallback shows that nothing was written to the
    // settings.
    EXPECT_EQ(Einstellungen::Aktuell().StandardEingabeLektion, 0);
    EXPECT_EQ(Einstellungen::Lesen("Englisch", "Standard Eingabe-Lektion", "nicht gesetzt"),
              "nicht gesetzt");
    // Decided (0 or a lesson), it is never asked again.
    EingabeLektionErstmalsKlären();
    EXPECT_TRUE(d.aufrufe().empty());
}

} // namespace
