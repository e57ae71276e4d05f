// Sets up the demo card file ~/Paukwerk/Englisch.PW on the first start and makes it the recent
// file, so that a new user starts in a working program. Leaves an existing card file and a
// recent-file list alone.
#include "common/Pfade.h"
#include "files/Beispielkartei.h"
#include "settings/Einstellungen.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!Einstellungen::ZuletztGeöffnet(1).isEmpty())
        return 0;
    const QString ordner = Pfade::Kartenordner();
    if (ordner.isEmpty()) {
        std::fprintf(stderr, "Der Ordner ~/Paukwerk kann nicht angelegt werden.\n");
        return 1;
    }
    const QString datei = ordner + "/Englisch.PW";
    if (QFile::exists(datei))
        return 0;
    QString fehler;
    if (!Beispielkartei::Anlegen(datei, &fehler)) {
        std::fprintf(stderr, "Beispielkartei: %s\n", qPrintable(fehler));
        return 1;
    }
    Einstellungen::ZuletztGeöffnetSchreiben(1, datei);
    std::printf("Beispielkartei angelegt: %s\n", qPrintable(datei));
    return 0;
}
