/*
 * Shows the cards of the open card file in a table, filtered by box, lesson and learning
 * direction, and sorted by clicking a column header. The toolbar buttons and the grid's keys
 * change the filter state in zustand, and KarteikartenEinlesen rebuilds the query from it, reloads
 * the model, restores the selection, measures the columns and updates the status text. While the
 * window is open the main window is disabled; closeEvent enables it again and resets its mode.
 * Editing runs in a separate edit dialog whose signal writes the change and reloads. The listing
 * can be exported to a temporary file that is then opened, or saved as a text file the user names.
 */
#include "browse/frmAuflisten.h"

#include "browse/AuflistenDokument.h"
#include "browse/AuflistenExport.h"
#include "browse/AuflistenModell.h"
#include "browse/AuflistenTextdatei.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/Pfade.h"
#include "common/Sanduhr.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "entry/Lektionen.h"
#include "entry/frmBearbeiten.h"
#include "entry/frmLektion.h"
#include "inputaids/frmZeichentabelle.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/Hilfe.h"
#include "peripheral/frmAbout.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Object name of the window and the key under which its placement is read and saved.
const QString Fenstername = QStringLiteral("frmAuflisten");
// Designed sizes are in twips and become pixels by integer division, e.g. 12000 twips give 800 px.
constexpr int TwipsProPixel = 15;

// Designed column widths in twips; the two sides share what is left.
constexpr int Spaltenbreite[Auflisten::AnzahlSpalten] = {550,  1200, 1000, 0,  0,
                                                         1700, 1700, 400,  400};

// schlüssel becomes the action's object name and picks its picture; tag is stored as the action's
// data and decides what KnopfGeklickt does, and a tag that reads as an integer makes the button a
// box filter.
struct Knopfentwurf {
    const char* schlüssel;
    const char* tag;
    const char* tooltip;
};

// Toolbar order; "-1" reads as an integer too, so "AlleFächer" is a box filter meaning every box.
const Knopfentwurf Knöpfe[] = {
    {"Lektion", "Lektion", "Nur bestimmte Lektionen anzeigen..."},
    {"0 Fach", "0", "Nur Eingabefach anzeigen"},
    {"1 Fach", "1", "Nur Lernfach 1 anzeigen"},
    {"2 Fach", "2", "Nur Lernfach 2 anzeigen"},
    {"3 Fach", "3", "Nur Lernfach 3 anzeigen"},
    {"4 Fach", "4", "Nur Lernfach 4 anzeigen"},
    {"5 Fach", "5", "Nur Lernfach 5 anzeigen"},
    {"6 Fach", "6", "Nur Lexikon anzeigen"},
    {"AlleFächer", "-1", "Alle Fächer anzeigen"},
    {"Löschen", "Löschen", "Markierte Karteikarte löschen"},
    {"Bearbeiten", "Bearbeiten", "Markierte Karteikarte bearbeiten"},
    {"Verschieben", "Verschieben", "Karteikarte ins Eingabefach zurück schieben"},
    {"Editor", "Editor", "Auswahl mit Texteditor starten"},
    {"Word", "Word", "Auswahl mit Word starten"},
    {"Textdatei", "Textdatei", "Als Textdatei speichern..."},
    {"Hilfe", "Hilfe", "Hilfe zum auflisten von Karteikarten..."},
    {"Info", "Info", "Info über Paukwerk"},
};

// The toolbar pictures, drawn at run time like the main window's.
QIcon bild(const QString& Schlüssel) {
    // Same size as the toolbar's icon size, so the picture is not scaled.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    QFont schrift = m.font();
    schrift.setBold(true);
    // A sheet of paper outline, shared by the sheet-based pictures.
    auto blatt = [&](const QColor& Farbe) {
        m.setPen(QPen(Qt::darkGray, 1.5));
        m.setBrush(Farbe);
        m.drawRoundedRect(QRectF(5.5, 3.5, 21, 25), 2, 2);
    };
    // Four text lines on the sheet, at y 10, 14, 18 and 22.
    auto zeilen = [&] {
        m.setPen(QPen(QColor(90, 90, 90), 1.5));
        for (int y = 10; y <= 22; y += 4)
            m.drawLine(QPointF(9, y), QPointF(23, y));
    };
    // A blue disc with one white character, for help and info.
    auto kreis = [&](const QString& Zeichen) {
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(30, 90, 190));
        m.drawEllipse(QRectF(3, 3, 26, 26));
        schrift.setPixelSize(20);
        m.setFont(schrift);
        m.setPen(Qt::white);
        m.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, Zeichen);
    };
    // Keys such as "3 Fach" start with the box digit and end in "Fach"; "AlleFächer" starts with a
    // letter, so toInt fails there and it takes its own branch.
    bool zahl = false;
    const int fach = Schlüssel.left(1).toInt(&zahl);
    if (zahl && Schlüssel.endsWith("Fach")) {
        // The input box 0 is green, box 6 brown, the learning boxes yellow.
        const QColor farbe = fach == 0   ? QColor(120, 190, 120)
                             : fach == 6 ? QColor(170, 140, 90)
                                         : QColor(240, 215, 120);
        m.setPen(QPen(Qt::darkGray, 1.5));
        m.setBrush(farbe);
        m.drawRoundedRect(QRectF(3.5, 6.5, 25, 20), 3, 3);
        schrift.setPixelSize(17);
        m.setFont(schrift);
        m.setPen(Qt::black);
        m.drawText(QRectF(3.5, 6.5, 25, 20), Qt::AlignCenter, QString::number(fach));
    } else if (Schlüssel == "AlleFächer") {
        // Three boxes drawn back to front, the back one darkest: i = 2 uses darker(124), i = 0
        // darker(100), which is unchanged.
        for (int i = 2; i >= 0; --i) {
            m.setPen(QPen(Qt::darkGray, 1.5));
            m.setBrush(QColor(240, 215, 120).darker(100 + 12 * i));
            m.drawRoundedRect(QRectF(3.5 + 3 * i, 12.5 - 4 * i, 19, 15), 2, 2);
        }
    } else if (Schlüssel == "Lektion") {
        blatt(QColor(200, 225, 250));
        zeilen();
        // A green check mark over the lower right of the sheet.
        m.setPen(QPen(QColor(0, 140, 0), 3));
        m.drawLine(QPointF(17, 24), QPointF(21, 28));
        m.drawLine(QPointF(21, 28), QPointF(29, 16));
    } else if (Schlüssel == "Löschen") {
        m.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(8, 8), QPointF(24, 24));
        m.drawLine(QPointF(24, 8), QPointF(8, 24));
    } else if (Schlüssel == "Bearbeiten") {
        blatt(Qt::white);
        zeilen();
        m.setPen(QPen(QColor(210, 120, 20), 5, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(14, 24), QPointF(27, 8));
        m.setPen(QPen(Qt::black, 2));
        m.drawLine(QPointF(11, 28), QPointF(13, 25));
    } else if (Schlüssel == "Verschieben") {
        m.setPen(QPen(QColor(30, 120, 30), 4, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(28, 16), QPointF(8, 16));
        m.drawLine(QPointF(8, 16), QPointF(15, 9));
        m.drawLine(QPointF(8, 16), QPointF(15, 23));
    } else if (Schlüssel == "Editor") {
        blatt(Qt::white);
        zeilen();
    } else if (Schlüssel == "Word") {
        blatt(Qt::white);
        m.setPen(QPen(QColor(30, 70, 160), 1.5));
        m.drawLine(QPointF(16, 8), QPointF(16, 25));
        for (int y = 8; y <= 25; y += 4)
            m.drawLine(QPointF(8, y), QPointF(24, y));
    } else if (Schlüssel == "Textdatei") {
        blatt(Qt::white);
        zeilen();
        m.setPen(QPen(QColor(30, 120, 30), 4, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(24, 14), QPointF(24, 28));
        m.drawLine(QPointF(24, 28), QPointF(19, 23));
        m.drawLine(QPointF(24, 28), QPointF(29, 23));
    } else if (Schlüssel == "Hilfe") {
        kreis("?");
    } else if (Schlüssel == "Info") {
        kreis("i");
    }
    // A key with no branch gets the empty transparent picture.
    return QIcon(p);
}

// Truncates, e.g. 550 twips give 36 px.
int px(int Twips) {
    return Twips / TwipsProPixel;
}

} // namespace

// 800 by 266 pixels.
QSize frmAuflisten::MindestGröße() {
    return {px(12000), px(4000)};
}

// The window deletes itself on close (WA_DeleteOnClose), so the returned pointer is valid only
// until then; Starten gives the first load after the window is shown.
frmAuflisten* frmAuflisten::Anzeigen(frmPaukwerk* Hauptfenster) {
    auto* fenster = new frmAuflisten(Hauptfenster);
    ÜberBesitzerZeigen(fenster, Hauptfenster);
    fenster->Starten();
    return fenster;
}

// The edit dialog is created only with a main window, since it needs that window's cVergleich;
// every use of m_fBearbeiten checks it first.
frmAuflisten::frmAuflisten(frmPaukwerk* Hauptfenster) : haupt(Hauptfenster) {
    setObjectName(Fenstername);
    setAttribute(Qt::WA_DeleteOnClose);
    if (haupt)
        haupt->ModusSetzen(0, ModusAuflisten);
    SteuerelementeAufbauen();
    m_fLektion = new frmLektion(this);
    connect(m_fLektion, &frmLektion::CheckChange, this, &frmAuflisten::LektionenGeändert);
    connect(m_fLektion, &frmLektion::ButtonClickOK, this,
            [this](QCheckBox*, QListWidget*) { LektionFilterGeschlossen(); });
    if (haupt) {
        m_fBearbeiten = new frmBearbeiten(haupt->cVergleich());
        connect(m_fBearbeiten, &frmBearbeiten::Karteikarte, this,
                &frmAuflisten::KarteikarteGeändert);
        connect(m_fBearbeiten, &frmBearbeiten::FormUnload, this, &frmAuflisten::BearbeitenBeendet);
    }
    setMinimumSize(MindestGröße());
    const Einstellungen::Fensterplatz platz = Einstellungen::FensterplatzLesen(Fenstername);
    // The saved size is in twips; it never goes below the minimum size.
    resize(QSize(px(platz.Width), px(platz.Height)).expandedTo(MindestGröße()));
    FensterPlatzieren(this, Fenstername);
    // Kept disabled until closeEvent enables it again.
    if (haupt)
        haupt->setEnabled(false);
}

// m_fBearbeiten stays null without a main window, and deleting null does nothing.
frmAuflisten::~frmAuflisten() {
    delete m_fBearbeiten;
}

void frmAuflisten::SteuerelementeAufbauen() {
    WerkzeugleisteAufbauen();

    // Two tabs, one per learning direction; their captions are set in Starten because they depend
    // on the set direction.
    m_tbsLernrichtung = new QTabBar;
    m_tbsLernrichtung->setObjectName("tbsLernrichtung");
    m_tbsLernrichtung->setToolTip("Nach Lernrichtung und Lernfach filtern");
    m_tbsLernrichtung->setExpanding(false);
    m_tbsLernrichtung->addTab(QString());
    m_tbsLernrichtung->addTab(QString());
    // Connected after the tabs are added, so adding them triggers no load.
    connect(m_tbsLernrichtung, &QTabBar::currentChanged, this, &frmAuflisten::RichtungGewählt);

    modell = new AuflistenModell(this);
    m_dbgAuflisten = new QTableView;
    m_dbgAuflisten->setObjectName("dbgAuflisten");
    m_dbgAuflisten->setModel(modell);
    m_dbgAuflisten->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgAuflisten->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgAuflisten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgAuflisten->setWordWrap(false);
    m_dbgAuflisten->setAlternatingRowColors(true);
    m_dbgAuflisten->verticalHeader()->hide();
    // Rows of one height need no measuring, whatever the number of cards.
    m_dbgAuflisten->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgAuflisten->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_dbgAuflisten->horizontalHeader()->setHighlightSections(false);
    m_dbgAuflisten->horizontalHeader()->setSectionsClickable(true);
    SortierpfeileAufrichten(m_dbgAuflisten->horizontalHeader());
    // Keys pressed in the grid pass through eventFilter first.
    m_dbgAuflisten->installEventFilter(this);
    connect(m_dbgAuflisten->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmAuflisten::Sortieren);
    connect(m_dbgAuflisten, &QTableView::doubleClicked, this, [this] { KarteikarteBearbeiten(); });
    // Moving the current row enables or disables the card buttons and renews the status text.
    connect(m_dbgAuflisten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { StatusAktualisieren(); });

    auto* mitte = new QWidget;
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(m_tbsLernrichtung);
    spalte->addWidget(m_dbgAuflisten, 1);
    setCentralWidget(mitte);

    auto* status = new QStatusBar;
    status->setObjectName("sbrStatus");
    status->setSizeGripEnabled(true);
    m_panel = Klartextlabel();
    m_panel->setObjectName("Panel1");
    // A long lesson note must not widen the window.
    m_panel->setMinimumWidth(1);
    status->addWidget(m_panel, 1);
    // Shown in place of the status text while the listing is exported.
    m_psbStatus = new QProgressBar;
    m_psbStatus->setObjectName("psbStatus");
    m_psbStatus->setRange(0, 100);
    m_psbStatus->setTextVisible(false);
    m_psbStatus->hide();
    status->addWidget(m_psbStatus, 1);
    setStatusBar(status);
}

void frmAuflisten::WerkzeugleisteAufbauen() {
    auto* leiste = new QToolBar;
    leiste->setObjectName("tbrAuflisten");
    leiste->setIconSize(QSize(32, 32));
    leiste->setMovable(false);
    leiste->setFloatable(false);
    leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, leiste);
    // Exclusive, so exactly one box filter button is checked at a time.
    fachfilter = new QActionGroup(this);
    fachfilter->setExclusive(true);
    for (const Knopfentwurf& k : Knöpfe) {
        const QString schlüssel = QString::fromUtf8(k.schlüssel);
        // The button shows only its picture; the text names it for screen readers.
        auto* knopf = leiste->addAction(bild(schlüssel), QString::fromUtf8(k.tooltip));
        knopf->setObjectName(schlüssel);
        knopf->setData(QString::fromUtf8(k.tag));
        knopf->setToolTip(QString::fromUtf8(k.tooltip));
        bool istFach = false;
        // Parsed only to learn whether the tag is a number.
        QString::fromUtf8(k.tag).toInt(&istFach);
        if (istFach) {
            knopf->setCheckable(true);
            fachfilter->addAction(knopf);
        }
        if (schlüssel == "Textdatei")
            knopf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        if (schlüssel == "AlleFächer" || schlüssel == "Verschieben" || schlüssel == "Textdatei")
            leiste->addSeparator();
        // Each action carries its own pointer into KnopfGeklickt, which dispatches by the data
        // tag.
        connect(knopf, &QAction::triggered, this, [this, knopf] { KnopfGeklickt(knopf); });
    }
}

// Finds the action by the object name set from schlüssel; an unknown name gives null.
QAction* frmAuflisten::Knopf(const QString& Schlüssel) const {
    return findChild<QAction*>(Schlüssel);
}

// Tab 0 shows the set learning direction d, tab 1 the other one (1 becomes 0, anything else 1):
// with d = 1, tab 1 lists direction 0. setChecked emits no triggered signal, so KnopfGeklickt is
// called directly and does the first load with every box.
void frmAuflisten::Starten() {
    setWindowTitle(Klartext::Fenstertitel(Auflisten::Fenstertitel()));
    const int d = Einstellungen::Aktuell().Lernrichtung;
    zustand.ListenRichtung = qint16(d);
    m_tbsLernrichtung->setTabText(0, Klartext::Beschriftung(Auflisten::Registertext(d, true)));
    m_tbsLernrichtung->setTabText(
        1, Klartext::Beschriftung(Auflisten::Registertext(d == 1 ? 0 : 1, false)));
    m_tbsLernrichtung->setCurrentIndex(0);
    zustand.Sortierung = "Nr ASC";
    Knopf("AlleFächer")->setChecked(true);
    KnopfGeklickt(Knopf("AlleFächer"));
}

frmBearbeiten* frmAuflisten::fBearbeiten() const {
    return m_fBearbeiten;
}

// -1 when the grid has no current cell.
int frmAuflisten::AktuelleZeile() const {
    const QModelIndex aktuell = m_dbgAuflisten->currentIndex();
    return aktuell.isValid() ? aktuell.row() : -1;
}

QString frmAuflisten::Statustext() const {
    return m_panel->text();
}

QString frmAuflisten::Spaltentitel(int Spalte) const {
    return modell->headerData(Spalte, Qt::Horizontal, Qt::DisplayRole).toString();
}

// An index out of range clears the current cell; otherwise the native-word cell of that row
// becomes current and is scrolled into view.
void frmAuflisten::ZeileWählen(int Zeile) {
    if (Zeile < 0 || Zeile >= modell->rowCount()) {
        m_dbgAuflisten->setCurrentIndex({});
        return;
    }
    const QModelIndex index = modell->index(Zeile, Auflisten::SpalteMutterwort);
    m_dbgAuflisten->setCurrentIndex(index);
    m_dbgAuflisten->scrollTo(index);
}

// Row and card number are taken before the reload, since the model changes. If the query fails the
// old rows stay and nothing below runs. PositionBehalten keeps the row index, clamped to the new
// last row, so after a delete the next card takes its place (an empty list gives -1 and clears);
// NrBehalten finds the same card by its number; otherwise row 0 is chosen only when the window is
// visible and enabled.
void frmAuflisten::KarteikartenEinlesen(bool NrBehalten, bool PositionBehalten) {
    Sanduhr sanduhr;
    const int zeile = AktuelleZeile();
    // 0 when the number is not kept or no row is current.
    const qint32 nr = NrBehalten && zeile >= 0 ? modell->Nr(zeile) : 0;
    RowSetPtr karten = cDBPW().RSOpen(Auflisten::Abfrage(zustand));
    if (cDBPW().AktionFehlgeschlagen() || !karten)
        return;
    modell->Laden(karten, zustand.SortSpalte, Auflisten::Absteigend(zustand));
    // Until the first successful load, StatusAktualisieren, Spaltenbreiten and Sortieren do
    // nothing.
    geladen = true;
    KopfAktualisieren();
    if (PositionBehalten)
        ZeileWählen(std::min(zeile, modell->rowCount() - 1));
    else if (NrBehalten)
        ZeileWählen(modell->Zeile(nr));
    else if (modell->rowCount() > 0 && isVisible() && isEnabled()) {
        m_dbgAuflisten->setFocus();
        ZeileWählen(0);
    } else
        ZeileWählen(-1);
    // Content widths of the fixed columns are measured once per load and kept in inhaltsbreite, so
    // a resize does not scan the rows again.
    for (int spalte : {Auflisten::SpalteNr, Auflisten::SpalteLektion, Auflisten::SpalteFach,
                       Auflisten::SpalteEingabedatum, Auflisten::SpalteZuletztGelernt,
                       Auflisten::SpalteRichtig, Auflisten::SpalteFalsch})
        inhaltsbreite[size_t(spalte)] = Inhaltsbreite(spalte);
    Spaltenbreiten();
    StatusAktualisieren();
}

// Captions and the sort mark for the current state.
void frmAuflisten::KopfAktualisieren() {
    // Captions come from Auflisten::Spaltentitel for the current state; the sort mark is hidden
    // while SortFolge is empty.
    QStringList titel;
    for (int i = 0; i < modell->columnCount(); ++i)
        titel << Auflisten::Spaltentitel(i, modell->Spaltenname(i), zustand);
    modell->setTitel(titel);
    QHeaderView* kopf = m_dbgAuflisten->horizontalHeader();
    kopf->setSortIndicatorShown(!zustand.SortFolge.isEmpty());
    kopf->setSortIndicator(zustand.SortSpalte, Auflisten::Absteigend(zustand) ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
}

// Nothing to do before the first load.
void frmAuflisten::StatusAktualisieren() {
    if (!geladen)
        return;
    const int zeile = AktuelleZeile();
    for (const char* name : {"Löschen", "Bearbeiten", "Editor", "Word"})
        Knopf(QString::fromUtf8(name))->setEnabled(zeile >= 0);
    // Moving back to the input box is offered only for a card in the box named FachName(6).
    Knopf("Verschieben")
        ->setEnabled(zeile >= 0 && modell->Wert(zeile, "Fachname").toString() == FachName(6));
    // Saves the listed cards, whichever is selected.
    Knopf("Textdatei")->setEnabled(modell->rowCount() > 0);
    m_panel->setText(Auflisten::StatusText(zustand, modell->rowCount()));
}

// The width a column needs for its widest value in the grid's font; a long lesson name gets at
// most a third of the window.
int frmAuflisten::Inhaltsbreite(int Spalte) const {
    // Date columns measure a sample date pattern, lesson and box columns their widest text capped
    // at a third of the window, the number columns their largest number plus a space; 12 pixels
    // padding are added, so a 900 px window caps the lesson column at 312 px.
    const QFontMetrics zelle = m_dbgAuflisten->fontMetrics();
    int text = 0;
    if (Spalte == Auflisten::SpalteEingabedatum || Spalte == Auflisten::SpalteZuletztGelernt) {
        text = zelle.horizontalAdvance("00.00.0000 00:00");
    } else if (Spalte == Auflisten::SpalteLektion || Spalte == Auflisten::SpalteFach) {
        for (const QString& w : modell->Texte(Spalte))
            text = std::max(text, zelle.horizontalAdvance(w));
        text = std::min(text, width() / 3);
    } else {
        text = zelle.horizontalAdvance(QString::number(modell->GrößteZahl(Spalte)) + " ");
    }
    return text + 12;
}

// The width of a column's caption with the sort mark.
int frmAuflisten::Titelbreite(int Spalte) const {
    // 16 pixels more only for the column carrying the sort mark.
    const QFontMetrics kopf = m_dbgAuflisten->horizontalHeader()->fontMetrics();
    return kopf.horizontalAdvance(Spaltentitel(Spalte)) + 12 +
           (zustand.SortSpalte == Spalte && !zustand.SortFolge.isEmpty() ? 16 : 0);
}

void frmAuflisten::Spaltenbreiten() {
    // Returns before the model has its columns.
    if (!geladen || modell->columnCount() < Auflisten::AnzahlSpalten)
        return;
    QHeaderView* kopf = m_dbgAuflisten->horizontalHeader();
    int belegt = 0;
    // Each fixed column gets the largest of its designed, content and caption widths; the designed
    // width 0 leaves the choice to content and caption.
    for (int i = 0; i < Auflisten::AnzahlSpalten; ++i) {
        if (i == Auflisten::SpalteMutterwort || i == Auflisten::SpalteFremdwort)
            continue;
        const int breite =
            std::max({px(Spaltenbreite[i]), inhaltsbreite[size_t(i)], Titelbreite(i)});
        kopf->resizeSection(i, breite);
        belegt += breite;
    }
    // The two sides share what the viewport leaves, at least 80 each: a 1000 px viewport with 600
    // px taken gives 200 each; with 900 px taken each gets 80 and the grid scrolls sideways.
    const int seite = std::max(80, (m_dbgAuflisten->viewport()->width() - belegt) / 2);
    kopf->resizeSection(Auflisten::SpalteMutterwort, seite);
    kopf->resizeSection(Auflisten::SpalteFremdwort, seite);
}

void frmAuflisten::resizeEvent(QResizeEvent* Ereignis) {
    QMainWindow::resizeEvent(Ereignis);
    // Only the split changes here; the content widths stay those measured at the last load.
    Spaltenbreiten();
}

// A numeric tag sets the box filter (-1 for every box) and reloads with the first row chosen;
// every other tag starts its action.
void frmAuflisten::KnopfGeklickt(QAction* Knopf) {
    const QString tag = Knopf->data().toString();
    bool istFach = false;
    const int fach = tag.toInt(&istFach);
    if (istFach) {
        zustand.FachFilter = qint16(fach);
        KarteikartenEinlesen(false, false);
    } else if (tag == "Lektion") {
        m_fLektion->ShowFiltern(this);
    } else if (tag == "Löschen") {
        KarteikarteLöschen();
    } else if (tag == "Bearbeiten") {
        KarteikarteBearbeiten();
    } else if (tag == "Verschieben") {
        InsEingabefachZurückschieben();
    } else if (tag == "Editor") {
        EditorAusgabe();
    } else if (tag == "Word") {
        WordAusgabe();
    } else if (tag == "Textdatei") {
        TextdateiSpeichern();
    } else if (tag == "Hilfe") {
        HilfeAnzeigen("Karteikarten auflisten.htm");
    } else if (tag == "Info") {
        frmAbout::Anzeigen(this);
    }
}

// The grid reorders the rows it has; the selected card stays selected.
void frmAuflisten::Sortieren(int Spalte) {
    if (!geladen)
        return;
    Sanduhr sanduhr;
    // The state gets the new sort column and direction; the model reorders the rows it holds
    // without a new query, and the column widths follow because the caption's sort mark moves.
    Auflisten::Sortieren(zustand, Spalte, modell->Spaltenname(Spalte));
    modell->Sortieren(zustand.SortSpalte, Auflisten::Absteigend(zustand));
    KopfAktualisieren();
    Spaltenbreiten();
    if (AktuelleZeile() >= 0)
        m_dbgAuflisten->scrollTo(m_dbgAuflisten->currentIndex());
}

void frmAuflisten::RichtungGewählt(int Register) {
    // QTabBar reports -1 when it has no current tab.
    if (Register < 0)
        return;
    const int d = Einstellungen::Aktuell().Lernrichtung;
    // Same mapping as in Starten: tab 0 the set direction, tab 1 the other.
    zustand.ListenRichtung = qint16(Register == 0 ? d : (d == 1 ? 0 : 1));
    KarteikartenEinlesen(true, false);
}

// Collects the texts of the checked lessons and reloads with that filter.
void frmAuflisten::LektionenGeändert(QListWidget* Liste) {
    QStringList angekreuzt;
    for (int i = 0; i < Liste->count(); ++i)
        if (Liste->item(i)->checkState() == Qt::Checked)
            angekreuzt << Liste->item(i)->text();
    Auflisten::LektionenFiltern(zustand, angekreuzt);
    KarteikartenEinlesen(false, false);
}

// Closing the lesson dialog with OK drops the lesson filter and reloads.
void frmAuflisten::LektionFilterGeschlossen() {
    Auflisten::LektionFilterAufheben(zustand);
    KarteikartenEinlesen(false, false);
    if (haupt)
        haupt->ModusSetzen(0, ModusAuflisten);
}

// Asks first; the reload keeps the row position, so the following card becomes current.
void frmAuflisten::KarteikarteLöschen() {
    const int zeile = AktuelleZeile();
    if (zeile < 0)
        return;
    const QString frage = Auflisten::Löschfrage(modell->Wert(zeile, "Mutterwort").toString(),
                                                modell->Wert(zeile, "Fremdwort").toString());
    if (Dialoge::dienst().Meldung(frage, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Ausruf) !=
        Dialoge::Antwort::Ja)
        return;
    cDBPW().Execute(Auflisten::LöschAnweisung(modell->Nr(zeile)));
    KarteikartenEinlesen(false, true);
}

// The reload keeps the same card by its number.
void frmAuflisten::InsEingabefachZurückschieben() {
    const int zeile = AktuelleZeile();
    if (zeile < 0)
        return;
    const QString frage = Auflisten::Verschiebefrage(zustand.ListenRichtung,
                                                     modell->Wert(zeile, "Mutterwort").toString(),
                                                     modell->Wert(zeile, "Fremdwort").toString());
    if (Dialoge::dienst().Meldung(frage, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage,
                                  "Paukwerk", 170) != Dialoge::Antwort::Ja)
        return;
    cDBPW().Execute(Auflisten::VerschiebeAnweisung(zustand.ListenRichtung, modell->Nr(zeile)));
    KarteikartenEinlesen(true, false);
}

// m_fBearbeiten exists only with a main window, so haupt is set here. The listing stays disabled
// until BearbeitenBeendet, and the values as read go with the new ones to ÄnderungSpeichern.
void frmAuflisten::KarteikarteBearbeiten() {
    const int zeile = AktuelleZeile();
    if (zeile < 0 || !m_fBearbeiten)
        return;
    haupt->ModusSetzen(0, ModusBearbeiten);
    setEnabled(false);
    bearbeitetGelesen = {modell->Wert(zeile, "Mutterwort"), modell->Wert(zeile, "Fremdwort")};
    m_fBearbeiten->ShowDialog(this, modell->Nr(zeile), modell->Wert(zeile, "Mutterwort").toString(),
                              modell->Wert(zeile, "Fremdwort").toString(),
                              modell->Wert(zeile, "Lektion").toString());
}

void frmAuflisten::KarteikarteGeändert(qint32 Nr, const QString& Mutterwort,
                                       const QString& Fremdwort, const QString& Lektion) {
    // A lesson that is gone (deleted meanwhile) gives no number; the card then keeps its
    // lesson instead of losing it.
    if (Auflisten::ÄnderungSpeichern(cDBPW(), Nr, bearbeitetGelesen, Mutterwort, Fremdwort,
                                     LektionNr(Lektion)) == Kartenschreiben::Verändert)
        AbgewiesenMelden(Nr);
    KarteikartenEinlesen(true, false);
}

// Another running Paukwerk changed or deleted the card while it was edited: the user must know
// that the change went nowhere.
void frmAuflisten::AbgewiesenMelden(qint32 Nr) {
    // No row with this number means the card was deleted; if the count itself fails no message is
    // shown.
    const bool gelöscht = cDBPW().SelectCount("Karteikarten", "Nr = " + QString::number(Nr)) == 0;
    if (cDBPW().AktionFehlgeschlagen())
        return;
    Dialoge::dienst().Meldung(gelöscht ? QString("Diese Karteikarte ist nicht mehr in der Kartei; "
                                                 "die Änderung wurde nicht gespeichert.")
                                       : KarteVerändertMeldung,
                              Dialoge::Knöpfe::OK, Dialoge::Symbol::Ausruf);
}

// The edit dialog has closed: the listing takes input again and the grid gets focus.
void frmAuflisten::BearbeitenBeendet() {
    if (haupt)
        haupt->ModusSetzen(0, ModusAuflisten);
    setEnabled(true);
    activateWindow();
    m_dbgAuflisten->setFocus();
}

void frmAuflisten::EditorAusgabe() {
    Ausgeben("Auflisten.txt", "Textdateien");
}

void frmAuflisten::WordAusgabe() {
    Ausgeben("Auflisten.odt", "Textdokumente");
}

// Needs a current row, yet the list is built from every row of the model before the selection
// moves to the last row. The default error names the temporary folder and is shown when no export
// folder is found; the writers can replace it. Only the document export reports progress to the
// bar.
void frmAuflisten::Ausgeben(const QString& Dateiname, const QString& Art) {
    if (AktuelleZeile() < 0)
        return;
    Sanduhr sanduhr;
    const AuflistenExport::Liste liste =
        AuflistenExport::AusModell(*modell, windowTitle(), Statustext());
    ZeileWählen(modell->rowCount() - 1);
    const QString ordner = AuflistenExport::Exportordner();
    const QString pfad = ordner + "/" + Dateiname;
    QString fehler = "Im Ordner für temporäre Dateien (" + QDir::tempPath() +
                     ") kann nichts gespeichert werden.";
    FortschrittZeigen(true);
    const bool geschrieben =
        !ordner.isEmpty() &&
        (Dateiname.endsWith(".odt")
             ? AuflistenExport::DokumentSchreiben(liste, pfad, &fehler,
                                                  [this](int Prozent) { Fortschritt(Prozent); })
             : AuflistenExport::Schreiben(pfad, AuflistenExport::EditorText(liste), &fehler));
    FortschrittZeigen(false);
    // The wait cursor is reset before any message box appears.
    Sanduhr::zurücksetzen();
    if (!geschrieben) {
        Dialoge::dienst().Meldung("Die Auflistung konnte nicht gespeichert werden:\r" + fehler,
                                  Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp);
        return;
    }
    // An empty reason from the opener means no program is set up for that kind of file; either way
    // the message names where the file is.
    AuflistenExport::Öffnen(pfad, [pfad, Art](const QString& Grund) {
        const QString satz = Grund.isEmpty()
                                 ? "Es ist kein Programm eingerichtet, das " + Art + " öffnet."
                                 : "Die Auflistung konnte nicht geöffnet werden (" + Grund + ").";
        Dialoge::dienst().Meldung(satz + "\rDie Auflistung ist hier gespeichert:\r" + pfad,
                                  Dialoge::Knöpfe::OK, Dialoge::Symbol::Ausruf);
    });
}

// Swaps the status text for the bar, which starts at 0.
void frmAuflisten::FortschrittZeigen(bool Ein) {
    m_psbStatus->setValue(0);
    m_psbStatus->setVisible(Ein);
    m_panel->setVisible(!Ein);
}

// The window keeps painting while a long export runs; what the user clicks waits.
void frmAuflisten::Fortschritt(int Prozent) {
    m_psbStatus->setValue(Prozent);
    // Lets paint and timer events through while user input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Saves every listed card; the folder falls back to the home folder.
void frmAuflisten::TextdateiSpeichern() {
    if (modell->rowCount() == 0)
        return;
    QString ordner = Pfade::Kartenordner();
    if (ordner.isEmpty())
        ordner = QDir::homePath();
    QString pfad = Dialoge::dienst().DateiSpeichern(
        {"Als Textdatei speichern", ordner, KarteiName() + ".txt", "Textdateien (*.txt)|*.txt|"});
    if (pfad.isEmpty())
        return;
    // The dialog asked only about the name as typed.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += ".txt";
        if (QFileInfo::exists(pfad) &&
            Dialoge::dienst().Meldung(
                "Die Datei '" + pfad + "' ist schon vorhanden.\r\rSoll sie ersetzt werden?",
                Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage) != Dialoge::Antwort::Ja)
            return;
    }
    Sanduhr sanduhr;
    const AuflistenExport::Liste liste =
        AuflistenExport::AusModell(*modell, windowTitle(), Statustext());
    // The two side captions are passed so the file names the sides as the grid's headers do.
    const QByteArray inhalt = AuflistenExport::Textdatei(
        liste, Spaltentitel(Auflisten::SpalteMutterwort), Spaltentitel(Auflisten::SpalteFremdwort));
    QString fehler;
    if (!AuflistenExport::Schreiben(pfad, inhalt, &fehler))
        Dialoge::dienst().Meldung("Die Textdatei '" + pfad +
                                      "' konnte nicht gespeichert werden:\r" + fehler,
                                  Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp);
}

void frmAuflisten::keyPressEvent(QKeyEvent* Ereignis) {
    // closeEvent may still refuse while a card is being edited.
    if (Ereignis->key() == Qt::Key_Escape)
        close();
    else
        QMainWindow::keyPressEvent(Ereignis);
}

bool frmAuflisten::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Objekt == m_dbgAuflisten && Ereignis->type() == QEvent::KeyPress) {
        // F3 opens the lesson filter, Delete deletes the current card, F4, Return and Enter edit
        // it; these keys are consumed, others go on to the grid.
        switch (static_cast<QKeyEvent*>(Ereignis)->key()) {
        case Qt::Key_F3:
            m_fLektion->ShowFiltern(this);
            return true;
        case Qt::Key_Delete:
            KarteikarteLöschen();
            return true;
        case Qt::Key_F4:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            KarteikarteBearbeiten();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(Objekt, Ereignis);
}

void frmAuflisten::closeEvent(QCloseEvent* Ereignis) {
    // While a card is being edited the listing waits for the edit dialog.
    if (m_fBearbeiten && m_fBearbeiten->isVisible()) {
        Ereignis->ignore();
        return;
    }
    // The placement is saved before the main window is given back its mode, input, character table
    // link and box buttons; WA_DeleteOnClose then deletes the window.
    FensterplatzSpeichern(this, Fenstername);
    if (haupt) {
        haupt->ModusSetzen(0, ModusStopp);
        haupt->setEnabled(true);
        haupt->activateWindow();
        ZeichentabelleAnbinden(haupt, false);
        haupt->FachknopfFarbenUndFachLabelsAktualisieren(true);
    }
    Ereignis->accept();
}
