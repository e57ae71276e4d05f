#include "mainwindow/StatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>

StatusPanel::StatusPanel(const QString& Schlüssel, QWidget* parent)
    : QFrame(parent), bild(new QLabel(this)), text(new QLabel(this)) {
    setObjectName(Schlüssel);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(3, 1, 4, 1);
    zeile->setSpacing(3);
    bild->hide();
    zeile->addWidget(bild);
    zeile->addWidget(text, 1);
}

QString StatusPanel::Text() const {
    return text->text();
}

void StatusPanel::setText(const QString& Text) {
    text->setText(Text);
}

void StatusPanel::setBild(const QIcon& Bild) {
    bild->setPixmap(Bild.pixmap(16, 16));
    bild->setVisible(!Bild.isNull());
}

void StatusPanel::mouseDoubleClickEvent(QMouseEvent* Ereignis) {
    QFrame::mouseDoubleClickEvent(Ereignis);
    emit Doppelklick();
}
