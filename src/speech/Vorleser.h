#pragma once

#include "speech/Sprachmotor.h"

#include <QTextToSpeech>
#include <QVoice>
#include <optional>

// The desktop's speech synthesis through Qt TextToSpeech. Without an engine, or after the
// engine failed, it is not Bereit and Grund says why.
class Vorleser : public Sprachmotor {
    Q_OBJECT
public:
    // "speechd" is speech-dispatcher; tests name an engine that does not exist.
    explicit Vorleser(const QString& Engine = QStringLiteral("speechd"), QObject* parent = nullptr);

    // Why an engine cannot even be made (its plugin is missing); empty when it can. Cheap: it
    // starts no engine.
    static QString FehlendeEngine(const QString& Engine = QStringLiteral("speechd"));

    bool Bereit() const { return grund.isEmpty(); }
    QString Grund() const override { return grund; }
    QList<QLocale> Gebietsschemata() const override;
    void Sagen(const QString& Text, const QLocale& Locale) override;

    // The voice for the locale (StimmeWaehlen), set on the engine. Nothing when no voice
    // speaks the language.
    std::optional<QVoice> StimmeFuer(const QLocale& Locale);

    // The engine; nullptr without one.
    QTextToSpeech* Engine() { return sprache; }

private:
    void ZustandPruefen(QTextToSpeech::State Zustand);

    QTextToSpeech* sprache = nullptr;
    QString grund;
};
