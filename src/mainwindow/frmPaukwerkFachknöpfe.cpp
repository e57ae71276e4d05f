// The box buttons and their labels.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "common/Uhr.h"
#include "learning/Fachstand.h"
#include "mainwindow/StatusPanel.h"
#include "settings/KarteiEinstellungen.h"

#include <QLabel>

void frmPaukwerk::FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) {
    clsDatenbank& db = cDBPW();
    if (db.DBState() == 0)
        return;
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const Fachstand::Neuzählung n =
        Fachstand::Zählen(db, e.Lernrichtung, e, Uhr::jetzt(), Statusmeldung);
    // A failed count ends the recount; the boxes not reached keep their state.
    for (int fach = 1; fach <= n.GezählteFächer; ++fach) {
        // Gap: colour, tooltip, blink tag and the refill picture of the buttons come with the
        // learning engine.
        m_lblFachgröße[fach]->setText(Fachstand::Knopf(n.Fach[fach], fach, e).Label);
    }
    if (!n.Vollständig())
        return;
    m_lblFachgröße[0]->setText(Fachstand::EingabefachLabel(n));
    if (Statusmeldung)
        Panel(1)->setText(Fachstand::StatistikText(n, KarteiName()));
}
