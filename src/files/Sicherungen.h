#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// Dated backups of a card file, kept beside the single ".bac" so that a mistake noticed days
// later can still be undone: "~/Paukwerk/Sicherungen/<Name>/<Name> JJJJ-MM-TT HH-MM.PW", at
// most one a day written by the program itself, the newest few kept. Every copy goes through
// KarteiKopieren (complete, checked, renamed into place).
namespace Sicherungen {

// One file the card file can be restored from.
struct Sicherung {
    enum class Art { Datiert, Backup, Reset };
    QString Pfad;
    Art Herkunft = Art::Datiert;
    // From the file name for dated backups, else the time the file was last written.
    QDateTime Zeitpunkt;
    qint64 Größe = 0;
    int Karteikarten = 0;
    // Why it cannot be restored ("beschädigt", "keine aktuelle PW-Datei"); empty when it can.
    QString Mangel;
};

// The folder of the card file's dated backups, named after its file name: a card file moved
// elsewhere keeps its backups, files of different names never share a folder. Files of one
// name in different folders do; a list in the folder tells whose each backup is.
QString Ordner(const QString& Kartei);

// The dated backups, newest first, without checking their content.
std::vector<Sicherung> Datierte(const QString& Kartei);
// Every backup of the card file, the ".bac" and the copy before a reset included, newest
// first, each checked and counted.
std::vector<Sicherung> Auflisten(const QString& Kartei);

// Whether a file can take the card file's place; Karteikarten gets its number of cards.
// Empty when it can, else the reason in a word or two.
QString Prüfen(const QString& Datei, int* Karteikarten = nullptr);

// Writes a dated backup of the card file for the moment Zeitpunkt, beside a backup of the same
// minute rather than over it. Its path goes to Ziel. False and a German Fehler on failure.
// With Quelle, that file goes into the card file's series instead (a conflict copy).
bool Schreiben(const QString& Kartei, const QDateTime& Zeitpunkt, QString* Ziel, QString* Fehler,
               const QString& Quelle = {});
// Removes all but the newest Behalten dated backups.
void Ausdünnen(const QString& Kartei, int Behalten);

// The program's own backup of the day: nothing when Anzahl is 0 or the day has one already;
// otherwise a new one for the current moment and, only once it is complete, the older ones
// beyond Anzahl removed. False and a German Fehler when the backup failed (the series stays).
bool TäglichSichern(const QString& Kartei, int Anzahl, QString* Fehler);

// Puts the backup Quelle in place of the card file, which must be closed: the backup is checked,
// the card file's current state becomes a dated backup itself, then a checked copy of Quelle
// replaces the card file in one step. False and a German Fehler when the card file was left
// as it was.
bool Wiederherstellen(const QString& Quelle, const QString& Kartei, QString* Fehler);

// The copies a sync program left beside the card file when it was changed in two places at
// once ("Englisch (conflicted copy 2026-12-17).PW", "Englisch.sync-conflict-20261217-114200-
// ABCDEFG.PW", "Englisch (Konflikt 2026-12-17).PW" and the like), by name, full paths.
QStringList Konfliktkopien(const QString& Kartei);
// Puts each readable conflict copy changed since the newest dated backup into the card file's
// series, after a backup of the card file itself, so that the newest backups keep the state of
// both. The message for the user: the copies' names and where their states are kept.
QString KonfliktkopienSichern(const QString& Kartei, const QStringList& Kopien);

// The day's backup of the card file open on cDBPW, with the number of backups the settings
// keep; a failure is shown. NurWennGeändert: only when something was written into the file
// since it was opened (before it is closed).
void TagessicherungSchreiben(bool NurWennGeändert);

// The same on opening, but the copy and its check run beside the window, so that a big card
// file shows its boxes at once; a failure is shown when it is known. Every other operation on
// the backups (and closing the file) waits for it first.
void TagessicherungBeginnen();
// Waits for a day's backup that still runs and shows its failure. Window thread only.
void Abwarten();

} // namespace Sicherungen
