/*
 * Shows statistics for the open card file: learning and input figures for a chosen period, a bar
 * chart of learning minutes per day, a yearly overview of entries at four points per month, and a
 * forecast of due cards per box. The constructor builds the toolbar, both frames, three chart
 * views and the status bar. Each time the dialog is shown, Aktivieren fills the direction titles,
 * checks the one-month period and draws all three charts. A period button or a hand-picked start
 * date leads to ZeitraumAuswerten, which rereads the figures and redraws only the learning chart.
 * gesamtText carries the totals from that read to the left status panel, and every redraw swaps in
 * a fresh chart through neuesDiagramm.
 */
#include "browse/frmStatistik.h"

#include "browse/Statistik.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Klartext.h"
#include "common/Sanduhr.h"
#include "common/Uhr.h"
#include "common/basAllgemein.h"
#include "common/basAllgemeinGui.h"
#include "learning/Vorschau.h"
#include "mainwindow/StatusPanel.h"
#include "peripheral/Hilfe.h"
#include "settings/KarteiEinstellungen.h"

#include <QActionGroup>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Object name of the dialog, and the key under which FensterPlatzieren restores and hideEvent
// saves the window position.
const QString Fenstername = "frmStatistik";
constexpr int FensterBreite = 1220;
constexpr int FensterHöhe = 640;
// Date labels that fit side by side under the learning chart and the forecast.
constexpr int Datumsmarken = 8;

const QColor Überschriftfarbe(0x00, 0x00, 0x80);
const QColor Grün(0x00, 0x80, 0x00);
const QColor Dunkelrot(0x80, 0x00, 0x00);
const QColor Balkenfarbe(0x2A, 0x7A, 0xC8);

// Today as Uhr::jetzt gives it; it bounds the date picker, anchors the period starts and ends the
// current year's line.
QDate heute() {
    return Uhr::jetzt().date();
}

// Word-wrapped label that shows its text literally. The default, invalid colour leaves the palette
// untouched.
QLabel* label(const QString& Name, QWidget* Eltern, const QColor& Farbe = {}) {
    auto* l = new QLabel(Eltern);
    l->setObjectName(Name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    if (Farbe.isValid()) {
        QPalette farben = l->palette();
        farben.setColor(QPalette::WindowText, Farbe);
        l->setPalette(farben);
    }
    return l;
}

// Array-style control names, e.g. ("lblLernen", 1) gives "lblLernen(1)".
QString arrayName(const char* Name, int Index) {
    return QString("%1(%2)").arg(QLatin1String(Name)).arg(Index);
}

QChartView* diagramm(const QString& Name, QWidget* Eltern) {
    auto* ansicht = new QChartView(Eltern);
    ansicht->setObjectName(Name);
    ansicht->setRenderHint(QPainter::Antialiasing);
    return ansicht;
}

// A new, empty chart in the view; the old one goes with its series and axes.
QChart* neuesDiagramm(QChartView* Ansicht) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 6, 6, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // setChart releases the view's old chart instead of deleting it, so it is deleted here
    // together with its series, bar sets and their connections. The first call removes the view's
    // initial chart.
    QChart* alt = Ansicht->chart();
    Ansicht->setChart(chart);
    delete alt;
    return chart;
}

// Axis labels a little smaller than the window's text, so that dates and months fit.
void beschriftungKlein(QAbstractAxis* Achse) {
    QFont klein = Achse->labelsFont();
    // A fixed 8 points, whatever the window font is.
    klein.setPointSizeF(8);
    Achse->setLabelsFont(klein);
}

// A value axis from 0 that shows whole numbers at round steps, at least up to Mindestens.
QValueAxis* mengenachse(double Größter, double Mindestens) {
    auto* achse = new QValueAxis;
    // The floor keeps the axis from collapsing when all values are zero or tiny, e.g. a largest
    // value of 3 with Mindestens 10 gives 0 to 10. applyNiceNumbers may then widen the range and
    // ticks to round values.
    achse->setRange(0, std::max(Größter, Mindestens));
    achse->setTickCount(6);
    achse->applyNiceNumbers();
    achse->setLabelFormat("%i");
    beschriftungKlein(achse);
    return achse;
}

// The forecast's boxes from light to dark: the higher the box, the longer its cards rest.
// Lightening alone soon runs into white: the upper boxes are darkened, box 3 has the bars' colour.
QColor fachfarbe(int Fach) {
    // Worked: box 1 is lighter(170), box 2 lighter(135), box 3 lighter(100), which is the
    // unchanged bar colour, box 4 darker(140) and box 5 darker(180).
    return Fach <= 3 ? Balkenfarbe.lighter(100 + (3 - Fach) * 35)
                     : Balkenfarbe.darker(100 + (Fach - 3) * 40);
}

// Evenly spaced days as a value axis labelled at chosen dates, so that the labels keep apart.
QCategoryAxis* tagesachse(const Statistik::Balken& Bars) {
    auto* tage = new QCategoryAxis;
    tage->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // From -0.5 to n-0.5, so that bar i sits centred on the whole number i.
    tage->setRange(-0.5, Bars.Minuten.size() - 0.5);
    // The label count asked for is Datumsmarken; each mark puts its text at the index of its day.
    for (const Statistik::Marke& marke : Statistik::Datumsmarken(Bars, Datumsmarken))
        tage->append(marke.Text, marke.Index);
    beschriftungKlein(tage);
    return tage;
}

// Distinct colours for the years of the overview, the current year last.
QColor jahresfarbe(int Abstand) {
    static const QColor farben[] = {QColor(0xC0, 0x1C, 0x28), QColor(0x1C, 0x71, 0xD8),
                                    QColor(0x26, 0xA2, 0x69), QColor(0xE6, 0x61, 0x00),
                                    QColor(0x81, 0x3D, 0x9C), QColor(0x86, 0x5E, 0x3C),
                                    QColor(0x98, 0x6A, 0x44), QColor(0x5E, 0x5C, 0x64)};
    // Abstand 0 is the current year. After eight years the colours repeat.
    return farben[Abstand % std::size(farben)];
}

} // namespace

// Modal: the dialog lives on the stack and is destroyed when exec returns.
void frmStatistik::Anzeigen(QWidget* Besitzer, const QString& Schriftname) {
    frmStatistik fenster(Besitzer, Schriftname);
    fenster.exec();
}

frmStatistik::frmStatistik(QWidget* Besitzer, const QString& Schriftname) : QDialog(Besitzer) {
    setObjectName(Fenstername);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    WerkzeugleisteAufbauen();
    spalte->addWidget(m_tbrStatistik);
    auto* inhalt = new QGridLayout;
    inhalt->setContentsMargins(8, 0, 8, 0);
    inhalt->setHorizontalSpacing(12);
    inhalt->setVerticalSpacing(4);
    // Rows 0 and 1 hold the frames across all three columns and row 2 the chart titles. The
    // learning and input charts span rows 3 and 4, while the forecast chart keeps row 3 and has
    // its sentence below it in row 4.
    inhalt->addWidget(LernrahmenAufbauen(), 0, 0, 1, 3);
    inhalt->addWidget(EingaberahmenAufbauen(), 1, 0, 1, 3);
    auto* lernenTitel = label("lblLernzeitenTitel", this);
    lernenTitel->setText("Lernzeiten in Minuten");
    m_lblJahresübersicht = label("lblJahresübersicht", this);
    m_lblJahresübersicht->setText("Jahresübersicht Eingabedaten");
    auto* vorschauTitel = label("lblVorschauTitel", this);
    vorschauTitel->setText("Vorschau");
    inhalt->addWidget(lernenTitel, 2, 0);
    inhalt->addWidget(m_lblJahresübersicht, 2, 1);
    inhalt->addWidget(vorschauTitel, 2, 2);
    m_chtLernen = diagramm("chtLernen", this);
    m_chtEingeben = diagramm("chtEingeben", this);
    m_chtVorschau = diagramm("chtVorschau", this);
    inhalt->addWidget(m_chtLernen, 3, 0, 2, 1);
    inhalt->addWidget(m_chtEingeben, 3, 1, 2, 1);
    inhalt->addWidget(m_chtVorschau, 3, 2);
    m_lblVorschau = label("lblVorschau", this);
    inhalt->addWidget(m_lblVorschau, 4, 2);
    inhalt->setRowStretch(3, 1);
    for (int spalte = 0; spalte < 3; ++spalte)
        inhalt->setColumnStretch(spalte, 1);
    spalte->addLayout(inhalt, 1);
    StatusleisteAufbauen(spalte);

    // The font is set before the fixed size and the restored position are applied.
    SchriftSetzen(Schriftname, this);
    setFixedSize(FensterBreite, FensterHöhe);
    FensterPlatzieren(this, Fenstername);
    setWindowTitle(Klartext::Fenstertitel("Statistik für " + KarteiName()));
}

void frmStatistik::WerkzeugleisteAufbauen() {
    m_tbrStatistik = new QToolBar(this);
    m_tbrStatistik->setObjectName("tbrStatistik");
    m_tbrStatistik->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tbrStatistik->setMovable(false);
    m_zeiträume = new QActionGroup(this);
    // At most one period stays checked, yet none has to be, which DatumGeändert needs when it
    // unchecks them all.
    m_zeiträume->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const Statistik::Zeitraum& z : Statistik::Zeiträume()) {
        QAction* knopf = m_tbrStatistik->addAction(z.Beschriftung);
        // The key Statistik::Startdatum reads, and the name Aktivieren looks up ("1Monat").
        knopf->setObjectName(z.Schlüssel);
        // The tooltip also serves as the period's wording in the sentences ZeitraumAuswerten
        // writes.
        knopf->setToolTip(z.Text);
        knopf->setCheckable(true);
        m_zeiträume->addAction(knopf);
    }
    connect(m_zeiträume, &QActionGroup::triggered, this, &frmStatistik::ZeitraumGeklickt);

    auto* platzhalter = new QWidget(m_tbrStatistik);
    auto* reihe = new QHBoxLayout(platzhalter);
    reihe->setContentsMargins(12, 0, 12, 0);
    m_txtAb = new QLineEdit("Ab", platzhalter);
    m_txtAb->setObjectName("txtAb");
    m_txtAb->setFrame(false);
    m_txtAb->setEnabled(false);
    // Disabled, but it reads as the picker's label, not as a greyed-out field.
    QPalette farben = m_txtAb->palette();
    farben.setColor(QPalette::Disabled, QPalette::Text,
                    farben.color(QPalette::Active, QPalette::WindowText));
    farben.setColor(QPalette::Disabled, QPalette::Base,
                    farben.color(QPalette::Active, QPalette::Window));
    m_txtAb->setPalette(farben);
    // Just wide enough for "Ab" plus 8 pixels.
    m_txtAb->setFixedWidth(m_txtAb->fontMetrics().horizontalAdvance("Ab") + 8);
    m_dtpVon = new QDateEdit(platzhalter);
    m_dtpVon->setObjectName("dtpVon");
    m_dtpVon->setCalendarPopup(true);
    m_dtpVon->setDisplayFormat("dd.MM.yyyy");
    m_dtpVon->setLocale(QLocale(QLocale::German));
    m_dtpVon->setMinimumDate(QDate(1900, 1, 1));
    reihe->addWidget(m_txtAb);
    reihe->addWidget(m_dtpVon);
    m_tbrStatistik->addWidget(platzhalter);
    // setDate also emits dateChanged unless signals are blocked; ZeitraumGeklickt blocks them.
    connect(m_dtpVon, &QDateEdit::dateChanged, this, &frmStatistik::DatumGeändert);
    auto* abstand = new QWidget(m_tbrStatistik);
    abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tbrStatistik->addWidget(abstand);

    QAction* hilfe = m_tbrStatistik->addAction("Hilfe");
    hilfe->setObjectName("Hilfe");
    connect(hilfe, &QAction::triggered, this, [] { HilfeAnzeigen("Statistik.htm"); });
}

QWidget* frmStatistik::LernrahmenAufbauen() {
    m_fraLernen = new QGroupBox("Lernen", this);
    m_fraLernen->setObjectName("fraLernen");
    auto* spalte = new QVBoxLayout(m_fraLernen);
    spalte->setSpacing(3);
    // Indexes 10 and 11 are plain sentence labels: 10 for the learned count, 11 for the learning
    // time.
    for (int i : {10, 11})
        spalte->addWidget(m_lblLernenTitel[i] = label(arrayName("lblLernenTitel", i), this));
    // Current direction (1) first and in green, the opposite one (0) below it in dark red.
    for (int i : {1, 0}) {
        m_lblLernenTitel[i] = label(arrayName("lblLernenTitel", i), this, Überschriftfarbe);
        QFont fett = m_lblLernenTitel[i]->font();
        fett.setBold(true);
        m_lblLernenTitel[i]->setFont(fett);
        m_lblLernen[i] = label(arrayName("lblLernen", i), this, i == 1 ? Grün : Dunkelrot);
        spalte->addSpacing(4);
        spalte->addWidget(m_lblLernenTitel[i]);
        spalte->addWidget(m_lblLernen[i]);
    }
    return m_fraLernen;
}

QWidget* frmStatistik::EingaberahmenAufbauen() {
    m_fraEingeben = new QGroupBox("Eingeben", this);
    m_fraEingeben->setObjectName("fraEingeben");
    auto* spalte = new QVBoxLayout(m_fraEingeben);
    m_lblEingeben = label("lblEingeben", this);
    spalte->addWidget(m_lblEingeben);
    return m_fraEingeben;
}

void frmStatistik::StatusleisteAufbauen(QVBoxLayout* Spalte) {
    auto* leiste = new QStatusBar(this);
    leiste->setObjectName("sbrStatus");
    leiste->setSizeGripEnabled(false);
    m_panel1 = new StatusPanel("Panel(1)", leiste);
    m_panel2 = new StatusPanel("Panel(2)", leiste);
    // Panel 1 takes the spare width; panel 2 keeps the width Aktivieren gives it.
    leiste->addWidget(m_panel1, 1);
    leiste->addWidget(m_panel2);
    Spalte->addWidget(leiste);
}

void frmStatistik::showEvent(QShowEvent* Ereignis) {
    QDialog::showEvent(Ereignis);
    // Runs on every show, so each opening reflects the current settings and card file.
    Aktivieren();
}

void frmStatistik::hideEvent(QHideEvent* Ereignis) {
    FensterplatzSpeichern(this, Fenstername);
    QDialog::hideEvent(Ereignis);
}

void frmStatistik::Aktivieren() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const int d = e.Lernrichtung;
    // Index 1 is titled for the current learning direction, index 0 for the opposite one.
    m_lblLernenTitel[1]->setText(RichtungsName(e.Muttersprache, KarteiName(), d == 0) +
                                 " (aktuelle Lernrichtung)");
    m_lblLernenTitel[0]->setText(RichtungsName(e.Muttersprache, KarteiName(), d != 0) +
                                 " (entgegengesetzte Lernrichtung)");
    QAction* monat = findChild<QAction*>("1Monat");
    // setChecked does not emit triggered, so the handler is called directly.
    monat->setChecked(true);
    ZeitraumGeklickt(monat);
    EingabeJahresDiagramm();
    VorschauDiagramm();
    // EingabeJahresDiagramm has overwritten panel 1 with its progress text, so the totals from the
    // period evaluation are put back here.
    m_panel1->setText(gesamtText);
    const QString starts = Statistik::ProgrammStartText();
    m_panel2->setText(starts);
    // The start sentence is shown whole; the totals and progress texts have the rest.
    m_panel2->setMinimumWidth(m_panel2->BreiteFür(starts));
}

void frmStatistik::ZeitraumGeklickt(QAction* Knopf) {
    // Refreshed on each click, so that the picker never goes past the current day.
    m_dtpVon->setMaximumDate(heute());
    const QDate start = Statistik::Startdatum(Knopf->objectName(), heute());
    // A key Startdatum yields no date for is left unevaluated.
    if (!start.isValid())
        return;
    {
        // Without the blocker, DatumGeändert would evaluate a second time with a "Seit" text and
        // uncheck the button.
        const QSignalBlocker still(m_dtpVon);
        m_dtpVon->setDate(start);
    }
    // Clicking the already checked button would uncheck it under ExclusiveOptional; this keeps it
    // checked.
    Knopf->setChecked(true);
    // Evaluated from the date the picker holds, so the figures match the date shown.
    ZeitraumAuswerten(m_dtpVon->date(), Knopf->toolTip());
}

void frmStatistik::DatumGeändert(const QDate& Datum) {
    ZeitraumAuswerten(Datum, "Seit " + Datum::text(Datum));
    // A hand-picked date matches no period button.
    for (QAction* knopf : m_zeiträume->actions())
        knopf->setChecked(false);
}

void frmStatistik::ZeitraumAuswerten(const QDate& S, const QString& Text) {
    Sanduhr sanduhr;
    // When nothing is read, the labels and gesamtText keep their previous values, yet the learning
    // chart is still redrawn and the old totals are shown again.
    if (const auto zahlen = Statistik::ZahlenLesen(cDBPW(), S)) {
        const int d = Einstellungen::Aktuell().Lernrichtung;
        m_lblLernen[1]->setText(Statistik::RichtungsSatz(*zahlen, d, Text));
        // 1 - d is the opposite direction, assuming directions 0 and 1.
        m_lblLernen[0]->setText(Statistik::RichtungsSatz(*zahlen, 1 - d, Text));
        m_lblLernenTitel[10]->setText(Statistik::GelerntSatz(zahlen->Gelernt, Text));
        m_lblEingeben->setText(Statistik::EingabeSatz(*zahlen, Text));
        gesamtText = Statistik::GesamtText(*zahlen);
    }
    LernzeitenDiagramm(S, heute());
    m_panel1->setText(gesamtText);
}

void frmStatistik::LernzeitenDiagramm(const QDate& S, const QDate& E) {
    const auto zeiten = Statistik::LernzeitenLesen(cDBPW(), S, E);
    if (!zeiten)
        return;
    BalkenZeigen(*zeiten, S, E);
    // The flag tells the sentence whether the period is today alone.
    m_lblLernenTitel[11]->setText(Statistik::LernzeitSatz(*zeiten, S == heute()));
}

void frmStatistik::BalkenZeigen(const Statistik::Lernzeiten& Zeiten, const QDate& S,
                                const QDate& E) {
    const Statistik::Balken balken = Statistik::LernzeitBalken(Zeiten, S, E);
    QChart* chart = neuesDiagramm(m_chtLernen);
    auto* werte = new QBarSet("Minuten");
    werte->append(balken.Minuten);
    werte->setColor(Balkenfarbe);
    werte->setPen(Qt::NoPen);
    auto* reihe = new QBarSeries;
    // Over 60 days the bars touch, since gaps would leave them too thin.
    reihe->setBarWidth(balken.Minuten.size() > 60 ? 1.0 : 0.8);
    reihe->append(werte);
    chart->addSeries(reihe);
    chart->legend()->hide();
    // balken is captured by value, so it outlives this call. The connection ends when the chart,
    // and with it werte, is deleted.
    connect(werte, &QBarSet::clicked, this, [this, balken](int Index) {
        m_panel1->setText(Statistik::BalkenText(balken.Tag(Index), balken.Minuten.value(Index)));
    });
    // The same text as a tooltip, for bars too thin to aim at twice.
    connect(werte, &QBarSet::hovered, this, [this, balken](bool Darüber, int Index) {
        m_chtLernen->setToolTip(
            Darüber ? Statistik::BalkenText(balken.Tag(Index), balken.Minuten.value(Index))
                    : QString());
    });

    QCategoryAxis* tage = tagesachse(balken);
    const double größter = *std::max_element(balken.Minuten.begin(), balken.Minuten.end());
    // The minutes axis reaches at least 10.
    QValueAxis* minuten = mengenachse(größter, 10);
    chart->addAxis(tage, Qt::AlignBottom);
    chart->addAxis(minuten, Qt::AlignLeft);
    reihe->attachAxis(tage);
    reihe->attachAxis(minuten);
}

void frmStatistik::EingabeJahresDiagramm() {
    const int bisJahr = heute().year();
    m_panel1->setText("Berechnen der Jahresübersicht von " +
                      Datum::text(QDate(Statistik::ErstesJahr, 1, 1)) + " bis " +
                      Datum::text(QDate(bisJahr + 1, 1, 1)));
    // Draws the message now, since no events run during the read that follows.
    m_panel1->repaint();
    Sanduhr sanduhr;
    const auto jahre = Statistik::JahresübersichtLesen(cDBPW(), bisJahr);
    if (!jahre)
        return;
    QChart* chart = neuesDiagramm(m_chtEingeben);
    auto* monate = new QCategoryAxis;
    monate->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    monate->setStartValue(-0.5);
    const QLocale deutsch(QLocale::German);
    for (int m = 1; m <= 12; ++m)
        monate->append(deutsch.monthName(m, QLocale::ShortFormat).left(3), 4 * m - 0.5);
    monate->setRange(-0.5, 47.5);
    beschriftungKlein(monate);
    // The current year's line ends today instead of falling to zero in the weeks to come.
    const int bisHeute = Statistik::Viertelmonat(heute());
    qint64 größter = 0;
    int sichtbar = 0;
    for (int j = 0; j < jahre->size(); ++j) {
        const Statistik::Jahreswerte& werte = jahre->at(j);
        auto* reihe = new QLineSeries;
        reihe->setName(QString::number(Statistik::ErstesJahr + j));
        bool leer = true;
        const bool diesesJahr = j == jahre->size() - 1;
        // For the last year with bisHeute 10, only points 0 to 10 are appended.
        for (int i = 0; i < int(werte.size()) && !(diesesJahr && i > bisHeute); ++i) {
            reihe->append(i, werte[i]);
            größter = std::max(größter, werte[i]);
            // Stays true only if every appended value is zero.
            leer = leer && werte[i] == 0;
        }
        // Coloured by distance from the current year, so the current year always gets the first
        // colour and the thickest line.
        QPen stift(jahresfarbe(jahre->size() - 1 - j));
        stift.setWidthF(diesesJahr ? 2.5 : 1.5);
        reihe->setPen(stift);
        chart->addSeries(reihe);
        // A year without entries would only add a line on the zero axis and a legend entry.
        reihe->setVisible(!leer);
        sichtbar += leer ? 0 : 1;
        for (QLegendMarker* marke : chart->legend()->markers(reihe))
            marke->setVisible(!leer);
    }
    // A few years fit in one row under the chart, which leaves the months the whole width.
    chart->legend()->setAlignment(sichtbar <= 6 ? Qt::AlignBottom : Qt::AlignRight);
    QValueAxis* anzahl = mengenachse(double(größter), 5);
    chart->addAxis(monate, Qt::AlignBottom);
    chart->addAxis(anzahl, Qt::AlignLeft);
    // Every series, hidden ones included, is attached to both axes.
    for (QAbstractSeries* reihe : chart->series()) {
        reihe->attachAxis(monate);
        reihe->attachAxis(anzahl);
    }
}

void frmStatistik::VorschauDiagramm() {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const auto vorschau = Vorschau::Lesen(cDBPW(), e.Lernrichtung, e.Ruhezeit, Uhr::jetzt());
    if (!vorschau)
        return;
    QChart* chart = neuesDiagramm(m_chtVorschau);
    auto* reihe = new QStackedBarSeries;
    reihe->setBarWidth(0.8);
    qint64 größter = 0;
    // Bars are stacked, so the axis must fit each day's total over all boxes, not one box alone.
    for (int tag = 0; tag < Vorschau::Tage; ++tag)
        größter = std::max(größter, vorschau->AmTag(tag));
    // Boxes 1 to 5; Fach is indexed by box number.
    for (int fach = 1; fach <= 5; ++fach) {
        auto* werte = new QBarSet("Fach " + QString::number(fach));
        for (qint32 anzahl : vorschau->Fach[fach])
            werte->append(anzahl);
        werte->setColor(fachfarbe(fach));
        werte->setPen(Qt::NoPen);
        reihe->append(werte);
        connect(werte, &QBarSet::hovered, this,
                [this, fach, heute = vorschau->Heute, werte](bool Darüber, int Index) {
                    m_chtVorschau->setToolTip(
                        Darüber ? "Fach " + QString::number(fach) + " am " +
                                      Datum::text(heute.addDays(Index)) + ": " +
                                      Zahltext(qint64(werte->at(Index))) + " Karteikarte" +
                                      Mehrzahl("n", qint64(werte->at(Index)))
                                : QString());
                });
    }
    chart->addSeries(reihe);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Only the start day and the day count matter for the labels, so a Balken of Vorschau::Tage
    // zeros is built from Heute.
    QCategoryAxis* tage = tagesachse({vorschau->Heute, QList<double>(Vorschau::Tage)});
    QValueAxis* anzahl = mengenachse(double(größter), 5);
    chart->addAxis(tage, Qt::AlignBottom);
    chart->addAxis(anzahl, Qt::AlignLeft);
    reihe->attachAxis(tage);
    reihe->attachAxis(anzahl);
    // The forecast sentence below the chart.
    m_lblVorschau->setText(Vorschau::Satz(*vorschau));
}
