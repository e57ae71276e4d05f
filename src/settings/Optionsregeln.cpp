/*
 * Implements the options dialog's number rules without widgets. Zahl pulls the leading integer out
 * of typed text, and regel maps each checked field to its bounds and messages. Prüfen combines
 * both into the value the field should show and the message to show first. FachgrößenVorschlag and
 * LayoutKennung are separate helpers the dialog calls directly.
 */
#include "settings/Optionsregeln.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace Optionsregeln {

namespace {

using Dialoge::Symbol;

const QString FachZuKlein =
    QStringLiteral("Das Fassungsvermögen eines Lernfaches muss mindestens 10 Karteikarten haben");
const QString FachZuGroß = QStringLiteral("Das Fassungsvermögen eines Lernfaches sollte 1000 "
                                          "Karteikarten nicht wesentlich überschreiten");
const QString Lerneinheit =
    QStringLiteral("Gültige Werte sind ganze Zahlen von 10 und 200 Karteikarten.");
const QString Minuten = QStringLiteral("Gültige Werte sind von 5 und 120 Minuten.");
const QString Füllgrad =
    QStringLiteral("Gültige Werte sind ganze Zahlen von 100 und 999 % Füllgrad.");
const QString Ruhezeit = QStringLiteral("Die Lernpausenzeit muss mindestens 1 Tag, sollte aber "
                                        "1000 Tage nicht wesentlich überschreiten");

// One row of the check table: below Min the value becomes Min, above Max it becomes Max
// unless MaxBehalten keeps it; each side with its message (empty: none).
struct Regel {
    int Min;
    QString MeldungUnten;
    Symbol ZeichenUnten;
    int Max;
    QString MeldungOben;
    Symbol ZeichenOben;
    // True for box sizes and rest days: a too-large value stays after the message, and only a
    // too-small value is raised.
    bool MaxBehalten;
};

Regel regel(Zahlenfeld Feld) {
    switch (Feld) {
    case Zahlenfeld::Fachgröße:
        return {10, FachZuKlein, Symbol::Information, 1000, FachZuGroß, Symbol::Information, true};
    case Zahlenfeld::Lerneinheit:
        return {10, Lerneinheit, Symbol::Ausruf, 200, Lerneinheit, Symbol::Ausruf, false};
    case Zahlenfeld::MinutenAmStück:
        return {5, Minuten, Symbol::Ausruf, 120, Minuten, Symbol::Ausruf, false};
    case Zahlenfeld::FüllgradBlinken:
        return {100, Füllgrad, Symbol::Ausruf, 999, Füllgrad, Symbol::Ausruf, false};
    case Zahlenfeld::Ruhezeit:
        // No message below for rest days, so a value under 1 is raised to 1 silently.
        return {1, {}, Symbol::Keins, 1000, Ruhezeit, Symbol::Information, true};
    }
    // Only reached for a value outside the enumerators; it yields a rule of all zeros.
    return {};
}

} // namespace

int Zahl(const QString& Text) {
    // Sign and digits may be separated by blanks. Anything after the digits is ignored, so "1 2"
    // reads as 1.
    static const QRegularExpression anfang(R"(^\s*([-+]?)\s*(\d+))");
    const auto treffer = anfang.match(Text);
    if (!treffer.hasMatch())
        return 0;
    bool ok = false;
    // At most 12 digits are read, so toLongLong cannot overflow. The result is then held in the
    // 16-bit range: "99999" gives 32767, and "-99999" gives -32768.
    qlonglong zahl = treffer.captured(2).left(12).toLongLong(&ok);
    if (treffer.captured(1) == "-")
        zahl = -zahl;
    return int(std::clamp<qlonglong>(zahl, std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max()));
}

Prüfung Prüfen(Zahlenfeld Feld, const QString& Text) {
    const Regel r = regel(Feld);
    const int zahl = Zahl(Text);
    // Example for Lerneinheit: "250" gives 200 with the range message. For Fachgröße, "1500" keeps
    // 1500 and shows the information message.
    if (zahl < r.Min)
        return {r.Min, r.MeldungUnten, r.ZeichenUnten};
    if (zahl > r.Max)
        return {r.MaxBehalten ? zahl : r.Max, r.MeldungOben, r.ZeichenOben};
    return {zahl, {}, Symbol::Keins};
}

std::array<int, 6> FachgrößenVorschlag(int Fach1) {
    constexpr int Höchstens = 9999;
    const auto mal = [&](int Faktor) { return std::min(Fach1 * Faktor, Höchstens); };
    // Example: Fach1 = 300 gives a unit of 200 and boxes of 300, 600, 1500, 2400 and 4200. Fach1 =
    // 2000 gives boxes of 2000, 4000, 9999, 9999 and 9999.
    return {std::min(Fach1, 200), std::min(Fach1, Höchstens), mal(2), mal(5), mal(8), mal(14)};
}

QString LayoutKennung(uint Nummer) {
    // Pads to eight hexadecimal digits with zeros and upper-cases them: 1031 gives "00000407".
    return QString("%1").arg(Nummer, 8, 16, QChar('0')).toUpper();
}

} // namespace Optionsregeln
