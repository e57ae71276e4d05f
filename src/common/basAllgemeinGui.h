#pragma once

#include <QString>

class QWidget;

// The helpers of basAllgemein that work on windows.

// Gives the card-text font to the text-bearing controls of a window: buttons, text and rich
// text boxes, frames, labels, option buttons, status bars, check boxes, combo boxes and date
// pickers. Menus, tab bars, tool bars, pictures and charts keep their font.
void SchriftSetzen(const QString& Schriftname, QWidget* Fenster);

// Closes every open window of the program, the main window included, one after the other; the
// only way the program ends. A close handler may call it again: the nested call does nothing.
void AlleFensterEntladen();
// True while AlleFensterEntladen runs, so that a close handler can tell the program's end
// from a user closing one window.
bool FensterWerdenEntladen();

// Moves a window to the place stored for it under its class name (section "Allgemein", in
// twips); a place that no screen shows any more gives the window's designed place.
void FensterPlatzieren(QWidget* Fenster, const QString& Name);
// Stores where the window is now, and its size for the windows that have a stored size.
void FensterplatzSpeichern(const QWidget* Fenster, const QString& Name);

// Installs the progress dialog of DateiKopieren with dialogs (QProgressDialog, with Abbrechen).
void KopierAnzeigeEinrichten();
