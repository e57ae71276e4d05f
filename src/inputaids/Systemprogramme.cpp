/*
 * Launches the first program of a list that is found on the PATH, and joins the names for
 * messages; Programmnamen keeps each name once, at its first place.
 */
#include "inputaids/Systemprogramme.h"

#include <QProcess>
#include <QStandardPaths>

bool ErstesProgrammStarten(const std::vector<Systemprogramm>& Programme) {
    for (const Systemprogramm& p : Programme) {
        const QString pfad = QStandardPaths::findExecutable(p.Name);
        if (!pfad.isEmpty()) {
            QProcess::startDetached(pfad, p.Argumente);
            return true;
        }
    }
    return false;
}

QString Programmnamen(const std::vector<Systemprogramm>& Programme) {
    QStringList namen;
    for (const Systemprogramm& p : Programme)
        namen << p.Name;
    namen.removeDuplicates();
    return namen.join(", ");
}
