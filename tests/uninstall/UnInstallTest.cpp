// UnInstall starts the uninstall script and keeps no state; a script that cannot be started
// is reported with the system's reason.
#include "frmUnInstall.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A stand-in for the uninstall script that notes each start in a file.
QString skript(const QTemporaryDir& Ordner, const QString& Merker) {
    const QString pfad = Ordner.filePath("paukwerk-uninstall");
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QString("#!/bin/sh\necho gestartet >> '%1'\n").arg(Merker).toUtf8());
    datei.close();
    datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

int zeilen(const QString& Datei) {
    QFile f(Datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
}

} // namespace

TEST(UnInstall, FensterHeisstUnInstallUndBleibtUnsichtbar) {
    frmUnInstall fenster;
    EXPECT_EQ(fenster.windowTitle(), "UnInstall");
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(frmUnInstall::Deinstallationsprogramm().endsWith("/paukwerk-uninstall"));
}

TEST(UnInstall, ZweimalGestartetStartetDasSkriptZweimal) {
    QTemporaryDir ordner;
    const QString merker = ordner.filePath("starts");
    const QString programm = skript(ordner, merker);
    frmUnInstall fenster;
    EXPECT_EQ(fenster.Ausführen(programm), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zeilen(merker) == 1; }));
    frmUnInstall zweites;
    EXPECT_EQ(zweites.Ausführen(programm), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zeilen(merker) == 2; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(UnInstall, NichtStartbaresSkriptZeigtDenSystemfehlerMitStoppzeichen) {
    QTemporaryDir ordner;
    QFile nichtAusführbar(ordner.filePath("nur-lesbar"));
    ASSERT_TRUE(nichtAusführbar.open(QIODevice::WriteOnly));
    nichtAusführbar.close();
    struct Fall {
        QString programm;
        QString grund;
    } fälle[] = {{ordner.filePath("fehlt"), "No such file or directory"},
                 {nichtAusführbar.fileName(), "Permission denied"}};
    for (const Fall& fall : fälle) {
        EXPECT_EQ(frmUnInstall::Starten(fall.programm), fall.grund);
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            symbol = box->icon();
            box->accept();
        });
        frmUnInstall fenster;
        EXPECT_EQ(fenster.Ausführen(fall.programm), 1);
        EXPECT_EQ(symbol, QMessageBox::Critical);
        EXPECT_EQ(text, fall.programm + "\n\n" + fall.grund);
    }
}
