#include "learning/frmAntwort.h"

#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/basAllgemeinGui.h"
#include "compare/clsVergleichen.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "speech/Sprachausgabe.h"
#include "speech/Sprecherknopf.h"

#include <QCloseEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int TwipsProPixel = 15;
constexpr quint32 Linkblau = 0xFF0000;
const QString Fenstername = QStringLiteral("frmAntwort");
int px(double Twips) {
    return qRound(Twips / TwipsProPixel);
}

// Inner size of the window as designed: 7905 x 3240 twips less border and title.
const int Entwurfsbreite = px(7905 - 120);
const int Entwurfshöhe = px(3240 - 240);
// Up to this width the window widens, so that each line of the card information fits.
constexpr int Höchstbreite = 760;

void textfarbeSetzen(QWidget* W, quint32 Wert) {
    QPalette p = W->palette();
    p.setColor(QPalette::WindowText, FarbeAusBGR(Wert));
    W->setPalette(p);
}

void hintergrundSetzen(QWidget* W, quint32 Wert) {
    QPalette p = W->palette();
    p.setColor(QPalette::Window, FarbeAusBGR(Wert));
    W->setPalette(p);
    W->setAutoFillBackground(true);
}

QLabel* label(QWidget* Eltern, const QString& Name, const QString& Text, int LinksTwips,
              int ObenTwips) {
    // The labels show card sides, explanations and lesson names as they are.
    QLabel* l = Klartextlabel(Text, Eltern);
    l->setObjectName(Name);
    l->move(px(LinksTwips), px(ObenTwips));
    l->adjustSize();
    return l;
}

QFont schrift(const QFont& Basis, double Punkte, bool Fett) {
    QFont f = Basis;
    f.setPointSizeF(Punkte);
    f.setBold(Fett);
    return f;
}

QFrame* rahmen(QWidget* Eltern, const QString& Name, int LinksTwips, int ObenTwips) {
    auto* r = new QFrame(Eltern);
    r->setObjectName(Name);
    r->setFrameShape(QFrame::Box);
    r->setGeometry(px(LinksTwips), px(ObenTwips), px(1755), px(315));
    return r;
}

QPointer<frmAntwort> fenster;

} // namespace

using Lernschritt::Antwortwahl;

frmAntwort::frmAntwort(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(Fenstername);
    setWindowTitle("Die Antwort war...");
    setModal(true);
    setFixedSize(Entwurfsbreite, Entwurfshöhe);

    picRichtig = new QLabel(this);
    picRichtig->setObjectName("picRichtig");
    picFalsch = new QLabel(this);
    picFalsch->setObjectName("picFalsch");
    for (QLabel* bild : {picRichtig, picFalsch})
        bild->setGeometry(px(300), px(700), px(1000), px(1500));

    lblOben = label(this, "lblOben", "Die vollständige entsprechende Antwort ist:", 1200, 240);
    lblLösungszeile = label(this, "lblLösungszeile", "Hier steht die richtige Antwort", 1680, 900);
    lblLösungszeile->setFont(schrift(font(), 9.75, true));
    lblLösungszeile->setWordWrap(true);
    lblLösungszeile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Designed 6135 twips wide, which would end outside the window.
    lblLösungszeile->setGeometry(px(1680), px(900), width() - px(1680 + 60), px(1995));

    // The solution is the answer side: the foreign language in direction », else the mother
    // tongue.
    cmdVorlesen = new Sprecherknopf(
        [this] { return lblLösungszeile->text(); },
        [] { return KarteiSeite(1 ^ Einstellungen::Aktuell().Lernrichtung); }, this);
    cmdVorlesen->setObjectName("cmdVorlesen");

    // The forgiven slips under the answer, so that the learner sees the correct form.
    lblNachsicht = label(this, "lblNachsicht", QString(), 1680, 900);
    lblNachsicht->setFont(schrift(font(), 9, false));
    lblNachsicht->setWordWrap(true);
    lblNachsicht->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNachsicht->hide();

    shpBearbeiten = rahmen(this, "shpBearbeiten", 5940, 180);
    shpWeiter = rahmen(this, "shpWeiter", 5940, 540);
    lblBearbeiten = label(this, "lblBearbeiten", "Bearbeiten", 6000, 180);
    lblBearbeiten->setToolTip("aktuelle Karteikarte bearbeiten");
    lblWeiter = label(this, "lblWeiter", "Weiter", 6000, 540);
    lblWeiter->setToolTip("zur nächsten Karteikarte");
    for (QLabel* link : {lblBearbeiten, lblWeiter}) {
        link->setFont(schrift(font(), 12, true));
        link->setCursor(Qt::PointingHandCursor);
        // Reached with Tab and chosen with Space, like a button.
        link->setFocusPolicy(Qt::TabFocus);
        link->setAccessibleDescription(link->toolTip());
        link->installEventFilter(this);
    }

    lblStatus = label(this, "lblStatus", "Hier wird der Status angezeigt", 60, 0);
    // As small as the main window's status texts: smaller would be hard to read.
    lblStatus->setFont(schrift(font(), 7.5, false));
    lblStatus->setWordWrap(true);
    TexteEinpassen();

    tmrAntwort = new QTimer(this);
    tmrAntwort->setObjectName("tmrAntwort");
    tmrAntwort->setInterval(1000);
    connect(tmrAntwort, &QTimer::timeout, this, [this] { CountdownSchritt(); });

    // Load: the stored place, then the two pictures on their backgrounds.
    FensterPlatzieren(this, Fenstername);
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    Bildladen(picRichtig, e.BildRichtig, e.HGFarbeRichtig);
    Bildladen(picFalsch, e.BildFalsch, e.HGFarbeFalsch);
}

frmAntwort::~frmAntwort() {
    FensterplatzSpeichern(this, Fenstername);
}

// The picture keeps its proportions and fits the box from its top left corner; a missing or
// unreadable file leaves the box empty.
void frmAntwort::Bildladen(QLabel* Bild, const QString& Datei, quint32 Hintergrund) {
    hintergrundSetzen(Bild, Hintergrund);
    const QImage bild(Datei);
    if (bild.isNull() || bild.width() == 0)
        return;
    const double r = double(bild.height()) / bild.width();
    const double breite = r > 1.5 ? 1500 / r : 1000;
    const double höhe = r > 1.5 ? 1500 : 1000 * r;
    QPixmap fläche(Bild->size());
    fläche.fill(FarbeAusBGR(Hintergrund));
    QPainter maler(&fläche);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(QRectF(0, 0, breite / TwipsProPixel, höhe / TwipsProPixel), bild);
    maler.end();
    Bild->setPixmap(fläche);
}

Antwortwahl frmAntwort::AntwortAnzeigen(const KarteikartenSatz& Karte,
                                        const clsVergleichen& Vergleich, const QString& Lösung) {
    return AntwortAnzeigen(Karte, Vergleich.Richtig(), Vergleich.Erklärung(), Lösung,
                           Vergleich.NachsichtText());
}

Antwortwahl frmAntwort::AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                        const QString& Erklärung, const QString& Lösung,
                                        const QString& Nachsicht) {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    wahl = Antwortwahl::Weiter;
    anzeigeSekunden =
        Richtig ? e.RichtigesAntwortfensterSchließen : e.FalschesAntwortfensterSchließen;
    hintergrundSetzen(this, Richtig ? e.HGFarbeRichtig : e.HGFarbeFalsch);
    picRichtig->setVisible(Richtig);
    picFalsch->setVisible(!Richtig);
    textfarbe = Richtig ? e.SchriftFarbeRichtig : e.SchriftFarbeFalsch;
    // The rectangles around the links take the text colour, so that they show on any
    // background.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblOben, lblLösungszeile, lblNachsicht, lblStatus,
                                         lblBearbeiten, lblWeiter, shpBearbeiten, shpWeiter})
        textfarbeSetzen(w, textfarbe);

    if (anzeigeSekunden != 0) {
        tmrAntwort->start();
        lblWeiter->setText("Weiter in " + QString::number(anzeigeSekunden) + " s");
        lblLösungszeile->setToolTip("Anhalten mit Pause-Taste, Weiter mit der Eingabetaste");
    } else {
        tmrAntwort->stop();
        lblWeiter->setText("Weiter");
        lblLösungszeile->setToolTip("Weiter mit der Eingabetaste");
    }
    setWindowTitle(Klartext::Fenstertitel(Erklärung));
    lblLösungszeile->setText(Lösung);
    cmdVorlesen->Aktualisieren();
    lblNachsicht->setText(Nachsicht);
    lblNachsicht->setHidden(Nachsicht.isEmpty());
    lblStatus->setText(QString(KarteikartenInfo(Karte)).replace('\r', '\n'));
    TexteEinpassen();
    if (e.AntwortVorlesen)
        Sprachausgabe::Programm().Vorlesen(Karte.Fremdwort, KarteiSeite(0));
    exec();
    return wahl;
}

// The status text's bottom sits on the window's bottom edge, 180 twips per line (more when a
// long line wraps). The window widens (within limits) so that its lines need not wrap and its
// title is shown whole, and neither it nor the answer above it ever covers the other or the
// picture: where the designed height is too small for them, the window grows.
void frmAntwort::TexteEinpassen() {
    int zeilenbreite = 0;
    for (const QString& zeile : lblStatus->text().split('\n'))
        zeilenbreite = std::max(zeilenbreite, lblStatus->fontMetrics().horizontalAdvance(zeile));
    for (const QString& zeile : lblNachsicht->text().split('\n'))
        zeilenbreite = std::max(
            zeilenbreite, px(1680 - 60) + 1 + lblNachsicht->fontMetrics().horizontalAdvance(zeile));
    const int breite = std::clamp(std::max(zeilenbreite + px(120) + 1, TitelleistenBreite(this)),
                                  Entwurfsbreite, std::max(Höchstbreite, Entwurfsbreite));
    setFixedSize(breite, height());
    lblStatus->setFixedWidth(breite - px(120));
    // The speaker button sits right of the solution's first line.
    lblLösungszeile->setFixedWidth(breite - px(1680 + 60) - cmdVorlesen->sizeHint().width());
    cmdVorlesen->move(lblLösungszeile->geometry().right() + 1, lblLösungszeile->y());
    LinksEinpassen();
    lblNachsicht->setFixedWidth(lblLösungszeile->width());
    LangeWörterUmbrechen(lblLösungszeile);
    LangeWörterUmbrechen(lblNachsicht);

    const int lösungHöhe = std::max(lblLösungszeile->fontMetrics().height(),
                                    lblLösungszeile->heightForWidth(lblLösungszeile->width()));
    lblLösungszeile->setFixedHeight(lösungHöhe);
    lblNachsicht->setFixedHeight(lblNachsicht->heightForWidth(lblNachsicht->width()));
    lblNachsicht->move(lblLösungszeile->x(), lblLösungszeile->geometry().bottom() + px(60));
    const QWidget* unten = lblNachsicht->isHidden() ? lblLösungszeile : lblNachsicht;
    const int zeilen = int(lblStatus->text().count('\n')) + 1;
    const int statusHöhe =
        std::max(zeilen * px(180), lblStatus->heightForWidth(lblStatus->width()));
    lblStatus->setFixedHeight(statusHöhe);
    const int abstand = px(60);
    const int darüber =
        std::max(picRichtig->geometry().bottom(), unten->geometry().bottom()) + abstand;
    const int höhe = std::max(Entwurfshöhe, darüber + statusHöhe);
    setFixedSize(width(), höhe);
    lblStatus->move(px(60), höhe - statusHöhe);
}

// The rectangles end as far from the right edge as designed; a link text wider than designed
// ("Weiter in 10 s" in bold 12 pt) widens both to the left.
void frmAntwort::LinksEinpassen() {
    const int rechts = width() - (Entwurfsbreite - px(5940 + 1755));
    const int innen = px(60);
    int breite = px(1755);
    for (QLabel* link : {lblBearbeiten, lblWeiter})
        breite = std::max(breite, link->fontMetrics().horizontalAdvance(link->text()) + 2 * innen);
    for (auto [link, rahmen] : {std::pair{lblBearbeiten, shpBearbeiten}, {lblWeiter, shpWeiter}}) {
        rahmen->setGeometry(rechts - breite, rahmen->y(), breite, px(315));
        link->setGeometry(rechts - breite + innen, rahmen->y(), breite - 2 * innen, px(315));
    }
}

void frmAntwort::CountdownSchritt() {
    --anzeigeSekunden;
    lblWeiter->setText("Weiter in " + QString::number(anzeigeSekunden) + " s");
    LinksEinpassen();
    lblWeiter->repaint();
    if (anzeigeSekunden <= 0)
        Schließen(Antwortwahl::Weiter);
}

void frmAntwort::Schließen(Antwortwahl Wahl) {
    tmrAntwort->stop();
    wahl = Wahl;
    accept();
}

void frmAntwort::Linkfarben(quint32 Farbe) {
    textfarbeSetzen(lblBearbeiten, Farbe);
    textfarbeSetzen(lblWeiter, Farbe);
}

void frmAntwort::keyPressEvent(QKeyEvent* Taste) {
    if (Taste->matches(QKeySequence::Undo)) {
        Schließen(Antwortwahl::Widerrufen);
        return;
    }
    switch (Taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Schließen(Antwortwahl::Weiter);
        break;
    case Qt::Key_F4:
        Schließen(Antwortwahl::Bearbeiten);
        break;
    case Qt::Key_Pause:
    case Qt::Key_Escape:
        tmrAntwort->stop();
        break;
    default:
        QDialog::keyPressEvent(Taste);
    }
}

bool frmAntwort::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    auto* link = qobject_cast<QLabel*>(Objekt);
    if (link == lblBearbeiten || link == lblWeiter) {
        switch (Ereignis->type()) {
        case QEvent::Enter:
            textfarbeSetzen(link, Linkblau);
            break;
        case QEvent::Leave:
            Linkfarben(textfarbe);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(Ereignis)->button() == Qt::LeftButton) {
                Schließen(link == lblWeiter ? Antwortwahl::Weiter : Antwortwahl::Bearbeiten);
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_Space) {
                Schließen(link == lblWeiter ? Antwortwahl::Weiter : Antwortwahl::Bearbeiten);
                return true;
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The focus shows as a thicker rectangle around the link.
            (link == lblWeiter ? shpWeiter : shpBearbeiten)
                ->setLineWidth(Ereignis->type() == QEvent::FocusIn ? 3 : 1);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(Objekt, Ereignis);
}

// Closing from the window manager continues like "Weiter".
void frmAntwort::closeEvent(QCloseEvent* Ereignis) {
    tmrAntwort->stop();
    QDialog::closeEvent(Ereignis);
}

frmAntwort& Antwortfenster(QWidget* Besitzer) {
    if (!fenster)
        fenster = new frmAntwort(Besitzer);
    return *fenster;
}

bool AntwortfensterGeladen() {
    return !fenster.isNull();
}

void AntwortfensterEntladen() {
    delete fenster.data();
}
