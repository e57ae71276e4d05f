#pragma once

#include <QString>

// Texts from card files, imported files, file names or the user are text, never markup: a
// card side "<b>x</b>" shows those eight characters, and "<img src=...>" loads nothing. Labels
// and message boxes take such texts with Qt::PlainText; the places where Qt has no plain text
// setting go through these helpers.
namespace Klartext {

// A tooltip that shows Text verbatim, line breaks and runs of blanks included: Qt takes a
// tooltip that looks like markup as rich text. Empty for an empty text (no tooltip).
QString Tooltip(const QString& Text);
// A window title that shows Text verbatim: "[*]" is the place of the title's modified mark.
QString Fenstertitel(const QString& Text);
// A caption of a button, frame, check box or menu command that shows Text verbatim: "&"
// marks the access key.
QString Beschriftung(const QString& Text);

} // namespace Klartext
