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
    // It takes no arguments; anything given (--help too) only gets the usage, never a new file.
    if (argc > 1) {
        const bool hilfe = QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h";
        std::fprintf(hilfe ? stdout : stderr,
                     "Aufruf: pwbeispiel\nLegt beim ersten Start die Beispielkartei "
                     "~/Paukwerk/Englisch.PW an und trägt sie als zuletzt geöffnete Datei ein.\n");
        return hilfe ? 0 : 2;
    }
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
