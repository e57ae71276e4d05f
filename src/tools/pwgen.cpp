// pwgen FILE N: writes a card file with N generated cards (benchmarks, demos, screenshots).
#include "Kartengenerator.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: pwgen DATEI ANZAHL\n");
        return 2;
    }
    QString fehler;
    if (!Kartengenerator::erzeugen(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]),
                                   QDateTime::currentDateTime(), &fehler)) {
        std::fprintf(stderr, "pwgen: %s\n", qPrintable(fehler));
        return 1;
    }
    return 0;
}
