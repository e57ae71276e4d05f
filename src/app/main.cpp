#include "mainwindow/frmPaukwerk.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    frmPaukwerk fenster;
    return app.exec();
}
