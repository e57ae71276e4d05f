/*
 * Runs the pwsql tool found next to the test binary on fresh card files and checks its exit
 * status, standard output and error text: the tables listed, SQL taken from arguments or from
 * standard input, dates printed readably, and failures given status 1.
 */
#include "support/TestUmgebung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

class pwsqlTest : public TestUmgebung {
protected:
    struct Ergebnis {
        int status;
        QString aus, fehler;
    };
    // The input is written and the write channel closed, so a tool reading standard input sees its
    // end; both outputs are read only after the process has finished and are decoded as UTF-8.
    Ergebnis pwsql(const QStringList& argumente, const QByteArray& eingabe = {}) {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + "/pwsql", argumente);
        p.write(eingabe);
        p.closeWriteChannel();
        p.waitForFinished();
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(pwsqlTest, ZeigtTabellenFächerUndStandardlektion) {
    const QString kartei = neueKartei();
    auto e = pwsql({kartei, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                            "LIKE 'sqlite%' ORDER BY name"});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.aus, "name\nFächer\nKarteikarten\nLektionen\nLernzeiten\n");
    e = pwsql({kartei, "SELECT COUNT (*) AS Anzahl FROM [Fächer] WHERE Fachnummer <= 6"});
    EXPECT_EQ(e.aus, "Anzahl\n7\n");
    // With only the file as argument, statements come one per line from standard input and a blank
    // line is skipped; each SELECT prints its own header and tab-separated rows, while the UPDATE
    // prints nothing, so the expected output holds two result sets.
    e = pwsql({kartei}, "SELECT Nr, Lektion, Wert FROM Lektionen\n\n"
                        "UPDATE Lektionen SET Wert = False\n"
                        "SELECT Wert FROM Lektionen WHERE Nr = 100\n");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.aus, "Nr\tLektion\tWert\n100\tStandardlektion\t-1\nWert\n0\n");
}

TEST_F(pwsqlTest, DatumsspaltenLesbar) {
    const QString kartei = neueKartei();
    pwsql({kartei, "INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('16.12.2026', "
                   "TIMEVALUE('0:43:00'))"});
    const auto e = pwsql({kartei, "SELECT Lerntag FROM Lernzeiten"});
    EXPECT_EQ(e.aus, "Lerntag\n16.12.2026 0:00:00\n");
}

TEST_F(pwsqlTest, FehlerAufStandardfehlerMitStatus1) {
    const QString kartei = neueKartei();
    auto e = pwsql({kartei, "SELECT * FROM Gibtsnicht"});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.aus.isEmpty());
    EXPECT_TRUE(e.fehler.contains("Gibtsnicht"));
    // A missing card file fails with status 1 and is not created.
    e = pwsql({pfad("fehlt.PW"), "SELECT 1"});
    EXPECT_EQ(e.status, 1);
    EXPECT_FALSE(QFileInfo::exists(pfad("fehlt.PW")));
}

} // namespace
