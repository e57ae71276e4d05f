#include "mainwindow/Befehlszeile.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/Programm.h"
#include "reminder/Erinnerer.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version answer in the terminal, also where there is no display.
    QStringList befehlszeile;
    for (int i = 0; i < argc; ++i)
        befehlszeile << QString::fromLocal8Bit(argv[i]);
    if (const QString auskunft = Befehlszeilenauskunft(befehlszeile); !auskunft.isEmpty()) {
        std::fputs(auskunft.toUtf8().constData(), stdout);
        return 0;
    }
    // The reminder needs no display and shows no window.
    if (ErinnerungGewünscht(befehlszeile))
        return Erinnerungslauf(argc, argv);
    QApplication app(argc, argv);
    // The window class that the desktop entry names, although the command is lower case.
    QApplication::setApplicationName(Programm::Name);
    frmPaukwerk fenster;
    return app.exec();
}
