#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Date-times in a card file are day numbers as the card files have always stored them: days
// since 30.12.1899 in local time, the time of day as the fraction (0:30 is 1/48).
namespace Datum {

double zuZahl(const QDateTime& Moment);
double zuZahl(const QDate& Tag);
// An invalid moment for a number outside the years 100 to 9999 (or not a number).
QDateTime ausZahl(double Tage);

// The one fixed form the program writes into statements: "16.12.2026 6:02:00".
QString text(const QDateTime& Moment);
// "16.12.2026"
QString text(const QDate& Tag);
// "0:01:30" for a duration in seconds (hours may exceed 23).
QString zeitText(qint64 Sekunden);

// Reads "d.M.yyyy", "d.M.yyyy H:mm[:ss]", "H:mm[:ss]" and ISO dates; empty when it is none.
std::optional<double> textZuZahl(const QString& Text);
// Whether a quoted text reads as a date or date-time (not as a bare time).
bool istDatumText(const QString& Text);

} // namespace Datum
