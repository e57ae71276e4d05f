// Opening and creating card files through the main window, the recent-file menu, and every
// kind of file that must not be opened.
#include "cardfile/clsDatenbank.h"
#include "files/DateiListe.h"
#include "files/Karteisperre.h"
#include "files/Sicherungen.h"
#include "import/Importdaten.h"
#include "import/Neubau.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

using Dialoge::Symbol;

namespace {

// Fixture for opening and creating card files through the main window; its helpers prepare the
// recent-file list and the files, start the window, and read back file contents, card counts and
// menu entries.
class KarteiÖffnen : public GuiTestBase {
protected:
    // With no first recent file, an empty file-dialog answer is queued before the window is built,
    // because building it can ask for a file (KartenordnerNichtAnlegbar sees that dialog); with a
    // recorded file nothing is queued, so a test's own queued answers stay in order.
    frmPaukwerk* starten() {
        if (Einstellungen::ZuletztGeöffnet(1).isEmpty())
            dialoge.dateien({});
        return new frmPaukwerk;
    }
    // A file that cannot be opened yields an empty array, so a missing file and an empty file
    // compare equal here.
    static QByteArray inhalt(const QString& Pfad) {
        QFile f(Pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An SQLite file written by another program.
    QString fremdeDatenbank(const QString& Name, const char* Sql) {
        // sqlite3_open creates the file when it does not exist; the SQL runs outside clsDatenbank,
        // so the file has none of the card file's own setup.
        const QString ziel = pfad(Name);
        sqlite3* db = nullptr;
        sqlite3_open(ziel.toUtf8().constData(), &db);
        EXPECT_EQ(sqlite3_exec(db, Sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return ziel;
    }
    // Returns -1 when DBOpen fails, so an unreadable file is told apart from an empty card file,
    // which gives 0.
    int karten(const QString& Pfad) {
        clsDatenbank db;
        return db.DBOpen(Pfad, true) ? db.SelectCount("Karteikarten") : -1;
    }
    // Uses its own connection, which is destroyed at the end, so the card is written before the
    // caller goes on. A failed ASSERT returns only from this helper.
    void eineKarteEingeben(const QString& Pfad) {
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(Pfad, true));
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Haus', 'house')");
    }
    static void zuletzt(QStringList Liste) {
        Liste.resize(8);
        DateiListe::Schreiben(Liste);
    }
    static QStringList zuletzt() { return DateiListe::Lesen(); }
    // Gives "-" for a hidden slot and adds " (gesperrt)" to the text of a disabled one. For
    // example, a missing file in slot 3 reads as its path's first nine characters, ".../Latein.PW
    // (gesperrt)".
    static QString eintrag(frmPaukwerk* F, int Position) {
        QAction* a = aktion(F, QString("mnuDateien(%1)").arg(Position));
        return a->isVisible() ? a->text() + (a->isEnabled() ? "" : " (gesperrt)") : "-";
    }
};

// Four recent files, one of them missing, fill slots 1 to 4; opening a file by dialog or by menu
// moves it to slot 1 and shifts the files above it down one slot.
TEST_F(KarteiÖffnen, ZuletztGeöffneteImMenüUndÖffnenRücktNachVorne) {
    const QString englisch = neueKartei("Englisch.PW");
    const QString französisch = neueKartei("Französisch.PW");
    QDir().mkpath(pfad("Eigene Dateien/Sprachen"));
    const QString italienisch = pfad("Eigene Dateien/Sprachen/Italienisch.PW");
    ASSERT_TRUE(QFile::copy(englisch, italienisch));
    const QString weg = pfad("weg/Latein.PW");
    // The third path points into a folder that is never created, so its slot must show as
    // disabled.
    zuletzt({englisch, französisch, weg, italienisch});

    frmPaukwerk* f = starten();
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Englisch - [Stopp] / Alle Lektionen");
    EXPECT_EQ(eintrag(f, 1), "Englisch.PW");
    EXPECT_EQ(eintrag(f, 2), "Französisch.PW");
    // Missing and nested files show a shortened path, files in the card folder only their name;
    // the fifth slot is hidden because only four entries are set.
    EXPECT_EQ(eintrag(f, 3), weg.left(9) + ".../Latein.PW (gesperrt)");
    EXPECT_EQ(eintrag(f, 4), italienisch.left(9) + ".../Italienisch.PW");
    EXPECT_EQ(eintrag(f, 5), "-");

    // Cancelling the dialog keeps the file open.
    dialoge.dateien({});
    // The queued empty answer cancels the file dialog; the mode must stay Stopp, so the file
    // opened at start is not closed by a cancelled choice.
    auslösen(f, "mnuÖffnen");
    EXPECT_EQ(f->Modus(), ModusStopp);

    dialoge.dateien({italienisch});
    auslösen(f, "mnuÖffnen");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Italienisch - [Stopp] / Alle Lektionen");
    // Trace: the list was en, fr, weg, it. Opening it gives it, en, fr, weg, so weg moves from
    // slot 3 to slot 4.
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1), italienisch);
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(2), englisch);
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(4), weg);
    EXPECT_EQ(eintrag(f, 2), "Englisch.PW");
    EXPECT_TRUE(aktion(f, "mnuDateien(1)")->isChecked());

    // After that reorder slot 3 holds Französisch; opening it gives fr, it, en, weg.
    auslösen(f, "mnuDateien(3)");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Französisch - [Stopp] / Alle Lektionen");
    EXPECT_EQ(cDBPW().Datei(true, true), französisch);
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(2), italienisch);
}

// Whatever is opened, only slot 1 is checked, because the opened file is always moved there.
TEST_F(KarteiÖffnen, NurEintragEinsTrägtDasHäkchen) {
    QStringList liste;
    for (const char* name : {"A.PW", "B.PW", "C.PW", "D.PW", "E.PW"})
        liste << neueKartei(name);
    zuletzt(liste);
    frmPaukwerk* f = starten();
    const auto häkchen = [f] {
        // Joins the numbers of all checked slots, so "1" means exactly slot 1 and "15" would mean
        // two checks.
        QString markiert;
        for (int i = 1; i <= 8; ++i)
            if (aktion(f, QString("mnuDateien(%1)").arg(i))->isChecked())
                markiert += QString::number(i);
        return markiert;
    };
    EXPECT_EQ(häkchen(), "1");
    for (const char* eintrag : {"mnuDateien(5)", "mnuDateien(1)", "mnuDateien(3)"}) {
        auslösen(f, eintrag);
        EXPECT_EQ(f->Modus(), ModusStopp) << eintrag;
        EXPECT_EQ(häkchen(), "1") << eintrag;
    }
    // Trace from A B C D E: slot 5 gives E A B C D, slot 1 leaves it unchanged, slot 3 (B) gives B
    // E A C D, which is liste[1], liste[4], liste[0], liste[2], liste[3].
    EXPECT_EQ(zuletzt().mid(0, 5), (QStringList{liste[1], liste[4], liste[0], liste[2], liste[3]}));
    dialoge.dateien({liste[3]});
    auslösen(f, "mnuÖffnen");
    EXPECT_EQ(häkchen(), "1");
}

// When the first recent file is missing at start, one Stopp message is shown and nothing is
// opened. The entry stays in slot 1, disabled, and the other entries can still be opened.
TEST_F(KarteiÖffnen, VerschwundeneLetzteKarteiBeimStart) {
    const QString weg = pfad("Englisch.PW");
    const QString da = neueKartei("Französisch.PW");
    zuletzt({weg, da});
    // The queued OK answers the not-found message; since slot 1 is not empty, starten queues no
    // file-dialog answer.
    dialoge.ok();
    frmPaukwerk* f = starten();

    // Exactly one call: after the message no file dialog is shown.
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text, "Die Kartei\r" + weg + "\rwurde nicht gefunden.");
    EXPECT_EQ(dialoge.aufrufe()[0].symbol, Symbol::Stopp);
    EXPECT_EQ(f->Modus(), ModusGesperrt);
    EXPECT_EQ(f->windowTitle(), "Paukwerk - / - [Gesperrt]");
    // The other recent files stay reachable.
    EXPECT_EQ(eintrag(f, 1), weg.left(9) + ".../Englisch.PW (gesperrt)");
    EXPECT_EQ(eintrag(f, 2), "Französisch.PW");
    auslösen(f, "mnuDateien(2)");
    EXPECT_EQ(f->Modus(), ModusStopp);
}

// What killed backups, restores and conversions left is removed when its folder is next used:
// the card file's folder when the file is opened, the backup folder when the day's backup is
// written. A user's file of a similar name stays, and so does what another running copy is
// writing now (written after this program started).
TEST_F(KarteiÖffnen, ResteAbgebrochenerKopienVerschwindenBeimÖffnen) {
    const QString englisch = neueKartei("Englisch.PW");
    const QString karten = QFileInfo(englisch).absolutePath();
    const QString sicherungen = karten + "/Sicherungen/Englisch";
    QDir().mkpath(sicherungen);
    // Opening with Append creates a missing file without truncating an existing one, so this
    // helper also ages files that do not exist yet.
    const auto alt = [](const QString& Datei) {
        QFile f(Datei);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                      QFileDevice::FileModificationTime);
    };
    const auto rest = [&](const QString& Datei) {
        ASSERT_TRUE(QFile::copy(englisch, Datei));
        alt(Datei);
    };
    // Hidden copies named after the card file with a trailing suffix, including one named after a
    // reset copy; all must be removed when the folder is used.
    for (const char* name :
         {"/.Englisch.PW.AbC123", "/.Englisch.PW.bac.x9Y8z7", "/.Englisch.PW (Reset).bac.q1W2e3"})
        rest(karten + name);
    // A leftover in the backup folder is removed only when the day's backup is written, not when
    // the card file is opened.
    rest(sicherungen + "/.Englisch 2026-12-15 10-00.PW.Zz0Zz0");
    {
        // The conversion's copy is marked in its own database. The block ends before the window
        // starts, so its connection and the Neubau object are gone by then.
        Neubau liegengeblieben(englisch);
        ASSERT_TRUE(QFile::copy(englisch, liegengeblieben.Datei()));
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(liegengeblieben.Datei(), true));
        ASSERT_TRUE(liegengeblieben.Markieren(db));
    }
    // Ages the .neu file beside the card file so it too counts as older than the program's start.
    alt(englisch + ".neu");
    for (const QString& journal :
         {karten + "/.Englisch.PW.AbC123-journal", englisch + ".neu-journal",
          sicherungen + "/.Englisch 2026-12-15 10-00.PW.Zz0Zz0-journal"}) {
        // datei takes a path relative to the home folder; mid strips the home path and its
        // separator.
        datei(journal.mid(heim.path().size() + 1), "vom Absturz");
        alt(journal);
    }
    // The lock of a copy that is gone.
    QProcess beendet;
    // A process that has already ended supplies a PID that no longer runs, so the lock file names
    // a holder that is gone. Its three lines are the PID, the program name and this host's name.
    beendet.start("true");
    ASSERT_TRUE(beendet.waitForStarted());
    const qint64 toterProzess = beendet.processId();
    ASSERT_TRUE(beendet.waitForFinished());
    datei(sicherungen.mid(heim.path().size() + 1) + "/Herkunft.ini.lock",
          QByteArray::number(toterProzess) + "\npaukwerk\n" + QSysInfo::machineHostName().toUtf8() +
              "\n");
    alt(sicherungen + "/Herkunft.ini.lock");

    // Names that only look like leftovers: no leading dot, other suffixes, another file's name, or
    // .neu of another card file. They are aged too, so only their names keep them.
    const QStringList eigene = {"Englisch.PW.AbC123", ".Englisch.PW.alt", ".Englisch.PW.Kopie12",
                                ".Notizen.txt.AbC123", "Französisch.PW.neu"};
    for (const QString& name : eigene) {
        datei("Paukwerk/" + name, "meine Notizen");
        alt(karten + "/" + name);
    }
    const QString jetzt = ".Englisch.PW.bac.QwErTy";
    ASSERT_TRUE(QFile::copy(englisch, karten + "/" + jetzt));

    zuletzt({englisch});
    frmPaukwerk* f = starten();
    ASSERT_EQ(f->Modus(), ModusStopp);
    const auto dateien = [](const QString& Ordner) {
        return QDir(Ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    // The open card file keeps its mark that it is open.
    QStringList bleiben = eigene + QStringList{jetzt, "Englisch.PW", "Englisch.PW.lock"};
    bleiben.sort();
    EXPECT_EQ(dateien(karten), bleiben);
    // The day's backup is checked beside the window; once it is done only it stays.
    Sicherungen::Abwarten();
    // Only the newly written backup and Herkunft.ini remain; the stale copy, its journal and the
    // dead process's lock are gone.
    EXPECT_EQ(dateien(sicherungen), (QStringList{"Englisch 2026-12-16 10-00.PW", "Herkunft.ini"}));
    // The user's look-alike files keep their content as well as their names.
    for (const QString& name : eigene)
        EXPECT_EQ(inhalt(karten + "/" + name), "meine Notizen");
}

// Fixture for files the window must refuse; each test hands one bad file to the shared check.
class SchlechteDateien : public KarteiÖffnen {
protected:
    // Opens the bad file from the menu while Englisch.PW is open.
    void prüfen(const QString& Datei, const QString& Meldung, const QString& Titel, int Hilfe) {
        // Englisch.PW is opened first, so a failed open is shown to close the file that was open
        // before.
        const QString englisch = neueKartei("Englisch.PW");
        zuletzt({englisch});
        frmPaukwerk* f = starten();
        ASSERT_EQ(f->Modus(), ModusStopp);
        // Kept so the check can show that the failed attempt wrote nothing into the bad file.
        const QByteArray vorher = inhalt(Datei);

        // Two answers: the file dialog returns the bad file, then OK closes the error message.
        // That makes call 0 the file dialog and call 1 the message.
        dialoge.dateien({Datei}).ok();
        auslösen(f, "mnuÖffnen");

        ASSERT_EQ(dialoge.aufrufe().size(), 2u);
        const auto& m = dialoge.aufrufe()[1];
        EXPECT_TRUE(m.text.contains(Meldung)) << m.text.toStdString();
        EXPECT_EQ(m.titel, Titel);
        EXPECT_EQ(m.symbol, Symbol::Stopp);
        EXPECT_EQ(m.hilfekontext, Hilfe);
        EXPECT_EQ(f->Modus(), ModusGesperrt);
        EXPECT_EQ(f->windowTitle(), "Paukwerk - / - [Gesperrt]");
        // Panel 1 is the status text for a window with no file open; DBState 0 confirms that no
        // database connection is left.
        EXPECT_EQ(f->Panel(1)->Text(), "Keine Datei geöffnet!");
        EXPECT_EQ(cDBPW().DBState(), 0);
        EXPECT_EQ(inhalt(Datei), vorher);
        // The refused file is not added to the recent list; the earlier file keeps slot 1.
        EXPECT_EQ(zuletzt(), QStringList({englisch, "", "", "", "", "", "", ""}));
        // The window stays usable: the former file opens again.
        auslösen(f, "mnuDateien(1)");
        EXPECT_EQ(f->Modus(), ModusStopp);
    }
};

TEST_F(SchlechteDateien, BeschädigteDatei) {
    // Fills 8 KiB with a fixed byte pattern that repeats the same way on every run.
    QByteArray müll(8192, '\0');
    for (int i = 0; i < müll.size(); ++i)
        müll[i] = char(i * 7919 % 251);
    prüfen(datei("Kaputt.PW", müll), "keine Kartei oder sie ist beschädigt", "Paukwerk", 0);
}

// A valid SQLite file without the card tables is refused with a pointer to import and its own
// title; help context 180, where unreadable files use 0.
TEST_F(SchlechteDateien, FremdeDatenbank) {
    prüfen(fremdeDatenbank("Fremd.PW", "CREATE TABLE Adressen (Name TEXT); "
                                       "INSERT INTO Adressen VALUES ('Anna');"),
           "Möglicherweise muss diese Datei vor der Benutzung importiert werden.",
           "Keine aktuelle PW-Datei! (Version 2004.8)", 180);
}

// Older card files (Access/Jet files and the box text files of the first versions) and another
// program's vocabulary file are read by the import window, which the message points to.
class ÄltereDateien : public SchlechteDateien, public ::testing::WithParamInterface<const char*> {};

TEST_P(ÄltereDateien, SindKeineAktuellePWDatei) {
    // The fixture is copied into the test folder first, because prüfen opens the file and compares
    // it before and after.
    const QString kopie = pfad(GetParam());
    ASSERT_TRUE(QFile::copy(fixtur(GetParam()), kopie));
    prüfen(kopie, "Möglicherweise muss diese Datei vor der Benutzung importiert werden.",
           "Keine aktuelle PW-Datei! (Version 2004.8)", 180);
    // Besides the contains check in prüfen, the message must be exactly this sentence and nothing
    // more.
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe()[1].text,
              "Möglicherweise muss diese Datei vor der Benutzung importiert werden.");
}

// Five fixtures of older or foreign formats, each run through the same test.
INSTANTIATE_TEST_SUITE_P(Fixturen, ÄltereDateien,
                         ::testing::Values("Franzoesisch-2002.PW", "Franzoesisch-2003.PW",
                                           "Franzoesisch-2003.bac", "Franzoesisch-Fach-1.PW",
                                           "Vokabeln-Wortschatz.vt2"));

TEST_F(SchlechteDateien, SchreibgeschützteKartei) {
    const QString datei = neueKartei("Schreibschutz.PW");
    eineKarteEingeben(datei);
    // Only read permission is left. The permission is restored afterwards even if prüfen fails,
    // because a failed ASSERT returns only from prüfen.
    QFile::setPermissions(datei, QFile::ReadOwner);
    prüfen(datei, "ist schreibgeschützt", "Paukwerk", 0);
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SchlechteDateien, GesperrteKartei) {
    const QString datei = neueKartei("Gesperrt.PW");
    // A second connection in this process holds an exclusive transaction with a pending delete, so
    // the window cannot get the file while the transaction lasts.
    sqlite3* anderes = nullptr;
    sqlite3_open(datei.toUtf8().constData(), &anderes);
    ASSERT_EQ(sqlite3_exec(anderes, "BEGIN EXCLUSIVE; DELETE FROM Lernzeiten;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    prüfen(datei, "von einem anderen Programm gesperrt", "Paukwerk", 0);
    // Rolling back leaves the deleted rows in place and frees the file.
    sqlite3_exec(anderes, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(anderes);
}

// Creating a new file over the open one keeps the old content as "<name> (Neu).bac", byte for byte
// and with its one card, and opens an empty file under the old name.
TEST_F(KarteiÖffnen, NeuÜberVorhandeneKarteiBehältDieAlteAlsBac) {
    const QString englisch = neueKartei("Englisch.PW");
    eineKarteEingeben(englisch);
    const QByteArray alt = inhalt(englisch);
    zuletzt({englisch});
    frmPaukwerk* f = starten();

    dialoge.dateien({englisch});
    auslösen(f, "mnuNeu");

    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    // Call 0 is the save dialog; no question about replacing comes, because the save dialog itself
    // has chosen an existing name.
    EXPECT_EQ(dialoge.aufrufe()[0].art, "DateiSpeichern");
    EXPECT_EQ(dialoge.aufrufe()[0].auswahl.Titel, "Neue Paukwerk-Datei erstellen");
    EXPECT_EQ(dialoge.aufrufe()[0].auswahl.Filter, "Paukwerk-Dateien (*.PW)|*.PW|");
    EXPECT_EQ(inhalt(englisch + " (Neu).bac"), alt);
    EXPECT_EQ(karten(englisch + " (Neu).bac"), 1);
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
    EXPECT_EQ(cDBPW().Datei(true, true), englisch);
}

// A name without an extension gets ".PW"; the file is created and recorded under that name only.
TEST_F(KarteiÖffnen, NeuOhneEndungBekommtPW) {
    frmPaukwerk* f = starten();
    const QString spanisch = heim.path() + "/Paukwerk/Spanisch";
    dialoge.dateien({spanisch});
    auslösen(f, "mnuNeu");
    EXPECT_EQ(f->windowTitle(), "Paukwerk - Deutsch/Spanisch - [Stopp] / Alle Lektionen");
    EXPECT_TRUE(QFile::exists(spanisch + ".PW"));
    EXPECT_FALSE(QFile::exists(spanisch));
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1), spanisch + ".PW");

    // The name with the extension exists now: replacing it is asked first.
    eineKarteEingeben(spanisch + ".PW");
    // The dialog again returns the name without the extension, yet the question names the .PW
    // file. The existence check therefore comes after ".PW" is added, and "Nein" leaves the card
    // and makes no .bac.
    dialoge.dateien({spanisch}).nein();
    auslösen(f, "mnuNeu");
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Die Datei '" + spanisch + ".PW' ist schon vorhanden.\r\rSoll sie ersetzt werden?");
    EXPECT_EQ(karten(spanisch + ".PW"), 1);
    EXPECT_FALSE(QFile::exists(spanisch + ".PW (Neu).bac"));
}

// With the data folder pointing at a folder without the empty template, creating a new file must
// change nothing and leave the window locked.
TEST_F(KarteiÖffnen, NeuOhneVorlageÄndertNichts) {
    const QString englisch = neueKartei("Englisch.PW");
    eineKarteEingeben(englisch);
    const QByteArray alt = inhalt(englisch);
    frmPaukwerk* f = starten();
    const QByteArray datenordner = qgetenv("PAUKWERK_DATA");
    // The variable is put back right after the trigger, so later code sees the old data folder.
    qputenv("PAUKWERK_DATA", pfad("leer").toUtf8());

    dialoge.dateien({englisch}).ok();
    auslösen(f, "mnuNeu");
    qputenv("PAUKWERK_DATA", datenordner);

    // Three calls: the cancelled file dialog from starten, the save dialog, then the message. The
    // old file is unchanged and no .bac exists, so the template is checked before anything is
    // moved.
    ASSERT_EQ(dialoge.aufrufe().size(), 3u);
    EXPECT_EQ(dialoge.aufrufe()[2].text,
              "Die leere Kartei\r" + pfad("leer") +
                  "/Leere PW-Datenbank\rfehlt. Ohne sie kann keine neue Kartei erstellt werden; "
                  "bitte Paukwerk neu installieren.");
    EXPECT_EQ(inhalt(englisch), alt);
    EXPECT_FALSE(QFile::exists(englisch + " (Neu).bac"));
    EXPECT_EQ(f->Modus(), ModusGesperrt);
}

TEST_F(KarteiÖffnen, KartenordnerNichtAnlegbar) {
    // A file named Paukwerk takes the folder's place, so the card folder cannot be created.
    datei("Paukwerk", "eine Datei, kein Ordner");
    dialoge.ok().dateien({});
    // Built directly instead of through starten, because the answers are queued by hand: OK for
    // the message, then an empty file-dialog answer.
    frmPaukwerk* f = new frmPaukwerk;

    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "Der Ordner für die Karteien\r" + heim.path() +
                  "/Paukwerk\rkann nicht angelegt werden. Die Karteien können in einem anderen "
                  "Ordner ausgewählt werden.");
    // The file dialog that follows starts in the home folder.
    EXPECT_EQ(dialoge.aufrufe()[1].auswahl.Ordner, heim.path());
    EXPECT_EQ(f->Modus(), ModusGesperrt);
    EXPECT_EQ(inhalt(pfad("Paukwerk")), "eine Datei, kein Ordner");
}

// A card file another running Paukwerk has open (here a mark held in this process): the question
// names where and since when; "Nein" leaves it closed, "Ja" opens it without a mark of its own,
// so closing leaves the other one's mark. The file closed before loses its mark.
TEST_F(KarteiÖffnen, KarteiEinesAnderenPaukwerksNurNachFrage) {
    const QString englisch = neueKartei("Englisch.PW");
    const QString französisch = neueKartei("Französisch.PW");
    zuletzt({französisch});
    frmPaukwerk* f = starten();
    // Opening a file writes a .lock beside it.
    EXPECT_TRUE(QFile::exists(französisch + ".lock"));
    // A second lock object in this process takes the mark on Englisch.PW, so the window sees it as
    // held by another copy.
    Karteisperre andere(englisch);
    ASSERT_EQ(andere.Sperren(), Karteisperre::Ergebnis::Gesperrt);
    const QString frage = Karteisperre::Frage(englisch, *andere.Halter());
    // Only the start and the end are compared, because the time of day between them cannot be
    // fixed.
    EXPECT_TRUE(frage.startsWith(
        "Die Kartei\r" + englisch +
        "\rist schon in einem anderen Paukwerk geöffnet: auf diesem Rechner (Prozess " +
        QString::number(QCoreApplication::applicationPid()) + "), seit dem " +
        QDate::currentDate().toString("dd.MM.yyyy") + " um "))
        << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(
        " Uhr.\r\rWird sie in beiden gelernt, weist Paukwerk eine Antwort ab, wenn das andere "
        "Paukwerk dieselbe Karteikarte inzwischen gelernt hat; verloren geht keine.\r\r"
        "Soll die Kartei trotzdem geöffnet werden?"))
        << frage.toStdString();

    dialoge.nein();
    f->DateiÖffnen(englisch);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text, frage);
    EXPECT_EQ(dialoge.aufrufe()[0].knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_FALSE(cDBPW().DBState());
    EXPECT_EQ(f->Modus(), ModusGesperrt);
    // After "Nein" nothing is open, and the French file's .lock is gone: the earlier file is
    // closed before the question is asked.
    EXPECT_FALSE(QFile::exists(französisch + ".lock"));

    dialoge.ja();
    f->DateiÖffnen(englisch);
    EXPECT_EQ(cDBPW().Datei(true, true), englisch);
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(zuletzt().first(), englisch);
    f->close();
    // After "Ja" and closing, the mark still names this process, so the window did not remove the
    // other holder's mark.
    EXPECT_EQ(andere.Halter()->Prozess, QCoreApplication::applicationPid());
}

// The fill levels follow what another running Paukwerk stores, without a click here.
TEST_F(KarteiÖffnen, FüllständeFolgenEinemAnderenPaukwerk) {
    const QString englisch = neueKartei("Englisch.PW");
    zuletzt({englisch});
    frmPaukwerk* f = starten();
    ASSERT_EQ(f->Modus(), ModusStopp);
    const QString vorher = f->lblFachgröße(0)->text();
    clsDatenbank andere;
    ASSERT_TRUE(andere.DBOpen(englisch, true));
    andere.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Haus', 'house')");
    // Polls until the first box's label differs from its earlier text; it must then start with "1"
    // for the one new card.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->lblFachgröße(0)->text() != vorher; }));
    EXPECT_TRUE(f->lblFachgröße(0)->text().startsWith("1"))
        << f->lblFachgröße(0)->text().toStdString();
}

// Copies a sync program left beside the card file are named on opening, and put into the
// backups once, beside the card file's own state; a damaged one is named as such.
TEST_F(KarteiÖffnen, KonfliktkopienWerdenGenanntUndGesichert) {
    const QString englisch = neueKartei("Englisch.PW");
    const QString dropbox = pfad("Paukwerk/Englisch (conflicted copy 2026-12-17).PW");
    const QString syncthing = pfad("Paukwerk/Englisch.sync-conflict-20261217-114200-ABCDEFG.PW");
    for (const QString& kopie :
         {dropbox, syncthing, pfad("Paukwerk/Englisch (2).PW"), pfad("Paukwerk/Englischkurs.PW")})
        ASSERT_TRUE(QFile::copy(englisch, kopie));
    // One card in one copy, so the backups' card counts show which backup holds which file.
    eineKarteEingeben(dropbox);
    datei("Paukwerk/Englisch (Konflikt 2026-12-17 114200).PW", "kein SQLite");
    zuletzt({englisch});
    dialoge.ok();
    frmPaukwerk* f = starten();
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].titel, "Konfliktkopien der Kartei");
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "Neben der Kartei\r" + englisch +
                  "\rliegen Konfliktkopien von ihr. Ein Programm, das Ordner abgleicht, hat sie "
                  "angelegt, weil die Kartei an zwei Orten zugleich geändert wurde:\r"
                  "\rEnglisch (Konflikt 2026-12-17 114200).PW (beschädigt, nicht gesichert)"
                  "\rEnglisch (conflicted copy 2026-12-17).PW"
                  "\rEnglisch.sync-conflict-20261217-114200-ABCDEFG.PW"
                  "\r\rDie neuesten Sicherungen enthalten den Stand der Kartei und ihrer "
                  "Konfliktkopien: Mit \"Datei > Sicherung wiederherstellen...\" kann jeder davon "
                  "an die Stelle der Kartei treten. Danach können die Konfliktkopien gelöscht "
                  "werden.");
    // Card counts of the dated backups, sorted so the order they were written in does not matter.
    const auto karten = [&] {
        QList<int> anzahl;
        for (const Sicherungen::Sicherung& s : Sicherungen::Auflisten(englisch))
            if (s.Herkunft == Sicherungen::Sicherung::Art::Datiert)
                anzahl << s.Karteikarten;
        std::sort(anzahl.begin(), anzahl.end());
        return anzahl;
    };
    // The day's backup, the card file's state before the copies, and the two readable copies.
    EXPECT_EQ(karten(), (QList<int>{0, 0, 0, 1}));

    // Opening again shows the message again (one call) but makes no further backups.
    dialoge.vergessen();
    dialoge.ok();
    f->DateiÖffnen(englisch);
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(karten(), (QList<int>{0, 0, 0, 1})) << "kept once";
}

} // namespace
