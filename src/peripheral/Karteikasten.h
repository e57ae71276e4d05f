#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;
class QRectF;

// The program's picture: a card box with the coloured dividers of the five learning boxes,
// drawn into the given square (splash window, about box).
void KarteikastenZeichnen(QPainter& Maler, const QRectF& Fläche);
// The picture as a square pixmap of that size on that background.
QPixmap KarteikastenBild(int Größe, const QColor& Hintergrund = Qt::transparent);
