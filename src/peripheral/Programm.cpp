/*
 * Builds the version text from the Major, Minor and Revision constants and asks the linked SQLite
 * library for its version. The feedback and home page addresses are read anew from the settings'
 * general section on every call.
 */
#include "peripheral/Programm.h"

#include "settings/Einstellungen.h"

#include <sqlite3.h>

namespace Programm {

QString VersionText() {
    return QString("Version %1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}

QString DatenbankVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

QString FeedbackAdresse() {
    return Einstellungen::Lesen(Einstellungen::Allgemein, "Feedback-Adresse",
                                "paukwerk@example.org");
}

QString Homepage() {
    return Einstellungen::Lesen(Einstellungen::Allgemein, "Homepage",
                                "https://paukwerk.example.org");
}

} // namespace Programm
