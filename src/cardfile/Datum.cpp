/*
 * Converts between Qt dates, day numbers counted from 30.12.1899 and the texts that statements
 * use. Parsing tries day.month.year first, then ISO, then a bare time. Both date forms go through
 * one shared check and conversion in tagUndZeit.
 */
#include "cardfile/Datum.h"

#include <QRegularExpression>
#include <cmath>

namespace Datum {

namespace {
// Day zero: QDate::daysTo from here gives the whole part of a day number, so 31.12.1899 is 1.
const QDate nullpunkt(1899, 12, 30);
constexpr double sekundenProTag = 86400.0;

const QRegularExpression& datumMuster() {
    static const QRegularExpression muster(
        R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    return muster;
}

const QRegularExpression& isoMuster() {
    static const QRegularExpression muster(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    return muster;
}

const QRegularExpression& zeitMuster() {
    static const QRegularExpression muster(R"(^\s*(\d{1,4}):(\d{2})(?::(\d{2}))?\s*$)");
    return muster;
}

std::optional<double> tagUndZeit(int jahr, int monat, int tag, int h, int m, int s) {
    if (jahr < 100)
        jahr += jahr < 30 ? 2000 : 1900;
    const QDate datum(jahr, monat, tag);
    // A missing time part arrives as 0 from toInt on an empty capture, so a date alone means
    // midnight; QDate itself rejects days such as 31.4.
    if (!datum.isValid() || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return zuZahl(datum) + (h * 3600 + m * 60 + s) / sekundenProTag;
}
} // namespace

double zuZahl(const QDate& Tag) {
    return double(nullpunkt.daysTo(Tag));
}

double zuZahl(const QDateTime& Moment) {
    const QTime zeit = Moment.time();
    // The integer division drops the milliseconds, so the fraction always holds whole seconds.
    return zuZahl(Moment.date()) + (zeit.msecsSinceStartOfDay() / 1000) / sekundenProTag;
}

QDateTime ausZahl(double Tage) {
    // Jet's dates run from the year 100 to 9999; anything else is a damaged value.
    if (!(Tage >= -657435.0 && Tage < 2958466.0))
        return {};
    const double tage = std::floor(Tage);
    // The part above the floor is rounded to whole seconds: -0.25 floors to -1 with 0.75 left,
    // giving 29.12.1899 18:00.
    const qint64 sekunden = std::llround((Tage - tage) * sekundenProTag);
    return QDateTime(nullpunkt.addDays(qint64(tage)), QTime(0, 0)).addSecs(sekunden);
}

QString text(const QDateTime& Moment) {
    return Moment.toString("d.M.yyyy H:mm:ss");
}

QString text(const QDate& Tag) {
    return Tag.toString("d.M.yyyy");
}

QString zeitText(qint64 Sekunden) {
    return QString("%1:%2:%3")
        .arg(Sekunden / 3600)
        .arg(Sekunden / 60 % 60, 2, 10, QChar('0'))
        .arg(Sekunden % 60, 2, 10, QChar('0'));
}

std::optional<double> textZuZahl(const QString& Text) {
    if (auto m = datumMuster().match(Text); m.hasMatch())
        return tagUndZeit(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
                          m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (auto m = isoMuster().match(Text); m.hasMatch())
        return tagUndZeit(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                          m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (auto m = zeitMuster().match(Text); m.hasMatch()) {
        const int minuten = m.captured(2).toInt(), sekunden = m.captured(3).toInt();
        if (minuten > 59 || sekunden > 59)
            return std::nullopt;
        // Hours have no upper limit here, so 25:00 gives 25/24, about 1.0417.
        return (m.captured(1).toInt() * 3600 + minuten * 60 + sekunden) / sekundenProTag;
    }
    return std::nullopt;
}

bool istDatumText(const QString& Text) {
    return datumMuster().match(Text).hasMatch() || isoMuster().match(Text).hasMatch();
}

} // namespace Datum
