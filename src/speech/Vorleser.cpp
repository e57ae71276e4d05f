/*
 * Wraps Qt TextToSpeech for one engine and keeps in grund why speech is unavailable; an empty
 * grund means ready. The constructor checks first that the engine's plugin exists and creates no
 * engine when it is missing. Otherwise it watches state changes, so that a later Error records its
 * reason once and emits Ausgefallen. Sagen picks a locale through StimmeWaehlen, sets it, takes
 * that locale's first voice and replaces any speech still running.
 */
#include "speech/Vorleser.h"

#include "speech/Sprachtabelle.h"

Vorleser::Vorleser(const QString& Engine, QObject* parent) : Sprachmotor(parent) {
    grund = FehlendeEngine(Engine);
    if (!grund.isEmpty())
        return;
    sprache = new QTextToSpeech(Engine, this);
    connect(sprache, &QTextToSpeech::stateChanged, this, &Vorleser::ZustandPruefen);
    // The engine can already be in Error when it is created, before any stateChanged arrives, so
    // the current state is checked once here.
    ZustandPruefen(sprache->state());
}

QString Vorleser::FehlendeEngine(const QString& Engine) {
    if (QTextToSpeech::availableEngines().contains(Engine))
        return {};
    return QStringLiteral("Keine Sprachausgabe: speech-dispatcher ist nicht installiert (Paket "
                          "„speech-dispatcher“ mit „speech-dispatcher-espeak-ng“).");
}

void Vorleser::ZustandPruefen(QTextToSpeech::State Zustand) {
    // Only the first reason is kept: a missing engine or an earlier failure stays in grund, and
    // Ausgefallen is emitted at most once.
    if (Zustand != QTextToSpeech::Error || !grund.isEmpty())
        return;
    grund = QStringLiteral("Die Sprachausgabe ist ausgefallen: %1").arg(sprache->errorString());
    emit Ausgefallen();
}

QList<QLocale> Vorleser::Gebietsschemata() const {
    return Bereit() ? sprache->availableLocales() : QList<QLocale>{};
}

std::optional<QVoice> Vorleser::StimmeFuer(const QLocale& Locale) {
    const std::optional<QLocale> locale = StimmeWaehlen(Gebietsschemata(), Locale);
    if (!locale)
        return std::nullopt;
    // availableVoices lists the voices of the engine's current locale, so the locale must be set
    // before asking.
    sprache->setLocale(*locale);
    const QList<QVoice> stimmen = sprache->availableVoices();
    if (stimmen.isEmpty())
        return std::nullopt;
    return stimmen.first();
}

void Vorleser::Sagen(const QString& Text, const QLocale& Locale) {
    const std::optional<QVoice> stimme = StimmeFuer(Locale);
    if (!stimme)
        return;
    sprache->setVoice(*stimme);
    // Stopping first means a new text cuts off the one still being spoken.
    sprache->stop();
    sprache->say(Text);
}
