#include "files/Senden.h"

#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "files/Backup.h"
#include "files/basMapiMail.h"
#include "peripheral/Programm.h"
#include "settings/Einstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>

using namespace Dialoge;

namespace {

QStringList eingehängteWechselmedien() {
    QStringList gefunden;
    for (const QStorageInfo& laufwerk : QStorageInfo::mountedVolumes())
        if (laufwerk.isValid() && laufwerk.isReady() && !laufwerk.isReadOnly() &&
            IstWechselmedium(laufwerk.rootPath(), BenutzerName()))
            gefunden << laufwerk.rootPath();
    return gefunden;
}

std::function<QStringList()> wechselmedien = eingehängteWechselmedien;

// Where SendeOrdner is; empty without a temporary folder.
QString sendeordnerPfad() {
    const QString temp = TempPfad();
    return temp.isEmpty() ? QString() : temp + "paukwerk-" + QString::number(::getuid());
}

// Another user could have put a folder of that name (or a link) into the shared temporary
// folder first; copies of a card file go only into a folder that is the user's alone.
bool eigenerOrdner(const QString& Pfad) {
    const QFileInfo ordner(Pfad);
    return ordner.isDir() && !ordner.isSymLink() && ordner.ownerId() == ::getuid() &&
           (ordner.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) == 0;
}

// A fresh folder of its own in SendeOrdner for the copy of this send; the copy's path in it.
// Empty when there is none (the user has been told).
QString neueSendekopie(const QString& Name) {
    const QString ordner = SendeOrdner();
    if (ordner.isEmpty())
        return {};
    QTemporaryDir dieses(ordner + "/XXXXXX");
    if (!dieses.isValid()) {
        dienst().Meldung("Im Ordner\r" + ordner + "\rkann keine Kopie zum Versenden angelegt " +
                             "werden: " + dieses.errorString(),
                         Knöpfe::OK, Symbol::Stopp);
        return {};
    }
    dieses.setAutoRemove(false);
    return dieses.filePath(Name);
}

void sendekopieEntfernen(const QString& Kopie) {
    QDir(QFileInfo(Kopie).absolutePath()).removeRecursively();
}

// The target folder of "3½''-Diskette (A:)...": the first removable medium, else the user's
// choice. Empty when the user cancelled.
QString disketteWählen(const QString& Name) {
    const QStringList medien = wechselmedien();
    if (!medien.isEmpty())
        return medien.first();
    dienst().Meldung("Es ist kein Wechseldatenträger (USB-Stick, Speicherkarte oder Diskette) "
                     "eingehängt.\rBitte einen Datenträger anschließen oder im folgenden Fenster "
                     "einen Ordner wählen, in den " +
                         Name + " kopiert werden soll.",
                     Knöpfe::OK, Symbol::Information);
    return dienst().OrdnerWählen("Ordner für die Kopie von " + Name + " wählen", QDir::homePath());
}

// The card file's copy for sending, offered for reset; the copy's path, or empty when the user
// cancelled or it could not be made (then nothing of it is left).
QString kopieVorbereiten(const QString& Name) {
    const QString kopie = neueSendekopie(Name);
    if (kopie.isEmpty())
        return {};
    const auto antwort = KopieZurücksetzenAnbieten(kopie);
    if (antwort && *antwort != Antwort::Abbrechen)
        return kopie;
    sendekopieEntfernen(kopie);
    return {};
}

QString mailSchlusssatz() {
    return Einstellungen::Lesen(Einstellungen::Allgemein, "Mail-Schlusssatz",
                                "Den Paukwerk gibt es zum Herunterladen unter %1 .")
        .replace("%1", Programm::Homepage());
}

// The body of the mail that carries a card file.
QString karteiMailText(const QString& Name) {
    return "Hallo ... \r\n\r\nAnbei die Datei für den Paukwerk. \r\n.\r\n.\r\n.\r\n\r\n"
           "Viele Grüße \r\n\r\n" +
           BenutzerName() + "\r\n\r\n\r\n" + Name + " ist zuletzt mit Version " +
           QString("%1.%2.%3").arg(Programm::Major).arg(Programm::Minor).arg(Programm::Revision) +
           " bearbeitet worden. \r\n" + mailSchlusssatz();
}

} // namespace

QString TempPfad() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return ordner.isEmpty() ? QString() : ordner + "/";
}

QString BenutzerName() {
    if (const passwd* eintrag = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(eintrag->pw_name);
    return qEnvironmentVariable("USER");
}

QString SendeOrdner() {
    const QString ordner = sendeordnerPfad();
    if (!ordner.isEmpty() && !QFileInfo::exists(ordner))
        QDir().mkdir(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!ordner.isEmpty() && eigenerOrdner(ordner))
        return ordner;
    dienst().Meldung("Der Ordner für die Kopien zum Versenden\r" + ordner +
                         "\rkann nicht angelegt werden oder ist nicht allein dem eigenen Benutzer "
                         "zugänglich. Bitte den Ordner entfernen (lassen) und es noch einmal "
                         "versuchen.",
                     Knöpfe::OK, Symbol::Stopp);
    return {};
}

void AlteSendekopienEntfernen() {
    const QString ordner = sendeordnerPfad();
    if (!ordner.isEmpty() && eigenerOrdner(ordner))
        AlteOrdnerEntfernen(ordner, "*");
}

std::optional<Antwort> KopieZurücksetzenAnbieten(const QString& KopiePfad) {
    const QString name = cDBPW().Datei(false, true);
    QString fehler;
    if (!KarteiKopieren(cDBPW().Datei(true, true), KopiePfad, &fehler)) {
        dienst().Meldung(fehler, Knöpfe::OK, Symbol::Stopp);
        return std::nullopt;
    }
    clsDatenbank kopie;
    if (!kopie.DBOpen(KopiePfad, true))
        return std::nullopt;
    const Antwort antwort = dienst().Meldung(
        "Vor dem Versenden von  " + name +
            ", kann die zu versendende Kopie in einen ungelernten Zustand versetzt werden.\r"
            "- Das heißt alle Karteikarten werden ins Eingabefach zurückgeschoben.\r"
            "- Von allen Karteikarten wird das letzte Lerndatum zurückgesetzt!\r"
            "- Alle Zählergebnisse und Lernzeiten werden auf Null gesetzt.\r"
            "Der Empfänger bekommt sozusagen eine \"frische\" PW-Datei.\r"
            "Dieser Vorgang hat keinerlei Auswirkungen auf die eigene PW-Datei.\r\r"
            "Soll " +
            name + " für den Empfänger jetzt in einen ungelernten Zustand versetzt werden?",
        Knöpfe::JaNeinAbbrechen, Symbol::Frage);
    // A copy the user wanted unlearned is not sent as it is.
    if (antwort == Antwort::Ja && !InUngelerntenZustandVersetzen(kopie))
        return std::nullopt;
    return antwort;
}

bool IstWechselmedium(const QString& Einhängepunkt, const QString& Benutzer) {
    return !Benutzer.isEmpty() && (Einhängepunkt.startsWith("/media/" + Benutzer + "/") ||
                                   Einhängepunkt.startsWith("/run/media/" + Benutzer + "/"));
}

void setWechselmedienQuelle(std::function<QStringList()> Quelle) {
    wechselmedien = Quelle ? std::move(Quelle) : eingehängteWechselmedien;
}

void AnDisketteSenden() {
    if (!cDBPW().DBState())
        return;
    AlteSendekopienEntfernen();
    const QString name = cDBPW().Datei(false, true);
    const QString ziel = disketteWählen(name);
    if (ziel.isEmpty())
        return;
    const QString kopie = kopieVorbereiten(name);
    if (kopie.isEmpty())
        return;
    DateiKopieren(kopie, QDir(ziel).filePath(name), true);
    sendekopieEntfernen(kopie);
}

void AnEMailEmpfängerSenden() {
    if (!cDBPW().DBState() || !MailSendenMöglich())
        return;
    AlteSendekopienEntfernen();
    const QString name = cDBPW().Datei(false, true);
    const QString kopie = kopieVorbereiten(name);
    if (kopie.isEmpty())
        return;
    // The copy stays until a later send or start: the mail program reads it when the user
    // sends the mail.
    if (!MailSenden(name + " für den Paukwerk", karteiMailText(name), {}, {kopie}))
        sendekopieEntfernen(kopie);
}

void AnregungenOderKritikSenden() {
    MailSenden("Paukwerk", "Anregungen oder Kritik: \r\n\r\n\r\n" + BenutzerName(),
               {Programm::FeedbackAdresse()}, {});
}
