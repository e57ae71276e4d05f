#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class clsDatenbank;

// What becomes due in the coming days: per learning box and day, the cards of the selected
// lessons that the rest rule lets be learned again from that day on, for one direction. A card
// already rested counts on the first day, today.
namespace Vorschau {

inline constexpr int Tage = 30;

struct Fälligkeiten {
    QDate Heute;
    // [1]..[5] the learning boxes, [0] unused; index 0 is today.
    std::array<std::array<qint32, Tage>, 6> Fach{};

    // All boxes on day Tag (0 today).
    qint64 AmTag(int Tag) const;
    // All boxes from today to day Tag.
    qint64 BisTag(int Tag) const;
};

// Reads the cards of the learning query of the direction (1 », 0 «) with the rest times
// Ruhezeit[1]..[5] in days, at the moment Jetzt. Silent: empty when the file cannot be read.
std::optional<Fälligkeiten> Lesen(clsDatenbank& Db, int Richtung,
                                  const std::array<int, 6>& Ruhezeit, const QDateTime& Jetzt);

// "Heute fällig: 37 Karteikarten, in den nächsten 7 Tagen: 120." (today and the six days after).
QString Satz(const Fälligkeiten& F);

} // namespace Vorschau
