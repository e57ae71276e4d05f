#include "inputaids/frmZeichentabelle.h"

#include "common/Dialoge.h"
#include "common/KlartextGui.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "inputaids/Systemprogramme.h"
#include "inputaids/Tastaturfeld.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

using namespace Dialoge;

namespace {

const QString Fenstername = QStringLiteral("frmZeichentabelle");
constexpr int TwipsProPixel = 15;
constexpr int Fensterbreite = 4875;
constexpr int KnopfBreite = 375, KnopfHöhe = 435;
constexpr int Spaltenabstand = 360, Rahmenrand = 60;
constexpr int Lücke = -1;

QPointer<frmZeichentabelle> tabelle;
QPointer<QWidget> ziel;
bool programmSchließt = false;
// The card file the table is open with: its section notes whether the table opens again with
// it. Empty while no card file is open.
QString tabellenKartei;

// The buttons row by row: top edge in twips, then the indexes of the left group (capitals)
// and the right group (small letters, currency) from their first column on.
struct Reihe {
    int Oben;
    std::vector<int> Links;
    std::vector<int> Rechts;
};
const std::array<Reihe, 7>& reihen() {
    static const std::array<Reihe, 7> r = {{
        {180, {0, 1, Lücke, Lücke, Lücke, 33}, {66, 67, 68, 69, 70}},
        {840, {2, 3, 4, 5, 6, 7}, {34, 35, 36, 37, 38, 39}},
        {1260, {10, 11, 12, 13, Lücke, 8}, {42, 43, 44, 45, Lücke, 40}},
        {1680, {14, 15, 16, 17, Lücke, 25}, {46, 47, 48, 49, Lücke, 57}},
        {2100, {20, 21, 22, 23, 24, 26}, {52, 53, 54, 55, 56, 58}},
        {2520, {27, 28, 29, 30}, {59, 60, 61, 62}},
        {3120, {9, 18, 19, 31, 32}, {41, 50, 51, 63, 64, 65}},
    }};
    return r;
}
constexpr std::array<int, 2> gruppenLinks = {180, 2520};
// The six frames: per group the top row, the vowels, the bottom row (first and last row).
constexpr std::array<std::pair<int, int>, 3> rahmenReihen = {{{0, 0}, {1, 5}, {6, 6}}};
// ß, × and ÷ keep their places but are not offered.
bool verborgen(int Index) {
    return Index == 25 || Index == 33 || Index == 57;
}

QString zeichen(int Index) {
    switch (Index) {
    case 0:
        return "¡";
    case 66:
        return "€";
    case 67:
        return "¢";
    case 68:
        return "£";
    case 69:
        return "¥";
    case 70:
        return "$";
    default: // Windows-1252 191 to 255 are Unicode's code points of the same number
        return QString(QChar(190 + Index));
    }
}

// The letter's code in Windows-1252: Latin-1 for all but the euro sign.
int ansiCode(const QString& Zeichen) {
    return Zeichen == "€" ? 128 : Zeichen.at(0).unicode();
}

QString statustext(const QString& Zeichen) {
    return "[" + Zeichen + "] Tastenkombination: Alt+" +
           QString("%1").arg(ansiCode(Zeichen), 4, 10, QChar('0')) +
           " auf der Zehnertastatur (rechts)";
}

QRect pixel(int Links, int Oben, int Breite, int Höhe) {
    return {Links / TwipsProPixel, Oben / TwipsProPixel, Breite / TwipsProPixel,
            Höhe / TwipsProPixel};
}

// The field a letter goes to: a window hands it to its field that had the focus last.
QWidget* empfänger() {
    if (!ziel)
        return nullptr;
    if (!ziel->isWindow())
        return ziel;
    return ziel->focusWidget() ? ziel->focusWidget() : ziel.data();
}

// The table stays above the window of W; true when that changed its owner.
bool besitzerSetzen(frmZeichentabelle* Tabelle, QWidget* W) {
    // A window not shown yet has no owner to give.
    QWindow* besitzer = W ? W->window()->windowHandle() : nullptr;
    Tabelle->winId();
    QWindow* fenster = Tabelle->windowHandle();
    if (!besitzer || !fenster || fenster->transientParent() == besitzer)
        return false;
    fenster->setTransientParent(besitzer);
    return true;
}

// Character maps in the order they are looked for; gucharmap opens in the card's font.
std::vector<Systemprogramm> zeichentabellen() {
    QStringList schrift;
    if (const frmPaukwerk* haupt = frmPaukwerk::Hauptfenster()) {
        const QFont f = haupt->rtbTextbox(1)->font();
        // The comma ends the family, whatever words its name holds.
        schrift << "--font=" + f.family() + ", " + QString::number(QFontInfo(f).pointSize());
    }
    return {{"gucharmap", schrift}, {"kcharselect", {}}};
}

const std::vector<Systemprogramm>& softwareverwaltungen() {
    static const std::vector<Systemprogramm> programme = {
        {"gnome-software", {"--search=gucharmap"}},
        {"plasma-discover", {"--search", "kcharselect"}},
    };
    return programme;
}

} // namespace

frmZeichentabelle* frmZeichentabelle::Instanz() {
    if (!tabelle)
        tabelle = new frmZeichentabelle;
    return tabelle;
}

frmZeichentabelle* frmZeichentabelle::Geladen() {
    return tabelle;
}

frmZeichentabelle::frmZeichentabelle() {
    setObjectName(Fenstername);
    setWindowTitle("Zeichentabelle");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes it as its close box does.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);

    m_sbrStatus = new QStatusBar(this);
    m_sbrStatus->setObjectName("sbrStatus");
    m_sbrStatus->setSizeGripEnabled(false);
    m_panel = Klartextlabel({}, m_sbrStatus);
    m_sbrStatus->addWidget(m_panel, 1);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(KnöpfeAufbauen(), 0, Qt::AlignHCenter);
    spalte->addWidget(m_sbrStatus);
    // The status text is never cut: where the desktop's font needs it, the window is wider
    // than the buttons.
    const int textbreite = m_panel->fontMetrics().horizontalAdvance(statustext("€")) + 16;
    setFixedSize(std::max(sizeHint().width(), textbreite), sizeHint().height());
    FensterPlatzieren(this, Fenstername);
    // Its designed place counts from the right screen edge for the designed width.
    if (const QScreen* bildschirm = screen()) {
        const QRect frei = bildschirm->availableGeometry();
        if (geometry().right() > frei.right())
            move(std::max(frei.left(), frei.right() + 1 - width()), y());
    }
}

QWidget* frmZeichentabelle::KnöpfeAufbauen() {
    auto* fläche = new QWidget(this);
    const int unten = reihen().back().Oben + KnopfHöhe + Rahmenrand;
    fläche->setFixedSize(Fensterbreite / TwipsProPixel, (unten + 120) / TwipsProPixel);
    for (const int links : gruppenLinks)
        for (const auto& [erste, letzte] : rahmenReihen) {
            auto* rahmen = new QFrame(fläche);
            rahmen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            const int oben = reihen()[erste].Oben - Rahmenrand;
            rahmen->setGeometry(pixel(links - Rahmenrand, oben,
                                      5 * Spaltenabstand + KnopfBreite + 2 * Rahmenrand,
                                      reihen()[letzte].Oben + KnopfHöhe + Rahmenrand - oben));
        }
    for (const Reihe& reihe : reihen())
        for (int gruppe = 0; gruppe < 2; ++gruppe) {
            const std::vector<int>& indexe = gruppe == 0 ? reihe.Links : reihe.Rechts;
            for (std::size_t spalte = 0; spalte < indexe.size(); ++spalte) {
                const int i = indexe[spalte];
                if (i == Lücke)
                    continue;
                auto* knopf = new QPushButton(zeichen(i), fläche);
                knopf->setObjectName(QString("cmdZeichen(%1)").arg(i));
                knopf->setGeometry(pixel(gruppenLinks[gruppe] + int(spalte) * Spaltenabstand,
                                         reihe.Oben, KnopfBreite, KnopfHöhe));
                QFont schrift = knopf->font();
                schrift.setBold(true);
                schrift.setPointSizeF(i == 65 || i == 66 || i == 69 ? 8.25 : 9.75);
                knopf->setFont(schrift);
                knopf->setFocusPolicy(Qt::NoFocus);
                knopf->setVisible(!verborgen(i));
                connect(knopf, &QPushButton::clicked, this, [this, i] { ZeichenKlick(i); });
                m_cmdZeichen.at(i) = knopf;
            }
        }
    return fläche;
}

void frmZeichentabelle::ZeichenKlick(int Index) {
    const QString c = zeichen(Index);
    // A disabled window (the main window under the listing) takes no letters.
    if (QWidget* feld = empfänger(); feld && feld->isEnabled()) {
        feld->window()->activateWindow();
        feld->setFocus(Qt::OtherFocusReason);
        // As if typed: it replaces a selection or goes in at the caret. Without a scan code
        // no keyboard layout of the field translates it.
        for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent taste(art, TastenCodeFür(c), Qt::NoModifier, c);
            QApplication::sendEvent(feld, &taste);
        }
    }
    m_panel->setText(statustext(c));
}

void frmZeichentabelle::showEvent(QShowEvent* Ereignis) {
    if (!KarteiName().isEmpty())
        tabellenKartei = KarteiName();
    QWidget::showEvent(Ereignis);
}

void frmZeichentabelle::closeEvent(QCloseEvent* Ereignis) {
    // Open while the program closes it: it opens again with its card file; closed by the
    // user with its close box: not.
    const bool wieder = (programmSchließt || FensterWerdenEntladen()) && isVisible();
    if (!tabellenKartei.isEmpty()) {
        if (KarteiName() == tabellenKartei)
            Einstellungen::Aktuell().StartZeichentabelle = wieder;
        Einstellungen::Schreiben(tabellenKartei, "Start Zeichentabelle", wieder ? "1" : "0");
    }
    FensterplatzSpeichern(this, Fenstername);
    Ereignis->accept();
    // Closed means unloaded: the next show makes a new table.
    tabelle = nullptr;
}

QWidget* ZeichentabelleZiel() {
    return ziel;
}

void setZeichentabelleZiel(QWidget* Ziel) {
    ziel = Ziel;
}

void ZeichentabelleAnbinden(QWidget* W, bool Zeigen) {
    ziel = W;
    if (!Zeigen && !tabelle)
        return;
    frmZeichentabelle* t = frmZeichentabelle::Instanz();
    // Kept open across a change of card file, the table now belongs to the new one.
    if (t->isVisible() && !KarteiName().isEmpty())
        tabellenKartei = KarteiName();
    // A window shown already takes its new owner when it is shown again.
    if (besitzerSetzen(t, W) && t->isVisible()) {
        t->hide();
        t->show();
    }
    if (Zeigen) {
        t->show();
        t->raise();
    }
}

void ZeichentabelleKarteiGeschlossen() {
    if (!tabelle || !tabelle->isVisible() || tabellenKartei.isEmpty())
        return;
    Einstellungen::Schreiben(tabellenKartei, "Start Zeichentabelle", "1");
    tabellenKartei.clear();
}

void ZeichentabelleEntladen() {
    if (!tabelle)
        return;
    programmSchließt = true;
    tabelle->close();
    programmSchließt = false;
}

void SystemZeichentabelleStarten() {
    const std::vector<Systemprogramm> programme = zeichentabellen();
    if (ErstesProgrammStarten(programme))
        return;
    const Antwort antwort = dienst().Meldung(
        "Die Zeichentabelle konnte nicht gestartet werden.\r"
        "Möglicherweise ist die Zeichentabelle auf diesem System nicht installiert.\r"
        "Installieren über: Softwareverwaltung, Paket " +
            Programmnamen(programme).replace(", ", " oder ") +
            ".\r"
            "Oder jetzt sofort die Softwareverwaltung aufrufen?",
        Knöpfe::JaNein, Symbol::Ausruf, "Paukwerk", 106);
    if (antwort != Antwort::Ja || ErstesProgrammStarten(softwareverwaltungen()))
        return;
    dienst().Meldung("Auf diesem System ist keine Softwareverwaltung zu finden (gesucht: " +
                         Programmnamen(softwareverwaltungen()) +
                         ").\rDie Zeichentabelle lässt sich auch mit apt installieren, zum "
                         "Beispiel: sudo apt install gucharmap",
                     Knöpfe::OK, Symbol::Information);
}
