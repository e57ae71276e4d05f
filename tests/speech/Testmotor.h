#pragma once

#include "speech/Sprachmotor.h"

#include <QMutex>
#include <QSemaphore>
#include <memory>
#include <utility>

// An engine for the tests that says nothing aloud: it records what it was given, in the
// speech thread as the real one. Where startHaengt or sagenHaengt is set, starting or saying waits
// for haengt, like a speech-dispatcher that hangs.
struct Testprotokoll {
    QMutex sperre;
    int gestartet = 0;
    QList<std::pair<QString, QLocale>> gesagt;
    QSemaphore haengt;
    bool startHaengt = false;
    bool sagenHaengt = false;
    QString ausfall; // the engine fails after saying, with this reason

    QList<std::pair<QString, QLocale>> Gesagt() {
        QMutexLocker l(&sperre);
        return gesagt;
    }
    int Gestartet() {
        QMutexLocker l(&sperre);
        return gestartet;
    }
};

class Testmotor : public Sprachmotor {
public:
    Testmotor(std::shared_ptr<Testprotokoll> P, QList<QLocale> Gebiete, QString Grund)
        : protokoll(std::move(P)), gebiete(std::move(Gebiete)), grund(std::move(Grund)) {
        {
            QMutexLocker l(&protokoll->sperre);
            ++protokoll->gestartet;
        }
        if (protokoll->startHaengt)
            protokoll->haengt.acquire();
    }
    QString Grund() const override { return grund; }
    QList<QLocale> Gebietsschemata() const override { return gebiete; }
    void Sagen(const QString& Text, const QLocale& Locale) override {
        if (protokoll->sagenHaengt)
            protokoll->haengt.acquire();
        {
            QMutexLocker l(&protokoll->sperre);
            protokoll->gesagt.append({Text, Locale});
        }
        // as the engine's state turns to Error
        if (!protokoll->ausfall.isEmpty()) {
            grund = protokoll->ausfall;
            emit Ausgefallen();
        }
    }

private:
    std::shared_ptr<Testprotokoll> protokoll;
    QList<QLocale> gebiete;
    QString grund;
};

// The voices of the tests: German, British English and French.
inline QList<QLocale> Teststimmen() {
    return {QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::English, QLocale::UnitedKingdom),
            QLocale(QLocale::French, QLocale::France)};
}
