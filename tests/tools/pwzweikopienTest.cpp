#include "support/TestUmgebung.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

using pwzweikopienTest = TestUmgebung;

// Two processes answer in one card file at once, most of the time the same card; the run checks
// itself: every answer stored or refused with its message, the counters hold every stored one,
// the file is intact.
TEST_F(pwzweikopienTest, ZweiKopienVerlierenKeineAntwort) {
    QProcess lauf;
    lauf.start(QCoreApplication::applicationDirPath() + "/pwzweikopien", {"150"});
    ASSERT_TRUE(lauf.waitForFinished(240000));
    const QString aus = QString::fromUtf8(lauf.readAllStandardOutput());
    EXPECT_EQ(lauf.exitCode(), 0) << aus.toStdString() << lauf.readAllStandardError().toStdString();
    EXPECT_TRUE(aus.contains("Integrität: ok")) << aus.toStdString();
    EXPECT_TRUE(aus.endsWith("Keine Antwort verloren.\n")) << aus.toStdString();
}

} // namespace
