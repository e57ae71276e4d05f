#pragma once

#include <QDate>
#include <QDateTime>

// The rest rule of the learning boxes: at the moment Jetzt, a card of a box whose rest time is
// Tage days may be learned again when it was last learned before the returned day began (with
// 1 day, at 10:00 on the 14th: the cards learned on the 12th or earlier).
QDate Ruhegrenze(const QDateTime& Jetzt, int Tage);
