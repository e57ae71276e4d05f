// Fill levels, button colours and the counts of a recount.
#include "learning/Fachstand.h"
#include "Kartengenerator.h"
#include "Lernkartei.h"
#include "Zaehlanweisungen.h"
#include "learning/Antwortverlauf.h"
#include "learning/Auffuellen.h"
#include "learning/Lernschritt.h"
#include "learning/Lernzeit.h"
#include "support/ScriptedDialoge.h"

using namespace Fachstand;

namespace {

TEST(Füllgrad, RundetHalbeZurGeradenZahlUndTeiltNieDurchNull) {
    struct Fall {
        qint32 n;
        int größe;
        int prozent;
        int frageProzent;
    } fälle[] = {
        {55, 50, 110, 110}, // 110 + 0.5 goes to the even 110
        {10, 125, 8, 8},
        {40, 100, 40, 40},
        {41, 100, 41, 42},
        {403, 1000, 40, 41},
        {1, 8, 12, 13}, // 12.5 -> 12; the question adds 0.5 first: 13
        {3, 8, 38, 38}, // 37.5 -> 38
        {0, 25, 0, 0},
        {7, 0, 0, 0},
        {7, -5, 0, 0},
        {1, 32767, 0, 1},
        {2'000'000'000, 10, 2147483647, 2147483647},
    };
    for (const Fall& f : fälle) {
        EXPECT_EQ(Füllgrad(f.n, f.größe), f.prozent) << f.n << "/" << f.größe;
        EXPECT_EQ(FüllgradFrageProzent(f.n, f.größe), f.frageProzent) << f.n << "/" << f.größe;
    }
}

TEST(Fachknopf, FarbeTooltipBlinkenUndLabel) {
    KarteiEinstellungen e; // box 2: size 50; unit 25; blink at 110 %
    struct Fall {
        Fachzahlen z;
        quint32 farbe;
        bool blinken;
        QString tooltip;
    } fälle[] = {
        {{60, 55, 0, 25}, Grün, true, "Dieses Fach ist zu 110% gefüllt\ndavon heute fällig: 0"},
        {{55, 55, 30, 24},
         Dunkelgrün,
         true,
         "Dieses Fach ist zu 110% gefüllt\ndavon heute fällig: 30"}, // learned today
        {{50, 50, 25, 30}, Grün, false, "Dieses Fach ist zu 100% gefüllt\ndavon heute fällig: 25"},
        {{20, 20, 25, 25},
         Dunkelgrün,
         false,
         "Dieses Fach ist zu 40% gefüllt\ndavon heute fällig: 25"},
        {{20, 20, 24, 24}, Gelb, false, "Dieses Fach ist zu 40% gefüllt\ndavon heute fällig: 24"},
        {{9, 0, 0, 0}, Rot, false, ""}, // empty in the selected lessons
    };
    for (const Fall& f : fälle) {
        const Fachknopf k = Knopf(f.z, 2, e);
        EXPECT_EQ(k.Farbe, f.farbe) << f.z.Anzahl;
        EXPECT_EQ(k.Blinken, f.blinken) << f.z.Anzahl;
        EXPECT_EQ(k.Tooltip, f.tooltip);
    }
    // Too few for a level (1 of 350), but due.
    EXPECT_EQ(Knopf({1, 1, 1, 1}, 5, e).Tooltip, "davon heute fällig: 1");
    EXPECT_EQ(Knopf({60, 55, 0, 25}, 2, e).Label, "55/50 (60)");
    e.FachknöpfeBlinken = false;
    EXPECT_FALSE(Knopf({60, 55, 0, 25}, 2, e).Blinken);

    // Hand-edited sizes: 0 has no level (and is always full), a huge one is never full.
    e.Fachgröße[2] = 0;
    EXPECT_EQ(Knopf({3, 3, 0, 25}, 2, e),
              (Fachknopf{Grün, "davon heute fällig: 0", false, "3/0 (3)"}));
    e.Fachgröße[2] = 32767;
    EXPECT_EQ(Knopf({3, 3, 0, 25}, 2, e).Farbe, Gelb);
}

TEST(Fachknopf, BlinkschrittWechseltZwischenDenGrüntönen) {
    EXPECT_EQ(BlinkFarbe(Grün), Dunkelgrün);
    EXPECT_EQ(BlinkFarbe(Dunkelgrün), Grün);
    EXPECT_EQ(BlinkFarbe(Gelb), Grün);
}

TEST(Fachwahl, Texte) {
    EXPECT_EQ(FachStatusText(3, 1234), "In dem Fach 3 sind 1.234 Karteikarten");
    EXPECT_EQ(FüllgradFrage("Lernfach 3", 1234, 8),
              "In dem Lernfach 3 sind 1234 Karteikarten, das sind nur 8% der vorgeschlagenen "
              "Menge die dieses Fach haben soll um mit dem lernen aus diesem Fach zu beginnen.\r"
              "Zu häufiges Wiederholen entpricht nicht den wissenschaftlichen Erkenntnissen der "
              "Lerntheorie.\r\rSoll trotzdem aus diesem Fach gelernt werden?");
    EXPECT_EQ(AuffüllAngebot(25), "Das erste Fach ist leer, kann aber mit 25 Karteikarten aus "
                                  "dem Eingabefach aufgefüllt werden.\r\rFach 1 jetzt auffüllen?");
    EXPECT_EQ(FachLeerMeldung("Lernfach 2"),
              "Das Lernfach 2 ist leer, daher kann aus diesem Fach nicht gelernt werden!");
}

class NeuzählungTest : public Lernkartei {};

TEST_F(NeuzählungTest, ZähltJeFachAlleGewählteAusgeruhteUndAlte) {
    // In the evening the day of 12 hours ago is today, the day of the rest time yesterday.
    uhr.stellen(QDateTime(QDate(2026, 12, 16), QTime(20, 0)));
    const QDateTime jetzt = uhr.jetzt();
    const int aus = abgewählteLektion();
    // Box 1 (rest time 1 day): learned on the 14th counts as rested, on the 15th not.
    karte("a", "a", 1, QDateTime(QDate(2026, 12, 14), QTime(23, 59)));
    karte("b", "b", 1, QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    karte("c", "c", 1, jetzt.addSecs(-3600));
    karte("d", "d", 1, {}, aus);
    // Box 5 (24 days) holds one card rested long enough.
    karte("e", "e", 5, QDateTime(QDate(2026, 11, 1), QTime(8, 0)));
    karte("f", "f", 0);
    karte("g", "g", 0, {}, aus);
    const qint32 umgekehrt = karte("h", "h", 0);
    setze(umgekehrt, "Fach« = 3");

    const Neuzählung n = Zählen(cDBPW(), 1, e(), jetzt, true);
    ASSERT_TRUE(n.Vollständig());
    EXPECT_EQ(n.Fach[1].Alle, 4);
    EXPECT_EQ(n.Fach[1].Anzahl, 3);
    EXPECT_EQ(n.Fach[1].Ausgeruht, 1); // before the 15th
    EXPECT_EQ(n.Fach[1].Alt, 2);       // before the 16th
    EXPECT_EQ(n.Fach[5].Ausgeruht, 1);
    EXPECT_EQ(n.Fach[3].Anzahl, 0);
    EXPECT_EQ(n.Eingabefach, 2);
    EXPECT_EQ(n.EingabefachAlle, 3);
    EXPECT_EQ(n.Fach1, 3);
    EXPECT_EQ(n.Karteikarten, 8);
    EXPECT_EQ(n.Lernkarten, 6);
    EXPECT_EQ(EingabefachLabel(n), "2 (3)");
    EXPECT_EQ(StatistikText(n, "Englisch"),
              "8 Karteikarten in Englisch, 6 davon in den ausgewählen Lektionen");

    // The other direction has its own boxes.
    const Neuzählung r = Zählen(cDBPW(), 0, e(), jetzt, false);
    EXPECT_EQ(r.Fach[3].Anzahl, 1);
    EXPECT_EQ(r.Fach[1].Anzahl, 0);
    EXPECT_EQ(r.Eingabefach, 5);
    EXPECT_EQ(r.Karteikarten, 0); // not counted without statistics
}

TEST_F(NeuzählungTest, AuffüllbildNurBeiLeeremFach1UndVollerLadung) {
    for (int i = 0; i < 24; ++i)
        karte("w", "w", 0);
    EXPECT_FALSE(AuffüllBildZeigen(Zählen(cDBPW(), 1, e(), uhr.jetzt(), false), e()));
    const qint32 letzte = karte("w", "w", 0);
    EXPECT_TRUE(AuffüllBildZeigen(Zählen(cDBPW(), 1, e(), uhr.jetzt(), false), e()));
    setze(letzte, "Fach» = 1");
    karte("w", "w", 0);
    EXPECT_FALSE(AuffüllBildZeigen(Zählen(cDBPW(), 1, e(), uhr.jetzt(), false), e()));
}

TEST_F(NeuzählungTest, FehlgeschlageneZählungEndetStill) {
    karte("a", "a", 1);
    cDBPW().Execute("DROP TABLE Karteikarten");
    ScriptedDialoge d;
    d.ok(); // the database object reports the failing count once
    const Neuzählung n = Zählen(cDBPW(), 1, e(), uhr.jetzt(), true);
    EXPECT_FALSE(n.Vollständig());
    EXPECT_EQ(n.GezählteFächer, 0);
    EXPECT_TRUE(cDBPW().AktionFehlgeschlagen());
    ASSERT_EQ(d.aufrufe().size(), 1u);
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
}

// The counts kept in memory against one COUNT statement per figure on the learning queries,
// over a generated file with cards at the day boundaries and damaged values, in both
// directions, and after every kind of change the program or a second copy makes.
class GleicheZahlenTest : public Lernkartei {
protected:
    void SetUp() override {
        Lernkartei::SetUp();
        const QString datei = pfad("Erzeugt.PW");
        QString fehler;
        ASSERT_TRUE(Kartengenerator::erzeugen(datei, 3000, uhr.jetzt(), &fehler))
            << fehler.toStdString();
        ASSERT_TRUE(cDBPW().DBOpen(datei, true));
        // Learned exactly at and a second before the midnights the counts look at, in box 1.
        for (int tage = 0; tage <= 3; ++tage) {
            const QDateTime mitternacht(QDate(2026, 12, 16).addDays(-tage), QTime(0, 0));
            karte("m", "m", 1, mitternacht, 101);
            karte("m", "m", 1, mitternacht.addSecs(-1), 101);
        }
        // Values the program never writes, as a hand-edited or damaged file may hold them.
        setze(karte("x", "x", 2, {}, 101), "Fach» = 'zwei', Fach« = 2.5");
        setze(karte("x", "x", 2, {}, 101), "LetztesLerndatum = NULL, Fach« = 88");
        setze(karte("x", "x", 2, {}, 101), "LetztesLerndatum = 'gestern', Fach« = -1");
        karte("x", "x", 3, {}, 999); // a lesson that does not exist
        setze(karte("x", "x", 3, {}, 101), "LektionenNr = 'abc'");
        setze(karte("x", "x", 6, {}, 102), "Fach« = 6"); // lexicon
    }

    // Both directions, with the statistics, at the moment and rest times given.
    void vergleichen(const QDateTime& Jetzt, const char* Wann) {
        for (int richtung : {1, 0}) {
            const Neuzählung alt = Zaehlanweisungen::zählen(cDBPW(), richtung, e(), Jetzt, true);
            const Neuzählung neu = Zählen(cDBPW(), richtung, e(), Jetzt, true);
            SCOPED_TRACE(QString("%1, Richtung %2, %3")
                             .arg(Wann)
                             .arg(richtung)
                             .arg(Jetzt.toString("dd.MM.yyyy HH:mm:ss"))
                             .toStdString());
            ASSERT_TRUE(neu.Vollständig());
            for (int i = 1; i <= 5; ++i) {
                EXPECT_EQ(neu.Fach[i].Alle, alt.Fach[i].Alle) << "Fach " << i;
                EXPECT_EQ(neu.Fach[i].Anzahl, alt.Fach[i].Anzahl) << "Fach " << i;
                EXPECT_EQ(neu.Fach[i].Ausgeruht, alt.Fach[i].Ausgeruht) << "Fach " << i;
                EXPECT_EQ(neu.Fach[i].Alt, alt.Fach[i].Alt) << "Fach " << i;
            }
            EXPECT_EQ(neu.Eingabefach, alt.Eingabefach);
            EXPECT_EQ(neu.EingabefachAlle, alt.EingabefachAlle);
            EXPECT_EQ(neu.Fach1, alt.Fach1);
            EXPECT_EQ(neu.Karteikarten, alt.Karteikarten);
            EXPECT_EQ(neu.Lernkarten, alt.Lernkarten);
        }
    }
    void vergleichen(const char* Wann) { vergleichen(uhr.jetzt(), Wann); }
};

TEST_F(GleicheZahlenTest, AnTagesgrenzenUndRuhezeiten) {
    const QDate heute(2026, 12, 16);
    const QDateTime momente[] = {
        QDateTime(heute, QTime(0, 0)),
        QDateTime(heute.addDays(-1), QTime(23, 59, 59)),
        QDateTime(heute, QTime(12, 0)),
        QDateTime(heute, QTime(11, 59, 59)),
        QDateTime(heute, QTime(12, 0, 1)),
        QDateTime(heute.addDays(1), QTime(0, 0)),
        QDateTime(heute.addDays(400), QTime(9, 0)),
    };
    const std::array<int, 6> ruhezeiten[] = {
        {0, 1, 2, 4, 8, 16}, {0, 0, 0, 1, 3, 30}, {0, 2, 1, 0, 1, 2}, {0, 400, 30, 7, 1, 0}};
    for (const std::array<int, 6>& ruhe : ruhezeiten) {
        e().Ruhezeit = ruhe;
        for (const QDateTime& moment : momente)
            vergleichen(moment, "Tagesgrenze");
    }
    // Lessons chosen and unchosen for learning.
    cDBPW().Execute("UPDATE Lektionen SET Wert = False WHERE Nr IN (100, 102)");
    vergleichen("Lektionen abgewählt");
    cDBPW().Execute("UPDATE Lektionen SET Wert = True");
    vergleichen("alle Lektionen gewählt");
}

TEST_F(GleicheZahlenTest, NachAntwortenRücknahmeAuffüllenUndÄnderungen) {
    clsDatenbank& db = cDBPW();
    vergleichen("geöffnet");
    Antwortverlauf verlauf;
    Lernzeit zeit;
    // Right in box 5 (into the lexicon), wrong in box 2, right in box 1, in both directions.
    for (const auto& [richtung, fach, richtig] :
         {std::tuple{1, 5, true}, {1, 2, false}, {0, 1, true}, {0, 5, true}}) {
        std::optional<Lernschritt::GeleseneKarte> gelesen =
            Lernschritt::KarteZiehen(db, richtung, fach);
        ASSERT_TRUE(gelesen);
        KarteikartenSatz& karte = gelesen->Karte;
        const qint16 fachNeu = Lernschritt::Bewerten(karte, richtig);
        const Kartenstand neu =
            Lernschritt::NachDerAntwort(gelesen->Stand, karte, fachNeu, uhr.jetzt());
        ASSERT_EQ(Lernschritt::AntwortSpeichern(db, richtung, karte.Nr, gelesen->Stand, neu),
                  Kartenschreiben::Geschrieben);
        verlauf.Merken(karte.Nr, richtung, gelesen->Stand, neu, richtig);
        vergleichen("nach einer Antwort");
    }
    Antwortverlauf::Antwort zurückgenommen;
    ASSERT_EQ(verlauf.Zurücknehmen(db, zeit, zurückgenommen), Kartenschreiben::Geschrieben);
    ASSERT_EQ(verlauf.Zurücknehmen(db, zeit, zurückgenommen), Kartenschreiben::Geschrieben);
    vergleichen("nach dem Zurücknehmen");

    ASSERT_TRUE(Auffüllen::Fach1AuffüllenMit(db, 1, 40));
    vergleichen("nach dem Auffüllen");
    Auffüllen::PlusEins(db, 0);
    Auffüllen::Leeren(db, 1);
    vergleichen("nach +1 und leer");

    db.Execute("DELETE FROM Karteikarten WHERE Nr % 7 = 0");
    karte("neu", "neu", 4, uhr.jetzt().addDays(-3), 103);
    db.Execute("UPDATE Karteikarten SET LektionenNr = 105 WHERE Nr % 11 = 0");
    vergleichen("nach Löschen, Eingeben und Verschieben");

    // A change taken back with its transaction leaves the counts as they were.
    ASSERT_FALSE(db.Transaktion([&] {
        db.Execute("UPDATE Karteikarten SET Fach» = 3 WHERE Fach» = 1");
        vergleichen("in einer Transaktion");
        return false;
    }));
    vergleichen("nach der zurückgenommenen Transaktion");

    // A second copy of the program writes the file.
    {
        clsDatenbank zweite;
        ASSERT_TRUE(zweite.DBOpen(db.Datei(true, true), true));
        zweite.Execute("UPDATE Karteikarten SET Fach» = 2, Fach« = 0 WHERE Nr % 5 = 0");
        zweite.Execute("UPDATE Lektionen SET Wert = False WHERE Nr = 101");
    }
    vergleichen("nach einer Änderung der zweiten Kopie");

    // Many changes at once are read again as a whole.
    db.Execute("UPDATE Karteikarten SET Fach« = 1, LetztesLerndatum = LetztesLerndatum - 2");
    vergleichen("nach einer Änderung aller Karten");

    // Emptied with one statement, as a script or the tool may do it.
    db.Execute("DELETE FROM Karteikarten");
    vergleichen("nach dem Löschen aller Karten");
}

} // namespace
