#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// What the speech output needs of an engine. It is made, used and deleted in the speech
// thread, so that an engine that hangs never holds up a window.
class Sprachmotor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // German reason why nothing can be spoken; empty while the engine works.
    virtual QString Grund() const = 0;
    // The locales a voice speaks.
    virtual QList<QLocale> Gebietsschemata() const = 0;
    // Speaks Text in a voice of Locale, one of Gebietsschemata.
    virtual void Sagen(const QString& Text, const QLocale& Locale) = 0;

signals:
    // The engine failed; Grund says why.
    void Ausgefallen();
};
