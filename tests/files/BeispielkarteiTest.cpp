/*
 * Checks the demo card file that Beispielkartei produces. Created from the template at a new path,
 * it must hold two lessons numbered above 100, keep every card in box 0, and have sides the
 * comparison engine splits without a syntax error. When a file already exists at the target path,
 * both Anlegen and Kopieren fail and leave it untouched. ErsterStart must copy the shipped demo
 * into a missing Paukwerk folder under the fixture's home folder, writable and dated to the test
 * moment. When that folder already exists, empty or not, ErsterStart must add nothing to it.
 */
#include "files/Beispielkartei.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "compare/clsVergleichen.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>

namespace {

class BeispielkarteiAnlegen : public TestUmgebung {};

TEST_F(BeispielkarteiAnlegen, ZweiLektionenEchterVokabelnImEingabefach) {
    const QString kartei = pfad("Englisch.PW");
    QString fehler;
    ASSERT_TRUE(Beispielkartei::Anlegen(kartei, Pfade::Vorlage(), &fehler)) << fehler.toStdString();
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(kartei, true));
    EXPECT_TRUE(db.AufVer2004BTesten());
    // Only lessons numbered above 100 with Wert set are counted, and exactly two must exist; the
    // LektionenNr check below also requires that no card belongs to a lesson at or below 100.
    EXPECT_EQ(db.SelectCount("Lektionen", "Nr > 100 AND Wert = True"), 2);
    const qint32 karten = db.SelectCount("Karteikarten");
    EXPECT_GE(karten, 36);
    // Counting through the Lernkarten» view with Fach = 0 must give the full card count, so every
    // card sits in box 0.
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Fach = 0"), karten);
    EXPECT_EQ(db.SelectCount("Karteikarten", "LektionenNr <= 100"), 0);
    // Requiring at least six foreign sides with a semicolon and at least four native sides with a
    // parenthesis makes sure the syntax loop below meets these characters.
    EXPECT_GT(db.SelectCount("Karteikarten", "Fremdwort LIKE '%;%'"), 5);
    EXPECT_GT(db.SelectCount("Karteikarten", "Mutterwort LIKE '%(%'"), 3);

    // Every side splits into solution words without a syntax error.
    clsVergleichen vergleich;
    int fehlerhaft = 0;
    // Counts every Fehler signal the comparer emits during the loop; the int argument is ignored.
    QObject::connect(&vergleich, &clsVergleichen::Fehler, [&](int) { ++fehlerhaft; });
    const RowSetPtr zeilen = db.Execute("SELECT Mutterwort, Fremdwort FROM Karteikarten");
    for (; zeilen && !zeilen->eof(); zeilen->moveNext())
        for (int seite = 0; seite <= 1; ++seite) {
            // The mode is set again before every Los call; the second argument is an arbitrary
            // answer, because only a syntax error on the first one would raise the counter.
            vergleich.setVergleichsModus(clsVergleichen::ModusSyntax);
            vergleich.Los(zeilen->value(seite).toString(), "irgendwas");
        }
    EXPECT_EQ(fehlerhaft, 0);
}

TEST_F(BeispielkarteiAnlegen, VorhandeneDateiBleibtUnberührt) {
    // The fixture's datei helper writes the given text at this path, so a file already exists
    // before Anlegen is called.
    const QString kartei = datei("Englisch.PW", "meine Kartei");
    QString fehler;
    EXPECT_FALSE(Beispielkartei::Anlegen(kartei, Pfade::Vorlage(), &fehler));
    EXPECT_FALSE(Beispielkartei::Kopieren(kartei, &fehler));
    QFile f(kartei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "meine Kartei");
}

// The data folder carries the demo; the first start puts a copy whose cards count as entered
// now into the new card folder.
TEST_F(BeispielkarteiAnlegen, ErsterStartLegtDieMitgelieferteKarteiInDenNeuenOrdner) {
    ASSERT_TRUE(QFile::exists(Beispielkartei::Mitgeliefert()));
    Beispielkartei::ErsterStart();
    // ErsterStart is expected to create the Paukwerk folder under the fixture's home folder heim
    // and put the copy there under the same file name.
    const QString kartei = heim.path() + "/Paukwerk/Englisch.PW";
    ASSERT_TRUE(QFile::exists(kartei));
    EXPECT_TRUE(QFile::permissions(kartei).testFlag(QFile::WriteOwner));
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(kartei, true));
    const qint32 karten = db.SelectCount("Karteikarten");
    EXPECT_GE(karten, 36);
    // Dates are compared as SQL text literals, so both date columns must equal Datum::text of the
    // fixed test moment exactly for every card.
    const QString jetzt = "'" + Datum::text(testMoment()) + "'";
    EXPECT_EQ(db.SelectCount("Karteikarten",
                             "Eingabedatum = " + jetzt + " AND LetztesLerndatum = " + jetzt),
              karten);
}

TEST_F(BeispielkarteiAnlegen, EinVorhandenerOrdnerBleibtWieErIst) {
    // Runs twice: once with an empty Paukwerk folder and once with a folder holding a single
    // foreign card file; the folder is rebuilt from scratch on each pass.
    for (const QString& inhalt : {QString(), QString("Latein.PW")}) {
        QDir(heim.path() + "/Paukwerk").removeRecursively();
        ASSERT_TRUE(QDir(heim.path()).mkdir("Paukwerk"));
        if (!inhalt.isEmpty())
            datei("Paukwerk/" + inhalt, "meine Kartei");
        Beispielkartei::ErsterStart();
        // The folder's file list must be exactly what was put there, so ErsterStart copied nothing
        // into it.
        EXPECT_EQ(QDir(heim.path() + "/Paukwerk").entryList(QDir::Files),
                  inhalt.isEmpty() ? QStringList() : QStringList{inhalt});
    }
}

} // namespace
