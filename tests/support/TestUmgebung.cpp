/*
 * Gives each test its own home: SetUp points HOME, XDG_CONFIG_HOME and the user-scope ini settings
 * into the temporary folder and installs the fixed clock, which TearDown removes again. neueKartei
 * and datei create files inside that folder. OffeneKarteiTest opens a new card file on cDBPW on
 * top of this, and resets the per-file settings both before and after so no test sees another's.
 */
#include "TestUmgebung.h"

#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "settings/KarteiEinstellungen.h"

#include <QDir>
#include <QFile>
#include <QSettings>

QDateTime testMoment() {
    return QDateTime(QDate(2026, 12, 16), QTime(10, 0));
}

void TestUmgebung::SetUp() {
    ASSERT_TRUE(heim.isValid());
    qputenv("HOME", heim.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (heim.path() + "/.config").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, heim.path() + "/.config");
    Uhr::setQuelle(&uhr);
}

void TestUmgebung::TearDown() {
    Uhr::setQuelle(nullptr);
}

QString TestUmgebung::neueKartei(const QString& Name) {
    const QString ordner = Pfade::Kartenordner();
    const QString ziel = ordner + "/" + Name;
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(ziel);
    EXPECT_TRUE(QFile::copy(Pfade::Vorlage(), ziel))
        << "Vorlage fehlt: " << Pfade::Vorlage().toStdString();
    // Owner read and write, so the copy can be changed whatever the template's permissions are.
    QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return ziel;
}

QString TestUmgebung::datei(const QString& Name, const QByteArray& Inhalt) {
    QFile f(pfad(Name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Inhalt);
    return f.fileName();
}

void OffeneKarteiTest::SetUp() {
    TestUmgebung::SetUp();
    Einstellungen::Aktuell() = KarteiEinstellungen();
    ASSERT_TRUE(cDBPW().DBOpen(neueKartei(), true));
}

void OffeneKarteiTest::TearDown() {
    cDBPWFreigeben();
    Einstellungen::Aktuell() = KarteiEinstellungen();
    TestUmgebung::TearDown();
}
