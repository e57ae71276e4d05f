#include "mainwindow/Textrahmen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

void Textrahmen::setRandLabel(QLabel* Label) {
    randLabel = Label;
    Label->setParent(this);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setContentsMargins(3, 0, 3, 0);
    Label->installEventFilter(this);
}

void Textrahmen::resizeEvent(QResizeEvent* Ereignis) {
    QGroupBox::resizeEvent(Ereignis);
    // The right half of the top edge; the caption keeps the left half.
    if (randLabel)
        randLabel->setGeometry(width() / 2, 0, width() / 2 - 10, fontMetrics().height());
}

bool Textrahmen::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    // Hide the frame line behind the text only, as behind the caption.
    if (Objekt == randLabel && Ereignis->type() == QEvent::Paint && !randLabel->text().isEmpty()) {
        const int breite = randLabel->fontMetrics().horizontalAdvance(randLabel->text()) + 6;
        QPainter p(randLabel);
        p.fillRect(QRect(randLabel->width() - breite, 0, breite, randLabel->height()),
                   palette().window());
    }
    return QGroupBox::eventFilter(Objekt, Ereignis);
}
