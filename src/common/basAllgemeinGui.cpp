/*
 * Window helpers built on Qt widgets: fonts for text-bearing children, closing all windows,
 * handing activation back to an owner, the copy progress dialog, window placement, and breaking
 * long words. Places are stored in twips, 15 per pixel. FensterPlatzieren records in two dynamic
 * properties what it read and where it put the window. FensterplatzSpeichern writes back the read
 * value for each coordinate that has not moved since, so an adjustment made to fit the screen is
 * saved only once the user changes that value. AlleFensterEntladen sets a flag that
 * FensterWerdenEntladen reports while windows close.
 */
#include "common/basAllgemeinGui.h"

#include "common/KlartextGui.h"
#include "common/QtDialoge.h"
#include "common/basAllgemein.h"
#include "settings/Einstellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace {

// An application-wide filter. When a top-level window that still holds the focus hides, it asks
// the visible window it is transient for to become active. It never consumes an event.
class BesitzerAktivieren : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override {
        if (Ereignis->type() == QEvent::Hide && Objekt->isWidgetType()) {
            const auto* fenster = static_cast<QWidget*>(Objekt);
            const QWindow* eigenes = fenster->windowHandle();
            QWindow* besitzer = eigenes ? eigenes->transientParent() : nullptr;
            // The widget no longer counts as active here; its window still has the focus.
            if (fenster->isWindow() && eigenes == QGuiApplication::focusWindow() && besitzer &&
                besitzer->isVisible())
                besitzer->requestActivate();
        }
        return false;
    }
};

// Only these widget kinds get the new font; qobject_cast also matches their subclasses, and all
// other widgets keep theirs.
bool trägtText(const QWidget* W) {
    return qobject_cast<const QPushButton*>(W) || qobject_cast<const QRadioButton*>(W) ||
           qobject_cast<const QCheckBox*>(W) || qobject_cast<const QLineEdit*>(W) ||
           qobject_cast<const QTextEdit*>(W) || qobject_cast<const QPlainTextEdit*>(W) ||
           qobject_cast<const QGroupBox*>(W) || qobject_cast<const QLabel*>(W) ||
           qobject_cast<const QStatusBar*>(W) || qobject_cast<const QComboBox*>(W) ||
           qobject_cast<const QDateTimeEdit*>(W);
}

// Replaces only the family list; the widget's size, weight and style stay.
void schriftnameSetzen(QWidget* W, const QString& Schriftname) {
    QFont schrift = W->font();
    schrift.setFamilies({Schriftname});
    W->setFont(schrift);
}

// True while AlleFensterEntladen closes windows; a nested call during that time returns at once.
bool entladen = false;

// Draws a header's sort arrow turned: QHeaderView asks for "down" on an ascending column.
class AufrechteSortierpfeile : public QProxyStyle {
public:
    // Wraps a new instance of the application's style, created by its name, which the proxy then
    // owns instead of the shared application style.
    AufrechteSortierpfeile() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Maler,
                       const QWidget* Widget) const override {
        const auto* kopf = qstyleoption_cast<const QStyleOptionHeader*>(Option);
        // Other elements, and headers without a sort indicator, are drawn unchanged.
        if (Element != PE_IndicatorHeaderArrow || !kopf ||
            kopf->sortIndicator == QStyleOptionHeader::None) {
            QProxyStyle::drawPrimitive(Element, Option, Maler, Widget);
            return;
        }
        QStyleOptionHeader gedreht(*kopf);
        gedreht.sortIndicator = kopf->sortIndicator == QStyleOptionHeader::SortUp
                                    ? QStyleOptionHeader::SortDown
                                    : QStyleOptionHeader::SortUp;
        QProxyStyle::drawPrimitive(Element, &gedreht, Maler, Widget);
    }
};

// Example: Left 1500 twips is x 100 pixels; integer division drops remainders.
constexpr int TwipsProPixel = 15;

QPoint ort(const Einstellungen::Fensterplatz& Platz) {
    return {Platz.Left / TwipsProPixel, Platz.Top / TwipsProPixel};
}

bool aufEinemBildschirm(const QRect& Fenster) {
    const auto bildschirme = QGuiApplication::screens();
    // With no screen known, any place counts as visible; otherwise the rectangle must overlap some
    // screen's available area.
    return bildschirme.isEmpty() ||
           std::any_of(bildschirme.begin(), bildschirme.end(), [&](const QScreen* s) {
               return s->availableGeometry().intersects(Fenster);
           });
}

// The screen that shows most of the window, else the primary one.
const QScreen* bildschirmVon(const QRect& Fenster) {
    const QScreen* bester = QGuiApplication::primaryScreen();
    qint64 größte = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect teil = s->availableGeometry().intersected(Fenster);
        // Areas are multiplied in 64 bits. A screen needs a positive overlap to win, so a window
        // off all screens gets the primary screen.
        if (qint64(teil.width()) * teil.height() > größte) {
            größte = qint64(teil.width()) * teil.height();
            bester = s;
        }
    }
    return bester;
}

// A place or size that no longer fits the screen (another monitor, another scale factor)
// brings the window whole onto it, title bar and frame included, which the window manager adds
// around the place; a window that cannot shrink below its minimum keeps its title bar on the
// screen.
void aufDenBildschirm(QWidget* Fenster) {
    const QScreen* bildschirm = bildschirmVon(QRect(Fenster->pos(), Fenster->size()));
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    // Room for the frame is reserved as the style's title bar height plus 8 pixels vertically, and
    // 8 pixels horizontally.
    const int titel = Fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const int rand = 8;
    const QSize platz(frei.width() - rand, frei.height() - titel);
    if (Fenster->width() > platz.width() || Fenster->height() > platz.height()) {
        // A window of fixed size gets a smaller fixed size, as it would have been designed for
        // this screen.
        if (Fenster->minimumSize() == Fenster->maximumSize())
            Fenster->setFixedSize(Fenster->size().boundedTo(platz));
        else
            Fenster->resize(Fenster->size().boundedTo(platz).expandedTo(Fenster->minimumSize()));
    }
    // Clamps x between the screen's left edge and the last x that still fits the window and its
    // frame; where the window is too wide, the left edge wins. Example: free area 0..1919, width
    // 800 and x 1500 give min(1500, 1112) = 1112.
    const int x =
        std::max(frei.left(), std::min(Fenster->x(), frei.right() + 1 - rand - Fenster->width()));
    const int y =
        std::max(frei.top(), std::min(Fenster->y(), frei.bottom() + 1 - titel - Fenster->height()));
    Fenster->move(x, y);
}

// A value as read, or the window's new one (pixels) in twips where it changed.
int twips(int Gelesen, int Gesetzt, int Jetzt) {
    // Example: read 1500 twips, placed at 100 px and still at 100 px gives 1500, so no rounding is
    // lost. Moved to 120 px gives 1800.
    return Jetzt == Gesetzt ? Gelesen : Jetzt * TwipsProPixel;
}

// What FensterPlatzieren read (twips) and where it put the window (pixels).
const char* const GelesenerPlatz = "FensterplatzGelesen";
const char* const GesetzterPlatz = "FensterplatzGesetzt";

class Fortschrittsdialog : public KopierAnzeige {
public:
    // Parented to Dialogeltern(), application modal, and shown at once because the minimum
    // duration is 0; the value is a percentage from 0 to 100.
    Fortschrittsdialog(const QString& Quelle, const QString& Ziel) : dialog(Dialogeltern()) {
        dialog.setLabel(Klartextlabel("'" + QFileInfo(Quelle).fileName() + "' wird nach '" + Ziel +
                                      "' kopiert..."));
        dialog.setCancelButtonText("Abbrechen");
        dialog.setRange(0, 100);
        dialog.setWindowTitle("Paukwerk");
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.setValue(0);
    }
    bool Fortschritt(qint64 Kopiert, qint64 Gesamt) override {
        // Example: 3 MiB of 4 MiB gives 75, and an empty source shows 100. setValue on a modal
        // progress dialog processes events, which lets a click on Abbrechen be seen.
        dialog.setValue(Gesamt > 0 ? int(Kopiert * 100 / Gesamt) : 100);
        return !dialog.wasCanceled();
    }

private:
    QProgressDialog dialog;
};

} // namespace

void SchriftSetzen(const QString& Schriftname, QWidget* Fenster) {
    if (!Fenster)
        return;
    // findChildren searches the whole tree, so widgets in group boxes and nested containers are
    // reached; the window itself keeps its font.
    for (QWidget* w : Fenster->findChildren<QWidget*>())
        if (trägtText(w))
            schriftnameSetzen(w, Schriftname);
}

void AlleFensterEntladen() {
    if (entladen)
        return;
    entladen = true;
    // The visible top-level windows are collected first, because closing changes the top-level
    // list; guarded pointers become null for windows deleted meanwhile.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            fenster.append(w);
    // A window may close or delete others while it closes.
    for (const QPointer<QWidget>& w : fenster)
        if (w && w->isVisible())
            w->close();
    entladen = false;
}

bool FensterWerdenEntladen() {
    return entladen;
}

void BesitzerAktivierenEinrichten() {
    // The guarded pointer makes repeated calls install the filter only once while the filter
    // object lives.
    static QPointer<BesitzerAktivieren> regel;
    if (!regel) {
        regel = new BesitzerAktivieren(qApp);
        qApp->installEventFilter(regel);
    }
}

void KopierAnzeigeEinrichten() {
    setKopierAnzeige([](const QString& Quelle, const QString& Ziel) {
        return std::make_unique<Fortschrittsdialog>(Quelle, Ziel);
    });
}

void ÜberBesitzerZeigen(QWidget* Fenster, const QWidget* Besitzer) {
    if (Besitzer && Besitzer->window()->windowHandle()) {
        // winId() creates the native window, so windowHandle() is not null when the transient
        // parent is set.
        Fenster->winId();
        Fenster->windowHandle()->setTransientParent(Besitzer->window()->windowHandle());
    }
    Fenster->show();
}

void FensterPlatzieren(QWidget* Fenster, const QString& Name, QSize Mindestgröße) {
    // A designed place may count from the right screen edge (frmZeichentabelle).
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    const int breite = bildschirm ? bildschirm->geometry().width() * TwipsProPixel : 0;
    Einstellungen::Fensterplatz platz = Einstellungen::FensterplatzLesen(Name, breite);
    // A stored width of 0 or less keeps the window's current size; a stored size is never made
    // smaller than Mindestgröße.
    if (platz.Width > 0)
        Fenster->resize(QSize(platz.Width / TwipsProPixel, platz.Height / TwipsProPixel)
                            .expandedTo(Mindestgröße));
    // A place that overlaps no screen falls back to the default place for Name; the size that was
    // read stays.
    if (!aufEinemBildschirm(QRect(ort(platz), Fenster->size()))) {
        const Einstellungen::Fensterplatz vorgabe =
            Einstellungen::FensterplatzVorgabe(Name, breite);
        platz.Left = vorgabe.Left;
        platz.Top = vorgabe.Top;
    }
    Fenster->move(ort(platz));
    aufDenBildschirm(Fenster);
    // Both records are needed by FensterplatzSpeichern to tell which values the user has changed
    // since placing.
    Fenster->setProperty(GelesenerPlatz, QRect(platz.Left, platz.Top, platz.Width, platz.Height));
    Fenster->setProperty(GesetzterPlatz, QRect(Fenster->pos(), Fenster->size()));
}

void FensterplatzSpeichern(const QWidget* Fenster, const QString& Name) {
    const QRect jetzt(Fenster->pos(), Fenster->size());
    const QVariant gesetztWert = Fenster->property(GesetzterPlatz);
    // A window that was never placed writes where it is.
    const QRect gesetzt = gesetztWert.isValid() ? gesetztWert.toRect() : QRect();
    const QRect gelesen = Fenster->property(GelesenerPlatz).toRect();
    Einstellungen::FensterplatzSchreiben(
        Name,
        {twips(gelesen.x(), gesetzt.x(), jetzt.x()), twips(gelesen.y(), gesetzt.y(), jetzt.y()),
         twips(gelesen.width(), gesetzt.width(), jetzt.width()),
         twips(gelesen.height(), gesetzt.height(), jetzt.height())});
}

void SortierpfeileAufrichten(QHeaderView* Kopf) {
    // The header owns the style through its parent and deletes it with itself; QWidget::setStyle
    // does not take ownership.
    auto* stil = new AufrechteSortierpfeile;
    stil->setParent(Kopf);
    Kopf->setStyle(stil);
}

int TitelleistenBreite(const QWidget* Fenster) {
    // Title bars set their text in bold; icon, buttons and frame take about 120 pixels.
    QFont fett = Fenster->font();
    fett.setBold(true);
    constexpr int Schmuck = 120;
    // Example: a title 200 pixels wide in bold gives 320.
    return QFontMetrics(fett).horizontalAdvance(Fenster->windowTitle()) + Schmuck;
}

namespace {

// A break chance after every letter (grapheme, so that accents stay on their letter).
QString überallUmbrechbar(const QString& Wort, QChar Bruchstelle) {
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, Wort);
    QString getrennt;
    qsizetype von = 0;
    // toNextBoundary returns the end of each grapheme and -1 past the end. Breaks go only between
    // graphemes, so "abc" becomes a, b and c with two breaks between them.
    for (qsizetype bis = zeichen.toNextBoundary(); bis > 0; bis = zeichen.toNextBoundary()) {
        if (von > 0)
            getrennt += Bruchstelle;
        getrennt += QStringView(Wort).sliced(von, bis - von);
        von = bis;
    }
    return getrennt;
}

} // namespace

void LangeWörterUmbrechen(QLabel* Feld) {
    constexpr QChar Bruchstelle(0x200B); // zero width space: a break chance, never drawn
    static const QRegularExpression wortMuster(QStringLiteral("\\S+"));
    const QString text = Feld->text();
    QString neu;
    qsizetype bis = 0;
    for (const QRegularExpressionMatch& wort : wortMuster.globalMatch(text)) {
        // Whitespace between words is copied unchanged.
        neu += QStringView(text).sliced(bis, wort.capturedStart() - bis);
        // Breaks left by an earlier call are removed before measuring, so a word that now fits is
        // joined again and repeated calls add no more breaks.
        const QString w = wort.captured().remove(Bruchstelle);
        // The word is measured against the label's current width, so the result depends on the
        // label already having its final size.
        const bool zuBreit = Feld->fontMetrics().horizontalAdvance(w) > Feld->width();
        neu += zuBreit ? überallUmbrechbar(w, Bruchstelle) : w;
        bis = wort.capturedEnd();
    }
    neu += QStringView(text).sliced(bis);
    // setText is called only when something changed.
    if (neu != text)
        Feld->setText(neu);
}

QColor FarbeAusBGR(quint32 BGR) {
    // Red is kept in the lowest byte: 0x0000FF is red and 0xFF0000 is blue; the top byte is
    // ignored.
    return QColor(int(BGR & 0xFF), int((BGR >> 8) & 0xFF), int((BGR >> 16) & 0xFF));
}

quint32 BGRAusFarbe(const QColor& Farbe) {
    // The inverse of FarbeAusBGR: pure red gives 0x0000FF; alpha is dropped.
    return quint32(Farbe.red()) | (quint32(Farbe.green()) << 8) | (quint32(Farbe.blue()) << 16);
}
