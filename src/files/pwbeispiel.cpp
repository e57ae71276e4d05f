// Sets up the demo card file ~/Paukwerk/Englisch.PW on the first start and makes it the recent
// file, so that a new user starts in a working program. Leaves an existing card file and a
// recent-file list alone. "pwbeispiel --bauen DATEI VORLAGE" is the build's: it writes the demo
// card file that the data folder carries.
#include "common/Pfade.h"
#include "files/Beispielkartei.h"
#include "settings/Einstellungen.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

int bauen(const QString& Ziel, const QString& Vorlage) {
    QFile::remove(Ziel);
    QString fehler;
    if (Beispielkartei::Anlegen(Ziel, Vorlage, &fehler))
        return 0;
    std::fprintf(stderr, "pwbeispiel: %s\n", qPrintable(fehler));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--bauen")
        return bauen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // Anything else given (--help too) only gets the usage, never a new file.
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
    QString fehler;
    if (!QFile::exists(datei) && !Beispielkartei::Kopieren(datei, &fehler)) {
        std::fprintf(stderr, "Beispielkartei: %s\n", qPrintable(fehler));
        return 1;
    }
    Einstellungen::ZuletztGeöffnetSchreiben(1, datei);
    std::printf("Beispielkartei: %s\n", qPrintable(datei));
    return 0;
}
