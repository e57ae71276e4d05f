// The main window as owner of its lesson dialog.
#include "mainwindow/frmPaukwerk.h"

#include "entry/Lektionen.h"
#include "entry/frmLektion.h"
#include "settings/KarteiEinstellungen.h"

#include <QCheckBox>
#include <QListWidget>

void frmPaukwerk::LektionenVerbinden() {
    m_fLektion = new frmLektion(this);
    // Each tick is stored at once, but only while nothing runs.
    connect(m_fLektion, &frmLektion::CheckChange, this, [this](QListWidget* Liste) {
        const QListWidgetItem* eintrag = Liste->currentItem();
        if (modus == ModusStopp && eintrag)
            LektionWertSetzen(eintrag->data(Qt::UserRole).toInt(),
                              eintrag->checkState() == Qt::Checked);
    });
    // The input-lesson mode hands over the chosen lesson; "always this lesson" is remembered.
    connect(m_fLektion, &frmLektion::ButtonClickOK, this,
            [this](QCheckBox* CheckBox, QListWidget* Liste) {
                const QListWidgetItem* eintrag = Liste->currentItem();
                if (CheckBox->isHidden() || !eintrag)
                    return;
                karteikarte.LektionenNr = qint16(eintrag->data(Qt::UserRole).toInt());
                karteikarte.Lektion = eintrag->text();
                KarteiEinstellungen& e = Einstellungen::Aktuell();
                e.StandardEingabeLektion = CheckBox->isChecked() ? karteikarte.LektionenNr : 0;
                e.Schreiben(KarteiName(), "Standard Eingabe-Lektion");
            });
}

void frmPaukwerk::LernLektionenAuswählen() {
    m_fLektion->ShowAuswählen(this);
    RegistryEinlesen();
}
