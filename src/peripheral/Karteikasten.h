#pragma once

class QPainter;
class QRectF;

// The program's picture: a card box with the coloured dividers of the five learning boxes,
// drawn into the given square (splash window, about box).
void KarteikastenZeichnen(QPainter& Maler, const QRectF& Fläche);
