/*
 * A hidden widget that serves only as parent and title for the message boxes while the removal is
 * handed on. Paket asks dpkg-query which package owns a file. Ausführen shows the package
 * manager's command when that name is non-empty. Otherwise it asks Yes/No, with No as the default,
 * and starts the uninstall script detached through Starten, showing the error text if it cannot
 * start.
 */
#include "frmUnInstall.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

frmUnInstall::frmUnInstall() {
    setObjectName("frmUnInstall");
    setWindowTitle("UnInstall");
}

QString frmUnInstall::Deinstallationsprogramm() {
    return QCoreApplication::applicationDirPath() + "/paukwerk-uninstall";
}

QString frmUnInstall::Starten(const QString& Programm) {
    QProcess prozess;
    prozess.setProgram(Programm);
    prozess.setArguments({"--ja"});
    if (prozess.startDetached())
        return {};
    // Qt names the failing system call first ("execv: No such file or directory").
    static const QRegularExpression aufruf(R"(^\w+: )");
    return QString(prozess.errorString()).remove(aufruf);
}

QString frmUnInstall::Paket(const QString& Datei) {
    QProcess abfrage;
    abfrage.start("dpkg-query", {"--search", "--", Datei});
    // A missing dpkg-query, a file no package owns, or a query running past ten seconds all give
    // an empty name, which Ausführen takes as no package.
    if (!abfrage.waitForFinished(10000) || abfrage.exitStatus() != QProcess::NormalExit ||
        abfrage.exitCode() != 0)
        return {};
    // "paukwerk: /usr/lib/paukwerk/UnInstall"; a file that several packages share names them all.
    const QString zeile = QString::fromUtf8(abfrage.readAllStandardOutput()).section('\n', 0, 0);
    // "pkg-a, pkg-b: /path" keeps "pkg-a, pkg-b" before the colon, then "pkg-a" before the first
    // comma.
    return zeile.section(':', 0, 0).section(',', 0, 0).trimmed();
}

int frmUnInstall::Ausführen(const QString& Programm, const QString& Paketname) {
    if (!Paketname.isEmpty()) {
        QMessageBox hinweis(QMessageBox::Information, windowTitle(),
                            "Paukwerk wurde als Paket \"" + Paketname +
                                "\" installiert und wird mit der Paketverwaltung entfernt, "
                                "zum Beispiel in einem Terminal mit:\n\nsudo apt remove " +
                                Paketname +
                                "\n\nDie Karteien und Einstellungen im persönlichen Ordner "
                                "bleiben erhalten.",
                            QMessageBox::Ok, this);
        hinweis.exec();
        return 0;
    }
    QMessageBox frage(QMessageBox::Question, windowTitle(),
                      "Soll Paukwerk mit allen seinen Programmdateien entfernt werden?\n\n"
                      "Die Karteien und die Einstellungen bleiben erhalten.",
                      QMessageBox::Yes | QMessageBox::No, this);
    frage.button(QMessageBox::Yes)->setText("&Ja");
    frage.button(QMessageBox::No)->setText("&Nein");
    // With No as the default, Enter alone never starts the removal.
    frage.setDefaultButton(QMessageBox::No);
    if (frage.exec() != QMessageBox::Yes)
        return 0;
    const QString fehler = Starten(Programm);
    // The start is detached, so the script's own outcome is not seen; a successful start exits
    // with 0.
    if (fehler.isEmpty())
        return 0;
    QMessageBox meldung(QMessageBox::Critical, windowTitle(), Programm + "\n\n" + fehler,
                        QMessageBox::Ok, this);
    meldung.exec();
    return 1;
}
