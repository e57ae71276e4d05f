// UnInstall asks, then starts the uninstall script and keeps no state; a script that cannot
// be started is reported with the system's reason; a program installed by a package points to
// the package manager instead.
#include "frmUnInstall.h"

#include <QAbstractButton>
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
    datei.write(QString("#!/bin/sh\necho gestartet \"$@\" >> '%1'\n").arg(Merker).toUtf8());
    datei.close();
    datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

QStringList zeilen(const QString& Datei) {
    QFile f(Datei);
    return f.open(QIODevice::ReadOnly) ? QString(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                       : QStringList();
}

// The message box that comes next: its text, and the button that is clicked in it.
struct Meldung {
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knöpfe;
};
// Waits for a message box with that button (up to five seconds) and clicks it.
void beantworten(Meldung& Gesehen, QMessageBox::StandardButton Knopf) {
    auto* wächter = new QTimer(qApp);
    wächter->setInterval(10);
    QObject::connect(wächter, &QTimer::timeout, [&Gesehen, Knopf, wächter, runden = 0]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if ((!box || !box->button(Knopf)) && ++runden < 500)
            return;
        wächter->deleteLater();
        wächter->stop();
        if (!box || !box->button(Knopf))
            return;
        Gesehen.text = box->text();
        Gesehen.symbol = box->icon();
        for (QAbstractButton* b : box->buttons())
            Gesehen.knöpfe << b->text();
        box->button(Knopf)->click();
    });
    wächter->start();
}

const QString Frage = "Soll Paukwerk mit allen seinen Programmdateien entfernt werden?\n\n"
                      "Die Karteien und die Einstellungen bleiben erhalten.";

} // namespace

TEST(UnInstall, FensterHeisstUnInstallUndBleibtUnsichtbar) {
    frmUnInstall fenster;
    EXPECT_EQ(fenster.windowTitle(), "UnInstall");
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(frmUnInstall::Deinstallationsprogramm().endsWith("/paukwerk-uninstall"));
}

TEST(UnInstall, FragtZuerstUndStartetDasSkriptNurNachJa) {
    QTemporaryDir ordner;
    const QString merker = ordner.filePath("starts");
    const QString programm = skript(ordner, merker);
    Meldung frage;
    beantworten(frage, QMessageBox::No);
    frmUnInstall fenster;
    EXPECT_EQ(fenster.Ausführen(programm), 0);
    EXPECT_EQ(frage.text, Frage);
    EXPECT_EQ(frage.symbol, QMessageBox::Question);
    EXPECT_EQ(frage.knöpfe.size(), 2);
    EXPECT_TRUE(frage.knöpfe.contains("&Ja") && frage.knöpfe.contains("&Nein"));
    QTest::qWait(200);
    EXPECT_TRUE(zeilen(merker).isEmpty());

    // Started twice, it asks and starts twice; the script need not ask again.
    for (int start = 1; start <= 2; ++start) {
        Meldung ja;
        beantworten(ja, QMessageBox::Yes);
        frmUnInstall neu;
        EXPECT_EQ(neu.Ausführen(programm), 0);
        EXPECT_EQ(ja.text, Frage);
        EXPECT_TRUE(QTest::qWaitFor([&] { return zeilen(merker).size() == start; }));
    }
    EXPECT_EQ(zeilen(merker), (QStringList{"gestartet --ja", "gestartet --ja"}));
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
        Meldung frage, fehler;
        beantworten(frage, QMessageBox::Yes);
        beantworten(fehler, QMessageBox::Ok);
        frmUnInstall fenster;
        EXPECT_EQ(fenster.Ausführen(fall.programm), 1);
        EXPECT_EQ(fehler.symbol, QMessageBox::Critical);
        EXPECT_EQ(fehler.text, fall.programm + "\n\n" + fall.grund);
    }
}

TEST(UnInstall, PaketNenntDasPaketDerDateiNachDerPaketverwaltung) {
    QTemporaryDir ordner;
    const struct {
        QString datei;
        QString paket;
    } fälle[] = {{"/usr/bin/dpkg-query", "dpkg"}, {ordner.filePath("fremd"), ""}};
    for (const auto& fall : fälle)
        EXPECT_EQ(frmUnInstall::Paket(fall.datei), fall.paket) << fall.datei.toStdString();
}

TEST(UnInstall, AlsPaketInstalliertNenntEsDenWegUeberDiePaketverwaltung) {
    Meldung meldung;
    beantworten(meldung, QMessageBox::Ok);
    frmUnInstall fenster;
    // Neither a question nor a script (that would fail with the stop icon): the package has
    // none.
    EXPECT_EQ(fenster.Ausführen("/nirgends/paukwerk-uninstall", "paukwerk"), 0);
    EXPECT_EQ(meldung.symbol, QMessageBox::Information);
    EXPECT_EQ(meldung.knöpfe, QStringList{"OK"});
    EXPECT_EQ(meldung.text,
              "Paukwerk wurde als Paket \"paukwerk\" installiert und wird mit der "
              "Paketverwaltung entfernt, zum Beispiel in einem Terminal mit:\n\nsudo apt "
              "remove paukwerk\n\nDie Karteien und Einstellungen im persönlichen Ordner "
              "bleiben erhalten.");
}
