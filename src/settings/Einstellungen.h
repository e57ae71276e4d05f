#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The per-user settings store (~/.config/Paukwerk/Paukwerk.conf, INI). It maps section and key
// to a text value. The section "Allgemein" belongs to the program as a whole; every card file
// has a section named after it (KarteiName). Any text is a valid section name: names with
// spaces, dots, umlauts, brackets, "/" or "\" are stored so that they read back as written.
// The operations never fail visibly: a store that cannot be read yields the defaults, one that
// cannot be written keeps its old values.
namespace Einstellungen {

inline const QString Allgemein = QStringLiteral("Allgemein");

// The stored text, or Vorgabe when the key (or its section) is missing.
QString Lesen(const QString& Abschnitt, const QString& Schlüssel, const QString& Vorgabe = {});
void Schreiben(const QString& Abschnitt, const QString& Schlüssel, const QString& Wert);
// Several keys of one section (key, value) in one go: the file is written once.
void Schreiben(const QString& Abschnitt, const QList<std::pair<QString, QString>>& Werte);
// Removes every key of the section.
void AbschnittLöschen(const QString& Abschnitt);
// Removes these keys of the section; the others stay.
void SchlüsselLöschen(const QString& Abschnitt, const QStringList& Schlüssel);
// Whether the section holds any key.
bool AbschnittVorhanden(const QString& Abschnitt);

// A stored decimal integer; Vorgabe when it is missing or does not read as one.
int LesenZahl(const QString& Abschnitt, const QString& Schlüssel, int Vorgabe);
void SchreibenZahl(const QString& Abschnitt, const QString& Schlüssel, int Wert);

// Place and size of a window in twips, section "Allgemein", keys "<Fenster> - Left", " - Top",
// " - Width", " - Height". Breite and Höhe are 0 for the windows of fixed size, which store
// no size.
struct Fensterplatz {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Fensterplatz&) const = default;
};
// Defaults by the window's class name ("frmSuchen"); BildschirmbreiteTwips is needed for
// frmZeichentabelle, which starts 5200 twips left of the right screen edge. An unknown
// name gives all zeros.
Fensterplatz FensterplatzVorgabe(const QString& Fenster, int BildschirmbreiteTwips = 0);
// Each value falls back to its default on its own.
Fensterplatz FensterplatzLesen(const QString& Fenster, int BildschirmbreiteTwips = 0);
// Writes Left and Top, and Width and Height for the resizable windows.
void FensterplatzSchreiben(const QString& Fenster, const Fensterplatz& Platz);

// The recent card files: "Datei 1" (the most recent) to "Datei 8", full paths.
inline constexpr int AnzahlZuletztGeöffnet = 8;
QString DateiSchlüssel(int Position);
// Empty when not set.
QString ZuletztGeöffnet(int Position);
void ZuletztGeöffnetSchreiben(int Position, const QString& Pfad);

// How many dated backups of each card file the program keeps ("Anzahl Sicherungen"); 0 writes
// none. A missing, negative or unreadable value gives the default.
inline const QString AnzahlSicherungenSchlüssel = QStringLiteral("Anzahl Sicherungen");
inline constexpr int AnzahlSicherungenVorgabe = 10;
int AnzahlSicherungen();

// Start counters: "[ProgrammStart]" holds "<n>'ten mal gestartet", "[Version x.y.z]" holds
// "<n> mal gestartet".
inline const QString ProgrammStartSchlüssel = QStringLiteral("[ProgrammStart]");
// "[" + Versionstext + "]", Versionstext as the splash window shows it ("Version 2004.8.1").
QString VersionStartSchlüssel(const QString& Versionstext);
// The number at the start of a counter text; 0 when there is none.
int Startzahl(const QString& Text);
// The stored "[ProgrammStart]" text, "0" before the first start.
QString ProgrammStartText();
// Counts one more start in both counters; returns the new "[ProgrammStart]" text.
QString StartZählen(const QString& Versionstext);

} // namespace Einstellungen
