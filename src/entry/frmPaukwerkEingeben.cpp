// Entering new cards in the main window: the Eingeben button and its menu items, the Enter
// button in ModusEingeben, the confirmation in the status bar and the take-back.
#include "mainwindow/frmPaukwerk.h"

#include "entry/Karteneingabe.h"
#include "entry/Lektionen.h"
#include "entry/frmLektion.h"
#include "mainwindow/StatusPanel.h"
#include "settings/KarteiEinstellungen.h"

#include <QPushButton>
#include <QTextEdit>

void frmPaukwerk::EingabeVerbinden() {
    FachknopfAnschließen(0, [this] { EingebenStarten(); });
    BefehlAnschließen("mnuEingeben(0)", [this] { m_optFach[0]->click(); });
    BefehlAnschließen("mnuEingeben(1)", [this] {
        // This once, for the running program only.
        Einstellungen::Aktuell().StandardEingabeLektion = 0;
        m_optFach[0]->click();
    });
    BefehlAnschließen("mnuLetzteEingabeZurückholen", [this] { LetzteEingabeZurückholen(); });
    Freigeben("mnuLetzteEingabeZurückholen", false);
}

void frmPaukwerk::EingebenStarten() {
    Karteneingabe::EingabeLektionErstmalsKlären();
    const int standard = Einstellungen::Aktuell().StandardEingabeLektion;
    // A lesson that no longer exists (deleted, or a hand-edited setting) would hide the new
    // cards from learning: then the user chooses, as with 0.
    const QString name = standard != 0 ? Lektion(standard) : QString();
    if (!name.isEmpty()) {
        karteikarte.LektionenNr = qint16(standard);
        karteikarte.Lektion = name;
    } else {
        // The lesson dialog's OK sets the input lesson (and the setting).
        karteikarte.LektionenNr = 0;
        m_fLektion->ShowEingebenIn(this);
        if (karteikarte.LektionenNr == 0) {
            // No lesson to choose from: nothing starts.
            ModusSetzen(0, ModusStopp);
            return;
        }
    }
    ModusSetzen(0, ModusEingeben);
    Karteneingabe::EingabeHinweisZeigen();
}

bool frmPaukwerk::KarteikarteSpeichern() {
    const int fehler = Karteneingabe::UngültigeSeite(*m_cVergleich, m_rtbTextbox[0]->toPlainText(),
                                                     m_rtbTextbox[1]->toPlainText());
    if (fehler >= 0) {
        m_rtbTextbox.at(fehler)->setFocus();
        return false;
    }
    Freigeben("mnuLetzteEingabeZurückholen", false);
    const int d = Einstellungen::Aktuell().Lernrichtung;
    if (!Karteneingabe::Speichern(m_rtbTextbox[d ^ 1]->toPlainText(),
                                  m_rtbTextbox[d]->toPlainText(), d, karteikarte.LektionenNr))
        return false;
    for (QTextEdit* feld : m_rtbTextbox)
        feld->clear();
    m_rtbTextbox[0]->setFocus();
    Freigeben("mnuLetzteEingabeZurückholen", true);
    return true;
}

void frmPaukwerk::SpeicherMeldungZeigen(int Fach) {
    Panel(1)->setText(Karteneingabe::SpeicherMeldung(Fach));
}

void frmPaukwerk::LetzteEingabeZurückholen() {
    const auto seiten = Karteneingabe::LetzteKarteEntfernen();
    if (!seiten)
        return;
    const int d = Einstellungen::Aktuell().Lernrichtung;
    m_rtbTextbox[d ^ 1]->setPlainText(seiten->Mutterwort);
    m_rtbTextbox[d]->setPlainText(seiten->Fremdwort);
    m_rtbTextbox[0]->setFocus();
    Freigeben("mnuLetzteEingabeZurückholen", false);
    Panel(1)->setText(Karteneingabe::ZurückholMeldungText(
        m_rtbTextbox[0]->toPlainText(), m_rtbTextbox[1]->toPlainText(), FachName(0)));
    FachknopfFarbenUndFachLabelsAktualisieren(false);
}
