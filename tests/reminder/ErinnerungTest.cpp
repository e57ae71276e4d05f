// The reminder: its option and autostart entry, which card file it names, and the notification
// on a real session bus (the test runs under dbus-run-session) with a recording service.
#include "learning/Erinnerung.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "reminder/Erinnerer.h"
#include "settings/Einstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest/QTest>

namespace {

using namespace Erinnerung;

QDateTime um(int tag, int monat, int h, int m = 0) {
    return QDateTime(QDate(2026, monat, tag), QTime(h, m));
}

TEST(Erinnerungstermin, HeuteZurZeitOderSofortSonstMorgen) {
    struct Fall {
        QDateTime jetzt;
        bool erinnert;
        QDateTime termin;
    } fälle[] = {
        {um(16, 12, 10), false, um(16, 12, 18)},
        {um(16, 12, 18), false, um(16, 12, 18)},
        {um(16, 12, 20), false, um(16, 12, 20)}, // login after the time: at once
        {um(16, 12, 18), true, um(17, 12, 18)},
        {um(16, 12, 17, 59), true, um(16, 12, 18)},
        {um(31, 12, 23, 59), true, QDateTime(QDate(2027, 1, 1), QTime(18, 0))},
    };
    for (const Fall& f : fälle)
        EXPECT_EQ(NächsterTermin(f.jetzt, QTime(18, 0), f.erinnert), f.termin)
            << Datum::text(f.jetzt).toStdString() << " " << f.erinnert;
}

class ErinnerungTest : public TestUmgebung {
protected:
    // A card file in the card folder with Fällig cards of box 1 long rested and one learned
    // today, and Minuten of learning time today; it becomes the most recent file.
    QString kartei(const QString& name, int fällig, double minuten = 0) {
        const QString pfad = neueKartei(name);
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(pfad, true));
        const auto karte = [&](const QDateTime& gelernt) {
            db.AusführenMitWerten("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, "
                                  "Eingabedatum, LetztesLerndatum, \"Fach»\") "
                                  "VALUES ('m', 'f', 100, ?, ?, 1)",
                                  {gelernt, gelernt});
        };
        for (int i = 0; i < fällig; ++i)
            karte(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        karte(uhr.jetzt().addSecs(-60));
        if (minuten > 0)
            db.AusführenMitWerten("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES (?, ?)",
                                  {QDateTime(uhr.jetzt().date(), QTime(0, 0)), minuten / 1440});
        db.DBClose();
        return pfad;
    }
    ScriptedDialoge dialoge;
};

TEST_F(ErinnerungTest, EinstellungUndAutostarteintrag) {
    EXPECT_FALSE(Lesen().An);
    EXPECT_EQ(Lesen().Zeit, QTime(18, 0));
    Schreiben({true, QTime(7, 30)});
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "An das Lernen erinnern"), "1");
    EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, "Erinnerungszeit"), "7:30");
    EXPECT_TRUE(Lesen().An);
    EXPECT_EQ(Lesen().Zeit, QTime(7, 30));
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Erinnerungszeit", "25:99");
    EXPECT_EQ(Lesen().Zeit, QTime(18, 0));

    const QString eintragsdatei = pfad(".config/autostart/paukwerk-erinnerung.desktop");
    EXPECT_EQ(AutostartDatei(), eintragsdatei);
    ASSERT_TRUE(AutostartSetzen(true, "/usr/bin/paukwerk"));
    QFile eintrag(eintragsdatei);
    ASSERT_TRUE(eintrag.open(QIODevice::ReadOnly));
    const QByteArray inhalt = eintrag.readAll();
    EXPECT_TRUE(inhalt.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(inhalt.contains("\nExec=\"/usr/bin/paukwerk\" --erinnern\n"));
    ASSERT_TRUE(AutostartSetzen(false, "/usr/bin/paukwerk"));
    EXPECT_FALSE(QFileInfo::exists(eintragsdatei));
    EXPECT_TRUE(AutostartSetzen(false, "/usr/bin/paukwerk"));

    // Blanks, quotes, "$" and "%" in the program's path start exactly that program.
    EXPECT_TRUE(AutostartEintrag("/opt/Mein Pauk$werk/\"bin\"/100%/paukwerk")
                    .contains("\nExec=\"/opt/Mein Pauk\\\\$werk/\\\\\"bin\\\\\"/100%%/paukwerk\" "
                              "--erinnern\n"));

    // A file where the folder should be: the entry cannot be written, and says so.
    ASSERT_TRUE(QDir(pfad(".config/autostart")).removeRecursively());
    datei(".config/autostart", "kein Ordner");
    EXPECT_FALSE(AutostartSetzen(true, "/usr/bin/paukwerk"));
}

TEST_F(ErinnerungTest, ErsteKarteiMitFälligenKartenUndOhneHeutigeLernzeit) {
    const QString leer = kartei("Latein.PW", 0);
    const QString gelernt = kartei("Spanisch.PW", 5, 15); // a unit's 15 minutes learned today
    const QString knapp = kartei("Englisch.PW", 3, 14.5);
    const QString müll = datei("Kaputt.PW", QByteArray(3000, 'x'));
    const QStringList dateien{pfad("fehlt.PW"), müll, leer, gelernt, knapp};

    const QByteArray vorher = [&] {
        QFile f(knapp);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile(knapp).setPermissions(QFile::ReadOwner);
    const auto anlass = Suchen(dateien, uhr.jetzt());
    ASSERT_TRUE(anlass);
    EXPECT_EQ(anlass->Datei, knapp);
    EXPECT_EQ(Text(*anlass), "Paukwerk: 3 Karteikarten in Englisch sind heute fällig.");
    EXPECT_EQ(Text({knapp, "Englisch", 1}),
              "Paukwerk: 1 Karteikarte in Englisch ist heute fällig.");
    EXPECT_EQ(Text({knapp, "Englisch", 2500}),
              "Paukwerk: 2.500 Karteikarten in Englisch sind heute fällig.");
    QFile f(knapp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
    EXPECT_FALSE(QFileInfo::exists(knapp + "-journal"));

    // A longer unit for Englisch: 14.5 minutes are not enough, but Spanisch comes first.
    Einstellungen::Schreiben("Spanisch", "Wieviel Minuten am Stück", "20");
    EXPECT_EQ(Suchen(dateien, uhr.jetzt())->Datei, gelernt);
    // The other direction has nothing in its boxes.
    Einstellungen::Schreiben("Spanisch", "Lernrichtung", "0");
    Einstellungen::Schreiben("Englisch", "Lernrichtung", "0");
    EXPECT_FALSE(Suchen(dateien, uhr.jetzt()));
    EXPECT_TRUE(dialoge.texte().isEmpty()) << dialoge.texte().join('\n').toStdString();
}

// The recording service of the tests on the session bus, while the object lives.
class Dienst {
public:
    explicit Dienst(const QString& protokoll, QStringList argumente = {}) : datei(protokoll) {
        prozess.start(PAUKWERK_BENACHRICHTIGUNGSDIENST, QStringList{protokoll} + argumente);
        EXPECT_TRUE(QTest::qWaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                "org.freedesktop.Notifications");
        }));
    }
    ~Dienst() {
        prozess.kill();
        prozess.waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered(
                "org.freedesktop.Notifications");
        }));
    }
    QStringList zeilen() const {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString datei;
    QProcess prozess;
};

TEST_F(ErinnerungTest, EineBenachrichtigungDerenAktionPaukwerkAufDieKarteiÖffnet) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "ohne Sitzungsbus gestartet";
    const QString englisch = kartei("Englisch.PW", 37);
    Einstellungen::ZuletztGeöffnetSchreiben(1, englisch);
    // The program the action starts: here a script that writes down its arguments.
    const QString programm =
        datei("paukwerk.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.txt\"\n");
    QFile(programm).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Erinnerer erinnerer(programm);
    {
        Dienst dienst(pfad("protokoll.txt"), {"--klicken"});
        EXPECT_TRUE(erinnerer.Erinnern());
        EXPECT_EQ(dienst.zeilen(),
                  QStringList{"Paukwerk | Paukwerk: 37 Karteikarten in Englisch sind heute "
                              "fällig. |  | default,Paukwerk öffnen | org.example.paukwerk"});
        const QString aufruf = programm + ".txt";
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(aufruf).size() > 0; }));
        QFile f(aufruf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "--\n" + englisch.toUtf8() + "\n");
    }
    // Nothing due: no notification.
    {
        Dienst dienst(pfad("leer.txt"));
        uhr.stellen(QDateTime(QDate(2019, 12, 1), QTime(18, 0)));
        EXPECT_FALSE(erinnerer.Erinnern());
        QTest::qWait(100);
        EXPECT_TRUE(dienst.zeilen().isEmpty());
    }
    // Without a service nothing happens, and nobody is told.
    uhr.stellen(testMoment());
    EXPECT_FALSE(erinnerer.Erinnern());
    EXPECT_TRUE(dialoge.texte().isEmpty()) << dialoge.texte().join('\n').toStdString();
}

// "paukwerk --erinnern" as the autostart runs it: with the time passed it reminds at once,
// without a display; switched off it ends by itself.
TEST_F(ErinnerungTest, ProgrammMitErinnernOhneBildschirm) {
    uhr.stellen(QDateTime::currentDateTime());
    const QString englisch = kartei("Englisch.PW", 2);
    Einstellungen::ZuletztGeöffnetSchreiben(1, englisch);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove("DISPLAY");
    umgebung.remove("WAYLAND_DISPLAY");
    umgebung.insert("QT_QPA_PLATFORM", "keine");
    QProcess paukwerk;
    paukwerk.setProcessEnvironment(umgebung);

    paukwerk.start(PAUKWERK_PROGRAMM, {"--erinnern"});
    ASSERT_TRUE(paukwerk.waitForFinished(10000));
    EXPECT_EQ(paukwerk.exitCode(), 0);

    Schreiben({true, QTime(0, 0)});
    Dienst dienst(pfad("protokoll.txt"));
    paukwerk.start(PAUKWERK_PROGRAMM, {"--erinnern"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dienst.zeilen().isEmpty(); }, 10000));
    EXPECT_EQ(dienst.zeilen().value(0).section(" | ", 1, 1),
              "Paukwerk: 2 Karteikarten in Englisch sind heute fällig.");
    paukwerk.kill();
    paukwerk.waitForFinished();
    EXPECT_EQ(dienst.zeilen().size(), 1);
}

} // namespace
