#include "mainwindow/Textrahmen.h"

#include "common/Klartext.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

void Textrahmen::setRandLabel(QLabel* Label) {
    randLabel = Label;
    Label->setParent(this);
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setContentsMargins(3, 0, 3, 0);
    Label->installEventFilter(this);
}

void Textrahmen::RandLabelPlatzieren() {
    if (!randLabel)
        return;
    // Everything right of the caption is the label's.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect titel =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int links = title().isEmpty() ? 10 : titel.right() + 12;
    randLabel->setGeometry(links, 0, std::max(0, width() - 10 - links), fontMetrics().height());
}

void Textrahmen::resizeEvent(QResizeEvent* Ereignis) {
    QGroupBox::resizeEvent(Ereignis);
    RandLabelPlatzieren();
}

void Textrahmen::paintEvent(QPaintEvent* Ereignis) {
    QGroupBox::paintEvent(Ereignis);
    // The caption changes with the mode.
    RandLabelPlatzieren();
}

bool Textrahmen::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Objekt != randLabel || Ereignis->type() != QEvent::Paint)
        return QGroupBox::eventFilter(Objekt, Ereignis);
    // A text too long for the edge ends in "…" and shows whole as tool tip; the frame line is
    // hidden behind the text only, as behind the caption.
    const QRect fläche = randLabel->contentsRect();
    const QString text =
        randLabel->fontMetrics().elidedText(randLabel->text(), Qt::ElideRight, fläche.width());
    randLabel->setToolTip(text == randLabel->text() ? QString()
                                                    : Klartext::Tooltip(randLabel->text()));
    if (text.isEmpty())
        return true;
    const int breite = randLabel->fontMetrics().horizontalAdvance(text) + 6;
    QPainter p(randLabel);
    p.fillRect(QRect(randLabel->width() - breite, 0, breite, randLabel->height()),
               palette().window());
    style()->drawItemText(&p, fläche, Qt::AlignRight | Qt::AlignVCenter, randLabel->palette(),
                          randLabel->isEnabled(), text, QPalette::WindowText);
    return true;
}
