#pragma once

#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTextToSpeech>
#include <QVoice>
#include <optional>

// Speaks card sides through the desktop's speech synthesis. Without an engine, or after the
// engine failed, it is not Bereit and Grund says why, so that the speaker buttons can show it
// disabled; learning never waits for it.
class Vorleser : public QObject {
    Q_OBJECT
public:
    // "speechd" is speech-dispatcher; tests name an engine that does not exist.
    explicit Vorleser(const QString& Engine = QStringLiteral("speechd"), QObject* parent = nullptr);

    bool Bereit() const { return grund.isEmpty(); }
    // German reason for the tooltip of a disabled speaker button; empty when Bereit.
    QString Grund() const { return grund; }

    // The voice for the locale: one of the same language and territory, else one of the same
    // language. Nothing when no voice speaks the language.
    std::optional<QVoice> StimmeFuer(const QLocale& Locale);
    // Speaks Text in the locale's voice. False (nothing spoken) when not Bereit or when no
    // voice speaks the language.
    bool Sprechen(const QString& Text, const QLocale& Locale);

    // The message that the language of a card file has no voice: once per card file and
    // language, afterwards empty.
    QString FehlendeStimmeMelden(const QString& Kartei, const QString& Sprachname);

    // The engine; nullptr without one.
    QTextToSpeech* Engine() { return sprache; }

signals:
    // Bereit or Grund changed (the engine failed).
    void ZustandGeaendert();

private:
    void ZustandPruefen(QTextToSpeech::State Zustand);

    QTextToSpeech* sprache = nullptr;
    QString grund;
    QSet<QString> gemeldet;
};
