// Damaged card files, built here, opened in the real main window at start-up and, when they
// open, used: every box learned and answered, box 1 refilled, a card entered. Nothing
// crashes, every message is German, and a file that is not opened stays byte for byte as it
// was.
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <sqlite3.h>

namespace {

// Describes one damaged-file case; Name also becomes the test name, and exactly one of Sql or
// Bytes is set.
struct Fall {
    const char* Name;
    // Run on a card file with three cards; or, when empty, Bytes makes the file's content from
    // that card file's bytes.
    const char* Sql;
    // Null for cases that damage the file through SQL; otherwise it receives the whole valid file
    // and returns the bytes that replace it.
    QByteArray (*Bytes)(const QByteArray& Kartei);
    // Egal leaves open whether the file opens, and only the other checks apply; Ja cases carry an
    // empty Meldung because messages are only matched when the file is refused.
    enum { Nein, Ja, Egal } Öffnet;
    // Words of the message shown when the file is not opened.
    const char* Meldung;
};

// Lets googletest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Fall& F, std::ostream* Aus) {
    *Aus << F.Name;
}

// Builds a repeatable byte pattern that depends on Start. For example, with Start 3 byte 0 is 3
// and byte 1 is (7919 + 3) % 251 = 141; every value stays below 251.
QByteArray zufall(qsizetype Länge, int Start) {
    QByteArray b(Länge, '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char((i * 7919 + Start) % 251);
    return b;
}

// Byte cases keep or cut parts of the valid file; ZufallHinterDemKopf keeps the 100-byte SQLite
// header and overwrites the rest. SQL cases remove schema parts or store values of the wrong type
// or range.
const Fall fälle[] = {
    {"Leer", nullptr, [](const QByteArray&) { return QByteArray(); }, Fall::Nein,
     "Möglicherweise muss diese Datei vor der Benutzung importiert werden."},
    {"Zufallsbytes", nullptr, [](const QByteArray&) { return zufall(8192, 3); }, Fall::Nein,
     "Die Datei ist keine Kartei oder sie ist beschädigt."},
    {"ZufallHinterDemKopf", nullptr,
     [](const QByteArray& k) { return k.left(100) + zufall(k.size() - 100, 5); }, Fall::Nein,
     "beschädigt"},
    {"NurDieErsteSeite", nullptr, [](const QByteArray& k) { return k.left(4096); }, Fall::Nein,
     "beschädigt"},
    {"Halbiert", nullptr, [](const QByteArray& k) { return k.left(k.size() / 2); }, Fall::Egal,
     "beschädigt"},
    {"FremdesSchema",
     "DROP VIEW \"Auflisten»\"; DROP VIEW \"Auflisten«\"; DROP VIEW \"Lernkarten»\"; "
     "DROP VIEW \"Lernkarten«\"; DROP TABLE \"Fächer\"; DROP TABLE Lektionen; "
     "DROP TABLE Karteikarten; CREATE TABLE Adressen (Name TEXT);",
     nullptr, Fall::Nein, "Möglicherweise muss diese Datei vor der Benutzung importiert werden."},
    {"OhneKarteikarten", "DROP TABLE Karteikarten;", nullptr, Fall::Nein,
     "Die Tabelle Karteikarten fehlt oder ist unvollständig."},
    {"OhneSpalte", "ALTER TABLE Lernzeiten DROP COLUMN Lerndauer;", nullptr, Fall::Nein,
     "Die Tabelle Lernzeiten fehlt"},
    {"UmbenannteSpalte", "ALTER TABLE Karteikarten RENAME COLUMN \"Fach«\" TO Fach2;", nullptr,
     Fall::Nein, "Die Tabelle Karteikarten fehlt"},
    {"OhneGespeicherteAbfrage", "DROP VIEW \"Lernkarten«\";", nullptr, Fall::Nein,
     "Die gespeicherte Abfrage Lernkarten« fehlt"},
    {"AbfrageOhneAenderung", "DROP TRIGGER \"Lernkarten» ändern\";", nullptr, Fall::Nein,
     "Die gespeicherte Abfrage Lernkarten» fehlt"},
    {"FaecherAusserhalb",
     "UPDATE Karteikarten SET \"Fach»\" = 9, \"Fach«\" = -3 WHERE Nr = 1; "
     "UPDATE Karteikarten SET \"Fach»\" = 70000, \"Fach«\" = 1e300 WHERE Nr = 2; "
     "DELETE FROM \"Fächer\" WHERE Fachnummer = 1;",
     nullptr, Fall::Ja, ""},
    {"NullUndBlob",
     "UPDATE Karteikarten SET Mutterwort = NULL, Fremdwort = X'00FF10' WHERE Nr = 1; "
     "UPDATE Karteikarten SET \"Richtig»\" = X'01', \"Falsch»\" = 'viele' WHERE Nr = 2; "
     "UPDATE Lektionen SET Lektion = NULL, Wert = 'ja'; UPDATE \"Fächer\" SET Fachname = NULL;",
     nullptr, Fall::Ja, ""},
    {"UngueltigesUtf8",
     "UPDATE Karteikarten SET Mutterwort = CAST(X'C328FFFE' AS TEXT), "
     "Fremdwort = CAST(X'E282' AS TEXT);",
     nullptr, Fall::Ja, ""},
    {"RiesigeTexte",
     "UPDATE Karteikarten SET Mutterwort = replace(hex(zeroblob(50000)), '00', 'Wort; '), "
     "Fremdwort = replace(hex(zeroblob(50000)), '00', 'word ');",
     nullptr, Fall::Ja, ""},
    // Today (the tests' 16.12.2026) and the days before.
    {"KaputteZeiten",
     "INSERT INTO Lernzeiten VALUES (46372, 1e300), (46371, -5), (46370, 'NaN'), (46369, 9e999); "
     "UPDATE Karteikarten SET LetztesLerndatum = 1e300, Eingabedatum = 'kaputt' WHERE Nr = 1; "
     "UPDATE Karteikarten SET LetztesLerndatum = -9e999 WHERE Nr = 2;",
     nullptr, Fall::Ja, ""},
};

// Answers every question with its first button, cancels every other dialog, and keeps the
// texts; installed over the test's scripted service while alive.
class ErsterKnopf : public Dialoge::Dienst {
public:
    // Remembers the service that was active and restores it on destruction, so the object must be
    // created before the window and must outlive it.
    ErsterKnopf() : vorher(&Dialoge::dienst()) { Dialoge::setDienst(this); }
    ~ErsterKnopf() override { Dialoge::setDienst(vorher); }
    Dialoge::Antwort Meldung(const QString& Text, Dialoge::Knöpfe Knopf, Dialoge::Symbol,
                             const QString& Titel, int) override {
        texte << Titel + ": " + Text;
        // Both yes/no variants get Ja and every other button set gets OK, so each question takes
        // its first choice.
        return Knopf == Dialoge::Knöpfe::JaNein || Knopf == Dialoge::Knöpfe::JaNeinAbbrechen
                   ? Dialoge::Antwort::Ja
                   : Dialoge::Antwort::OK;
    }
    // Input prompts and the file, folder and color pickers all return nothing, which callers see
    // as cancelled.
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QStringList DateiÖffnen(const Dialoge::DateiAuswahl&) override { return {}; }
    QString DateiSpeichern(const Dialoge::DateiAuswahl&) override { return {}; }
    QString OrdnerWählen(const QString&, const QString&) override { return {}; }
    std::optional<quint32> FarbeWählen(quint32) override { return std::nullopt; }

    QStringList texte;

private:
    Dialoge::Dienst* vorher;
};

// Words of the engine's English messages that must not reach the user.
bool englisch(const QString& Text) {
    // Compiled once and matched case-insensitively against each collected message, title included.
    static const QRegularExpression wörter(
        "no such|database|malformed|not a |syntax error|constraint|readonly|locked|disk|"
        "out of memory|unable|error",
        QRegularExpression::CaseInsensitiveOption);
    return Text.contains(wörter);
}

class BeschädigteKarteien : public GuiTestBase, public ::testing::WithParamInterface<Fall> {
protected:
    // Starts from a fresh valid card file, adds three cards in boxes 1/1, 2/0 and 0/0, then runs
    // the case's SQL in the same exec call.
    QString bauen(const Fall& F) {
        const QString datei = neueKartei("Kaputt.PW");
        sqlite3* db = nullptr;
        sqlite3_open(datei.toUtf8().constData(), &db);
        // PWTEXT is registered on this connection so that statements touching columns or indexes
        // that name it can run in plain SQLite.
        sqlite3_create_collation(db, "PWTEXT", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     // Compares the shared prefix bytewise; on a tie the shorter
                                     // text sorts first. For example, "ab" against "abc" gives c =
                                     // 0 and 2 − 3 = −1.
                                     const int c = memcmp(a, b, size_t(std::min(n1, n2)));
                                     return c != 0 ? c : n1 - n2;
                                 });
        const QByteArray sql = QByteArray("INSERT INTO Karteikarten (Mutterwort, Fremdwort, "
                                          "\"Fach»\", \"Fach«\") VALUES ('Haus', 'house', 1, 1), "
                                          "('Baum', 'tree', 2, 0), ('Hund', 'dog', 0, 0);") +
                               (F.Sql ? F.Sql : "");
        char* fehler = nullptr;
        // Any SQL error fails the test and prints SQLite's own message, because a case that cannot
        // be built would test nothing.
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &fehler), SQLITE_OK)
            << (fehler ? fehler : "");
        sqlite3_free(fehler);
        sqlite3_close(db);
        // The bytes are changed only after sqlite3_close, so the transformation starts from the
        // complete, flushed file.
        if (F.Bytes) {
            QFile f(datei);
            f.open(QIODevice::ReadOnly);
            const QByteArray neu = F.Bytes(f.readAll());
            f.close();
            // Truncate is needed because several results are shorter than the original (empty,
            // first page, half), and old bytes must not remain behind them.
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(neu);
        }
        return datei;
    }
    // Yields an empty array when the file cannot be opened, so a vanished file also fails the
    // unchanged check.
    static QByteArray inhalt(const QString& Pfad) {
        QFile f(Pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Learns every box with a wrong answer, refills box 1 and enters a card.
    void benutzen(frmPaukwerk* f) {
        // Every 10 ms, closes any modal QDialog with Rejected, because dialogs that bypass the
        // Dialoge service would otherwise block the nested event loops.
        QTimer schließer;
        QObject::connect(&schließer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
        });
        schließer.start(10);
        // Boxes 1 to 5 are tried in turn; a disabled box is skipped, and so is one whose click
        // does not lead into learning mode.
        for (int fach = 1; fach <= 5; ++fach) {
            if (!f->optFach(fach)->isEnabled())
                continue;
            klicken(f, QString("optFach(%1)").arg(fach));
            if (f->Modus() != ModusLernen)
                continue;
            // Focus must be on the answer box before Return is sent, so the wrong answer "falsch"
            // is the one submitted.
            f->rtbTextbox(1)->setFocus();
            f->rtbTextbox(1)->setPlainText("falsch");
            taste(f, Qt::Key_Return);
            // Stopping after each box returns to stop mode, so the next box button is clicked from
            // a known state.
            f->Stoppen();
        }
        if (QAction* auffüllen = aktion(f, "mnuFach1Auffüllen"); auffüllen->isEnabled())
            auffüllen->trigger();
        // Box 0 is the entry box; the card Haus/house duplicates one that bauen inserted.
        if (f->optFach(0)->isEnabled()) {
            klicken(f, "optFach(0)");
            f->rtbTextbox(0)->setPlainText("Haus");
            f->rtbTextbox(1)->setPlainText("house");
            f->rtbTextbox(1)->setFocus();
            taste(f, Qt::Key_Return);
            f->Stoppen();
        }
    }
};

TEST_P(BeschädigteKarteien, ÖffnenUndBenutzenOhneAbsturzMitDeutschenMeldungen) {
    const Fall& fall = GetParam();
    const QString datei = bauen(fall);
    const QByteArray vorher = inhalt(datei);
    // Installed before the window exists, so the messages raised while it opens the file at
    // start-up are already answered and recorded.
    ErsterKnopf antworten;
    // Registers the damaged file as most recently opened, which is what the new main window opens
    // at construction.
    Einstellungen::ZuletztGeöffnetSchreiben(1, datei);
    auto* f = new frmPaukwerk;
    // Reaching stop mode right after construction counts as opened; the else branch expects the
    // locked mode instead.
    const bool offen = f->Modus() == ModusStopp;
    if (fall.Öffnet != Fall::Egal) {
        EXPECT_EQ(offen, fall.Öffnet == Fall::Ja) << antworten.texte.join("\n").toStdString();
    }
    if (offen) {
        benutzen(f);
        EXPECT_EQ(f->Modus(), ModusStopp);
    } else {
        EXPECT_EQ(f->Modus(), ModusGesperrt);
        // The bytes read before the window existed must match, so refusing a file writes nothing
        // to it.
        EXPECT_EQ(inhalt(datei), vorher) << "unchanged when not opened";
        // filter matches substrings, so the short words such as "beschädigt" in the table are
        // enough.
        EXPECT_TRUE(antworten.texte.filter(QString::fromUtf8(fall.Meldung)).size() > 0)
            << antworten.texte.join("\n").toStdString();
    }
    // Runs for every case, opened or not, so no SQLite wording slips through during use either.
    for (const QString& text : std::as_const(antworten.texte))
        EXPECT_FALSE(englisch(text)) << text.left(300).toStdString();
}

// Names each instantiated test after the case's Name rather than its index.
INSTANTIATE_TEST_SUITE_P(Tabelle, BeschädigteKarteien, ::testing::ValuesIn(fälle),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
