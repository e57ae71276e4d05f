// Backup, reset and sending of the card file from the main window.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "files/Backup.h"
#include "files/Senden.h"
#include "files/Sicherungen.h"
#include "files/frmSicherungen.h"
#include "learning/Lernsteuerung.h"

#include <QAction>

void frmPaukwerk::BackupUndSendenVerbinden() {
    // Copies of earlier sends that a mail program has had time to read.
    AlteSendekopienEntfernen();
    BefehlAnschließen("mnuBackup", [this] {
        Menübefehl("mnuBackup")->setChecked(BackupSchreiben(true, "Paukwerk-Backup"));
    });
    BefehlAnschließen("mnuSicherungWiederherstellen", [this] {
        const QString kartei = cDBPW().Datei(true, true);
        frmSicherungen::Anzeigen(this, kartei, [this, kartei](const QString& Sicherung) {
            m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
            // The file is replaced beneath no open connection; opening it again reads it anew.
            cDBPW().DBClose();
            QString fehler;
            const bool ersetzt = Sicherungen::Wiederherstellen(Sicherung, kartei, &fehler);
            if (!ersetzt)
                Dialoge::dienst().Meldung(fehler, Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp,
                                          "Die Sicherung wurde nicht wiederhergestellt");
            DateiÖffnen(kartei);
            return ersetzt;
        });
    });
    BefehlAnschließen("mnuSendenAnDiskette", [] { AnDisketteSenden(); });
    BefehlAnschließen("mnuSendenAnEMailEmpfänger", [] { AnEMailEmpfängerSenden(); });
    BefehlAnschließen("mnuEMail", [] { AnregungenOderKritikSenden(); });
}

bool frmPaukwerk::PWDateiZurücksetzen() {
    return ::PWDateiZurücksetzen([this] { m_lernen->Ablauf().LerneinheitenzählerZurücksetzen(); });
}
