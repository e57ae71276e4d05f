/*
 * Finds the data folder, the card folder and the Jet reader, each from an environment variable
 * when set, else from the running program's own location.
 */
#include "common/Pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Pfade {

namespace {
QString programmordner() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the folder comes from the /proc/self/exe link.
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
}
} // namespace

QString Datenordner() {
    const QString umgebung = qEnvironmentVariable("PAUKWERK_DATA");
    if (!umgebung.isEmpty())
        return QDir::cleanPath(umgebung);
    return QDir::cleanPath(programmordner() + "/../share/paukwerk");
}

QString Kartenordner(bool* Neu) {
    const QString ordner = QDir::homePath() + "/Paukwerk";
    // Checked before mkpath, so Neu is true only for a folder missing until now.
    if (Neu)
        *Neu = !QFileInfo::exists(ordner);
    if (!QDir().mkpath(ordner))
        return {};
    return ordner;
}

QString Vorlage() {
    return Datenordner() + "/Leere PW-Datenbank";
}

QString Jetleser() {
    const QString umgebung = qEnvironmentVariable("PAUKWERK_JETLESER");
    if (!umgebung.isEmpty())
        return umgebung;
    const QString daneben = programmordner() + "/paukwerk-jet";
    // isExecutable is false for a missing file too, so the install path is tried.
    if (QFileInfo(daneben).isExecutable())
        return daneben;
    return QDir::cleanPath(programmordner() + "/../lib/paukwerk/paukwerk-jet");
}

} // namespace Pfade
