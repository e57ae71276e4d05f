#pragma once

#include <QString>

class clsDatenbank;

// Lessons are the rows of Lektionen (Nr, Lektion, Wert). Lesson 100 is the default lesson,
// lessons the user creates get numbers above 100, and only cards of lessons with Wert = True
// are learned. Names are stored as typed (trimmed), single quotes included.

// The name of lesson LektionNr; empty when there is none or the statement fails (never
// reported). Without a connection the card file of cDBPW is asked.
QString Lektion(int LektionNr, clsDatenbank* Verbindung = nullptr);
// The number of the lesson with that name (compared as the card file compares text); 0 when
// there is none or the statement fails (never reported).
int LektionNr(const QString& Lektion, clsDatenbank* Verbindung = nullptr);
// What the main window's caption puts behind its mode: " / Alle Lektionen" when every lesson
// (or none, in an empty table) is chosen for learning, " / Mehrere Lektionen", " / " + the
// name of the one chosen lesson, or empty when none is chosen.
QString LernLektionText();
// The input lesson's name: the remembered name of the lesson dialog when the setting
// "Standard Eingabe-Lektion" is 0, else the name of the lesson with that number.
QString EingabeLektion(int StandardEingabeLektion, const QString& GemerkteLektion);

// Whether a lesson of that name exists; if so the user is told "'<Name>' ist schon vorhanden!".
bool LektionVorhanden(const QString& Name);
// A name typed for a new or renamed lesson, trimmed; empty (nothing to do) when it is empty,
// the input was cancelled, or the name exists (then the user was told).
QString NeuerLektionsname(const QString& Eingabe);

// The lesson dialog's changes to Lektionen on cDBPW; a failing statement is reported by the
// connection.
void LektionErstellen(const QString& Name);
void LektionUmbenennen(int Nr, const QString& Name);
// Cards of the lesson keep its number; their lesson name then reads empty.
void LektionLöschen(int Nr);
// Chooses a lesson for learning or takes it out (Wert -1 or 0), at once.
void LektionWertSetzen(int Nr, bool Angekreuzt);
