#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct xkb_keymap;
struct xkb_state;
struct xkb_compose_state;

// What the desktop tells with a key event about the keys held and locked.
struct Tastenzustand {
    bool Umschalt = false;
    bool Feststell = false; // Caps Lock
    bool NumLock = false;
    bool AltGr = false; // level 3 as the desktop's own layout has it
    bool Alt = false;
    bool Strg = false; // Ctrl or Meta
};

// One keyboard layout compiled from the system's XKB data, with its dead keys and compose
// sequences. It turns the key codes of key events (evdev code + 8, as X11 and Wayland deliver
// them) into the text that layout types, independent of the layout the desktop uses.
class XkbBelegung {
public:
    // Nullptr when the layout does not compile. XkbWurzel: folder of the XKB data; empty for
    // the system's.
    static std::unique_ptr<XkbBelegung> Laden(const QString& Layout, const QString& Variante,
                                              const QString& XkbWurzel = {});
    ~XkbBelegung();
    XkbBelegung(const XkbBelegung&) = delete;
    XkbBelegung& operator=(const XkbBelegung&) = delete;

    // A key went down. Returns the text the key types in this layout (empty while a dead key
    // or compose sequence waits for its next key), or nothing when the key is not a character
    // of the layout or a Ctrl/Alt shortcut and must reach the field unchanged.
    std::optional<QString> Gedrückt(quint32 Keycode, const Tastenzustand& Zustand,
                                    bool Wiederholt = false);
    // A key went up.
    void Losgelassen(quint32 Keycode);
    // Whether Gedrückt would type the key (asked before shortcuts are matched); no change.
    bool Schreibt(quint32 Keycode, const Tastenzustand& Zustand);
    // The field changed: keys held and a started sequence are forgotten.
    void Zurücksetzen();

private:
    XkbBelegung() = default;
    // Sets the translating state from the keys held here and the desktop's modifiers.
    void ZustandSetzen(const Tastenzustand& Zustand);
    bool Kürzel(const Tastenzustand& Zustand) const;
    QString Zeichen(quint32 Keycode) const;
    // What a key of a sequence that does not compose types alone (a dead key: its spacing
    // form).
    QString EinzelText(quint32 Keysym) const;

    xkb_keymap* keymap = nullptr;
    xkb_state* gehalten = nullptr;   // fed with every key that goes down and up
    xkb_state* übersetzen = nullptr; // gehalten with the desktop's Shift and locks
    xkb_compose_state* compose = nullptr;
    std::vector<quint32> folge; // keysyms of the sequence being composed
};
