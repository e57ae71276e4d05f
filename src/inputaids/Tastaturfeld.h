#pragma once

#include <functional>

class QString;
class QWidget;

// Makes Feld a card field: its key presses are typed through the active keyboard layout
// (Tastaturlayouts::Aktiv), the desktop's own layout and input method left aside; keys without
// a native scan code, Ctrl and Alt shortcuts and keys that type nothing reach it unchanged.
// BeiFokus runs whenever the field gets the focus, before a key reaches it; it activates the
// field's layout.
void TastaturfeldEinrichten(QWidget* Feld, std::function<void()> BeiFokus);

// The key code of a typed character as a field's key bindings expect it (Qt::Key_Eacute for
// "é"); Qt::Key_unknown for a character without one.
int TastenCodeFür(const QString& Text);
