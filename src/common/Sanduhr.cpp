/*
 * Counts the live guards of the window thread in one shared depth: the first guard shows the
 * hourglass through the installed setter, and the last one to end restores the normal pointer.
 * Guards made on other threads neither count nor set the pointer.
 */
#include "common/Sanduhr.h"

#include <QCoreApplication>
#include <QThread>

namespace {
std::function<void(bool)> zeigerSetzen;
int tiefe = 0;

void setzen(bool sanduhr) {
    if (zeigerSetzen)
        zeigerSetzen(sanduhr);
}

// Work that runs beside the window (the day's backup) leaves the pointer alone.
bool imFensterfaden() {
    const QCoreApplication* programm = QCoreApplication::instance();
    return !programm || QThread::currentThread() == programm->thread();
}
} // namespace

Sanduhr::Sanduhr() : aktiv(imFensterfaden()) {
    if (aktiv && tiefe++ == 0)
        setzen(true);
}

Sanduhr::~Sanduhr() {
    if (aktiv && tiefe > 0 && --tiefe == 0)
        setzen(false);
}

void Sanduhr::setZeigerSetzen(std::function<void(bool)> Setzen) {
    zeigerSetzen = std::move(Setzen);
}

void Sanduhr::zurücksetzen() {
    setzen(false);
}
