/*
 * Switches the main window between its modes and sets up menus, buttons, frames, text fields and
 * the window title for each one. ModusSetzen stores the new mode, then runs the blocks in a fixed
 * order: A for the idle modes, B after A only for the locked mode, C for the running modes, and D
 * always. Because B runs after A, its disables win over the enables that A has just set. Last of
 * all the learning engine, when present, is told of the change, so it sees the window already
 * rebuilt.
 */
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "entry/Lektionen.h"
#include "entry/frmLektion.h"
#include "inputaids/clsTastatur.h"
#include "inputaids/frmZeichentabelle.h"
#include "learning/Lernsteuerung.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/Textrahmen.h"
#include "settings/KarteiEinstellungen.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// A caption too long for its frame (a long lesson name) ends in "..."; the frame's tooltip
// shows it whole.
void titelSetzen(QGroupBox* Rahmen, const QString& Titel) {
    // 16 pixels are kept free for the frame's border; a 400-pixel frame leaves 384 pixels for the
    // caption.
    const int rand = 16;
    Rahmen->setTitle(KurzeBeschriftung(Rahmen, Titel, Rahmen->width() - rand));
}

} // namespace

// Each block touches only what it names; everything else keeps the state of the mode before.
void frmPaukwerk::ModusSetzen(int Fach, int NeuerModus) {
    // The mode is stored first, so every block and the engine's notice read the new value.
    modus = NeuerModus;
    if (NeuerModus == ModusGesperrt || NeuerModus == ModusStopp)
        ModusBlockA();
    if (NeuerModus == ModusGesperrt)
        ModusBlockB();
    if (NeuerModus >= ModusEingeben && NeuerModus <= ModusAuflisten)
        ModusBlockC(Fach, NeuerModus);
    ModusBlockD();
    // Skipped while no learning engine exists.
    if (m_lernen)
        m_lernen->Ablauf().ModusGewechselt();
}

// Modes 0 and 1: nothing runs.
void frmPaukwerk::ModusBlockA() {
    // Focus moves to the stop button only while the window accepts input.
    if (isEnabled())
        m_cmdStopp->setFocus();
    // The start layout of keyboard 0 becomes active whenever nothing runs.
    Tastaturlayouts::Aktivieren(Tastaturen(0).StartLayout());
    // Reopens the menus that modes 2 and 3 close; in mode 0, block B closes three of them again.
    for (const char* menü : {"mnuDatei", "mnuSenden", "mnuKarteikarten", "mnuExtras"})
        MenüFreigeben(menü, true);
    // These are only marked as wanted here; each is enabled only once its work is connected.
    for (const char* befehl : {"mnuBackup", "mnuSicherungWiederherstellen", "mnuImportieren",
                               "mnuPWZeichentabelle", "mnuVorlesen"})
        Freigeben(befehl, true);
    // The first recent-file entry is the open file and gets its mark; in mode 0, block B removes
    // it.
    Menübefehl("mnuDateien(1)")->setChecked(true);
    Menübefehl("mnuBeenden")->setText("Programm beenden");
    for (const char* befehl :
         {"mnuLetzteEingabeZurückholen", "mnuInfoÜberKarteikarte", "mnuErsterBuchstabe"})
        Freigeben(befehl, false);
    Menübefehl("mnuErsterBuchstabe")->setText("Ersten Buchstaben an&zeigen");

    // All box buttons are released.
    FachknöpfeLösen();
    setFachknopfFarbe(0, 0x00FF00);

    m_fraStopp->setTitle("Programm");
    m_fraFach->setEnabled(true);
    titelSetzen(m_fraEnter, "Bedienungsanleitung");

    // Idle fields take the window's background colour, which sets them apart from the white fields
    // used for typing.
    const QColor rahmenfarbe = palette().color(QPalette::Active, QPalette::Window);
    TextfeldSetzen(0, false, true, rahmenfarbe);
    // Field 1 keeps its current read-only state in every mode; only its colour and enabled state
    // change.
    TextfeldSetzen(1, false, m_rtbTextbox[1]->isReadOnly(), rahmenfarbe);
    m_lblWLösungswörter->clear();
    NebenpanelsZeigen(true);

    // With an open card file, the tag names the stop state and the lessons; DBState 0 leaves it
    // empty.
    fensterTag = cDBPW().DBState() > 0 ? "[Stopp]" + LernLektionText() : QString();
}

// Mode 0 only: no card file.
void frmPaukwerk::ModusBlockB() {
    // The character table stays open beside the windows, across a change of card file.
    ZeichentabelleKarteiGeschlossen();
    AntwortfensterEntladen();
    Menübefehl("mnuDateien(1)")->setChecked(false);
    for (const char* befehl : {"mnuPWZeichentabelle", "mnuBackup", "mnuSicherungWiederherstellen",
                               "mnuImportieren", "mnuVorlesen"})
        Freigeben(befehl, false);
    for (const char* menü : {"mnuKarteikarten", "mnuExtras", "mnuSenden"})
        MenüFreigeben(menü, false);
    m_fraFach->setEnabled(false);

    // The picture on button 1 is removed, and the blinking, colour and size label of buttons 0 to
    // 5 are reset.
    m_optFach[1]->setIcon(QIcon());
    for (int i = 0; i <= 5; ++i) {
        setFachknopfBlinkt(i, false);
        setFachknopfFarbe(i, 0x0000FF);
        m_lblFachgröße[i]->clear();
    }
    m_lblWLösungswörter->clear();
    // KarteiName is empty now: every caller of mode 0 has closed the card file.
    Einstellungen::Aktuell().Muttersprache.clear();

    // Block D, which runs next, writes this tag into the window title.
    fensterTag = "[Gesperrt]";
    Panel(1)->setText("Keine Datei geöffnet!");
}

// Modes 2 to 5: something runs.
void frmPaukwerk::ModusBlockC(int Fach, int NeuerModus) {
    // White marks a field for typing; the window colour marks one that only shows text.
    const QColor weiß(Qt::white);
    const QColor rahmenfarbe = palette().color(QPalette::Active, QPalette::Window);
    switch (NeuerModus) {
    case ModusEingeben: {
        // The input lesson is read once and used in both the frame caption and the tag.
        const QString lektion = m_fLektion->EingabeLektion();
        // The three menus closed here are reopened by block A when the mode returns to stop.
        MenüFreigeben("mnuDatei", false);
        MenüFreigeben("mnuKarteikarten", false);
        MenüFreigeben("mnuExtras", false);
        Menübefehl("mnuBeenden")->setText("Eingeben beenden");
        m_fraStopp->setTitle("Eingeben");
        m_fraFach->setEnabled(false);
        titelSetzen(m_fraEnter, "Karteikarten Speichern in " + lektion);
        TextfeldSetzen(0, true, false, weiß);
        TextfeldSetzen(1, true, m_rtbTextbox[1]->isReadOnly(), weiß);
        m_rtbTextbox[0]->setFocus();
        NebenpanelsZeigen(false);
        Panel(1)->setText("Alternativen müssen mit einem Semikolon von einander getrennt "
                          "werden! Erklärungen müssen in Klammern geschrieben werden!");
        fensterTag = "[Eingeben in " + lektion + "]";
        break;
    }
    case ModusLernen: {
        // Fach is used only here, to name the box in the captions and the tag of the learning
        // mode.
        const QString fachname = FachName(Fach);
        MenüFreigeben("mnuDatei", false);
        MenüFreigeben("mnuKarteikarten", false);
        MenüFreigeben("mnuExtras", false);
        Menübefehl("mnuBeenden")
            ->setText(Klartext::Beschriftung("Lernen - " + fachname + " beenden"));
        Freigeben("mnuInfoÜberKarteikarte", true);
        Freigeben("mnuErsterBuchstabe", true);
        m_fraStopp->setTitle(Klartext::Beschriftung("Lernen - " + fachname));
        m_fraFach->setEnabled(false);
        titelSetzen(m_fraEnter, "Karteikarten Vergleichen");
        // The upper field shows the question, read-only and in the window colour; the lower one,
        // white, takes the answer.
        TextfeldSetzen(0, true, true, rahmenfarbe);
        TextfeldSetzen(1, true, m_rtbTextbox[1]->isReadOnly(), weiß);
        fensterTag = "[Lernen] - " + fachname + LernLektionText();
        break;
    }
    case ModusBearbeiten:
        Menübefehl("mnuBeenden")->setText("Bearbeiten beenden");
        m_fraStopp->setTitle("Bearbeiten");
        titelSetzen(m_fraEnter, "Geänderte Karteikarten abspeichern");
        // Editing keeps the upper field's enabled state as it was and makes it writable; focus
        // goes there only when it is enabled.
        TextfeldSetzen(0, m_rtbTextbox[0]->isEnabled(), false, weiß);
        if (m_rtbTextbox[0]->isEnabled())
            m_rtbTextbox[0]->setFocus();
        fensterTag = "[Bearbeiten]";
        break;
    // Listing changes no control here, only the tag.
    case ModusAuflisten:
        fensterTag = "[Auflisten]";
        break;
    }
}

// Every mode: captions that follow the file, the direction and the tag.
void frmPaukwerk::ModusBlockD() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    // Lernrichtung 1 puts the mother tongue in the upper field; any other value puts it in the
    // lower one. Example: with Lernrichtung 1, Muttersprache "Deutsch" and card file name
    // "Englisch", titel is {"Deutsch", "Englisch"} and the title reads "Paukwerk -
    // Deutsch/Englisch - " followed by the tag. A subject-area card file uses "Frage" and
    // "Antwort" instead.
    const bool mutterOben = e.Lernrichtung == 1;
    const int mutterFeld = mutterOben ? 0 : 1;
    std::array<QString, 2> titel;
    titel[mutterFeld] = e.Themengebiet ? "Frage" : e.Muttersprache;
    titel[1 - mutterFeld] = e.Themengebiet ? "Antwort" : KarteiName();
    for (int i = 0; i < 2; ++i)
        m_fraTextbox[i]->setTitle(Klartext::Beschriftung(titel[i]));
    setWindowTitle(Klartext::Fenstertitel(
        e.Themengebiet ? "Paukwerk - Themengebiet " + KarteiName() + " - " + fensterTag
                       : "Paukwerk - " + titel[0] + "/" + titel[1] + " - " + fensterTag));
    // The direction command shows the two names in reverse order, "Englisch/Deutsch" in the
    // example above, which is the order a switch would bring.
    Menübefehl("mnuLernrichtung")->setText(Klartext::Beschriftung(titel[1] + "/" + titel[0]));
    // Every mode change empties both text fields.
    m_rtbTextbox[0]->clear();
    m_rtbTextbox[1]->clear();
    TastaturlayoutsAnzeigen();
    VorleseknoepfeAnzeigen();
    repaint();
}

void frmPaukwerk::TextfeldSetzen(int Index, bool Aktiv, bool Schreibgeschützt,
                                 const QColor& Hintergrund) {
    QTextEdit* feld = m_rtbTextbox[Index];
    // The background is set for all three colour groups, so a disabled or unfocused field keeps
    // the colour too.
    QPalette p = feld->palette();
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppe, QPalette::Base, Hintergrund);
    feld->setPalette(p);
    feld->setEnabled(Aktiv);
    feld->setReadOnly(Schreibgeschützt);
}

void frmPaukwerk::FachknöpfeLösen() {
    for (QPushButton* knopf : m_optFach)
        knopf->setChecked(false);
}

void frmPaukwerk::NebenpanelsZeigen(bool Sichtbar) {
    // While panel 1 spans the whole width, the panel of today's time lies beyond the window's
    // edge; here it is hidden with the others.
    for (const char* schlüssel : {"LernzeitHeute", "Lernzeit", "richtig", "falsch"})
        Panel(schlüssel)->setVisible(Sichtbar);
}
