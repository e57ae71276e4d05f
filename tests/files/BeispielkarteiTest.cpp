#include "files/Beispielkartei.h"
#include "cardfile/clsDatenbank.h"
#include "compare/clsVergleichen.h"
#include "support/TestUmgebung.h"

#include <QFile>

namespace {

class BeispielkarteiAnlegen : public TestUmgebung {};

TEST_F(BeispielkarteiAnlegen, ZweiLektionenEchterVokabelnImEingabefach) {
    const QString kartei = pfad("Englisch.PW");
    QString fehler;
    ASSERT_TRUE(Beispielkartei::Anlegen(kartei, &fehler)) << fehler.toStdString();
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(kartei, true));
    EXPECT_TRUE(db.AufVer2004BTesten());
    EXPECT_EQ(db.SelectCount("Lektionen", "Nr > 100 AND Wert = True"), 2);
    const qint32 karten = db.SelectCount("Karteikarten");
    EXPECT_GE(karten, 36);
    EXPECT_EQ(db.SelectCount("Lernkarten»", "Fach = 0"), karten);
    EXPECT_EQ(db.SelectCount("Karteikarten", "LektionenNr <= 100"), 0);
    EXPECT_GT(db.SelectCount("Karteikarten", "Fremdwort LIKE '%;%'"), 5);
    EXPECT_GT(db.SelectCount("Karteikarten", "Mutterwort LIKE '%(%'"), 3);

    // Every side splits into solution words without a syntax error.
    clsVergleichen vergleich;
    int fehlerhaft = 0;
    QObject::connect(&vergleich, &clsVergleichen::Fehler, [&](int) { ++fehlerhaft; });
    const RowSetPtr zeilen = db.Execute("SELECT Mutterwort, Fremdwort FROM Karteikarten");
    for (; zeilen && !zeilen->eof(); zeilen->moveNext())
        for (int seite = 0; seite <= 1; ++seite) {
            vergleich.setVergleichsModus(clsVergleichen::ModusSyntax);
            vergleich.Los(zeilen->value(seite).toString(), "irgendwas");
        }
    EXPECT_EQ(fehlerhaft, 0);
}

TEST_F(BeispielkarteiAnlegen, VorhandeneDateiBleibtUnberührt) {
    const QString kartei = datei("Englisch.PW", "meine Kartei");
    QString fehler;
    EXPECT_FALSE(Beispielkartei::Anlegen(kartei, &fehler));
    QFile f(kartei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "meine Kartei");
}

} // namespace
