// The reader of foreign vocabulary files: the cleaning of each field, the three layouts of the
// real files, the join with its groups, and the sources it must refuse.
#include "import/FremdLeser.h"
#include "Importdaten.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QFile>

using namespace Leser;

namespace {

// Each pair is a raw field and its cleaned form. Traced on the first: everything after the first
// line break is dropped, the angle brackets go, and the comma becomes a semicolon that keeps the
// space already after it, giving "Haus; Gebäude". The "a<b>c,d,,e" case shows that a comma only
// turns into ";" and that empty pieces stay. A lone LF ends the field as CRLF does, a field that
// starts with a break comes out empty, and tabs are trimmed like spaces.
TEST(FremdFeld, WirdBereinigt) {
    const std::pair<const char*, const char*> fälle[] = {
        {"<Haus, Gebäude>\r\nauch: Bauwerk", "Haus; Gebäude"},
        {"  laufen, rennen \r\n(unregelmäßig)", "laufen; rennen"},
        {"ohne Zeilenende", "ohne Zeilenende"},
        {"nur LF\nNotiz\r\nmehr", "nur LF"},
        {"\r\nnur eine Notiz", ""},
        {" < x > ", "x"},
        {"a<b>c,d,,e", "abc;d;;e"},
        {"\tTabulator\t\r", "Tabulator"},
        {"", ""},
    };
    for (const auto& [ein, aus] : fälle)
        EXPECT_EQ(FremdFeldBereinigen(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

class FremdLesen : public TestUmgebung {
protected:
    // Reads one file with the default lesson set and a progress callback that fails the test for
    // any percentage outside 0 to 100.
    Leseergebnis lesen(const QString& Datei) {
        Lesevorgang vorgang;
        vorgang.Tauschen = true; // has no effect on these files
        vorgang.Standardlektion = "Standardlektion";
        vorgang.Fortschritt = [](double Prozent, bool) {
            EXPECT_GE(Prozent, 0);
            EXPECT_LE(Prozent, 100);
        };
        return FremdDateiEinlesen(Datei, vorgang);
    }
    // Each row as "key|lesson|mother|foreign"; what every row must have besides is checked here.
    static QStringList zeilen(const Leseergebnis& E) {
        QStringList z;
        // Foreign files bring no dates, counters or boxes. Each row is therefore expected with
        // part -1, both boxes 0, all counts zero and this one day as both its entry and its last
        // learning date.
        const double heute = Datum::zuZahl(QDate(2026, 12, 16));
        for (const ImportZeile& i : E.Zeilen) {
            EXPECT_EQ(i.Teil, -1);
            EXPECT_EQ(i.FachVor, 0);
            EXPECT_EQ(i.FachZurück, 0);
            EXPECT_EQ(i.Eingabedatum, heute);
            EXPECT_EQ(i.LetztesLerndatum, heute);
            EXPECT_EQ(i.RichtigVor + i.FalschVor + i.RichtigZurück + i.FalschZurück, 0);
            z << QString::number(i.Nr) + "|" + i.Lektion + "|" + i.Mutterwort + "|" + i.Fremdwort;
        }
        return z;
    }
};

TEST_F(FremdLesen, DieDreiLayoutsDerEchtenDateien) {
    // All three fixtures hold the same five words in the same order. Only the source of the lesson
    // names differs, and the file without groups puts every row into the default lesson.
    const auto erwartet = [](const QString& Gruppe1, const QString& Gruppe2) {
        return QStringList{
            "1|" + Gruppe1 + "|house|Haus; Gebäude", "2|" + Gruppe1 + "|to run|laufen; rennen",
            "3|" + Gruppe2 + "|das Wasser|l'eau", "4|" + Gruppe2 + "|street; road|Straße",
            "5|" + Gruppe1 + "|without line end|ohne Zeilenende"};
    };
    const struct {
        const char* datei;
        QStringList zeilen;
    } fälle[] = {
        {"Vokabeln-Wortschatz.vt2", erwartet("Im Haus", "Reisen")},
        {"Vokabeln-Kapitel.mdb", erwartet("Im Haus", "Reisen")},
        {"Vokabeln-ohne-Gruppen.mdb", erwartet("Standardlektion", "Standardlektion")},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei);
        const Leseergebnis e = lesen(fixtur(fall.datei));
        EXPECT_EQ(e.Fehler, "");
        EXPECT_EQ(zeilen(e), fall.zeilen);
        // QuellKartenAnzahl counts the source's rows, which here equals the number of rows read.
        EXPECT_EQ(e.QuellKartenAnzahl, 5);
        EXPECT_EQ(e.Status, "5 Karteikarten in " + QString(fall.datei));
        EXPECT_TRUE(e.EinsZuEins);
        // Kept open for the lesson merge.
        EXPECT_TRUE(e.Quelle);
    }
    // The filter is a run of name|pattern pairs, and every pair, the last one too, is closed by a
    // bar.
    EXPECT_EQ(FremdDateifilter(),
              "Alle Dateien (*.*)|*.*|Vokabeldateien (*.vt2)|*.vt2|Access-Dateien (*.mdb)|*.mdb|");
}

TEST_F(FremdLesen, NurWörterMitGruppeUndJedeGleichnamigeGruppe) {
    const QString datei = pfad("Gruppen.vt2");
    // Wortschatz wins over Kapitel; group 2 is there twice, group 9 not at all.
    sqliteDatei(datei, "CREATE TABLE Voc (Wort, Bedeutung, Wortschatz_Nr, Kapitel_Nr);"
                       "CREATE TABLE Wortschatz (Nr, Wortschatz);"
                       "CREATE TABLE Kapitel (Nr, Kapitel);"
                       "INSERT INTO Wortschatz VALUES (1, 'Tiere'), (2, 'Zahlen'), (2, 'Ziffern'),"
                       " (4, 'Lektion 1-10\\');"
                       "INSERT INTO Kapitel VALUES (1, 'Kapitel eins');"
                       "INSERT INTO Voc VALUES ('Hund', 'dog', 1, 1), (42, 'forty-two', '2', 1),"
                       " ('Waise', 'orphan', 9, 1), ('leer', 'empty', NULL, 1),"
                       " ('ohne', 'without', 4, 1)");
    // Traced: Hund joins group 1 (Tiere). The number 42, with the text key '2', matches both rows
    // of group 2 and so gives two rows. Waise (group 9) and leer (no group) are dropped. ohne
    // joins group 4, whose name ends in a backslash, and lands in the default lesson. Keys are
    // numbered by output row.
    const Leseergebnis e = lesen(datei);
    EXPECT_EQ(e.Fehler, "");
    EXPECT_EQ(zeilen(e), (QStringList{"1|Tiere|dog|Hund", "2|Zahlen|forty-two|42",
                                      "3|Ziffern|forty-two|42", "4|Standardlektion|without|ohne"}));
    // Five is the number of source rows, although only three of them produce the four rows that
    // come out.
    EXPECT_EQ(e.QuellKartenAnzahl, 5);
}

TEST_F(FremdLesen, FalscheQuellenWerdenAbgelehnt) {
    QFile echt(fixtur("Vokabeln-Kapitel.mdb"));
    ASSERT_TRUE(echt.open(QIODevice::ReadOnly));
    // Every seventh byte from offset 4096 onwards is overwritten. The file keeps its first 4096
    // bytes and still begins like the real one, but its later contents are garbled.
    QByteArray zerstört = echt.readAll();
    for (int i = 4096; i < zerstört.size(); i += 7)
        zerstört[i] = char(i * 31);
    // These sources open but lack what the reader needs: one has only a single column, and the
    // other has a Kapitel table but no Voc column that points into it.
    sqliteDatei(pfad("Eine-Spalte.mdb"), "CREATE TABLE Voc (Wort); INSERT INTO Voc VALUES ('a')");
    sqliteDatei(pfad("Ohne-Verweis.mdb"),
                "CREATE TABLE Voc (Wort, Bedeutung); CREATE TABLE Kapitel (Nr, Kapitel)");
    const struct {
        QString datei;
        const char* fehler;
    } fälle[] = {
        {fixtur("Kein-Voc.mdb"), "Die Tabelle 'Voc' ist in der Datei nicht vorhanden."},
        {pfad("Eine-Spalte.mdb"), "Die Tabelle 'Voc' hat weniger als zwei Spalten."},
        {pfad("Ohne-Verweis.mdb"), "Die Spalte 'Kapitel_Nr' fehlt in der Tabelle 'Voc'."},
        {datei("Zerstört.mdb", zerstört), "beschädigt"},
        {datei("Text.vt2", "Haus,house\r\n"), "ist keine Datenbank"},
        {pfad("Fehlt.vt2"), "wurde nicht gefunden"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei.toStdString());
        const Leseergebnis e = lesen(fall.datei);
        // The check uses contains rather than equality, so a message may carry more text, such as
        // the file name, around the part being checked.
        EXPECT_TRUE(e.Fehler.contains(fall.fehler)) << e.Fehler.toStdString();
        EXPECT_TRUE(e.Zeilen.empty());
    }
}

} // namespace
