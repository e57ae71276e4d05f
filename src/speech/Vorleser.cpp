#include "speech/Vorleser.h"

#include "speech/Sprachtabelle.h"

#include <algorithm>

namespace {

const QString ohneEngine =
    QStringLiteral("Keine Sprachausgabe: speech-dispatcher ist nicht installiert (Paket "
                   "„speech-dispatcher“ mit „speech-dispatcher-espeak-ng“).");

QString Ausfall(const QTextToSpeech& Sprache) {
    return QStringLiteral("Die Sprachausgabe ist ausgefallen: %1").arg(Sprache.errorString());
}

} // namespace

Vorleser::Vorleser(const QString& Engine, QObject* parent) : QObject(parent) {
    if (!QTextToSpeech::availableEngines().contains(Engine)) {
        grund = ohneEngine;
        return;
    }
    sprache = new QTextToSpeech(Engine, this);
    connect(sprache, &QTextToSpeech::stateChanged, this, &Vorleser::ZustandPruefen);
    ZustandPruefen(sprache->state());
}

void Vorleser::ZustandPruefen(QTextToSpeech::State Zustand) {
    if (Zustand != QTextToSpeech::Error || !grund.isEmpty())
        return;
    grund = Ausfall(*sprache);
    emit ZustandGeaendert();
}

std::optional<QVoice> Vorleser::StimmeFuer(const QLocale& Locale) {
    if (!Bereit())
        return std::nullopt;
    const QList<QLocale> locales = sprache->availableLocales();
    auto passend = std::find_if(locales.begin(), locales.end(), [&](const QLocale& l) {
        return l.language() == Locale.language() && l.territory() == Locale.territory();
    });
    if (passend == locales.end())
        passend = std::find_if(locales.begin(), locales.end(),
                               [&](const QLocale& l) { return l.language() == Locale.language(); });
    if (passend == locales.end())
        return std::nullopt;
    sprache->setLocale(*passend);
    const QList<QVoice> stimmen = sprache->availableVoices();
    if (stimmen.isEmpty())
        return std::nullopt;
    return stimmen.first();
}

bool Vorleser::Sprechen(const QString& Text, const QLocale& Locale) {
    const std::optional<QVoice> stimme = StimmeFuer(Locale);
    if (!stimme)
        return false;
    sprache->setVoice(*stimme);
    sprache->stop();
    sprache->say(Vorlesetext(Text));
    return true;
}

QString Vorleser::FehlendeStimmeMelden(const QString& Kartei, const QString& Sprachname) {
    const QString schluessel = Kartei + QChar(0) + Sprachname;
    if (gemeldet.contains(schluessel))
        return {};
    gemeldet.insert(schluessel);
    return QStringLiteral("Für %1 ist keine Stimme installiert; diese Seite wird nicht "
                          "vorgelesen.\rStimmen für gut hundert Sprachen bringt das Paket "
                          "„espeak-ng“ mit „speech-dispatcher-espeak-ng“.")
        .arg(Sprachname);
}
