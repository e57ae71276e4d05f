// Backup, reset and sending of the card file from the main window.
#include "mainwindow/frmPaukwerk.h"

#include "files/Backup.h"
#include "files/Senden.h"
#include "learning/Lernsteuerung.h"

#include <QAction>

void frmPaukwerk::BackupUndSendenVerbinden() {
    // Copies of earlier sends that a mail program has had time to read.
    AlteSendekopienEntfernen();
    BefehlAnschließen("mnuBackup", [this] {
        Menübefehl("mnuBackup")->setChecked(BackupSchreiben(true, "Paukwerk-Backup"));
    });
    BefehlAnschließen("mnuSendenAnDiskette", [] { AnDisketteSenden(); });
    BefehlAnschließen("mnuSendenAnEMailEmpfänger", [] { AnEMailEmpfängerSenden(); });
    BefehlAnschließen("mnuEMail", [] { AnregungenOderKritikSenden(); });
}

bool frmPaukwerk::PWDateiZurücksetzen() {
    return ::PWDateiZurücksetzen([this] { m_lernen->Ablauf().LerneinheitenzählerZurücksetzen(); });
}
