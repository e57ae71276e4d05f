/*
 * Hands a message to the user's mail program through xdg-email. MailSenden first checks that
 * xdg-email can be found, then builds its arguments and starts it as a QProcess owned by the
 * application object, so the call returns while the mail program opens. Failures come back later
 * through the process's signals: a start that failed arrives through errorOccurred, and a non-zero
 * or abnormal exit arrives through finished. Both are shown by fehlschlagMelden, which also names
 * the attachment paths. The process deletes itself after whichever signal ends it.
 */
#include "files/basMapiMail.h"

#include "common/Dialoge.h"
#include "common/basAllgemein.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace Dialoge;

namespace {

const QString Programm = QStringLiteral("xdg-email");

// The mail program could not be opened; an attachment stays where it is, for attaching by hand.
void fehlschlagMelden(const QString& Grund, const QStringList& Anhänge) {
    // Lines are separated by "\r", as in the program's other messages; the attachment paths follow
    // one per line.
    QString text = "Das E-Mail-Programm konnte nicht geöffnet werden (" + Grund + ").\r";
    if (!Anhänge.isEmpty())
        text += "Die Datei zum Anhängen liegt unter\r" + Anhänge.join("\r") + "\r";
    dienst().Meldung(text + "Bitte ein E-Mail-Programm installieren und in den Einstellungen "
                            "der Arbeitsumgebung als Standard für E-Mails wählen.",
                     Knöpfe::OK, Symbol::Stopp);
}

// xdg-email's exit code 3: no mail program found; else its code and its last word.
QString grund(int Ergebnis, const QByteArray& Fehlerausgabe) {
    if (Ergebnis == 3)
        return "kein E-Mail-Programm gefunden";
    return ProgrammFehler(Programm, Ergebnis, Fehlerausgabe);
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
    // With "--utf8", xdg-email takes the subject and body as UTF-8; the recipients go last, after
    // all options.
    QStringList argumente{"--utf8", "--subject", Betreff, "--body", Text};
    for (const QString& anhang : Anhänge)
        argumente << "--attach" << anhang;
    argumente << Empfänger;

    // xdg-email may wait for the mail program; the window stays usable meanwhile.
    auto* prozess = new QProcess(QCoreApplication::instance());
    // Standard output goes to the program's own output; standard error stays in the process so
    // that finished can read it for the message.
    prozess->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess, Anhänge](QProcess::ProcessError Fehler) {
                         // A failed start emits no finished signal, so it is reported only here;
                         // every other error is followed by finished, which reports it there.
                         if (Fehler != QProcess::FailedToStart)
                             return;
                         fehlschlagMelden(prozess->errorString(), Anhänge);
                         prozess->deleteLater();
                     });
    QObject::connect(prozess, &QProcess::finished, prozess,
                     [prozess, Anhänge](int Ergebnis, QProcess::ExitStatus Art) {
                         // A crash counts as a failure even when its exit code happens to be 0.
                         if (Art != QProcess::NormalExit || Ergebnis != 0)
                             fehlschlagMelden(grund(Ergebnis, prozess->readAllStandardError()),
                                              Anhänge);
                         prozess->deleteLater();
                     });
    prozess->start(QStandardPaths::findExecutable(Programm), argumente);
    return true;
}
