#include "files/Karteisperre.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

Karteisperre::Karteisperre(const QString& Kartei) : sperre(Pfad(Kartei)) {
    // A running copy keeps its mark for hours; only a dead process or a mark no longer
    // refreshed counts as left behind, never the mere age.
    sperre.setStaleLockTime(0);
    auffrischen.setInterval(AuffrischenMs);
    QObject::connect(&auffrischen, &QTimer::timeout, [this] {
        QFile mark(sperre.fileName());
        if (mark.open(QIODevice::ReadWrite))
            mark.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    });
}

Karteisperre::Ergebnis Karteisperre::Sperren() {
    // A mark of a dead process on this machine QLockFile replaces by itself.
    if (!sperre.tryLock(0)) {
        if (sperre.error() != QLockFile::LockFailedError)
            return Ergebnis::Ohne;
        if (!fremdUndVeraltet() || !sperre.removeStaleLockFile() || !sperre.tryLock(0))
            return Ergebnis::Belegt;
    }
    auffrischen.start();
    return Ergebnis::Gesperrt;
}

std::optional<Karteisperre::Inhaber> Karteisperre::Halter() const {
    Inhaber wer;
    if (!sperre.getLockInfo(&wer.Prozess, &wer.Rechner, nullptr))
        return std::nullopt;
    const QFileInfo mark(sperre.fileName());
    // The mark is refreshed while its copy runs; it was made when the file was opened.
    wer.Seit = mark.birthTime().isValid() ? mark.birthTime() : mark.lastModified();
    wer.DieserRechner = wer.Rechner == QSysInfo::machineHostName();
    return wer;
}

bool Karteisperre::fremdUndVeraltet() const {
    const std::optional<Inhaber> wer = Halter();
    return wer && !wer->DieserRechner &&
           QFileInfo(sperre.fileName()).lastModified().secsTo(QDateTime::currentDateTime()) >
               VeraltetSekunden;
}

QString Karteisperre::Frage(const QString& Kartei, const Inhaber& Wer) {
    const QString wo = Wer.DieserRechner ? QString("auf diesem Rechner")
                                         : "auf dem Rechner \"" + Wer.Rechner + "\"";
    return "Die Kartei\r" + Kartei + "\rist schon in einem anderen Paukwerk geöffnet: " + wo +
           " (Prozess " + QString::number(Wer.Prozess) + "), seit dem " +
           Wer.Seit.toString("dd.MM.yyyy 'um' H:mm 'Uhr'") +
           ".\r\rWird sie in beiden gelernt, weist Paukwerk eine Antwort ab, wenn das andere "
           "Paukwerk dieselbe Karteikarte inzwischen gelernt hat; verloren geht keine.\r\r"
           "Soll die Kartei trotzdem geöffnet werden?";
}
