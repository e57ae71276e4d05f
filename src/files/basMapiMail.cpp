#include "files/basMapiMail.h"

#include "common/Dialoge.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace Dialoge;

namespace {

const QString Programm = QStringLiteral("xdg-email");

void fehlschlagMelden(const QString& Grund) {
    dienst().Meldung("Das E-Mail-Programm konnte nicht geöffnet werden.\r" + Grund +
                         "\rBitte ein E-Mail-Programm installieren und in den Einstellungen der "
                         "Arbeitsumgebung als Standard für E-Mails wählen.",
                     Knöpfe::OK, Symbol::Stopp);
}

} // namespace

bool MailSendenMöglich() {
    if (!QStandardPaths::findExecutable(Programm).isEmpty())
        return true;
    dienst().Meldung("Zum Versenden von E-Mails braucht Paukwerk das Programm " + Programm +
                         ", das nicht installiert ist.\rBitte das Paket xdg-utils installieren "
                         "und es dann noch einmal versuchen.",
                     Knöpfe::OK, Symbol::Stopp);
    return false;
}

bool MailSenden(const QString& Betreff, const QString& Text, const QStringList& Empfänger,
                const QStringList& Anhänge) {
    if (!MailSendenMöglich())
        return false;
    QStringList argumente{"--utf8", "--subject", Betreff, "--body", Text};
    for (const QString& anhang : Anhänge)
        argumente << "--attach" << anhang;
    argumente << Empfänger;

    // xdg-email may wait for the mail program; the window stays usable meanwhile.
    auto* prozess = new QProcess(QCoreApplication::instance());
    prozess->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess](QProcess::ProcessError Fehler) {
                         if (Fehler != QProcess::FailedToStart)
                             return;
                         fehlschlagMelden(prozess->errorString());
                         prozess->deleteLater();
                     });
    QObject::connect(
        prozess, &QProcess::finished, prozess, [prozess](int Ergebnis, QProcess::ExitStatus Art) {
            if (Art != QProcess::NormalExit || Ergebnis != 0)
                fehlschlagMelden(Programm + " meldet Fehler " + QString::number(Ergebnis) + ": " +
                                 QString::fromLocal8Bit(prozess->readAllStandardError()).trimmed());
            prozess->deleteLater();
        });
    prozess->start(QStandardPaths::findExecutable(Programm), argumente);
    return true;
}
