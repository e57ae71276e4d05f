/*
 * Ties the main window's two card fields to the card file's two keyboard layouts. The learning
 * direction decides which layout each field uses, the callback given to each field activates that
 * layout, and the labels name its language.
 */
#include "mainwindow/frmPaukwerk.h"

#include "inputaids/Tastaturfeld.h"
#include "inputaids/clsTastatur.h"
#include "settings/KarteiEinstellungen.h"

#include <QLabel>
#include <QTextEdit>

// The upper field shows the mother tongue in direction », the foreign language in «.
clsTastatur& frmPaukwerk::TastaturDesFeldes(int Index) const {
    // With Lernrichtung 1, field 0 gets Tastaturen(1) and field 1 Tastaturen(0); with 0 they
    // match.
    return Tastaturen(Index ^ Einstellungen::Aktuell().Lernrichtung);
}

void frmPaukwerk::TastaturVerbinden() {
    for (int i = 0; i < 2; ++i)
        TastaturfeldEinrichten(m_rtbTextbox[i], [this, i] {
            Tastaturlayouts::Aktivieren(TastaturDesFeldes(i).LayoutPair());
        });
}

void frmPaukwerk::TastaturlayoutsEinlesen() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    // Both must be loaded before a field activates its LayoutPair handle.
    Tastaturen(0).setHKL(e.TastaturLayoutFremdsprache);
    Tastaturen(1).setHKL(e.TastaturLayoutMuttersprache);
}

void frmPaukwerk::TastaturlayoutsAnzeigen() {
    for (int i = 0; i < 2; ++i)
        m_lblTastaturLayout[i]->setText("Tastaturlayout: " + TastaturDesFeldes(i).Sprache());
}
