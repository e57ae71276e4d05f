#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QHeaderView;
class QLabel;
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

// From now on a window that closes while it is the active one hands the activation to the
// window it belongs to, as window managers do; without one (offscreen, a bare X server) no
// window would be active after a dialog closed, and keys would go nowhere.
void BesitzerAktivierenEinrichten();

// Shows a window of its own over the window of Besitzer (nullptr: just shows it): it is made
// transient for it before the window manager first sees it, so that it stays above its owner
// even when the owner, disabled while it is open, is clicked.
void ÜberBesitzerZeigen(QWidget* Fenster, const QWidget* Besitzer);

// Moves a window to the place stored for it under its class name (section "Allgemein", in
// twips), and a window that stores its size to that size, not below Mindestgröße; a place
// that no screen shows any more gives the window's designed place. A window that would not
// lie whole on the available screen (another monitor, another scale factor) is moved onto it,
// and shrunk where it can be.
void FensterPlatzieren(QWidget* Fenster, const QString& Name, QSize Mindestgröße = {});
// Stores the window's place, and its size for the windows that have a stored size: each
// value as FensterPlatzieren read it unless the window was moved or resized since, so that
// the round trip through whole pixels does not shift a place like 1000 twips at every run.
void FensterplatzSpeichern(const QWidget* Fenster, const QString& Name);

// Installs the progress dialog of DateiKopieren with dialogs (QProgressDialog, with Abbrechen).
void KopierAnzeigeEinrichten();

// The program's lists point their sort arrow up for an ascending and down for a descending
// column; Qt's header draws them the other way round.
void SortierpfeileAufrichten(QHeaderView* Kopf);

// The width a window needs for the window manager to show its title whole beside the title
// bar's icon and buttons.
int TitelleistenBreite(const QWidget* Fenster);

// A word-wrapping label breaks only between words; a word wider than the label (a 100-letter
// compound) would be cut at its edge. Such words get break chances between their letters.
void LangeWörterUmbrechen(QLabel* Feld);

// A colour as the settings store it, 0x00BBGGRR, and back.
QColor FarbeAusBGR(quint32 BGR);
quint32 BGRAusFarbe(const QColor& Farbe);
