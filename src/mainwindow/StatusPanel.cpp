/*
 * A framed status bar panel made of a picture label, hidden until a picture is set, and a text
 * label. The panel keeps the whole text and a hint. TextEinpassen shortens the text to the label's
 * current width and chooses the tooltip. An event filter on the text label calls it again on every
 * resize, and a double-click is passed on as the Doppelklick signal.
 */
#include "mainwindow/StatusPanel.h"

#include "common/Klartext.h"
#include "common/KlartextGui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int Bildgröße = 16;
}

StatusPanel::StatusPanel(const QString& Schlüssel, QWidget* parent)
    : QFrame(parent), bild(new QLabel(this)), text(Klartextlabel({}, this)) {
    setObjectName(Schlüssel);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 1, 2, 1);
    zeile->setSpacing(3);
    bild->hide();
    // The label takes the room the panel gives it; its text is fitted to that.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Lets eventFilter re-fit the text whenever the label's width changes.
    text->installEventFilter(this);
    zeile->addWidget(bild);
    zeile->addWidget(text, 1);
}

void StatusPanel::setText(const QString& Text) {
    volltext = Text;
    TextEinpassen();
}

void StatusPanel::setBild(const QIcon& Bild) {
    // A null icon hides the picture, so the text moves to the left edge.
    bild->setPixmap(Bild.pixmap(Bildgröße, Bildgröße));
    bild->setVisible(!Bild.isNull());
}

void StatusPanel::setHinweis(const QString& Hinweis) {
    hinweis = Hinweis;
    TextEinpassen();
}

int StatusPanel::BreiteFür(const QString& Muster) const {
    const QMargins rand = layout()->contentsMargins();
    // Sums both frame sides, the margins, the picture, the spacing, the text and one spare pixel.
    // With a frame of 1, margins 2 and 2, spacing 3 and text 40 wide this gives 2 + 4 + 16 + 3 +
    // 40 + 1 = 66.
    return 2 * frameWidth() + rand.left() + rand.right() + Bildgröße + layout()->spacing() +
           text->fontMetrics().horizontalAdvance(Muster) + 1;
}

void StatusPanel::TextEinpassen() {
    const QString gezeigt =
        text->fontMetrics().elidedText(volltext, Qt::ElideRight, text->contentsRect().width());
    text->setText(gezeigt);
    // While the text fits, the tooltip shows the hint; once it is shortened, the tooltip shows the
    // whole text instead.
    setToolTip(Klartext::Tooltip(gezeigt == volltext ? hinweis : volltext));
}

bool StatusPanel::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Objekt == text && Ereignis->type() == QEvent::Resize)
        TextEinpassen();
    // Passes the event on, so the label still handles its own resize.
    return QFrame::eventFilter(Objekt, Ereignis);
}

void StatusPanel::mouseDoubleClickEvent(QMouseEvent* Ereignis) {
    QFrame::mouseDoubleClickEvent(Ereignis);
    emit Doppelklick();
}
