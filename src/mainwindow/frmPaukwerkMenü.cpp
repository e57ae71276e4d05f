/*
 * Builds the main window's menu bar, ties its commands to their work, and lets the modes switch
 * commands and whole menus on and off. MenüsAufbauen must run before BefehleVerbinden, because
 * commands are found again by object name through findChild. Each command carries two properties,
 * and wirksamSetzen derives its enabled state from both. Befehl sets a command as wanted but not
 * available, BefehlAnschließen marks it available once a handler is connected, and Freigeben
 * changes only the wanted half. Whole menus are switched by MenüFreigeben on their menu action,
 * which bypasses both properties.
 */
#include "mainwindow/frmPaukwerk.h"

#include "browse/frmAuflisten.h"
#include "browse/frmStatistik.h"
#include "browse/frmSuchen.h"
#include "common/Dialoge.h"
#include "import/frmImport.h"
#include "learning/Lernsteuerung.h"
#include "peripheral/Hilfe.h"
#include "peripheral/frmAbout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

namespace {

// A command is enabled when its mode wants it ("gewünscht") and its work is connected
// ("verfügbar"); a command whose work is not built yet stays disabled in every mode.
const char* const Gewünscht = "gewünscht";
const char* const Verfügbar = "verfügbar";

// Both properties must be true. A property that was never set reads as an invalid QVariant, whose
// toBool is false.
void wirksamSetzen(QAction* Befehl) {
    Befehl->setEnabled(Befehl->property(Gewünscht).toBool() &&
                       Befehl->property(Verfügbar).toBool());
}

// The menu action gets the same object name as the menu, so a lookup of QAction objects by name
// finds whole menus as well as commands.
QMenu* menü(QWidget* Eltern, const QString& Name, const QString& Text) {
    auto* m = new QMenu(Text, Eltern);
    m->setObjectName(Name);
    m->menuAction()->setObjectName(Name);
    return m;
}

} // namespace

// A new command starts wanted but not available, so it stays disabled until BefehlAnschließen
// connects it; a Freigeben call alone can never enable it.
QAction* frmPaukwerk::Befehl(QMenu* Menü, const QString& Name, const QString& Text,
                             const QKeySequence& Kürzel) {
    QAction* befehl = Menü->addAction(Text);
    befehl->setObjectName(Name);
    befehl->setShortcut(Kürzel);
    befehl->setProperty(Gewünscht, true);
    befehl->setProperty(Verfügbar, false);
    wirksamSetzen(befehl);
    return befehl;
}

void frmPaukwerk::MenüsAufbauen() {
    QMenuBar* leiste = menuBar();

    QMenu* datei = menü(leiste, "mnuDatei", "&Datei");
    Befehl(datei, "mnuNeu", "&Neu...", QKeySequence("Ctrl+N"));
    Befehl(datei, "mnuÖffnen", "&Öffnen...", QKeySequence("Ctrl+O"));
    Befehl(datei, "mnuImportieren", "&Importieren...", QKeySequence("Ctrl+I"));
    datei->addSeparator();
    // Checkable, so the item can carry a mark.
    Befehl(datei, "mnuBackup", "&Backup schreiben...", QKeySequence("Ctrl+B"))->setCheckable(true);
    Befehl(datei, "mnuSicherungWiederherstellen", "Sicherung &wiederherstellen...");
    QMenu* senden = menü(datei, "mnuSenden", "&Senden an");
    Befehl(senden, "mnuSendenAnDiskette", "3½''-&Diskette (A:)...", QKeySequence("Ctrl+D"));
    Befehl(senden, "mnuSendenAnEMailEmpfänger", "&E-Mail-Empfänger...", QKeySequence("Ctrl+E"));
    datei->addMenu(senden);
    datei->addSeparator();
    // Eight entries for recently opened files are made hidden and without text. They are not
    // connected here but in BefehleVerbinden, each bound to its own position.
    for (int i = 1; i <= 8; ++i) {
        QAction* eintrag = Befehl(datei, QString("mnuDateien(%1)").arg(i), QString());
        // Only entry 1, the open file, carries the mark; a click on another entry sets none.
        eintrag->setCheckable(i == 1);
        eintrag->setVisible(false);
    }
    leiste->addMenu(datei);

    QMenu* aktion = menü(leiste, "mnuAktion", "&Aktion");
    Befehl(aktion, "mnuPWZeichentabelle", "PW-Zeichentabelle...", QKeySequence("F11"));
    Befehl(aktion, "mnuWindowsZeichentabelle", "Windows-Zeichentabelle...", QKeySequence("F12"));
    Befehl(aktion, "mnuLetzteEingabeZurückholen", "&Letzte Eingabe zurückholen");
    Befehl(aktion, "mnuAntwortZurücknehmen", "Antwort &zurücknehmen", QKeySequence("Ctrl+Z"));
    Befehl(aktion, "mnuVorlesen", "&Vorlesen", QKeySequence("F8"));
    aktion->addSeparator();
    Befehl(aktion, "mnuBeenden", "&Beenden");
    leiste->addMenu(aktion);

    QMenu* karten = menü(leiste, "mnuKarteikarten", "&Karteikarten");
    Befehl(karten, "mnuLernrichtung", "&Lernrichtung");
    Befehl(karten, "mnuLernzählerReset", "Lerneinheitenzähler zu&rücksetzen");
    karten->addSeparator();
    Befehl(karten, "mnuEingeben(0)", "&Beschriften (Eingeben)", QKeySequence("F2"));
    Befehl(karten, "mnuEingeben(1)", "&Eingeben in Lektion...");
    Befehl(karten, "mnuLernLektion", "&Lern-Lektionen auswählen...", QKeySequence("F3"));
    QMenu* lernen = menü(karten, "mnuLernen", "&Lernen");
    // One command per box, mnuFach(1) to mnuFach(5), in the Lernen submenu; none of them is
    // connected in this file.
    for (int i = 1; i <= 5; ++i)
        Befehl(lernen, QString("mnuFach(%1)").arg(i), QString("Fach &%1").arg(i));
    karten->addMenu(lernen);
    Befehl(karten, "mnuFach1Auffüllen", "&Fach 1 auffüllen...", QKeySequence("F4"));
    karten->addSeparator();
    Befehl(karten, "mnuDurchzählen", "Durch&zählen", QKeySequence("F5"));
    Befehl(karten, "mnuAuflisten", "&Auflisten...", QKeySequence("F6"));
    Befehl(karten, "mnuSuchen", "&Durchsuchen...", QKeySequence("F7"));
    leiste->addMenu(karten);

    QMenu* extras = menü(leiste, "mnuExtras", "&Extras");
    Befehl(extras, "mnuStatistik", "&Statistik...", QKeySequence("Ctrl+S"));
    Befehl(extras, "mnuOptionen(1)", "&Optionen...", QKeySequence("Ctrl+Q"));
    leiste->addMenu(extras);

    QMenu* hilfe = menü(leiste, "mnuHilfe", "&Hilfe");
    Befehl(hilfe, "mnuHilfeThemen", "&Hilfethemen...", QKeySequence("F1"));
    Befehl(hilfe, "mnuEMail", "&Anregungen oder Kritik...");
    Befehl(hilfe, "mnuHomepage", "Homepage &besuchen...");
    hilfe->addSeparator();
    Befehl(hilfe, "mnuInfoÜberKarteikarte", "Info über aktuelle &Karteikarte...");
    Befehl(hilfe, "mnuErsterBuchstabe", "Ersten &Buchstaben anzeigen");
    hilfe->addSeparator();
    Befehl(hilfe, "mnuInfo", "&Info");
    leiste->addMenu(hilfe);
}

// Connects the two buttons and the commands handled here, then hands the other groups to their own
// connect methods. Every command created by Befehl and never passed to BefehlAnschließen stays
// disabled, whatever the mode wants.
void frmPaukwerk::BefehleVerbinden() {
    connect(m_cmdStopp, &QPushButton::clicked, this, [this] { Stoppen(); });
    connect(m_cmdEnter, &QPushButton::clicked, this, [this] { cmdEnterKlick(); });

    BefehlAnschließen("mnuBeenden", [this] { Stoppen(); });
    BefehlAnschließen("mnuLernrichtung", [this] { LernrichtungWechseln(); });
    // Counting again means rereading the card file's settings, which ends in a fresh count of the
    // boxes.
    BefehlAnschließen("mnuDurchzählen", [this] { RegistryEinlesen(); });
    BefehlAnschließen("mnuLernLektion", [this] { LernLektionenAuswählen(); });
    BefehlAnschließen("mnuAuflisten", [this] { frmAuflisten::Anzeigen(this); });
    BefehlAnschließen("mnuHilfeThemen", [this] { HilfeZumModus(); });
    BefehlAnschließen("mnuHomepage", [] { HomepageBesuchen(); });
    BefehlAnschließen("mnuInfo", [this] { frmAbout::Anzeigen(this); });
    BefehlAnschließen("mnuStatistik", [this] {
        // The unit's time so far is booked first, so that today's learning counts.
        m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
        // The statistics dialog gets the font family of the upper text field.
        frmStatistik::Anzeigen(this, m_rtbTextbox[0]->font().family());
    });
    BefehlAnschließen("mnuSuchen", [this] { frmSuchen::Anzeigen(this); });
    BefehlAnschließen("mnuInfoÜberKarteikarte", [this] {
        Dialoge::dienst().Meldung(KarteikartenInfo(karteikarte), Dialoge::Knöpfe::OK,
                                  Dialoge::Symbol::Information);
    });
    BefehlAnschließen("mnuNeu", [this] { mnuNeuKlick(); });
    BefehlAnschließen("mnuÖffnen", [this] { mnuÖffnenKlick(); });
    BefehlAnschließen("mnuImportieren", [this] { frmImport::Anzeigen(this); });
    // The recent-file entries are connected directly rather than through BefehlAnschließen; i is
    // captured by value, so each entry opens its own position.
    for (int i = 1; i <= 8; ++i)
        connect(Menübefehl(QString("mnuDateien(%1)").arg(i)), &QAction::triggered, this,
                [this, i] { ZuletztGeöffnetÖffnen(i); });
    EingabeVerbinden();
    BackupUndSendenVerbinden();
    TastaturVerbinden();
    OptionenVerbinden();
    ZeichentabelleVerbinden();
    VorlesenVerbinden();
}

// findChild searches all descendants by object name and returns null when no QAction has that
// name.
QAction* frmPaukwerk::Menübefehl(const QString& Name) const {
    return findChild<QAction*>(Name);
}

// Precondition: Name must be one given in MenüsAufbauen, and Q_ASSERT checks this only in debug
// builds. The handler is moved into the lambda's capture, so it lives as long as the connection.
// Marking the command available lets a wanted state set earlier take effect at once.
void frmPaukwerk::BefehlAnschließen(const QString& Name, std::function<void()> Ausführen) {
    QAction* befehl = Menübefehl(Name);
    Q_ASSERT(befehl);
    connect(befehl, &QAction::triggered, this, [Ausführen = std::move(Ausführen)] { Ausführen(); });
    befehl->setProperty(Verfügbar, true);
    wirksamSetzen(befehl);
}

// at() requires a valid index into the box buttons. The button is enabled as soon as its work is
// connected.
void frmPaukwerk::FachknopfAnschließen(int Index, std::function<void()> Drücken) {
    QPushButton* knopf = m_optFach.at(Index);
    connect(knopf, &QPushButton::clicked, this, [Drücken = std::move(Drücken)] { Drücken(); });
    knopf->setEnabled(true);
}

// An unknown name is ignored. Only the wanted half changes, so a command not yet connected stays
// disabled even when Ein is true.
void frmPaukwerk::Freigeben(const QString& Name, bool Ein) {
    if (QAction* befehl = Menübefehl(Name)) {
        befehl->setProperty(Gewünscht, Ein);
        wirksamSetzen(befehl);
    }
}

// Switches a whole menu directly; the commands inside keep their own states.
void frmPaukwerk::MenüFreigeben(const QString& Name, bool Ein) {
    if (QAction* menü = Menübefehl(Name))
        menü->setEnabled(Ein);
}
