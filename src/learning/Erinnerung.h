#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// The reminder to learn: a program-wide option (section "Allgemein") with a time of day. When
// it is on, the desktop starts "paukwerk --erinnern" at login through an autostart entry of the
// user; that process waits for the time and names the card file whose cards are due.
namespace Erinnerung {

inline const QString SchalterSchlüssel = QStringLiteral("An das Lernen erinnern");
inline const QString ZeitSchlüssel = QStringLiteral("Erinnerungszeit");
inline const QTime ZeitVorgabe = QTime(18, 0);

struct Einstellung {
    bool An = false;
    QTime Zeit = ZeitVorgabe;
};
// A missing or unreadable value gives its default (off, 18:00).
Einstellung Lesen();
// The time is stored as "18:00".
void Schreiben(const Einstellung& E);

// $XDG_CONFIG_HOME/autostart/paukwerk-erinnerung.desktop (~/.config when it is not set).
QString AutostartDatei();
// The desktop entry that starts Programm with "--erinnern".
QByteArray AutostartEintrag(const QString& Programm);
// Writes the entry when An, removes it otherwise. False when that fails.
bool AutostartSetzen(bool An, const QString& Programm);

// When the reminder is due next: at Zeit today, or at once when Zeit has passed today and today
// was not reminded yet; otherwise at Zeit tomorrow.
QDateTime NächsterTermin(const QDateTime& Jetzt, const QTime& Zeit, bool HeuteErinnert);

// A card file to remind of: its cards due today (current direction, selected lessons, all
// learning boxes).
struct Anlass {
    QString Datei;
    QString KarteiName;
    qint64 Fällig = 0;
};
// The first of the card files, in the given order, that has cards due at Jetzt and whose
// learning time of today is below its "Wieviel Minuten am Stück". Every file is opened for
// reading only; a missing, foreign or damaged file is passed over without a message.
std::optional<Anlass> Suchen(const QStringList& Dateien, const QDateTime& Jetzt);
// The recent card files, "Datei 1" first.
QStringList ZuletztGeöffnete();

// "Paukwerk: 37 Karteikarten in Englisch sind heute fällig."
QString Text(const Anlass& A);

} // namespace Erinnerung
