/*
 * Runs the program's speech output as a small state machine: it rests until the first text, starts
 * the engine in a worker thread, becomes ready or goes off, and once off stays off. The worker
 * object Arbeit is reached only by queued calls, and it answers with signals that run back in the
 * main thread. One single-shot timer guards both the start and every stretch of pending texts.
 * Only the newest text asked for during the start is kept.
 */
#include "speech/Sprachausgabe.h"

#include "common/basAllgemein.h"
#include "speech/Sprachmotor.h"
#include "speech/Vorleser.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// QPointer turns null when the instance is deleted, so Programm() then builds a fresh default one.
QPointer<Sprachausgabe> programm;

const QString haengt = QStringLiteral(
    "Die Sprachausgabe antwortet nicht: speech-dispatcher hängt (das kommt ohne "
    "Tonausgabegerät vor). Vorgelesen wird erst wieder nach einem Neustart von Paukwerk.");

QString keineStimme(const Seite& S) {
    if (!S.Locale)
        return QStringLiteral("„%1“ ist keine bekannte Sprache; diese Seite wird nicht "
                              "vorgelesen. In welcher Sprache sie vorgelesen wird, lässt sich "
                              "unter Extras > Optionen (Allgemein) wählen.")
            .arg(S.Sprachname);
    return QStringLiteral("Für %1 ist keine Stimme installiert; diese Seite wird nicht "
                          "vorgelesen.")
        .arg(S.Sprachname);
}

const QString paketHinweis =
    QStringLiteral("Stimmen für gut hundert Sprachen bringt das Paket „espeak-ng“ mit "
                   "„speech-dispatcher-espeak-ng“.");

} // namespace

// Lives in the speech thread and owns the engine there.
class Sprachausgabe::Arbeit : public QObject {
    Q_OBJECT
public:
    void Starten(const Motorfabrik& Fabrik) {
        motor = Fabrik();
        connect(motor.get(), &Sprachmotor::Ausgefallen, this,
                [this] { emit Ausgefallen(motor->Grund()); });
        const QString grund = motor->Grund();
        emit Gestartet(grund.isEmpty() ? motor->Gebietsschemata() : QList<QLocale>{}, grund);
    }
    void Sagen(const QString& Text, const QLocale& Locale) {
        motor->Sagen(Text, Locale);
        emit Gesagt();
    }

signals:
    void Gestartet(const QList<QLocale>& Gebiete, const QString& Grund);
    void Ausgefallen(const QString& Grund);
    void Gesagt();

private:
    std::unique_ptr<Sprachmotor> motor;
};

// With a Grund the state is Aus from the start, so Vorlesen never starts a thread and
// Hinderungsgrund always returns that Grund.
Sprachausgabe::Sprachausgabe(Motorfabrik Fabrik, const QString& Grund, QObject* parent)
    : QObject(parent), fabrik(std::move(Fabrik)), grund(Grund) {
    if (!grund.isEmpty())
        zustand = Zustand::Aus;
    wache = new QTimer(this);
    wache->setSingleShot(true);
    // Starting speech-dispatcher and listing its voices takes a few seconds on a busy machine.
    wache->setInterval(15000);
    connect(wache, &QTimer::timeout, this, [this] { Abschalten(haengt); });
}

Sprachausgabe::~Sprachausgabe() {
    if (!faden)
        return;
    faden->quit();
    // A thread stuck in speech-dispatcher is left to end with the program.
    if (faden->wait(1000))
        delete faden;
}

// The default output belongs to the application object and dies with it.
Sprachausgabe& Sprachausgabe::Programm() {
    if (!programm)
        programm = new Sprachausgabe([] { return std::make_unique<Vorleser>(); },
                                     Vorleser::FehlendeEngine(), QCoreApplication::instance());
    return *programm;
}

void Sprachausgabe::setProgramm(Sprachausgabe* Ausgabe) {
    programm = Ausgabe;
}

void Sprachausgabe::setWartezeit(int Millisekunden) {
    wache->setInterval(Millisekunden);
}

// A side with a locale is treated as speakable until the engine has listed its voices. A side
// without a locale gets keineStimme at once, even while resting.
QString Sprachausgabe::Hinderungsgrund(const Seite& S) const {
    if (zustand == Zustand::Aus)
        return grund;
    // A side without a language needs no engine to know it cannot be spoken.
    if (S.Locale && (zustand != Zustand::Bereit || StimmeWaehlen(gebiete, *S.Locale)))
        return {};
    return keineStimme(S);
}

// gefragt records that speech was wanted, so a later failure is announced to the learner.
void Sprachausgabe::Vorlesen(const QString& Text, const Seite& S) {
    if (Vorlesetext(Text).isEmpty())
        return;
    gefragt = true;
    switch (zustand) {
    case Zustand::Aus:
        return;
    case Zustand::Bereit:
        Aussprechen(Text, S);
        return;
    case Zustand::Ruht:
        Starten();
        [[fallthrough]];
    case Zustand::Startet:
        // Only the last request counts: a text asked for long ago would come too late.
        wartend.emplace(Text, S);
        return;
    }
}

// Arbeit moves to the thread before anything is queued to it. The lambda captures copies of the
// worker pointer and the factory, so the worker thread never touches this object.
void Sprachausgabe::Starten() {
    zustand = Zustand::Startet;
    faden = new QThread;
    faden->setObjectName("Sprachausgabe");
    arbeit = new Arbeit;
    arbeit->moveToThread(faden);
    connect(faden, &QThread::finished, arbeit, &QObject::deleteLater);
    connect(arbeit, &Arbeit::Gestartet, this, &Sprachausgabe::Gestartet);
    connect(arbeit, &Arbeit::Ausgefallen, this, &Sprachausgabe::Abschalten);
    connect(arbeit, &Arbeit::Gesagt, this, &Sprachausgabe::Gesagt);
    faden->start();
    wache->start();
    // Arbeit lives in faden, so this call is queued and the engine is made inside the speech
    // thread.
    QMetaObject::invokeMethod(arbeit, [a = arbeit, f = fabrik] { a->Starten(f); });
}

void Sprachausgabe::Gestartet(const QList<QLocale>& Gebiete, const QString& Grund) {
    // A late answer after the watchdog has already switched off is dropped here.
    if (zustand != Zustand::Startet)
        return;
    wache->stop();
    if (!Grund.isEmpty()) {
        Abschalten(Grund);
        return;
    }
    zustand = Zustand::Bereit;
    gebiete = Gebiete;
    emit ZustandGeaendert();
    // The pending text is taken out before it is spoken, so it is never spoken twice.
    if (const auto auftrag = std::exchange(wartend, std::nullopt))
        Aussprechen(auftrag->first, auftrag->second);
}

// Repeated calls do nothing, so a watchdog timeout and a failure signal from the engine produce
// only one message.
void Sprachausgabe::Abschalten(const QString& Grund) {
    if (zustand == Zustand::Aus)
        return;
    zustand = Zustand::Aus;
    grund = Grund;
    wartend.reset();
    wache->stop();
    emit ZustandGeaendert();
    // The learner pressed a speaker and heard nothing: told once, as it only fails once.
    if (gefragt)
        emit Meldung(Grund);
}

void Sprachausgabe::Aussprechen(const QString& Text, const Seite& S) {
    const std::optional<QLocale> stimme =
        S.Locale ? StimmeWaehlen(gebiete, *S.Locale) : std::nullopt;
    if (!stimme) {
        // The NUL separator keeps pairs apart that would otherwise join to the same string, such
        // as "AB"+"C" and "A"+"BC".
        const QString schluessel = KarteiName() + QChar(0) + S.Sprachname;
        if (!gemeldet.contains(schluessel)) {
            gemeldet.insert(schluessel);
            // The package hint is added only for a known language that has no voice; an unknown
            // name gets the plain text alone.
            emit Meldung(S.Locale ? keineStimme(S) + "\r" + paketHinweis : keineStimme(S));
        }
        return;
    }
    // The watchdog starts only when the first text is pending; later texts do not restart it. For
    // example, three quick texts raise offen to 3, and the timer keeps running from the first
    // until offen falls back to 0.
    if (offen++ == 0)
        wache->start();
    QMetaObject::invokeMethod(
        arbeit, [a = arbeit, text = Vorlesetext(Text), l = *stimme] { a->Sagen(text, l); });
}

// Gesagt arrives only after the engine has returned from Sagen, so an engine that blocks lets the
// watchdog fire.
void Sprachausgabe::Gesagt() {
    if (--offen == 0 && zustand == Zustand::Bereit)
        wache->stop();
}

#include "Sprachausgabe.moc"
