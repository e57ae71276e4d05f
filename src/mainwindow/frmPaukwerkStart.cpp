/*
 * Starts the main window, closes it, and handles its top-level commands and keys. Starten prepares
 * the sample card file, the lesson dialog, the window place and the panel pictures. It then shows
 * the window locked and opens either the file named on the command line or the most recent one.
 * Stoppen, the direction switch and rereading the settings all end in mode 1 followed by a fresh
 * count of the boxes. closeEvent refuses while a mode runs and unloads the window once;
 * eventFilter and TasteVorschau take keys meant for the window before its widgets see them.
 */
#include "mainwindow/frmPaukwerk.h"

#include "browse/AuflistenExport.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemeinGui.h"
#include "files/Beispielkartei.h"
#include "files/Karteisperre.h"
#include "files/Sicherungen.h"
#include "inputaids/frmZeichentabelle.h"
#include "learning/Lernsteuerung.h"
#include "mainwindow/Befehlszeile.h"
#include "mainwindow/Bilder.h"
#include "mainwindow/StatusPanel.h"
#include "peripheral/Hilfe.h"
#include "peripheral/frmSplash.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

// True when any visible top-level widget other than the main window remains.
bool andereFensterOffen(const QWidget* Hauptfenster) {
    const QWidgetList fenster = QApplication::topLevelWidgets();
    return std::any_of(fenster.begin(), fenster.end(), [Hauptfenster](const QWidget* W) {
        return W != Hauptfenster && W->isVisible();
    });
}

} // namespace

void frmPaukwerk::Starten(const QStringList& Befehlszeile) {
    Beispielkartei::ErsterStart();
    // Exports of listings that their programs have had time to read.
    AuflistenExport::AlteExportordnerEntfernen();
    // The lesson dialog is created here, before any mode change can ask it for the input lesson.
    LektionenVerbinden();
    FensterPlatzieren(this, objectName());
    const std::pair<const char*, const char*> bilder[] = {{"LernzeitHeute", "LernzeitHeute"},
                                                          {"Lernzeit", "Play"},
                                                          {"richtig", "OK"},
                                                          {"falsch", "Kreuz"}};
    for (const auto& [panel, bild] : bilder)
        Panel(panel)->setBild(Bilder::Klein(bild));
    show();
    // Shown after its owner, so that the window manager stacks it over the main window.
    frmSplash::Zeigen(this);
    // The window starts locked, so it shows no card file until one is opened.
    ModusSetzen(0, ModusGesperrt);
    // The recent files are listed even when the first of them cannot be opened.
    ZuletztGeöffnetAnzeigen();
    // A card file named on the command line (a double-click in the file manager) takes the
    // place of the most recent one; a second start opens a second window.
    const QString datei = Startdatei(Befehlszeile);
    if (datei.isEmpty())
        ZuletztGeöffnetÖffnen(1);
    else
        DateiÖffnen(datei);
    // Written last, this replaces the panel text left by the locked mode and by the opening.
    Panel(1)->setText(
        "Herzlich Willkommen - Welcome - Bienvenida - Bienvenu - Benvenuto - Boa vinda...");
}

void frmPaukwerk::closeEvent(QCloseEvent* Ereignis) {
    // In modes 2 to 5 the close is refused; the user must stop first.
    if (modus != ModusGesperrt && modus != ModusStopp) {
        Ereignis->ignore();
        return;
    }
    // entladen makes Entladen run at most once, even when closing is asked for again.
    if (!entladen) {
        // Closed by itself, it closes the others first; one that is still at work (an import
        // that runs) keeps them all, so that the program never goes on without its main window.
        if (!FensterWerdenEntladen()) {
            AlleFensterEntladen();
            if (andereFensterOffen(this)) {
                Ereignis->ignore();
                return;
            }
        }
        entladen = true;
        Entladen();
    }
    Ereignis->accept();
}

void frmPaukwerk::Entladen() {
    // The blink timer stops first. The unit's time is booked and the daily backup written while
    // the card file is still open; only then are the database and its lock released.
    m_tmrBlinker->stop();
    m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
    Sicherungen::TagessicherungSchreiben(true);
    cDBPWFreigeben();
    m_sperre.reset();
    // The normal window state is restored before saving, so the stored place is that of the normal
    // window.
    setWindowState(Qt::WindowNoState);
    FensterplatzSpeichern(this, objectName());
}

// Serves the stop button and the quit command. A running mode returns to mode 1 with a count that
// reports in the status panel; in mode 0 or 1 every window is unloaded.
void frmPaukwerk::Stoppen() {
    if (modus != ModusGesperrt && modus != ModusStopp) {
        ModusSetzen(0, ModusStopp);
        FachknopfFarbenUndFachLabelsAktualisieren(true);
    } else {
        AlleFensterEntladen();
    }
}

void frmPaukwerk::HilfeZumModus() {
    HilfeAnzeigen(modus == ModusEingeben ? "Eingeben.htm"
                  : modus == ModusLernen ? "Lernen.htm"
                                         : "Umgang mit dem Programm.htm");
}

void frmPaukwerk::cmdEnterKlick() {
    switch (modus) {
    case ModusEingeben:
        // The save message appears only when the card was stored; the boxes are recounted either
        // way, without a status message.
        if (KarteikarteSpeichern())
            SpeicherMeldungZeigen(0);
        FachknopfFarbenUndFachLabelsAktualisieren(false);
        break;
    case ModusLernen:
        m_lernen->Ablauf().AntwortBeurteilen();
        break;
    case ModusBearbeiten:
        m_lernen->Ablauf().BearbeitungSpeichern();
        break;
    // In mode 0, 1 or 5 the button opens the help for the mode and recounts the boxes.
    default:
        HilfeZumModus();
        FachknopfFarbenUndFachLabelsAktualisieren(false);
    }
}

void frmPaukwerk::LernrichtungWechseln() {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    // 1 - x switches between 0 and 1. The new direction is stored at once, and the change to mode
    // 1 rebuilds the captions in the new order.
    e.Lernrichtung = 1 - e.Lernrichtung;
    e.Schreiben(KarteiName(), "Lernrichtung");
    ModusSetzen(0, ModusStopp);
    FachknopfFarbenUndFachLabelsAktualisieren(false);
}

void frmPaukwerk::RegistryEinlesen() {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    // The stored settings replace the current ones wholesale, so no value set before survives.
    e = KarteiEinstellungen::Lesen(KarteiName());
    TastaturlayoutsEinlesen();
    ZeichentabelleAnbinden(this, e.StartZeichentabelle);
    // The stored font size and bold setting apply to both text fields.
    for (QTextEdit* feld : m_rtbTextbox) {
        QFont schrift = feld->font();
        schrift.setPointSize(e.Schriftgröße);
        schrift.setBold(e.Schriftschnitt);
        feld->setFont(schrift);
    }
    ModusSetzen(0, ModusStopp);
    FachknopfFarbenUndFachLabelsAktualisieren(true);
}

void frmPaukwerk::changeEvent(QEvent* Ereignis) {
    // Each time the window becomes active, it checks whether the card file was changed elsewhere.
    if (Ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        AnderemPaukwerkFolgen();
    QMainWindow::changeEvent(Ereignis);
}

void frmPaukwerk::AnderemPaukwerkFolgen() {
    // Skipped in the locked mode and with no open file; the status panel is updated only in mode
    // 1.
    if (modus != ModusGesperrt && cDBPW().DBState() && cDBPW().AndersWoGeändert())
        FachknopfFarbenUndFachLabelsAktualisieren(modus == ModusStopp);
}

bool frmPaukwerk::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    const QEvent::Type art = Ereignis->type();
    if (art == QEvent::KeyPress || art == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(Objekt);
        // Only keys bound for widgets of this window are taken, and only while it accepts input.
        if (widget && widget->window() == this && isEnabled()) {
            auto* taste = static_cast<QKeyEvent*>(Ereignis);
            // F1 is the help item's shortcut too; taking it here first opens the help once.
            if (art == QEvent::ShortcutOverride) {
                if (taste->key() == Qt::Key_F1) {
                    Ereignis->accept();
                    return true;
                }
                // While an answer can be taken back, Ctrl+Z does that and leaves the answer
                // field's own undo alone.
                const QAction* zurück = Menübefehl("mnuAntwortZurücknehmen");
                if (zurück->isEnabled() &&
                    QKeySequence(taste->keyCombination()) == zurück->shortcut())
                    return true;
            } else if (TasteVorschau(taste)) {
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(Objekt, Ereignis);
}

bool frmPaukwerk::TasteVorschau(QKeyEvent* Taste) {
    const Qt::KeyboardModifiers alle = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    switch (Taste->key()) {
    case Qt::Key_F1:
        HilfeZumModus();
        return true;
    case Qt::Key_L:
        // Alt must be the only one of Ctrl, Alt and Shift that is held; Alt+Shift+L is passed on.
        if ((Taste->modifiers() & alle) != Qt::AltModifier)
            return false;
        // Writes VerborgenerText(1) of the learning engine into the lower field as plain text.
        m_rtbTextbox[1]->setPlainText(m_lernen->VerborgenerText(1));
        return true;
    case Qt::Key_F9:
        // F9, with any modifiers, copies the upper field into the lower one together with its
        // formatting.
        m_rtbTextbox[1]->setHtml(m_rtbTextbox[0]->toHtml());
        return true;
    case Qt::Key_F12:
        // Needs Ctrl, Alt and Shift together; any other F12 press is passed on.
        if ((Taste->modifiers() & alle) != alle)
            return false;
        m_Picture1->setVisible(!m_Picture1->isVisible());
        // raise puts it above its sibling widgets.
        m_Picture1->raise();
        return true;
    case Qt::Key_Escape:
        m_cmdStopp->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter are consumed even when the button is disabled, so the text fields never
        // receive them.
        if (m_cmdEnter->isEnabled())
            m_cmdEnter->click();
        return true;
    default:
        return false;
    }
}
