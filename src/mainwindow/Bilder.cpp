/*
 * Draws the main window's pictures with QPainter at run time, so no image files are needed. Each
 * drawing function paints on a 16-unit grid. zeichnen scales that grid to one pixmap size, and
 * symbol collects the pixmaps of sizes 16, 24, 32 and 48 into one QIcon. Klein picks a drawing by
 * its key, while Stopp, Lautsprecher and RotGrün each draw one fixed picture. Programm builds the
 * window icon from KarteikastenBild at five sizes instead.
 */
#include "mainwindow/Bilder.h"

#include "peripheral/Karteikasten.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <functional>

namespace Bilder {

namespace {

using Zeichner = std::function<void(QPainter&)>;

// Draws on a 16x16 grid, scaled to each size of the icon.
QPixmap zeichnen(int Größe, const Zeichner& Zeichnen) {
    // A new QPixmap's contents are undefined, so filling it with transparent keeps everything
    // outside the drawn shapes clear.
    QPixmap bild(Größe, Größe);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 24 the factor is 1.5, so the grid point (8, 8) lands on pixel (12, 12) and a pen
    // 2.6 wide comes out 3.9 pixels wide.
    p.scale(Größe / 16.0, Größe / 16.0);
    Zeichnen(p);
    return bild;
}

// Each drawing is rendered at every size, so Qt can pick a pixmap that fits the requested size
// instead of rescaling one.
QIcon symbol(const Zeichner& Zeichnen) {
    QIcon icon;
    for (int größe : {16, 24, 32, 48})
        icon.addPixmap(zeichnen(größe, Zeichnen));
    return icon;
}

QPen stift(const QColor& Farbe, qreal Breite) {
    return QPen(Farbe, Breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void haken(QPainter& p) {
    p.setPen(stift(QColor(0, 140, 0), 2.6));
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void abspielen(QPainter& p) {
    p.setPen(stift(QColor(0, 100, 0), 1));
    p.setBrush(QColor(40, 180, 40));
    p.drawPolygon(QPolygonF({{4, 2.5}, {13.5, 8}, {4, 13.5}}));
}

void kreuz(QPainter& p) {
    p.setPen(stift(QColor(200, 0, 0), 2.6));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void uhr(QPainter& p) {
    p.setPen(stift(QColor(30, 60, 140), 1.2));
    p.setBrush(QColor(235, 242, 255));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(stift(QColor(30, 60, 140), 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void sanduhr(QPainter& p) {
    p.setPen(stift(QColor(110, 70, 20), 1.2));
    p.drawLine(QPointF(3.5, 2), QPointF(12.5, 2));
    p.drawLine(QPointF(3.5, 14), QPointF(12.5, 14));
    p.setBrush(QColor(240, 200, 110));
    p.drawPolygon(
        QPolygonF({{4.5, 2.5}, {11.5, 2.5}, {8.6, 8}, {11.5, 13.5}, {4.5, 13.5}, {7.4, 8}}));
}

void stoppschild(QPainter& p) {
    QPolygonF achteck;
    for (int i = 0; i < 8; ++i) {
        // Corners sit at 22.5°, 67.5° and so on, so each edge spans a multiple of 90°. The top,
        // bottom, left and right edges are therefore flat, with radius 7.4 around the centre (8,
        // 8).
        const qreal winkel = qDegreesToRadians(22.5 + 45.0 * i);
        achteck << QPointF(8 + 7.4 * qCos(winkel), 8 + 7.4 * qSin(winkel));
    }
    p.setPen(stift(QColor(120, 0, 0), 0.6));
    p.setBrush(QColor(210, 20, 20));
    p.drawPolygon(achteck);
    p.setPen(stift(Qt::white, 0.9));
    p.setBrush(Qt::NoBrush);
    // Moves the centre to the origin, shrinks by 0.82 and moves back, so the white inner outline
    // is concentric: a corner at radius 7.4 ends up at about 6.07.
    p.drawPolygon(QTransform().translate(8, 8).scale(0.82, 0.82).translate(-8, -8).map(achteck));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 7, 8, 2.2), 0.6, 0.6);
}

void lautsprecher(QPainter& p) {
    p.setPen(stift(QColor(40, 40, 40), 0.9));
    p.setBrush(QColor(90, 90, 90));
    p.drawPolygon(QPolygonF({{1.5, 6}, {4.5, 6}, {8.5, 2.5}, {8.5, 13.5}, {4.5, 10}, {1.5, 10}}));
    // two sound waves
    p.setPen(stift(QColor(30, 90, 170), 1.3));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: each arc starts at -50° and spans 100°, centred on the
    // three-o'clock direction, so both waves open to the right of the speaker.
    p.drawArc(QRectF(7, 5, 5, 6), -50 * 16, 100 * 16);
    p.drawArc(QRectF(7, 2.5, 8, 11), -50 * 16, 100 * 16);
}

} // namespace

QIcon Klein(const QString& Schlüssel) {
    // Keys are compared exactly, including case; a key not in this table falls through to a null
    // QIcon.
    static const std::pair<const char*, void (*)(QPainter&)> bilder[] = {
        {"OK", haken},          {"Play", abspielen}, {"Kreuz", kreuz},
        {"LernzeitHeute", uhr}, {"lt", sanduhr},
    };
    for (const auto& [name, zeichner] : bilder)
        if (Schlüssel == QLatin1String(name))
            return symbol(zeichner);
    return {};
}

QIcon Stopp() {
    return symbol(stoppschild);
}

QIcon Lautsprecher() {
    return symbol(lautsprecher);
}

QPixmap RotGrün() {
    // Unlike the other pictures this is one 24-pixel pixmap, not a multi-size icon.
    return zeichnen(24, [](QPainter& p) {
        p.setPen(stift(QColor(90, 0, 0), 0.6));
        p.setBrush(QColor(220, 30, 30));
        p.drawRect(QRectF(1, 4, 6, 9));
        p.setPen(stift(QColor(0, 80, 0), 0.6));
        p.setBrush(QColor(30, 190, 30));
        p.drawRect(QRectF(9, 4, 6, 9));
        p.setPen(stift(Qt::black, 1.2));
        p.drawLine(QPointF(3, 8.5), QPointF(12, 8.5));
        p.drawPolyline(QPolygonF({{10, 6.5}, {12.2, 8.5}, {10, 10.5}}));
    });
}

QIcon Programm() {
    QIcon icon;
    // The window icon also gets a 64-pixel version, drawn by the card-box routine rather than by
    // the 16-unit grid here.
    for (int größe : {16, 24, 32, 48, 64})
        icon.addPixmap(KarteikastenBild(größe));
    return icon;
}

} // namespace Bilder
