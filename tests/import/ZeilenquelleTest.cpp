// The row sources: the same questions answered alike by a real Jet file and an SQLite file of
// the same layout, every kind of unreadable file refused with a German message, and the reader
// process of Jet files ending in a crash, a kill or garbage without taking the program along.
#include "import/Zeilenquelle.h"
#include "Importdaten.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QFile>
#include <csignal>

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

// A Jet file read to its end, every column of Tabelle: empty, or the fault (and its details).
QString ganzLesen(const QString& Datei, const QString& Tabelle, QString* Details) {
    QString fehler;
    const auto quelle = Zeilenquelle::Öffnen(Datei, &fehler, {}, Details);
    if (!quelle)
        return fehler;
    if (quelle->Zeilen(
            Tabelle, quelle->Spalten(Tabelle), [](auto&) { return true; }, &fehler))
        return {};
    *Details = quelle->Fehlerdetails();
    EXPECT_EQ(quelle->Lesefehler(), fehler);
    return fehler;
}

class Jetleser : public TestUmgebung {
protected:
    // Runs with PAUKWERK_JETLESER naming Programm instead of the reader.
    void mitLeser(const QByteArray& Programm) { qputenv("PAUKWERK_JETLESER", Programm); }
    void TearDown() override {
        qputenv("PAUKWERK_JETLESER", echt);
        EXPECT_TRUE(jetleser().empty());
        TestUmgebung::TearDown();
    }
    const QByteArray echt = qgetenv("PAUKWERK_JETLESER");
};

// mdbtools' library crashes on these files (tests/data/import/beschaedigt); the reader ends,
// the test program lives on.
TEST_F(Jetleser, AbsturzIstEineBeschädigteDatei) {
    const std::pair<const char*, const char*> fälle[] = {
        {"Absturz-Franzoesisch-2003.PW", "VokabelTabelle"},
        {"Absturz-Vokabeln-Wortschatz.vt2", "Voc"},
    };
    for (const auto& [name, tabelle] : fälle) {
        SCOPED_TRACE(name);
        QString details;
        EXPECT_EQ(ganzLesen(fixtur(QString("beschaedigt/") + name), tabelle, &details),
                  QString("Die Datei '") + name +
                      "' ist beschädigt und kann nicht gelesen werden.");
        EXPECT_TRUE(details.contains("ist abgestürzt (Signal 11)")) << details.toStdString();
    }
}

TEST_F(Jetleser, GetöteterLeserIstEineBeschädigteDatei) {
    QString fehler;
    const auto quelle = Zeilenquelle::Öffnen(fixtur("Franzoesisch-aktuell.PW"), &fehler);
    ASSERT_TRUE(quelle) << fehler.toStdString();
    ASSERT_EQ(quelle->Anzahl("Karteikarten"), 8);
    ASSERT_EQ(jetleser().size(), 1u);
    ::kill(jetleser()[0], SIGKILL);
    EXPECT_FALSE(quelle->Zeilen(
        "Karteikarten", {"Mutterwort"}, [](auto&) { return true; }, &fehler));
    EXPECT_EQ(fehler,
              "Die Datei 'Franzoesisch-aktuell.PW' ist beschädigt und kann nicht gelesen werden.");
    EXPECT_TRUE(quelle->Fehlerdetails().contains("ist abgestürzt (Signal 9)"));
    // Nothing more comes from that file.
    EXPECT_FALSE(quelle->TabelleVorhanden("Karteikarten"));
    EXPECT_EQ(quelle->Anzahl("Karteikarten"), -1);
    EXPECT_EQ(quelle->Lesefehler(), fehler);
}

// A reader that answers garbage or nothing is as good as a damaged file; one that cannot be
// started is a broken installation.
TEST_F(Jetleser, FalscheLeser) {
    const std::pair<const char*, const char*> fälle[] = {
        {"/bin/echo", "Die Datei 'Franzoesisch-aktuell.PW' ist beschädigt und kann nicht "
                      "gelesen werden."},
        {"/bin/true", "Die Datei 'Franzoesisch-aktuell.PW' ist beschädigt und kann nicht "
                      "gelesen werden."},
        {"/gibt/es/nicht", "Das Programm zum Lesen von Access-Dateien (/gibt/es/nicht) fehlt "
                           "oder kann nicht gestartet werden. Bitte Paukwerk neu installieren."},
    };
    for (const auto& [programm, meldung] : fälle) {
        SCOPED_TRACE(programm);
        mitLeser(programm);
        QString details;
        EXPECT_EQ(ganzLesen(fixtur("Franzoesisch-aktuell.PW"), "Karteikarten", &details),
                  QString::fromUtf8(meldung));
    }
}

TEST_F(Jetleser, LäuftMitGrenzen) {
    // A stand-in that writes down its limits (address space in KB, processor seconds, core
    // file size) and ends.
    const QString grenzen = pfad("grenzen.txt");
    const QString skript = datei("leser.sh", "#!/bin/sh\n(ulimit -v; ulimit -t; ulimit -c) > '" +
                                                 grenzen.toUtf8() + "'\n");
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::ExeOwner);
    mitLeser(skript.toUtf8());
    QString details;
    ganzLesen(fixtur("Franzoesisch-aktuell.PW"), "Karteikarten", &details);
    QFile f(grenzen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "1048576\n120\n0\n");
}

} // namespace
