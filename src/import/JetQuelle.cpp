/*
 * Reads Access files through a separate reader process that exchanges Jetprotokoll frames over its
 * standard input and output. Öffnen starts the process under resource limits and requires an empty
 * answer as its first frame. Each query then sends a frame and waits in empfangen. empfangen
 * parses buffered input, refills it from the process, watches for a crash, silence or a cancel
 * from Warten. Every failure goes through scheitern, which kills the process and stores a message
 * and details; after that, every send and receive fails at once.
 */
#include "import/JetQuelle.h"

#include "common/Pfade.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <sys/resource.h>

namespace {

using Jetprotokoll::Werte;

// How much of the reader's standard error is kept for the details.
constexpr qsizetype Meldungsrest = 4096;

// In the reader's process, between fork and exec: only system calls here.
void grenzenSetzen() {
    // Soft and hard limits are equal, so the reader cannot raise its address space again.
    const rlimit speicher{JetQuelle::Adressraum, JetQuelle::Adressraum};
    setrlimit(RLIMIT_AS, &speicher);
    // At the soft CPU limit the system sends SIGXCPU; five seconds later, at the hard limit, the
    // process is killed.
    const rlimit zeit{JetQuelle::Rechenzeit, JetQuelle::Rechenzeit + 5};
    setrlimit(RLIMIT_CPU, &zeit);
    // A crash leaves no core file behind.
    const rlimit kern{0, 0};
    setrlimit(RLIMIT_CORE, &kern);
}

} // namespace

JetQuelle::~JetQuelle() {
    if (leser) {
        // A reader still running is killed, with up to a second allowed for it to end.
        leser->kill();
        leser->waitForFinished(1000);
    }
}

std::unique_ptr<JetQuelle> JetQuelle::Öffnen(const QString& Datei, QString* Fehler,
                                             std::function<bool()> Warten, QString* Details) {
    std::unique_ptr<JetQuelle> quelle(new JetQuelle);
    quelle->datei = Datei;
    quelle->warten = std::move(Warten);
    quelle->leser = std::make_unique<QProcess>();
    QProcess& leser = *quelle->leser;
    leser.setProgram(Pfade::Jetleser());
    leser.setArguments({Datei});
    // Runs in the child between fork and exec.
    leser.setChildProcessModifier(grenzenSetzen);
    leser.start();
    if (!leser.waitForStarted()) {
        *Fehler = "Das Programm zum Lesen von Access-Dateien (" + leser.program() +
                  ") fehlt oder kann nicht gestartet werden. Bitte Paukwerk neu installieren.";
        return nullptr;
    }
    char art = 0;
    Werte antwort;
    // An empty answer as the first frame is the sign that the reader opened the file.
    if (quelle->empfangen(&art, &antwort)) {
        if (art == Jetprotokoll::Antwort && antwort.empty())
            return quelle;
        // The reader's own word: not a Jet database it can read.
        if (art == Jetprotokoll::Fehler && antwort.size() == 1) {
            *Fehler = antwort[0].toString();
            return nullptr;
        }
        quelle->scheitern("hat statt einer Antwort etwas anderes geschickt");
    }
    *Fehler = quelle->lesefehler;
    if (Details)
        *Details = quelle->fehlerdetails;
    return nullptr;
}

bool JetQuelle::TabelleVorhanden(const QString& Tabelle) {
    return !Spalten(Tabelle).isEmpty();
}

QStringList JetQuelle::Spalten(const QString& Tabelle) {
    Werte antwort;
    QStringList namen;
    if (fragen(Jetprotokoll::Spalten, {Tabelle}, &antwort))
        for (const QVariant& name : antwort)
            namen << name.toString();
    return namen;
}

qint64 JetQuelle::Anzahl(const QString& Tabelle) {
    Werte antwort;
    if (!fragen(Jetprotokoll::Anzahl, {Tabelle}, &antwort))
        return -1;
    // The count must arrive as one 64-bit integer; anything else counts as a broken reader.
    if (antwort.size() != 1 || antwort[0].typeId() != QMetaType::LongLong) {
        scheitern("hat eine Anzahl geschickt, die keine Zahl ist");
        return -1;
    }
    return antwort[0].toLongLong();
}

bool JetQuelle::Zeilen(const QString& Tabelle, const QStringList& Spaltennamen,
                       const ZeileLesen& Lesen, QString* Fehler) {
    Werte frage{Tabelle};
    for (const QString& spalte : Spaltennamen)
        frage.emplace_back(spalte);
    // After Lesen first returns false, weiter stays false, so Halt is sent once and later rows are
    // read and dropped until Ende arrives.
    bool weiter = true;
    if (senden(Jetprotokoll::Zeilen, frage)) {
        char art = 0;
        Werte werte;
        while (empfangen(&art, &werte)) {
            // A row with a column count other than asked is treated as a foreign frame.
            if (art == Jetprotokoll::Zeile && werte.size() == size_t(Spaltennamen.size())) {
                // Enough: the rows still on their way are passed over.
                if (weiter && !(weiter = Lesen(werte)))
                    senden(Jetprotokoll::Halt, {});
                continue;
            }
            if (art == Jetprotokoll::Ende && werte.size() <= 1) {
                // After a stop, Ende counts as success even when it carries an error text.
                if (werte.empty() || !weiter)
                    return true;
                *Fehler = werte[0].toString();
                return false;
            }
            scheitern("hat statt einer Zeile etwas anderes geschickt");
            break;
        }
    }
    *Fehler = lesefehler;
    return false;
}

bool JetQuelle::senden(char Art, const Werte& Werte) {
    // Nothing is sent after a failure.
    if (!lesefehler.isEmpty())
        return false;
    QByteArray rahmen;
    Jetprotokoll::anhängen(rahmen, Art, Werte);
    // A short write counts as failure.
    if (leser->write(rahmen) != rahmen.size())
        return scheitern("nimmt keine Fragen mehr an");
    return true;
}

bool JetQuelle::fragen(char Art, const Werte& Frage, Werte* Antwort) {
    char art = 0;
    if (!senden(Art, Frage) || !empfangen(&art, Antwort))
        return false;
    if (art != Jetprotokoll::Antwort)
        return scheitern("hat statt einer Antwort etwas anderes geschickt");
    return true;
}

bool JetQuelle::empfangen(char* Art, Werte* Werte) {
    if (!lesefehler.isEmpty())
        return false;
    QElapsedTimer still; // since the reader last delivered
    still.start();
    QElapsedTimer takt; // since Warten was last called
    takt.start();
    for (;;) {
        // Parses from offset gelesen in eingang: 0 means no complete frame yet, below 0 means the
        // bytes are no frame.
        const qsizetype länge = Jetprotokoll::lesen(eingang, gelesen, Art, Werte);
        if (länge < 0)
            return scheitern("hat Daten geschickt, die keine Antwort sind");
        if (länge > 0) {
            gelesen += länge;
            // Consumed bytes are dropped once the buffer is used up or more than 1 MiB has been
            // consumed. The buffer does not grow with a long table, yet data is not moved after
            // every frame.
            if (gelesen == eingang.size() || gelesen > (1 << 20)) {
                eingang.remove(0, gelesen);
                gelesen = 0;
            }
            return true;
        }
        // Waits in slices of 100 ms, so the cancel check and the reading of standard error come
        // round often.
        if (leser->bytesAvailable() > 0 || leser->waitForReadyRead(100)) {
            eingang += leser->readAll();
            still.restart();
        } else if (leser->state() == QProcess::NotRunning) {
            // Reached only with no bytes left to read, so anything the reader sent before it ended
            // has been parsed already.
            return scheitern(leser->exitStatus() == QProcess::CrashExit
                                 ? "ist abgestürzt (Signal " + QString::number(leser->exitCode()) +
                                       ")"
                                 : "hat sich mitten in der Antwort beendet (" +
                                       QString::number(leser->exitCode()) + ")");
        } else if (still.elapsed() > Wartezeit) {
            // Counted from the last bytes received, not from the query, so a long table does not
            // time out while rows keep arriving.
            return scheitern("hat " + QString::number(Wartezeit / 1000) +
                             " Sekunden lang nichts geliefert und wurde beendet");
        }
        // Reads standard error on each pass, keeping only its last Meldungsrest bytes.
        meldungenLesen();
        // Warten is called at most every 100 ms; false from it ends the read as cancelled.
        if (warten && takt.elapsed() >= 100) {
            takt.restart();
            if (!warten())
                return scheitern("wurde beendet, weil das Lesen abgebrochen wurde", true);
        }
    }
}

bool JetQuelle::scheitern(const QString& Grund, bool Abgebrochen) {
    // Killed first, so the reader's standard error is complete when it is read below.
    leser->kill();
    leser->waitForFinished(1000);
    meldungenLesen();
    const QString name = QFileInfo(datei).fileName();
    // A non-empty lesefehler is what makes senden and empfangen fail from now on.
    lesefehler = Abgebrochen
                     ? "Das Lesen von '" + name + "' wurde abgebrochen."
                     : "Die Datei '" + name + "' ist beschädigt und kann nicht gelesen werden.";
    fehlerdetails = "Das Leseprogramm " + leser->program() + " " + Grund + ".";
    if (!meldungen.isEmpty())
        fehlerdetails += "\n" + QString::fromLocal8Bit(meldungen).trimmed();
    return false;
}

void JetQuelle::meldungenLesen() {
    meldungen += leser->readAllStandardError();
    // Older bytes are dropped from the front, so the end of the messages is kept.
    if (meldungen.size() > Meldungsrest)
        meldungen.remove(0, meldungen.size() - Meldungsrest);
}
