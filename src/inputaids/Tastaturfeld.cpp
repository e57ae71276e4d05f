/*
 * Routes a widget's key events through the active XKB layout. TastaturfeldEinrichten attaches an
 * event filter object owned by the field; on focus it runs the callback, resets the active layout
 * and makes the input method ask again, and it refuses the input method while a layout is active
 * that needs none. For each key it first claims the shortcut override when the layout types the
 * key, then replaces the original press with a synthetic one carrying the layout's text, so the
 * field handles it like an ordinary typed key.
 */
#include "inputaids/Tastaturfeld.h"

#include "inputaids/XkbBelegung.h"
#include "inputaids/clsTastatur.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// X11 and Wayland report the core modifiers in this order.
constexpr quint32 LockMaske = 1u << 1;
constexpr quint32 NumLockMaske = 1u << 4;
constexpr quint32 Ebene3Maske = 1u << 7;

// Shift, Alt and Ctrl come from Qt's modifiers, Meta counting as Ctrl; Caps Lock, Num Lock and
// level 3 come from the native bits defined above.
Tastenzustand zustand(const QKeyEvent* Taste) {
    const Qt::KeyboardModifiers m = Taste->modifiers();
    const quint32 nativ = Taste->nativeModifiers();
    return {.Umschalt = m.testFlag(Qt::ShiftModifier),
            .Feststell = (nativ & LockMaske) != 0,
            .NumLock = (nativ & NumLockMaske) != 0,
            .AltGr = (nativ & Ebene3Maske) != 0,
            .Alt = m.testFlag(Qt::AltModifier),
            .Strg = m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier)};
}

class Tastaturfeld : public QObject {
public:
    Tastaturfeld(QWidget* Feld, std::function<void()> BeiFokus)
        : QObject(Feld), feld(Feld), beiFokus(std::move(BeiFokus)) {
        Feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override {
        if (Objekt != feld)
            return false;
        switch (Ereignis->type()) {
        case QEvent::FocusIn:
            // The callback runs first, so the layout it activates is the one reset next.
            beiFokus();
            if (XkbBelegung* b = Tastaturlayouts::Aktiv())
                b->Zurücksetzen();
            // Input methods now follow the field's layout.
            QGuiApplication::inputMethod()->update(Qt::ImEnabled);
            return false;
        case QEvent::InputMethodQuery:
            return EingabemethodeAbweisen(static_cast<QInputMethodQueryEvent*>(Ereignis));
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Taste(static_cast<QKeyEvent*>(Ereignis));
        default:
            return false;
        }
    }

private:
    // The desktop's input method would compose the desktop layout's dead keys before the key
    // reaches the field; languages that need one (East Asia) keep it.
    static bool EingabemethodeAbweisen(QInputMethodQueryEvent* Abfrage) {
        if (!Tastaturlayouts::Aktiv() || Tastaturlayouts::AktivBrauchtEingabemethode() ||
            !(Abfrage->queries() & Qt::ImEnabled))
            return false;
        Abfrage->setValue(Qt::ImEnabled, false);
        Abfrage->accept();
        return true;
    }

    bool Taste(QKeyEvent* Taste) {
        XkbBelegung* b = Tastaturlayouts::Aktiv();
        // Events without a native scan code, the synthetic presses sent below among them, pass
        // untouched.
        if (!b || Taste->nativeScanCode() == 0)
            return false;
        const quint32 code = Taste->nativeScanCode();
        switch (Taste->type()) {
        case QEvent::ShortcutOverride:
            // A key this layout types is the field's, not a shortcut's.
            if (!b->Schreibt(code, zustand(Taste)))
                return false;
            Taste->accept();
            return true;
        case QEvent::KeyRelease:
            // The release only updates the held keys; the field still gets it.
            b->Losgelassen(code);
            return false;
        default:
            break;
        }
        // Reached for KeyPress only. An empty text, a dead key or an unfinished sequence, is
        // swallowed, so the field sees nothing yet.
        const std::optional<QString> text =
            b->Gedrückt(code, zustand(Taste), Taste->isAutoRepeat());
        if (!text)
            return false;
        if (!text->isEmpty()) {
            // Typed as if it came from the keyboard; without a scan code it passes this filter.
            const Qt::KeyboardModifiers m =
                Taste->modifiers() & ~(Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
            QKeyEvent getippt(QEvent::KeyPress, TastenCodeFür(*text), m, *text,
                              Taste->isAutoRepeat());
            QCoreApplication::sendEvent(feld, &getippt);
        }
        return true;
    }

    QWidget* feld;
    std::function<void()> beiFokus;
};

} // namespace

void TastaturfeldEinrichten(QWidget* Feld, std::function<void()> BeiFokus) {
    new Tastaturfeld(Feld, std::move(BeiFokus));
}

// Only single characters map: the upper-case code point is the key code when it fits in Latin-1,
// so "a" gives 0x41 (Qt::Key_A) and "€" (U+20AC) gives Qt::Key_unknown.
int TastenCodeFür(const QString& Text) {
    if (Text.size() != 1)
        return Qt::Key_unknown;
    const char16_t groß = Text.at(0).toUpper().unicode();
    return groß <= 0xff ? int(groß) : int(Qt::Key_unknown);
}
