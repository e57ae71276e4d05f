// The learning engine on a real card file, with a window that keeps what it is shown and
// recounts its buttons like the main window does.
#include "learning/Lernablauf.h"
#include "Lernkartei.h"
#include "compare/clsVergleichen.h"
#include "learning/Lernschritt.h"
#include "support/ScriptedDialoge.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <array>
#include <latch>
#include <thread>

using namespace Fachstand;

namespace {

struct Fenster : LernFenster {
    int modus = ModusStopp;
    bool eingabenAn = true;
    QString status;
    std::array<quint32, 6> farbe{};
    std::vector<int> gelöst;
    std::array<QString, 2> feld;
    QString frage, lösung, lösungswörter, buchstabe;
    int fokus = -1, anfang = -1, länge = -1;
    // What the user chooses in the next answer window.
    Lernschritt::Antwortwahl wahl = Lernschritt::Antwortwahl::Weiter;
    bool zurücknehmbar = false;
    struct Antwort {
        qint32 nr;
        bool richtig;
        QString erklärung, lösung;
        QString info;
    };
    std::vector<Antwort> antworten;
    QString heute, einheit;
    int richtig = 0, falsch = 0;
    Lernablauf* ablauf = nullptr;
    KarteikartenSatz karte;

    int Modus() const override { return modus; }
    KarteikartenSatz& Karteikarte() override { return karte; }
    void ModusSetzen(int, int NeuerModus) override {
        modus = NeuerModus;
        feld = {};
        ablauf->ModusGewechselt();
    }
    bool NimmtEingabenAn() const override { return eingabenAn; }
    void Statustext(const QString& Text) override { status = Text; }
    quint32 FachknopfFarbe(int Fach) const override { return farbe[Fach]; }
    void FachknopfLösen(int Fach) override { gelöst.push_back(Fach); }
    int zählungen = 0;
    void FachknopfFarbenUndFachLabelsAktualisieren(bool) override {
        ++zählungen;
        const Neuzählung n = ablauf->Zählen(false);
        for (int i = 1; i <= 5; ++i)
            farbe[i] = Knopf(n.Fach[i], i, Einstellungen::Aktuell()).Farbe;
    }
    void KarteZeigen(const QString& Frage, const QString& Lösung) override {
        frage = Frage;
        lösung = Lösung;
        feld = {Frage, {}};
        fokus = 1;
    }
    void LösungswörterAnzeigen(const QString& Text) override { lösungswörter = Text; }
    QString Feldtext(int Feld) const override { return feld[Feld]; }
    void FeldSetzen(int Feld, const QString& Text) override { feld[Feld] = Text; }
    void FeldFokus(int Feld) override { fokus = Feld; }
    void AntwortfeldSetzen(const QString& Text, int Anfang, int Länge) override {
        feld[1] = Text;
        anfang = Anfang;
        länge = Länge;
    }
    void ErsterBuchstabeBeschriften(const QString& B) override { buchstabe = B; }
    Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                             const QString& Erklärung,
                                             const QString& Lösung) override {
        antworten.push_back({Karte.Nr, Richtig, Erklärung, Lösung, KarteikartenInfo(Karte)});
        return std::exchange(wahl, Lernschritt::Antwortwahl::Weiter);
    }
    void LernzeitAnzeigen(const QString& Heute, const QString& Einheit, int R, int F) override {
        heute = Heute;
        einheit = Einheit;
        richtig = R;
        falsch = F;
    }
    void RücknahmeFreigeben(bool Möglich) override { zurücknehmbar = Möglich; }
};

class LernablaufTest : public Lernkartei {
protected:
    void SetUp() override {
        Lernkartei::SetUp();
        f.ablauf = &ablauf;
    }
    void neuZählen() { f.FachknopfFarbenUndFachLabelsAktualisieren(false); }
    // Types the answer and presses Enter.
    void antworte(const QString& Text) {
        f.feld[1] = Text;
        ablauf.AntwortBeurteilen();
    }
    // Every column of the card as the file holds it.
    QVariantList gespeichert(qint32 nr) {
        const RowSetPtr rs = cDBPW().Execute("SELECT * FROM Karteikarten WHERE Nr = ?", {nr});
        QVariantList werte;
        for (int i = 0; i < rs->columnCount(); ++i)
            werte << rs->value(i);
        return werte;
    }
    double lernzeitHeute() {
        auto rs = cDBPW().Execute("SELECT Lerndauer FROM Lernzeiten WHERE Lerntag = "
                                  "DATEVALUE('16.12.2026')");
        return rs && !rs->eof() ? rs->value(0).toDouble() : -1;
    }

    ScriptedDialoge d;
    Fenster f;
    clsVergleichen vergleich;
    Lernablauf ablauf{f, vergleich};
};

TEST_F(LernablaufTest, FüllgradfrageNurBeiZuWenigKartenUndNichtGrünemKnopf) {
    for (int i = 0; i < 10; ++i)
        karte("w", "w", 3);
    neuZählen();
    ASSERT_EQ(f.farbe[3], Gelb);

    d.nein();
    ablauf.FachGewählt(3);
    ASSERT_EQ(d.aufrufe().size(), 1u);
    EXPECT_EQ(d.texte()[0], FüllgradFrage("Lernfach 3", 10, 8));
    EXPECT_EQ(d.aufrufe()[0].knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 601);
    EXPECT_EQ(f.modus, ModusStopp);
    EXPECT_EQ(f.gelöst, std::vector<int>{3});
    EXPECT_EQ(f.status, "In dem Fach 3 sind 10 Karteikarten");

    // Without the messages, or with a dark green button, learning starts at once.
    e().MeldungenFüllgrade = false;
    ablauf.FachGewählt(3);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(f.frage, "w");
    e().MeldungenFüllgrade = true;
    f.modus = ModusStopp;
    f.farbe[3] = Dunkelgrün;
    ablauf.FachGewählt(3);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(d.aufrufe().size(), 1u);
}

TEST_F(LernablaufTest, LeeresFach1WirdAngebotenAufzufüllen) {
    for (int i = 0; i < 24; ++i)
        karte("w" + QString::number(i), "x", 0);
    // One card fewer than a box-1 load: only the empty-box message.
    d.ok();
    ablauf.FachGewählt(1);
    EXPECT_EQ(
        d.texte(),
        QStringList{"Das Lernfach 1 ist leer, daher kann aus diesem Fach nicht gelernt werden!"});
    EXPECT_EQ(f.status, "Das Lernfach 1 ist leer");
    EXPECT_EQ(f.modus, ModusStopp);

    karte("w24", "x", 0);
    karte("später", "x", 0);
    d.vergessen();
    d.nein().ok(); // "Nein" to the offer is followed by the empty-box message
    ablauf.FachGewählt(1);
    EXPECT_EQ(d.texte()[0], AuffüllAngebot(25));
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 110);
    EXPECT_EQ(f.modus, ModusStopp);

    d.ja();
    ablauf.FachGewählt(1);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 1"), 25);
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 0 AND Mutterwort = 'später'"), 1);
    EXPECT_EQ(f.frage, "w0");
}

// A refill that could not be stored does not start learning an empty box (which would end in
// "Hurra ... endlich leer").
TEST_F(LernablaufTest, FehlgeschlagenesAuffüllenStartetNichts) {
    for (int i = 0; i < 25; ++i)
        karte("w" + QString::number(i), "x", 0);
    cDBPW().Execute("PRAGMA query_only = 1");
    d.ja().ok();
    ablauf.FachGewählt(1);
    ASSERT_EQ(d.aufrufe().size(), 2u);
    EXPECT_EQ(d.aufrufe()[1].symbol, Dialoge::Symbol::Stopp);
    EXPECT_EQ(f.modus, ModusStopp);
    EXPECT_EQ(f.gelöst, std::vector<int>{1});
}

TEST_F(LernablaufTest, HandEditierteFachgrößenTeilenNichtDurchNull) {
    for (int i = 0; i < 3; ++i)
        karte("w", "w", 2);
    neuZählen();
    e().Fachgröße[2] = 0; // every box is full enough
    ablauf.FachGewählt(2);
    EXPECT_EQ(f.modus, ModusLernen);
    f.modus = ModusStopp;
    e().Fachgröße[2] = 32767;
    d.nein();
    ablauf.FachGewählt(2);
    EXPECT_EQ(d.texte().last(), FüllgradFrage("Lernfach 2", 3, 1));

    // An empty box 1 of size 0 offers no refill with nothing, and shows no refill picture.
    e().Fachgröße[1] = 0;
    EXPECT_FALSE(AuffüllBildZeigen(ablauf.Zählen(false), e()));
    d.ok();
    ablauf.FachGewählt(1);
    EXPECT_EQ(d.texte().last(), FachLeerMeldung("Lernfach 1"));
    karte("e", "e", 0);
    EXPECT_TRUE(AuffüllBildZeigen(ablauf.Zählen(false), e()));
    d.ja();
    ablauf.FachGewählt(1);
    EXPECT_EQ(d.texte().last(), AuffüllAngebot(1));
    EXPECT_EQ(f.frage, "e");
}

TEST_F(LernablaufTest, LeeresFachOhneMeldungenNurImStatustext) {
    e().MeldungenFüllgrade = false;
    ablauf.FachGewählt(2);
    EXPECT_TRUE(d.aufrufe().empty());
    EXPECT_EQ(f.status, "Das Lernfach 2 ist leer");
    EXPECT_EQ(f.gelöst, std::vector<int>{2});
}

TEST_F(LernablaufTest, LernsitzungBewegtKartenUndZähltNachDerRegel) {
    const qint32 haus = karte("Haus", "house", 1);
    const qint32 baum = karte("Baum", "tree; wood", 1);
    const qint32 fünf = karte("fünf", "five", 5);
    const qint32 vier = karte("vier", "four", 4, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    setze(vier, "Richtig» = 3, Falsch» = 1, Fach« = 4, Richtig« = 7");
    e().MeldungenFüllgrade = false;

    ablauf.FachGewählt(1);
    EXPECT_EQ(f.frage, "Haus");
    EXPECT_EQ(f.lösungswörter, "");
    EXPECT_EQ(f.buchstabe, "Ersten Buchstaben an&zeigen");
    EXPECT_EQ(f.status, "Eine Lerneinheit ist auf 25 Karteikarten eingestellt, davon sind jetzt "
                        "0 gelernt worden.");
    uhr.vorstellen(60);
    antworte("house");
    ASSERT_EQ(f.antworten.size(), 1u);
    EXPECT_TRUE(f.antworten[0].richtig);
    EXPECT_EQ(f.antworten[0].erklärung, "Die Antwort war richtig");
    EXPECT_EQ(f.antworten[0].lösung, "house");
    EXPECT_EQ(fach(haus), 2);
    EXPECT_EQ(spalte(haus, "Richtig»").toInt(), 1);
    EXPECT_EQ(Datum::ausZahl(spalte(haus, "LetztesLerndatum").toDouble()), uhr.jetzt());
    EXPECT_EQ(fach(haus, "«"), 0);

    // A never-answered card answered wrong stays at Falsch 0 and goes back to box 1 (last).
    EXPECT_EQ(f.frage, "Baum");
    EXPECT_EQ(f.lösungswörter, "Diese Eingabe erwartet 2 Lösungswörter, jeweils mit einem "
                               "Semikolon von einander getrennt!");
    antworte("bush");
    EXPECT_FALSE(f.antworten[1].richtig);
    EXPECT_EQ(fach(baum), 1);
    EXPECT_EQ(spalte(baum, "Falsch»").toInt(), 0);
    EXPECT_EQ(f.frage, "Baum"); // the only card left in box 1
    antworte("tree; wood");
    EXPECT_EQ(fach(baum), 2);
    EXPECT_EQ(f.modus, ModusStopp); // box 1 is now empty
    EXPECT_EQ(f.richtig, 0);        // panels follow at the next tick
    ablauf.Takt();
    EXPECT_EQ(f.richtig, 2);
    EXPECT_EQ(f.falsch, 1);

    // Box 5 right goes to the lexicon, box 4 wrong back to box 1 with Falsch + 1.
    ablauf.FachGewählt(5);
    antworte("five");
    EXPECT_EQ(fach(fünf), 6);
    ablauf.FachGewählt(4);
    antworte("for");
    EXPECT_EQ(fach(vier), 1);
    EXPECT_EQ(spalte(vier, "Falsch»").toInt(), 2);
    EXPECT_EQ(spalte(vier, "Richtig»").toInt(), 3);
    EXPECT_EQ(f.antworten.back().info.count("3 mal richtig und 2 mal falsch"), 1);
    // The other direction of the same card is untouched.
    EXPECT_EQ(fach(vier, "«"), 4);
    EXPECT_EQ(spalte(vier, "Richtig«").toInt(), 7);
    EXPECT_EQ(spalte(vier, "Falsch«").toInt(), 0);

    // Direction « learns its own boxes: "vier" lies in box 4 there.
    e().Lernrichtung = 0;
    ablauf.FachGewählt(4);
    EXPECT_EQ(f.frage, "four");
    antworte("vier");
    EXPECT_EQ(fach(vier, "«"), 5);
    EXPECT_EQ(fach(vier), 1);
    EXPECT_TRUE(d.aufrufe().empty());
}

// The moment of an answer is bound as a value; the card file must hold exactly what the date
// text written into the statement gave: the same number of the same type (a moment at midnight
// is a whole number and stored as an integer).
TEST_F(LernablaufTest, GebundenerAntwortmomentWirdWieDerDatumstextGespeichert) {
    const qint32 text = karte("a", "a", 1);
    const qint32 gebunden = karte("b", "b", 1);
    std::vector<QDateTime> momente{
        {QDate(2026, 12, 16), QTime(0, 0)},       {QDate(2026, 12, 16), QTime(10, 0)},
        {QDate(2026, 12, 16), QTime(23, 59, 59)}, {QDate(2026, 12, 17), QTime(0, 0, 1)},
        {QDate(2024, 2, 29), QTime(12, 0)},       {QDate(1900, 1, 1), QTime(0, 0)},
        {QDate(2099, 12, 31), QTime(23, 59, 59)}, {QDate(2026, 12, 16), QTime(6, 2, 0, 999)},
        {QDate(1899, 12, 30), QTime(0, 30)},      {QDate(1950, 6, 1), QTime(18, 0, 7)}};
    cDBPW().Execute("PRAGMA synchronous = OFF"); // many writes, none of them kept
    QRandomGenerator zufall(26);
    for (int i = 0; i < 400; ++i)
        momente.push_back(QDateTime(QDate(1900, 1, 1), QTime(0, 0))
                              .addSecs(qint64(zufall.bounded(200.0 * 365 * 86400))));
    for (const QDateTime& moment : momente) {
        cDBPW().Execute("UPDATE Lernkarten» SET Fach = 2, LetztesLerndatum = '" +
                        Datum::text(moment) +
                        "', Richtig = 1, Falsch = 0 WHERE Nr = " + QString::number(text));
        const auto gelesen = Lernschritt::KarteLesen(cDBPW(), 1, gebunden);
        ASSERT_TRUE(gelesen);
        KarteikartenSatz beantwortet = gelesen->Karte;
        beantwortet.Richtig = 1;
        ASSERT_EQ(Lernschritt::AntwortSpeichern(
                      cDBPW(), 1, gebunden, gelesen->Stand,
                      Lernschritt::NachDerAntwort(gelesen->Stand, beantwortet, 2, moment)),
                  Kartenschreiben::Geschrieben);
        const RowSetPtr rs = cDBPW().Execute(
            "SELECT LetztesLerndatum, \"Fach»\", \"Richtig»\", \"Falsch»\" FROM Karteikarten "
            "WHERE Nr IN (?, ?) ORDER BY Nr",
            {text, gebunden});
        ASSERT_EQ(rs->recordCount(), 2);
        std::array<QVariantList, 2> zeilen;
        for (auto& zeile : zeilen) {
            for (int i = 0; i < 4; ++i)
                zeile.push_back(rs->value(i));
            rs->moveNext();
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(zeilen[0][i].typeId(), zeilen[1][i].typeId())
                << qPrintable(Datum::text(moment)) << " " << i;
            EXPECT_EQ(zeilen[0][i].toDouble(), zeilen[1][i].toDouble())
                << qPrintable(Datum::text(moment)) << " " << i;
        }
    }
    EXPECT_TRUE(d.aufrufe().empty());
}

TEST_F(LernablaufTest, ZiehungsreihenfolgeBeiGleichemDatumNachNr) {
    e().MeldungenFüllgrade = false;
    const QDateTime gleich(QDate(2026, 12, 10), QTime(8, 0));
    const qint32 c = karte("c", "c", 2, gleich);
    const qint32 a = karte("a", "a", 2, gleich);
    karte("b", "b", 2, gleich.addSecs(-1));
    ablauf.FachGewählt(2);
    EXPECT_EQ(f.frage, "b");
    antworte("falsch");
    EXPECT_EQ(f.karte.Nr, c); // equal dates: the lower Nr first
    antworte("falsch");
    EXPECT_EQ(f.karte.Nr, a);
}

TEST_F(LernablaufTest, ZwölfStundenWarnungen) {
    const QDateTime jetzt = uhr.jetzt();
    karte("neu", "new", 2, {}, 100, jetzt.addSecs(-3 * 3600));
    karte("neu2", "new2", 2, {}, 100, jetzt.addSecs(-2 * 3600));
    const QString eingegeben = Lernschritt::WarnungEingegeben(2);
    const QString gelernt = Lernschritt::WarnungGelernt(3);

    // "Nein" stops; the drawn card is gone.
    f.farbe[2] = Dunkelgrün;
    d.nein();
    ablauf.FachGewählt(2);
    EXPECT_EQ(d.texte(), QStringList{eingegeben});
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 601);
    EXPECT_EQ(f.modus, ModusStopp);
    EXPECT_EQ(f.feld[0], "");
    EXPECT_EQ(f.gelöst, std::vector<int>{});

    // "Ja" confirms the run: no second warning for this card or the next.
    d.vergessen();
    d.ja();
    ablauf.FachGewählt(2);
    antworte("new");
    EXPECT_EQ(d.texte(), QStringList{eingegeben});
    EXPECT_EQ(f.frage, "neu2");

    // A card entered long ago but learned an hour ago: the second warning in a new run.
    d.vergessen();
    karte("alt", "old", 3, jetzt.addSecs(-3600));
    f.farbe[3] = Dunkelgrün;
    d.nein();
    ablauf.FachGewählt(3);
    EXPECT_EQ(d.texte(), QStringList{gelernt});
    EXPECT_EQ(f.modus, ModusStopp);

    // Without the messages nothing is asked.
    e().MeldungenFüllgrade = false;
    ablauf.FachGewählt(3);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(d.texte().size(), 1);
}

TEST_F(LernablaufTest, PausenmeldungNachEinerLerneinheitMitLernzeit) {
    e().MeldungenFüllgrade = false;
    e().VokabelnAmStück = 10;
    for (int i = 0; i < 12; ++i)
        karte("k" + QString::number(i), "x", 1);
    ablauf.FachGewählt(1);
    for (int i = 0; i < 9; ++i) {
        for (int t = 0; t < 20; ++t) // ten seconds per card
            ablauf.Takt();
        antworte(i % 3 ? "x" : "y");
    }
    EXPECT_TRUE(d.aufrufe().empty());
    EXPECT_EQ(f.einheit, "1:30");
    EXPECT_EQ(f.heute, "0:01:30");
    for (int t = 0; t < 20; ++t)
        ablauf.Takt();
    d.ok();
    antworte("x"); // the tenth answer: the message comes with the next card
    ASSERT_EQ(d.texte().size(), 1);
    EXPECT_EQ(d.texte()[0],
              "In den letzten 2 Minuten wurden 10 Karteikarten gelernt, davon waren 7 richtig "
              "und 3 falsch.\rEs ist Empfehlenswert jetzt eine kurze Pause einzulegen.\rJetzt "
              "wäre auch ein günstiger Moment neu zu entschieden, ob und mit welchem Fach "
              "weitergelernt werden soll.");
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Information);
    EXPECT_EQ(f.modus, ModusLernen); // learning goes on
    // The unit went into today's row and starts again.
    EXPECT_DOUBLE_EQ(lernzeitHeute() * 86400, 100.0);
    EXPECT_EQ(f.einheit, "0:00");
    EXPECT_EQ(f.heute, "0:01:40");
    EXPECT_EQ(f.richtig + f.falsch, 0);
}

TEST_F(LernablaufTest, LernzeitLäuftNurBeimLernenUndWirdJeTagGesammelt) {
    e().MeldungenFüllgrade = false;
    karte("a", "a", 1);
    for (int t = 0; t < 10; ++t)
        ablauf.Takt(); // not learning
    ablauf.FachGewählt(1);
    f.eingabenAn = false; // a modal window is open
    for (int t = 0; t < 10; ++t)
        ablauf.Takt();
    EXPECT_EQ(ablauf.Zeit().LerneinheitSekunden, 0);
    f.eingabenAn = true;
    for (int t = 0; t < 180; ++t) {
        ablauf.TasteGedrückt();
        ablauf.Takt();
    }
    ablauf.LerneinheitenzählerZurücksetzen();
    EXPECT_DOUBLE_EQ(lernzeitHeute() * 86400, 90.0);
    EXPECT_EQ(f.einheit, "0:00");
    EXPECT_EQ(f.heute, "0:01:30");

    // A flush without time writes nothing but reloads the total; a second unit adds to the row.
    ablauf.LerneinheitenzählerZurücksetzen();
    EXPECT_DOUBLE_EQ(lernzeitHeute() * 86400, 90.0);
    for (int t = 0; t < 7800; ++t) { // 65 minutes
        ablauf.TasteGedrückt();
        ablauf.Takt();
    }
    EXPECT_EQ(f.einheit, "5:00");
    EXPECT_EQ(f.heute, "1:06:30");
    ablauf.LerneinheitenzählerZurücksetzen();
    EXPECT_DOUBLE_EQ(lernzeitHeute() * 86400, 90.0 + 3900.0);
    EXPECT_EQ(cDBPW().SelectCount("Lernzeiten"), 1);

    // The seconds belong to the day of the flush.
    uhr.vorstellen(24 * 3600);
    for (int t = 0; t < 4; ++t)
        ablauf.Takt();
    ablauf.LerneinheitenzählerZurücksetzen();
    EXPECT_EQ(cDBPW().SelectCount("Lernzeiten"), 2);
    EXPECT_EQ(f.heute, "0:00:02");

    // No card file open: nothing is written and nothing fails.
    for (int t = 0; t < 4; ++t)
        ablauf.Takt();
    cDBPW().DBClose();
    ablauf.LerneinheitenzählerZurücksetzen();
    EXPECT_EQ(ablauf.Zeit().LerneinheitSekunden, 2);
}

// Two programs ending a unit at the same moment on a day without a row: both times are kept,
// and neither sees an error.
TEST_F(LernablaufTest, ZweiProgrammeSpeichernDieErsteLernzeitDesTagesZugleich) {
    const QString datei = cDBPW().Datei(true, true);
    for (int tag = 1; tag <= 30; ++tag) {
        SCOPED_TRACE(tag);
        const QDate heute(2026, 11, tag);
        std::latch start(2);
        auto speichern = [&](float Sekunden) {
            clsDatenbank db;
            ASSERT_TRUE(db.DBOpen(datei, true));
            Lernzeit zeit;
            zeit.LerneinheitSekunden = Sekunden;
            start.arrive_and_wait();
            zeit.Zurücksetzen(db, heute);
        };
        std::thread eins(speichern, 60.0f), zwei(speichern, 30.0f);
        eins.join();
        zwei.join();
        const RowSetPtr rs =
            cDBPW().Execute("SELECT Lerndauer FROM Lernzeiten WHERE Lerntag = DATEVALUE('" +
                            Datum::text(heute) + "')");
        ASSERT_TRUE(rs && !rs->eof());
        EXPECT_DOUBLE_EQ(rs->value(0).toDouble() * 86400, 90.0);
    }
    EXPECT_TRUE(d.aufrufe().empty());
}

// A damaged day total is shown and summed as nothing; the unit's own time still shows.
TEST_F(LernablaufTest, BeschädigteLernzeitZähltAlsNull) {
    const struct {
        const char* gespeichert;
        const char* heute;
    } fälle[] = {{"0.25", "6:00:06"},   {"1", "24:00:06"},    {"1e300", "0:00:06"},
                 {"-0.5", "0:00:06"},   {"1.5", "0:00:06"},   {"9e999", "0:00:06"},
                 {"-9e999", "0:00:06"}, {"'NaN'", "0:00:06"}, {"'viel'", "0:00:06"},
                 {"X'00'", "0:00:06"}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.gespeichert);
        ablauf.LerneinheitenzählerZurücksetzen();
        cDBPW().Execute("DELETE FROM Lernzeiten");
        cDBPW().Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('16.12.2026', " +
                        QString(fall.gespeichert) + ")");
        ablauf.LerneinheitenzählerZurücksetzen();
        f.modus = ModusLernen;
        for (int t = 0; t < 12; ++t)
            ablauf.Takt();
        EXPECT_EQ(f.heute, fall.heute);
        f.modus = ModusStopp;
    }
}

TEST_F(LernablaufTest, BedenkzeiterinnerungNachEinerMinuteOhneTaste) {
    e().MeldungenFüllgrade = false;
    karte("a", "a", 1);
    ablauf.FachGewählt(1);
    for (int t = 0; t < 120; ++t)
        ablauf.Takt();
    EXPECT_TRUE(d.aufrufe().empty());
    d.ok();
    ablauf.Takt();
    ASSERT_EQ(d.aufrufe().size(), 1u);
    EXPECT_EQ(d.aufrufe()[0].titel, "Die Bedenkzeit von einer Minute ist abgelaufen");
    EXPECT_EQ(d.aufrufe()[0].text, Lernschritt::BedenkzeitMeldung);
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Ausruf);
    // A key starts the minute again.
    ablauf.TasteGedrückt();
    for (int t = 0; t < 120; ++t)
        ablauf.Takt();
    EXPECT_EQ(d.aufrufe().size(), 1u);
    d.ok();
    ablauf.Takt();
    EXPECT_EQ(d.aufrufe().size(), 2u);
}

TEST_F(LernablaufTest, UnzerlegbareLösungMeldetSichUndBleibtLiegen) {
    e().MeldungenFüllgrade = false;
    const qint32 kaputt = karte("Haus", "house (Gebäude", 2);
    d.ok();
    ablauf.FachGewählt(2);
    EXPECT_EQ(d.texte(), QStringList{"Die geschlossene Klammer fehlt!"});
    EXPECT_EQ(f.frage, "Haus");
    for (const char* eingabe : {"house", "house (Gebäude"}) {
        d.ok();
        antworte(QString::fromUtf8(eingabe));
    }
    EXPECT_EQ(d.texte().size(), 3);
    EXPECT_TRUE(f.antworten.empty());
    EXPECT_EQ(fach(kaputt), 2);
    EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);

    // An empty answer is invalid and judges nothing.
    d.ok();
    antworte("");
    EXPECT_EQ(d.texte().back(), "Die Eingabe ist ungültig!");
}

// An answer that could not be stored is neither praised nor counted; the card stays for
// another try, and the next Enter stores it.
TEST_F(LernablaufTest, NichtGespeicherteAntwortZähltNicht) {
    e().MeldungenFüllgrade = false;
    const qint32 a = karte("a", "a", 1);
    karte("b", "b", 1);
    ablauf.FachGewählt(1);
    cDBPW().Execute("PRAGMA query_only = 1"); // as if the disk had become read-only
    d.ok().ok();
    antworte("a");
    ASSERT_EQ(d.aufrufe().size(), 2u);
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
    EXPECT_EQ(d.aufrufe()[0].text,
              "Die Kartei ist schreibgeschützt; die Änderung wurde nicht gespeichert.");
    EXPECT_EQ(d.aufrufe()[1].text, Lernschritt::NichtGespeichert);
    EXPECT_TRUE(f.antworten.empty()) << "no verdict";
    EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(f.frage, "a");
    EXPECT_EQ(f.feld[1], "a") << "the answer stays typed";
    EXPECT_EQ(f.karte.Fach, 1);
    EXPECT_EQ(f.karte.Richtig, 0);

    cDBPW().Execute("PRAGMA query_only = 0");
    f.feld[1] = "a";
    ablauf.AntwortBeurteilen();
    EXPECT_EQ(f.antworten.size(), 1u);
    EXPECT_EQ(ablauf.Zeit().LerneinheitRichtig, 1);
    EXPECT_EQ(fach(a), 2);
}

// The card gets back exactly what the file held, a moment between seconds and a damaged counter
// included, and is asked again as it reads now (with an edit made after the answer).
TEST_F(LernablaufTest, ZurücknehmenStelltDieGespeichertenWerteHer) {
    e().MeldungenFüllgrade = false;
    const qint32 nr = karte("Haus", "hose", 3);
    karte("Baum", "tree", 3);
    setze(nr, "LetztesLerndatum = 46000.123456789, \"Falsch»\" = 'x', \"Richtig»\" = 4, "
              "\"Fach«\" = 2");
    ablauf.FachGewählt(3);
    f.wahl = Lernschritt::Antwortwahl::Bearbeiten;
    antworte("house");
    EXPECT_FALSE(f.zurücknehmbar) << "not while editing";
    f.feld = {"Haus", "house"};
    ablauf.BearbeitungSpeichern();
    EXPECT_EQ(f.frage, "Baum");
    EXPECT_TRUE(f.zurücknehmbar);

    ablauf.AntwortZurücknehmen();
    const RowSetPtr rs = cDBPW().Execute("SELECT \"Fach»\", LetztesLerndatum, \"Richtig»\", "
                                         "\"Falsch»\", \"Fach«\" FROM Karteikarten WHERE Nr = " +
                                         QString::number(nr));
    EXPECT_EQ(rs->value(0).toInt(), 3);
    EXPECT_EQ(rs->value(1).toDouble(), 46000.123456789);
    EXPECT_EQ(rs->value(2).toInt(), 4);
    EXPECT_EQ(rs->value(3).toString(), "x");
    EXPECT_EQ(rs->value(4).toInt(), 2);
    EXPECT_EQ(f.frage, "Haus");
    EXPECT_EQ(f.lösung, "house");
    EXPECT_EQ(f.karte.Nr, nr);
    EXPECT_EQ(f.karte.Fach, 3);
    EXPECT_EQ(f.karte.LektionenNr, 100);
    EXPECT_FALSE(f.zurücknehmbar);
    EXPECT_TRUE(d.aufrufe().empty());
}

// An answer counted in a unit that has since been booked is taken back from the card only; the
// new unit's counters belong to the answers after it.
TEST_F(LernablaufTest, ZurücknehmenZähltNurInDerLaufendenEinheit) {
    e().MeldungenFüllgrade = false;
    e().VokabelnAmStück = 2;
    const qint32 a = karte("a", "a", 1);
    const qint32 b = karte("b", "b", 1);
    karte("c", "c", 1);
    ablauf.FachGewählt(1);
    antworte("a");
    d.ok();
    antworte("b"); // the unit is complete: the pacing message books it
    EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);
    antworte("x");
    EXPECT_EQ(ablauf.Zeit().LerneinheitFalsch, 1);

    ablauf.AntwortZurücknehmen(); // c, counted in this unit
    EXPECT_EQ(ablauf.Zeit().LerneinheitFalsch, 0);
    ablauf.AntwortZurücknehmen(); // b, counted in the unit booked
    EXPECT_EQ(ablauf.Zeit().LerneinheitRichtig, 0);
    EXPECT_EQ(fach(b), 1);
    EXPECT_EQ(f.frage, "b");
    ablauf.AntwortZurücknehmen();
    EXPECT_EQ(fach(a), 1);
    EXPECT_EQ(f.status, "Eine Lerneinheit ist auf 2 Karteikarten eingestellt, davon sind jetzt "
                        "0 gelernt worden.");
    EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);
    EXPECT_FALSE(f.zurücknehmbar);
}

TEST_F(LernablaufTest, ErsterBuchstabeInDenDreiStilen) {
    e().MeldungenFüllgrade = false;
    karte("Haus", "home", 1);
    ablauf.FachGewählt(1);
    struct Schritt {
        QString text;
        int anfang, länge;
        QString beschriftung;
    };
    const std::vector<Schritt> stil2 = {{"h", 0, 1, "2ten Buchstaben an&zeigen"},
                                        {"o", 0, 1, "3ten Buchstaben an&zeigen"},
                                        {"m", 0, 1, "4ten Buchstaben an&zeigen"},
                                        {"e", 0, 1, "4ten Buchstaben an&zeigen"}};
    for (size_t i = 0; i < stil2.size(); ++i) {
        if (i == 3)
            d.ok();
        ablauf.ErstenBuchstabenZeigen();
        EXPECT_EQ(f.feld[1], stil2[i].text);
        EXPECT_EQ(f.anfang, stil2[i].anfang);
        EXPECT_EQ(f.länge, stil2[i].länge);
        EXPECT_EQ(f.buchstabe, stil2[i].beschriftung);
    }
    EXPECT_EQ(d.texte(), QStringList{"So, das war jetzt aber auch der letzte Buchstabe"});

    // A hint does not change the verdict: what stands in the field is judged.
    antworte(f.feld[1]);
    EXPECT_FALSE(f.antworten.back().richtig);

    using B = Lernschritt::Buchstabenhilfe;
    EXPECT_EQ(Lernschritt::BuchstabenZeigen(0, 2, "home"), (B{true, "ho", 2, 0}));
    EXPECT_EQ(Lernschritt::BuchstabenZeigen(1, 2, "home"), (B{true, "ho", 0, 2}));
    EXPECT_EQ(Lernschritt::BuchstabenZeigen(3, 2, "home"), B{});
    EXPECT_EQ(Lernschritt::BuchstabenZeigen(2, 1, ""), (B{true, "", 0, 0}));
}

TEST_F(LernablaufTest, BearbeitenNachDerAntwortUndSpeichern) {
    e().MeldungenFüllgrade = false;
    const qint32 nr = karte("Haus", "house", 3);
    karte("Baum", "tree", 3);
    ablauf.FachGewählt(3);
    f.wahl = Lernschritt::Antwortwahl::Bearbeiten;
    antworte("house");
    EXPECT_EQ(f.modus, ModusBearbeiten);
    EXPECT_EQ(f.feld[0], "Haus");
    EXPECT_EQ(f.feld[1], "house");

    // An edit that cannot be split stays, with the focus in the faulty field.
    f.feld[1] = "it's (a house";
    d.ok();
    ablauf.BearbeitungSpeichern();
    EXPECT_EQ(f.fokus, 1);
    EXPECT_EQ(f.modus, ModusBearbeiten);

    f.feld = {" Haus (das) ", "it's a house"};
    ablauf.BearbeitungSpeichern();
    EXPECT_EQ(spalte(nr, "Mutterwort").toString(), "Haus (das)");
    EXPECT_EQ(spalte(nr, "Fremdwort").toString(), "it's a house");
    EXPECT_EQ(fach(nr), 4);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(f.frage, "Baum");
    EXPECT_EQ(f.status, "'Haus (das)' für Deutsch und 'it's a house' für Englisch wurden im "
                        "Lernfach 4 gespeichert");
    EXPECT_EQ(f.karte.LektionenNr, 100);

    // In direction « the mother-tongue side is the lower field.
    e().Lernrichtung = 0;
    setze(nr, "Fach« = 2");
    ablauf.FachGewählt(2);
    f.wahl = Lernschritt::Antwortwahl::Bearbeiten;
    antworte("Haus");
    EXPECT_EQ(f.feld[0], "it's a house");
    EXPECT_EQ(f.feld[1], "Haus (das)");
}

// An edit that could not be stored stays in the fields, without a "gespeichert"; neither side
// is half stored.
TEST_F(LernablaufTest, NichtGespeicherteBearbeitungBleibtStehen) {
    e().MeldungenFüllgrade = false;
    const qint32 nr = karte("Haus", "hose", 3);
    karte("Baum", "tree", 3);
    ablauf.FachGewählt(3);
    f.wahl = Lernschritt::Antwortwahl::Bearbeiten;
    antworte("house");
    f.status.clear();
    f.feld = {"das Haus", "house"};
    cDBPW().Execute("CREATE TRIGGER gesperrt BEFORE UPDATE OF Fremdwort ON Karteikarten "
                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    d.ok();
    ablauf.BearbeitungSpeichern();
    ASSERT_EQ(d.aufrufe().size(), 1u);
    EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
    EXPECT_EQ(f.modus, ModusBearbeiten);
    EXPECT_EQ(f.feld[0], "das Haus");
    EXPECT_EQ(f.feld[1], "house");
    EXPECT_EQ(f.status, "");
    EXPECT_EQ(spalte(nr, "Mutterwort").toString(), "Haus");

    cDBPW().Execute("DROP TRIGGER gesperrt");
    ablauf.BearbeitungSpeichern();
    EXPECT_EQ(spalte(nr, "Fremdwort").toString(), "house");
    EXPECT_EQ(f.modus, ModusLernen);
}

TEST_F(LernablaufTest, Fach1AuffüllenPerMenü) {
    const int aus = abgewählteLektion();
    for (int i = 0; i < 20; ++i)
        karte("f", "f", 1);
    const qint32 fremd = karte("aus", "aus", 0, {}, aus);
    for (int i = 0; i < 3; ++i)
        karte("w", "w", 0);
    d.ja();
    ablauf.Fach1Auffüllen();
    EXPECT_EQ(d.texte(), QStringList{"Soll das erste Fach jetzt mit 3 Karteikarten aus dem "
                                     "Eingabefach aufgefüllt werden?"});
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 110);
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 1"), 23);
    EXPECT_EQ(fach(fremd), 0);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Fach« <> 0"), 0);

    d.ok();
    ablauf.Fach1Auffüllen();
    EXPECT_EQ(d.texte().last(), "Das erste Fach kann nicht aufgefüllt werden, weil das "
                                "Eingabefach leer ist!");
    for (int i = 0; i < 5; ++i)
        karte("w", "w", 0);
    d.ja();
    ablauf.Fach1Auffüllen(); // offers 2 of the 5
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 1"), 25);
    d.ok();
    ablauf.Fach1Auffüllen();
    EXPECT_EQ(d.texte().last(), "Das erste Fach ist doch voll genug.");
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 0"), 3);

    // In direction « the boxes of » stay as they are.
    e().Lernrichtung = 0;
    ablauf.Fach1AuffüllenMit(30);
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten«", "Fach = 1"), 28);
    EXPECT_EQ(cDBPW().SelectCount("Lernkarten»", "Fach = 1"), 25);
}

// Another running copy changes the card between drawing and answering: the answer writes
// nothing and counts nothing, the learner is told, and the box and its counts are read again.
// A change of the card's other direction is no conflict.
TEST_F(LernablaufTest, AntwortÜberschreibtKeineÄnderungEinesAnderenPaukwerks) {
    e().MeldungenFüllgrade = false;
    struct Fall {
        QString änderung;
        QString frageDanach; // empty: the answer is stored
    };
    const std::vector<Fall> fälle = {
        {"\"Fach»\" = 2, \"Richtig»\" = 1, LetztesLerndatum = 46372.4", "Baum"},
        {"\"Falsch»\" = 1", "Haus"},
        {"LetztesLerndatum = LetztesLerndatum + 1.0 / 86400", "Haus"},
        {"Fremdwort = 'House'", "Haus"},
        {"Mutterwort = 'Haus (das)'", "Haus (das)"},
        {"\"Fach«\" = 3, \"Richtig«\" = 2", ""},
    };
    clsDatenbank andere;
    ASSERT_TRUE(andere.DBOpen(cDBPW().Datei(true, true), true));
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.änderung.toStdString());
        cDBPW().Execute("DELETE FROM Karteikarten");
        const qint32 haus = karte("Haus", "house", 1);
        karte("Baum", "tree", 1, QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
        ablauf.FachGewählt(1);
        ASSERT_EQ(f.frage, "Haus");
        ASSERT_TRUE(
            andere.Execute("UPDATE Karteikarten SET " + fall.änderung + " WHERE Nr = ?", {haus}));
        const QVariantList dort = gespeichert(haus);
        f.zählungen = 0;
        if (!fall.frageDanach.isEmpty())
            d.ok();
        antworte("house");
        if (fall.frageDanach.isEmpty()) {
            EXPECT_EQ(fach(haus), 2);
            EXPECT_EQ(ablauf.Zeit().LerneinheitRichtig, 1);
        } else {
            EXPECT_EQ(d.texte(), QStringList{KarteVerändertMeldung});
            EXPECT_EQ(gespeichert(haus), dort);
            EXPECT_TRUE(f.antworten.empty());
            EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);
            EXPECT_FALSE(f.zurücknehmbar);
            EXPECT_EQ(f.frage, fall.frageDanach);
            EXPECT_GT(f.zählungen, 0);
        }
        d.vergessen();
        f.antworten.clear();
        f.ModusSetzen(0, ModusStopp);
        ablauf.LerneinheitenzählerZurücksetzen();
    }
}

// The sequence with the other copy in a process of its own: it answered the card right
// while this copy still showed it; this copy's wrong answer must not undo that.
TEST_F(LernablaufTest, AntwortEinesAnderenProzessesBleibtGespeichert) {
    e().MeldungenFüllgrade = false;
    const qint32 haus = karte("Haus", "house", 1);
    karte("Baum", "tree", 1, QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
    ablauf.FachGewählt(1);
    QProcess andere;
    andere.start(QCoreApplication::applicationDirPath() + "/pwsql",
                 {cDBPW().Datei(true, true), "UPDATE Lernkarten» SET Fach = 2, Richtig = 1 "
                                             "WHERE Nr = " +
                                                 QString::number(haus)});
    ASSERT_TRUE(andere.waitForFinished());
    ASSERT_EQ(andere.exitCode(), 0) << andere.readAllStandardError().toStdString();
    d.ok();
    antworte("hose");
    EXPECT_EQ(d.texte(), QStringList{KarteVerändertMeldung});
    EXPECT_EQ(fach(haus), 2);
    EXPECT_EQ(spalte(haus, "Richtig»").toInt(), 1);
    EXPECT_EQ(spalte(haus, "Falsch»").toInt(), 0);
    EXPECT_EQ(f.frage, "Baum");
    EXPECT_EQ(ablauf.Zeit().Gelernt(), 0);
}

// Taking an answer back or storing an edit after it finds the card changed by another copy:
// that copy's work stays, and so does the answer.
TEST_F(LernablaufTest, RücknahmeUndBearbeitungÜberschreibenKeineÄnderungEinesAnderenPaukwerks) {
    e().MeldungenFüllgrade = false;
    const qint32 haus = karte("Haus", "house", 1);
    const qint32 baum = karte("Baum", "tree", 1, QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
    karte("Rad", "wheel", 1, QDateTime(QDate(2026, 12, 3), QTime(8, 0)));
    clsDatenbank andere;
    ASSERT_TRUE(andere.DBOpen(cDBPW().Datei(true, true), true));
    ablauf.FachGewählt(1);
    antworte("house");
    antworte("tree");
    andere.Execute("UPDATE Karteikarten SET \"Fach»\" = 3, \"Richtig»\" = 2 WHERE Nr = ?", {baum});
    d.ok();
    ablauf.AntwortZurücknehmen();
    EXPECT_EQ(d.texte(), QStringList{KarteVerändertMeldung});
    EXPECT_EQ(fach(baum), 3);
    EXPECT_EQ(spalte(baum, "Richtig»").toInt(), 2);
    EXPECT_EQ(ablauf.Zeit().LerneinheitRichtig, 2);
    EXPECT_EQ(f.frage, "Rad");
    EXPECT_TRUE(f.zurücknehmbar) << "the answer before it can still be taken back";
    ablauf.AntwortZurücknehmen();
    EXPECT_EQ(fach(haus), 1);
    EXPECT_EQ(f.frage, "Haus");
    EXPECT_EQ(ablauf.Zeit().LerneinheitRichtig, 1);

    f.wahl = Lernschritt::Antwortwahl::Bearbeiten;
    antworte("house");
    andere.Execute("UPDATE Karteikarten SET Fremdwort = 'the house' WHERE Nr = ?", {haus});
    f.feld = {"Haus", "home"};
    d.vergessen();
    d.ok();
    ablauf.BearbeitungSpeichern();
    EXPECT_EQ(d.texte(), QStringList{KarteVerändertMeldung});
    EXPECT_EQ(spalte(haus, "Fremdwort").toString(), "the house");
    EXPECT_EQ(fach(haus), 2);
    EXPECT_EQ(f.modus, ModusLernen);
    EXPECT_EQ(f.frage, "Rad");
}

TEST_F(LernablaufTest, WartungsknöpfeWirkenAufAlleLektionen) {
    const int aus = abgewählteLektion();
    for (int i = 0; i < 22; ++i)
        karte("w", "w", 0, {}, i % 2 ? aus : 100);
    const qint32 eins = karte("e", "e", 1, {}, aus);
    ablauf.WartungPlusEins();
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Fach» = 2"), 20);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten", "Fach» = 0"), 2);
    ablauf.WartungLeeren();
    EXPECT_EQ(fach(eins), 0);
}

} // namespace

// The card file's forgiveness reaches the judgement; off, a slip stays wrong.
TEST_F(LernablaufTest, NachsichtFolgtDenEinstellungenDerKartei) {
    e().MeldungenFüllgrade = false;
    const qint32 haus = karte("Haus", "house", 1);
    const qint32 sommer = karte("Sommer", "été", 1, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    e().TippfehlerVerzeihen = true;
    ablauf.FachGewählt(1);
    antworte("hosue");
    EXPECT_TRUE(f.antworten.back().richtig);
    EXPECT_EQ(fach(haus), 2);
    e().TippfehlerVerzeihen = false;
    antworte("ete");
    EXPECT_FALSE(f.antworten.back().richtig);
    EXPECT_EQ(fach(sommer), 1);
    e().AkzenteNichtBeachten = true;
    antworte("ete");
    EXPECT_TRUE(f.antworten.back().richtig);
    EXPECT_EQ(fach(sommer), 2);
}
