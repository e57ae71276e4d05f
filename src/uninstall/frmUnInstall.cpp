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

int frmUnInstall::Ausführen(const QString& Programm) {
    QMessageBox frage(QMessageBox::Question, windowTitle(),
                      "Soll Paukwerk mit allen seinen Programmdateien entfernt werden?\n\n"
                      "Die Karteien und die Einstellungen bleiben erhalten.",
                      QMessageBox::Yes | QMessageBox::No, this);
    frage.button(QMessageBox::Yes)->setText("&Ja");
    frage.button(QMessageBox::No)->setText("&Nein");
    frage.setDefaultButton(QMessageBox::No);
    if (frage.exec() != QMessageBox::Yes)
        return 0;
    const QString fehler = Starten(Programm);
    if (fehler.isEmpty())
        return 0;
    QMessageBox meldung(QMessageBox::Critical, windowTitle(), Programm + "\n\n" + fehler,
                        QMessageBox::Ok, this);
    meldung.exec();
    return 1;
}
