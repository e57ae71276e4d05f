#pragma once

#include <QString>
#include <span>

// The keyboard layouts a card file can name: the identifier as stored in the settings, the XKB
// layout and variant that type it here, and the German name of its language.
struct Tastaturlayout {
    const char* Kennung; // 8 hexadecimal digits, lower case ("0000040c")
    const char* Layout;  // XKB layout ("fr")
    const char* Variante;
    const char* Sprache; // "Französisch (Frankreich)"
};

// The 34 layouts in the order the options dialog lists them.
std::span<const Tastaturlayout> Tastaturtabelle();
// The entry of an identifier, whatever its case ("0000040A" finds "0000040a"); nullptr when
// the identifier is not in the table.
const Tastaturlayout* TastaturlayoutZu(const QString& Kennung);
// Whether the language is written through the desktop's input method (East Asia): its layout
// only gives the Latin keyboard.
bool BrauchtEingabemethode(const Tastaturlayout& Layout);
