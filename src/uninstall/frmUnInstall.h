#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

// The invisible window of UnInstall. UnInstall shares no code with Paukwerk: it only hands the
// removal to the uninstall script that the installation wrote next to it, or, when a package
// installed the program, says how the package manager removes it.
class frmUnInstall : public QWidget {
    Q_OBJECT
public:
    frmUnInstall();

    // "paukwerk-uninstall" in the program's own folder.
    static QString Deinstallationsprogramm();
    // The package that installed Datei, from the package manager's records; empty for an
    // installation by "cmake --install", a build tree or a system without dpkg.
    static QString Paket(const QString& Datei = QCoreApplication::applicationFilePath());
    // Starts Programm with "--ja" (the user has agreed, it need not ask again) as a separate
    // process without waiting for it. Returns the system's error text when it cannot be
    // started, else an empty text.
    static QString Starten(const QString& Programm);
    // Asks whether Paukwerk is to be removed; on Yes starts the uninstall script, and shows a
    // failure with the stop icon. A program installed by a package has no such script: then
    // the user learns how to remove the package, without a question. Returns the program's
    // exit code (0 also when the user said No).
    int Ausführen(const QString& Programm = Deinstallationsprogramm(),
                  const QString& Paketname = Paket());
};
