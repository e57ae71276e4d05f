#pragma once

#include <QString>

// Name and version of the program as the user sees them (title, splash, about box, start
// counters, mail texts), and the maker's addresses.
namespace Programm {

inline constexpr char Name[] = "Paukwerk";
inline constexpr int Major = 2004;
inline constexpr int Minor = 8;
inline constexpr int Revision = 1;
// What the program is for, in one sentence (about box, the answer window's preview).
inline constexpr char Beschreibung[] =
    "Vokabeln und komplexere Zusammenhänge so lernen das sie für immer im "
    "Langzeitgedächtnis gespeichert bleiben - Der Paukwerk macht's möglich.";

// "Version 2004.8.1"
QString VersionText();
// The version of the database library the card files run on, e.g. "3.40.1".
QString DatenbankVersion();

// The maker's feedback address and home page: settings "Feedback-Adresse" and "Homepage" of
// the section "Allgemein", with the maker's own addresses as defaults.
QString FeedbackAdresse();
QString Homepage();

} // namespace Programm
