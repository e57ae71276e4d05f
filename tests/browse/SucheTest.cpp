// The search rules without a window: matching one card file in the three modes, every kind of
// file that cannot be searched, stopping, the kept order of the result list and the texts.
#include "browse/Suche.h"
#include "Kartengenerator.h"
#include "browse/SucheErgebnisse.h"
#include "cardfile/clsDatenbank.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QFile>
#include <QPersistentModelIndex>
#include <sqlite3.h>

using Suche::Zeile;

namespace {

class SucheTest : public TestUmgebung {
protected:
    // A card file with the given (Mutterwort, Fremdwort) pairs as cards 1, 2, ...
    QString kartei(const QString& Name, const QList<std::pair<QString, QString>>& Karten) {
        const QString datei = neueKartei(Name);
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(datei, true));
        for (const auto& [mutter, fremd] : Karten) {
            const auto quote = [](QString t) { return "'" + t.replace("'", "''") + "'"; };
            db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES (" + quote(mutter) +
                       ", " + quote(fremd) + ")");
        }
        return datei;
    }
    QString beispiel() {
        return kartei("Englisch.PW", {{"Haus; Gebäude (Bauwerk)", "house; building"},
                                      {"Haushalt Haus", "household"},
                                      {"ein Haus", "a house"},
                                      {"100% sicher", "it's 'quoted' [note]"},
                                      {"a_b; c/d", "x;y"},
                                      {"Straße", "street"},
                                      {"(nur Erklärung)", "Haus (offen"},
                                      {"Test", "Test"}});
    }
    struct Lauf {
        Suche::Dateiergebnis ergebnis;
        QStringList schlüssel;
        std::vector<Zeile> zeilen;
    };
    static Lauf suchen(const QString& Pfad, const Suche::Auftrag& Auftrag, int Datei = 1,
                       bool Stopp = false) {
        Lauf lauf;
        const std::atomic_bool stopp = Stopp;
        lauf.ergebnis = Suche::DateiDurchsuchen(
            Datei, Pfad, Auftrag,
            [&](std::vector<Zeile>&& Zeilen) {
                for (Zeile& z : Zeilen) {
                    lauf.schlüssel << z.Schlüssel();
                    lauf.zeilen.push_back(std::move(z));
                }
            },
            stopp);
        return lauf;
    }
    static Zeile treffer(qint32 Nr, int Seite, int Datei, const QString& Mutterwort = {}) {
        Zeile z;
        z.Nr = Nr;
        z.Seite = qint16(Seite);
        z.Datei = qint16(Datei);
        z.Dateiname = QString("Datei%1.PW").arg(Datei);
        z.Mutterwort = Mutterwort;
        return z;
    }
    static QStringList reihenfolge(const SucheErgebnisse& E) {
        QStringList liste;
        for (int r = 0; r < E.rowCount(); ++r)
            liste << E.Zeile(r).Schlüssel();
        return liste;
    }

    ScriptedDialoge dialoge;
};

// Each mode on the same cards. Explanations in brackets are never searched; a side that cannot
// be split (an open bracket, nothing but an explanation) never matches; the search text is
// trimmed; %, _ and quotes are plain characters.
TEST_F(SucheTest, DieDreiModiAufEinerKartei) {
    const QString datei = beispiel();
    struct Fall {
        const char* suchtext;
        int modus;
        bool gross;
        bool mutter, fremd;
        QStringList erwartet;
    };
    const Fall fälle[] = {
        {"haus", 0, false, true, true, {"11Nr1", "11Nr2", "11Nr3"}},
        {"  haus  ", 0, false, true, true, {"11Nr1", "11Nr2", "11Nr3"}},
        {"haus", 0, true, true, true, {}},
        {"hous", 0, false, false, true, {"12Nr1", "12Nr2", "12Nr3"}},
        {"Haus", 1, false, true, true, {"11Nr1", "11Nr3"}},
        {"Hau", 1, false, true, true, {}},
        {"Haus", 2, true, true, true, {"11Nr1"}},
        {"haus", 2, true, true, true, {}},
        {"gebäude", 2, false, true, true, {"11Nr1"}},
        {"bauwerk", 0, false, true, true, {}},
        {"strasse", 0, false, true, true, {}},
        {"STRAßE", 0, false, true, true, {"11Nr6"}},
        {"%", 0, false, true, true, {"11Nr4"}},
        {"_", 0, false, true, true, {"11Nr5"}},
        {"'quoted'", 0, false, true, true, {"12Nr4"}},
        {"note", 0, false, true, true, {}},
        {"c/d", 0, false, true, true, {}},
        {"' OR 1=1; --", 0, false, true, true, {}},
        {"erklärung", 0, false, true, true, {}},
        {"test", 0, false, true, true, {"11Nr8", "12Nr8"}},
    };
    for (const Fall& f : fälle) {
        const Suche::Auftrag auftrag{f.suchtext, f.modus, f.gross, f.mutter, f.fremd};
        const Lauf lauf = suchen(datei, auftrag);
        EXPECT_EQ(lauf.schlüssel, f.erwartet) << f.suchtext << " Modus " << f.modus;
        EXPECT_EQ(lauf.ergebnis.Treffer, f.erwartet.size()) << f.suchtext;
        EXPECT_EQ(lauf.ergebnis.Seiten, 8 * (f.mutter + f.fremd)) << f.suchtext;
        EXPECT_EQ(lauf.ergebnis.Fehler, "") << f.suchtext;
    }
}

// A hit row carries everything the list shows: the box names and the lesson name of the
// searched file, both sides even when only one was searched.
TEST_F(SucheTest, TrefferzeileTraegtDieSpalten) {
    const QString datei = beispiel();
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(datei, true));
    db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Verben')");
    db.Execute("UPDATE Karteikarten SET LektionenNr = 101, Fach» = 6, Fach« = 3 WHERE Nr = 3");
    db.Execute("UPDATE Fächer SET Fachname = 'Schatzkiste' WHERE Fachnummer = 6");
    db.DBClose();

    const Lauf lauf = suchen(datei, {"a house", 2, false, false, true}, 5);
    ASSERT_EQ(lauf.zeilen.size(), 1u);
    const Zeile& z = lauf.zeilen[0];
    EXPECT_EQ(z.Schlüssel(), "52Nr3");
    EXPECT_EQ(z.Elementtext(), "Nr: 000003 Sp: 2 Datei: 5");
    const QStringList spalten = {SucheErgebnisse::Text(z, 1), SucheErgebnisse::Text(z, 2),
                                 SucheErgebnisse::Text(z, 3), SucheErgebnisse::Text(z, 4),
                                 SucheErgebnisse::Text(z, 5), SucheErgebnisse::Text(z, 6),
                                 SucheErgebnisse::Text(z, 7)};
    EXPECT_EQ(spalten, QStringList({"3", "Englisch.PW", "Verben", "Schatzkiste", "Lernfach 3",
                                    "ein Haus", "a house"}));
}

// Files that cannot be searched end with a German reason, never with a crash or a dialog;
// a read-only file is searched like any other.
TEST_F(SucheTest, DateienDieNichtDurchsuchtWerdenKoennen) {
    const QString gut = beispiel();
    const QString kaputt = datei("Kaputt.PW", QByteArray(4096, 'x'));
    const QString alt = pfad("Alt.PW");
    {
        sqlite3* db = nullptr;
        sqlite3_open(alt.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Karteikarten (Nr INTEGER, Mutterwort TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    // A real file cut in half: its header and schema read, its cards do not.
    const QString halb = pfad("Halb.PW");
    QString fehler;
    ASSERT_TRUE(Kartengenerator::erzeugen(halb, 3000, testMoment(), &fehler));
    QFile(halb).resize(QFile(halb).size() / 2);
    const QString schreibgeschützt = kartei("Nurlesen.PW", {{"Haus", "house"}});
    QFile(schreibgeschützt).setPermissions(QFile::ReadOwner);

    struct Fall {
        QString pfad;
        QString grund; // a part of the reason; empty: searched completely
        qint64 treffer;
    };
    const Fall fälle[] = {
        {"", "keine zuletzt geöffnete Datei", 0},
        {pfad("Weg.PW"), "Die Datei wurde nicht gefunden.", 0},
        {pfad("."), "Die Datei wurde nicht gefunden.", 0},
        {kaputt, "keine Kartei oder sie ist beschädigt", 0},
        {alt, "Keine aktuelle PW-Datei!", 0},
        {halb, "beschädigt", -1},
        {schreibgeschützt, "", 1},
        {gut, "", 3},
    };
    for (const Fall& f : fälle) {
        const Lauf lauf = suchen(f.pfad, {"haus", 0, false, true, true});
        const std::string name = f.pfad.toStdString();
        if (f.grund.isEmpty()) {
            EXPECT_EQ(lauf.ergebnis.Fehler, "") << name;
        } else {
            EXPECT_TRUE(lauf.ergebnis.Fehler.contains(f.grund))
                << name << ": " << lauf.ergebnis.Fehler.toStdString();
        }
        if (f.treffer >= 0) {
            EXPECT_EQ(lauf.ergebnis.Treffer, f.treffer) << name;
        }
    }
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// A file another program holds locked for writing is skipped after the wait for the lock.
TEST_F(SucheTest, GesperrteDateiWirdUebersprungen) {
    const QString datei = beispiel();
    sqlite3* fremd = nullptr;
    sqlite3_open(datei.toUtf8().constData(), &fremd);
    ASSERT_EQ(sqlite3_exec(fremd, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Lauf lauf = suchen(datei, {"haus", 0, false, true, true});
    sqlite3_exec(fremd, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(fremd);
    EXPECT_TRUE(lauf.ergebnis.Fehler.contains("gesperrt")) << lauf.ergebnis.Fehler.toStdString();
    EXPECT_TRUE(lauf.zeilen.empty());
}

// A stop request ends the file's search early, without an error.
TEST_F(SucheTest, AnhaltenBeendetDieDateiFrueh) {
    const QString datei = pfad("Gross.PW");
    QString fehler;
    ASSERT_TRUE(Kartengenerator::erzeugen(datei, 5000, testMoment(), &fehler));
    const Lauf ganz = suchen(datei, {"wort", 0, false, true, true});
    EXPECT_EQ(ganz.ergebnis.Seiten, 10000);
    EXPECT_EQ(ganz.ergebnis.Treffer, 5000);
    const Lauf angehalten = suchen(datei, {"wort", 0, false, true, true}, 1, true);
    EXPECT_EQ(angehalten.ergebnis.Fehler, "");
    EXPECT_LT(angehalten.ergebnis.Seiten, 1000);
    EXPECT_EQ(qint64(angehalten.zeilen.size()), angehalten.ergebnis.Treffer);
}

// Sorting by Nr orders numerically, then by side and file, also beyond six digits; rows that
// arrive later are merged into their place, whatever order the files finished in.
TEST_F(SucheTest, ListeBleibtSortiert) {
    const std::vector<Zeile> a = {treffer(345, 2, 1), treffer(1000000, 1, 1), treffer(7, 1, 1)};
    const std::vector<Zeile> b = {treffer(345, 1, 2), treffer(99, 2, 2)};
    const QStringList nachNr = {"11Nr7", "22Nr99", "21Nr345", "12Nr345", "11Nr1000000"};
    for (bool umgekehrt : {false, true}) {
        SucheErgebnisse e;
        e.sort(SucheErgebnisse::SpalteNr);
        e.Anhängen(std::vector(umgekehrt ? b : a));
        e.Anhängen(std::vector(umgekehrt ? a : b));
        EXPECT_EQ(reihenfolge(e), nachNr);
        e.sort(SucheErgebnisse::SpalteNr, Qt::DescendingOrder);
        QStringList absteigend = nachNr;
        std::reverse(absteigend.begin(), absteigend.end());
        EXPECT_EQ(reihenfolge(e), absteigend);
    }
}

// Text columns sort in German order ignoring case; a selected row keeps its selection while
// rows are merged in before it.
TEST_F(SucheTest, TextspalteDeutschSortiertUndAuswahlBleibt) {
    SucheErgebnisse e;
    e.sort(SucheErgebnisse::SpalteMuttersprache);
    e.Anhängen({treffer(1, 1, 1, "birne"), treffer(2, 1, 1, "Zug")});
    const QPersistentModelIndex gewählt = e.index(1, 0);
    ASSERT_EQ(e.Zeile(gewählt.row()).Mutterwort, "Zug");
    e.Anhängen({treffer(3, 1, 2, "Äpfel"), treffer(4, 1, 2, "apfel"), treffer(5, 1, 2, "Ähre")});
    QStringList wörter;
    for (int r = 0; r < e.rowCount(); ++r)
        wörter << e.Zeile(r).Mutterwort;
    EXPECT_EQ(wörter, QStringList({"Ähre", "apfel", "Äpfel", "birne", "Zug"}));
    EXPECT_EQ(e.Zeile(gewählt.row()).Mutterwort, "Zug");
}

TEST_F(SucheTest, Statustexte) {
    struct Fall {
        qint64 treffer, seiten;
        bool abgebrochen;
        QStringList übersprungen;
        QString text;
    };
    const Fall fälle[] = {
        {3,
         1234567,
         false,
         {},
         "Suchergebnis: 3 gefundene Karteikarten von 1.234.567 "
         "durchsuchten Karteikartenseiten"},
        {0, 10, false, {}, "Suchergebnis: Nichts gefunden"},
        {12000,
         20000,
         false,
         {"Weg.PW", "Alt.PW"},
         "Suchergebnis: 12000 gefundene Karteikarten von 20.000 durchsuchten "
         "Karteikartenseiten – nicht durchsucht: Weg.PW, Alt.PW"},
        {0, 512, true, {}, "Suche abgebrochen! Bis dahin: Nichts gefunden"},
    };
    for (const Fall& f : fälle)
        EXPECT_EQ(Suche::Statustext(f.treffer, f.seiten, f.abgebrochen, f.übersprungen), f.text);
}

// The search text itself fails only as the comparison says: a line break or nothing at all.
TEST_F(SucheTest, SuchtextFehlerSindDieDesVergleichs) {
    EXPECT_EQ(Suche::SuchtextFehler("zwei\nZeilen"),
              "Die Eingabe enthält einen unzulässigen Zeilenumbruch!");
    EXPECT_EQ(Suche::SuchtextFehler("   "), "Die Eingabe ist ungültig!");
    for (const char* gut : {"(offen", "a;b", "100%", "O'Neill", "[x]"})
        EXPECT_EQ(Suche::SuchtextFehler(gut), "") << gut;
}

} // namespace
