/*
 * Exercises clsDatenbank on real files: opening and closing with DBState, version checks by table
 * layout, bad and locked files, error reports, file names, row-set movement and search, bound
 * values, and writing back through RSOpen. A failing call is expected to set AktionFehlgeschlagen
 * and AktionFehlermeldung. Where messages are enabled, it also shows exactly one Stopp message. A
 * later successful call clears the flag but keeps the last error text. ScriptedDialoge records
 * each message shown, and ok() is called before each step expected to show one.
 */
#include "cardfile/clsDatenbank.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// The fixture adds nothing of its own. The file helpers neueKartei, pfad and datei come from
// TestUmgebung.
class clsDatenbankTest : public TestUmgebung {};

// A SHA-256 of the whole file, compared before and after to show the read-only card file stayed
// the same byte for byte.
QByteArray prüfsumme(const QString& datei) {
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A copy of the template opens with DBState 1 and passes the 2004B and 2004 checks but not 2003.
// It holds 8 boxes, one lesson Nr 100 with Wert True, and no cards.
TEST_F(clsDatenbankTest, VorlageIstAktuelleVersion) {
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    EXPECT_EQ(db.DBState(), 1);
    EXPECT_TRUE(db.AufVer2004BTesten());
    EXPECT_TRUE(db.AufVer2004Testen());
    EXPECT_FALSE(db.AufVer2003Testen());
    EXPECT_EQ(db.SelectCount("Karteikarten"), 0);
    EXPECT_EQ(db.SelectCount("Lernzeiten"), 0);
    EXPECT_EQ(db.SelectCount("Fächer"), 8);
    EXPECT_EQ(db.SelectCount("Lektionen", "Nr = 100 AND Wert = True"), 1);
    // The next lesson gets Nr 101, continuing from the template's 100.
    db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Neu')");
    EXPECT_EQ(db.SelectCount("Lektionen", "Nr = 101"), 1);
    db.DBClose();
    // Closing sets DBState back to 0.
    EXPECT_EQ(db.DBState(), 0);
}

// Versions are told apart by which tables and columns exist, built here by hand in an empty file.
TEST_F(clsDatenbankTest, VersionenNachTabellen) {
    clsDatenbank db;
    // Fächer without Lektionen, with both box columns: version 2004, not current.
    ASSERT_TRUE(db.DBOpen(datei("alt.PW", {}), false));
    db.Execute("CREATE TABLE Fächer (Fachnummer INTEGER, Fachname TEXT)");
    db.Execute("CREATE TABLE Karteikarten (Nr INTEGER, \"Fach»\" INTEGER, \"Fach«\" INTEGER)");
    EXPECT_FALSE(db.AufVer2004BTesten());
    EXPECT_TRUE(db.AufVer2004Testen());
    // A table named VokabelTabelle, here with one arbitrary column, is enough for
    // AufVer2003Testen.
    db.Execute("CREATE TABLE VokabelTabelle (x)");
    EXPECT_TRUE(db.AufVer2003Testen());
    EXPECT_FALSE(db.AktionFehlgeschlagen());
}

// Missing paths, folders, plain text, empty files and truncated files must all return a result
// without crashing. None may pass as the current version, and none may count as both 2004 and
// 2003.
TEST_F(clsDatenbankTest, SchlechteDateienÖffnenOhneAbsturz) {
    QByteArray vorlage;
    {
        QFile f(neueKartei("Ganz.PW"));
        f.open(QIODevice::ReadOnly);
        vorlage = f.readAll();
    }
    QDir().mkpath(pfad("Ordner.PW"));
    const struct {
        QString datei;
        std::optional<bool> öffnet; // empty: either, as long as it is no current card file
    } fälle[] = {
        {pfad("fehlt.PW"), false},
        {pfad("Ordner.PW"), false},
        {datei("text.PW", "Vokabeln\nHaus;house\n"), false},
        {datei("leer.PW", {}), true},
        {datei("halb.PW", vorlage.left(vorlage.size() / 3)), std::nullopt},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei.toStdString());
        clsDatenbank db;
        const bool offen = db.DBOpen(fall.datei, false);
        // For the truncated copy either result is accepted.
        if (fall.öffnet) {
            EXPECT_EQ(offen, *fall.öffnet);
        }
        // Every failed open must leave an error text behind.
        if (!offen) {
            EXPECT_FALSE(db.AktionFehlermeldung().isEmpty());
        }
        EXPECT_FALSE(db.AufVer2004BTesten());
        EXPECT_FALSE(db.AufVer2004Testen() && db.AufVer2003Testen());
    }
    // fehlt.PW was opened in the loop, and that attempt must not have created it.
    EXPECT_FALSE(QFileInfo::exists(pfad("fehlt.PW"))) << "DBOpen must not create a file";
}

// With false, DBOpen fails quietly. With true, it shows one Stopp message whose text equals
// AktionFehlermeldung.
TEST_F(clsDatenbankTest, MeldungNurWennGewünscht) {
    ScriptedDialoge dialoge;
    clsDatenbank db;
    EXPECT_FALSE(db.DBOpen(pfad("fehlt.PW"), false));
    // No answer was prepared and no message appeared.
    EXPECT_TRUE(dialoge.aufrufe().empty());
    dialoge.ok();
    EXPECT_FALSE(db.DBOpen(pfad("fehlt.PW"), true));
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
    EXPECT_EQ(dialoge.aufrufe()[0].text, db.AktionFehlermeldung());
}

TEST_F(clsDatenbankTest, FehlerWerdenEinmalGemeldet) {
    ScriptedDialoge dialoge;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    // TabelleVorhanden answers false for a missing table, with neither a message nor the failure
    // flag.
    EXPECT_FALSE(db.TabelleVorhanden("Gibtsnicht"));
    EXPECT_TRUE(dialoge.aufrufe().empty());
    EXPECT_FALSE(db.AktionFehlgeschlagen());

    dialoge.ok();
    // SelectCount on a missing table returns 0, sets the flag and shows one message that names the
    // table.
    EXPECT_EQ(db.SelectCount("Gibtsnicht"), 0);
    EXPECT_TRUE(db.AktionFehlgeschlagen());
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].titel, "Paukwerk");
    EXPECT_EQ(dialoge.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
    EXPECT_TRUE(dialoge.aufrufe()[0].text.contains("Gibtsnicht"));

    dialoge.ok();
    // A syntax error makes Execute return nullptr.
    EXPECT_EQ(db.Execute("SELEKT * FROM Karteikarten"), nullptr);
    EXPECT_TRUE(db.AktionFehlgeschlagen());
    // A successful RSOpen clears the failure flag.
    EXPECT_NE(db.RSOpen("SELECT * FROM Karteikarten"), nullptr);
    EXPECT_FALSE(db.AktionFehlgeschlagen());
    EXPECT_FALSE(db.AktionFehlermeldung().isEmpty()) << "the last error text is kept";

    // A second statement behind the first is refused, not run.
    dialoge.ok();
    // The statement is refused as a whole, so the DROP never runs and Karteikarten still exists.
    EXPECT_EQ(db.Execute("SELECT 1; DROP TABLE Karteikarten"), nullptr);
    EXPECT_TRUE(db.TabelleVorhanden("Karteikarten"));
}

// The common engine failures reach the user as German sentences; the engine's own words are
// kept for the details only.
TEST_F(clsDatenbankTest, HäufigeFehlerAufDeutschMitDenWortenDerEngineAlsDetails) {
    // 8192 bytes of x make a file the engine cannot read as a database.
    const QString kaputt = datei("Kaputt.PW", QByteArray(8192, 'x'));
    const struct {
        const char* fall;
        std::function<void(clsDatenbank&)> auslösen;
        QString text;
        const char* engine;
    } fälle[] = {
        {"keine Datenbank", [&](clsDatenbank& db) { db.DBOpen(kaputt, true); },
         "Die Datei ist keine Kartei oder sie ist beschädigt.", "file is not a database"},
        {"schreibgeschützt",
         [](clsDatenbank& db) {
             // query_only makes the following DELETE fail as a readonly write.
             db.Execute("PRAGMA query_only = 1");
             db.Execute("DELETE FROM Lektionen");
         },
         "Die Kartei ist schreibgeschützt; die Änderung wurde nicht gespeichert.", "readonly"},
        {"voll",
         [](clsDatenbank& db) {
             // Capping the page count at the current size leaves no room for the 200000-character
             // text that hex(zeroblob(100000)) produces.
             const qint64 seiten = db.Execute("PRAGMA page_count")->value(0).toLongLong();
             db.Execute("PRAGMA max_page_count = " + QString::number(seiten));
             db.Execute("INSERT INTO Karteikarten (Mutterwort) VALUES (hex(zeroblob(100000)))");
         },
         "Der Datenträger ist voll; die Änderung wurde nicht gespeichert.", "full"},
        {"doppelt",
         [](clsDatenbank& db) {
             // The second insert for the same day breaks the uniqueness of Lerntag.
             db.Execute("INSERT INTO Lernzeiten (Lerntag) VALUES ('16.12.2026')");
             db.Execute("INSERT INTO Lernzeiten (Lerntag) VALUES ('16.12.2026')");
         },
         "Ein Eintrag mit diesem Wert ist in der Kartei schon vorhanden; die Änderung wurde "
         "nicht gespeichert.",
         "UNIQUE constraint failed: Lernzeiten.Lerntag"},
        {"Wert fehlt",
         [](clsDatenbank& db) { db.Execute("INSERT INTO Lernzeiten (Lerntag) VALUES (NULL)"); },
         "Ein nötiger Wert fehlt; die Änderung wurde nicht gespeichert.",
         "NOT NULL constraint failed"},
    };
    // Each case gets its own file and connection, so one case's state cannot leak into the next.
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.fall);
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(neueKartei(), true));
        ScriptedDialoge dialoge;
        dialoge.ok();
        fall.auslösen(db);
        // Each failure produces one message: the German sentence is its text, and the engine's
        // words appear only in the details.
        ASSERT_EQ(dialoge.aufrufe().size(), 1u);
        EXPECT_EQ(dialoge.aufrufe()[0].text, fall.text);
        EXPECT_EQ(dialoge.aufrufe()[0].symbol, Dialoge::Symbol::Stopp);
        EXPECT_TRUE(dialoge.aufrufe()[0].details.contains(fall.engine))
            << dialoge.aufrufe()[0].details.toStdString();
        // AktionFehlermeldung holds the German sentence too, not the engine's text.
        EXPECT_EQ(db.AktionFehlermeldung(), fall.text);
    }
}

// The file is readable by its owner only. It still opens and is recognised, but the insert fails
// with a schreibgeschützt message, and the checksum after closing equals the one before.
TEST_F(clsDatenbankTest, SchreibgeschützteKarteiBleibtUnverändert) {
    const QString kartei = neueKartei();
    QFile(kartei).setPermissions(QFile::ReadOwner);
    const QByteArray vorher = prüfsumme(kartei);
    ScriptedDialoge dialoge;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(kartei, true));
    EXPECT_TRUE(db.AufVer2004BTesten());
    dialoge.ok();
    db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES "
               "('Haus', 'house', 100)");
    EXPECT_TRUE(db.AktionFehlgeschlagen());
    EXPECT_TRUE(db.AktionFehlermeldung().contains("schreibgeschützt"));
    db.DBClose();
    EXPECT_EQ(prüfsumme(kartei), vorher);
}

// Another program holds the file: after the busy wait the user reads why, and later it works.
TEST_F(clsDatenbankTest, GesperrteKarteiWirdGemeldet) {
    const QString kartei = neueKartei();
    clsDatenbank anderer, db;
    ASSERT_TRUE(db.DBOpen(kartei, false));
    ASSERT_TRUE(anderer.DBOpen(kartei, false));
    // An exclusive transaction with a pending DELETE keeps db from reading until the ROLLBACK.
    anderer.Execute("BEGIN EXCLUSIVE");
    anderer.Execute("DELETE FROM Lektionen");
    ScriptedDialoge dialoge;
    dialoge.ok();
    // db reads 0 after giving up, and its message says the file is gesperrt.
    EXPECT_EQ(db.SelectCount("Lektionen"), 0);
    EXPECT_TRUE(db.AktionFehlgeschlagen());
    EXPECT_TRUE(db.AktionFehlermeldung().contains("gesperrt"));
    // After the ROLLBACK the lesson is still there, and the same count returns 1 with the flag
    // cleared.
    anderer.Execute("ROLLBACK");
    EXPECT_EQ(db.SelectCount("Lektionen"), 1);
    EXPECT_FALSE(db.AktionFehlgeschlagen());
}

// What another connection stores is noticed once; the connection's own writes are not.
TEST_F(clsDatenbankTest, ÄnderungenAndererVerbindungenWerdenBemerkt) {
    const QString kartei = neueKartei();
    clsDatenbank anderer, db;
    ASSERT_TRUE(db.DBOpen(kartei, false));
    ASSERT_TRUE(anderer.DBOpen(kartei, false));
    EXPECT_FALSE(db.AndersWoGeändert());
    db.Execute("UPDATE Lektionen SET Wert = 0");
    // db's own update is not reported.
    EXPECT_FALSE(db.AndersWoGeändert());
    anderer.Execute("UPDATE Lektionen SET Wert = -1");
    // The first call after the other connection's write reports it, and the next call does not, so
    // each change is reported once.
    EXPECT_TRUE(db.AndersWoGeändert());
    EXPECT_FALSE(db.AndersWoGeändert());
    // anderer in turn sees db's earlier update, which it had not yet been told of.
    EXPECT_TRUE(anderer.AndersWoGeändert());
    db.DBClose();
    EXPECT_FALSE(db.AndersWoGeändert()) << "no file open";
}

// The folder name contains a dot, so only the file's own extension may be cut. A file without an
// extension gives the same name either way.
TEST_F(clsDatenbankTest, DateinameInAllenFormen) {
    const QString ordner = pfad("Kar.tei");
    QDir().mkpath(ordner);
    QFile::copy(neueKartei(), ordner + "/Englisch.PW");
    QFile::copy(neueKartei(), ordner + "/Latein");
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(ordner + "/Englisch.PW", false));
    EXPECT_EQ(db.Datei(false, false), "Englisch");
    EXPECT_EQ(db.Datei(false, true), "Englisch.PW");
    EXPECT_EQ(db.Datei(true, false), ordner + "/Englisch");
    EXPECT_EQ(db.Datei(true, true), ordner + "/Englisch.PW");
    ASSERT_TRUE(db.DBOpen(ordner + "/Latein", false));
    EXPECT_EQ(db.Datei(false, false), "Latein");
    EXPECT_EQ(db.Datei(false, true), "Latein");
    EXPECT_EQ(db.Datei(true, false), ordner + "/Latein");
}

TEST_F(clsDatenbankTest, ZeilenmengeBewegenUndSuchen) {
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), false));
    auto rs = db.Execute("SELECT * FROM Fächer ORDER BY Fachnummer");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 8);
    EXPECT_EQ(rs->columnName(1), "Fachname");
    // Row-set positions count from 1, and 0 means past the end.
    EXPECT_EQ(rs->absolutePosition(), 1);
    EXPECT_EQ(rs->value("Fachname").toString(), "Eingabefach");
    rs->moveNext();
    EXPECT_EQ(rs->value(0).toInt(), 1);
    rs->moveLast();
    // Column names match without regard to case.
    EXPECT_EQ(rs->value("fachnummer").toInt(), 11);
    EXPECT_EQ(rs->absolutePosition(), 8);
    rs->moveNext();
    // Moving past the last row sets eof and position 0.
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->absolutePosition(), 0);
    // find also reaches rows before the current one, and text comparison ignores case.
    EXPECT_TRUE(rs->find("Fachname = 'lexikon'"));
    EXPECT_EQ(rs->value("Fachnummer").toInt(), 6);
    EXPECT_TRUE(rs->find("Fachnummer = 3"));
    EXPECT_EQ(rs->absolutePosition(), 4);
    // A criterion that no row meets still returns true here but leaves the set at eof. The
    // position, not the return value, tells whether a row was found.
    EXPECT_TRUE(rs->find("Fachname = 'Keins'"));
    EXPECT_TRUE(rs->eof());
    rs->close();
    EXPECT_FALSE(rs->isOpen());
    // A closed set is no longer open and counts no rows.
    EXPECT_EQ(rs->recordCount(), 0);
}

// Each text, with its quotes doubled, must come back exactly. This includes one shaped like a
// second statement and one of 2000 ä characters.
TEST_F(clsDatenbankTest, TexteMitAnführungszeichenUnverändert) {
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), false));
    const QStringList texte{"l'eau",
                            "O'Neill",
                            "''",
                            "'; DROP TABLE Karteikarten; --",
                            "Straße [Anm.] (für \"alle\")",
                            QString(2000, QChar(0x00E4))};
    for (const QString& text : texte) {
        // replace works in place, so it acts on a copy and text stays intact for the comparison.
        QString sql = text;
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('" +
                   sql.replace("'", "''") + "', 'x', 100)");
        ASSERT_FALSE(db.AktionFehlgeschlagen()) << text.toStdString();
        auto rs = db.Execute("SELECT TOP 1 Mutterwort FROM Karteikarten ORDER BY Nr DESC");
        EXPECT_EQ(rs->value(0).toString(), text);
    }
    EXPECT_EQ(db.SelectCount("Karteikarten"), texte.size());
}

// Bound values never become statement text; the kept statement takes new values each run, and
// values that do not fit its marks are refused with a message instead of running half bound.
TEST_F(clsDatenbankTest, WerteWerdenGebunden) {
    ScriptedDialoge dialoge;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    const QString böse = "l'eau'); DROP TABLE Karteikarten; --";
    const QString einfügen =
        "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES (?, ?, 100)";
    // The ? marks take the values in order, and QVariant() binds NULL, as the IS NULL count below
    // confirms.
    ASSERT_NE(db.Execute(einfügen, {böse, "x"}), nullptr);
    ASSERT_NE(db.Execute(einfügen, {"Haus", QVariant()}), nullptr);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort = ?", {böse}), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort = ?", {"Haus"}), 1);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Mutterwort = ?", {"Baum"}), 0);
    EXPECT_EQ(db.SelectCount("Karteikarten", "Fremdwort IS NULL"), 1);

    // One value and three values for two marks are both refused with the same message and nothing
    // runs. The two cards inserted above stay the only ones.
    for (const QVariantList& werte : {QVariantList{1}, QVariantList{1, 2, 3}}) {
        dialoge.ok();
        EXPECT_EQ(db.Execute("SELECT * FROM Karteikarten WHERE Nr = ? AND Nr = ?", werte), nullptr);
        EXPECT_TRUE(db.AktionFehlgeschlagen());
        ASSERT_FALSE(dialoge.aufrufe().empty());
        EXPECT_EQ(dialoge.aufrufe().back().text,
                  "Die Anzahl der Werte passt nicht zur SQL-Anweisung.");
    }
    EXPECT_EQ(db.SelectCount("Karteikarten"), 2);
}

// RSOpen over the Auflisten» view gives a writable set. setValue updates both the current row and
// the base table.
TEST_F(clsDatenbankTest, RSOpenSchreibtZurück) {
    ScriptedDialoge dialoge;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('Haus', "
               "'house', 100)");
    auto rs = db.RSOpen("SELECT * FROM Auflisten» ORDER BY Nr");
    ASSERT_TRUE(rs && rs->isWritable());
    EXPECT_TRUE(rs->setValue("Fremdwort", "home"));
    EXPECT_EQ(rs->value("Fremdwort").toString(), "home");
    EXPECT_EQ(db.Execute("SELECT Fremdwort FROM Karteikarten")->value(0).toString(), "home");

    // Read-only row sets and computed columns refuse with a message.
    auto nurLesen = db.Execute("SELECT * FROM Karteikarten");
    dialoge.ok();
    // A set from Execute is read-only, so setValue returns false after a message.
    EXPECT_FALSE(nurLesen->setValue("Fremdwort", "x"));
    auto berechnet = db.RSOpen("SELECT Nr, Mutterwort || '!' AS Text FROM Karteikarten");
    dialoge.ok();
    // A computed column has no base column to write to.
    EXPECT_FALSE(berechnet->setValue("Text", "x"));
    // After the file was closed, writing fails cleanly.
    db.DBClose();
    dialoge.ok();
    // After DBClose, setValue fails and the value already read stays home.
    EXPECT_FALSE(rs->setValue("Fremdwort", "y"));
    EXPECT_EQ(rs->value("Fremdwort").toString(), "home");
}

// Rows are kept as the engine delivered them and decoded only when asked for: each value must
// come back as the same type and value as before, whatever the file holds, however many rows
// and long texts there are, and after the same statement ran again on changed rows.
TEST_F(clsDatenbankTest, ZeilenmengeGibtJedenWertUnverändertZurück) {
    ScriptedDialoge dialoge;
    clsDatenbank db;
    ASSERT_TRUE(db.DBOpen(neueKartei(), true));
    // Wert has no declared type, so each row keeps the type its value was given.
    db.Execute("CREATE TABLE Werte (Nr INTEGER PRIMARY KEY, Wert)");
    struct Fall {
        const char* sql;
        QVariant erwartet;
    };
    // Integers must read back as qlonglong, reals as double, texts as QString and blobs as
    // QByteArray. Texts with embedded zeros or invalid UTF-8 must match what QString::fromUtf8
    // makes of the same bytes.
    const Fall fälle[] = {
        {"NULL", QVariant()},
        {"''", QString("")},
        {"9223372036854775807", QVariant(qlonglong(9223372036854775807LL))},
        {"-1", QVariant(qlonglong(-1))},
        {"46372.520833333336", QVariant(46372.520833333336)},
        {"0.1", QVariant(0.1)},
        {"CAST(X'61006200' AS TEXT)", QString::fromUtf8("a\0b\0", 4)},
        {"CAST(X'C328FF61' AS TEXT)", QString::fromUtf8("\xC3\x28\xFF\x61", 4)},
        {"X'00FF'", QByteArray("\x00\xFF", 2)},
        {"'Straße für ''alle'''", QString("Straße für 'alle'")},
    };
    for (const Fall& f : fälle)
        db.Execute(QString("INSERT INTO Werte (Wert) VALUES (%1)").arg(f.sql));
    const QString hundertWörter = QStringList(100, "Wort (mit) [Klammer]/\"Zitat\"").join(' ');
    db.Execute("INSERT INTO Werte (Wert) VALUES (?)", {hundertWörter});
    auto rs = db.Execute("SELECT Wert FROM Werte ORDER BY Nr");
    ASSERT_TRUE(rs);
    for (const Fall& f : fälle) {
        EXPECT_EQ(rs->value(0).typeId(), f.erwartet.typeId()) << f.sql;
        EXPECT_EQ(rs->value(0), f.erwartet) << f.sql;
        // An empty text must stay a non-null string, unlike NULL.
        EXPECT_EQ(rs->value(0).toString().isNull(), f.erwartet.toString().isNull()) << f.sql;
        rs->moveNext();
    }
    EXPECT_EQ(rs->value(0).toString(), hundertWörter);

    // Many rows with texts of every length, one longer than the blocks they are kept in.
    db.Execute("DELETE FROM Werte");
    // Texts grow to 39 repeats of a row label. Row 500 holds 70000 ß characters, longer than one
    // block.
    const auto text = [](int i) {
        return i == 500 ? QString(70000, QChar(0x00DF))
                        : QString("Zeile %1 äöü ").arg(i).repeated(i % 40);
    };
    for (int i = 0; i < 1000; ++i)
        db.Execute("INSERT INTO Werte (Nr, Wert) VALUES (?, ?)", {i, text(i)});
    const QString alle = "SELECT Nr, Wert FROM Werte ORDER BY Nr";
    auto vorher = db.Execute(alle);
    ASSERT_EQ(vorher->recordCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(vorher->wert(i, 1).toString(), text(i)) << i;
    // The same statement run again on changed rows leaves the rows read before as they were.
    db.Execute("UPDATE Werte SET Wert = 'neu'");
    auto nachher = db.Execute(alle);
    // vorher was read before the UPDATE and must keep its old text, even though the same statement
    // ran again.
    EXPECT_EQ(vorher->wert(999, 1).toString(), text(999));
    EXPECT_EQ(nachher->wert(999, 1).toString(), "neu");

    // A value written back reads back as it was given; the other values of the row stay.
    auto schreibbar = db.RSOpen(alle);
    // Position 3 is the third row, the one with Nr 2.
    schreibbar->setAbsolutePosition(3);
    EXPECT_TRUE(schreibbar->setValue("Wert", 42));
    // The written 42 reads back as an int, as it was given, while a fresh SELECT returns it as
    // qlonglong.
    EXPECT_EQ(schreibbar->value("Wert"), QVariant(42));
    EXPECT_EQ(schreibbar->value("Nr"), QVariant(qlonglong(2)));
    EXPECT_EQ(db.Execute("SELECT Wert FROM Werte WHERE Nr = 2")->value(0), QVariant(qlonglong(42)));
    schreibbar->moveNext();
    // Rows that were not written keep the values read before.
    EXPECT_EQ(schreibbar->value("Wert").toString(), "neu");
    // find sees the written value and lands back on position 3.
    EXPECT_TRUE(schreibbar->find("Wert = 42"));
    EXPECT_EQ(schreibbar->absolutePosition(), 3);
}

} // namespace
