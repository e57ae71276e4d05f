/*
 * Copies a card file with SQLite's online backup into a hidden temporary file beside the target,
 * checks it with quick_check and renames it over the target. The backup and reset commands are
 * built on that copy. Karteikopie::Aufnehmen must run before Fertigstellen; the two share quelle,
 * ziel and the temporary file neu, and a failure in either one discards neu so no partial file
 * stays. BackupSchreiben and PWDateiZurücksetzen work on the card file open in cDBPW; the reset
 * runs the copy and the three reset statements inside one transaction of that connection.
 */
#include "files/Backup.h"

#include "cardfile/Verbindung.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Sanduhr.h"
#include "common/basAllgemein.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <sqlite3.h>

using namespace Dialoge;

namespace {

// The text for a failed copy step; busy and locked are not stored on the connection, and read
// as every other refusal for a lock does.
QString kopierfehler(int Ergebnis, const Verbindung& Kopie) {
    if (Ergebnis == SQLITE_BUSY || Ergebnis == SQLITE_LOCKED)
        return Verbindung::fehlertext(Ergebnis, QString::fromUtf8(sqlite3_errstr(Ergebnis)));
    return Kopie.fehlertext();
}

// Copies every page of Quelle into Kopie: the state of this moment.
bool seitenKopieren(Verbindung& Quelle, Verbindung& Kopie, QString* Fehler) {
    // SQLite reports a failed start on the destination handle, so the error text comes from Kopie.
    sqlite3_backup* kopierer = sqlite3_backup_init(Kopie.handle(), "main", Quelle.handle(), "main");
    if (!kopierer) {
        *Fehler = Kopie.fehlertext();
        return false;
    }
    // A page count of -1 copies every remaining page in one step; a complete copy returns
    // SQLITE_DONE.
    const int schritt = sqlite3_backup_step(kopierer, -1);
    // finish always runs, because it frees the backup object. It repeats a lasting error of the
    // step, so its code is preferred; a busy or locked step leaves finish at SQLITE_OK, and then
    // the step's own code is reported.
    const int ende = sqlite3_backup_finish(kopierer);
    if (schritt != SQLITE_DONE || ende != SQLITE_OK) {
        *Fehler = kopierfehler(ende != SQLITE_OK ? ende : schritt, Kopie);
        return false;
    }
    return true;
}

// quick_check returns the single row "ok" for an intact file and otherwise rows that describe the
// damage, of which the first is shown. No rows at all leaves befund empty, which also counts as
// damaged and shows "()".
bool prüfen(Verbindung& Kopie, QString* Fehler) {
    Verbindung::Ergebnis prüfung;
    if (!Kopie.abfragen("PRAGMA quick_check", &prüfung, Fehler))
        return false;
    const QString befund =
        prüfung.zeilen.zeilen() == 0 ? QString() : prüfung.zeilen.wert(0, 0).toString();
    if (befund != "ok") {
        *Fehler = "Die Kartei ist beschädigt; die Kopie wurde nicht geschrieben.\r(" + befund + ")";
        return false;
    }
    return true;
}

// Four times "Achtung!" with 14 spaces between them and three at the end: 4·8 + 3·14 + 3 = 77
// characters.
QString achtungTitel() {
    const QString achtung = "Achtung!";
    const QString abstand(14, ' ');
    return achtung + abstand + achtung + abstand + achtung + abstand + achtung + "   ";
}

QString resetFrage(const QString& Name) {
    return "Diese Anweisung versetzt die PW-Datei in einen ungelernten Zustand!\r"
           "- Das heißt alle Karteikarten werden ins Eingabefach zurückgeschoben!\r"
           "- Von allen Karteikarten wird das letzte Lerndatum zurückgesetzt!\r"
           "- Alle Zählergebnisse und Lernzeiten werden auf Null gesetzt!\r\r"
           "Nach Durchführung dieser Anweisung verhällt sich der Paukwerk,\r"
           "für diese PW-Datei, so als wäre sie noch nie gelernt worden.\r"
           "Daher sollte diese Funktion nur in Ausnamefällen benutzt werden!\r\r"
           "Soll " +
           Name + " jetzt wirklich zurückgesetzt werden?";
}

} // namespace

// A missing path and a path that names a file both get the "nicht vorhanden" text; the read-only
// test only comes after that.
bool OrdnerBeschreibbar(const QString& Pfad, QString* Fehler) {
    const QFileInfo ordner(Pfad);
    if (!ordner.isDir()) {
        *Fehler = "Der Ordner\r" + ordner.filePath() + "\rist nicht vorhanden.";
        return false;
    }
    // A folder the user marked read-only counts as such even for a user who could write it.
    if (!ordner.isWritable() || !ordner.permissions().testFlag(QFile::WriteOwner)) {
        *Fehler = "Der Ordner\r" + ordner.filePath() + "\rist schreibgeschützt.";
        return false;
    }
    return true;
}

QString BackupPfad(const QString& Kartei) {
    return Kartei + ".bac";
}

QString ResetKopiePfad(const QString& Kartei) {
    return Kartei + " (Reset).bac";
}

bool Karteikopie::Aufnehmen(const QString& Quelle, const QString& Ziel, QString* Fehler) {
    Sanduhr sanduhr;
    const QFileInfo ziel(Ziel);
    if (!OrdnerBeschreibbar(ziel.absolutePath(), Fehler))
        return false;
    quelle = Quelle;
    this->ziel = Ziel;
    // The file lies in Ziel's own folder, so the later rename stays on one file system. For
    // example, Ziel "/k/Englisch.PW.bac" gives "/k/.Englisch.PW.bac.XXXXXX", and QTemporaryFile
    // makes the Xs unique.
    neu =
        std::make_unique<QTemporaryFile>(ziel.absolutePath() + "/." + ziel.fileName() + ".XXXXXX");
    if (!neu->open()) {
        *Fehler = "Die Datei\r" + Ziel + "\rkann nicht geschrieben werden: " + neu->errorString();
        neu.reset();
        return false;
    }
    // The file is created and closed at once so the engine can open it by name. It stays on disk
    // until neu is destroyed.
    neu->close();
    Verbindung von;
    Verbindung kopie;
    if (von.öffnen(Quelle, Fehler) && kopie.öffnen(neu->fileName(), Fehler) &&
        seitenKopieren(von, kopie, Fehler))
        return true;
    verwerfen(kopie);
    return false;
}

bool Karteikopie::Fertigstellen(QString* Fehler) {
    Sanduhr sanduhr;
    // With no pending copy (Aufnehmen failed, or Fertigstellen already ran) there is nothing to
    // finish, and Fehler is left unchanged.
    if (!neu)
        return false;
    {
        // This check connection is closed at the end of the block, before the file is renamed.
        Verbindung kopie;
        if (!kopie.öffnen(neu->fileName(), Fehler) || !prüfen(kopie, Fehler)) {
            verwerfen(kopie);
            return false;
        }
    }
    // The copy stays usable by its owner even when the card file was marked read-only.
    neu->setPermissions(QFile::permissions(quelle) | QFile::ReadOwner | QFile::WriteOwner);
    std::error_code fehlercode;
    std::filesystem::rename(QFile::encodeName(neu->fileName()).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehlercode);
    if (fehlercode) {
        *Fehler = "Die Datei\r" + ziel +
                  "\rkann nicht ersetzt werden: " + QString::fromLocal8Bit(fehlercode.message());
        // Destroying neu removes the checked copy under its temporary name, so a failed rename
        // leaves only the earlier Ziel.
        neu.reset();
        return false;
    }
    // After the rename the file no longer lives under the temporary name, so auto-removal is
    // switched off before neu is released.
    neu->setAutoRemove(false);
    neu.reset();
    return true;
}

void Karteikopie::verwerfen(Verbindung& Kopie) {
    Kopie.schließen();
    // A copy that broke off (a full disk) leaves the engine's journal of it behind.
    QFile::remove(neu->fileName() + "-journal");
    neu.reset();
}

// A copy taken by Aufnehmen but never finished is removed here, when neu, an auto-removing
// QTemporaryFile, is destroyed.
Karteikopie::~Karteikopie() = default;

bool KarteiKopieren(const QString& Quelle, const QString& Ziel, QString* Fehler) {
    Karteikopie kopie;
    return kopie.Aufnehmen(Quelle, Ziel, Fehler) && kopie.Fertigstellen(Fehler);
}

bool BackupSchreiben(bool MitDialogen, const QString& Titel) {
    clsDatenbank& db = cDBPW();
    // With no card file open the result is false, and no message is shown.
    if (!db.DBState())
        return false;
    const QString kartei = db.Datei(true, true);
    const QString ziel = BackupPfad(kartei);
    if (MitDialogen) {
        QString frage = "Alle " + QString::number(db.SelectCount("Karteikarten")) +
                        " Karteikarten von " + KarteiName() +
                        " jetzt in eine Backup-Datei kopieren?";
        if (QFileInfo::exists(ziel))
            frage += "\r\rDas bereits bestehende Backup wird dabei überschrieben!";
        if (dienst().Meldung(frage, Knöpfe::JaNein, Symbol::Frage, Titel, 160) != Antwort::Ja)
            return false;
    }
    QString fehler;
    // This error message is shown whether or not MitDialogen is set.
    if (!KarteiKopieren(kartei, ziel, &fehler)) {
        dienst().Meldung(fehler, Knöpfe::OK, Symbol::Stopp, "Es wurde kein Backup durchgeführt");
        return false;
    }
    if (MitDialogen)
        dienst().Meldung("Die Datei\r" + kartei + "\rwurde erfolgreich nach\r" + ziel +
                             "\rkopiert.",
                         Knöpfe::OK, Symbol::Information);
    return true;
}

bool BackupVorDemImportAnbieten() {
    // A card file with no cards is offered no backup, and the result is false.
    return cDBPW().SelectCount("Karteikarten") > 0 &&
           BackupSchreiben(true, "Vor dem Importieren noch schnell ein Backup?");
}

namespace {

// The statements of the reset, inside a transaction the caller holds.
bool ungelerntSetzen(clsDatenbank& Db) {
    // all_of runs these in order and stops at the first one whose Execute returns null, so the
    // statements after it do not run.
    static const char* const anweisungen[] = {
        "UPDATE Karteikarten SET Fach» = 0, Fach« = 0, Richtig» = 0, Falsch» = 0, "
        "Richtig« = 0, Falsch« = 0, LetztesLerndatum = Eingabedatum",
        "DELETE FROM Lernzeiten", "UPDATE Lektionen SET Wert = True"};
    // A failure is reported by the connection; the transaction takes everything back.
    return std::all_of(std::begin(anweisungen), std::end(anweisungen),
                       [&](const char* a) { return Db.Execute(a) != nullptr; });
}

} // namespace

bool InUngelerntenZustandVersetzen(clsDatenbank& Db) {
    return Db.Transaktion([&] { return ungelerntSetzen(Db); });
}

bool PWDateiZurücksetzen(const std::function<void()>& LerneinheitAbschließen) {
    clsDatenbank& db = cDBPW();
    if (!db.DBState())
        return false;
    const QString name = db.Datei(false, true);
    if (dienst().Meldung(resetFrage(name), Knöpfe::OKAbbrechen, Symbol::Ausruf, achtungTitel(),
                         305) != Antwort::OK)
        return false;
    // The learning unit is flushed first, so its answers reach both the reset copy and the reset.
    // The second call after the transaction runs whether or not the reset happened.
    LerneinheitAbschließen();
    const QString kartei = db.Datei(true, true);
    // The copy and the reset in one write transaction: an answer that another running copy
    // stores meanwhile waits, and is neither missing from the copy nor lost in the reset.
    const bool zurückgesetzt = db.Transaktion([&] {
        QString fehler;
        // The copy uses its own connections on the file while this one holds the transaction. The
        // reset statements run only once the copy has been checked and renamed into place.
        if (KarteiKopieren(kartei, ResetKopiePfad(kartei), &fehler))
            return ungelerntSetzen(db);
        dienst().Meldung(fehler + "\r\rOhne diese Sicherheitskopie wird " + name +
                             " nicht zurückgesetzt.",
                         Knöpfe::OK, Symbol::Stopp);
        // False from the lambda leaves the file as it was; the user has already been told why.
        return false;
    });
    LerneinheitAbschließen();
    return zurückgesetzt;
}
