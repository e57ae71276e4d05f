/*
 * The window for importing cards. A source file is read into an Importliste model shown in a tree
 * view, where rows can be edited, removed, given one lesson or read again with the sides swapped;
 * Einfügen then inserts them into the open card file cDBPW. The same window converts older Jet
 * card files to the current format, and a hidden panel turns foreign files into new card files.
 * The open window is tracked in offen. Every read goes LesenBeginnen, then a Leser function, then
 * LesenBeenden and finally LesefehlerMelden. Arbeiten counts nested busy phases; a close during
 * work only sets schließen, which Warten reports as a cancel and Arbeiten turns into a queued
 * close once the count is back to zero.
 */
#include "import/frmImport.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/KlartextGui.h"
#include "common/Pfade.h"
#include "common/Sanduhr.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "compare/clsVergleichen.h"
#include "entry/Lektionen.h"
#include "entry/frmBearbeiten.h"
#include "entry/frmLektion.h"
#include "files/Backup.h"
#include "import/Abgleich.h"
#include "import/Einfuegen.h"
#include "import/FremdLeser.h"
#include "import/Importliste.h"
#include "import/Neubau.h"
#include "import/Textleser.h"
#include "mainwindow/frmPaukwerk.h"
#include "peripheral/Hilfe.h"
#include "peripheral/frmAbout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStorageInfo>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>

using namespace Dialoge;

namespace {

// Layout sizes are given in twips and divided by this; for example the start width 11355 twips
// gives 757 pixels.
constexpr int TwipsProPixel = 15;
// QPointer turns null by itself when the window is deleted; closeEvent also clears it at once, so
// Anzeigen then builds a new window.
QPointer<frmImport> offen;

int pixel(int Twips) {
    return Twips / TwipsProPixel;
}

// A name that no file has yet: Basis + Endung, else Basis + " (2)" + Endung, " (3)" ...
QString freierName(const QString& Basis, const QString& Endung = {}) {
    QString name = Basis + Endung;
    // Counts up from 2 until no file has the name. With "Kurs.PW" and "Kurs (2).PW" present, Basis
    // "Kurs" and Endung ".PW" give "Kurs (3).PW".
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = Basis + QString(" (%1)").arg(i) + Endung;
    return name;
}

QString dateiname(const QString& Pfad) {
    return QFileInfo(Pfad).fileName();
}

QString anzahlText(qint64 Anzahl) {
    // The German locale groups thousands, so 12345 gives "12.345".
    return QLocale(QLocale::German).toString(Anzahl);
}

std::filesystem::path pfad(const QString& Pfad) {
    // encodeName gives the path in the file system's own byte encoding, so std::filesystem gets
    // names with umlauts as Qt means them.
    return QFile::encodeName(Pfad).toStdString();
}

// Whether the folder of Datei lacks the room a new file of about its size needs.
bool datenträgerVoll(const QString& Datei) {
    const QStorageInfo platte(QFileInfo(Datei).absolutePath());
    // The room needed is the file's size plus 1 MiB (1 << 20 bytes). A QStorageInfo that is not
    // valid counts as not full, so the caller keeps its own reason.
    return platte.isValid() && platte.bytesAvailable() < QFileInfo(Datei).size() + (1 << 20);
}

// The whole file as the conversion would read it, while the windows paint.
Leser::Leseergebnis durchlesen(const QString& Dateiname) {
    Sanduhr sanduhr;
    Leser::Lesevorgang vorgang;
    // Only painting events are handled and the callback always answers true, so this reading is
    // never cancelled from here.
    vorgang.Warten = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    // Always read as a Version2004 file, the format the conversion reads it with later.
    return Leser::ÖffnenPerFilterIndex(Leser::Version2004, Dateiname, vorgang);
}

// The name the old file of a conversion is kept under: Name.2004A, or a free variant when a
// file of that name is there already, unless that file is the old file itself (a conversion
// died after giving it the name).
QString aufbewahrungsname(const QString& Dateiname) {
    // The error_code overload keeps equivalent from throwing: when Name.2004A does not exist it
    // sets the code and answers false, and freierName then gives the free name Name.2004A itself.
    std::error_code fehler;
    const QString name = Dateiname + ".2004A";
    return std::filesystem::equivalent(pfad(Dateiname), pfad(name), fehler) ? name
                                                                            : freierName(name);
}

// Gives the file Alt the second name Neu; where the file system has no second names, Neu
// becomes a copy.
bool aufbewahren(const QString& Alt, const QString& Neu, std::error_code* Fehler) {
    // Alt and Neu already being one file, as a conversion that died after linking leaves them,
    // counts as done. If Neu is missing, this sets *Fehler and answers false, and the next call
    // writes *Fehler again.
    if (std::filesystem::equivalent(pfad(Alt), pfad(Neu), *Fehler))
        return true;
    // A hard link takes no room and keeps the old data as the very same file.
    std::filesystem::create_hard_link(pfad(Alt), pfad(Neu), *Fehler);
    if (!*Fehler)
        return true;
    // With the default options copy_file fails instead of overwriting a Neu that exists.
    std::filesystem::copy_file(pfad(Alt), pfad(Neu), *Fehler);
    if (!*Fehler)
        return true;
    // Removes what a failed copy may have left, so no incomplete second file stays. *Fehler still
    // holds the copy's error for the message.
    QFile::remove(Neu);
    return false;
}

// Keeps the failure messages of the conversion's steps instead of showing each one, so that the
// conversion ends in one message; questions still reach the user.
class Fehlersammler : public Dienst {
public:
    // Puts itself in as the process-wide Dienst and puts the previous one back when destroyed, so
    // it collects only while it lives. Copying is deleted because two copies would restore the
    // service twice.
    Fehlersammler() : vorher(dienst()) { setDienst(this); }
    ~Fehlersammler() override { setDienst(&vorher); }
    Fehlersammler(const Fehlersammler&) = delete;
    Fehlersammler& operator=(const Fehlersammler&) = delete;

    bool Leer() const { return texte.isEmpty(); }
    // The first failure, the one the others follow from.
    QString Text() const { return texte.value(0); }
    // All collected texts first, then all details, one per line.
    QString Details() const { return (texte + details).join('\n'); }

    Antwort Meldung(const QString& Text, Knöpfe Knopf, Symbol Zeichen, const QString& Titel,
                    int Hilfekontext) override {
        // Only plain OK messages are collected. A message that asks for a choice goes on to the
        // previous service, because its answer changes what the caller does.
        if (Knopf != Knöpfe::OK)
            return vorher.Meldung(Text, Knopf, Zeichen, Titel, Hilfekontext);
        texte << Text;
        return Antwort::OK;
    }
    void Fehlermeldung(const QString& Text, const QString& Details) override {
        texte << Text;
        if (!Details.isEmpty())
            details << Details;
    }
    // Input and file or colour dialogs need a real answer from the user, so they are passed
    // through unchanged.
    std::optional<QString> Eingabe(const QString& Text, const QString& Titel,
                                   const QString& Vorgabe) override {
        return vorher.Eingabe(Text, Titel, Vorgabe);
    }
    QStringList DateiÖffnen(const DateiAuswahl& Auswahl) override {
        return vorher.DateiÖffnen(Auswahl);
    }
    QString DateiSpeichern(const DateiAuswahl& Auswahl) override {
        return vorher.DateiSpeichern(Auswahl);
    }
    QString OrdnerWählen(const QString& Titel, const QString& Ordner) override {
        return vorher.OrdnerWählen(Titel, Ordner);
    }
    std::optional<quint32> FarbeWählen(quint32 Farbe) override { return vorher.FarbeWählen(Farbe); }

private:
    Dienst& vorher;
    QStringList texte;
    QStringList details;
};

// While a reading waits for its reader, the windows paint and a window's close button works
// (it cancels the reading), but no click or key press reaches a window.
class Eingabesperre : public QObject {
public:
    // A filter on the application object sees the events of every object in the program.
    // QEvent::Close is not in the list, so the close button still gets through and cancels the
    // reading.
    Eingabesperre() { QCoreApplication::instance()->installEventFilter(this); }
    ~Eingabesperre() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* Ereignis) override {
        switch (Ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Drop:
            // Returning true swallows the event, so no widget receives it.
            return true;
        default:
            return false;
        }
    }
};

// The list as the window shows it: the side of a card that could never be answered carries
// the warning sign, its tooltip the reason.
class Importanzeige : public Importliste {
public:
    using Importliste::Importliste;
    // ZeileMangel names the column at fault for each row; only the two side columns can get the
    // icon. Every other role and column goes to the base class.
    QVariant data(const QModelIndex& Index, int Rolle) const override {
        if (Rolle == Qt::DecorationRole && Index.isValid() &&
            (Index.column() == Mutterwort || Index.column() == Fremdwort) &&
            ZeileMangel(Index.row()).Spalte == Index.column())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return Importliste::data(Index, Rolle);
    }
};

} // namespace

// A hook that Konvertieren calls, when set, with the step names "angelegt", "gefüllt",
// "aufbewahrt" and "ersetzt" as each step is finished.
std::function<void(const QString&)> frmImport::Konvertierschritt;

frmImport::frmImport(frmPaukwerk* Hauptfenster) : haupt(Hauptfenster) {
    setObjectName("frmImport");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Karteikarten importieren");
    setSizeGripEnabled(true);
    m_liste = new Importanzeige(this);
    SteuerelementeAufbauen();
    resize(pixel(11355), pixel(6060));

    // Without a main window, a clsVergleichen is created with this window as its argument for the
    // editor to use.
    fBearbeiten = new frmBearbeiten(haupt ? haupt->cVergleich() : *new clsVergleichen(this));
    connect(fBearbeiten, &frmBearbeiten::Karteikarte, this,
            [this](qint32, const QString& Mutter, const QString& Fremd, const QString& Lektion) {
                // The index is checked because it may no longer name a row of the current list.
                if (bearbeiteteZeile < 0 || bearbeiteteZeile >= m_liste->rowCount())
                    return;
                ImportZeile& z = m_liste->Zeile(bearbeiteteZeile);
                z.Lektion = Lektion;
                z.Mutterwort = Mutter;
                z.Fremdwort = Fremd;
                m_liste->ZeileGeändert(bearbeiteteZeile);
                m_panel2->setText(MarkiertText());
                // Any edit makes the list differ from the file. "Rechts / Links" reads the file
                // again, so it is disabled to keep it from throwing the edit away.
                Knopf("Tauschen")->setEnabled(false);
            });
    connect(fBearbeiten, &frmBearbeiten::LektionButtonClick, this,
            [this](bool& Abbruch) { Abbruch = !LektionenWechselnVorbereiten(); });
    connect(fBearbeiten, &frmBearbeiten::FormUnload, this, [this] {
        // Enables the window again, which ZeileBearbeiten disabled while the editor is open.
        setEnabled(true);
        activateWindow();
        m_lvwImport->setFocus();
    });
    fLektion = new frmLektion(this);
    connect(fLektion, &frmLektion::ButtonClickOK, this, [this](QCheckBox*, QListWidget* Liste) {
        if (!Liste->currentItem())
            return;
        // Sets the chosen lesson on every row; swapping is disabled for the same reason as after
        // an edit.
        m_liste->LektionFürAlle(Liste->currentItem()->text());
        Knopf("Tauschen")->setEnabled(false);
    });

    // Loading disables the main window; closing enables it again.
    if (haupt) {
        haupt->setEnabled(false);
        // If the main window is destroyed, this window deletes itself later instead of pointing at
        // it.
        connect(haupt, &QObject::destroyed, this, &QObject::deleteLater);
    }
    // Registered only now, once the window is fully built.
    offen = this;
}

frmImport::~frmImport() {
    // fBearbeiten was constructed with no parent passed, so it is deleted explicitly.
    delete fBearbeiten;
}

frmImport* frmImport::Offen() {
    return offen;
}

frmImport* frmImport::Anzeigen(frmPaukwerk* Hauptfenster) {
    // An open window is reused; the Hauptfenster argument then only serves to place it.
    frmImport* fenster = offen ? offen.data() : new frmImport(Hauptfenster);
    ÜberBesitzerZeigen(fenster, Hauptfenster);
    fenster->raise();
    fenster->activateWindow();
    return fenster;
}

QAction* frmImport::Knopf(const QString& Schlüssel) const {
    // Actions are found by the object name set in SteuerelementeAufbauen; a key that is not in
    // that list gives null.
    return m_tbrImportieren->findChild<QAction*>(Schlüssel);
}

void frmImport::SteuerelementeAufbauen() {
    m_tbrImportieren = new QToolBar(this);
    m_tbrImportieren->setObjectName("tbrImportieren");
    m_tbrImportieren->setIconSize(QSize(32, 32));
    m_tbrImportieren->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        const char* text;
        const char* schlüssel;
        const char* tipp;
        QStyle::StandardPixmap bild;
    } knöpfe[] = {
        {"Datei öffnen...", "Öffnen", "", QStyle::SP_DialogOpenButton},
        {"Importieren...", "Importieren", "Karteikarten in die Datenbank importieren",
         QStyle::SP_DialogSaveButton},
        {"Rechts / Links", "Tauschen", "Fremd-/Muttersprache (Frage/Antwort) tauschen",
         QStyle::SP_BrowserReload},
        {"Lektion...", "Lektion", "Alle Karteikarten in eine Lektion importieren...",
         QStyle::SP_FileDialogListView},
        {"Bearbeiten", "Bearbeiten", "", QStyle::SP_FileDialogContentsView},
        {"Löschen", "Löschen", "", QStyle::SP_TrashIcon},
        {"Hilfe", "Hilfe", "Hilfe zum Karteikarten importieren", QStyle::SP_DialogHelpButton},
        {"Info", "Info", "", QStyle::SP_MessageBoxInformation},
    };
    for (const auto& k : knöpfe) {
        QAction* a =
            m_tbrImportieren->addAction(style()->standardIcon(k.bild), QString::fromUtf8(k.text));
        a->setObjectName(QString::fromUtf8(k.schlüssel));
        // An empty tip makes the tooltip the button's own text.
        a->setToolTip(*k.tipp ? QString::fromUtf8(k.tipp) : a->text());
    }
    // Checkable, so its checked state carries the chosen side order into the next read as
    // Lesevorgang::Tauschen.
    Knopf("Tauschen")->setCheckable(true);

    m_mnuImportieren = new QMenu(this);
    m_mnuImportieren->setObjectName("mnuImportieren");
    // Each entry carries its target in its object name and lambda; ImportZielGewählt turns 11 into
    // Einfügen::GleicheFächer and passes 0 and 6 as they are.
    for (const auto& [ziel, text] :
         {std::pair{0, "Ins Eingabefach importieren"}, std::pair{6, "Ins Lexikon importieren"},
          std::pair{11, "1:1 in die gleichen Fächer importieren"}}) {
        QAction* a = m_mnuImportieren->addAction(QString::fromUtf8(text));
        a->setObjectName(QString("mnuImportFach(%1)").arg(ziel));
        connect(a, &QAction::triggered, this, [this, ziel] { ImportZielGewählt(ziel); });
    }
    // The first entry, into the Eingabefach, is the menu's default.
    m_mnuImportieren->setDefaultAction(m_mnuImportieren->actions().first());

    m_lvwImport = new QTreeView(this);
    m_lvwImport->setObjectName("lvwImport");
    m_lvwImport->setModel(m_liste);
    m_lvwImport->setRootIsDecorated(false);
    m_lvwImport->setUniformRowHeights(true);
    m_lvwImport->setAllColumnsShowFocus(true);
    m_lvwImport->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwImport->header()->setMinimumSectionSize(0);
    m_lvwImport->header()->setStretchLastSection(false);
    SortierpfeileAufrichten(m_lvwImport->header());
    m_lvwImport->setSortingEnabled(true);
    // The list starts unsorted, so nothing points to a sorted column.
    SortierungVergessen();

    m_sbrStatus = new QStatusBar(this);
    m_sbrStatus->setObjectName("sbrStatus");
    m_sbrStatus->setSizeGripEnabled(false);
    m_panel1 = Klartextlabel({}, m_sbrStatus);
    m_panel1->setObjectName("Panel(1)");
    m_panel2 = Klartextlabel({}, m_sbrStatus);
    m_panel2->setObjectName("Panel(2)");
    m_sbrStatus->addWidget(m_panel1, 1);
    m_sbrStatus->addWidget(m_panel2, 1);
    m_psbStatus = new QProgressBar(this);
    m_psbStatus->setObjectName("psbStatus");
    m_psbStatus->setRange(0, 100);
    m_psbStatus->setTextVisible(false);
    m_psbStatus->hide();

    PanelAufbauen();

    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    fenster->addWidget(m_tbrImportieren);
    fenster->addWidget(m_Picture1);
    fenster->addWidget(m_lvwImport, 1);
    fenster->addWidget(m_sbrStatus);
    fenster->addWidget(m_psbStatus);

    connect(Knopf("Öffnen"), &QAction::triggered, this, [this] { DateiAuswählen(); });
    connect(Knopf("Importieren"), &QAction::triggered, this, [this] {
        QWidget* knopf = m_tbrImportieren->widgetForAction(Knopf("Importieren"));
        // The menu opens just below the toolbar button, which is the widget Qt made for the
        // action.
        m_mnuImportieren->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
    });
    connect(Knopf("Tauschen"), &QAction::triggered, this, [this] { Tauschen(); });
    connect(Knopf("Lektion"), &QAction::triggered, this, [this] { LektionFürAlleWählen(); });
    connect(Knopf("Bearbeiten"), &QAction::triggered, this, [this] { ZeileBearbeiten(); });
    connect(Knopf("Löschen"), &QAction::triggered, this, [this] { ZeileEntfernen(); });
    connect(Knopf("Hilfe"), &QAction::triggered, this, [] { HilfeAnzeigen("Importieren.htm"); });
    connect(Knopf("Info"), &QAction::triggered, this, [this] { frmAbout::Anzeigen(this); });
    connect(m_lvwImport, &QTreeView::doubleClicked, this, [this] { ZeileBearbeiten(); });
    connect(m_lvwImport->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int Spalte) { Sortiert(Spalte); });
    // Every new list and every change to a row measures the lessons again, which may widen or
    // narrow the lesson column.
    connect(m_liste, &QAbstractItemModel::modelReset, this, &frmImport::LektionenMessen);
    connect(m_liste, &QAbstractItemModel::dataChanged, this, &frmImport::LektionenMessen);
    // There are no rows yet, so the buttons that act on rows start disabled.
    KnöpfeFreigeben(false);
}

// The service panel for foreign files; Ctrl+Shift+Alt+F12 shows it.
void frmImport::PanelAufbauen() {
    m_Picture1 = new QFrame(this);
    m_Picture1->setObjectName("Picture1");
    m_Picture1->setFrameShape(QFrame::StyledPanel);
    auto* zeile = new QHBoxLayout(m_Picture1);
    const std::pair<const char*, const char*> knöpfe[] = {
        {"cmdÖffnen", "Öffnen..."},
        {"cmdSpeichern", "Speichern"},
        {"cmdÖffnenUndSpeichern", "Öffnen... und sofort Speichern"}};
    for (const auto& [name, text] : knöpfe) {
        auto* k = new QPushButton(QString::fromUtf8(text), m_Picture1);
        k->setObjectName(QString::fromUtf8(name));
        k->setAutoDefault(false);
        zeile->addWidget(k);
    }
    // Enabled only after a foreign file has been read without error; see FremdDateiEinlesen.
    PanelKnopf("cmdSpeichern")->setEnabled(false);
    PanelKnopf("cmdÖffnenUndSpeichern")->setDefault(true);
    connect(PanelKnopf("cmdÖffnen"), &QPushButton::clicked, this,
            [this] { FremdDateienÖffnen(false); });
    connect(PanelKnopf("cmdÖffnenUndSpeichern"), &QPushButton::clicked, this,
            [this] { FremdDateienÖffnen(true); });
    connect(PanelKnopf("cmdSpeichern"), &QPushButton::clicked, this, [this] { FremdSpeichern(); });
    m_lblDatei = Klartextlabel("Dateiname", m_Picture1);
    m_lblDatei->setObjectName("lblDatei");
    // In a narrow window the file name gives way, not the buttons.
    m_lblDatei->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    zeile->addWidget(m_lblDatei, 1);
    // Hidden until Ctrl+Shift+Alt+F12 toggles it in keyPressEvent.
    m_Picture1->hide();
}

QPushButton* frmImport::PanelKnopf(const QString& Name) const {
    return m_Picture1->findChild<QPushButton*>(Name);
}

void frmImport::KnöpfeFreigeben(bool Ein) {
    for (const char* k : {"Tauschen", "Lektion", "Importieren", "Löschen", "Bearbeiten"})
        Knopf(QString::fromUtf8(k))->setEnabled(Ein);
}

void frmImport::Arbeiten(bool Ein) {
    // A nesting counter: FremdDateienÖffnen calls this, then LesenBeginnen calls it again, giving
    // 2. The status bar only comes back when both have ended.
    beschäftigt += Ein ? 1 : -1;
    m_psbStatus->setValue(0);
    m_psbStatus->setVisible(beschäftigt > 0);
    m_sbrStatus->setVisible(beschäftigt == 0);
    // A close asked for during the work was ignored in closeEvent. It is repeated here, queued so
    // that it runs after the current call chain has returned.
    if (beschäftigt == 0 && schließen)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool frmImport::Warten() {
    // Input is blocked only while pending events are handled. Answering false tells the reader
    // that a close was asked for, so it stops.
    const Eingabesperre sperre;
    QCoreApplication::processEvents();
    return !schließen;
}

void frmImport::Fortschritt(double Prozent, bool Neuzeichnen) {
    // The percentage is cut to a whole number for the bar.
    m_psbStatus->setValue(int(Prozent));
    // Paint, but take no input until the work is done.
    if (Neuzeichnen)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int frmImport::AusgewählteZeile() const {
    const QModelIndex i = m_lvwImport->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void frmImport::DateiAuswählen() {
    QString ordner = Pfade::Kartenordner();
    if (ordner.isEmpty())
        ordner = QDir::homePath();
    // The dialog writes the chosen filter index back into filter.
    int filter = cdlFilterIndex;
    const QStringList gewählt = dienst().DateiÖffnen(
        {"Datei öffnen", ordner, {}, Leser::Dateifilter(), false, Leser::Version2004, &filter});
    if (gewählt.isEmpty()) {
        m_panel1->clear();
        m_panel2->clear();
        return;
    }
    const QString vorher = cdlDateiname;
    const int vorherTyp = cdlFilterIndex;
    const Sprachwahl vorherWahl = sprachwahl;
    cdlDateiname = gewählt.first();
    // A new file starts without a remembered choice of sides; a reread of the same file keeps it.
    sprachwahl = {};
    // A word list or a foreign file is read as one under any filter: the others would only fail.
    cdlFilterIndex = Leser::Lesetyp(cdlDateiname, filter);
    bool übernommen = false;
    // Einlesen shows nothing itself. The messages come after the old state is back, so they name
    // the right file.
    const Leser::Leseergebnis ergebnis = Einlesen(&übernommen);
    // The list of the file read before stays when nothing could be read: so does its file.
    if (!übernommen) {
        cdlDateiname = vorher;
        cdlFilterIndex = vorherTyp;
        sprachwahl = vorherWahl;
    }
    LesefehlerMelden(ergebnis);
}

Leser::Lesevorgang frmImport::LesenBeginnen(const QString& Standardlektion) {
    Arbeiten(true);
    KnöpfeFreigeben(false);
    // Only the list of a foreign file that was just read can be saved.
    PanelKnopf("cmdSpeichern")->setEnabled(false);
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = Standardlektion;
    vorgang.Fortschritt = [this](double Prozent, bool Neuzeichnen) {
        Fortschritt(Prozent, Neuzeichnen);
    };
    vorgang.Warten = [this] { return Warten(); };
    return vorgang;
}

bool frmImport::LesenBeenden(Leser::Leseergebnis& Ergebnis) {
    // A reading that failed without a row leaves the list read before as it was.
    const bool übernehmen = Ergebnis.Fehler.isEmpty() || !Ergebnis.Zeilen.empty();
    if (übernehmen) {
        m_liste->ZeilenSetzen(std::move(Ergebnis.Zeilen));
        SortierungVergessen();
        QuellKartenAnzahl = Ergebnis.QuellKartenAnzahl;
        // The source stays open because the lesson and learning-time merges read from it later.
        cDBImport = std::move(Ergebnis.Quelle);
        m_panel1->setText(Ergebnis.Status);
        m_panel2->setText(MarkiertText());
        // The third menu entry, "1:1", only for sources whose result sets EinsZuEins.
        m_mnuImportieren->actions().at(2)->setEnabled(Ergebnis.EinsZuEins);
        if (m_liste->rowCount() > 0)
            m_lvwImport->setCurrentIndex(m_liste->index(0, Importliste::Mutterwort));
    }
    // The buttons follow the row count even when the old list was kept.
    KnöpfeFreigeben(m_liste->rowCount() > 0);
    Arbeiten(false);
    return übernehmen;
}

bool frmImport::LesefehlerMelden(const Leser::Leseergebnis& Ergebnis) {
    if (Ergebnis.Fehler.isEmpty()) {
        // Read, but with rows a damaged file would give: the learner checks them first.
        if (!Ergebnis.Mängel.isEmpty() && !schließen)
            dienst().Meldung("Die Datei '" + dateiname(cdlDateiname) +
                                 "' scheint beschädigt zu sein:\r" + Ergebnis.Mängel.join('\r') +
                                 "\rDie fraglichen Karteikarten sind in der Liste mit \u26A0 "
                                 "markiert; bitte vor dem Importieren prüfen.",
                             Knöpfe::OK, Symbol::Ausruf);
        return true;
    }
    // Cancelled by closing the window: nothing to tell.
    if (!schließen)
        dienst().Fehlermeldung(
            Ergebnis.TypHinweis
                ? Ergebnis.Fehler + "\rMöglicherweise wurde nur ein falscher Dateityp ausgewählt."
                : Ergebnis.Fehler,
            Ergebnis.Details);
    // Also answers false when closing suppressed the message, so callers stop just the same.
    return false;
}

Leser::Leseergebnis frmImport::Einlesen(bool* Übernommen) {
    Sanduhr sanduhr;
    Leser::Lesevorgang vorgang = LesenBeginnen(Lektion(100));
    // Read each time, so toggling the button changes the side order of the next read.
    vorgang.Tauschen = Knopf("Tauschen")->isChecked();
    vorgang.SeitenWählen = [this](const QStringList& Sprachen, Leser::Seitenwahl Vorschlag) {
        // Asked only when the Leser asks; the answer is kept in sprachwahl, which DateiAuswählen
        // resets for each newly chosen file.
        return sprachwahl.Fragen(this, cdlDateiname, Sprachen, Vorschlag);
    };
    Leser::Leseergebnis ergebnis =
        Leser::ÖffnenPerFilterIndex(cdlFilterIndex, cdlDateiname, vorgang);
    const bool übernommen = LesenBeenden(ergebnis);
    if (Übernommen)
        *Übernommen = übernommen;
    return ergebnis;
}

bool frmImport::ÖffnenPerFilterIndex() {
    return LesefehlerMelden(Einlesen());
}

void frmImport::Tauschen() {
    // The action is checkable and its state has already been toggled when this runs, so reading
    // again applies the new order. After a foreign-panel read cdlDateiname is empty and there is
    // nothing to read again.
    if (!cdlDateiname.isEmpty())
        ÖffnenPerFilterIndex();
}

void frmImport::ZeileEntfernen() {
    const int zeile = AusgewählteZeile();
    if (zeile < 0)
        return;
    const QString text = "Die Karteikarte '" + m_liste->Text(zeile, Importliste::Mutterwort) + "/" +
                         m_liste->Text(zeile, Importliste::Fremdwort) +
                         "' nicht importieren?\rDie Importdatei wird hierbei nicht verändert";
    // Any answer but OK keeps the row.
    if (dienst().Meldung(text, Knöpfe::OKAbbrechen, Symbol::Ausruf) != Antwort::OK)
        return;
    // Only the list loses the row; the file is left as it is.
    m_liste->ZeileEntfernen(zeile);
    m_panel2->setText(MarkiertText());
    // The list no longer matches the file, so a reread by swapping is ruled out.
    Knopf("Tauschen")->setEnabled(false);
}

QString frmImport::MarkiertText() const {
    const int n = m_liste->Markierte();
    if (n == 0)
        return {};
    // One marked card gets the singular wording; higher counts use German digit grouping.
    return n == 1 ? QString("1 Karteikarte ist markiert: sie lässt sich so nicht abfragen.")
                  : anzahlText(n) + " Karteikarten sind markiert: sie lassen sich so nicht "
                                    "abfragen.";
}

void frmImport::ZeileBearbeiten() {
    // Kept because the editor reports back later through its Karteikarte signal, which writes to
    // this row.
    bearbeiteteZeile = AusgewählteZeile();
    if (bearbeiteteZeile < 0)
        return;
    // Disabled until the editor's FormUnload signal enables it again.
    setEnabled(false);
    fBearbeiten->ShowDialog(this, 0, m_liste->Text(bearbeiteteZeile, Importliste::Mutterwort),
                            m_liste->Text(bearbeiteteZeile, Importliste::Fremdwort),
                            m_liste->Text(bearbeiteteZeile, Importliste::Lektion));
}

void frmImport::LektionFürAlleWählen() {
    if (LektionenWechselnVorbereiten())
        fLektion->ShowAlleWechsenln(this);
}

bool frmImport::LektionenWechselnVorbereiten() {
    // A dry run (false) only reports the lessons that are missing; an empty report means none.
    // After the user agrees, the second call with true adds them.
    const QString bericht = Abgleich::LektionenAbgleichen(cDBImport.get(), cDBPW(), false);
    if (!bericht.isEmpty() &&
        dienst().Meldung("Um das Wechseln der Lektionen zu ermöglichen, müssen die fehlenden "
                         "Lektionen vorher in '" +
                             cDBPW().Datei(false, true) + "' hinzugefügt werden.\r" + bericht,
                         Knöpfe::OKAbbrechen, Symbol::Ausruf) != Antwort::OK)
        return false;
    Abgleich::LektionenAbgleichen(cDBImport.get(), cDBPW(), true);
    return true;
}

void frmImport::ImportZielGewählt(int Ziel) {
    const QString lernzeiten = Abgleich::LernzeitenAbgleichen(cDBImport.get(), cDBPW(), false);
    const QString lektionen = Abgleich::LektionenAbgleichen(cDBImport.get(), cDBPW(), false);
    const QString markiert = MarkiertText();
    // The question joins the dry-run reports for learning times and lessons, the marked-cards
    // warning if any, and the count with target box and card file.
    const QString frage = lernzeiten + lektionen + "\r" +
                          (markiert.isEmpty() ? QString() : markiert + "\r") +
                          QString::number(m_liste->rowCount()) + " Karteikarten jetzt in " +
                          FachName(Ziel) + " von " + KarteiName() + " importieren?";
    // Help context 180 goes with the question; only Ja starts the import.
    if (dienst().Meldung(frage, Knöpfe::JaNein, Symbol::Ausruf, "Paukwerk", 180) != Antwort::Ja)
        return;
    // 11 stands for the "1:1" entry and becomes Einfügen::GleicheFächer; other values are passed
    // as the box index.
    AusListViewImportieren(Ziel == 11 ? Einfügen::GleicheFächer : Ziel);
}

bool frmImport::AusListViewImportieren(int FachIndex) {
    // Offered only when the card file holds cards; the import goes on whatever the answer.
    BackupVorDemImportAnbieten();
    Sanduhr sanduhr;
    KnöpfeFreigeben(false);
    Arbeiten(true);
    // Painted at once, so the disabled buttons show before the long call starts.
    repaint();
    // Einfügen calls the first callback to merge learning times and lessons from the source; its
    // false reports an incomplete merge. The second callback moves the progress bar.
    const bool eingefügt = Einfügen::ZeilenEinfügen(
        cDBPW(), m_liste->Zeilen(), FachIndex,
        [this] {
            Abgleich::LernzeitenAbgleichen(cDBImport.get(), cDBPW(), true);
            Abgleich::LektionenAbgleichen(cDBImport.get(), cDBPW(), true);
            // A source that died meanwhile leaves the merges incomplete.
            return !cDBImport || cDBImport->Lesefehler().isEmpty();
        },
        [this](double Prozent, bool Neuzeichnen) { Fortschritt(Prozent, Neuzeichnen); });
    // A fault of the source is told here, since the callback only reports it as false, but not
    // while the window is closing.
    if (cDBImport && !cDBImport->Lesefehler().isEmpty() && !schließen)
        dienst().Fehlermeldung(cDBImport->Lesefehler(), cDBImport->Fehlerdetails());
    // zielName is set by Konvertieren, so the message names the user's file rather than the new
    // file being built.
    const QString ziel = zielName.isEmpty() ? cDBPW().Datei(false, true) : zielName;
    m_panel2->setText(eingefügt
                          ? anzahlText(m_liste->rowCount()) +
                                " Karteikarten wurden erfolgreich in '" + ziel + "' importiert."
                          : QString("Importiervorgang fehlgeschlagen!"));
    Arbeiten(false);
    return eingefügt;
}

// A new list stands in the source's order: no column is sorted, none shows an arrow.
void frmImport::SortierungVergessen() {
    m_lvwImport->header()->setSortIndicatorShown(false);
    // Section -1 means no column is sorted.
    m_lvwImport->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void frmImport::Sortiert(int Spalte) {
    // The key columns carry no arrow.
    m_lvwImport->header()->setSortIndicatorShown(Spalte >= Importliste::Lektion);
    // After sorting, the current row is scrolled back into view.
    m_lvwImport->scrollTo(m_lvwImport->currentIndex());
}

void frmImport::LektionenMessen() {
    const QFontMetrics maße = m_lvwImport->fontMetrics();
    QSet<QString> gemessen;
    int breitest = 0;
    // The set keeps a lesson name that many rows share from being measured more than once.
    for (const ImportZeile& z : m_liste->Zeilen())
        if (!gemessen.contains(z.Lektion)) {
            gemessen.insert(z.Lektion);
            breitest = std::max(breitest, maße.horizontalAdvance(z.Lektion));
        }
    lektionsbreite = breitest;
    Spaltenbreiten();
}

void frmImport::Spaltenbreiten() {
    // Widths in twips by column index. -1 marks the two columns that share the room left over, and
    // 0 gives a column no width.
    const int breiten[] = {0, 670, 1450, 1180, 1180, -1, -1, 0, 0, 0, 0, 0, 0};
    // The box and lesson columns hold the longest box name and the list's longest lesson name
    // (up to 3000 twips) whole, whatever the desktop's font; the two sides give up what they
    // need beyond their designed width.
    const int rand = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    // A box column is at least 1180 twips (78 px) wide, or the width of "Eingabefach" plus the
    // header margins if that is more.
    const int fach =
        std::max(pixel(1180), m_lvwImport->fontMetrics().horizontalAdvance("Eingabefach") + rand);
    // For example, names 50 px wide with a margin of 20 give 70, which is raised to 96 px (1450
    // twips); longer names are capped at 200 px (3000 twips).
    const int lektion = std::clamp(lektionsbreite + rand, pixel(1450), pixel(3000));
    // Half of the window width in twips minus 5000, less what the box columns take beyond 78 px
    // and half of what the lesson column takes beyond 96 px, and never below 66 px. At 757 px
    // wide: |11355 − 5000| / 2 = 3177 twips, which gives 211 px.
    const int seite = std::max(pixel(std::abs(width() * TwipsProPixel - 5000) / 2) -
                                   (fach - pixel(1180)) - (lektion - pixel(1450)) / 2,
                               pixel(1000));
    const auto breite = [&](int Spalte) {
        if (Spalte == Importliste::FachVor || Spalte == Importliste::FachZurück)
            return fach;
        if (Spalte == Importliste::Lektion)
            return lektion;
        return breiten[Spalte] < 0 ? seite : pixel(breiten[Spalte]);
    };
    for (int i = 0; i < Importliste::Spaltenzahl; ++i)
        m_lvwImport->header()->resizeSection(i, breite(i));
    // The current row is kept in view after the columns change.
    m_lvwImport->scrollTo(m_lvwImport->currentIndex());
}

void frmImport::resizeEvent(QResizeEvent* Ereignis) {
    QDialog::resizeEvent(Ereignis);
    // A new window width changes the room left for the two side columns.
    Spaltenbreiten();
}

void frmImport::keyPressEvent(QKeyEvent* Ereignis) {
    // The keypad flag is dropped, so Enter on the number pad counts as a key with no modifier.
    const auto zusatz = Ereignis->modifiers() & ~Qt::KeypadModifier;
    if (Ereignis->key() == Qt::Key_F12 &&
        zusatz == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) {
        // The panel's own visibility is read, so the toggle also works before the window is shown.
        m_Picture1->setVisible(!m_Picture1->isVisibleTo(this));
        return;
    }
    if (zusatz == Qt::NoModifier) {
        switch (Ereignis->key()) {
        // Without modifiers, F4, Return and Enter edit the selected row and Delete removes it;
        // every other key goes to QDialog.
        case Qt::Key_F4:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ZeileBearbeiten();
            return;
        case Qt::Key_Delete:
            ZeileEntfernen();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(Ereignis);
}

void frmImport::reject() {
    // Escape leads here, so it takes the same path as the close button, with its busy check and
    // the return to the main window.
    close();
}

void frmImport::closeEvent(QCloseEvent* Ereignis) {
    if (beschäftigt) {
        // Only remembered: Warten then answers false so the reading stops, and Arbeiten closes the
        // window once the counter reaches zero.
        schließen = true;
        Ereignis->ignore();
        return;
    }
    // Releases the source file and clears offen, so Anzeigen builds a new window next time.
    cDBImport.reset();
    offen = nullptr;
    if (haupt) {
        haupt->setEnabled(true);
        haupt->activateWindow();
        // An import may change the box counts the main window shows, so its box buttons and labels
        // are brought up to date.
        haupt->FachknopfFarbenUndFachLabelsAktualisieren(true);
    }
    // Not QDialog's close, which calls reject() and so close() again: that inner close would
    // be dropped and the window stay.
    Ereignis->accept();
}

bool frmImport::Konvertierbar(const QString& Dateiname, bool* Unlesbar) {
    // For a file that is not Jet, the open card file decides: it must be open (DBState above 0),
    // fail AufVer2004BTesten and pass AufVer2004Testen.
    if (!Zeilenquelle::IstJetDatei(Dateiname))
        return cDBPW().DBState() > 0 && !cDBPW().AufVer2004BTesten() && cDBPW().AufVer2004Testen();
    Sanduhr sanduhr;
    QString fehler, details;
    // The windows paint while the reader looks; a damaged file keeps it busy until it is ended.
    const auto warten = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    const auto quelle = Zeilenquelle::Öffnen(Dateiname, &fehler, warten, &details);
    // Reading the columns is what can make the reader fail, so Lesefehler is checked only after
    // it.
    const QStringList spalten = quelle ? quelle->Spalten("Karteikarten") : QStringList{};
    if (quelle && !quelle->Lesefehler().isEmpty()) {
        fehler = quelle->Lesefehler();
        details = quelle->Fehlerdetails();
    }
    if (!fehler.isEmpty()) {
        dienst().Fehlermeldung(fehler, details);
        // Set only when the file cannot be read, so callers must start with false.
        if (Unlesbar)
            *Unlesbar = true;
        return false;
    }
    // Convertible when the Karteikarten table has both a "Fach»" and a "Fach«" column, whatever
    // their case.
    return spalten.contains("Fach»", Qt::CaseInsensitive) &&
           spalten.contains("Fach«", Qt::CaseInsensitive);
}

frmImport::Umwandlung frmImport::Convert2004nach2004B(const QString& Dateiname) {
    const QString name = QFileInfo(Dateiname).fileName();
    // Read through before the conversion is offered: a file whose reader fails is not offered,
    // and what looks damaged is named in the question.
    const Leser::Leseergebnis probe = durchlesen(Dateiname);
    const bool unlesbar = !probe.Fehler.isEmpty();
    // all_of is true for an empty list. A file with no rows counts as holding no card, but it is
    // refused only together with reported defects.
    const bool keineKarte =
        std::all_of(probe.Zeilen.begin(), probe.Zeilen.end(), [](const ImportZeile& Z) {
            return Z.Mängel & (ImportZeile::OhneSchlüssel | ImportZeile::BeideSeitenLeer);
        });
    if (unlesbar || (keineKarte && !probe.Mängel.isEmpty())) {
        // The card file is closed whenever no conversion follows.
        cDBPW().DBClose();
        dienst().Fehlermeldung(
            (unlesbar
                 ? "Die Karteikarten konnten nicht vollständig gelesen werden:\r" + probe.Fehler
                 : "Die Datei ist beschädigt:\r" + probe.Mängel.join('\r')) +
                "\rDie Datei '" + name + "' wurde nicht konvertiert und ist unverändert.",
            probe.Details);
        return Umwandlung::Fehlgeschlagen;
    }
    const QString frage =
        "Bei der ausgewählen Datei (" + name + ") handelt es sich um eine ältere Version.\r" +
        (probe.Mängel.isEmpty()
             ? QString()
             : "Die Datei scheint beschädigt zu sein:\r" + probe.Mängel.join('\r') +
                   "\rKonvertiert werden nur die Karteikarten, die gelesen werden konnten, so "
                   "wie sie gelesen wurden.\r") +
        "Die Datei kann jetzt in die aktuelle Version konvertiert werden.\rDie Originaldatei "
        "bleibt dabei unverändert, es wird lediglich die Dateiendung '.2004A' angehängt.\r\r"
        "Jetzt konvertieren?";
    if (dienst().Meldung(frage, Knöpfe::JaNein, Symbol::Ausruf) != Antwort::Ja) {
        cDBPW().DBClose();
        return Umwandlung::Abgelehnt;
    }
    // The window only shows the progress and may be new. QPointer is used because closing can
    // delete the window (WA_DeleteOnClose).
    QPointer<frmImport> fenster = Anzeigen(frmPaukwerk::Hauptfenster());
    // The window only shows the progress.
    fenster->m_lvwImport->setEnabled(false);
    fenster->m_tbrImportieren->setEnabled(false);
    const bool konvertiert = fenster->Konvertieren(Dateiname);
    // The window may already be gone once the conversion returns.
    if (fenster)
        fenster->close();
    return konvertiert ? Umwandlung::Konvertiert : Umwandlung::Fehlgeschlagen;
}

// The new file is built beside the old one under a name of its own. The old file then gets its
// second name (.2004A) and the new one takes the old name in one step, so that the name holds
// a complete card file at every moment, whenever the program may die.
bool frmImport::Konvertieren(const QString& Dateiname) {
    // The old file is read through the Leser while cDBPW is opened on the new file, so the old
    // connection is closed first.
    cDBPW().DBClose();
    // Left by a conversion that died; never the user's data, the old file still has its name.
    Neubau::Entfernen(Dateiname + ".neu");
    // Marked while it is built, so that opening the card file removes it if the program dies.
    Neubau neubau(Dateiname);
    const QString& neu = neubau.Datei();
    // A no-op unless a hook was set in Konvertierschritt.
    const auto schritt = [](const QString& Schritt) {
        if (Konvertierschritt)
            Konvertierschritt(Schritt);
    };
    // A unique_ptr so that abbrechen and the success path can end the collecting before their own
    // message, which would otherwise only be collected.
    auto sammler = std::make_unique<Fehlersammler>();
    // Schreibend marks failures of writing; only these are checked for a full disk, which then
    // replaces the reason.
    const auto abbrechen = [&](QString Grund, bool Schreibend, QString Details = {}) {
        // Measured while the new file still takes its room.
        if (Schreibend && datenträgerVoll(Dateiname))
            Grund = "Der Datenträger ist voll: für die konvertierte Kartei ist nicht genug Platz "
                    "frei. Bitte Platz schaffen und die Datei dann noch einmal öffnen.";
        else if (!sammler->Leer())
            Grund += "\r" + sammler->Text();
        // Empty entries are dropped: with no Details and nothing collected, the details string is
        // empty.
        QStringList details{Details, sammler->Details()};
        details.removeAll(QString());
        cDBPW().DBClose();
        cDBImport.reset();
        // Only the new file is removed; the old file still has its name and its content.
        Neubau::Entfernen(neu);
        sammler.reset();
        dienst().Fehlermeldung(Grund + "\rDie Datei '" + QFileInfo(Dateiname).fileName() +
                                   "' wurde nicht konvertiert und ist unverändert.",
                               details.join('\n'));
        return false;
    };
    if (!QFileInfo::exists(Pfade::Vorlage()))
        return abbrechen("Die leere Kartei\r" + Pfade::Vorlage() + "\rfehlt.", false);
    // This error code is shared by the copy, the second-name step and the rename.
    std::error_code fehler;
    // Written in place: a copy cut short is a leftover like any other.
    std::filesystem::copy_file(pfad(Pfade::Vorlage()), pfad(neu),
                               std::filesystem::copy_options::overwrite_existing, fehler);
    if (fehler)
        return abbrechen("Die neue Kartei kann nicht angelegt werden.", true,
                         QString::fromLocal8Bit(fehler.message()));
    // Owner read and write are added so cDBPW can open the copy for writing even if the template
    // did not allow it.
    QFile::setPermissions(neu, QFile::permissions(neu) | QFile::ReadOwner | QFile::WriteOwner);
    schritt("angelegt");
    // Markieren records the file as under construction, the mark that opening a card file uses to
    // remove it.
    if (!cDBPW().DBOpen(neu, true) || !neubau.Markieren(cDBPW()))
        return abbrechen("Die neue Kartei kann nicht geöffnet werden.", true);
    cdlDateiname = Dateiname;
    zielName = QFileInfo(Dateiname).fileName();
    // The old file is read as a 2004 file into the list. zielName makes the success text name the
    // user's file.
    cdlFilterIndex = Leser::Version2004;
    const Leser::Leseergebnis gelesen = Einlesen();
    // A reading that stopped part way would give an incomplete card file, so any error ends the
    // conversion.
    if (!gelesen.Fehler.isEmpty())
        return abbrechen("Die Karteikarten konnten nicht vollständig gelesen werden:\r" +
                             gelesen.Fehler,
                         false, gelesen.Details);
    // Every failed statement has been told to the collector: a merge that failed leaves the
    // new file incomplete, too.
    if (!AusListViewImportieren(Einfügen::GleicheFächer) || !neubau.Fertig(cDBPW()) ||
        !sammler->Leer())
        return abbrechen("Die Karteikarten konnten nicht in die neue Kartei geschrieben werden.",
                         true);
    // Closed before the renames, so no connection holds the files.
    cDBPW().DBClose();
    cDBImport.reset();
    schritt("gefüllt");

    // Name.2004A when it is free; if another file has that name, "Name.2004A (2)" and so on.
    const QString alt = aufbewahrungsname(Dateiname);
    if (!aufbewahren(Dateiname, alt, &fehler))
        return abbrechen("Die Originaldatei kann nicht als '" + QFileInfo(alt).fileName() +
                             "' aufbewahrt werden.",
                         true, QString::fromLocal8Bit(fehler.message()));
    schritt("aufbewahrt");
    // Replaces the old name in one step; the old data stays reachable under its second name.
    std::filesystem::rename(pfad(neu), pfad(Dateiname), fehler);
    if (fehler) {
        // The old file has kept its name; only its second one goes.
        QFile::remove(alt);
        return abbrechen("Die neue Kartei kann nicht an die Stelle der alten treten.", true,
                         QString::fromLocal8Bit(fehler.message()));
    }
    schritt("ersetzt");
    // The collecting ends here, so the next message and any message from DBOpen reach the user.
    sammler.reset();
    // The user is told only when the second name differs from the plain .2004A.
    if (alt != Dateiname + ".2004A")
        dienst().Meldung("Da es schon eine Datei '" + QFileInfo(Dateiname + ".2004A").fileName() +
                             "' gibt, wurde die Originaldatei als '" + QFileInfo(alt).fileName() +
                             "' aufbewahrt.",
                         Knöpfe::OK, Symbol::Information);
    // Opens the card file under its old name, which now holds the converted file.
    return cDBPW().DBOpen(Dateiname, true);
}

void frmImport::FremdDateienÖffnen(bool Speichern) {
    QString ordner = Pfade::Kartenordner();
    if (ordner.isEmpty())
        ordner = QDir::homePath();
    const QStringList dateien = dienst().DateiÖffnen({"Datei öffnen",
                                                      ordner,
                                                      {},
                                                      Leser::FremdDateifilter(),
                                                      Speichern,
                                                      Leser::FremdFilterVorwahl,
                                                      nullptr});
    if (dateien.isEmpty())
        return;
    // The path of the open card file is remembered, because saving closes it and it is opened
    // again afterwards.
    const QString offen = cDBPW().DBState() ? cDBPW().Datei(true, true) : QString();
    // Saving closes the open card file; the rows of every file get its default lesson.
    const QString standardlektion = offen.isEmpty() ? QString() : Lektion(100);
    Arbeiten(true);
    // The first file that fails to read or save ends the loop; the files after it are not read.
    for (const QString& datei : dateien)
        if (!FremdDateiEinlesen(datei, standardlektion) ||
            (Speichern && !NeueKarteiSchreiben(offen)))
            break;
    // Runs even after a failure, so the card file that was open before is open again.
    if (Speichern)
        KarteiWiederÖffnen(offen);
    Arbeiten(false);
}

bool frmImport::FremdDateiEinlesen(const QString& Datei, const QString& Standardlektion) {
    Leser::Leseergebnis ergebnis;
    {
        Sanduhr sanduhr;
        // Every read gets the same default lesson, or none when no card file was open.
        const Leser::Lesevorgang vorgang = LesenBeginnen(Standardlektion);
        ergebnis = Leser::FremdDateiEinlesen(Datei, vorgang);
        if (LesenBeenden(ergebnis)) {
            // "Rechts / Links" would read the file of the toolbar's dialog again; the sides of
            // these files are fixed.
            cdlDateiname.clear();
            m_lblDatei->setText(m_panel1->text());
            Knopf("Tauschen")->setEnabled(false);
        }
        // Saving is offered only after a read without error that left a source open.
        PanelKnopf("cmdSpeichern")->setEnabled(ergebnis.Fehler.isEmpty() && cDBImport);
    }
    // Called after the block, once the hourglass has gone.
    return LesefehlerMelden(ergebnis);
}

bool frmImport::FremdSpeichern() {
    if (!cDBImport)
        return false;
    const QString offen = cDBPW().DBState() ? cDBPW().Datei(true, true) : QString();
    Arbeiten(true);
    const bool gespeichert = NeueKarteiSchreiben(offen);
    KarteiWiederÖffnen(offen);
    Arbeiten(false);
    return gespeichert;
}

QString frmImport::FremdZiel(const QString& Quelle, const QString& Offen) {
    const QFileInfo quelle(Quelle);
    const QString basis = quelle.absolutePath() + "/" + quelle.completeBaseName();
    // For example /x/Liste.csv gives /x/Liste.PW; completeBaseName keeps inner dots, so "a.b.csv"
    // gives "a.b.PW".
    const QFileInfo ziel(basis + ".PW");
    if (!ziel.exists())
        return ziel.filePath();
    // Never the source itself nor the card file that was open before; any other file only
    // when the user says so.
    const QString frei = freierName(basis, ".PW");
    const bool ersetzbar =
        ziel.isFile() && ziel != quelle && (Offen.isEmpty() || ziel != QFileInfo(Offen));
    if (ersetzbar &&
        dienst().Meldung("Die Datei '" + ziel.fileName() +
                             "' gibt es schon.\rSoll sie durch die neue Kartei ersetzt werden?\r\r"
                             "Bei Nein wird die neue Kartei als '" +
                             dateiname(frei) + "' gespeichert.",
                         Knöpfe::JaNein, Symbol::Frage) == Antwort::Ja)
        return ziel.filePath();
    // A file that may not be replaced, or the answer Nein, gives a free name such as "Liste
    // (2).PW".
    return frei;
}

// The new file is built under a name of its own and takes its place only when it is complete:
// a file it replaces stays as it was until then, and a failure leaves nothing behind.
bool frmImport::NeueKarteiSchreiben(const QString& Offen) {
    // Disabled at once, so the same list cannot be saved twice.
    PanelKnopf("cmdSpeichern")->setEnabled(false);
    if (!cDBImport)
        return false;
    const QString ziel = FremdZiel(cDBImport->Datei(), Offen);
    // Neubau builds under a name of its own next to ziel; ziel stays untouched until the rename.
    Neubau neubau(ziel);
    const QString& neu = neubau.Datei();
    const auto abbrechen = [&](const QString& Grund) {
        cDBPW().DBClose();
        Neubau::Entfernen(neu);
        m_panel2->setText("Importiervorgang fehlgeschlagen!");
        dienst().Meldung("Die Kartei '" + dateiname(ziel) + "' konnte nicht angelegt werden." +
                             (Grund.isEmpty() ? QString() : "\r" + Grund),
                         Knöpfe::OK, Symbol::Stopp);
        return false;
    };
    QString grund;
    // A folder that cannot be written ends here, with OrdnerBeschreibbar's reason in the message.
    if (!OrdnerBeschreibbar(QFileInfo(ziel).absolutePath(), &grund))
        return abbrechen(grund);
    if (!QFileInfo::exists(Pfade::Vorlage()))
        return abbrechen("Die leere Kartei\r" + Pfade::Vorlage() + "\rfehlt.");
    // The copy and the connection report their own faults.
    if (!DateiKopieren(Pfade::Vorlage(), neu, false))
        return abbrechen({});
    QFile::setPermissions(neu, QFile::permissions(neu) | QFile::ReadOwner | QFile::WriteOwner);
    if (!cDBPW().DBOpen(neu, true) || !neubau.Markieren(cDBPW()))
        return abbrechen({});
    // The template's lessons numbered above 100 are deleted before the rows and their lessons are
    // inserted.
    cDBPW().Execute("DELETE FROM Lektionen WHERE Nr > 100");
    if (cDBPW().AktionFehlgeschlagen() || !AusListViewImportieren(Einfügen::Eingabefach) ||
        !neubau.Fertig(cDBPW()))
        return abbrechen({});
    cDBPW().DBClose();
    std::error_code fehler;
    // Replaces a file at ziel that the user agreed to replace in FremdZiel.
    std::filesystem::rename(QFile::encodeName(neu).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehler);
    if (fehler)
        return abbrechen(QString::fromLocal8Bit(fehler.message()));
    m_panel2->setText(anzahlText(m_liste->rowCount()) + " Karteikarten wurden erfolgreich in '" +
                      dateiname(ziel) + "' importiert.");
    return true;
}

void frmImport::KarteiWiederÖffnen(const QString& Pfad) {
    // Always closes; with an empty path no card file stays open.
    cDBPW().DBClose();
    if (Pfad.isEmpty())
        return;
    // The main window opens it, so its view follows; without it, only the connection is opened.
    if (haupt)
        haupt->DateiÖffnen(Pfad);
    else
        cDBPW().DBOpen(Pfad, true);
}
