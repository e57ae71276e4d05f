#pragma once

#include "speech/Sprachtabelle.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QThread;
class QTimer;
class Sprachmotor;

// The program's speech output for its windows. The engine is made on first use in a thread of
// its own and every text goes there, so that no window ever waits for it: speech-dispatcher
// without a sound device may hang for good. An engine that does not answer in time counts as
// failed; from then on nothing is spoken and Hinderungsgrund says why.
class Sprachausgabe : public QObject {
    Q_OBJECT
public:
    using Motorfabrik = std::function<std::unique_ptr<Sprachmotor>()>;

    // Fabrik makes the engine in the speech thread. With a Grund nothing is ever spoken.
    explicit Sprachausgabe(Motorfabrik Fabrik, const QString& Grund = {},
                           QObject* parent = nullptr);
    ~Sprachausgabe() override;

    // The program's speech output, the desktop's speech synthesis unless another was set.
    static Sprachausgabe& Programm();
    // Tests put in one with their own engine; it stays the program's until it is deleted.
    static void setProgramm(Sprachausgabe* Ausgabe);

    // Why the side cannot be spoken, for the tooltip of a disabled speaker button; empty when
    // it can, or while the engine has not told its voices yet.
    QString Hinderungsgrund(const Seite& S) const;
    // Speaks Text in the side's language, solution words separated by ";" with a pause; the
    // engine starts first where it has not. A side without a voice is not spoken, and the
    // learner is told so once per card file and language (Meldung); an engine that fails or
    // hangs after a text was asked for is told once too.
    void Vorlesen(const QString& Text, const Seite& S);

    // How long the engine may take to start or to take a text before it counts as hanging.
    void setWartezeit(int Millisekunden);

signals:
    // Hinderungsgrund may have changed for any side.
    void ZustandGeaendert();
    // A message for the learner.
    void Meldung(const QString& Text);

private:
    enum class Zustand { Ruht, Startet, Bereit, Aus };
    class Arbeit;

    void Starten();
    void Gestartet(const QList<QLocale>& Gebiete, const QString& Grund);
    void Abschalten(const QString& Grund);
    void Aussprechen(const QString& Text, const Seite& S);
    void Gesagt();

    Motorfabrik fabrik;
    Zustand zustand = Zustand::Ruht;
    QString grund;
    QList<QLocale> gebiete;
    QSet<QString> gemeldet;
    bool gefragt = false;
    std::optional<std::pair<QString, Seite>> wartend;
    QThread* faden = nullptr;
    Arbeit* arbeit = nullptr;
    QTimer* wache = nullptr;
    int offen = 0;
};
