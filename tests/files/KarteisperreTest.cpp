// The mark beside a card file that a running Paukwerk has it open: held by another process,
// left behind by a killed one or by a machine that no longer refreshes it.
#include "files/Karteisperre.h"
#include "support/TestUmgebung.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

namespace {

class KarteisperreTest : public TestUmgebung {
protected:
    static QByteArray prüfsumme(const QString& Datei) {
        QFile f(Datei);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Another running Paukwerk: this test program in a process of its own, holding the mark.
    void halterStarten(QProcess& Halter, const QString& Kartei) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("PAUKWERK_SPERRE_HALTEN", Kartei);
        Halter.setProcessEnvironment(umgebung);
        Halter.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=KarteisperreHalter.HältDieSperre"});
        ASSERT_TRUE(Halter.waitForStarted());
        while (!Halter.readAllStandardOutput().contains("gesperrt"))
            ASSERT_TRUE(Halter.waitForReadyRead(10000));
    }
};

TEST_F(KarteisperreTest, AndererProzessHältDieKarteiUndEinGetöteterGibtSieFrei) {
    const QString kartei = neueKartei();
    const QByteArray vorher = prüfsumme(kartei);
    QProcess halter;
    halterStarten(halter, kartei);

    Karteisperre sperre(kartei);
    EXPECT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Belegt);
    const auto wer = sperre.Halter();
    ASSERT_TRUE(wer);
    EXPECT_EQ(wer->Prozess, halter.processId());
    EXPECT_EQ(wer->Rechner, QSysInfo::machineHostName());
    EXPECT_TRUE(wer->DieserRechner);
    EXPECT_LE(wer->Seit.secsTo(QDateTime::currentDateTime()), 60);

    halter.kill(); // crashed: its mark stays behind
    halter.waitForFinished();
    ASSERT_TRUE(QFile::exists(Karteisperre::Pfad(kartei)));
    EXPECT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Gesperrt);
    EXPECT_EQ(sperre.Halter()->Prozess, QCoreApplication::applicationPid());
    EXPECT_EQ(prüfsumme(kartei), vorher) << "the mark never enters the card file";
}

// A mark written on another machine (brought by the sync program) holds while it is refreshed
// and counts as left behind once it is not.
TEST_F(KarteisperreTest, MarkeEinesAnderenRechnersGiltBisSieVeraltet) {
    const QString kartei = neueKartei();
    QByteArray inhalt;
    {
        QLockFile eigene(Karteisperre::Pfad(kartei));
        ASSERT_TRUE(eigene.tryLock(0));
        QFile f(Karteisperre::Pfad(kartei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        inhalt = f.readAll().replace(QSysInfo::machineHostName().toUtf8(), "laptop-im-flur");
    }
    QFile mark(Karteisperre::Pfad(kartei));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write(inhalt);
    mark.close();

    Karteisperre sperre(kartei);
    EXPECT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Belegt);
    EXPECT_EQ(sperre.Halter()->Rechner, "laptop-im-flur");
    EXPECT_FALSE(sperre.Halter()->DieserRechner);

    ASSERT_TRUE(mark.open(QIODevice::ReadWrite));
    mark.setFileTime(QDateTime::currentDateTime().addSecs(-Karteisperre::VeraltetSekunden - 60),
                     QFileDevice::FileModificationTime);
    mark.close();
    EXPECT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Gesperrt);
    EXPECT_TRUE(sperre.Halter()->DieserRechner);
}

TEST_F(KarteisperreTest, FreigabeEntferntDieMarke) {
    const QString kartei = neueKartei();
    {
        Karteisperre sperre(kartei);
        EXPECT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Gesperrt);
        EXPECT_TRUE(QFile::exists(Karteisperre::Pfad(kartei)));
    }
    EXPECT_FALSE(QFile::exists(Karteisperre::Pfad(kartei)));
}

// The other process of the tests above; does nothing in a normal run.
TEST(KarteisperreHalter, HältDieSperre) {
    const QString kartei = qEnvironmentVariable("PAUKWERK_SPERRE_HALTEN");
    if (kartei.isEmpty())
        GTEST_SKIP() << "nur als Hilfsprozess";
    Karteisperre sperre(kartei);
    ASSERT_EQ(sperre.Sperren(), Karteisperre::Ergebnis::Gesperrt);
    std::printf("gesperrt\n");
    std::fflush(stdout);
    QThread::sleep(60);
}

} // namespace
