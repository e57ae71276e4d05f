// pwvorlage FILE: writes the empty card file of the current version.
#include "cardfile/Schema.h"
#include "cardfile/Verbindung.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: pwvorlage DATEI\n");
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    // The template is built under a ".neu" name and moved over the target only once it is
    // complete, so a failure leaves an existing target untouched.
    const QString neu = ziel + ".neu";
    QFile::remove(neu);
    QString fehler;
    if (!Verbindung::neueDatei(neu, Schema::vorlageSql(), &fehler)) {
        std::fprintf(stderr, "pwvorlage: %s\n", qPrintable(fehler));
        QFile::remove(neu);
        return 1;
    }
    // QFile::rename does not overwrite, so the old target is removed first.
    QFile::remove(ziel);
    return QFile::rename(neu, ziel) ? 0 : 1;
}
