// The box buttons of the main window as the learning engine counts them.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "learning/Fachstand.h"
#include "learning/Lernsteuerung.h"
#include "mainwindow/StatusPanel.h"
#include "settings/KarteiEinstellungen.h"

#include <QLabel>
#include <QPushButton>

void frmPaukwerk::FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) {
    if (cDBPW().DBState() == 0)
        return;
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const Fachstand::Neuzählung n = m_lernen->Ablauf().Zählen(Statusmeldung);
    // A failed count ends here; the buttons not reached keep their state.
    for (int i = 1; i <= n.GezählteFächer; ++i) {
        const Fachstand::Fachknopf knopf = Fachstand::Knopf(n.Fach[i], i, e);
        m_optFach[i]->setToolTip(knopf.Tooltip);
        setFachknopfFarbe(i, knopf.Farbe);
        setFachknopfBlinkt(i, knopf.Blinken);
        m_lblFachgröße[i]->setText(knopf.Label);
        m_lblFachgröße[i]->repaint();
    }
    if (!n.Vollständig())
        return;
    m_lblFachgröße[0]->setText(Fachstand::EingabefachLabel(n));
    m_optFach[1]->setIcon(Fachstand::AuffüllBildZeigen(n, e) ? QIcon(m_picRotGrün->pixmap())
                                                             : QIcon());
    if (Statusmeldung)
        Panel(1)->setText(Fachstand::StatistikText(n, KarteiName()));
}
