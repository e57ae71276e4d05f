// The row sources: the same questions answered alike by a real Jet file and an SQLite file of
// the same layout, and every kind of unreadable file refused with a German message.
#include "import/Zeilenquelle.h"
#include "Importdaten.h"
#include "Textausgabe.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"

#include <QFile>

namespace {

class Zeilenquellen : public TestUmgebung, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<Zeilenquelle> öffnen() {
        QString pfad = fixtur("Franzoesisch-aktuell.PW");
        if (!GetParam()) {
            pfad = this->pfad("Franzoesisch-aktuell.PW");
            sqliteQuelleAnlegen(pfad, Layout::Aktuell);
        }
        QString fehler;
        auto quelle = Zeilenquelle::Öffnen(pfad, &fehler);
        EXPECT_TRUE(quelle) << fehler.toStdString();
        return quelle;
    }
};

TEST_P(Zeilenquellen, TabellenSpaltenUndZeilen) {
    auto quelle = öffnen();
    ASSERT_TRUE(quelle);
    EXPECT_EQ(Zeilenquelle::IstJetDatei(quelle->Datei()), GetParam());
    EXPECT_TRUE(quelle->TabelleVorhanden("karteikarten"));
    EXPECT_TRUE(quelle->TabelleVorhanden("Fächer"));
    EXPECT_FALSE(quelle->TabelleVorhanden("VokabelTabelle"));
    EXPECT_EQ(quelle->Spalten("Karteikarten").first(), "Nr");
    EXPECT_TRUE(quelle->Spalten("Karteikarten").contains("Fach«"));
    EXPECT_TRUE(quelle->Spalten("Fehlt").isEmpty());
    EXPECT_EQ(quelle->Anzahl("Karteikarten"), 8);
    EXPECT_EQ(quelle->Anzahl("Fehlt"), -1);

    std::vector<Zeilenquelle::Zeile> zeilen;
    QString fehler;
    ASSERT_TRUE(quelle->Zeilen(
        "Karteikarten", {"Mutterwort", "fach»", "Eingabedatum", "LektionenNr"},
        [&](const Zeilenquelle::Zeile& Z) {
            zeilen.push_back(Z);
            return true;
        },
        &fehler))
        << fehler.toStdString();
    ASSERT_EQ(zeilen.size(), 8u);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Fixturkarte& k = fixturkarten()[i];
        EXPECT_EQ(zeilen[i][0].toString(), k.mutterwort);
        EXPECT_EQ(zeilen[i][1].toInt(), k.fachVor);
        EXPECT_NEAR(zeilen[i][2].toDouble(), Datum::zuZahl(k.eingabe), 1e-6);
    }

    // Reading ends early when asked; a missing column is named.
    int gesehen = 0;
    EXPECT_TRUE(quelle->Zeilen(
        "Karteikarten", {"Nr"}, [&](auto&) { return ++gesehen < 3; }, &fehler));
    EXPECT_EQ(gesehen, 3);
    EXPECT_FALSE(quelle->Zeilen(
        "Karteikarten", {"Nr", "Gibtsnicht"}, [](auto&) { return true; }, &fehler));
    EXPECT_EQ(fehler, "Die Spalte 'Gibtsnicht' fehlt in der Tabelle 'Karteikarten'.");
    EXPECT_FALSE(quelle->Zeilen(
        "Gibtsnicht", {"Nr"}, [](auto&) { return true; }, &fehler));
    EXPECT_EQ(fehler, "Die Tabelle 'Gibtsnicht' ist in der Datei nicht vorhanden.");
}

INSTANTIATE_TEST_SUITE_P(JetUndSqlite, Zeilenquellen, ::testing::Bool());

class UnlesbareDateien : public TestUmgebung {};

TEST_F(UnlesbareDateien, WerdenMitDeutscherMeldungAbgelehnt) {
    QFile jet(fixtur("Franzoesisch-aktuell.PW"));
    ASSERT_TRUE(jet.open(QIODevice::ReadOnly));
    const QByteArray echt = jet.readAll();
    QByteArray zerstört = echt;
    for (int i = 4096; i < zerstört.size(); i += 7)
        zerstört[i] = char(i * 31);
    const struct {
        const char* name;
        QByteArray inhalt;
        const char* meldung;
    } fälle[] = {
        {"leer.PW", {}, "ist leer"},
        {"text.PW", "\"house\",\"Haus\",#2004-01-01#,#2004-01-01#,0,0\r\n", "keine Datenbank"},
        {"kopf.PW", echt.left(100), "beschädigt oder unvollständig"},
        {"halb.PW", echt.left(40960), ""},
        {"zerstört.PW", zerstört, ""},
        {"sqlite.PW", QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x'),
         "kann nicht gelesen werden"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        QString fehler;
        auto quelle = Zeilenquelle::Öffnen(datei(fall.name, fall.inhalt), &fehler);
        // Either the file is refused, or the reading of its cards says that it failed.
        if (quelle) {
            EXPECT_FALSE(quelle->Zeilen(
                "Karteikarten", {"Mutterwort", "Eingabedatum"}, [](auto&) { return true; },
                &fehler));
        }
        EXPECT_TRUE(fehler.contains(fall.meldung)) << fehler.toStdString();
        EXPECT_FALSE(fehler.isEmpty());
    }
    QString fehler;
    EXPECT_FALSE(Zeilenquelle::Öffnen(pfad("fehlt.PW"), &fehler));
    EXPECT_TRUE(fehler.contains("wurde nicht gefunden"));
}

} // namespace
