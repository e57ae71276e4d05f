/*
 * Runs the "Durchsuchen" window. It builds the controls, fills the eight file boxes from the
 * recently opened paths, and tests each path through the window's own database connection. Suchen
 * turns the form into a Suche::Auftrag plus a list of ticked files and hands them to SucheLauf,
 * which fills the shared SucheErgebnisse model shown in the tree view. The run's Zwischenstand and
 * Fertig signals drive the progress bar, the status text and the Suchen/Anhalten button. Clicking
 * a row reads that card again and shows it. Closing stops the run and waits for it, saves the
 * placement and re-enables the owner; the destructor repeats the stop for a window deleted without
 * closing.
 */
#include "browse/frmSuchen.h"

#include "browse/Suche.h"
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"
#include "cardfile/Schema.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/Sanduhr.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "import/Zeilenquelle.h"
#include "inputaids/frmZeichentabelle.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/Karteikasten.h"
#include "peripheral/frmAbout.h"
#include "settings/Einstellungen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {

// Object name of the window, and the key under which its placement is saved and read back
// (Platzieren reads "frmSuchen - Width").
const QString Fenstername = QStringLiteral("frmSuchen");
// The layout is given in twips; pixel() turns twips into pixels, so 7500 twips become 500 pixels.
constexpr int TwipsProPixel = 15;
// The logo needs room beside the file boxes; below this width it is hidden.
constexpr int LogoAbBreiteTwips = 10000;
// Fixed widths of the columns (twips); the two card sides share what is left.
constexpr std::array<int, SucheErgebnisse::AnzahlSpalten - 2> Spaltenbreiten = {0,    700,  1700,
                                                                                1440, 1250, 1250};
// Twips of the window width not given to the two card sides; resizeEvent splits the rest between
// them.
constexpr int RestbreiteTwips = 7000;
// Rows of results a window in its first size shows.
constexpr int ErsteZeilen = 10;

// Integer division truncates: 700 twips give 46 pixels, not 46.7.
int pixel(int Twips) {
    return Twips / TwipsProPixel;
}

// Gives the button the object name of the design, so it can be found by that name.
QPushButton* knopf(const QString& Name, const QString& Text, QWidget* Eltern) {
    auto* k = new QPushButton(Text, Eltern);
    k->setObjectName(Name);
    return k;
}

QCheckBox* kästchen(const QString& Name, const QString& Text, QWidget* Eltern) {
    auto* k = new QCheckBox(Text, Eltern);
    k->setObjectName(Name);
    return k;
}

} // namespace

// WA_DeleteOnClose frees the window once it is closed, so the caller must not keep the returned
// pointer past that.
frmSuchen* frmSuchen::Anzeigen(QWidget* Besitzer) {
    auto* fenster = new frmSuchen(Besitzer);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    ÜberBesitzerZeigen(fenster, Besitzer);
    fenster->raise();
    fenster->activateWindow();
    fenster->m_txtSuchtext->setFocus();
    ZeichentabelleAnbinden(fenster->m_txtSuchtext, false);
    return fenster;
}

// 7500 twips at 15 per pixel is 500 pixels.
int frmSuchen::MindestBreite() {
    return pixel(7500);
}

// m_ergebnisse must be built before m_lauf, which keeps a reference to it; the header declares
// them in that order, so this holds.
frmSuchen::frmSuchen(QWidget* Besitzer)
    : besitzer(Besitzer), m_cSuchDB(std::make_unique<clsDatenbank>()),
      m_ergebnisse(new SucheErgebnisse(this)), m_lauf(new SucheLauf(*m_ergebnisse, this)) {
    setObjectName(Fenstername);
    setWindowTitle("Durchsuchen");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SteuerelementeAufbauen();
    // Without a main window the default font stays.
    if (const frmPaukwerk* haupt = frmPaukwerk::Hauptfenster())
        SchriftSetzen(haupt->rtbTextbox(0)->font().family(), this);
    QFont fett = m_txtSuchtext->font();
    fett.setBold(true);
    m_txtSuchtext->setFont(fett);
    // Starts at column 1, so column 0 keeps its header default. The card-side columns lie outside
    // Spaltenbreiten and are sized in resizeEvent.
    for (int s = 1; s < int(Spaltenbreiten.size()); ++s)
        m_lvwGefunden->header()->resizeSection(s, Spaltenbreite(s));
    // Comes after the column widths, because ErsteGröße adds up the section sizes set just above.
    Platzieren();
    // The owner stays disabled while this window lives. If the owner is destroyed first, the
    // pointer is cleared so that closeEvent and the destructor do not touch it.
    if (besitzer) {
        besitzer->setEnabled(false);
        connect(besitzer, &QObject::destroyed, this, [this] {
            besitzer = nullptr;
            close();
        });
    }
    // The item order is the Modus passed to the search: 0 substring, 1 whole word, 2 as solution.
    m_cboSuchenmodus->addItems(
        {"Nach Zeichenkette suchen", "Nur ganzes Wort suchen", "Als Lösung suchen"});
    m_cboSuchenmodus->setCurrentIndex(0);
    DateienEintragen();
    // Connected last, so filling the combo and the boxes fires none of the handlers.
    Verbinden();
}

frmSuchen::~frmSuchen() {
    // Closing already did this; a window deleted without closing must not leave its owner
    // disabled or a search running.
    m_lauf->Anhalten();
    m_lauf->Abwarten();
    if (besitzer)
        besitzer->setEnabled(true);
}

void frmSuchen::SteuerelementeAufbauen() {
    m_fraSuchenSprachen = new QGroupBox("Suchen in Datei", this);
    m_fraSuchenSprachen->setObjectName("fraSuchenSprachen");
    auto* dateiRaster = new QGridLayout(m_fraSuchenSprachen);
    dateiRaster->setContentsMargins(6, 4, 6, 4);
    dateiRaster->setVerticalSpacing(2);
    // Eight boxes in a grid of four rows by two columns: n = 6 goes to row 1, column 1.
    for (int n = 1; n <= 8; ++n) {
        QCheckBox* k = kästchen(QString("chkSprachen(%1)").arg(n), "Sprache", m_fraSuchenSprachen);
        m_chkSprachen[size_t(n - 1)] = k;
        dateiRaster->addWidget(k, (n - 1) % 4, (n - 1) / 4);
    }

    m_lblSuchenNach = new QLabel("Suchen nach:", this);
    m_lblSuchenNach->setObjectName("lblSuchenNach");
    m_txtSuchtext = new QLineEdit(this);
    m_txtSuchtext->setObjectName("txtSuchtext");
    m_lblSuchenNach->setBuddy(m_txtSuchtext);
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(m_lblSuchenNach);
    suchzeile->addWidget(m_txtSuchtext, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(m_fraSuchenSprachen);
    links->addLayout(suchzeile);
    links->addStretch(1);

    m_picLogo = new QLabel(this);
    m_picLogo->setObjectName("picLogo");
    m_picLogo->setPixmap(KarteikastenBild(64));
    m_picLogo->setCursor(Qt::PointingHandCursor);
    m_picLogo->setToolTip("Info über Paukwerk");
    m_picLogo->setAccessibleName(m_picLogo->toolTip());
    // Lets eventFilter turn a click on the logo into the About window.
    m_picLogo->installEventFilter(this);

    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addWidget(m_picLogo, 0, Qt::AlignCenter);
    oben->addWidget(SchalterAufbauen(), 0, Qt::AlignTop);

    m_lvwGefunden = new QTreeView(this);
    m_lvwGefunden->setObjectName("lvwGefunden");
    m_lvwGefunden->setModel(m_ergebnisse);
    m_lvwGefunden->setRootIsDecorated(false);
    m_lvwGefunden->setUniformRowHeights(true);
    m_lvwGefunden->setAllColumnsShowFocus(true);
    m_lvwGefunden->setAlternatingRowColors(true);
    m_lvwGefunden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwGefunden->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwGefunden->setTextElideMode(Qt::ElideRight);
    QHeaderView* kopf = m_lvwGefunden->header();
    kopf->setSectionsClickable(true);
    // Hidden until SpalteSortieren sorts a column with index 2 or higher.
    kopf->setSortIndicatorShown(false);
    SortierpfeileAufrichten(kopf);
    kopf->setStretchLastSection(false);
    // The key column exists in the model but is never shown.
    kopf->setSectionHidden(SucheErgebnisse::SpalteSchluessel, true);

    // Runs from 0 to 100, matching SucheLauf::Fortschritt; it is visible only while a search runs.
    m_psbStatus = new QProgressBar(this);
    m_psbStatus->setObjectName("psbStatus");
    m_psbStatus->setRange(0, 100);
    m_psbStatus->setTextVisible(false);
    m_psbStatus->setMaximumHeight(10);
    m_psbStatus->hide();

    m_sbrStatus = new QStatusBar(this);
    m_sbrStatus->setObjectName("sbrStatus");
    m_sbrStatus->setSizeGripEnabled(true);
    m_panel = Klartextlabel({}, m_sbrStatus);
    m_panel->setObjectName("sbrStatusText");
    m_sbrStatus->addWidget(m_panel, 1);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(8, 8, 8, 4);
    inhalt->setSpacing(6);
    inhalt->addLayout(oben);
    inhalt->addWidget(m_lvwGefunden, 1);
    inhalt->addWidget(m_psbStatus);
    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    fenster->addLayout(inhalt, 1);
    fenster->addWidget(m_sbrStatus);
    setMinimumWidth(MindestBreite());
}

// Suchen is the default button but starts disabled until the search text holds more than blanks.
// The other buttons are not auto-default, so Enter in the text field always triggers Suchen.
QWidget* frmSuchen::SchalterAufbauen() {
    m_picSchalter = new QWidget(this);
    m_picSchalter->setObjectName("picSchalter");
    m_cmdSuchen = knopf("cmdSuchen", "Suchen", m_picSchalter);
    m_cmdSuchen->setDefault(true);
    m_cmdSuchen->setEnabled(false);
    m_cmdAbbrechen = knopf("cmdAbbrechen", "Abbrechen", m_picSchalter);
    m_cmdAbbrechen->setAutoDefault(false);
    m_cmdPWZeichentabelle = knopf("cmdPWZeichentabelle", "PW-Zeichentabelle", m_picSchalter);
    m_cmdPWZeichentabelle->setAutoDefault(false);
    m_chkGroßKleinschreibung =
        kästchen("chkGroßKleinschreibung", "Groß-/Kleinschreibung beachten", m_picSchalter);
    m_cboSuchenmodus = new QComboBox(m_picSchalter);
    m_cboSuchenmodus->setObjectName("cboSuchenmodus");

    m_fraSuchenSprache = new QGroupBox("Suchen in der", m_picSchalter);
    m_fraSuchenSprache->setObjectName("fraSuchenSprache");
    m_chkMuttersprache = kästchen("chkMuttersprache", "Muttersprache (Frage)", m_fraSuchenSprache);
    m_chkFremdsprache = kästchen("chkFremdsprache", "Fremdsprache (Antwort)", m_fraSuchenSprache);
    // Both sides start ticked; Verbinden keeps at least one of them ticked.
    m_chkMuttersprache->setChecked(true);
    m_chkFremdsprache->setChecked(true);
    auto* seiten = new QVBoxLayout(m_fraSuchenSprache);
    seiten->setContentsMargins(6, 2, 6, 2);
    seiten->setSpacing(0);
    seiten->addWidget(m_chkMuttersprache);
    seiten->addWidget(m_chkFremdsprache);

    auto* raster = new QGridLayout(m_picSchalter);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setVerticalSpacing(4);
    raster->addWidget(m_cmdSuchen, 0, 0);
    raster->addWidget(m_cmdAbbrechen, 0, 1);
    raster->addWidget(m_cmdPWZeichentabelle, 1, 0, 1, 2);
    raster->addWidget(m_chkGroßKleinschreibung, 2, 0, 1, 2);
    raster->addWidget(m_cboSuchenmodus, 3, 0, 1, 2);
    raster->addWidget(m_fraSuchenSprache, 4, 0, 1, 2);
    return m_picSchalter;
}

// The designed width, but the lesson column no narrower than the default lesson's name needs
// in the list's font: the most common lesson would be cut short otherwise.
int frmSuchen::Spaltenbreite(int Spalte) const {
    const int entworfen = pixel(Spaltenbreiten[size_t(Spalte)]);
    if (Spalte != SucheErgebnisse::SpalteLektion)
        return entworfen;
    // Both sides get the focus-frame margin plus one pixel. Example: with a 2-pixel margin, a
    // 120-pixel lesson name needs 126 pixels, so it wins over a designed 113.
    const int rand =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lvwGefunden) + 1);
    const QFontMetricsF maße(m_lvwGefunden->font());
    return std::max(entworfen,
                    int(std::ceil(maße.horizontalAdvance(Schema::standardLektion()))) + rand);
}

void frmSuchen::Platzieren() {
    // A saved width means the user has sized the window before. Then only the minimum is enforced
    // and the saved geometry decides; otherwise the computed first size is used.
    const bool bemessen =
        !Einstellungen::Lesen(Einstellungen::Allgemein, Fenstername + " - Width").isEmpty();
    // Placed with its size, so that a first size too big for the screen is fitted too.
    FensterPlatzieren(this, Fenstername,
                      bemessen ? minimumSizeHint() : minimumSizeHint().expandedTo(ErsteGröße()));
}

// The designed size leaves the desktop's fonts too little room: a window the user never sized
// shows each card side as wide as its column title and ErsteZeilen rows of results.
QSize frmSuchen::ErsteGröße() const {
    const QHeaderView* kopf = m_lvwGefunden->header();
    const QFontMetrics maße = kopf->fontMetrics();
    // Header margins on both sides plus 24 pixels, added to each card side's title width.
    const int rand = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 24;
    int breite = 0;
    // Card sides count as wide as their titles; every other column counts with the section size
    // set in the constructor.
    for (int s = 0; s < m_ergebnisse->columnCount(); ++s) {
        const int titel = maße.horizontalAdvance(
            m_ergebnisse->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
        breite +=
            s == SucheErgebnisse::SpalteMuttersprache || s == SucheErgebnisse::SpalteFremdsprache
                ? titel + rand
                : kopf->sectionSize(s);
    }
    const int rahmen = 2 * m_lvwGefunden->frameWidth();
    // Header height plus ErsteZeilen rows, each one font height plus 4 pixels, plus the frame on
    // top and bottom.
    const int liste = kopf->sizeHint().height() +
                      ErsteZeilen * (m_lvwGefunden->fontMetrics().height() + 4) + rahmen;
    const QSize mindest = minimumSizeHint();
    // The height takes the window's minimum and swaps the list's own minimum height for the wanted
    // list height.
    return {breite + rahmen + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16,
            mindest.height() - m_lvwGefunden->minimumSizeHint().height() + liste};
}

// The path is kept in the box's "Pfad" property, which Suchen and ErgebnisZeigen read back. The
// box is enabled only when the file exists, opens through m_cSuchDB and passes AufVer2004BTesten;
// an empty path stops at the first test. Only box 1 is ticked, even when it is disabled.
void frmSuchen::DateienEintragen() {
    for (int n = 1; n <= 8; ++n) {
        QCheckBox* k = m_chkSprachen[size_t(n - 1)];
        const QString pfad = Einstellungen::ZuletztGeöffnet(n);
        k->setProperty("Pfad", pfad);
        k->setToolTip(Klartext::Tooltip(pfad));
        k->setText(pfad.isEmpty() ? QStringLiteral("(keine Datei)")
                                  : Klartext::Beschriftung(PfadKürzen(pfad, 30, 9)));
        const bool nutzbar = !pfad.isEmpty() && QFileInfo(pfad).isFile() &&
                             m_cSuchDB->DBOpen(pfad, false) && m_cSuchDB->AufVer2004BTesten();
        k->setEnabled(nutzbar);
        k->setChecked(n == 1);
    }
}

void frmSuchen::Verbinden() {
    // While a run is going the button is "Anhalten" and must stay usable, so edits to the text do
    // not change it.
    connect(m_txtSuchtext, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (!m_lauf->Laeuft())
            m_cmdSuchen->setEnabled(!Text.trimmed().isEmpty());
    });
    // One button for both: it stops a running search or starts a new one.
    connect(m_cmdSuchen, &QPushButton::clicked, this, [this] {
        if (m_lauf->Laeuft())
            m_lauf->Anhalten();
        else
            Suchen();
    });
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdPWZeichentabelle, &QPushButton::clicked, this,
            [this] { ZeichentabelleAnbinden(m_txtSuchtext, true); });
    // Substring mode clears the case tick and solution mode sets it; whole-word mode leaves it as
    // the user had it.
    connect(m_cboSuchenmodus, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (Index == 0)
            m_chkGroßKleinschreibung->setChecked(false);
        else if (Index == 2)
            m_chkGroßKleinschreibung->setChecked(true);
    });
    // At least one side is always searched: taking the last tick ticks the other side.
    for (QCheckBox* box : {m_chkMuttersprache, m_chkFremdsprache}) {
        QCheckBox* andere = box == m_chkMuttersprache ? m_chkFremdsprache : m_chkMuttersprache;
        // clicked comes only from the user, not from setChecked, so re-ticking the other box does
        // not call this handler again.
        connect(box, &QCheckBox::clicked, this, [andere](bool An) {
            if (!An && !andere->isChecked())
                andere->setChecked(true);
        });
    }
    // At least one file is always searched: the last tick cannot be taken.
    for (QCheckBox* box : m_chkSprachen)
        connect(box, &QCheckBox::clicked, this, [this, box](bool An) {
            // clicked arrives after the box has changed. If no box at all is ticked now, disabled
            // ones included, this box is ticked again.
            if (!An && std::none_of(m_chkSprachen.begin(), m_chkSprachen.end(),
                                    [](QCheckBox* k) { return k->isChecked(); }))
                box->setChecked(true);
        });
    connect(m_lvwGefunden->header(), &QHeaderView::sectionClicked, this,
            [this](int Spalte) { SpalteSortieren(Spalte); });
    connect(m_lvwGefunden, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& Index) { ErgebnisZeigen(Index.row()); });
    connect(m_lauf, &SucheLauf::Zwischenstand, this, &frmSuchen::Zwischenstand);
    connect(m_lauf, &SucheLauf::Fertig, this, &frmSuchen::SucheBeendet);
}

qint64 frmSuchen::Treffer() const {
    return m_lauf->Treffer();
}

qint64 frmSuchen::DurchsuchteSeiten() const {
    return m_lauf->DurchsuchteSeiten();
}

void frmSuchen::Statustext(const QString& Text) {
    m_panel->setText(Text);
    // A narrow window cuts the text; the tooltip keeps it whole.
    m_panel->setToolTip(Klartext::Tooltip(Text));
}

// A text rejected by SuchtextFehler only shows the reason in the status bar; no run starts and the
// old results stay.
void frmSuchen::Suchen() {
    const QString fehler = Suche::SuchtextFehler(m_txtSuchtext->text());
    if (!fehler.isEmpty()) {
        Statustext(fehler);
        m_txtSuchtext->setFocus();
        return;
    }
    // Cleared first: the old rows need not be sorted again.
    m_ergebnisse->Leeren();
    // Sorting the now empty model resets the sort column and arrow before new rows arrive.
    SpalteSortieren(SucheErgebnisse::SpalteDateiname);
    m_txtSuchtext->setFocus();

    Suche::Auftrag auftrag;
    auftrag.Suchtext = m_txtSuchtext->text();
    auftrag.Modus = m_cboSuchenmodus->currentIndex();
    auftrag.GrossKleinschreibung = m_chkGroßKleinschreibung->isChecked();
    auftrag.Muttersprache = m_chkMuttersprache->isChecked();
    auftrag.Fremdsprache = m_chkFremdsprache->isChecked();
    // The box names are read here, before the run starts, from the program's own connection.
    auftrag.Fachnamen = Fachnamen();
    // Ticked boxes are searched even when disabled: a missing file then gets its error row.
    QList<SucheLauf::Datei> dateien;
    for (int n = 1; n <= 8; ++n) {
        const QCheckBox* k = m_chkSprachen[size_t(n - 1)];
        if (k->isChecked())
            dateien.append({n, k->property("Pfad").toString(), k->text()});
    }

    // The form switches to running: the bar is reset and shown, and the button becomes "Anhalten",
    // enabled even if the text is blank.
    m_psbStatus->setValue(0);
    m_psbStatus->show();
    m_cmdSuchen->setText("Anhalten");
    m_cmdSuchen->setEnabled(true);
    setCursor(Qt::BusyCursor);
    m_lauf->Starten(auftrag, dateien);
    // Shows the first status at once instead of waiting for the first Zwischenstand signal.
    Zwischenstand();
}

void frmSuchen::Zwischenstand() {
    // After the run has ended this does nothing, so it cannot overwrite the final text set by
    // SucheBeendet.
    if (!m_lauf->Laeuft())
        return;
    m_psbStatus->setValue(m_lauf->Fortschritt());
    const QStringList inArbeit = m_lauf->InArbeit();
    if (!inArbeit.isEmpty())
        Statustext("Suchen in " + inArbeit.join(", ") + "   (" +
                   QString::number(m_lauf->Treffer()) + " gefunden)");
}

void frmSuchen::SucheBeendet() {
    // One "nothing found" row appears only when a completed run matched nothing; a stopped run
    // with no matches leaves the list empty.
    if (m_lauf->Treffer() == 0 && !m_lauf->Abgebrochen())
        m_ergebnisse->Anhängen({Suche::NichtsGefundenZeile()});
    Statustext(Suche::Statustext(m_lauf->Treffer(), m_lauf->DurchsuchteSeiten(),
                                 m_lauf->Abgebrochen(), m_lauf->Uebersprungen()));
    m_psbStatus->hide();
    m_cmdSuchen->setText("Suchen");
    // Back to "Suchen", enabled by the same rule as textChanged uses.
    m_cmdSuchen->setEnabled(!m_txtSuchtext->text().trimmed().isEmpty());
    unsetCursor();
}

// Clicking the column already sorted ascending sorts it descending; any other click sorts
// ascending. Example: clicking column 2 twice gives i = 3, ascending and then descending. The
// arrow shows only for i ≥ 3, that is for columns 2 and up.
void frmSuchen::SpalteSortieren(int Spalte) {
    // Columns count from 1 as the header clicks are remembered.
    const int i = Spalte + 1;
    const Qt::SortOrder reihenfolge =
        i == letzteSortSpalte && m_ergebnisse->SortReihenfolge() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    m_ergebnisse->sort(Spalte, reihenfolge);
    SortierteZeileZeigen();
    letzteSortSpalte = i;
    QHeaderView* kopf = m_lvwGefunden->header();
    kopf->setSortIndicatorShown(i >= 3);
    kopf->setSortIndicator(Spalte, reihenfolge);
}

// Keeps the current row in view after sorting or resizing moved it.
void frmSuchen::SortierteZeileZeigen() {
    const QModelIndex aktuell = m_lvwGefunden->currentIndex();
    if (aktuell.isValid())
        m_lvwGefunden->scrollTo(aktuell);
}

void frmSuchen::ErgebnisZeigen(int Reihe) {
    // Rows outside the model and rows without a key have no card and are ignored.
    if (Reihe < 0 || Reihe >= m_ergebnisse->rowCount())
        return;
    const Suche::Zeile& zeile = m_ergebnisse->Zeile(Reihe);
    if (zeile.Schlüssel().isEmpty())
        return;
    if (zeile.art == Suche::Zeile::Art::Fehler) {
        Dialoge::dienst().Meldung(zeile.Elementtext(), Dialoge::Knöpfe::OK,
                                  Dialoge::Symbol::Information);
        return;
    }
    // Datei is the slot number counted from 1, so it picks the file's box and that box's path.
    const QString pfad = m_chkSprachen.at(size_t(zeile.Datei - 1))->property("Pfad").toString();
    const qint32 nr = zeile.Nr;
    std::optional<QString> text;
    if (Zeilenquelle::IstJetDatei(pfad)) {
        // The engine of the card files cannot open these; they are read as the search read them.
        QString fehler;
        {
            // The hourglass lasts only for the read, not for the message that follows.
            Sanduhr sanduhr;
            text = Suche::KarteText(pfad, nr, &fehler);
        }
        if (!text)
            Dialoge::dienst().Meldung(fehler, Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp);
    } else if (m_cSuchDB->DBOpen(pfad, true)) {
        text = Suche::KarteText(*m_cSuchDB, nr);
    }
    if (text)
        Dialoge::dienst().Meldung(*text, Dialoge::Knöpfe::OK, Dialoge::Symbol::Information);
}

QHash<qint64, QString> frmSuchen::Fachnamen() {
    QHash<qint64, QString> namen;
    // Without an open card file the map stays empty; the same happens when the query returns
    // nothing.
    if (!cDBPW().DBState())
        return namen;
    if (const RowSetPtr fächer = cDBPW().AbfrageStill("SELECT Fachnummer, Fachname FROM Fächer"))
        for (fächer->moveFirst(); !fächer->eof(); fächer->moveNext())
            namen.insert(fächer->value(0).toLongLong(), fächer->value(1).toString());
    return namen;
}

void frmSuchen::reject() {
    // The first Esc only stops the run, and SucheBeendet then restores the form. Esc with no run
    // closes the window.
    if (m_lauf->Laeuft())
        m_lauf->Anhalten();
    else
        close();
}

void frmSuchen::closeEvent(QCloseEvent* Ereignis) {
    // Stopping and waiting run on every close, so the window never goes away while a search is
    // running.
    m_lauf->Anhalten();
    m_lauf->Abwarten();
    // The rest runs only once, even if close is called again, for example after the owner's
    // destroyed handler has already closed the window.
    if (!geschlossen) {
        geschlossen = true;
        FensterplatzSpeichern(this, Fenstername);
        if (besitzer) {
            besitzer->setEnabled(true);
            besitzer->activateWindow();
            besitzer->setFocus();
        }
        // Hands the character table back to the main window.
        ZeichentabelleAnbinden(frmPaukwerk::Hauptfenster(), false);
        m_cSuchDB->DBClose();
    }
    Ereignis->accept();
}

void frmSuchen::resizeEvent(QResizeEvent* Ereignis) {
    QDialog::resizeEvent(Ereignis);
    const int breiteTwips = width() * TwipsProPixel;
    // The logo shows only above 10000 twips, that is from 667 pixels of width.
    m_picLogo->setVisible(breiteTwips > LogoAbBreiteTwips);
    // The two card sides share what the fixed columns leave of the list, so that a narrow
    // window still shows some of each side.
    int fest = 0;
    for (int s = 0; s < int(Spaltenbreiten.size()); ++s)
        fest += Spaltenbreite(s);
    // Each side takes the largest of three values: half the width beyond RestbreiteTwips, half the
    // viewport left after the fixed columns, and 80 pixels. Example: a 1000-pixel window gives
    // (15000 − 7000) / 2 = 4000 twips, which is 266 pixels.
    const int seite = std::max({pixel(std::max(0, breiteTwips - RestbreiteTwips) / 2),
                                (m_lvwGefunden->viewport()->width() - fest) / 2, 80});
    m_lvwGefunden->header()->resizeSection(SucheErgebnisse::SpalteMuttersprache, seite);
    m_lvwGefunden->header()->resizeSection(SucheErgebnisse::SpalteFremdsprache, seite);
    SortierteZeileZeigen();
}

bool frmSuchen::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    // A mouse release on the logo opens the About window and is consumed; every other event goes
    // on to QDialog.
    if (Objekt == m_picLogo && Ereignis->type() == QEvent::MouseButtonRelease) {
        frmAbout::Anzeigen(this);
        return true;
    }
    return QDialog::eventFilter(Objekt, Ereignis);
}
