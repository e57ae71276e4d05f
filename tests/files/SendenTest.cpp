// Sending the open card file to a removable medium or by mail, and the feedback mail.
#include "files/Senden.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>

using Dialoge::Antwort;
using Dialoge::Knöpfe;
using Dialoge::Symbol;

namespace {

// Gives an empty array when the file cannot be opened.
QByteArray inhalt(const QString& Pfad) {
    QFile f(Pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Box, counters and learned flag of every card, and the learning days: "3 6 4 1 7 2 0 | 1".
QString lernstand(const QString& Pfad) {
    clsDatenbank db;
    if (!db.DBOpen(Pfad, true))
        return "nicht lesbar";
    QString text;
    const RowSetPtr karten =
        db.Execute("SELECT Fach», Fach«, Richtig», Falsch», Richtig«, Falsch«, "
                   "LetztesLerndatum = Eingabedatum FROM Karteikarten ORDER BY Nr");
    for (; karten && !karten->eof(); karten->moveNext())
        for (int i = 0; i < karten->columnCount(); ++i)
            text += karten->value(i).toString() + " ";
    return text + "| " + QString::number(db.SelectCount("Lernzeiten")) + " " +
           QString::number(db.SelectCount("Lektionen", "Wert = False"));
}

const QString Gelernt = "3 6 4 1 7 2 0 | 1 1";
const QString Ungelernt = "0 0 0 0 0 0 1 | 0 0";

// Fixture with a card file open. It holds one learned card, one lesson and one learning day, and
// sends go into a private temporary folder.
class SendenTest : public OffeneKarteiTest {
protected:
    void SetUp() override {
        OffeneKarteiTest::SetUp();
        // PATH and TMPDIR are saved and restored in TearDown; bin comes first in PATH, so a script
        // named xdg-email there is found before any installed one.
        pfadVorher = qgetenv("PATH");
        tmpVorher = qgetenv("TMPDIR");
        QDir().mkpath(pfad("tmp"));
        QDir().mkpath(pfad("bin"));
        qputenv("TMPDIR", pfad("tmp").toUtf8());
        qputenv("PATH", pfad("bin").toUtf8() + ":" + pfadVorher);
        kartei = cDBPW().Datei(true, true);
        for (const char* sql :
             {"INSERT INTO Lektionen (Lektion, Wert) VALUES ('Tiere', False)",
              "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, Fach», Fach«, "
              "Richtig», Falsch», Richtig«, Falsch«, Eingabedatum, LetztesLerndatum) VALUES "
              "('Hund', 'dog', 101, 3, 6, 4, 1, 7, 2, '1.12.2026 8:00:00', '15.12.2026 9:30:00')",
              "INSERT INTO Lernzeiten (Lerntag, Lerndauer) VALUES ('15.12.2026', "
              "TIMEVALUE('1:05:00'))"})
            cDBPW().Execute(sql);
        ASSERT_EQ(lernstand(kartei), Gelernt);
        // Snapshot of the sender's own file for the comparison in TearDown.
        eigeneKartei = inhalt(kartei);
        // The send code asks this lambda for mounted media, so a test picks the media by assigning
        // medien.
        setWechselmedienQuelle([this] { return medien; });
    }
    void TearDown() override {
        // Every started xdg-email has been waited for.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }));
        // The media source is reset before the fixture ends, because the lambda captures this.
        setWechselmedienQuelle(nullptr);
        qputenv("PATH", pfadVorher);
        qputenv("TMPDIR", tmpVorher);
        // The sender's own card file is never changed by sending.
        EXPECT_EQ(inhalt(kartei), eigeneKartei);
        OffeneKarteiTest::TearDown();
    }

    // A stand-in for xdg-email that records its arguments and ends with Ergebnis.
    void xdgEmail(int Ergebnis = 0) {
        QFile skript(pfad("bin/xdg-email"));
        ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
        skript.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + pfad("aufruf").toUtf8() +
                     "\"\necho 'Fehler beim Suchen' >&2\necho 'kein Mailprogramm' >&2\nexit " +
                     QByteArray::number(Ergebnis) + "\n");
        skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The arguments of the last xdg-email call, once it has run.
    QStringList aufruf() {
        // Waits for the file and then for the process to end; otherwise it could read a
        // half-written file or miss a message shown when xdg-email ends.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(pfad("aufruf")); }));
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }));
        QStringList argumente = QString::fromUtf8(inhalt(pfad("aufruf"))).split(QChar(0));
        // Every argument ends in NUL, so split leaves an empty last element: "a\0b\0" gives a, b,
        // "" and then a, b.
        argumente.removeLast();
        return argumente;
    }
    // The copies of sends still kept.
    QStringList sendekopien() const {
        // Each send has its own subfolder under tmp/paukwerk-<uid>; every file in those subfolders
        // counts.
        QDir ordner(pfad("tmp/paukwerk-" + QString::number(::getuid())));
        QStringList gefunden;
        for (const QString& sub : ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& datei : QDir(ordner.filePath(sub)).entryList(QDir::Files))
                gefunden << ordner.filePath(sub + "/" + datei);
        return gefunden;
    }

    ScriptedDialoge dialoge;
    QString kartei;
    QByteArray eigeneKartei;
    QStringList medien;
    QByteArray pfadVorher;
    QByteArray tmpVorher;
};

// Only a folder below /media/<user>/ or /run/media/<user>/ counts as a medium. Another user's
// folder, the user folder itself, /mnt, the root, a user name that merely starts with "anna", and
// the same pattern deeper in a path do not.
TEST_F(SendenTest, Wechselmedien) {
    const struct {
        const char* punkt;
        bool medium;
    } fälle[] = {{"/media/anna/STICK", true},      {"/run/media/anna/KARTE", true},
                 {"/media/bernd/STICK", false},    {"/media/anna", false},
                 {"/mnt/anna/STICK", false},       {"/", false},
                 {"/media/annabell/STICK", false}, {"/home/anna/media/anna/x", false}};
    for (const auto& fall : fälle)
        EXPECT_EQ(IstWechselmedium(fall.punkt, "anna"), fall.medium) << fall.punkt;
    // An empty user name never matches, even with an empty path segment.
    EXPECT_FALSE(IstWechselmedium("/media//STICK", ""));
}

// "Ja" sends an unlearned copy and "Nein" an unchanged one. Either way there is one question and
// no replace prompt, since the old copy was removed first, and no send copy is kept.
TEST_F(SendenTest, AufDenDatenträgerNachJaUngelerntNachNeinUnverändert) {
    QDir().mkpath(pfad("stick"));
    medien = {pfad("stick")};
    const struct {
        Antwort antwort;
        QString lernstand;
    } fälle[] = {{Antwort::Ja, Ungelernt}, {Antwort::Nein, Gelernt}};
    for (const auto& fall : fälle) {
        QFile::remove(pfad("stick/Englisch.PW"));
        dialoge.vergessen();
        dialoge.antworte(fall.antwort);
        AnDisketteSenden();
        ASSERT_EQ(dialoge.aufrufe().size(), 1u);
        EXPECT_EQ(lernstand(pfad("stick/Englisch.PW")), fall.lernstand);
        EXPECT_TRUE(sendekopien().isEmpty());
    }
    const auto& frage = dialoge.aufrufe()[0];
    EXPECT_EQ(frage.text,
              "Vor dem Versenden von  Englisch.PW, kann die zu versendende Kopie in einen "
              "ungelernten Zustand versetzt werden.\r"
              "- Das heißt alle Karteikarten werden ins Eingabefach zurückgeschoben.\r"
              "- Von allen Karteikarten wird das letzte Lerndatum zurückgesetzt!\r"
              "- Alle Zählergebnisse und Lernzeiten werden auf Null gesetzt.\r"
              "Der Empfänger bekommt sozusagen eine \"frische\" PW-Datei.\r"
              "Dieser Vorgang hat keinerlei Auswirkungen auf die eigene PW-Datei.\r\r"
              "Soll Englisch.PW für den Empfänger jetzt in einen ungelernten Zustand versetzt "
              "werden?");
    EXPECT_EQ(frage.knöpfe, Knöpfe::JaNeinAbbrechen);
    EXPECT_EQ(frage.symbol, Symbol::Frage);

    // Cancel copies nothing onto the medium.
    dialoge.antworte(Antwort::Abbrechen);
    QFile::remove(pfad("stick/Englisch.PW"));
    AnDisketteSenden();
    EXPECT_FALSE(QFile::exists(pfad("stick/Englisch.PW")));
    EXPECT_TRUE(sendekopien().isEmpty());
}

TEST_F(SendenTest, OhneDatenträgerInEinenGewähltenOrdnerUndErsetzenNurNachFrage) {
    QDir().mkpath(pfad("ziel"));
    // Answers in order: OK for the no-medium message, the folder choice, "Nein" to unlearning.
    dialoge.ok().ordner(pfad("ziel")).nein();
    AnDisketteSenden();
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "Es ist kein Wechseldatenträger (USB-Stick, Speicherkarte oder Diskette) "
              "eingehängt.\rBitte einen Datenträger anschließen oder im folgenden Fenster einen "
              "Ordner wählen, in den Englisch.PW kopiert werden soll.");
    EXPECT_EQ(dialoge.aufrufe()[1].art, "Ordner");
    EXPECT_EQ(dialoge.aufrufe()[1].titel, "Ordner für die Kopie von Englisch.PW wählen");
    EXPECT_EQ(lernstand(pfad("ziel/Englisch.PW")), Gelernt);

    // A file of that name is replaced only when the user agrees.
    dialoge.vergessen();
    // Four calls: message, folder, "Ja" to unlearning, "Nein" to replacing. Because replacing is
    // refused, the file stays learned although unlearning was accepted.
    dialoge.ok().ordner(pfad("ziel")).ja().nein();
    AnDisketteSenden();
    ASSERT_EQ(dialoge.aufrufe().size(), 4u);
    EXPECT_TRUE(dialoge.aufrufe()[3].text.contains("ist schon vorhanden"));
    EXPECT_EQ(lernstand(pfad("ziel/Englisch.PW")), Gelernt);
    EXPECT_TRUE(sendekopien().isEmpty());

    // Cancelling the folder dialog sends nothing.
    dialoge.ok().ordner({});
    AnDisketteSenden();
    EXPECT_TRUE(sendekopien().isEmpty());
}

// A medium that fills up once the copy onto it has begun: writing fails like on a full disk.
class VollerDatenträger : public KopierAnzeige {
public:
    // Lowers the soft file-size limit to 4096 bytes for the whole process while the object lives.
    // SIGXFSZ is ignored so an oversized write fails instead of ending the process; the destructor
    // restores the limit and the handler.
    VollerDatenträger() {
        getrlimit(RLIMIT_FSIZE, &vorher);
        signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit voll = vorher;
        voll.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &voll);
    }
    ~VollerDatenträger() override {
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
    }
    // Never returns false, so the copy is never stopped from here.
    bool Fortschritt(qint64, qint64) override { return true; }

private:
    rlimit vorher{};
    void (*signalVorher)(int) = nullptr;
};

TEST_F(SendenTest, VerschwundenerOderVollerDatenträgerVerliertNichts) {
    QDir().mkpath(pfad("stick"));
    datei("stick/Englisch.PW", "vom letzten Mal");
    const struct {
        QString medium;
        bool voll;
    } fälle[] = {{pfad("weg"), false}, {pfad("stick"), true}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.medium.toStdString());
        medien = {fall.medium};
        // The factory returns the limiting display only for the full medium; nullptr leaves the
        // normal copy.
        setKopierAnzeige([&](const QString&, const QString&) -> std::unique_ptr<KopierAnzeige> {
            if (fall.voll)
                return std::make_unique<VollerDatenträger>();
            return nullptr;
        });
        dialoge.vergessen();
        // "Nein" to unlearning, then "Ja" to replacing when the older copy exists, then OK for the
        // error.
        dialoge.nein();
        if (fall.voll)
            dialoge.ja(); // replace the older copy on the medium
        dialoge.ok();
        AnDisketteSenden();
        setKopierAnzeige(nullptr);
        ASSERT_FALSE(dialoge.aufrufe().empty());
        const auto& meldung = dialoge.aufrufe().back();
        EXPECT_TRUE(meldung.text.contains("konnte nicht nach '" + fall.medium +
                                          "/Englisch.PW' kopiert werden"))
            << meldung.text.toStdString();
        EXPECT_EQ(meldung.symbol, Symbol::Stopp);
        EXPECT_TRUE(sendekopien().isEmpty());
    }
    // The older copy on the full medium is whole, and nothing half-written is left beside it.
    EXPECT_EQ(inhalt(pfad("stick/Englisch.PW")), "vom letzten Mal");
    // Hidden files are counted too, so a leftover temporary copy beside the old one would show.
    EXPECT_EQ(QDir(pfad("stick")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SendenTest, PerMailMitGenauerBefehlszeileUndBleibenderKopie) {
    xdgEmail();
    // "Ja" unlearns the attachment; one copy is kept in the send folder and named after --attach.
    dialoge.ja();
    AnEMailEmpfängerSenden();

    const QStringList kopien = sendekopien();
    ASSERT_EQ(kopien.size(), 1);
    EXPECT_TRUE(kopien[0].endsWith("/Englisch.PW"));
    EXPECT_EQ(aufruf(),
              QStringList({"--utf8", "--subject", "Englisch.PW für den Paukwerk", "--body",
                           "Hallo ... \r\n\r\nAnbei die Datei für den Paukwerk. \r\n.\r\n.\r\n.\r\n"
                           "\r\nViele Grüße \r\n\r\n" +
                               BenutzerName() +
                               "\r\n\r\n\r\nEnglisch.PW ist zuletzt mit Version 2004.8.1 "
                               "bearbeitet worden. \r\nDen Paukwerk gibt es zum Herunterladen "
                               "unter https://paukwerk.example.org .",
                           "--attach", kopien[0]}));
    // The mail program reads the attachment later: it is still there, unlearned.
    EXPECT_EQ(lernstand(kopien[0]), Ungelernt);
    EXPECT_EQ(dialoge.aufrufe().size(), 1u);

    // Cancel hands nothing over and leaves no further copy.
    QFile::remove(pfad("aufruf"));
    dialoge.antworte(Antwort::Abbrechen);
    AnEMailEmpfängerSenden();
    EXPECT_EQ(sendekopien(), kopien);
    EXPECT_FALSE(QFile::exists(pfad("aufruf")));
}

TEST_F(SendenTest, AnregungenOderKritik) {
    // Feedback asks nothing and attaches nothing; the address is the last argument.
    xdgEmail();
    AnregungenOderKritikSenden();
    EXPECT_EQ(aufruf(), QStringList({"--utf8", "--subject", "Paukwerk", "--body",
                                     "Anregungen oder Kritik: \r\n\r\n\r\n" + BenutzerName(),
                                     "paukwerk@example.org"}));
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

TEST_F(SendenTest, OhneOderMitFehlschlagendemXdgEmail) {
    // Without xdg-email: told what to install, nothing asked, no copy made.
    qputenv("PATH", pfad("bin").toUtf8());
    dialoge.ok();
    AnEMailEmpfängerSenden();
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "Zum Versenden von E-Mails braucht Paukwerk das Programm xdg-email, das nicht "
              "installiert ist.\rBitte das Paket xdg-utils installieren und es dann noch einmal "
              "versuchen.");
    EXPECT_TRUE(sendekopien().isEmpty());

    // A failing xdg-email is reported when it ends; a copy to attach stays where it is.
    qputenv("PATH", pfad("bin").toUtf8() + ":" + pfadVorher);
    const QString bitte = "Bitte ein E-Mail-Programm installieren und in den Einstellungen der "
                          "Arbeitsumgebung als Standard für E-Mails wählen.";
    // Exit code 3 gives a fixed reason and none of the script's stderr text.
    xdgEmail(3);
    dialoge.vergessen();
    dialoge.ok();
    AnregungenOderKritikSenden();
    // Waits for xdg-email to end, because its failure is reported only then.
    aufruf();
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text,
              "Das E-Mail-Programm konnte nicht geöffnet werden (kein E-Mail-Programm "
              "gefunden).\r" +
                  bitte);

    xdgEmail(4);
    dialoge.vergessen();
    // "Nein" to unlearning, OK for the error. With exit code 4 the message quotes the last stderr
    // line and the kept copy's path, and that copy is still learned.
    dialoge.nein().ok();
    AnEMailEmpfängerSenden();
    aufruf();
    ASSERT_EQ(dialoge.aufrufe().size(), 2u);
    ASSERT_EQ(sendekopien().size(), 1);
    EXPECT_EQ(dialoge.aufrufe()[1].text,
              "Das E-Mail-Programm konnte nicht geöffnet werden (xdg-email meldet Fehler 4: "
              "kein Mailprogramm).\rDie Datei zum Anhängen liegt unter\r" +
                  sendekopien()[0] + "\r" + bitte);
    EXPECT_EQ(lernstand(sendekopien()[0]), Gelernt);
}

TEST_F(SendenTest, AlteKopienWerdenEntferntUndFremderOrdnerNichtBenutzt) {
    const QString ordner = SendeOrdner();
    ASSERT_EQ(ordner, pfad("tmp/paukwerk-" + QString::number(::getuid())));
    for (const char* name : {"alt", "neu"}) {
        QDir().mkpath(ordner + "/" + name);
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(ordner + "/" + name + "/Englisch.PW").open(QIODevice::WriteOnly);
    }
    // Access and modification time two hours back, for the folder only.
    const timeval vorZweiStunden[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(ordner + "/alt").constData(), vorZweiStunden), 0);
    // Only the old subfolder is removed; the new one and its file stay.
    AlteSendekopienEntfernen();
    EXPECT_EQ(sendekopien(), QStringList({ordner + "/neu/Englisch.PW"}));

    // A folder others can read is not used for copies of a card file.
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther);
    QDir().mkpath(pfad("stick"));
    medien = {pfad("stick")};
    dialoge.ok();
    AnDisketteSenden();
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_TRUE(dialoge.aufrufe()[0].text.contains("nicht allein dem eigenen Benutzer zugänglich"));
    EXPECT_FALSE(QFile::exists(pfad("stick/Englisch.PW")));
}

} // namespace
