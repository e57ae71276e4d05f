#pragma once

#include <QString>

// The demo card file a new user starts with: English vocabulary in two lessons, all cards in
// the input box. The build writes it into the data folder; the program copies it from there.
namespace Beispielkartei {

// Writes the card file at Pfad from the template Vorlage; false with the reason in Fehler.
bool Anlegen(const QString& Pfad, const QString& Vorlage, QString* Fehler);

// The demo card file in the data folder.
QString Mitgeliefert();

// Copies the demo card file of the data folder to Ziel, which must not exist yet; false with
// the reason in Fehler.
bool Kopieren(const QString& Ziel, QString* Fehler);

// The first start: when there is no card folder yet, creates it and puts the demo card file
// "Englisch.PW" into it, so that the first Open dialog offers something to learn. An existing
// folder is never touched.
void ErsterStart();

} // namespace Beispielkartei
