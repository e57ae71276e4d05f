/*
 * Implements LernFenster on top of the main window frmPaukwerk and owns the Lernablauf that drives
 * it. The constructor wires the box buttons, menu commands, the time panel's double-click, the
 * blink timer and key presses in both text fields to the engine. The engine calls back through the
 * overrides, which map onto the two text fields, the status panels, menu items and the answer
 * window. As a QObject child of the window, the object is destroyed with it.
 */
#include "learning/Lernsteuerung.h"
#include "compare/clsVergleichen.h"

#include "learning/Fachstand.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

Lernsteuerung::Lernsteuerung(frmPaukwerk& Fenster)
    : QObject(&Fenster), f(Fenster), ablauf(*this, Fenster.cVergleich()) {
    for (int i = 1; i <= 5; ++i) {
        f.FachknopfAnschließen(i, [this, i] { ablauf.FachGewählt(i); });
        // The menu command only clicks box button i, so menu and button share one path through
        // FachGewählt.
        f.BefehlAnschließen(QString("mnuFach(%1)").arg(i), [this, i] { f.optFach(i)->click(); });
    }
    f.BefehlAnschließen("mnuFach1Auffüllen", [this] { ablauf.Fach1Auffüllen(); });
    f.BefehlAnschließen("mnuErsterBuchstabe", [this] { ablauf.ErstenBuchstabenZeigen(); });
    f.BefehlAnschließen("mnuLernzählerReset", [this] { ablauf.LerneinheitenzählerZurücksetzen(); });
    f.BefehlAnschließen("mnuAntwortZurücknehmen", [this] { ablauf.AntwortZurücknehmen(); });
    ablauf.ModusGewechselt(); // nothing to take back yet
    connect(f.Panel("Lernzeit"), &StatusPanel::Doppelklick, this,
            [this] { ablauf.LerneinheitenzählerZurücksetzen(); });
    // Each tick first advances the engine (stopwatch, reminder, panels) and then steps the
    // blinking buttons.
    connect(f.tmrBlinker(), &QTimer::timeout, this, [this] { Takt(); });
    for (int feld : {0, 1})
        f.rtbTextbox(feld)->installEventFilter(this);
    WartungAufbauen();
}

// The hidden maintenance panel: two moves between boxes and a caption for the Enter button.
void Lernsteuerung::WartungAufbauen() {
    auto* raster = new QGridLayout(f.Picture1());
    // Creates a button on Picture1 at the given grid cell. The object name allows lookup by name.
    const auto knopf = [this, raster](const char* Name, const char* Text, int Zeile, int Spalte) {
        auto* k = new QPushButton(QString::fromUtf8(Text), f.Picture1());
        k->setObjectName(Name);
        raster->addWidget(k, Zeile, Spalte);
        return k;
    };
    connect(knopf("Command1", "+1", 0, 0), &QPushButton::clicked, this,
            [this] { ablauf.WartungPlusEins(); });
    connect(knopf("Command2", "leer", 0, 1), &QPushButton::clicked, this,
            [this] { ablauf.WartungLeeren(); });
    // Command3 to Command5 and cmdSchrift get no connection here.
    knopf("Command3", "Version", 0, 2);
    knopf("cmdSchrift", "Schrift", 1, 0);
    knopf("Command4", "", 1, 1);
    knopf("Command5", "", 1, 2);
    auto* schrift = new QLineEdit(f.Picture1());
    schrift->setObjectName("txtSchrift");
    raster->addWidget(schrift, 2, 0, 1, 3);
    // Whatever is typed in txtSchrift becomes the Enter button's caption as it is typed.
    connect(schrift, &QLineEdit::textChanged, f.cmdEnter(), &QPushButton::setText);
}

bool Lernsteuerung::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Ereignis->type() == QEvent::KeyPress)
        ablauf.TasteGedrückt();
    // The base filter returns false, so the key still reaches the field.
    return QObject::eventFilter(Objekt, Ereignis);
}

void Lernsteuerung::Takt() {
    ablauf.Takt();
    Blinkschritt();
}

// A tag that is not set counts as "False": only blinking buttons change colour.
void Lernsteuerung::Blinkschritt() {
    for (int i = 1; i <= 5; ++i)
        if (f.FachknopfBlinkt(i))
            f.setFachknopfFarbe(i, Fachstand::BlinkFarbe(f.FachknopfFarbe(i)));
}

int Lernsteuerung::Modus() const {
    return f.Modus();
}

KarteikartenSatz& Lernsteuerung::Karteikarte() {
    return f.Karteikarte();
}

void Lernsteuerung::ModusSetzen(int Fach, int NeuerModus) {
    f.ModusSetzen(Fach, NeuerModus);
}

bool Lernsteuerung::NimmtEingabenAn() const {
    // A disabled window and any open modal widget each block input.
    return f.isEnabled() && !QApplication::activeModalWidget();
}

void Lernsteuerung::Statustext(const QString& Text) {
    f.Panel(1)->setText(Text);
}

quint32 Lernsteuerung::FachknopfFarbe(int Fach) const {
    return f.FachknopfFarbe(Fach);
}

void Lernsteuerung::FachknopfLösen(int Fach) {
    // An exclusive group keeps its checked button; it lets go only while not exclusive.
    QPushButton* knopf = f.optFach(Fach);
    QButtonGroup* gruppe = knopf->group();
    if (gruppe)
        gruppe->setExclusive(false);
    knopf->setChecked(false);
    if (gruppe)
        gruppe->setExclusive(true);
}

void Lernsteuerung::FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) {
    f.FachknopfFarbenUndFachLabelsAktualisieren(Statusmeldung);
}

void Lernsteuerung::KarteZeigen(const QString& Frage, const QString& Lösung) {
    // The hidden texts are kept here. The lower one is the expected answer, while the visible
    // lower field starts empty.
    verborgen[0] = Frage;
    verborgen[1] = Lösung;
    f.rtbTextbox(0)->setPlainText(Frage);
    f.rtbTextbox(1)->clear();
    f.rtbTextbox(1)->setFocus();
}

void Lernsteuerung::LösungswörterAnzeigen(const QString& Text) {
    f.lblWLösungswörter()->setText(Text);
}

QString Lernsteuerung::Feldtext(int Feld) const {
    return f.rtbTextbox(Feld)->toPlainText();
}

void Lernsteuerung::FeldSetzen(int Feld, const QString& Text) {
    f.rtbTextbox(Feld)->setPlainText(Text);
}

void Lernsteuerung::FeldFokus(int Feld) {
    f.rtbTextbox(Feld)->setFocus();
}

void Lernsteuerung::AntwortfeldSetzen(const QString& Text, int Anfang, int Länge) {
    QTextEdit* feld = f.rtbTextbox(1);
    feld->setPlainText(Text);
    QTextCursor cursor = feld->textCursor();
    // The anchor goes to Anfang and the position to Anfang plus Länge. With Länge 0, only the
    // caret is placed.
    cursor.setPosition(Anfang);
    cursor.setPosition(Anfang + Länge, QTextCursor::KeepAnchor);
    feld->setTextCursor(cursor);
    feld->setFocus();
}

void Lernsteuerung::ErsterBuchstabeBeschriften(const QString& Beschriftung) {
    f.Menübefehl("mnuErsterBuchstabe")->setText(Beschriftung);
}

Lernschritt::Antwortwahl Lernsteuerung::AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                                        const QString& Erklärung,
                                                        const QString& Lösung) {
    // A new answer window parented to the main window is built for each answer. The comparison
    // object's NachsichtText is passed along with the card.
    return Antwortfenster(&f).AntwortAnzeigen(Karte, Richtig, Erklärung, Lösung,
                                              f.cVergleich().NachsichtText());
}

void Lernsteuerung::LernzeitAnzeigen(const QString& Heute, const QString& Einheit, int Richtig,
                                     int Falsch) {
    f.Panel("LernzeitHeute")->setText(Heute);
    f.Panel("Lernzeit")->setText(Einheit);
    f.Panel("richtig")->setText(QString::number(Richtig));
    f.Panel("falsch")->setText(QString::number(Falsch));
}

void Lernsteuerung::RücknahmeFreigeben(bool Möglich) {
    // Enables or disables the menu command by its object name.
    f.Freigeben("mnuAntwortZurücknehmen", Möglich);
}
