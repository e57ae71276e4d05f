/*
 * Shows the uninstall dialog and returns its result as the exit code.
 */
#include "frmUnInstall.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    frmUnInstall fenster; // stays invisible
    return fenster.Ausführen();
}
