// The four readers on every layout, as real Jet files and as SQLite files made here, and the
// faults of sources they must report.
#include "import/Leser.h"
#include "Importdaten.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QDir>
#include <QFile>
#include <algorithm>

using namespace Leser;

namespace {

// Both the expected and the read rows show dates through this, so the two sides are compared as
// identical text.
QString text(const QDateTime& Moment) {
    return Datum::text(Moment);
}

// One row as "mother|foreign|lesson|box»|box«|r»|f»|r«|f«|entered|learned".
QString zeile(const ImportZeile& Z) {
    // Each stored date number is turned back into a moment and then into text, so a mismatch shows
    // up as a readable date rather than a raw number.
    return QStringList{Z.Mutterwort,
                       Z.Fremdwort,
                       Z.Lektion,
                       QString::number(Z.FachVor),
                       QString::number(Z.FachZurück),
                       QString::number(Z.RichtigVor),
                       QString::number(Z.FalschVor),
                       QString::number(Z.RichtigZurück),
                       QString::number(Z.FalschZurück),
                       text(Datum::ausZahl(Z.Eingabedatum)),
                       text(Datum::ausZahl(Z.LetztesLerndatum))}
        .join('|');
}

// What a reader of that layout must make of the eight cards.
QStringList erwartet(int Typ, bool MitLektionen) {
    // Builds the expected rows from the shared fixture cards. Without lessons every card gets
    // "Standardlektion", the name lesen sets as the default lesson.
    QStringList zeilen;
    for (const Fixturkarte& k : fixturkarten()) {
        ImportZeile z;
        z.Mutterwort = k.mutterwort;
        z.Fremdwort = k.fremdwort;
        z.Lektion = MitLektionen ? KapitelPräfixEntfernen(k.lektion) : "Standardlektion";
        z.FachVor = k.fachVor;
        z.RichtigVor = qint16(k.richtigVor);
        z.FalschVor = qint16(k.falschVor);
        // Only the 2004 file and its backup carry the backward box and counters; for every other
        // type those fields keep the defaults of a fresh ImportZeile.
        if (Typ == Version2004 || Typ == Backup2004) {
            z.FachZurück = k.fachZurück;
            z.RichtigZurück = qint16(k.richtigZurück);
            z.FalschZurück = qint16(k.falschZurück);
        }
        // The box files keep the card of box 2 in the file of box 3.
        if (Typ == FachDateien && k.fachVor == 2)
            z.FachVor = 3;
        // Dates go into the same number form the reader produces, and zeile then turns them back
        // into text.
        z.Eingabedatum = Datum::zuZahl(k.eingabe);
        z.LetztesLerndatum = Datum::zuZahl(k.gelernt);
        zeilen << zeile(z);
    }
    // Sorting makes the comparison ignore the order in which a reader yields its rows; zeilen()
    // sorts the read rows the same way.
    zeilen.sort();
    return zeilen;
}

// Test fixture for the readers. Every read uses "Standardlektion" as the default lesson, and the
// progress calls of all reads in one test are counted in fortschritte.
class Lesen : public OffeneKarteiTest {
protected:
    // Goes through the import window's dispatch by filter index. Each progress report must lie
    // between 0 and 100.
    Leseergebnis lesen(int Typ, const QString& Datei, bool Tauschen = false) {
        Lesevorgang vorgang;
        vorgang.Tauschen = Tauschen;
        vorgang.Standardlektion = "Standardlektion";
        vorgang.Fortschritt = [this](double Prozent, bool) {
            EXPECT_GE(Prozent, 0);
            EXPECT_LE(Prozent, 100);
            ++fortschritte;
        };
        return ÖffnenPerFilterIndex(Typ, Datei, vorgang);
    }
    static QStringList zeilen(const Leseergebnis& E) {
        QStringList z;
        for (const ImportZeile& i : E.Zeilen)
            z << zeile(i);
        z.sort();
        return z;
    }
    // A copy of the box files in the temporary folder, one of them replaced.
    QString fachdateien(int Fach = -1, const QByteArray& Inhalt = {}) {
        // Copies each fixture file whose name has one character in place of the box number. With
        // Fach -1 the copies stay unchanged; otherwise that box's file is then rewritten with
        // Inhalt.
        for (const QString& name : QDir(fixtur("")).entryList({"Franzoesisch-Fach-?.PW"}))
            QFile::copy(fixtur(name), pfad(name));
        if (Fach >= 0)
            datei(QString("Franzoesisch-Fach-%1.PW").arg(Fach), Inhalt);
        // Only box 5's path is handed over. The reader finds the whole set from it, as the status
        // text naming "Franzoesisch-Fach-Dateien" shows.
        return pfad("Franzoesisch-Fach-5.PW");
    }
    int fortschritte = 0;
};

// Each of the eight layouts is read twice, once from the Jet fixture and once from an SQLite file
// built here in the same layout, and both reads must give identical rows.
TEST_F(Lesen, JederLeserAufJetUndSqlite) {
    const struct {
        int typ;
        const char* jet;
        Layout layout;
        bool mitLektionen;
        const char* status;
    } fälle[] = {
        {Version2004, "Franzoesisch-aktuell.PW", Layout::Aktuell, true,
         "In Franzoesisch-aktuell.PW sind 8 Karteikarten"},
        {Version2004, "Franzoesisch-aktuell-Access2003.PW", Layout::Aktuell, true,
         "In Franzoesisch-aktuell-Access2003.PW sind 8 Karteikarten"},
        {Version2004, "Franzoesisch-2004.PW", Layout::V2004, true,
         "In Franzoesisch-2004.PW sind 8 Karteikarten"},
        {Backup2004, "Franzoesisch-2004.bac", Layout::V2004, true,
         "In Franzoesisch-2004.bac sind 8 Karteikarten"},
        {Version2004, "Franzoesisch-2004-ohne-Lektionen.PW", Layout::V2004OhneLektionen, false,
         "In Franzoesisch-2004-ohne-Lektionen.PW sind 8 Karteikarten"},
        {Version2003, "Franzoesisch-2003.PW", Layout::V2003, false,
         "In Franzoesisch-2003.PW sind 8 Karteikarten"},
        {Backup2003, "Franzoesisch-2003.bac", Layout::Backup2003, false,
         "In Franzoesisch-2003.bac sind 8 Karteikarten"},
        {Version2002, "Franzoesisch-2002.PW", Layout::V2002, false,
         "In Franzoesisch-2002.PW sind 8 Karteikarten"},
    };
    for (const auto& fall : fälle) {
        for (const bool jet : {true, false}) {
            SCOPED_TRACE(std::string(fall.jet) + (jet ? " (Jet)" : " (SQLite)"));
            QString datei = fixtur(fall.jet);
            if (!jet) {
                datei = pfad(fall.jet);
                // Any file left under that name is removed first, so the SQLite source is built
                // from scratch.
                QFile::remove(datei);
                sqliteQuelleAnlegen(datei, fall.layout);
            }
            const Leseergebnis e = lesen(fall.typ, datei);
            EXPECT_EQ(e.Fehler, "");
            EXPECT_EQ(e.Mängel, QStringList()) << "a good file is not called damaged";
            EXPECT_EQ(e.Status, fall.status);
            EXPECT_EQ(e.QuellKartenAnzahl, 8);
            EXPECT_TRUE(e.EinsZuEins);
            EXPECT_EQ(zeilen(e), erwartet(fall.typ, fall.mitLektionen));
        }
    }
}

// In both box-keyed sources, the 2002 tables and the box files, each row's Teil equals its forward
// box, and the first row's key in an Importliste reads "00001-0".
TEST_F(Lesen, SchlüsselTragenDasFachBeiFachweisenQuellen) {
    const Leseergebnis tabellen = lesen(Version2002, fixtur("Franzoesisch-2002.PW"));
    const Leseergebnis dateien = lesen(FachDateien, fachdateien());
    ASSERT_EQ(dateien.Fehler, "");
    EXPECT_EQ(dateien.Status, "Die Franzoesisch-Fach-Dateien enthalten insgesamt 8 Karteikarten");
    EXPECT_EQ(zeilen(dateien), erwartet(FachDateien, false));
    for (const Leseergebnis* e : {&tabellen, &dateien}) {
        for (const ImportZeile& z : e->Zeilen)
            EXPECT_EQ(z.Teil, z.FachVor);
        Importliste liste;
        liste.ZeilenSetzen(e->Zeilen);
        EXPECT_EQ(liste.Text(0, Importliste::Schlüssel), "00001-0");
    }
    // The count covers both reads above.
    EXPECT_GT(fortschritte, 0);
}

// After the swap the first card has its two sides exchanged, while its forward box 2 and right
// count 3 are still read from the forward direction.
TEST_F(Lesen, TauschenWechseltNurDieSeiten) {
    const Leseergebnis e = lesen(Version2004, fixtur("Franzoesisch-aktuell.PW"), true);
    ASSERT_EQ(e.Zeilen.size(), 8u);
    const ImportZeile& haus = e.Zeilen[0];
    EXPECT_EQ(haus.Mutterwort, "house; building");
    EXPECT_EQ(haus.Fremdwort, "Haus; Gebäude (Bauwerk)");
    EXPECT_EQ(haus.FachVor, 2);
    EXPECT_EQ(haus.RichtigVor, 3);
}

// A card in box 88 clears EinsZuEins but is neither an error nor dropped: all 8 rows are still
// read. Each layout sets that box through its own table and column.
TEST_F(Lesen, Fach88SperrtEinsZuEins) {
    for (const Layout layout : {Layout::Aktuell, Layout::V2003}) {
        const QString datei = pfad(QString("f88-%1.PW").arg(int(layout)));
        sqliteQuelleAnlegen(datei, layout,
                            layout == Layout::Aktuell
                                ? "UPDATE Karteikarten SET \"Fach»\" = 88 WHERE Nr = 3"
                                : "UPDATE VokabelTabelle SET Fachnummer = 88 WHERE KeyNr = 3");
        const Leseergebnis e = lesen(layout == Layout::Aktuell ? Version2004 : Version2003, datei);
        EXPECT_EQ(e.Fehler, "");
        EXPECT_FALSE(e.EinsZuEins);
        EXPECT_EQ(e.Zeilen.size(), 8u);
    }
}

// Each case either rewrites box 5 or alters a current-layout SQLite file. Box 5 originally holds
// two of the eight cards, so the other boxes give 6 rows. A bad first line keeps those 6, and a
// bad second line after one good line keeps 7. The SQLite cases keep the cards numbered before the
// faulty one: 3 before card 4, 1 before card 2, and none when a column or table is missing.
TEST_F(Lesen, FehlerhafteQuellenWerdenGemeldetUndBisDahinGeleseneZeilenBleiben) {
    const QByteArray gut = "\"eins\",\"one\",#2004-01-01 10:00:00#,#2004-01-02#,1,0\r\n";
    const struct {
        const char* name;
        QByteArray fachdatei; // replaces the file of box 5 (read after boxes 0, 1, 3, 4)
        const char* sqlZusatz;
        int zeilen;
        const char* fehler;
    } fälle[] = {
        {"zerbrochene Zeile", gut + "\"zwei\",\"two\",#2004-01-01#\r\n", nullptr, 7,
         "Franzoesisch-Fach-5.PW, Zeile 2: Die Karteikarte hat weniger als sechs Felder."},
        {"offenes Anführungszeichen", gut + "\"zwei,\"two\",#2004-01-01#,#2004-01-01#,1,1", nullptr,
         7, "Franzoesisch-Fach-5.PW, Zeile 2: Nach einem Feld steht 't'."},
        {"Datum", "\"x\",\"y\",#31.02.2004#,#2004-01-01#,0,0\r\n", nullptr, 6,
         "Franzoesisch-Fach-5.PW, Zeile 1: Das Datum in 'Eingabedatum' (31.02.2004) ist kein "
         "gültiges Datum."},
        {"Zähler", gut + "\"x\",\"y\",#2004-01-01#,#2004-01-01#,70000,0\r\n", nullptr, 7,
         "Franzoesisch-Fach-5.PW, Zeile 2: Der Wert in 'Richtig' (70000) liegt außerhalb des "
         "gültigen Bereichs 0 bis 32767."},
        {"Datum als Text",
         {},
         "UPDATE Karteikarten SET Eingabedatum = 'gestern' WHERE Nr = 4",
         3,
         "Karteikarte 4 in 'Karteikarten': Das Datum in 'Eingabedatum' (gestern) ist kein "
         "gültiges Datum."},
        {"Zähler negativ",
         {},
         "UPDATE Karteikarten SET \"Falsch«\" = -1 WHERE Nr = 2",
         1,
         "Karteikarte 2 in 'Karteikarten': Der Wert in 'Falsch«' (-1) liegt außerhalb des "
         "gültigen Bereichs 0 bis 32767."},
        {"Spalte fehlt",
         {},
         "ALTER TABLE Karteikarten DROP COLUMN \"Richtig«\"",
         0,
         "Die Spalte 'Richtig«' fehlt in der Tabelle 'Karteikarten'."},
        {"Tabelle fehlt",
         {},
         "DROP TABLE Karteikarten",
         0,
         "Die Tabelle 'Karteikarten' ist in der Datei nicht vorhanden."},
    };
    // Counts up so that each SQLite case writes its own file.
    int nr = 0;
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        Leseergebnis e;
        if (fall.sqlZusatz) {
            const QString datei = pfad(QString("kaputt%1.PW").arg(++nr));
            sqliteQuelleAnlegen(datei, Layout::Aktuell, fall.sqlZusatz);
            e = lesen(Version2004, datei);
        } else {
            e = lesen(FachDateien, fachdateien(5, fall.fachdatei));
        }
        EXPECT_EQ(e.Fehler, fall.fehler);
        EXPECT_EQ(int(e.Zeilen.size()), fall.zeilen);
    }
}

// Box 0 is read first, so its card is row 0. In box files the first field becomes the foreign
// word.
TEST_F(Lesen, FachdateiMitAnführungszeichenErsatzUndOhneDaten) {
    // "¨" stands for a double quote; #NULL# dates: entered now, never learned.
    const QString datei = fachdateien(0, QByteArray("\"la rue \xA8principale\xA8\",\"Stra\xDF"
                                                    "e\",#NULL#,#NULL#,0,0\r\n"));
    const Leseergebnis e = lesen(FachDateien, datei);
    ASSERT_EQ(e.Fehler, "");
    ASSERT_FALSE(e.Zeilen.empty());
    EXPECT_EQ(e.Zeilen[0].Fremdwort, "la rue \"principale\"");
    EXPECT_EQ(e.Zeilen[0].Mutterwort, "Straße");
    EXPECT_EQ(e.Zeilen[0].Eingabedatum, Datum::zuZahl(testMoment()));
    EXPECT_EQ(e.Zeilen[0].LetztesLerndatum, e.Zeilen[0].Eingabedatum);
}

// A missing set of box files is not an error. It gives zero cards, and the status names the set by
// the part of the file name before "-Fach-".
TEST_F(Lesen, FehlendeFachdateienErgebenNull) {
    const Leseergebnis e = lesen(FachDateien, pfad("Nichts-Fach-3.PW"));
    EXPECT_EQ(e.Fehler, "");
    EXPECT_EQ(e.Status, "Die Nichts-Fach-Dateien enthalten insgesamt 0 Karteikarten");
    EXPECT_TRUE(e.Zeilen.empty());
}

// The cases show the prefix rule: it is case-sensitive, repeated prefixes are all removed, nothing
// may remain after it, and not every range counts ("1-9" and "111-120" stay).
TEST(KapitelPräfix, WirdEntfernt) {
    const std::pair<const char*, const char*> fälle[] = {
        {"Lektion 1-10\\Verben", "Verben"},
        {"Lektion 11-20\\Verben", "Verben"},
        {"Lektion 101-110\\Zahlen", "Zahlen"},
        {"Lektion 111-120\\Zahlen", "Lektion 111-120\\Zahlen"},
        {"lektion 1-10\\Verben", "lektion 1-10\\Verben"},
        {"Lektion 1-10\\Lektion 11-20\\x", "x"},
        {"Lektion 1-10\\", ""},
        {"Lektion 1-9\\Verben", "Lektion 1-9\\Verben"},
    };
    for (const auto& [ein, aus] : fälle)
        EXPECT_EQ(KapitelPräfixEntfernen(ein), aus) << ein;
}

} // namespace
