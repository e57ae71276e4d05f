// The search rules without a window: matching one card file in the three modes, every kind of
// file that cannot be searched, stopping, the kept order of the result list and the texts.
#include "browse/Suche.h"
#include "Kartengenerator.h"
#include "browse/SucheErgebnisse.h"
#include "cardfile/clsDatenbank.h"
#include "compare/clsVergleichen.h"
#include "import/Importdaten.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QFile>
#include <QPersistentModelIndex>
#include <random>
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
        Suche::Zeilenliste zeilen;
    };
    static Lauf suchen(const QString& Pfad, const Suche::Auftrag& Auftrag, int Datei = 1,
                       bool Stopp = false) {
        Lauf lauf;
        const std::atomic_bool stopp = Stopp;
        lauf.ergebnis = Suche::DateiDurchsuchen(Datei, Pfad, Auftrag, stopp);
        lauf.zeilen = std::move(lauf.ergebnis.Zeilen);
        for (const Zeile& z : lauf.zeilen)
            lauf.schlüssel << z.Schlüssel();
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
    const QString v2003 = pfad("2003.PW");
    sqliteQuelleAnlegen(v2003, Layout::V2003);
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
        {alt, "Die Spalte 'Fremdwort' fehlt", 0},
        {v2003, "Keine aktuelle PW-Datei!", 0},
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

// Card files of version 2004 (both engines) and current ones kept by the older engine are
// searched read-only through their row sources, with their lessons; boxes are named by the
// file's own box table, else as in the open card file. A found card shows from the same file.
TEST_F(SucheTest, AeltereDateienWerdenNurGelesen) {
    const QString v2004 = pfad("V2004.PW");
    sqliteQuelleAnlegen(v2004, Layout::V2004);
    const QString ohneLektionen = pfad("OhneLektionen.PW");
    sqliteQuelleAnlegen(ohneLektionen, Layout::V2004OhneLektionen);
    struct Fall {
        QString pfad;
        QString lektion, fachVor, fachZurück;
    };
    const Fall fälle[] = {
        {fixtur("Franzoesisch-aktuell.PW"), "Lektion 1-10\\Kapitel 1", "Lernfach 2", "Lernfach 1"},
        {fixtur("Franzoesisch-aktuell-Access2003.PW"), "Lektion 1-10\\Kapitel 1", "Lernfach 2",
         "Lernfach 1"},
        {fixtur("Franzoesisch-2004.PW"), "Lektion 1-10\\Kapitel 1", "Zwei", "Eins"},
        {fixtur("Franzoesisch-2004-ohne-Lektionen.PW"), "", "Zwei", "Eins"},
        {v2004, "Lektion 1-10\\Kapitel 1", "Zwei", "Eins"},
        {ohneLektionen, "", "Zwei", "Eins"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.pfad.toStdString());
        const auto prüfsumme = [&] {
            QFile d(f.pfad);
            d.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(d.readAll(), QCryptographicHash::Sha256);
        };
        const QByteArray vorher = prüfsumme();
        Suche::Auftrag auftrag{"gebäude", 2, false, true, true};
        auftrag.Fachnamen = {{1, "Eins"}, {2, "Zwei"}};
        const Lauf lauf = suchen(f.pfad, auftrag, 3);
        EXPECT_EQ(lauf.ergebnis.Fehler, "");
        ASSERT_EQ(lauf.schlüssel, QStringList{"31Nr1"});
        const Zeile& z = lauf.zeilen[0];
        EXPECT_EQ(z.Dateiname, QFileInfo(f.pfad).fileName());
        EXPECT_EQ(z.Lektion, f.lektion);
        EXPECT_EQ(z.FachVor, f.fachVor);
        EXPECT_EQ(z.FachZurück, f.fachZurück);
        EXPECT_EQ(z.Mutterwort, "Haus; Gebäude (Bauwerk)");
        EXPECT_EQ(z.Fremdwort, "house; building");
        EXPECT_EQ(lauf.ergebnis.Seiten, 16);
        // the cards with quotes, % and _ are found as plain text
        EXPECT_EQ(suchen(f.pfad, {"\"principale\"", 0, false, true, true}).schlüssel,
                  QStringList{"12Nr4"});
        EXPECT_EQ(suchen(f.pfad, {"sicher_nicht", 1, true, true, true}).schlüssel,
                  QStringList{"12Nr6"});

        QString fehler;
        const auto text = Suche::KarteText(f.pfad, 5, &fehler);
        ASSERT_TRUE(text) << fehler.toStdString();
        EXPECT_TRUE(text->startsWith("-> größer; höher\r-> plus grand\r\r")) << text->toStdString();
        EXPECT_EQ(text->contains("Verben und Adjektive"), !f.lektion.isEmpty());
        EXPECT_TRUE(Suche::KarteText(f.pfad, 99, &fehler)->contains("nicht mehr in der Datei"));
        EXPECT_EQ(prüfsumme(), vorher) << "the file was changed";
    }
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// The quick test never changes a result: every mode, with and without case, over a few
// thousand generated cards whose sides mix umlauts, ß and ẞ, letters that upper-case to ASCII
// (ı, ſ), brackets, "/", punctuation, line breaks, damaged UTF-8 and a hundred words. The
// search's hits must be those of the comparison on every decoded side.
TEST_F(SucheTest, VorfilterAendertKeinErgebnis) {
    const QList<QByteArray> stücke = {
        "Haus",     "haus",      "HAUS",       "Straße", "STRASSE", "strasse", "STRAẞE",
        "Fuſsball", "dıe",       "DIE",        "İnsel",  "insel",   "Äpfel",   "äpfel",
        "ÖL",       "öl",        "über",       "ﬁsch",   "FISCH",   "σίσυφος", "ΣΊΣΥΦΟΣ",
        "😀",        "begriff 9", "Begrıff 99", "wort 1", "Wort 10", "a_b",     "100%",
        "'quoted'", "\"so\"",    "x",          "Maße",   "MASSE"};
    const QList<QByteArray> trenner = {"; ", "/", " ", ", ", " (", ") ", " [", "] ", "-", ";"};
    const QList<QByteArray> störungen = {"\r",       "\n",           "\xC3",        "\xFF",
                                         "\xC1\x81", "\xEF\xBF\xBD", "\xEF\xBB\xBF"};
    std::mt19937 zufall(2612);
    const auto wahl = [&](const auto& Liste) {
        return Liste[std::uniform_int_distribution<int>(0, int(Liste.size()) - 1)(zufall)];
    };
    const auto seite = [&] {
        QByteArray s = zufall() % 20 == 0 ? "\xEF\xBB\xBF" : "";
        const int wörter = zufall() % 50 == 0 ? 100 : 1 + int(zufall() % 4);
        for (int w = 0; w < wörter; ++w) {
            if (w > 0)
                s += wahl(trenner);
            s += wahl(stücke);
            if (zufall() % 25 == 0)
                s += wahl(störungen);
        }
        return s;
    };
    const QString datei = neueKartei("Generiert.PW");
    {
        sqlite3* db = nullptr;
        sqlite3_open(datei.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES (?, ?)", -1,
                           &s, nullptr);
        for (int i = 0; i < 3000; ++i) {
            for (int spalte : {1, 2}) {
                const QByteArray text = seite();
                sqlite3_bind_text(s, spalte, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Every side decoded as the search reads it.
    std::vector<std::tuple<qint32, QString, QString>> karten;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(datei, true));
    db.Durchlaufen("SELECT Nr, Mutterwort, Fremdwort FROM Karteikarten", [&](const Zeilenleser& z) {
        karten.emplace_back(qint32(z.Zahl(0)), z.Text(1), z.Text(2));
        return true;
    });
    db.DBClose();

    QStringList suchtexte = {"haus",       "HAUS", "straße", "STRASSE",  "ß",         "ẞ",
                             "ss",         "s",    "S",      "ſ",        "i",         "I",
                             "ı",          "İ",    "insel",  "äpfel",    "ÖL",        "fisch",
                             "ﬁ",          "σ",    "Σ",      "😀",        "begriff 9", "BEGRIFF 99",
                             "wort 1",     "_",    "%",      "'quoted'", "\"so\"",    "\uFFFD",
                             "\uFEFFhaus", "x",    "maße",   "-"};
    for (int i = 0; i < 12; ++i) {
        // pieces of real sides, in random case
        const QString s = std::get<1>(karten[zufall() % karten.size()]);
        const qsizetype anfang = zufall() % s.size();
        QString stück = s.mid(anfang, 1 + zufall() % 6);
        for (QChar& c : stück)
            if (zufall() % 2)
                c = c.toUpper();
        if (!stück.trimmed().isEmpty() && Suche::SuchtextFehler(stück).isEmpty())
            suchtexte << stück;
    }
    for (const QString& such : suchtexte) {
        for (int modus : {0, 1, 2}) {
            for (bool gross : {false, true}) {
                clsVergleichen v;
                v.setVergleichsModus(modus);
                v.setGrossKleinschreibung(gross);
                QStringList ohneVorfilter;
                for (const auto& [nr, mutter, fremd] : karten)
                    for (const auto& [seite, text] : {std::pair{1, mutter}, std::pair{2, fremd}})
                        if (v.Los(text, such) && v.Richtig())
                            ohneVorfilter << QString("1%1Nr%2").arg(seite).arg(nr);
                const Lauf lauf = suchen(datei, {such, modus, gross, true, true});
                EXPECT_EQ(lauf.schlüssel, ohneVorfilter)
                    << such.toStdString() << " Modus " << modus << (gross ? " Groß/klein" : "");
            }
        }
    }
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
    EXPECT_FALSE(ganz.ergebnis.Angehalten);
    const Lauf angehalten = suchen(datei, {"wort", 0, false, true, true}, 1, true);
    EXPECT_TRUE(angehalten.ergebnis.Angehalten);
    EXPECT_EQ(angehalten.ergebnis.Fehler, "");
    EXPECT_LT(angehalten.ergebnis.Seiten, 1000);
    EXPECT_EQ(qint64(angehalten.zeilen.size()), angehalten.ergebnis.Treffer);
}

// Sorting by Nr orders numerically, then by side and file, also beyond six digits; rows that
// arrive later are merged into their place, whatever order the files finished in.
TEST_F(SucheTest, ListeBleibtSortiert) {
    const Suche::Zeilenliste a = {treffer(345, 2, 1), treffer(1000000, 1, 1), treffer(7, 1, 1)};
    const Suche::Zeilenliste b = {treffer(345, 1, 2), treffer(99, 2, 2)};
    const QStringList nachNr = {"11Nr7", "22Nr99", "21Nr345", "12Nr345", "11Nr1000000"};
    for (bool umgekehrt : {false, true}) {
        SucheErgebnisse e;
        e.sort(SucheErgebnisse::SpalteNr);
        e.Anhängen(Suche::Zeilenliste(umgekehrt ? b : a));
        e.Anhängen(Suche::Zeilenliste(umgekehrt ? a : b));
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

// Text columns hold few different texts, many of them equal or equal but for case; whatever
// the column, the order and the batches (rows of a file in card order or not, texts seen in an
// earlier batch), the list is in the order a plain sort with the collator gives.
TEST_F(SucheTest, TextspalteWieDerCollatorSortiert) {
    const QStringList texte = {"Lektion 2", "lektion 2", "Äpfel", "apfel", "Apfel", "Zug", ""};
    std::mt19937 zufall(26);
    std::vector<Suche::Zeilenliste> stapel(4);
    for (int i = 0; i < 400; ++i) {
        Zeile z = treffer(qint32(i), 1 + int(zufall() % 2), 1 + i % 4, texte[zufall() % 7]);
        z.Lektion = texte[zufall() % 7];
        stapel[size_t(z.Datei - 1)].push_back(z);
    }
    std::shuffle(stapel[3].begin(), stapel[3].end(), zufall);
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int spalte : {SucheErgebnisse::SpalteLektion, SucheErgebnisse::SpalteMuttersprache}) {
        for (Qt::SortOrder ordnung : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const auto kleiner = [&](Zeile a, Zeile b) {
                if (ordnung == Qt::DescendingOrder)
                    std::swap(a, b);
                const int v = collator.compare(SucheErgebnisse::Text(a, spalte),
                                               SucheErgebnisse::Text(b, spalte));
                return v != 0 ? v < 0
                              : std::tuple(a.Datei, a.Nr, a.Seite) <
                                    std::tuple(b.Datei, b.Nr, b.Seite);
            };
            std::vector<Zeile> alle;
            for (const auto& s : stapel)
                alle.insert(alle.end(), s.begin(), s.end());
            std::sort(alle.begin(), alle.end(), kleiner);
            QStringList erwartet;
            for (const Zeile& z : alle)
                erwartet << z.Schlüssel();

            SucheErgebnisse e;
            e.sort(spalte, ordnung);
            for (const auto& s : stapel)
                e.Anhängen(Suche::Zeilenliste(s));
            EXPECT_EQ(reihenfolge(e), erwartet) << spalte << " " << ordnung;
            // A sort after the rows came numbers the texts afresh.
            e.sort(SucheErgebnisse::SpalteDateiname);
            e.sort(spalte, ordnung);
            EXPECT_EQ(reihenfolge(e), erwartet) << spalte << " " << ordnung << " neu sortiert";
        }
    }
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
