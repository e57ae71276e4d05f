#include "peripheral/Karteikasten.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

void KarteikastenZeichnen(QPainter& Maler, const QRectF& Fläche) {
    Maler.save();
    Maler.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 100 x 100 grid.
    Maler.translate(Fläche.topLeft());
    Maler.scale(Fläche.width() / 100.0, Fläche.height() / 100.0);

    // The dividers of boxes 1 to 5 in the colours of the main window's box buttons, each with
    // a few cards in front of it.
    const QColor trenner[] = {QColor("#f2d100"), QColor("#f28c00"), QColor("#e02020"),
                              QColor("#2060e0"), QColor("#c020c0")};
    for (int i = 0; i < 5; ++i) {
        const double x = 12 + i * 16;
        Maler.setPen(QPen(QColor("#555555"), 0.6));
        Maler.setBrush(trenner[i]);
        Maler.drawRoundedRect(QRectF(x, 22 + i * 1.5, 12, 34), 2, 2);
        Maler.setBrush(Qt::white);
        for (int k = 0; k < 2; ++k)
            Maler.drawRect(QRectF(x + 1.5 + k * 2.5, 34 + k * 3, 11, 22));
    }

    QLinearGradient holz(0, 50, 0, 92);
    holz.setColorAt(0, QColor("#b0763c"));
    holz.setColorAt(1, QColor("#6e4120"));
    Maler.setPen(QPen(QColor("#4a2a12"), 1));
    Maler.setBrush(holz);
    Maler.drawRoundedRect(QRectF(6, 50, 88, 42), 4, 4);
    // The label holder on the front.
    Maler.setBrush(QColor("#f5ecd6"));
    Maler.drawRect(QRectF(38, 62, 24, 12));
    Maler.restore();
}

QPixmap KarteikastenBild(int Größe, const QColor& Hintergrund) {
    QPixmap bild(Größe, Größe);
    bild.fill(Hintergrund);
    QPainter maler(&bild);
    KarteikastenZeichnen(maler, QRectF(0, 0, Größe, Größe));
    return bild;
}
