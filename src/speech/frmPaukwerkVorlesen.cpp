#include "mainwindow/frmPaukwerk.h"

#include "common/Dialoge.h"
#include "mainwindow/StatusPanel.h"
#include "settings/KarteiEinstellungen.h"
#include "speech/Sprachausgabe.h"
#include "speech/Sprecherknopf.h"

#include <QTextEdit>

// The upper field shows the mother tongue (side 1) in direction », the foreign language in «.
Sprecherknopf* frmPaukwerk::VorleseknopfAufbauen(int Index) {
    auto* knopf = new Sprecherknopf(
        [this, Index] { return m_rtbTextbox[Index]->toPlainText(); },
        [Index] { return KarteiSeite(Index ^ Einstellungen::Aktuell().Lernrichtung); });
    knopf->setObjectName(QString("cmdVorlesen(%1)").arg(Index));
    m_cmdVorlesen[Index] = knopf;
    return knopf;
}

void frmPaukwerk::VorlesenVerbinden() {
    connect(&Sprachausgabe::Programm(), &Sprachausgabe::Meldung, this, [](const QString& Text) {
        Dialoge::dienst().Meldung(Text, Dialoge::Knöpfe::OK, Dialoge::Symbol::Information);
    });
    BefehlAnschließen("mnuVorlesen", [this] { FeldVorlesen(); });
}

void frmPaukwerk::VorleseknoepfeAnzeigen() {
    for (Sprecherknopf* knopf : m_cmdVorlesen)
        knopf->Aktualisieren();
}

void frmPaukwerk::FeldVorlesen() {
    const int fremdFeld = Einstellungen::Aktuell().Lernrichtung == 1 ? 1 : 0;
    const int feld = focusWidget() == m_rtbTextbox[0]   ? 0
                     : focusWidget() == m_rtbTextbox[1] ? 1
                                                        : fremdFeld;
    Sprecherknopf* knopf = m_cmdVorlesen[feld];
    // The key is pressed without looking at the button: its reason goes to the status bar.
    if (knopf->isEnabled())
        knopf->Vorlesen();
    else
        Panel(1)->setText(knopf->Hinderungsgrund());
}
