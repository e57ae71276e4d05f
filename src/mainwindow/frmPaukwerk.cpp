#include "mainwindow/frmPaukwerk.h"

#include "common/QtDialoge.h"

frmPaukwerk::frmPaukwerk(QWidget* parent) : QMainWindow(parent) {
    QtDiensteEinrichten();
    setWindowTitle("Paukwerk");
    show();
}
