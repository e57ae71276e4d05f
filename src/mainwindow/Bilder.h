#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The main window's pictures, drawn at run time so that no image file is needed.
namespace Bilder {

// The 16x16 image list iml16x16: "OK", "Play", "Kreuz", "LernzeitHeute", "lt".
QIcon Klein(const QString& Schlüssel);
// The picture of the Stopp button: a red octagon.
QIcon Stopp();
// The picture of the speaker buttons beside the card fields.
QIcon Lautsprecher();
// The picture the box-1 button gets when box 1 can be refilled (held by picRotGrün).
QPixmap RotGrün();
// The window icon: the program's card box.
QIcon Programm();

} // namespace Bilder
