#pragma once

#include <QString>

// The demo card file a new user starts with: English vocabulary in two lessons, all cards in
// the input box.
namespace Beispielkartei {

// Writes the card file at Pfad from the template; false with the reason in Fehler.
bool Anlegen(const QString& Pfad, QString* Fehler);

} // namespace Beispielkartei
