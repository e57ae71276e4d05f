#pragma once

#include <QString>
#include <array>
#include <vector>

class XkbBelegung;

// One keyboard layout of a card file: the foreign language's or the mother tongue's. Card
// fields type through the layout that is active (Tastaturlayouts::Aktivieren); writing HKL
// loads a layout without activating it, so that only focusing a field switches.
class clsTastatur {
public:
    // LayoutPair and StartLayout become the layout active now.
    clsTastatur();

    // The identifier, 8 hexadecimal digits ("00000407"; upper or lower case).
    QString HKL() const { return hkl; }
    // Loads the layout. One that does not compile leaves Installiert false, keeps LayoutPair
    // and asks whether the user wants to install a layout (on every write). An empty
    // identifier (none chosen) is the desktop's own layout: keys pass unchanged.
    void setHKL(const QString& Kennung);
    // German name of the layout's language ("Französisch (Frankreich)"); the identifier for
    // one this program does not know.
    QString Sprache() const { return sprache; }
    // Whether the last write of HKL could load the layout.
    bool Installiert() const { return installiert; }
    // Handle of the loaded layout as decimal text; before the first write of HKL the one of
    // StartLayout.
    QString LayoutPair() const { return layoutPair; }
    // Handle of the layout active when the object was made.
    QString StartLayout() const { return startLayout; }

    // Writes the 34 selectable layouts into Liste from its first row on: column 0 the name,
    // column 1 "&H" and the identifier. Returns the number of rows written.
    static int TastaturLayoutsEinlesen(std::vector<std::array<QString, 2>>& Liste);

    // The name of the desktop's own layout, which a side without a chosen one types with.
    static inline const QString Systemeinstellung = QStringLiteral("Systemeinstellung");

private:
    QString hkl;
    QString sprache;
    bool installiert = false;
    QString layoutPair;
    QString startLayout;
};

// The two layouts of the open card file: 0 for the foreign language, 1 for the mother tongue.
// Made on first use; they live as long as the program.
clsTastatur& Tastaturen(int Index);

// The layouts loaded in the program and the one that is active. Handles are decimal texts;
// StartLayoutHandle is the layout of the program's start, through which keys pass unchanged.
namespace Tastaturlayouts {

inline const QString StartLayoutHandle = QStringLiteral("0");

// Loads (once) the layout of an identifier of the table; its handle, or empty when the
// identifier is unknown or its keymap does not compile.
QString Laden(const QString& Kennung);
// Makes a loaded layout the active one; StartLayoutHandle or an unknown handle lets keys pass
// unchanged.
void Aktivieren(const QString& Handle);
QString AktivesHandle();
// The active layout; nullptr for the start layout.
XkbBelegung* Aktiv();
// Whether the active layout leaves the field to the desktop's input method (start layout, East
// Asian languages).
bool AktivBrauchtEingabemethode();
// The folder of the XKB data the layouts are compiled from; empty for the system's. Forgets
// every loaded layout.
void setXkbWurzel(const QString& Ordner);

} // namespace Tastaturlayouts
