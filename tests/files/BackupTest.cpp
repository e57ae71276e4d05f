// Backup and reset of the open card file.
#include "files/Backup.h"
#include "cardfile/clsDatenbank.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>

using Dialoge::Knöpfe;
using Dialoge::Symbol;

namespace {

// Rows of a card file as one text, for comparing states.
QString zustand(clsDatenbank& Db) {
    // Each query's rows become lines of space-separated values, and every query ends with "--".
    // Ungelernt is 1 when the last learning date equals the entry date, as in "Hund 0 0 0 0 0 0 1"
    // after a reset.
    QString text;
    const char* const abfragen[] = {
        "SELECT Mutterwort, Fach», Fach«, Richtig», Falsch», Richtig«, Falsch«, "
        "LetztesLerndatum = Eingabedatum AS Ungelernt FROM Karteikarten ORDER BY Nr",
        "SELECT Lerntag, Lerndauer FROM Lernzeiten ORDER BY Lerntag",
        "SELECT Nr, Lektion, Wert FROM Lektionen ORDER BY Nr"};
    for (const char* abfrage : abfragen) {
        const RowSetPtr zeilen = Db.Execute(abfrage);
        // A null row set adds nothing but its "--" line.
        for (; zeilen && !zeilen->eof(); zeilen->moveNext()) {
            for (int i = 0; i < zeilen->columnCount(); ++i)
                text += zeilen->value(i).toString() + " ";
            text += "\n";
        }
        text += "--\n";
    }
    return text;
}

QByteArray inhalt(const QString& Pfad) {
    QFile f(Pfad);
    // A file that cannot be opened gives an empty array, so a missing backup compares as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString zustand(const QString& Pfad) {
    clsDatenbank db;
    // Opens the file with its own connection; a copy that will not open gives "nicht lesbar",
    // which never equals a live state.
    return db.DBOpen(Pfad, true) ? zustand(db) : QString("nicht lesbar");
}

class BackupTest : public OffeneKarteiTest {
protected:
    void SetUp() override {
        OffeneKarteiTest::SetUp();
        // Path of the open card file, Englisch.PW in the test folder.
        kartei = cDBPW().Datei(true, true);
    }
    // Learned cards, a lesson not chosen for learning and two days of learning time.
    void gelernteKarten() {
        // The lesson Tiere becomes 101 and holds Hund; Haus has no lesson given. The two
        // Lernzeiten rows are the two days of learning time.
        for (const char* sql :
             {"INSERT INTO Lektionen (Lektion, Wert) VALUES ('Tiere', False)",
              "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, Fach», Fach«, "
              "Richtig», Falsch», Richtig«, Falsch«, Eingabedatum, LetztesLerndatum) VALUES "
              "('Hund', 'dog', 101, 3, 6, 4, 1, 7, 2, '1.12.2026 8:00:00', '15.12.2026 9:30:00')",
              "INSERT INTO Karteikarten (Mutterwort, Fremdwort, Fach», Fach«, Richtig», Falsch», "
              "Eingabedatum, LetztesLerndatum) VALUES "
              "('Haus', 'house', 1, 0, 0, 3, '2.12.2026 8:00:00', '14.12.2026 7:00:00')",
              "INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('14.12.2026', "
              "TIMEVALUE('0:20:00')), ('15.12.2026', TIMEVALUE('1:05:00'))"}) {
            cDBPW().Execute(sql);
            // Stops at the first failing statement and names it.
            ASSERT_FALSE(cDBPW().AktionFehlgeschlagen()) << sql;
        }
    }
    static QString frage(int Karten, bool Vorhanden) {
        // For example frage(3, true) asks about 3 cards and adds the overwrite warning after a
        // blank line.
        return "Alle " + QString::number(Karten) +
               " Karteikarten von Englisch jetzt in eine Backup-Datei kopieren?" +
               (Vorhanden ? "\r\rDas bereits bestehende Backup wird dabei überschrieben!" : "");
    }
    // Another program keeps the card file locked for writing while it is alive.
    struct Sperre {
        explicit Sperre(const QString& Pfad) {
            // A second connection takes an exclusive lock, and its pending deletion keeps that
            // lock until the rollback.
            sqlite3_open(Pfad.toUtf8().constData(), &db);
            sqlite3_exec(db, "BEGIN EXCLUSIVE; DELETE FROM Lernzeiten;", nullptr, nullptr, nullptr);
        }
        ~Sperre() {
            // The rollback undoes the deletion, so the card file is unchanged after the lock ends.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        sqlite3* db = nullptr;
    };

    // Enough cards for a card index of several pages, whose first page is then overwritten.
    void beschädigen() {
        sqlite3* db = nullptr;
        sqlite3_open(kartei.toUtf8().constData(), &db);
        // 2000 cards make the index on Fach» span several pages.
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 2000) INSERT INTO Karteikarten (Mutterwort, Fremdwort) "
                     "SELECT 'Wort ' || i, 'word ' || i FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE name = 'Karteikarten Fach»'",
                           -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        // Pages are numbered from 1, so the root page starts at (rootpage - 1) × page size; root
        // page 5 at 4096 bytes starts at byte 16384.
        const qint64 stelle = (sqlite3_column_int64(s, 0) - 1) * sqlite3_column_int64(s, 1);
        const qint64 größe = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        sqlite3_close(db);
        QFile datei(kartei);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        datei.seek(stelle);
        // Only that index page is overwritten.
        datei.write(QByteArray(größe, char(0xFF)));
    }

    // Some 18 MB of cards.
    void vergrößern() {
        sqlite3* db = nullptr;
        sqlite3_open(kartei.toUtf8().constData(), &db);
        // 4500 rows of 4000 characters give about 18,000,000 bytes.
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 4500) INSERT INTO Karteikarten (Mutterwort, Fremdwort) "
                     "SELECT printf('%.4000c', 'x'), 'y' FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Sets the largest file the program may write; the limit before.
    static rlimit dateigröße(rlimit Grenze) {
        rlimit vorher{};
        getrlimit(RLIMIT_FSIZE, &vorher);
        // The hard limit stays as it was, since an ordinary process cannot raise it again; only
        // the soft limit changes.
        Grenze.rlim_max = vorher.rlim_max;
        setrlimit(RLIMIT_FSIZE, &Grenze);
        return vorher;
    }

    ScriptedDialoge dialoge;
    QString kartei;
};

TEST_F(BackupTest, FrageMitUndOhneVorhandenesBackupUndZweitesErsetztDasErste) {
    gelernteKarten();
    const QString bac = kartei + ".bac";

    // Declined: no backup and no file.
    dialoge.nein();
    EXPECT_FALSE(BackupSchreiben(true, "Paukwerk-Backup"));
    EXPECT_FALSE(QFileInfo::exists(bac));

    dialoge.ja().ok();
    EXPECT_TRUE(BackupSchreiben(true, "Paukwerk-Backup"));
    EXPECT_EQ(zustand(bac), zustand(cDBPW()));

    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Maus', 'mouse')");
    dialoge.ja().ok();
    EXPECT_TRUE(BackupSchreiben(true, "Paukwerk-Backup"));
    EXPECT_EQ(zustand(bac), zustand(cDBPW()));
    EXPECT_TRUE(zustand(bac).contains("Maus"));

    const auto& a = dialoge.aufrufe();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].text, frage(2, false));
    // The second question is the same as the first, because no backup existed yet.
    EXPECT_EQ(a[1].text, frage(2, false));
    // The second backup counts Maus too and warns that the old one is overwritten.
    EXPECT_EQ(a[3].text, frage(3, true));
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(a[i].titel, "Paukwerk-Backup");
        EXPECT_EQ(a[i].knöpfe, Knöpfe::JaNein);
        EXPECT_EQ(a[i].symbol, Symbol::Frage);
        EXPECT_EQ(a[i].hilfekontext, 160);
    }
    // The success message lists both paths, each on its own line.
    EXPECT_EQ(a[2].text,
              "Die Datei\r" + kartei + "\rwurde erfolgreich nach\r" + bac + "\rkopiert.");
    EXPECT_EQ(a[2].symbol, Symbol::Information);
    // Nothing of the temporary copies is left beside the card file.
    EXPECT_EQ(QDir(QFileInfo(kartei).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
              2);
}

TEST_F(BackupTest, OhneDialogeFragtUndZeigtNichts) {
    gelernteKarten();
    // Without dialogs the backup still happens, with no question and no message.
    EXPECT_TRUE(BackupSchreiben(false));
    EXPECT_TRUE(dialoge.aufrufe().empty());
    EXPECT_EQ(zustand(kartei + ".bac"), zustand(cDBPW()));
}

TEST_F(BackupTest, FehlgeschlagenesBackupBehältDasBisherige) {
    const QString bac = kartei + ".bac";
    ASSERT_TRUE(BackupSchreiben(false));
    cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('Maus', 'mouse')");
    const QByteArray vorher = inhalt(bac);
    const QString ordner = QFileInfo(kartei).absolutePath();

    struct Fall {
        const char* name;
        std::function<std::shared_ptr<void>()> stören;
        const char* meldung;
    };
    const Fall fälle[] = {
        {"schreibgeschützter Ordner",
         [&] {
             QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
             // A shared_ptr holding null still runs its deleter at the end, so write access comes
             // back.
             return std::shared_ptr<void>(nullptr, [&](void*) {
                 QFile::setPermissions(ordner,
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             });
         },
         "ist schreibgeschützt"},
        // Worded as every refusal for a lock is.
        {"von einem anderen Programm gesperrt",
         [&] { return std::static_pointer_cast<void>(std::make_shared<Sperre>(kartei)); },
         "Die Kartei ist von einem anderen Programm gesperrt. Bitte das andere Programm beenden "
         "und es dann noch einmal versuchen."},
        // A card file larger than the copy's page cache, and room for one megabyte only: the
        // copy breaks off after the engine began its journal (the limit makes it a write error;
        // a full disk is named as such).
        {"voller Datenträger",
         [&] {
             vergrößern();
             // One megabyte is far below the 18 MB card file. SIGXFSZ is ignored so that going
             // over the limit gives a write error instead of ending the process.
             const rlimit vorher = dateigröße({1024 * 1024, RLIM_INFINITY});
             const auto signal = std::signal(SIGXFSZ, SIG_IGN);
             return std::shared_ptr<void>(nullptr, [=](void*) {
                 dateigröße(vorher);
                 std::signal(SIGXFSZ, signal);
             });
         },
         "Beim Lesen oder Schreiben der Kartei ist ein Fehler aufgetreten."},
        // The damage shows only in the finished copy: it must not have replaced the backup.
        {"beschädigte Kartei",
         [&] {
             // Runs last because the damage is never undone; the earlier cases start from a
             // readable file. Nothing needs undoing, so the pointer is empty.
             beschädigen();
             return std::shared_ptr<void>();
         },
         "Die Kartei ist beschädigt; die Kopie wurde nicht geschrieben."},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        dialoge.vergessen();
        {
            // The inner block ends the disturbance before the folder is listed and the backup
            // compared.
            const auto störung = fall.stören();
            // Answers the one failure message.
            dialoge.ok();
            EXPECT_FALSE(BackupSchreiben(false));
        }
        ASSERT_EQ(dialoge.aufrufe().size(), 1u);
        EXPECT_TRUE(dialoge.aufrufe()[0].text.contains(fall.meldung))
            << dialoge.aufrufe()[0].text.toStdString();
        EXPECT_EQ(dialoge.aufrufe()[0].titel, "Es wurde kein Backup durchgeführt");
        EXPECT_EQ(dialoge.aufrufe()[0].symbol, Symbol::Stopp);
        // The failed attempt left the earlier backup's bytes unchanged.
        EXPECT_EQ(inhalt(bac), vorher);
        // Nothing of the copy is left, the engine's journal of it included.
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Englisch.PW", "Englisch.PW.bac"}));
    }
}

TEST_F(BackupTest, VorDemImportNurMitKarten) {
    // With no cards no backup is offered and nothing is asked.
    EXPECT_FALSE(BackupVorDemImportAnbieten());
    EXPECT_TRUE(dialoge.aufrufe().empty());

    gelernteKarten();
    dialoge.ja().ok();
    EXPECT_TRUE(BackupVorDemImportAnbieten());
    EXPECT_EQ(dialoge.aufrufe()[0].titel, "Vor dem Importieren noch schnell ein Backup?");
    EXPECT_TRUE(QFileInfo::exists(kartei + ".bac"));
}

TEST_F(BackupTest, ZurücksetzenNachFrageMitKopie) {
    gelernteKarten();
    const QString vorher = zustand(cDBPW());
    // The learning unit's time is stored before the copy and is gone after the reset.
    const auto lerneinheit = [] {
        cDBPW().Execute("INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES "
                        "('16.12.2026', TIMEVALUE('0:07:00'))");
    };
    int abgeschlossen = 0;
    const auto einmalLernen = [&] {
        // Only the first call adds the unit. The state after cancelling equals vorher, so the
        // callback did not run then; it adds the unit in the confirmed call.
        if (abgeschlossen++ == 0)
            lerneinheit();
    };

    dialoge.antworte(Dialoge::Antwort::Abbrechen);
    EXPECT_FALSE(PWDateiZurücksetzen(einmalLernen));
    EXPECT_EQ(zustand(cDBPW()), vorher);
    EXPECT_FALSE(QFileInfo::exists(kartei + " (Reset).bac"));

    dialoge.ok();
    EXPECT_TRUE(PWDateiZurücksetzen(einmalLernen));

    // Call 0 is the cancelled question; call 1 is the confirmed one.
    const auto& f = dialoge.aufrufe()[1];
    EXPECT_EQ(f.text, "Diese Anweisung versetzt die PW-Datei in einen ungelernten Zustand!\r"
                      "- Das heißt alle Karteikarten werden ins Eingabefach zurückgeschoben!\r"
                      "- Von allen Karteikarten wird das letzte Lerndatum zurückgesetzt!\r"
                      "- Alle Zählergebnisse und Lernzeiten werden auf Null gesetzt!\r\r"
                      "Nach Durchführung dieser Anweisung verhällt sich der Paukwerk,\r"
                      "für diese PW-Datei, so als wäre sie noch nie gelernt worden.\r"
                      "Daher sollte diese Funktion nur in Ausnamefällen benutzt werden!\r\r"
                      "Soll Englisch.PW jetzt wirklich zurückgesetzt werden?");
    EXPECT_EQ(f.titel, "Achtung!              Achtung!              Achtung!              "
                       "Achtung!   ");
    EXPECT_EQ(f.knöpfe, Knöpfe::OKAbbrechen);
    EXPECT_EQ(f.symbol, Symbol::Ausruf);
    EXPECT_EQ(f.hilfekontext, 305);
    // Two calls: a successful reset shows no further message.
    EXPECT_EQ(dialoge.aufrufe().size(), 2u);

    const QString kopie = zustand(kartei + " (Reset).bac");
    // The copy's cards section matches the state before the reset.
    EXPECT_TRUE(kopie.startsWith(vorher.section("--\n", 0, 0)));
    // 7 minutes is 7/1440 of a day, 0.00486111.
    EXPECT_TRUE(kopie.contains("0.00486111")) << kopie.toStdString(); // the unit's 0:07
    // After the reset every counter is 0, each card is ungelernt, Lernzeiten is empty and every
    // lesson, Tiere too, has Wert -1.
    EXPECT_EQ(zustand(cDBPW()), "Hund 0 0 0 0 0 0 1 \nHaus 0 0 0 0 0 0 1 \n--\n--\n"
                                "100 Standardlektion -1 \n101 Tiere -1 \n--\n");
}

TEST_F(BackupTest, ZurücksetzenOhneKopieOderMitFehlerÄndertNichts) {
    gelernteKarten();
    const QString vorher = zustand(cDBPW());
    const QString ordner = QFileInfo(kartei).absolutePath();

    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
    // The question is answered, then the refusal.
    dialoge.ok().ok();
    EXPECT_FALSE(PWDateiZurücksetzen([] {}));
    // Write access is restored right away so the later steps can write the copy.
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(dialoge.aufrufe()[1].text, "Der Ordner\r" + ordner +
                                             "\rist schreibgeschützt.\r\rOhne diese "
                                             "Sicherheitskopie wird Englisch.PW nicht "
                                             "zurückgesetzt.");
    EXPECT_EQ(zustand(cDBPW()), vorher);

    // A statement that fails halfway takes the earlier ones back with it.
    cDBPW().Execute("CREATE TRIGGER Gesperrt BEFORE DELETE ON Lernzeiten "
                    "BEGIN SELECT RAISE(ABORT, 'Lernzeiten gesperrt'); END");
    dialoge.vergessen();
    dialoge.ok().ok();
    EXPECT_FALSE(PWDateiZurücksetzen([] {}));
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    EXPECT_TRUE(dialoge.aufrufe()[1].text.contains("Lernzeiten gesperrt"));
    EXPECT_EQ(zustand(cDBPW()), vorher);
    // The copy was written before the failing statement and stays.
    EXPECT_TRUE(QFileInfo::exists(kartei + " (Reset).bac"));
}

} // namespace
