/*
 * Builds the modal options dialog for the open card file and keeps it in step with
 * Einstellungen::Aktuell(). The constructor builds six tab pages, wires the fields to each other
 * in ReaktionenVerbinden, and then copies Aktuell into the widgets in Füllen. That order matters,
 * because Füllen relies on the connections to fill linked fields. OK runs Schreiben (widgets into
 * a copy, then into the store and Aktuell), saves the reminder and unloads the answer window.
 * Picture and colour choices go straight into Aktuell so the previews show them at once, and done
 * restores the snapshot vorher on cancel.
 */
#include "settings/frmOptions.h"

#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/Uhr.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "compare/clsVergleichen.h"
#include "entry/Lektionen.h"
#include "inputaids/clsTastatur.h"
#include "inputaids/frmZeichentabelle.h"
#include "learning/Erinnerung.h"
#include "learning/frmAntwort.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/Hilfe.h"
#include "peripheral/Programm.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/Optionsregeln.h"
#include "speech/Sprachtabelle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using Optionsregeln::Zahlenfeld;

namespace {

const QString Fenstername = QStringLiteral("frmOptions");
// Twips are 1/1440 inch, so 15 per pixel corresponds to 96 dots per inch.
constexpr int TwipsProPixel = 15;

// One help page per tab, in tab order. The Hilfe button indexes this array with the current tab,
// so it must keep one entry per tab.
const char* const Hilfethemen[] = {"Allgemein.htm", "Fachgroessen.htm",    "Lernpausenzeiten.htm",
                                   "Meldungen.htm", "Optionen Lernen.htm", "Aussehen.htm"};
const QString ImmerDieselbeLektion =
    QStringLiteral("Neue Karteikarten immer in dieselbe Lektion eingeben");
// Must match the Werte of "Alternativen in Prozent" in the key table, because Schreiben stores the
// list's current text. Schriftgrößen likewise matches "PW Schriftgröße".
const QStringList Prozente = {"30%", "40%", "50%", "60%", "70%", "80%", "90%", "99%"};
const QStringList Schriftgrößen = {"8", "10", "12", "14", "18", "24"};
// Qt reads these; the metafile formats of the old filter are left out, nothing here shows them.
const QString Bildfilter = "Alle Bilddateien|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.cur|"
                           "Bitmaps|*.bmp;*.dib|Gif-Bilder|*.gif|JPEG-Bilder|*.jpg;*.jpeg|"
                           "PNG-Bilder|*.png|Symbole|*.ico;*.cur";

int px(int Twips) {
    // Rounds to the nearest pixel: 5000 twips give 333 px.
    return qRound(double(Twips) / TwipsProPixel);
}

QString arrayName(const char* Name, int Index) {
    // Object names take the form "Name(Index)", for example "txtRuhezeit(2)".
    return QString("%1(%2)").arg(QString::fromUtf8(Name)).arg(Index);
}

QLineEdit* zahlenfeld(const QString& Name, int Zeichen, QWidget* Eltern) {
    auto* feld = new QLineEdit(Eltern);
    feld->setObjectName(Name);
    feld->setMaxLength(Zeichen);
    // The width fits three more '0' characters than the field's maximum length, plus 8 px. A
    // 4-digit field is therefore seven digit widths plus 8 px wide.
    feld->setFixedWidth(feld->fontMetrics().horizontalAdvance('0') * (Zeichen + 3) + 8);
    return feld;
}

QCheckBox* kästchen(const QString& Name, const QString& Text, QWidget* Eltern) {
    auto* k = new QCheckBox(Text, Eltern);
    k->setObjectName(Name);
    return k;
}

QComboBox* liste(const QString& Name, const QStringList& Einträge, QWidget* Eltern) {
    auto* l = new QComboBox(Eltern);
    l->setObjectName(Name);
    l->addItems(Einträge);
    return l;
}

QWidget* zeile(QWidget* Eltern, std::initializer_list<QWidget*> Teile) {
    auto* z = new QWidget(Eltern);
    auto* reihe = new QHBoxLayout(z);
    reihe->setContentsMargins(0, 0, 0, 0);
    for (QWidget* teil : Teile)
        reihe->addWidget(teil);
    reihe->addStretch();
    return z;
}

// A short explanation under an option, indented to its text and in the muted colour.
QLabel* hilfezeile(const QString& Text, QWidget* Eltern) {
    auto* l = new QLabel(Text, Eltern);
    l->setWordWrap(true);
    // PlaceholderText gives the muted colour. The left margin equals a check box indicator plus
    // its label spacing, so the text lines up under the option's label.
    l->setForegroundRole(QPalette::PlaceholderText);
    l->setContentsMargins(l->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                              l->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                          0, 0, 0);
    return l;
}

void setzen(QLineEdit* Feld, int Wert) {
    Feld->setText(QString::number(Wert));
}

// The percentage list selects "Mindestens" as soon as it opens.
class Prozentliste : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by LernenAufbauen so that opening the list checks optMindestens.
    std::function<void()> Geöffnet;

protected:
    void showPopup() override {
        // Runs before the popup shows, so merely opening the list, even without picking an entry,
        // switches to "Mindestens".
        if (Geöffnet)
            Geöffnet();
        QComboBox::showPopup();
    }
};

} // namespace

void frmOptions::Anzeigen(QWidget* Besitzer, int Tab) {
    // The dialog lives on the stack, and exec blocks until it closes.
    frmOptions dialog(Besitzer, Tab);
    dialog.exec();
}

// vorher copies Aktuell before any widget exists. done uses this copy to undo changes written
// straight into Aktuell when the dialog is cancelled.
frmOptions::frmOptions(QWidget* Besitzer, int Tab)
    : QDialog(Besitzer), vorher(Einstellungen::Aktuell()) {
    setObjectName(Fenstername);
    setWindowTitle(Klartext::Fenstertitel("Optionen für " + KarteiName()));

    m_tbsOptions = new QTabWidget(this);
    m_tbsOptions->setObjectName("tbsOptions");
    m_tbsOptions->addTab(AllgemeinAufbauen(), "Allgemein");
    m_tbsOptions->addTab(FachgrößenAufbauen(), "Fachgrößen");
    m_tbsOptions->addTab(LernpausenAufbauen(), "Lernpausenzeiten");
    m_tbsOptions->addTab(MeldungenAufbauen(), "Meldungen");
    m_tbsOptions->addTab(LernenAufbauen(), "Lernen");
    m_tbsOptions->addTab(AussehenAufbauen(), "Aussehen");

    auto* cmdHilfe = new QPushButton("Hilfe", this);
    cmdHilfe->setObjectName("cmdHilfe");
    auto* cmdZurücksetzen = new QPushButton("Optionen zurücksetzen...", this);
    cmdZurücksetzen->setObjectName("cmdOptionenZurücksetzen");
    m_cmdAbbrechen = new QPushButton("Abbrechen", this);
    m_cmdAbbrechen->setObjectName("cmdAbbrechen");
    auto* cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdHilfe, &QPushButton::clicked, this,
            [this] { HilfeAnzeigen(Hilfethemen[m_tbsOptions->currentIndex()]); });
    // F1, as everywhere else in the program, opens the same page.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, cmdHilfe,
            &QPushButton::click);
    connect(cmdZurücksetzen, &QPushButton::clicked, this, [this] { OptionenZurücksetzen(); });
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });

    // Ctrl+Tab from anywhere in the dialog, the buttons below the tabs included.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [this] {
                // The modulo wraps around: from index 5 of 6 tabs the shortcut goes to index 0.
                m_tbsOptions->setCurrentIndex((m_tbsOptions->currentIndex() + 1) %
                                              m_tbsOptions->count());
            });

    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(cmdHilfe);
    knöpfe->addWidget(cmdZurücksetzen);
    knöpfe->addStretch();
    knöpfe->addWidget(m_cmdAbbrechen);
    knöpfe->addWidget(cmdOK);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(m_tbsOptions);
    spalte->addLayout(knöpfe);

    // Connected before Füllen, so filling already updates linked fields. For example, the
    // read-only count on the Meldungen page is set only through txtLerneinheit's textChanged.
    ReaktionenVerbinden();
    Füllen();
    // Tab counts from 1. Values outside 1..6 are clamped, so 0 opens the first page and 9 the
    // last.
    m_tbsOptions->setCurrentIndex(std::clamp(Tab, 1, 6) - 1);
    adjustSize();
    // The size is fixed only after Füllen, so the texts it sets, such as the lesson name, are
    // taken into account.
    setFixedSize(size());
    FensterPlatzieren(this, Fenstername);
}

QWidget* frmOptions::AllgemeinAufbauen() {
    auto* seite = new QWidget;
    fraThema = new QGroupBox(seite);
    fraThema->setObjectName("fraThema");
    // The card file name is shortened to about 5000 twips before " ist..." is appended.
    fraThema->setTitle(KurzeBeschriftung(fraThema, KarteiName(), px(5000)) + " ist...");
    cboThemengebiet =
        liste("cboThemengebiet", {"...eine Fremdsprache", "...ein Themengebiet"}, fraThema);
    for (int i = 0; i < 2; ++i) {
        cboTastaturLayout[i] = liste(arrayName("cboTastaturLayout", i), {}, seite);
        // The filter watches for focus loss, so that a layout which is not installed can pull the
        // focus back; see eventFilter.
        cboTastaturLayout[i]->installEventFilter(this);
    }
    std::vector<std::array<QString, 2>> layouts;
    clsTastatur::TastaturLayoutsEinlesen(layouts);
    // Sorted by visible name, using the locale's collation.
    std::sort(layouts.begin(), layouts.end(),
              [](const auto& a, const auto& b) { return a[0].localeAwareCompare(b[0]) < 0; });
    // The desktop's own layout first, without a number: choosing it stores none.
    for (QComboBox* l : cboTastaturLayout)
        l->addItem(clsTastatur::Systemeinstellung);
    for (const auto& [name, kennung] : layouts)
        for (QComboBox* l : cboTastaturLayout)
            l->addItem(name, kennung.mid(2).toUInt(nullptr, 16));
    for (int i = 0; i < 2; ++i) {
        cboVorlesen[i] = liste(arrayName("cboVorlesen", i), {}, seite);
        // Empty data, so choosing "Automatisch" makes Schreiben store an empty name.
        cboVorlesen[i]->addItem("Automatisch", QString());
        for (const auto& [name, locale] : Vorlesesprachen())
            cboVorlesen[i]->addItem(name, name);
    }
    auto* thema = new QGridLayout(fraThema);
    thema->addWidget(cboThemengebiet, 0, 0);
    thema->addWidget(new QLabel("Tastaturlayout:", fraThema), 0, 1);
    thema->addWidget(cboTastaturLayout[0], 0, 2);
    thema->addWidget(new QLabel("Vorlesen in:", fraThema), 1, 1);
    thema->addWidget(cboVorlesen[0], 1, 2);

    fraMuttersprache = new QGroupBox("Muttersprache", seite);
    fraMuttersprache->setObjectName("fraMuttersprache");
    txtMuttersprache = new QLineEdit(fraMuttersprache);
    txtMuttersprache->setObjectName("txtMuttersprache");
    // 30 matches the 1 to 30 characters the key table allows for "Muttersprache".
    txtMuttersprache->setMaxLength(30);
    auto* mutter = new QGridLayout(fraMuttersprache);
    mutter->addWidget(txtMuttersprache, 0, 0);
    mutter->addWidget(new QLabel("Tastaturlayout:", fraMuttersprache), 0, 1);
    mutter->addWidget(cboTastaturLayout[1], 0, 2);
    mutter->addWidget(new QLabel("Vorlesen in:", fraMuttersprache), 1, 1);
    mutter->addWidget(cboVorlesen[1], 1, 2);

    chkStdEingabeLektion = kästchen("chkStdEingabeLektion", ImmerDieselbeLektion, seite);
    chkBackup =
        kästchen("chkBackup", "Backup-Datei automatisch bei Programmstart erstellen", seite);
    cmdPWDateiReset = new QPushButton("PW-Datei zurücksetzten...", seite);
    cmdPWDateiReset->setObjectName("cmdPWDateiReset");
    connect(cmdPWDateiReset, &QPushButton::clicked, this, [this] { PWDateiZurücksetzen(); });

    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(fraThema);
    spalte->addWidget(fraMuttersprache);
    spalte->addWidget(chkStdEingabeLektion);
    spalte->addWidget(chkBackup);
    spalte->addWidget(SicherungenAufbauen(seite));
    spalte->addWidget(ErinnerungAufbauen(seite));
    spalte->addWidget(zeile(seite, {cmdPWDateiReset}));
    spalte->addStretch();
    return seite;
}

// A program-wide setting among the card file's: it says so in its help line.
QWidget* frmOptions::SicherungenAufbauen(QWidget* Seite) {
    auto* rahmen = new QWidget(Seite);
    spnAnzahlSicherungen = new QSpinBox(rahmen);
    spnAnzahlSicherungen->setObjectName("spnAnzahlSicherungen");
    // 0 is allowed and means no backups; the spin box stops at 9999.
    spnAnzahlSicherungen->setRange(0, 9999);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(
        zeile(rahmen, {new QLabel("Anzahl Sicherungen:", rahmen), spnAnzahlSicherungen}));
    spalte->addWidget(hilfezeile("So viele tägliche Sicherungen bleiben von jeder Kartei "
                                 "(Datei > Sicherung wiederherstellen); 0 legt keine an. Gilt "
                                 "für alle Karteien.",
                                 rahmen));
    return rahmen;
}

QWidget* frmOptions::ErinnerungAufbauen(QWidget* Seite) {
    chkErinnern = kästchen("chkErinnern", "An das Lernen erinnern", Seite);
    dtpErinnerung = new QTimeEdit(Seite);
    dtpErinnerung->setObjectName("dtpErinnerung");
    dtpErinnerung->setDisplayFormat("HH:mm");
    auto* um = new QLabel("um", Seite);
    auto* uhr = new QLabel("Uhr", Seite);
    connect(chkErinnern, &QCheckBox::toggled, dtpErinnerung, &QWidget::setEnabled);
    // Filled here rather than in Füllen because the reminder is program-wide and not part of
    // KarteiEinstellungen. A reset therefore leaves it as it is.
    const Erinnerung::Einstellung e = Erinnerung::Lesen();
    chkErinnern->setChecked(e.An);
    dtpErinnerung->setTime(e.Zeit);
    // Set explicitly, because toggled fires only on a change. An unchecked box that stays
    // unchecked would emit nothing.
    dtpErinnerung->setEnabled(e.An);
    chkErinnern->setToolTip("Für alle Karteien: zur eingestellten Zeit eine Nachricht des "
                            "Desktops, wenn in einer der zuletzt geöffneten Karteien Karteikarten "
                            "fällig sind und heute noch nicht gelernt wurde");
    return zeile(Seite, {chkErinnern, um, dtpErinnerung, uhr});
}

void frmOptions::ErinnerungSchreiben() {
    const Erinnerung::Einstellung e{chkErinnern->isChecked(), dtpErinnerung->time()};
    const Erinnerung::Einstellung vorher = Erinnerung::Lesen();
    // When both values are unchanged, neither the setting nor the autostart entry is touched.
    if (e.An == vorher.An && e.Zeit == vorher.Zeit)
        return;
    Erinnerung::Schreiben(e);
    // If this fails, the reminder setting has already been written; the user only sees the
    // message.
    if (!Erinnerung::AutostartSetzen(e.An, QCoreApplication::applicationFilePath()))
        Dialoge::dienst().Meldung("Der Autostart-Eintrag '" + Erinnerung::AutostartDatei() +
                                      "' für die Erinnerung an das Lernen konnte nicht " +
                                      (e.An ? "geschrieben" : "gelöscht") + " werden.",
                                  Dialoge::Knöpfe::OK, Dialoge::Symbol::Ausruf);
}

QWidget* frmOptions::FachgrößenAufbauen() {
    auto* seite = new QWidget;
    auto* fächer = new QGroupBox("Fassungsvermögen der Lernfächer", seite);
    auto* raster = new QGridLayout(fächer);
    for (int i = 1; i <= 5; ++i) {
        // Indices 1 to 5, as in the settings arrays; slot 0 stays unused.
        txtFachgröße[i] = zahlenfeld(arrayName("txtFachgröße", i), 4, fächer);
        raster->addWidget(new QLabel(QString("Lernfach %1").arg(i), fächer), i, 0);
        raster->addWidget(txtFachgröße[i], i, 1);
        raster->addWidget(new QLabel("Karteikarten", fächer), i, 2);
    }
    raster->setColumnStretch(3, 1);
    auto* einheit = new QGroupBox("Lerneinheit", seite);
    txtLerneinheit = zahlenfeld("txtLerneinheit", 4, einheit);
    auto* reihe = new QHBoxLayout(einheit);
    reihe->addWidget(txtLerneinheit);
    reihe->addWidget(new QLabel("Karteikarten am Stück lernen", einheit));
    reihe->addStretch();
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(fächer);
    spalte->addWidget(einheit);
    spalte->addStretch();
    return seite;
}

QWidget* frmOptions::LernpausenAufbauen() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox("Mindestpausenzeiten der Lernfächer", seite);
    auto* raster = new QGridLayout(rahmen);
    for (int i = 1; i <= 5; ++i) {
        txtRuhezeit[i] = zahlenfeld(arrayName("txtRuhezeit", i), 4, rahmen);
        raster->addWidget(new QLabel(QString("Lernfach %1").arg(i), rahmen), i, 0);
        raster->addWidget(txtRuhezeit[i], i, 1);
        raster->addWidget(new QLabel(i == 1 ? "Tag(e)" : "Tage", rahmen), i, 2);
    }
    raster->setColumnStretch(3, 1);
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(rahmen);
    spalte->addStretch();
    return seite;
}

QWidget* frmOptions::MeldungenAufbauen() {
    auto* seite = new QWidget;
    chkMinutenAmStück = kästchen("chkMinutenAmStück", "Meldung anzeigen wenn ein Fach", seite);
    txtMinutenAmStück = zahlenfeld("txtMinutenAmStück", 3, seite);
    chkMeldungVokabelnAmStück =
        kästchen("chkMeldungVokabelnAmStück", "Meldung anzeigen wenn", seite);
    txtVokabelnAmStück = zahlenfeld("txtVokabelnAmStück", 4, seite);
    // Shows txtLerneinheit's value, kept current through the textChanged connection in
    // ReaktionenVerbinden.
    txtVokabelnAmStück->setReadOnly(true);
    chkBlinklichter = kästchen("chkBlinklichter", "Fachknöpfe blinken wenn ein Fach", seite);
    txtFüllgradBlinken = zahlenfeld("txtFüllgradBlinken", 3, seite);
    chkFüllgradeMindestpausenzeiten = kästchen(
        "chkFüllgradeMindestpausenzeiten",
        "Warnen, wenn ein Fach zu wenig gefüllt ist oder seine Pausenzeit nicht abgelaufen ist",
        seite);
    chkEingabeHinweise = kästchen(
        "chkEingabeHinweise", "Hinweise zur Schreibweise der Lösungswörter beim Eingeben", seite);
    const char* const schließen[] = {"Antwortfenster bei richtiger Antwort automatisch nach",
                                     "Antwortfenster bei falscher Antwort automatisch nach"};
    for (int i = 0; i < 2; ++i) {
        chkAntwortSchließen[i] = kästchen(arrayName("chkAntwortSchließen", i), schließen[i], seite);
        // Two characters, in line with the 99-second cap in Schreiben.
        txtAnzeigen[i] = zahlenfeld(arrayName("txtAnzeigen", i), 2, seite);
    }
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(zeile(seite, {chkMinutenAmStück, txtMinutenAmStück,
                                    new QLabel("Minuten am Stück gelernt wurde", seite)}));
    spalte->addWidget(zeile(seite, {chkMeldungVokabelnAmStück, txtVokabelnAmStück,
                                    new QLabel("Karteikarten am Stück gelernt wurden", seite)}));
    spalte->addWidget(zeile(seite, {chkBlinklichter, txtFüllgradBlinken,
                                    new QLabel("% Füllgrad erreicht hat", seite)}));
    spalte->addWidget(chkFüllgradeMindestpausenzeiten);
    spalte->addWidget(chkEingabeHinweise);
    for (int i = 0; i < 2; ++i)
        spalte->addWidget(zeile(seite, {chkAntwortSchließen[i], txtAnzeigen[i],
                                        new QLabel("Sekunden schließen", seite)}));
    spalte->addStretch();
    return seite;
}

QWidget* frmOptions::LernenAufbauen() {
    auto* seite = new QWidget;
    auto* regel = new QGroupBox("Eine Antwort ist richtig, wenn...", seite);
    optAlleAlternativenBeantworten =
        new QRadioButton("Alle/nur die eingegebenen Lösungswörter müssen richtig sein.", regel);
    optAlleAlternativenBeantworten->setObjectName("optAlleAlternativenBeantworten");
    optMindestens = new QRadioButton("Mindestens", regel);
    optMindestens->setObjectName("optMindestens");
    auto* prozente = new Prozentliste(regel);
    prozente->setObjectName("cboAlternativenProzent");
    prozente->addItems(Prozente);
    // Checks the "Mindestens" choice as soon as the list opens; see Prozentliste.
    prozente->Geöffnet = [this] { optMindestens->setChecked(true); };
    cboAlternativenProzent = prozente;
    // Makes the two choices exclusive. Its parent, the group box, owns it.
    auto* regeln = new QButtonGroup(regel);
    regeln->addButton(optAlleAlternativenBeantworten);
    regeln->addButton(optMindestens);
    auto* regelspalte = new QVBoxLayout(regel);
    regelspalte->addWidget(optAlleAlternativenBeantworten);
    regelspalte->addWidget(zeile(regel, {optMindestens, cboAlternativenProzent,
                                         new QLabel("der Lösungswörter sind richtig.", regel)}));

    chkAlternativenBegrenzen =
        kästchen("chkAlternativenBegrenzen",
                 "Antworten mit mehr Lösungswörtern als die Lösung hat ablehnen", seite);
    chkGroßKleinschreibung =
        kästchen("chkGroßKleinschreibung", "Groß-/Kleinschreibung beachten", seite);
    chkAkzenteNichtBeachten = kästchen("chkAkzenteNichtBeachten", "Akzente nicht beachten", seite);
    chkTippfehlerVerzeihen =
        kästchen("chkTippfehlerVerzeihen", "Kleine Tippfehler verzeihen", seite);
    chkAntwortVorlesen = kästchen("chkAntwortVorlesen", "Antwort vorlesen", seite);
    cboHilfeBuchstaben = liste("cboHilfeBuchstaben",
                               {"...alle nacheinander anzeigen, nicht markieren",
                                "...alle nacheinander anzeigen, zum ersetzen markieren",
                                "...einzeln nacheinander anzeigen"},
                               seite);
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(regel);
    spalte->addWidget(chkAlternativenBegrenzen);
    spalte->addWidget(chkGroßKleinschreibung);
    spalte->addWidget(chkAkzenteNichtBeachten);
    spalte->addWidget(hilfezeile("é = e, ç = c, ñ = n, å = a; ä, ö, ü und ß bleiben eigene "
                                 "Buchstaben",
                                 seite));
    spalte->addWidget(chkTippfehlerVerzeihen);
    spalte->addWidget(hilfezeile("Je Lösungswort ein falscher, fehlender, zusätzlicher oder "
                                 "vertauschter Buchstabe ab 4 Buchstaben, zwei ab 8 Buchstaben",
                                 seite));
    spalte->addWidget(chkAntwortVorlesen);
    spalte->addWidget(hilfezeile("Das Antwortfenster liest die Fremdsprache vor, sobald es die "
                                 "Lösung zeigt",
                                 seite));
    spalte->addWidget(new QLabel("Hilfe-Buchstaben der Lösung...", seite));
    spalte->addWidget(cboHilfeBuchstaben);
    spalte->addStretch();
    return seite;
}

QWidget* frmOptions::AussehenAufbauen() {
    auto* seite = new QWidget;
    auto* felder = new QGroupBox("Frage- und Antwortfeld", seite);
    cboSchriftgröße = liste("cboSchriftgröße", Schriftgrößen, felder);
    chkFett = kästchen("chkFett", "Fette Schrift", felder);
    auto* felderReihe = new QHBoxLayout(felder);
    felderReihe->addWidget(new QLabel("Schriftgröße:", felder));
    felderReihe->addWidget(cboSchriftgröße);
    felderReihe->addWidget(chkFett);
    felderReihe->addStretch();

    m_tbsAntwortfenster = new QTabBar(seite);
    m_tbsAntwortfenster->setObjectName("tbsAntwortfenster");
    m_tbsAntwortfenster->addTab("Antwortfenster richtig");
    m_tbsAntwortfenster->setTabData(0, "richtig");
    m_tbsAntwortfenster->addTab("Antwortfenster falsch");
    m_tbsAntwortfenster->setTabData(1, "falsch");
    m_picVorschau = new QLabel(seite);
    m_picVorschau->setObjectName("picVorschau");
    m_picVorschau->setToolTip("1:1 Vorschau");
    m_picVorschau->setAccessibleName(m_picVorschau->toolTip());
    m_picVorschau->setFixedSize(px(4000), px(2130));
    m_picVorschau->setFrameShape(QFrame::Box);
    m_picVorschau->installEventFilter(this);

    auto* cmdBild = new QPushButton("Bild...", seite);
    cmdBild->setObjectName("cmdBild");
    auto* cmdHintergrund = new QPushButton("Hintergrundfarbe...", seite);
    cmdHintergrund->setObjectName("cmdHintergrundfarbe");
    auto* cmdSchrift = new QPushButton("Schriftfarbe...", seite);
    cmdSchrift->setObjectName("cmdSchriftfarbe");
    connect(cmdBild, &QPushButton::clicked, this, [this] { BildWählen(); });
    connect(cmdHintergrund, &QPushButton::clicked, this, [this] { FarbeWählen(false); });
    connect(cmdSchrift, &QPushButton::clicked, this, [this] { FarbeWählen(true); });
    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(cmdBild);
    knöpfe->addWidget(cmdHintergrund);
    knöpfe->addWidget(cmdSchrift);
    knöpfe->addStretch();
    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(m_picVorschau);
    vorschau->addLayout(knöpfe);

    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(felder);
    spalte->addWidget(m_tbsAntwortfenster);
    spalte->addLayout(vorschau);
    spalte->addStretch();
    return seite;
}

void frmOptions::ReaktionenVerbinden() {
    // Fires on programmatic changes too, so Füllen's index change already enables or disables the
    // mother-tongue fields.
    connect(cboThemengebiet, &QComboBox::currentIndexChanged, this,
            [this](int Position) { ThemengebietGewählt(Position); });
    for (int i = 0; i < 2; ++i) {
        // activated fires only when the user picks an entry, not on setCurrentIndex in Füllen.
        // layoutGewählt therefore marks only layouts the user chose.
        connect(cboTastaturLayout[i], &QComboBox::activated, this, [this, i] { LayoutGewählt(i); });
        // textEdited fires only on typing, so Füllen filling the field does not re-check the box.
        connect(txtAnzeigen[i], &QLineEdit::textEdited, this, [this, i] { AnzeigenGeändert(i); });
        connect(chkAntwortSchließen[i], &QCheckBox::clicked, this,
                [this, i] { AntwortSchließenGeklickt(i); });
    }
    // An emptied name snaps back to "Deutsch" when editing ends, just as Schreiben would store it.
    connect(txtMuttersprache, &QLineEdit::editingFinished, this, [this] {
        if (txtMuttersprache->text().trimmed().isEmpty())
            txtMuttersprache->setText("Deutsch");
    });
    // Only typing in box 1 proposes the others. setText from Füllen or ZahlPrüfen does not emit
    // textEdited.
    connect(txtFachgröße[1], &QLineEdit::textEdited, this,
            [this](const QString& Text) { Fach1Geändert(Text); });
    // textChanged also fires on setText, so the read-only copy follows Füllen, the proposals and
    // the corrections.
    connect(txtLerneinheit, &QLineEdit::textChanged, txtVokabelnAmStück, &QLineEdit::setText);
    // editingFinished fires on Return or when the focus leaves, and each field then runs its
    // Prüfen rule.
    const auto prüfen = [this](QLineEdit* Feld, Zahlenfeld Regel) {
        connect(Feld, &QLineEdit::editingFinished, this,
                [this, Feld, Regel] { ZahlPrüfen(Feld, int(Regel)); });
    };
    for (int i = 1; i <= 5; ++i) {
        prüfen(txtFachgröße[i], Zahlenfeld::Fachgröße);
        prüfen(txtRuhezeit[i], Zahlenfeld::Ruhezeit);
    }
    prüfen(txtLerneinheit, Zahlenfeld::Lerneinheit);
    prüfen(txtMinutenAmStück, Zahlenfeld::MinutenAmStück);
    prüfen(txtFüllgradBlinken, Zahlenfeld::FüllgradBlinken);
    connect(m_tbsAntwortfenster, &QTabBar::currentChanged, this, [this] { VorschauZeichnen(); });
}

void frmOptions::Füllen() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    cboThemengebiet->setCurrentIndex(e.Themengebiet ? 1 : 0);
    // Called directly because setCurrentIndex emits nothing when the index is already the one
    // being set.
    ThemengebietGewählt(cboThemengebiet->currentIndex());
    txtMuttersprache->setText(e.Muttersprache);
    const QString kennungen[] = {e.TastaturLayoutFremdsprache, e.TastaturLayoutMuttersprache};
    for (int i = 0; i < 2; ++i) {
        // An empty id selects the desktop entry at 0. An id missing from the list gives -1, which
        // clears the selection and makes Schreiben keep the stored id.
        cboTastaturLayout[i]->setCurrentIndex(
            kennungen[i].isEmpty()
                ? 0
                : cboTastaturLayout[i]->findData(kennungen[i].toUInt(nullptr, 16)));
        // Filling is not a user choice, so the install check in OK and eventFilter is off until
        // the user picks a layout again.
        layoutGewählt[i] = false;
    }
    const bool eigeneLektion = e.StandardEingabeLektion > 0;
    // The box always starts checked. It can only be unchecked when a lesson above 0 is set, and
    // unchecking it makes Schreiben store 0.
    chkStdEingabeLektion->setChecked(true);
    chkStdEingabeLektion->setEnabled(eigeneLektion);
    chkStdEingabeLektion->setToolTip({});
    chkStdEingabeLektion->setText(
        eigeneLektion ? "Neue Karteikarten immer in '" +
                            KurzeBeschriftung(chkStdEingabeLektion,
                                              Lektion(e.StandardEingabeLektion), px(3000)) +
                            "' eingeben"
                      : ImmerDieselbeLektion);
    chkBackup->setChecked(e.AutomatischesBackup);
    spnAnzahlSicherungen->setValue(Einstellungen::AnzahlSicherungen());
    const QString vorlesen[] = {e.VorlesenFremdsprache, e.VorlesenMuttersprache};
    for (int i = 0; i < 2; ++i) {
        // A name written by hand that the list lacks is kept as it is.
        if (cboVorlesen[i]->findData(vorlesen[i]) < 0)
            cboVorlesen[i]->addItem(vorlesen[i], vorlesen[i]);
        // findData now always succeeds, because a missing name was just added.
        cboVorlesen[i]->setCurrentIndex(cboVorlesen[i]->findData(vorlesen[i]));
    }

    for (int i = 1; i <= 5; ++i) {
        setzen(txtFachgröße[i], e.Fachgröße[i]);
        setzen(txtRuhezeit[i], e.Ruhezeit[i]);
    }
    setzen(txtLerneinheit, e.VokabelnAmStück);

    chkMinutenAmStück->setChecked(e.MeldungMinutenAmStück);
    setzen(txtMinutenAmStück, e.MinutenAmStück);
    chkMeldungVokabelnAmStück->setChecked(e.MeldungVokabelnAmStück);
    chkBlinklichter->setChecked(e.FachknöpfeBlinken);
    setzen(txtFüllgradBlinken, e.BlinkenBeiFüllgrad);
    chkFüllgradeMindestpausenzeiten->setChecked(e.MeldungenFüllgrade);
    chkEingabeHinweise->setChecked(e.HinweiseBeimEingeben);
    const int sekunden[] = {e.RichtigesAntwortfensterSchließen, e.FalschesAntwortfensterSchließen};
    for (int i = 0; i < 2; ++i) {
        // Zero means the window stays open, shown as an unchecked box with an empty field.
        chkAntwortSchließen[i]->setChecked(sekunden[i] != 0);
        txtAnzeigen[i]->setText(sekunden[i] != 0 ? QString::number(sekunden[i]) : QString());
    }

    (e.AlleAlternativenBeantworten ? optAlleAlternativenBeantworten : optMindestens)
        ->setChecked(true);
    // A stored percentage that is not in the list falls back to the first entry, "30%".
    cboAlternativenProzent->setCurrentIndex(
        std::max<int>(0, Prozente.indexOf(e.AlternativenInProzent)));
    chkAlternativenBegrenzen->setChecked(e.AlternativenBegrenzen);
    chkGroßKleinschreibung->setChecked(e.GroßKleinschreibung);
    chkAkzenteNichtBeachten->setChecked(e.AkzenteNichtBeachten);
    chkTippfehlerVerzeihen->setChecked(e.TippfehlerVerzeihen);
    chkAntwortVorlesen->setChecked(e.AntwortVorlesen);
    // Clamped so that an out-of-range value still selects one of the three entries.
    cboHilfeBuchstaben->setCurrentIndex(std::clamp(e.HilfeBuchstaben, 0, 2));

    cboSchriftgröße->setCurrentIndex(
        std::max<int>(0, Schriftgrößen.indexOf(QString::number(e.Schriftgröße))));
    chkFett->setChecked(e.Schriftschnitt);
    // Always shows the "richtig" preview first after filling.
    m_tbsAntwortfenster->setCurrentIndex(0);
    VorschauZeichnen();
}

void frmOptions::Schreiben() {
    // Starts from Aktuell, so values without widgets carry over: the picture paths, the colours
    // and the skipped keys. Picture and colour changes made in this dialog are included.
    KarteiEinstellungen e = Einstellungen::Aktuell();
    const auto zahl = [](QLineEdit* Feld, Zahlenfeld Regel) {
        // The same rule as on focus loss, with the message dropped. A value still being typed is
        // clamped silently, so Lerneinheit "500" saves 200.
        return Optionsregeln::Prüfen(Regel, Feld->text()).Wert;
    };
    e.Themengebiet = cboThemengebiet->currentIndex() == 1;
    const QString mutter = txtMuttersprache->text().trimmed();
    e.Muttersprache = mutter.isEmpty() ? QStringLiteral("Deutsch") : mutter;
    QString* kennungen[] = {&e.TastaturLayoutFremdsprache, &e.TastaturLayoutMuttersprache};
    // Index -1 means the stored id was not in the list; that id is then kept.
    for (int i = 0; i < 2; ++i)
        if (cboTastaturLayout[i]->currentIndex() >= 0)
            *kennungen[i] = GewählteKennung(i);
    for (int i = 1; i <= 5; ++i) {
        e.Fachgröße[i] = zahl(txtFachgröße[i], Zahlenfeld::Fachgröße);
        e.Ruhezeit[i] = zahl(txtRuhezeit[i], Zahlenfeld::Ruhezeit);
    }
    e.VokabelnAmStück = zahl(txtLerneinheit, Zahlenfeld::Lerneinheit);
    e.MeldungMinutenAmStück = chkMinutenAmStück->isChecked();
    e.MinutenAmStück = zahl(txtMinutenAmStück, Zahlenfeld::MinutenAmStück);
    e.MeldungVokabelnAmStück = chkMeldungVokabelnAmStück->isChecked();
    e.FachknöpfeBlinken = chkBlinklichter->isChecked();
    e.BlinkenBeiFüllgrad = zahl(txtFüllgradBlinken, Zahlenfeld::FüllgradBlinken);
    e.MeldungenFüllgrade = chkFüllgradeMindestpausenzeiten->isChecked();
    e.HinweiseBeimEingeben = chkEingabeHinweise->isChecked();
    int* sekunden[] = {&e.RichtigesAntwortfensterSchließen, &e.FalschesAntwortfensterSchließen};
    // A checked box stores the absolute typed number, capped at 99, and an unchecked one stores 0.
    // A checked box with "0" also stores 0, which keeps the window open.
    for (int i = 0; i < 2; ++i)
        *sekunden[i] = chkAntwortSchließen[i]->isChecked()
                           ? std::min(std::abs(Optionsregeln::Zahl(txtAnzeigen[i]->text())), 99)
                           : 0;
    e.HilfeBuchstaben = cboHilfeBuchstaben->currentIndex();
    e.AutomatischesBackup = chkBackup->isChecked();
    e.AlleAlternativenBeantworten = optAlleAlternativenBeantworten->isChecked();
    e.AlternativenInProzent = cboAlternativenProzent->currentText();
    e.AlternativenBegrenzen = chkAlternativenBegrenzen->isChecked();
    e.GroßKleinschreibung = chkGroßKleinschreibung->isChecked();
    e.AkzenteNichtBeachten = chkAkzenteNichtBeachten->isChecked();
    e.TippfehlerVerzeihen = chkTippfehlerVerzeihen->isChecked();
    e.AntwortVorlesen = chkAntwortVorlesen->isChecked();
    e.VorlesenFremdsprache = cboVorlesen[0]->currentData().toString();
    e.VorlesenMuttersprache = cboVorlesen[1]->currentData().toString();
    e.Schriftgröße = cboSchriftgröße->currentText().toInt();
    e.Schriftschnitt = chkFett->isChecked();
    // Only unchecking the box changes the lesson, setting it to 0. Left checked, the stored lesson
    // is neither changed nor written.
    const bool eingabeLektionSchreiben = !chkStdEingabeLektion->isChecked();
    if (eingabeLektionSchreiben)
        e.StandardEingabeLektion = 0;

    // The direction and the character table have writers of their own; the input lesson is
    // only written when the dialog turns "always this lesson" off.
    QList<std::pair<QString, QString>> werte;
    for (const KarteiSchlüssel& S : Einstellungen::KarteiSchlüsselTabelle()) {
        if (S.Name == "Lernrichtung" || S.Name == "Start Zeichentabelle" ||
            (S.Name == "Standard Eingabe-Lektion" && !eingabeLektionSchreiben))
            continue;
        // e.Text gives each key in its own form, for example "-1" for a Wahrheit key.
        werte.append({S.Name, e.Text(S.Name)});
    }
    // The store is written before Aktuell is replaced, so both end up holding the same values.
    Einstellungen::Schreiben(KarteiName(), werte);
    Einstellungen::Aktuell() = e;
    // Program-wide, and written only when it differs, so an untouched default stays unstored.
    if (spnAnzahlSicherungen->value() != Einstellungen::AnzahlSicherungen())
        Einstellungen::SchreibenZahl(Einstellungen::Allgemein,
                                     Einstellungen::AnzahlSicherungenSchlüssel,
                                     spnAnzahlSicherungen->value());
}

void frmOptions::OK() {
    // OK refuses to close while a layout the user chose is not installed, and moves the focus back
    // to that list.
    for (int i = 0; i < 2; ++i)
        if (layoutGewählt[i] && !Tastaturen(i).Installiert()) {
            cboTastaturLayout[i]->setFocus();
            return;
        }
    Schreiben();
    ErinnerungSchreiben();
    // Unloaded so that the answer window is loaded afresh with the saved settings.
    AntwortfensterEntladen();
    accept();
}

void frmOptions::done(int Ergebnis) {
    // After a reset there is nothing left to cancel: Esc and the close button do nothing.
    if (Ergebnis == Rejected && !m_cmdAbbrechen->isEnabled())
        return;
    // Cancel restores the snapshot, undoing picture, colour and sample changes made in Aktuell.
    // After OK, Aktuell stays as Schreiben set it.
    if (Ergebnis == Rejected)
        Einstellungen::Aktuell() = vorher;
    // The window position is saved on both OK and cancel.
    FensterplatzSpeichern(this, Fenstername);
    QDialog::done(Ergebnis);
}

bool frmOptions::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Objekt == m_picVorschau && Ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Ereignis)->button() == Qt::LeftButton) {
        VollständigeVorschau();
        return true;
    }
    // Focus moving into the list's own popup is exempt. Otherwise the focus is pulled back by a
    // zero-delay timer, once the current focus change has finished.
    if (Ereignis->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i)
            if (Objekt == cboTastaturLayout[i] && layoutGewählt[i] &&
                !Tastaturen(i).Installiert() &&
                static_cast<QFocusEvent*>(Ereignis)->reason() != Qt::PopupFocusReason) {
                QTimer::singleShot(0, cboTastaturLayout[i], qOverload<>(&QWidget::setFocus));
            }
    }
    return QDialog::eventFilter(Objekt, Ereignis);
}

void frmOptions::ThemengebietGewählt(int Position) {
    const bool sprache = Position == 0;
    // For a topic there is no mother tongue to type, so its name and layout are disabled. The
    // foreign layout stays enabled.
    txtMuttersprache->setEnabled(sprache);
    cboTastaturLayout[1]->setEnabled(sprache);
}

void frmOptions::LayoutGewählt(int Seite) {
    layoutGewählt[Seite] = true;
    // Applied at once through Tastaturen, before OK. Its Installiert result then decides whether
    // OK and leaving the list are allowed.
    Tastaturen(Seite).setHKL(GewählteKennung(Seite));
}

QString frmOptions::GewählteKennung(int Seite) const {
    const QVariant nummer = cboTastaturLayout[Seite]->currentData();
    // Invalid data, from the desktop entry or no selection, gives an empty id, which stores no
    // layout.
    return nummer.isValid() ? Optionsregeln::LayoutKennung(nummer.toUInt()) : QString();
}

void frmOptions::Fach1Geändert(const QString& Text) {
    const int fach1 = Optionsregeln::Zahl(Text);
    // Text without a leading positive number proposes nothing.
    if (fach1 <= 0)
        return;
    const std::array<int, 6> vorschlag = Optionsregeln::FachgrößenVorschlag(fach1);
    // Boxes 2 to 5 and the unit take the proposal; box 1 keeps what was typed, so vorschlag[1]
    // goes unused.
    for (int i = 2; i <= 5; ++i)
        setzen(txtFachgröße[i], vorschlag[i]);
    setzen(txtLerneinheit, vorschlag[0]);
}

void frmOptions::AnzeigenGeändert(int Index) {
    chkAntwortSchließen[Index]->setChecked(Optionsregeln::Zahl(txtAnzeigen[Index]->text()) != 0);
}

void frmOptions::AntwortSchließenGeklickt(int Index) {
    if (chkAntwortSchließen[Index]->isChecked() &&
        Optionsregeln::Zahl(txtAnzeigen[Index]->text()) == 0)
        setzen(txtAnzeigen[Index], Index == 0 ? 3 : 5);
}

void frmOptions::ZahlPrüfen(QLineEdit* Feld, int Regel) {
    const Optionsregeln::Prüfung p = Optionsregeln::Prüfen(Zahlenfeld(Regel), Feld->text());
    if (!p.Meldung.isEmpty())
        Dialoge::dienst().Meldung(p.Meldung, Dialoge::Knöpfe::OK, p.Zeichen);
    // Compares the text before it is replaced, so "0100" counts as corrected even though its value
    // stays 100.
    const bool korrigiert = Feld->text() != QString::number(p.Wert);
    setzen(Feld, p.Wert);
    // The other boxes are proposed from the value box 1 keeps, not from the one typed.
    if (korrigiert && Feld == txtFachgröße[1])
        Fach1Geändert(Feld->text());
}

bool frmOptions::richtigGewählt() const {
    return m_tbsAntwortfenster->currentIndex() == 0;
}

void frmOptions::BildWählen() {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    // A reference into Aktuell: the choice takes effect before OK, and done undoes it on cancel.
    QString& bild = richtigGewählt() ? e.BildRichtig : e.BildFalsch;
    const QFileInfo jetzt(bild);
    const QStringList gewählt = Dialoge::dienst().DateiÖffnen(
        {"Bild für das Antwortfenster", jetzt.absolutePath(), jetzt.fileName(), Bildfilter});
    if (gewählt.isEmpty())
        return;
    bild = gewählt.first();
    AntwortfensterEntladen();
    VorschauZeichnen();
}

void frmOptions::FarbeWählen(bool Schrift) {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    quint32& wert = Schrift ? (richtigGewählt() ? e.SchriftFarbeRichtig : e.SchriftFarbeFalsch)
                            : (richtigGewählt() ? e.HGFarbeRichtig : e.HGFarbeFalsch);
    const std::optional<quint32> neu = Dialoge::dienst().FarbeWählen(wert);
    if (!neu)
        return;
    // Only the 24 colour bits are kept, the range Gültig accepts for Farbe keys.
    wert = *neu & 0xFFFFFF;
    AntwortfensterEntladen();
    VorschauZeichnen();
}

void frmOptions::VorschauZeichnen() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const bool richtig = richtigGewählt();
    // The pixmap has the label's fixed size. All coordinates below are twips converted with px,
    // the same as that size.
    QPixmap bild(m_picVorschau->size());
    bild.fill(FarbeAusBGR(richtig ? e.HGFarbeRichtig : e.HGFarbeFalsch));
    QPainter maler(&bild);
    maler.setPen(FarbeAusBGR(richtig ? e.SchriftFarbeRichtig : e.SchriftFarbeFalsch));
    QFont schrift = font();
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.drawText(QRect(0, 2, bild.width(), px(300)), Qt::AlignLeft | Qt::AlignVCenter,
                   richtig ? " Die Antwort war richtig" : " Die Antwort war leider falsch");
    maler.drawText(QRect(px(2800), px(300), px(1100), px(250)), Qt::AlignLeft, "Weiter");
    schrift.setBold(false);
    maler.setFont(schrift);
    maler.drawText(QRect(px(800), px(550), px(3100), px(400)), Qt::AlignLeft | Qt::TextWordWrap,
                   "Die vollständige entsprechende Antwort ist:");
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.drawText(QRect(px(1000), px(1000), px(2900), px(900)), Qt::AlignLeft | Qt::TextWordWrap,
                   "Hier steht die richtige Antwort");

    // The picture keeps its proportions: 500 twips wide, or 750 high when it is tall.
    QImageReader leser(richtig ? e.BildRichtig : e.BildFalsch);
    const QImage original = leser.read();
    // The width check keeps the division below from dividing by zero.
    if (!original.isNull() && original.width() > 0) {
        // r is height over width. Up to 1.5 the width is fixed at 500 twips, and above it the
        // height at 750. Example: a 100×200 image (r = 2) is drawn 25×50 px.
        const double r = double(original.height()) / original.width();
        const QSize größe =
            r <= 1.5 ? QSize(px(500), qRound(px(500) * r)) : QSize(qRound(px(750) / r), px(750));
        maler.drawImage(QRect(QPoint(px(150), px(500)), größe), original);
    }
    maler.end();
    m_picVorschau->setPixmap(bild);
}

// The real answer window with a sample answer of 4 of 7 words: right at 30 %, wrong at 70 %.
void frmOptions::VollständigeVorschau() {
    frmPaukwerk* haupt = frmPaukwerk::Hauptfenster();
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    // Sample values written into Aktuell. On OK, Schreiben replaces them with the widget values,
    // and on cancel done restores vorher.
    e.AlternativenInProzent = richtigGewählt() ? "30%" : "70%";
    e.RichtigesAntwortfensterSchließen = 15;
    e.FalschesAntwortfensterSchließen = 15;
    clsVergleichen eigener;
    // Uses the main window's comparer when there is one, otherwise a local one.
    clsVergleichen& vergleich = haupt ? haupt->cVergleich() : eigener;
    vergleich.setVergleichsModus(clsVergleichen::ModusBeurteilen);
    vergleich.AlternativModi(false, e.AlternativenInProzent, 0);
    // Seven solution words against four answered, so 4 of 7 (about 57 %) is right at 30 % and
    // wrong at 70 %.
    vergleich.Los("1;2;3;4;5;6;7", "1;2;3;4");

    KarteikartenSatz karte;
    const QDateTime jetzt = Uhr::jetzt();
    // The card number is the current second, 0 to 59.
    karte.Nr = jetzt.time().second();
    karte.Eingabedatum = QDateTime(QDate(2002, 3, 14), QTime(18, 45));
    karte.LetztesLerndatum = jetzt;
    karte.Richtig = 14;
    karte.Falsch = 5;
    karte.Lektion = Programm::Name;
    // Loaded afresh, so that it shows the colours and pictures chosen here.
    AntwortfensterEntladen();
    Antwortfenster(this).AntwortAnzeigen(karte, vergleich, Programm::Beschreibung);
    if (haupt)
        haupt->ModusSetzen(0, ModusStopp);
}

void frmOptions::OptionenZurücksetzen() {
    const QString frage = "Sollen jetzt alle Optionen für " + KarteiName() +
                          " auf die Standardwerte zurückgesetzt werden?\r"
                          "Dieser Vorgang kann nicht rückgängig gemacht werden!";
    if (Dialoge::dienst().Meldung(frage, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Ausruf) !=
        Dialoge::Antwort::Ja)
        return;
    // Closed first: an open table would note itself in the section that is deleted next.
    ZeichentabelleEntladen();
    KarteiEinstellungen::Zurücksetzen(KarteiName());
    // With a main window, its RegistryEinlesen reloads Aktuell. Without one, the section is read
    // directly, which now gives the defaults.
    if (frmPaukwerk* haupt = frmPaukwerk::Hauptfenster())
        haupt->RegistryEinlesen();
    else
        Einstellungen::Aktuell() = KarteiEinstellungen::Lesen(KarteiName());
    AntwortfensterEntladen();
    // Refills the widgets from the reloaded Aktuell; the reminder, filled outside Füllen, stays as
    // shown.
    Füllen();
    // The store has already changed, so cancelling is disabled, and done then also ignores Esc and
    // the close button.
    m_cmdAbbrechen->setEnabled(false);
}

void frmOptions::PWDateiZurücksetzen() {
    frmPaukwerk* haupt = frmPaukwerk::Hauptfenster();
    // Cancel is disabled only when the main window reports that its reset succeeded.
    if (haupt && haupt->PWDateiZurücksetzen())
        m_cmdAbbrechen->setEnabled(false);
}
