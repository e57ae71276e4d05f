// The splash window: it counts the starts and goes away by itself.
#include "peripheral/frmSplash.h"
#include "settings/Einstellungen.h"
#include "support/TestUmgebung.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Fixture over TestUmgebung with two helpers: one reads a key from the general settings section,
// the other reads a named label's text.
class Splash : public TestUmgebung {
protected:
    // Reads what the splash window stored under Schlüssel in the general section.
    static QString gespeichert(const QString& Schlüssel) {
        return Einstellungen::Lesen(Einstellungen::Allgemein, Schlüssel);
    }
    // The label must exist: the result of findChild is dereferenced directly.
    static QString text(QWidget* Fenster, const char* Name) {
        return Fenster->findChild<QLabel*>(Name)->text();
    }
};

} // namespace

// With no stored counts, constructing the window raises both counters from nothing to 1, and the
// start label shows the same count.
TEST_F(Splash, ErsterStartZaehltBeideZaehlerAufEins) {
    frmSplash splash;
    EXPECT_EQ(gespeichert("[ProgrammStart]"), "1'ten mal gestartet");
    EXPECT_EQ(gespeichert("[Version 2004.8.1]"), "1 mal gestartet");
    EXPECT_EQ(text(&splash, "lblProgramm"), "Paukwerk");
    EXPECT_EQ(text(&splash, "lblVersion"), "Version 2004.8.1");
    EXPECT_EQ(text(&splash, "lblStart"), "... wird jetzt zum 1'ten mal gestartet");
    // Black with red texts, without a title bar.
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::black));
    for (const char* name : {"lblProgramm", "lblVersion", "lblStart"})
        EXPECT_EQ(splash.findChild<QLabel*>(name)->palette().color(QPalette::WindowText),
                  QColor(Qt::red));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

// Older counts of 11: the program counter goes on to 12, the current version starts at 1, and the
// older version's entry stays unchanged.
TEST_F(Splash, NeueVersionBeginntBeiEinsWaehrendProgrammStartWeiterzaehlt) {
    Einstellungen::Schreiben(Einstellungen::Allgemein, "[ProgrammStart]", "11'ten mal gestartet");
    Einstellungen::Schreiben(Einstellungen::Allgemein, "[Version 2004.7.2]", "11 mal gestartet");
    frmSplash splash;
    EXPECT_EQ(gespeichert("[ProgrammStart]"), "12'ten mal gestartet");
    EXPECT_EQ(text(&splash, "lblStart"), "... wird jetzt zum 12'ten mal gestartet");
    EXPECT_EQ(gespeichert("[Version 2004.8.1]"), "1 mal gestartet");
    EXPECT_EQ(gespeichert("[Version 2004.7.2]"), "11 mal gestartet");

    // Each constructed window counts one more start, so the counters become 13 and 2.
    frmSplash zweiter;
    EXPECT_EQ(gespeichert("[ProgrammStart]"), "13'ten mal gestartet");
    EXPECT_EQ(gespeichert("[Version 2004.8.1]"), "2 mal gestartet");
}

TEST_F(Splash, SchliesstSichNachDem21tenTakt) {
    QWidget hauptfenster;
    hauptfenster.show();
    QPointer<frmSplash> splash = frmSplash::Zeigen(&hauptfenster);
    ASSERT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->parentWidget(), &hauptfenster); // stays above its owner
    auto* takt = splash->findChild<QTimer*>("tmrSplash");
    ASSERT_NE(takt, nullptr);
    EXPECT_EQ(takt->interval(), 100);
    // Stopping the timer means only the hand-emitted timeouts are counted.
    takt->stop(); // the test ticks by hand
    for (int i = 0; i < 20; ++i)
        QMetaObject::invokeMethod(takt, "timeout");
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    QMetaObject::invokeMethod(takt, "timeout");
    // QPointer becomes null once the window is deleted; qWaitFor runs the event loop so a deferred
    // deletion can happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}

// Without an owner and without input, the running timer alone must close the window within ten
// seconds.
TEST_F(Splash, VerschwindetVonSelbstOhneKlick) {
    QPointer<frmSplash> splash = frmSplash::Zeigen(nullptr);
    ASSERT_TRUE(splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
}

TEST_F(Splash, KlickAufDasBildSchliesstSofort) {
    QPointer<frmSplash> splash = frmSplash::Zeigen(nullptr);
    // A left click on the image label closes the window without waiting for the ticks.
    QTest::mouseClick(splash->findChild<QLabel*>("imgSplash"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}
