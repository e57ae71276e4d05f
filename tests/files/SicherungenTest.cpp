// Dated backups: the daily series and its rotation, the list of every backup of a card file
// with its check, and restoring one in place of the card file.
#include "files/Sicherungen.h"
#include "cardfile/clsDatenbank.h"
#include "files/Backup.h"
#include "settings/Einstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using Sicherungen::Sicherung;

namespace {

class SicherungenTest : public TestUmgebung {
protected:
    void SetUp() override {
        TestUmgebung::SetUp();
        kartei = neueKartei("Englisch.PW");
    }

    // Adds Anzahl cards to the card file; the file is closed again.
    static void karten(const QString& Kartei, int Anzahl) {
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(Kartei, true));
        for (int i = 0; i < Anzahl; ++i)
            db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                       "VALUES ('Haus', 'house', 100)");
    }
    static int kartenIn(const QString& Datei) {
        int anzahl = -1;
        EXPECT_EQ(Sicherungen::Prüfen(Datei, &anzahl), "") << Datei.toStdString();
        return anzahl;
    }
    // The file names of the dated backups, newest first.
    QStringList namen() const {
        QStringList aus;
        for (const Sicherung& s : Sicherungen::Datierte(kartei))
            aus << QFileInfo(s.Pfad).fileName();
        return aus;
    }
    void amTag(int Tag, int Stunde = 10, int Minute = 0) {
        uhr.stellen(QDateTime(QDate(2026, 12, Tag), QTime(Stunde, Minute)));
    }
    static void schreiben(const QString& Datei, const QByteArray& Bytes) {
        QFile f(Datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    static QByteArray inhalt(const QString& Datei) {
        QFile f(Datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString kartei;
    ScriptedDialoge dialoge;
};

TEST_F(SicherungenTest, FünfTageMitDreiSicherungenBehaltenDieNeuestenDrei) {
    QString fehler;
    for (int tag = 10; tag <= 14; ++tag) {
        amTag(tag, 8 + tag - 10, 5);
        karten(kartei, 1);
        ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 3, &fehler)) << fehler.toStdString();
        // A second opening on the same day writes none.
        amTag(tag, 23, 59);
        karten(kartei, 1);
        ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 3, &fehler));
    }
    EXPECT_EQ(namen(), QStringList({"Englisch 2026-12-14 12-05.PW", "Englisch 2026-12-13 11-05.PW",
                                    "Englisch 2026-12-12 10-05.PW"}));
    // Each holds the state of its morning: one card more than the evening before.
    const std::vector<Sicherung> liste = Sicherungen::Datierte(kartei);
    EXPECT_EQ(kartenIn(liste[0].Pfad), 9);
    EXPECT_EQ(kartenIn(liste[2].Pfad), 5);
    EXPECT_EQ(liste[0].Zeitpunkt, QDateTime(QDate(2026, 12, 14), QTime(12, 5)));
    EXPECT_EQ(QFileInfo(liste[0].Pfad).absolutePath(),
              QDir::homePath() + "/Paukwerk/Sicherungen/Englisch");
}

TEST_F(SicherungenTest, NullSchreibtKeineUndLöschtKeine) {
    QString fehler;
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 2, &fehler));
    amTag(17);
    EXPECT_TRUE(Sicherungen::TäglichSichern(kartei, 0, &fehler));
    EXPECT_EQ(namen(), QStringList({"Englisch 2026-12-16 10-00.PW"}));
}

// The old series goes only once the new backup is complete.
TEST_F(SicherungenTest, EineMisslungeneSicherungLässtDieReiheStehen) {
    QString fehler;
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 1, &fehler));
    const QStringList vorher = namen();
    amTag(17);
    // The card file's first page is overwritten: the engine refuses to copy it.
    QFile f(kartei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(Sicherungen::TäglichSichern(kartei, 1, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(namen(), vorher);
    // No half-written file stays behind.
    EXPECT_EQ(QDir(Sicherungen::Ordner(kartei)).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Englisch 2026-12-16 10-00.PW", "Herkunft.ini"}));
}

// Each card file has its folder by its name; a moved file keeps it, files whose names start
// alike and other files in the folder never count.
TEST_F(SicherungenTest, KarteienMischenSichNicht) {
    const QString zwei = neueKartei("Englisch 2.PW");
    EXPECT_EQ(Sicherungen::Ordner("/irgendwo/Englisch.PW"), Sicherungen::Ordner(kartei));
    EXPECT_NE(Sicherungen::Ordner(zwei), Sicherungen::Ordner(kartei));
    QString fehler;
    ASSERT_TRUE(Sicherungen::TäglichSichern(zwei, 1, &fehler));
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 1, &fehler));
    EXPECT_EQ(namen(), QStringList({"Englisch 2026-12-16 10-00.PW"}));

    const QString ordner = Sicherungen::Ordner(kartei);
    for (const char* fremd : {"Englisch 2 2026-12-01 10-00.PW", "Englisch 2026-13-01 10-00.PW",
                              "Notizen.txt", "Englisch 2026-12-01 10-00.PW.bac"})
        schreiben(ordner + "/" + fremd, "x");
    amTag(17);
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 1, &fehler));
    EXPECT_EQ(namen(), QStringList({"Englisch 2026-12-17 10-00.PW"}));
    // The four strangers, the backup and the list of whose backups are whose.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(Sicherungen::Datierte(zwei).size(), 1u);
}

// Card files of one name in different folders share the folder, not their backups: each is
// backed up on its own day, keeps its own number of backups and is offered only its own. A
// backup from before the folder told whose it is stays with both; a card file moved elsewhere
// keeps its own.
TEST_F(SicherungenTest, GleichnamigeKarteienTeilenKeineSicherungen) {
    ASSERT_TRUE(QDir().mkpath(pfad("Schule")));
    const QString andere = pfad("Schule/Englisch.PW");
    ASSERT_TRUE(QFile::copy(kartei, andere));
    karten(kartei, 1);
    karten(andere, 4);
    QString fehler;
    for (int tag = 14; tag <= 16; ++tag) {
        amTag(tag);
        ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 3, &fehler)) << fehler.toStdString();
        amTag(tag, 11);
        ASSERT_TRUE(Sicherungen::TäglichSichern(andere, 3, &fehler)) << fehler.toStdString();
    }
    const auto angeboten = [](const QString& Kartei) {
        QStringList aus;
        for (const Sicherung& s : Sicherungen::Auflisten(Kartei))
            aus << QFileInfo(s.Pfad).fileName() + ": " + QString::number(s.Karteikarten);
        return aus;
    };
    EXPECT_EQ(angeboten(kartei),
              QStringList({"Englisch 2026-12-16 10-00.PW: 1", "Englisch 2026-12-15 10-00.PW: 1",
                           "Englisch 2026-12-14 10-00.PW: 1"}));
    EXPECT_EQ(angeboten(andere),
              QStringList({"Englisch 2026-12-16 11-00.PW: 4", "Englisch 2026-12-15 11-00.PW: 4",
                           "Englisch 2026-12-14 11-00.PW: 4"}));

    ASSERT_TRUE(QFile::copy(kartei, Sicherungen::Ordner(kartei) + "/Englisch 2026-12-02 10-00.PW"));
    ASSERT_TRUE(QDir().mkpath(pfad("Umzug")));
    const QString umgezogen = pfad("Umzug/Englisch.PW");
    ASSERT_TRUE(QFile::rename(andere, umgezogen));
    EXPECT_EQ(angeboten(umgezogen),
              QStringList({"Englisch 2026-12-16 11-00.PW: 4", "Englisch 2026-12-15 11-00.PW: 4",
                           "Englisch 2026-12-14 11-00.PW: 4", "Englisch 2026-12-02 10-00.PW: 1"}));
    EXPECT_EQ(angeboten(kartei).size(), 4);
    // Its first backup in the new place keeps the older ones with it.
    amTag(17, 11);
    ASSERT_TRUE(Sicherungen::TäglichSichern(umgezogen, 3, &fehler)) << fehler.toStdString();
    EXPECT_EQ(angeboten(umgezogen),
              QStringList({"Englisch 2026-12-17 11-00.PW: 4", "Englisch 2026-12-16 11-00.PW: 4",
                           "Englisch 2026-12-15 11-00.PW: 4"}));
    EXPECT_EQ(angeboten(kartei).size(), 3);
}

TEST_F(SicherungenTest, ListeNeuesteZuerstMitBackupResetKopieUndMangel) {
    karten(kartei, 2);
    QString fehler;
    amTag(14);
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 10, &fehler));
    ASSERT_TRUE(KarteiKopieren(kartei, ResetKopiePfad(kartei), &fehler));
    karten(kartei, 1);
    ASSERT_TRUE(KarteiKopieren(kartei, BackupPfad(kartei), &fehler));
    // The .bac files carry the time they were written; put them between the dated ones.
    for (const auto& [pfad, tag] :
         {std::pair{ResetKopiePfad(kartei), 13}, std::pair{BackupPfad(kartei), 15}}) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2026, 12, tag), QTime(9, 0)),
                      QFileDevice::FileModificationTime);
    }
    amTag(16);
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 10, &fehler));
    // Damaged in different ways, each in the folder as a backup of its day.
    const QString ordner = Sicherungen::Ordner(kartei);
    QByteArray halb = inhalt(Sicherungen::Datierte(kartei).front().Pfad);
    halb.truncate(halb.size() / 2);
    const std::pair<const char*, QByteArray> schlecht[] = {
        {"Englisch 2026-12-12 10-00.PW", "Das ist keine Kartei, nur ein Text."},
        {"Englisch 2026-12-11 10-00.PW", halb},
        {"Englisch 2026-12-10 10-00.PW", QByteArray()}};
    for (const auto& [name, bytes] : schlecht)
        schreiben(ordner + "/" + name, bytes);

    const std::vector<Sicherung> liste = Sicherungen::Auflisten(kartei);
    struct Erwartet {
        Sicherung::Art art;
        int tag;
        int karten;
        QString mangel;
    };
    const std::vector<Erwartet> erwartet = {
        {Sicherung::Art::Datiert, 16, 3, ""},
        {Sicherung::Art::Backup, 15, 3, ""},
        {Sicherung::Art::Datiert, 14, 2, ""},
        {Sicherung::Art::Reset, 13, 2, ""},
        {Sicherung::Art::Datiert, 12, 0, "beschädigt"},
        {Sicherung::Art::Datiert, 11, 0, "beschädigt"},
        {Sicherung::Art::Datiert, 10, 0, "keine aktuelle PW-Datei"}};
    ASSERT_EQ(liste.size(), erwartet.size());
    for (size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(liste[i].Pfad.toStdString());
        EXPECT_EQ(liste[i].Herkunft, erwartet[i].art);
        EXPECT_EQ(liste[i].Zeitpunkt.date().day(), erwartet[i].tag);
        EXPECT_EQ(liste[i].Mangel, erwartet[i].mangel);
        if (erwartet[i].mangel.isEmpty()) {
            EXPECT_EQ(liste[i].Karteikarten, erwartet[i].karten);
        }
        EXPECT_EQ(liste[i].Größe, QFileInfo(liste[i].Pfad).size());
    }
}

TEST_F(SicherungenTest, WiederherstellenErsetztDieKarteiUndBehältDenErsetztenStand) {
    karten(kartei, 2);
    QString fehler;
    amTag(15);
    ASSERT_TRUE(Sicherungen::TäglichSichern(kartei, 10, &fehler));
    const QString gewählt = Sicherungen::Datierte(kartei).front().Pfad;
    const QByteArray gesichert = inhalt(gewählt);
    // The same minute later on: the replaced state gets a name of its own, and the chosen
    // backup is not overwritten by it.
    amTag(15, 10, 0);
    karten(kartei, 5);

    ASSERT_TRUE(Sicherungen::Wiederherstellen(gewählt, kartei, &fehler)) << fehler.toStdString();
    EXPECT_EQ(kartenIn(kartei), 2);
    EXPECT_EQ(inhalt(gewählt), gesichert);
    EXPECT_EQ(namen(),
              QStringList({"Englisch 2026-12-15 10-00 (2).PW", "Englisch 2026-12-15 10-00.PW"}));
    EXPECT_EQ(kartenIn(Sicherungen::Datierte(kartei).front().Pfad), 7);
    // Only the two backups and the card file: no temporary copy stays beside them.
    EXPECT_EQ(QDir(QFileInfo(kartei).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Englisch.PW"}));
    // A restored file opens and is used like any other.
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(kartei, true));
    EXPECT_EQ(db.SelectCount("Karteikarten"), 2);
}

TEST_F(SicherungenTest, EineBeschädigteSicherungWirdAbgelehnt) {
    karten(kartei, 3);
    const QByteArray vorher = inhalt(kartei);
    const QString kaputt =
        datei("Englisch.PW.bac", QByteArray("SQLite format 3\0 und dann nichts mehr", 37));
    QString fehler;
    EXPECT_FALSE(Sicherungen::Wiederherstellen(kaputt, kartei, &fehler));
    EXPECT_EQ(fehler, "Die Sicherung\r" + kaputt +
                          "\rist beschädigt und kann nicht wiederhergestellt werden.");
    EXPECT_EQ(inhalt(kartei), vorher);
    EXPECT_TRUE(namen().isEmpty());
}

TEST_F(SicherungenTest, AnzahlAusDenEinstellungen) {
    EXPECT_EQ(Einstellungen::AnzahlSicherungen(), 10);
    for (const auto& [text, anzahl] : {std::pair{"3", 3}, std::pair{"0", 0}, std::pair{"-2", 10},
                                       std::pair{"viele", 10}, std::pair{" 25 ", 25}}) {
        Einstellungen::Schreiben(Einstellungen::Allgemein, "Anzahl Sicherungen", text);
        EXPECT_EQ(Einstellungen::AnzahlSicherungen(), anzahl) << text;
    }
}

} // namespace
