/*
 * Builds the card edit dialog in code: two plain-text boxes for the sides, a row of buttons, and a
 * status bar whose panel names the active keyboard layout. ShowDialog fills the boxes and
 * remembers Nr and the opening lesson. OK checks both sides with the shared comparison and then
 * emits Karteikarte with the trimmed sides and the chosen lesson. The lesson button runs a modal
 * frmLektion whose OK sets gewählteLektion through LektionGewählt. The box focused last receives
 * the character table's characters, and done hands the table back to the main window and restores
 * the start layout.
 */
#include "entry/frmBearbeiten.h"

#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/basAllgemeinGui.h"
#include "entry/Karteneingabe.h"
#include "entry/frmLektion.h"
#include "inputaids/Tastaturfeld.h"
#include "inputaids/clsTastatur.h"
#include "inputaids/frmZeichentabelle.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString Fenstername = QStringLiteral("frmBearbeiten");
// Design sizes are given in twips, at 15 twips per pixel.
constexpr int TwipsProPixel = 15;

QPushButton* knopf(const QString& Name, const QString& Text, QWidget* Eltern) {
    auto* k = new QPushButton(Text, Eltern);
    k->setObjectName(Name);
    QFont schrift = k->font();
    schrift.setBold(true);
    k->setFont(schrift);
    return k;
}

QString titel(const QString& Lektion) {
    return Klartext::Fenstertitel("Bearbeiten   (" + Lektion + ")");
}

} // namespace

QSize frmBearbeiten::MindestGröße() {
    // Rounds up to whole pixels: 5700 twips become (5700 + 14) / 15 = 380 pixels, and 2500 twips
    // become 2514 / 15 = 167.
    return {(5700 + TwipsProPixel - 1) / TwipsProPixel, (2500 + TwipsProPixel - 1) / TwipsProPixel};
}

frmBearbeiten::frmBearbeiten(clsVergleichen& Vergleich) : vergleich(Vergleich) {
    setObjectName(Fenstername);
    // CustomizeWindowHint with only the title, system menu and close hints leaves out the minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(8, 8, 8, 4);
    inhalt->setSpacing(4);
    for (int i = 0; i < 2; ++i) {
        auto* box = new Textfeld(this);
        // The object names follow the design's control array, rtbBearbeiten(0) and
        // rtbBearbeiten(1).
        box->setObjectName(QStringLiteral("rtbBearbeiten(%1)").arg(i));
        // Card sides are plain text; Tab moves on as in every other field.
        box->setAcceptRichText(false);
        box->setTabChangesFocus(true);
        box->setMinimumHeight(24);
        // The dialog filters the boxes' events to catch Enter and the focus changes the character
        // table depends on.
        box->installEventFilter(this);
        // Box 0 holds the mother tongue (layout 1), box 1 the foreign language (layout 0).
        TastaturfeldEinrichten(box, [this, box, i] {
            letzteBox = box;
            const clsTastatur& tastatur = Tastaturen(i ^ 1);
            Tastaturlayouts::Aktivieren(tastatur.LayoutPair());
            m_panel->setText("Tastaturlayout: " + tastatur.Sprache());
        });
        m_rtbBearbeiten.at(i) = box;
        inhalt->addWidget(box, 1);
    }

    m_cmdPWZeichentabelle = knopf("cmdPWZeichentabelle", "PW-Zeichentabelle", this);
    m_cmdLektion = knopf("cmdLektion", "Lektion", this);
    m_cmdAbbrechen = knopf("cmdAbbrechen", "Abbrechen", this);
    m_cmdOK = knopf("cmdOK", "OK", this);
    m_cmdOK->setDefault(true);
    // At the smallest window size the three short buttons give up their padding.
    for (QPushButton* k : {m_cmdLektion, m_cmdAbbrechen, m_cmdOK})
        k->setMinimumWidth(68);
    auto* leiste = new QHBoxLayout;
    leiste->setSpacing(4);
    leiste->addWidget(m_cmdPWZeichentabelle);
    leiste->addWidget(m_cmdLektion);
    leiste->addStretch(1);
    leiste->addWidget(m_cmdAbbrechen);
    leiste->addWidget(m_cmdOK);
    inhalt->addLayout(leiste);

    m_sbrStatus = new QStatusBar(this);
    m_sbrStatus->setObjectName("sbrStatus");
    m_sbrStatus->setSizeGripEnabled(false);
    // The panel stretches over the whole status bar; the bar has no size grip because the dialog
    // has its own.
    m_panel = Klartextlabel({}, m_sbrStatus);
    m_sbrStatus->addWidget(m_panel, 1);

    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    fenster->addLayout(inhalt, 1);
    fenster->addWidget(m_sbrStatus);
    setMinimumSize(MindestGröße());

    connect(m_cmdOK, &QPushButton::clicked, this, &frmBearbeiten::cmdOKKlick);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdLektion, &QPushButton::clicked, this, &frmBearbeiten::cmdLektionKlick);
    // The table types into the box used last, even when this button took the focus.
    connect(m_cmdPWZeichentabelle, &QPushButton::clicked, this,
            [this] { ZeichentabelleAnbinden(letzteBox, true); });
    // F3 and F11 click the buttons themselves, so each shortcut behaves exactly like its button;
    // F12 opens the system character table.
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, m_cmdLektion,
            &QPushButton::click);
    connect(new QShortcut(Qt::Key_F11, this), &QShortcut::activated, m_cmdPWZeichentabelle,
            &QPushButton::click);
    connect(new QShortcut(Qt::Key_F12, this), &QShortcut::activated, this,
            [] { SystemZeichentabelleStarten(); });
}

void frmBearbeiten::ShowDialog(QWidget* Form, qint32 Nr, const QString& Mutterwort,
                               const QString& Fremdwort, const QString& Lektion) {
    // When the dialog is shown over another window, the old owner's connections to it are cut, and
    // the dialog deletes itself once the new owner is destroyed.
    if (Form != besitzer) {
        if (besitzer)
            disconnect(besitzer, nullptr, this, nullptr);
        besitzer = Form;
        if (Form)
            connect(Form, &QObject::destroyed, this, &QObject::deleteLater);
    }
    // Card text in the font of the main window's question box.
    if (const frmPaukwerk* haupt = frmPaukwerk::Hauptfenster())
        SchriftSetzen(haupt->rtbTextbox(0)->font().family(), this);
    // The saved place and size are applied only when the dialog is not already open, so showing it
    // again while open keeps where the user moved it.
    if (!offen)
        FensterPlatzieren(this, Fenstername, MindestGröße());
    offen = true;
    nr = Nr;
    lektionBeimÖffnen = Lektion;
    // A lesson chosen during an earlier opening must not carry over.
    gewählteLektion.clear();
    m_rtbBearbeiten[0]->setPlainText(Mutterwort);
    m_rtbBearbeiten[1]->setPlainText(Fremdwort);
    setWindowTitle(titel(Lektion));
    ÜberBesitzerZeigen(this, Form);
    raise();
    activateWindow();
    m_rtbBearbeiten[0]->setFocus();
    // The upper box is the character table's target until another box takes the focus.
    letzteBox = m_rtbBearbeiten[0];
    ZeichentabelleAnbinden(letzteBox, false);
}

bool frmBearbeiten::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    // A click into the character table takes the focus from the box, which so becomes the
    // box the table types into. Closing the dialog takes it too, but hands nothing.
    if (Ereignis->type() == QEvent::FocusOut && offen)
        setZeichentabelleZiel(static_cast<QWidget*>(Objekt));
    if (Ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(Ereignis)->key();
        // A side never holds a line break typed with Enter: Enter means OK.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            m_cmdOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(Objekt, Ereignis);
}

void frmBearbeiten::cmdOKKlick() {
    const int fehler = Karteneingabe::UngültigeSeite(vergleich, m_rtbBearbeiten[0]->toPlainText(),
                                                     m_rtbBearbeiten[1]->toPlainText());
    // A result of 0 or 1 names the box that failed. The reason lies with the comparison's owner;
    // the dialog only moves the focus there and stays open.
    if (fehler >= 0) {
        m_rtbBearbeiten.at(fehler)->setFocus();
        return;
    }
    // When no lesson was chosen, the card stays in the lesson it had at opening.
    if (gewählteLektion.isEmpty())
        gewählteLektion = lektionBeimÖffnen;
    // Emitted before accept, so the receiver handles the card while the dialog is still open. The
    // texts are read again from the boxes and trimmed of all white space.
    emit Karteikarte(nr, m_rtbBearbeiten[0]->toPlainText().trimmed(),
                     m_rtbBearbeiten[1]->toPlainText().trimmed(), gewählteLektion);
    accept();
}

void frmBearbeiten::cmdLektionKlick() {
    bool abbruch = false;
    // Connected slots run before the check and may set abbruch; with no slot connected it stays
    // false.
    emit LektionButtonClick(abbruch);
    if (abbruch)
        return;
    // A fresh lesson dialog is made on the stack each time; ShowVerschiebenNach runs it modally,
    // so it lives until the user closes it.
    frmLektion lektionen;
    connect(&lektionen, &frmLektion::ButtonClickOK, this, [this](QCheckBox*, QListWidget* Liste) {
        // With no current item, no lesson is chosen.
        if (const QListWidgetItem* eintrag = Liste->currentItem())
            LektionGewählt(eintrag->text());
    });
    // The list marks the lesson at opening, not a lesson chosen earlier during this edit.
    lektionen.ShowVerschiebenNach(this, lektionBeimÖffnen);
}

void frmBearbeiten::LektionGewählt(const QString& Lektion) {
    gewählteLektion = Lektion;
    // Choosing the opening lesson again restores the plain caption; any other lesson shows the
    // move as "opening  >>>  chosen".
    setWindowTitle(Lektion == lektionBeimÖffnen
                       ? titel(lektionBeimÖffnen)
                       : Klartext::Fenstertitel("Lektion Verschieben:  " + lektionBeimÖffnen +
                                                "  >>>  " + Lektion));
}

void frmBearbeiten::done(int Ergebnis) {
    // offen guards against a second call, so place and size are stored and FormUnload is raised
    // only once per opening.
    const bool warOffen = offen;
    offen = false;
    if (warOffen)
        FensterplatzSpeichern(this, Fenstername);
    // The keyboard returns to the start layout of keyboard 0, whichever box was active.
    Tastaturlayouts::Aktivieren(Tastaturen(0).StartLayout());
    // A closed dialog's boxes take no letters: the table goes back to the main window.
    if (const QWidget* z = ZeichentabelleZiel(); z && z->window() == this)
        ZeichentabelleAnbinden(frmPaukwerk::Hauptfenster(), false);
    QDialog::done(Ergebnis);
    // FormUnload follows QDialog::done, so its receivers see the dialog already closed.
    if (warOffen)
        emit FormUnload();
}
