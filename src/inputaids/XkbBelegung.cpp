/*
 * Compiles one XKB keymap and turns key codes into text with it, dead keys and compose sequences
 * included. Two xkb states work together: gehalten follows every key down and up, and übersetzen
 * is rebuilt from it before each lookup with Shift, the locks and level 3 taken from the desktop.
 * A compose state over the locale's table, read once for the process, collects keysyms in folge.
 * Gedrückt yields text, an empty string while a sequence waits, or nothing for keys the field
 * handles itself; Schreibt answers the same without feeding the sequence.
 */
#include "inputaids/XkbBelegung.h"

#include <QByteArray>
#include <QFile>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct KontextFrei {
    void operator()(xkb_context* k) const { xkb_context_unref(k); }
};
using Kontext = std::unique_ptr<xkb_context, KontextFrei>;

Kontext kontext(const QString& XkbWurzel) {
    // With a folder of its own, the default search paths are left out, so only that folder's data
    // compiles.
    Kontext k(xkb_context_new(XkbWurzel.isEmpty() ? XKB_CONTEXT_NO_FLAGS
                                                  : XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (!k)
        return k;
    // A layout that does not compile is a question to the user, not a page of warnings.
    xkb_context_set_log_level(k.get(), XKB_LOG_LEVEL_CRITICAL);
    if (!XkbWurzel.isEmpty())
        xkb_context_include_path_append(k.get(), QFile::encodeName(XkbWurzel).constData());
    return k;
}

// The compose sequences of the user's locale (and ~/.XCompose), read once for every layout.
xkb_compose_table* composeTabelle() {
    static xkb_compose_table* tabelle = [] {
        Kontext k = kontext({});
        // The first set variable of LC_ALL, LC_CTYPE and LANG names the locale, the usual POSIX
        // precedence; with none set, the C locale's table is used.
        QByteArray locale = "C";
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
            if (!qEnvironmentVariableIsEmpty(name)) {
                locale = qgetenv(name);
                break;
            }
        // A failing context or locale leaves the table null; every layout then works without
        // compose.
        return k ? xkb_compose_table_new_from_locale(k.get(), locale.constData(),
                                                     XKB_COMPOSE_COMPILE_NO_FLAGS)
                 : nullptr;
    }();
    return tabelle;
}

bool totTaste(xkb_keysym_t Sym) {
    // The dead keysyms lie in one range of the keysym numbering, from dead_grave to dead_greek.
    return Sym >= XKB_KEY_dead_grave && Sym <= XKB_KEY_dead_greek;
}

bool druckbar(const QString& Text) {
    // Control characters and DEL count as not printable, so Enter, Tab, Backspace or Delete reach
    // the field as keys.
    return !Text.isEmpty() && Text.at(0).unicode() >= 0x20 && Text.at(0).unicode() != 0x7f;
}

QString symText(xkb_keysym_t Sym) {
    char puffer[8] = {};
    xkb_keysym_to_utf8(Sym, puffer, sizeof puffer);
    return QString::fromUtf8(puffer);
}

xkb_mod_mask_t maske(xkb_keymap* Keymap, const char* Name) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(Keymap, Name);
    // A modifier the keymap lacks gives the mask 0, so setting it changes nothing.
    return index == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t(1) << index;
}

} // namespace

std::unique_ptr<XkbBelegung> XkbBelegung::Laden(const QString& Layout, const QString& Variante,
                                                const QString& XkbWurzel) {
    Kontext k = kontext(XkbWurzel);
    if (!k)
        return nullptr;
    const QByteArray layout = Layout.toLatin1();
    const QByteArray variante = Variante.toLatin1();
    // The byte arrays above keep the strings alive while the keymap compiles; the options are left
    // empty.
    const xkb_rule_names namen{"evdev", "pc105", layout.constData(), variante.constData(), nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(k.get(), &namen, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return nullptr;
    // From here b owns the keymap, so the early return below frees it through the destructor.
    std::unique_ptr<XkbBelegung> b(new XkbBelegung);
    b->keymap = keymap;
    b->gehalten = xkb_state_new(keymap);
    b->übersetzen = xkb_state_new(keymap);
    if (xkb_compose_table* tabelle = composeTabelle())
        b->compose = xkb_compose_state_new(tabelle, XKB_COMPOSE_STATE_NO_FLAGS);
    if (!b->gehalten || !b->übersetzen)
        return nullptr;
    return b;
}

XkbBelegung::~XkbBelegung() {
    xkb_compose_state_unref(compose);
    xkb_state_unref(übersetzen);
    xkb_state_unref(gehalten);
    xkb_keymap_unref(keymap);
}

void XkbBelegung::ZustandSetzen(const Tastenzustand& Zustand) {
    // Latched modifiers come unchanged from gehalten, and the group arguments are zero.
    const xkb_mod_mask_t shift = maske(keymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t caps = maske(keymap, XKB_MOD_NAME_CAPS);
    const xkb_mod_mask_t num = maske(keymap, XKB_MOD_NAME_NUM);
    xkb_mod_mask_t gedrückt = xkb_state_serialize_mods(gehalten, XKB_STATE_MODS_DEPRESSED);
    xkb_mod_mask_t eingerastet = xkb_state_serialize_mods(gehalten, XKB_STATE_MODS_LATCHED);
    xkb_mod_mask_t gesperrt = xkb_state_serialize_mods(gehalten, XKB_STATE_MODS_LOCKED);
    // Shift and the locks as the desktop reports them: they may have been pressed before
    // the field had the focus.
    gedrückt = (gedrückt & ~shift) | (Zustand.Umschalt ? shift : 0);
    gesperrt =
        (gesperrt & ~(caps | num)) | (Zustand.Feststell ? caps : 0) | (Zustand.NumLock ? num : 0);
    if (Zustand.AltGr)
        gedrückt |= maske(keymap, "Mod5");
    xkb_state_update_mask(übersetzen, gedrückt, eingerastet, gesperrt, 0, 0, 0);
}

bool XkbBelegung::Kürzel(const Tastenzustand& Zustand) const {
    if (Zustand.Strg)
        return true;
    // The right Alt key of a desktop layout without AltGr is this layout's AltGr.
    const bool ebene3 =
        xkb_state_mod_name_is_active(gehalten, "Mod5", XKB_STATE_MODS_EFFECTIVE) > 0;
    return Zustand.Alt && !ebene3;
}

QString XkbBelegung::Zeichen(quint32 Keycode) const {
    char puffer[64] = {};
    xkb_state_key_get_utf8(übersetzen, Keycode, puffer, sizeof puffer);
    return QString::fromUtf8(puffer);
}

QString XkbBelegung::EinzelText(quint32 Keysym) const {
    if (!totTaste(Keysym))
        return symText(Keysym);
    // A dead key alone types its spacing form, which the table gives with the space bar.
    xkb_compose_state* einzeln = xkb_compose_state_new(xkb_compose_state_get_compose_table(compose),
                                                       XKB_COMPOSE_STATE_NO_FLAGS);
    xkb_compose_state_feed(einzeln, Keysym);
    xkb_compose_state_feed(einzeln, XKB_KEY_space);
    char puffer[16] = {};
    if (xkb_compose_state_get_status(einzeln) == XKB_COMPOSE_COMPOSED)
        xkb_compose_state_get_utf8(einzeln, puffer, sizeof puffer);
    xkb_compose_state_unref(einzeln);
    return QString::fromUtf8(puffer);
}

std::optional<QString> XkbBelegung::Gedrückt(quint32 Keycode, const Tastenzustand& Zustand,
                                             bool Wiederholt) {
    // Auto-repeat does not press the key again in gehalten, since it was never released.
    if (!Wiederholt)
        xkb_state_update_key(gehalten, Keycode, XKB_KEY_DOWN);
    if (Kürzel(Zustand))
        return std::nullopt;
    ZustandSetzen(Zustand);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(übersetzen, Keycode);
    if (sym == XKB_KEY_NoSymbol)
        return std::nullopt;
    // Keysyms the table ignores, such as modifiers, leave the sequence as it is and fall through
    // to plain typing.
    if (compose && xkb_compose_state_feed(compose, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(compose)) {
        case XKB_COMPOSE_COMPOSING:
            folge.push_back(sym);
            return QString();
        case XKB_COMPOSE_COMPOSED: {
            char puffer[64] = {};
            xkb_compose_state_get_utf8(compose, puffer, sizeof puffer);
            xkb_compose_state_reset(compose);
            folge.clear();
            return QString::fromUtf8(puffer);
        }
        case XKB_COMPOSE_CANCELLED: {
            // A sequence that does not compose types its keys one by one; Backspace takes it
            // back, and keys that type nothing (Enter, arrows) drop it and work as usual.
            folge.push_back(sym);
            QString text;
            for (const quint32 s : folge)
                text += EinzelText(s);
            xkb_compose_state_reset(compose);
            folge.clear();
            // The key that broke the sequence decides. With a dead key pending and a letter that
            // has no sequence, the dead key's spacing form followed by that letter is returned.
            if (druckbar(symText(sym)) || totTaste(sym))
                return text;
            if (sym == XKB_KEY_BackSpace)
                return QString();
            return std::nullopt;
        }
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    // A dead key the compose table does not know still types nothing by itself.
    if (totTaste(sym))
        return QString();
    const QString text = Zeichen(Keycode);
    if (!druckbar(text))
        return std::nullopt;
    return text;
}

void XkbBelegung::Losgelassen(quint32 Keycode) {
    xkb_state_update_key(gehalten, Keycode, XKB_KEY_UP);
}

bool XkbBelegung::Schreibt(quint32 Keycode, const Tastenzustand& Zustand) {
    if (Kürzel(Zustand))
        return false;
    ZustandSetzen(Zustand);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(übersetzen, Keycode);
    // A pending sequence claims every key, since the next key either continues or cancels it.
    return totTaste(sym) || sym == XKB_KEY_Multi_key || !folge.empty() ||
           druckbar(Zeichen(Keycode));
}

void XkbBelegung::Zurücksetzen() {
    // A new state releases every held key, a level-3 key held when the focus moved among them.
    xkb_state_unref(gehalten);
    gehalten = xkb_state_new(keymap);
    if (compose)
        xkb_compose_state_reset(compose);
    folge.clear();
}
