#pragma once

#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

class Verbindung;
class clsDatenbank;

// Backup and reset of a card file, and the complete copy of a card file both rest on.

// The backup beside a card file: its full path followed by ".bac".
QString BackupPfad(const QString& Kartei);
// The copy kept before a reset: the full path followed by " (Reset).bac".
QString ResetKopiePfad(const QString& Kartei);

// Whether new files can be written into the folder; a folder the user marked read-only counts
// as such even for a user who could write it. False and a German Fehler when not.
bool OrdnerBeschreibbar(const QString& Ordner, QString* Fehler);

// Writes a complete copy of the card file Quelle to Ziel through the database engine, so the
// copy is consistent even while the program has the file open. The copy is written under a
// temporary name beside Ziel, checked, and only then renamed over Ziel: a failed or
// interrupted copy leaves an earlier Ziel as it was. False and a German Fehler text on failure.
bool KarteiKopieren(const QString& Quelle, const QString& Ziel, QString* Fehler);

// KarteiKopieren in its two steps, so that the slow one may run beside the window: Aufnehmen
// copies the pages of Quelle into a new file beside Ziel (the state of this moment);
// Fertigstellen checks that file and renames it over Ziel, in any thread, once. False and a
// German Fehler on failure; a failed or abandoned copy leaves no file behind.
class Karteikopie {
public:
    Karteikopie() = default;
    ~Karteikopie();
    Karteikopie(const Karteikopie&) = delete;
    Karteikopie& operator=(const Karteikopie&) = delete;

    bool Aufnehmen(const QString& Quelle, const QString& Ziel, QString* Fehler);
    bool Fertigstellen(QString* Fehler);

private:
    void verwerfen(Verbindung& Kopie);

    QString quelle;
    QString ziel;
    std::unique_ptr<QTemporaryFile> neu;
};

// Backs up the open card file to its ".bac". With dialogs the user is asked first (Titel is the
// question's title) and told of the success; an error is always shown. True when the backup was
// written; false when the user declined, no file is open or the copy failed.
bool BackupSchreiben(bool MitDialogen, const QString& Titel = QStringLiteral("Paukwerk-Backup"));

// The import calls this before it inserts into the open card file: when the file holds at
// least one card, BackupSchreiben with dialogs and the title "Vor dem Importieren noch schnell
// ein Backup?". The import goes on whatever the result; true when a backup was written.
bool BackupVorDemImportAnbieten();

// Puts the card file open on Db into the never-learned state: every card into the input box in
// both directions with zero counters and LetztesLerndatum = Eingabedatum, no learning times,
// every lesson chosen for learning. One transaction: when a statement fails, the connection
// reports it and nothing is changed. True when all statements ran.
bool InUngelerntenZustandVersetzen(clsDatenbank& Db);

// The options dialog's "PW-Datei zurücksetzten...": asks, writes the reset copy, and only when
// that copy is complete resets the open card file. LerneinheitAbschließen flushes the learning
// unit before and after. True when the file was reset (the dialog's cancel button can no
// longer take it back).
bool PWDateiZurücksetzen(const std::function<void()>& LerneinheitAbschließen);
