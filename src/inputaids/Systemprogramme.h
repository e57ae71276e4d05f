#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Desktop programs the input aids hand over to (keyboard settings, character maps).
struct Systemprogramm {
    QString Name; // the program as found on the PATH
    QStringList Argumente;
};

// Starts the first of the programs that is installed, without waiting for it; false when none
// is installed. One that is installed but fails to start is not reported: the desktop would
// not either.
bool ErstesProgrammStarten(const std::vector<Systemprogramm>& Programme);
// The names, for messages: "gucharmap, kcharselect".
QString Programmnamen(const std::vector<Systemprogramm>& Programme);
