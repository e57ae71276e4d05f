#pragma once

#include "common/Dialoge.h"

#include <QString>
#include <array>

// The rules of the options dialog that need no window: reading numbers from what the user
// typed, the range checks when a field is left, and the box sizes proposed from box 1.
namespace Optionsregeln {

// The number fields that are checked when they lose the focus.
enum class Zahlenfeld { Fachgröße, Lerneinheit, MinutenAmStück, FüllgradBlinken, Ruhezeit };

// The number at the start of a text ("12 Karten" is 12, "-3" is -3); 0 when there is none.
// Values beyond the 16-bit range of the settings are held at its edge.
int Zahl(const QString& Text);

// What leaving a number field does: the value the field then shows, and the message to show
// first (empty for none) with its icon.
struct Prüfung {
    int Wert = 0;
    QString Meldung;
    Dialoge::Symbol Zeichen = Dialoge::Symbol::Keins;
};
Prüfung Prüfen(Zahlenfeld Feld, const QString& Text);

// Box sizes proposed when box 1 is changed to Fach1 (> 0): [1]..[5] the sizes of box 1 to 5,
// [0] the learning unit. A field holds four digits, so no proposal exceeds 9999.
std::array<int, 6> FachgrößenVorschlag(int Fach1);

// A layout number as the settings store it: 8 upper-case hexadecimal digits ("0000040C").
QString LayoutKennung(uint Nummer);

} // namespace Optionsregeln
