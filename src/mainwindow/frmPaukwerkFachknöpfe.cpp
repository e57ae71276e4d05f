// The box buttons and their labels.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "mainwindow/Fachzählung.h"
#include "mainwindow/StatusPanel.h"
#include "settings/KarteiEinstellungen.h"

#include <QLabel>

void frmPaukwerk::FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) {
    clsDatenbank& db = cDBPW();
    if (db.DBState() == 0)
        return;
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    // The learning boxes first, then the input box, as the user reads them.
    for (int fach : {1, 2, 3, 4, 5, 0}) {
        const std::optional<Fachzahlen> zahlen = FachZählen(db, e.Lernrichtung, fach);
        if (!zahlen)
            return;
        m_lblFachgröße[fach]->setText(FachLabel(fach, *zahlen, e.Fachgröße[fach]));
        m_lblFachgröße[fach]->repaint();
    }
    if (Statusmeldung)
        Panel(1)->setText(KarteiStatistik(db, e.Lernrichtung, KarteiName()));
}
