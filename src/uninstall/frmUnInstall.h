#pragma once

#include <QString>
#include <QWidget>

// The invisible window of UnInstall. UnInstall shares no code with Paukwerk: it only hands the
// removal to the uninstall script that the installation wrote next to it.
class frmUnInstall : public QWidget {
    Q_OBJECT
public:
    frmUnInstall();

    // "paukwerk-uninstall" in the program's own folder.
    static QString Deinstallationsprogramm();
    // Starts Programm as a separate process without waiting for it. Returns the system's error
    // text when it cannot be started, else an empty text.
    static QString Starten(const QString& Programm);
    // Starts the uninstall script; a failure is shown with the stop icon. Returns the
    // program's exit code.
    int Ausführen(const QString& Programm = Deinstallationsprogramm());
};
