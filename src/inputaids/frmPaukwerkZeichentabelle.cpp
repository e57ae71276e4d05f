/*
 * Makes the main window the table's receiver; one menu shows the table, another starts the
 * desktop's.
 */
#include "mainwindow/frmPaukwerk.h"

#include "inputaids/frmZeichentabelle.h"

void frmPaukwerk::ZeichentabelleVerbinden() {
    setZeichentabelleZiel(this);
    BefehlAnschließen("mnuPWZeichentabelle", [this] { ZeichentabelleAnbinden(this, true); });
    BefehlAnschließen("mnuWindowsZeichentabelle", [] { SystemZeichentabelleStarten(); });
}
