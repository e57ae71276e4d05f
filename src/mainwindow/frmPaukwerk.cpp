#include "mainwindow/frmPaukwerk.h"

#include "common/KlartextGui.h"
#include "common/QtDialoge.h"
#include "common/basAllgemeinGui.h"
#include "compare/clsVergleichen.h"
#include "files/Karteisperre.h"
#include "learning/Lernsteuerung.h"
#include "mainwindow/Bilder.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/Textrahmen.h"
#include "peripheral/Hilfe.h"
#include "speech/Sprecherknopf.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

frmPaukwerk* hauptfenster = nullptr;

// The window as designed: 10335 x 6765 twips at 15 twips per pixel.
constexpr int FensterBreite = 10335 / 15;
constexpr int FensterHöhe = 6765 / 15;

// Designed colours of the box buttons, 0x00BBGGRR: green, yellow, orange, red, blue, magenta.
constexpr std::array<quint32, 6> FachknopfEntwurfsfarben = {0x00FF00, 0x00FFFF, 0x0080FF,
                                                            0x0000FF, 0xFF0000, 0xFF00FF};

QFont fettSchrift(const QFont& Basis, qreal Punkte) {
    QFont f(Basis);
    f.setPointSizeF(Punkte);
    f.setBold(true);
    return f;
}

// Qt's own dialogs (file dialog, colour dialog) speak German like the rest of the program.
void qtTexteAufDeutsch() {
    static bool geladen = false;
    if (geladen)
        return;
    geladen = true;
    auto* übersetzung = new QTranslator(qApp);
    if (übersetzung->load(QLocale(QLocale::German), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qApp->installTranslator(übersetzung);
    else
        delete übersetzung;
}

QString arrayName(const char* Name, int Index) {
    return QString("%1(%2)").arg(QLatin1String(Name)).arg(Index);
}

} // namespace

frmPaukwerk::frmPaukwerk(const QStringList& Befehlszeile, QWidget* parent) : QMainWindow(parent) {
    hauptfenster = this;
    setObjectName("frmPaukwerk");
    // A dialog service installed before the window (the tests' scripted one) stays in charge.
    Dialoge::Dienst* vorher = &Dialoge::dienst();
    QtDiensteEinrichten();
    QtDialoge::setHauptfenster(this);
    if (!dynamic_cast<Dialoge::KonsolenDienst*>(vorher))
        Dialoge::setDienst(vorher);
    HilfeEinrichten();
    qtTexteAufDeutsch();
    setWindowIcon(Bilder::Programm());
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.example.paukwerk");
    SteuerelementeAufbauen();
    MenüsAufbauen();
    BefehleVerbinden();
    m_lernen = new Lernsteuerung(*this);
    qApp->installEventFilter(this);
    Starten(Befehlszeile);
}

frmPaukwerk::~frmPaukwerk() {
    qApp->removeEventFilter(this);
    if (hauptfenster == this)
        hauptfenster = nullptr;
}

frmPaukwerk* frmPaukwerk::Hauptfenster() {
    return hauptfenster;
}

void frmPaukwerk::SteuerelementeAufbauen() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(FensterBreite, FensterHöhe);

    m_cVergleich = new clsVergleichen(this);
    m_tmrBlinker = new QTimer(this);
    m_tmrBlinker->setObjectName("tmrBlinker");
    m_tmrBlinker->setInterval(500);
    m_tmrBlinker->start();
    connect(m_tmrBlinker, &QTimer::timeout, this, &frmPaukwerk::AnderemPaukwerkFolgen);

    auto* mitte = new QWidget(this);
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(6, 4, 6, 2);
    spalte->setSpacing(3);
    // The box frame takes the whole width, so that five-digit counts fit under the buttons;
    // Stopp sits beside Enter.
    spalte->addWidget(FachrahmenAufbauen());
    spalte->addWidget(TextrahmenAufbauen(0), 1);
    spalte->addWidget(TextrahmenAufbauen(1), 1);
    auto* fuß = new QHBoxLayout;
    fuß->addWidget(EnterrahmenAufbauen(), 1);
    fuß->addWidget(StopprahmenAufbauen());
    spalte->addLayout(fuß);

    m_picRotGrün = new QLabel(mitte);
    m_picRotGrün->setObjectName("picRotGrün");
    m_picRotGrün->setPixmap(Bilder::RotGrün());
    m_picRotGrün->hide();

    // The maintenance panel lies over the text fields while it is shown.
    m_Picture1 = new QFrame(mitte);
    m_Picture1->setObjectName("Picture1");
    m_Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_Picture1->setAutoFillBackground(true);
    m_Picture1->setGeometry(420, 110, 250, 120);
    m_Picture1->hide();

    setCentralWidget(mitte);
    StatusleisteAufbauen();
}

QWidget* frmPaukwerk::FachrahmenAufbauen() {
    m_fraFach = new QGroupBox("Karteikarten eingeben/Lernfach auswählen");
    m_fraFach->setObjectName("fraFach");
    auto* raster = new QGridLayout(m_fraFach);
    raster->setContentsMargins(6, 6, 6, 4);
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(2);
    // One style for the six buttons on every desktop, so that their colours always show.
    QStyle* knopfStil = QStyleFactory::create("Fusion");
    knopfStil->setParent(this);
    for (int i = 0; i <= 5; ++i) {
        auto* knopf = new QPushButton(i == 0 ? QString("Eingeben") : QString::number(i));
        knopf->setObjectName(arrayName("optFach", i));
        knopf->setCheckable(true);
        knopf->setStyle(knopfStil);
        knopf->setFont(fettSchrift(font(), i == 0 ? 9.75 : 13.5));
        knopf->setMinimumHeight(42);
        knopf->setIconSize(QSize(24, 24));
        // Each its own tab stop: Qt makes the buttons of a button group one stop together.
        knopf->setFocusPolicy(Qt::TabFocus);
        knopf->setAccessibleName(i == 0 ? QString("Eingeben") : "Lernfach " + QString::number(i));
        knopf->setEnabled(false);
        m_optFach[i] = knopf;
        setFachknopfFarbe(i, FachknopfEntwurfsfarben[i]);
        raster->addWidget(knopf, 0, i);

        auto* label = new QLabel("Fachgröße");
        label->setObjectName(arrayName("lblFachgröße", i));
        label->setAlignment(Qt::AlignCenter);
        QFont klein = label->font();
        klein.setPointSizeF(7.5);
        label->setFont(klein);
        // Room for five-digit counts from the start, so that growing counts never squeeze
        // the buttons.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(
            i == 0 ? "99999 (99999)" : "99999/1000 (99999)"));
        label->setToolTip(i == 0 ? "Karteikarten in den ausgewählten Lern-Lektionen (Alle "
                                   "Lektionen)"
                                 : "Karteikarten in den ausgewählten Lern-Lektionen/Fachgröße "
                                   "(Alle Lektionen)");
        m_lblFachgröße[i] = label;
        raster->addWidget(label, 1, i);
        raster->setColumnStretch(i, 1);
    }
    return m_fraFach;
}

QWidget* frmPaukwerk::StopprahmenAufbauen() {
    m_fraStopp = new QGroupBox("Stopp");
    m_fraStopp->setObjectName("fraStopp");
    // Wide enough for its longest caption, "Lernen - " and the name of a learning box.
    m_fraStopp->setFixedWidth(m_fraStopp->fontMetrics().horizontalAdvance("Lernen - Lernfach 5") +
                              24);
    auto* zeile = new QHBoxLayout(m_fraStopp);
    zeile->setContentsMargins(8, 4, 8, 6);
    m_cmdStopp = new QPushButton;
    m_cmdStopp->setObjectName("cmdStopp");
    m_cmdStopp->setIcon(Bilder::Stopp());
    m_cmdStopp->setIconSize(QSize(28, 28));
    m_cmdStopp->setFixedSize(56, 38);
    m_cmdStopp->setToolTip("Stopp");
    m_cmdStopp->setAccessibleName("Stopp");
    zeile->addWidget(m_cmdStopp, 0, Qt::AlignCenter);
    return m_fraStopp;
}

QWidget* frmPaukwerk::TextrahmenAufbauen(int Index) {
    auto* rahmen = new Textrahmen;
    rahmen->setObjectName(arrayName("fraTextbox", Index));
    rahmen->setTitle(Index == 0 ? "Frage" : "Antwort");
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(6, 4, 6, 4);
    spalte->setSpacing(1);

    auto* feld = new Textfeld;
    feld->setObjectName(arrayName("rtbTextbox", Index));
    feld->setAcceptRichText(true);
    feld->setTabChangesFocus(true);
    // A sunken frame two pixels wide: at a scale factor of 1.5 the field's inside, rounded to
    // whole pixels, would cover the style's one-pixel frame.
    feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    feld->setLineWidth(2);
    feld->setFont(fettSchrift(font(), 14));
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(2);
    zeile->addWidget(feld);
    zeile->addWidget(VorleseknopfAufbauen(Index), 0, Qt::AlignTop);
    spalte->addLayout(zeile);
    m_rtbTextbox[Index] = feld;

    auto* layout = new QLabel("Tastaturlayout");
    layout->setObjectName(arrayName("lblTastaturLayout", Index));
    rahmen->setRandLabel(layout);
    m_lblTastaturLayout[Index] = layout;

    if (Index == 1) {
        m_lblWLösungswörter = Klartextlabel("Diese Eingabe erwartet ...");
        m_lblWLösungswörter->setObjectName("lblWLösungswörter");
        m_lblWLösungswörter->setAlignment(Qt::AlignCenter);
        QPalette dunkelrot = m_lblWLösungswörter->palette();
        dunkelrot.setColor(QPalette::WindowText, FarbeAusBGR(0x0000B0));
        m_lblWLösungswörter->setPalette(dunkelrot);
        m_lblWLösungswörter->setMinimumHeight(m_lblWLösungswörter->fontMetrics().height());
        spalte->addWidget(m_lblWLösungswörter);
    }
    m_fraTextbox[Index] = rahmen;
    return rahmen;
}

QWidget* frmPaukwerk::EnterrahmenAufbauen() {
    m_fraEnter = new QGroupBox("Enter");
    m_fraEnter->setObjectName("fraEnter");
    auto* zeile = new QHBoxLayout(m_fraEnter);
    zeile->setContentsMargins(8, 4, 8, 6);
    m_cmdEnter = new QPushButton("Hier klicken oder einfach Entertaste drücken");
    m_cmdEnter->setObjectName("cmdEnter");
    m_cmdEnter->setFont(fettSchrift(font(), font().pointSizeF()));
    m_cmdEnter->setMinimumHeight(30);
    m_cmdEnter->setDefault(true);
    zeile->addWidget(m_cmdEnter);
    return m_fraEnter;
}

void frmPaukwerk::StatusleisteAufbauen() {
    QStatusBar* leiste = statusBar();
    leiste->setObjectName("sbrStatus");
    leiste->setSizeGripEnabled(false);
    // Small enough that the welcome and statistics texts fit beside the four counters.
    QFont klein = leiste->font();
    klein.setPointSizeF(7.5);
    leiste->setFont(klein);
    struct Entwurf {
        const char* schlüssel;
        const char* tooltip;
        const char* text;
        const char* längster; // the widest text the panel must show whole
    };
    const Entwurf panels[] = {
        {"Panel(1)", nullptr, "", nullptr},
        {"LernzeitHeute", "Die Lernzeit von heute", "0:00:00", "8:88:88"},
        {"Lernzeit", "Lernzeit für diese Lerneinheit", "0:00", "88:88"},
        {"richtig", "Die richtig beantworteten für diese Lerneinheit", "0", "888"},
        {"falsch", "Die falsch beantworteten für diese Lerneinheit", "0", "888"},
    };
    for (int i = 0; i < 5; ++i) {
        auto* panel = new StatusPanel(QString::fromUtf8(panels[i].schlüssel));
        panel->setText(QString::fromUtf8(panels[i].text));
        if (panels[i].tooltip)
            panel->setHinweis(QString::fromUtf8(panels[i].tooltip));
        m_panels[i] = panel;
        if (i == 0) {
            // Panel 1 takes whatever width the others leave; a long text never widens it.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            leiste->addWidget(panel, 1);
        } else {
            panel->setFixedWidth(panel->BreiteFür(QString::fromUtf8(panels[i].längster)));
            leiste->addPermanentWidget(panel);
        }
    }
}

QGroupBox* frmPaukwerk::fraTextbox(int Index) const {
    return m_fraTextbox.at(Index);
}

StatusPanel* frmPaukwerk::Panel(const QString& Schlüssel) const {
    for (StatusPanel* panel : m_panels)
        if (panel->Schlüssel() == Schlüssel)
            return panel;
    return nullptr;
}

void frmPaukwerk::setFachknopfFarbe(int Index, quint32 Farbe) {
    fachknopfFarbe.at(Index) = Farbe;
    // A style sheet shows the colour as it is; a style's gradient would lighten red and dark
    // green until they no longer read as the colours the user knows.
    m_optFach.at(Index)->setStyleSheet(
        QString("QPushButton { background-color: %1; color: black; border: 1px solid #505050; "
                "border-radius: 3px; }"
                "QPushButton:checked { border: 3px solid black; }"
                "QPushButton:focus { border: 2px dashed black; }"
                "QPushButton:checked:focus { border: 3px dashed black; }"
                "QPushButton:disabled { color: #6e6e6e; }")
            .arg(FarbeAusBGR(Farbe).name()));
}
