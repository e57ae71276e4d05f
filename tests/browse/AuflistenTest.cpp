// The listing's rules on a small card file: statements and what they find, the lesson filter,
// the sort order of the grid, the texts, the text export byte for byte, and the document read
// back as a word processor reads it.
#include "browse/Auflisten.h"
#include "browse/AuflistenDokument.h"
#include "browse/AuflistenExport.h"
#include "browse/AuflistenModell.h"
#include "cardfile/clsDatenbank.h"
#include "settings/KarteiEinstellungen.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

class AuflistenRegeln : public OffeneKarteiTest {
protected:
    // Lessons A (101) and O'Neill (102); cards Nr 1..5:
    //   1 Haus/house   lesson 100, » box 2, « box 0
    //   2 äpfel/apples lesson 101, » box 2, « box 6
    //   3 Apfel/apple  lesson 102, » box 6, « box 2
    //   4 birne/pear   lesson 101, » box 0, « box 2
    //   5 Zug/train    lesson 107 (deleted), » box 2, « box 1
    void SetUp() override {
        OffeneKarteiTest::SetUp();
        db().Execute("INSERT INTO Lektionen (Lektion) VALUES ('A')");
        db().Execute("INSERT INTO Lektionen (Lektion) VALUES ('O''Neill')");
        karte("Haus", "house", 100, 2, 0);
        karte("äpfel", "apples", 101, 2, 6);
        karte("Apfel", "apple", 102, 6, 2);
        karte("birne", "pear", 101, 0, 2);
        karte("Zug", "train", 107, 2, 1);
    }
    static clsDatenbank& db() { return cDBPW(); }
    static void karte(const QString& M, const QString& F, int Lektion, int FachVor, int FachZur) {
        db().Execute(QString("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, "
                             "\"Fach»\", \"Fach«\") VALUES ('%1', '%2', %3, %4, %5)")
                         .arg(M, F)
                         .arg(Lektion)
                         .arg(FachVor)
                         .arg(FachZur));
    }
    // The Nr of the cards the state lists, in the grid's order.
    static QList<int> gelistet(const AuflistenZustand& Z) {
        AuflistenModell modell;
        modell.Laden(db().RSOpen(Auflisten::Abfrage(Z)), Z.SortSpalte, Auflisten::Absteigend(Z));
        QList<int> nr;
        for (int z = 0; z < modell.rowCount(); ++z)
            nr << modell.Nr(z);
        return nr;
    }
};

// Box, lessons and direction narrow the list; the statement is the listing query restricted
// by box name and lesson names, quotes doubled.
TEST_F(AuflistenRegeln, FilterBestimmenAnweisungUndKarten) {
    struct Fall {
        qint16 fach;
        QStringList lektionen;
        qint16 richtung;
        QString anweisung;
        QList<int> karten;
    };
    const Fall fälle[] = {
        {-1, {}, 1, "SELECT * FROM Auflisten» ORDER BY Nr ASC", {1, 2, 3, 4, 5}},
        {2,
         {},
         1,
         "SELECT * FROM Auflisten» WHERE Fachname = 'Lernfach 2' ORDER BY Nr ASC",
         {1, 2, 5}},
        {2,
         {},
         0,
         "SELECT * FROM Auflisten« WHERE Fachname = 'Lernfach 2' ORDER BY Nr ASC",
         {3, 4}},
        {-1,
         {"O'Neill"},
         1,
         "SELECT * FROM Auflisten» WHERE (Lektion = 'O''Neill') ORDER BY Nr ASC",
         {3}},
        {2,
         {"A", "Standardlektion"},
         1,
         "SELECT * FROM Auflisten» WHERE Fachname = 'Lernfach 2' And (Lektion = 'A' OR "
         "Lektion = 'Standardlektion') ORDER BY Nr ASC",
         {1, 2}},
        {6, {}, 0, "SELECT * FROM Auflisten« WHERE Fachname = 'Lexikon' ORDER BY Nr ASC", {2}},
    };
    for (const Fall& f : fälle) {
        AuflistenZustand z;
        z.FachFilter = f.fach;
        z.ListenRichtung = f.richtung;
        Auflisten::LektionenFiltern(z, f.lektionen);
        EXPECT_EQ(Auflisten::Abfrage(z), f.anweisung);
        EXPECT_EQ(gelistet(z), f.karten) << f.anweisung.toStdString();
    }
}

TEST_F(AuflistenRegeln, LektionHinweisUndAufheben) {
    AuflistenZustand z;
    Auflisten::LektionenFiltern(z, {"A", "O'Neill"});
    EXPECT_EQ(z.LektionHinweis, ", in den Lektionen:  'A', 'O'Neill'");
    Auflisten::LektionenFiltern(z, {});
    EXPECT_TRUE(z.LektionFilter.isEmpty());
    EXPECT_TRUE(z.LektionHinweis.isEmpty());
}

// A new column sorts ascending, the same column again toggles; the first click on Nr gives
// descending. Ties keep Nr ascending; texts sort German, case ignored; a card without lesson
// comes first.
TEST_F(AuflistenRegeln, SortierenNachSpaltenklicks) {
    struct Klick {
        int spalte;
        QString sortierung;
        QList<int> karten;
    };
    const Klick klicks[] = {
        {0, "Nr DESC, Nr ASC", {5, 4, 3, 2, 1}},
        {3, "Mutterwort ASC, Nr ASC", {3, 2, 4, 1, 5}},
        {3, "Mutterwort DESC, Nr ASC", {5, 1, 4, 2, 3}},
        {3, "Mutterwort ASC, Nr ASC", {3, 2, 4, 1, 5}},
        {1, "Lektion ASC, Nr ASC", {5, 2, 4, 3, 1}},
        {2, "Fachname ASC, Nr ASC", {4, 1, 2, 5, 3}},
        {2, "Fachname DESC, Nr ASC", {3, 1, 2, 5, 4}},
    };
    AuflistenZustand z;
    // The open grid sorts the rows it holds, with the order of each column kept between clicks.
    AuflistenModell offen;
    offen.Laden(db().RSOpen(Auflisten::Abfrage(z)), 0, false);
    const auto reihe = [&] {
        QList<int> nr;
        for (int zeile = 0; zeile < offen.rowCount(); ++zeile)
            nr << offen.Nr(zeile);
        return nr;
    };
    for (const Klick& k : klicks) {
        Auflisten::Sortieren(z, k.spalte, offen.Spaltenname(k.spalte));
        EXPECT_EQ(z.Sortierung, k.sortierung);
        EXPECT_EQ(gelistet(z), k.karten) << k.sortierung.toStdString();
        offen.Sortieren(z.SortSpalte, Auflisten::Absteigend(z));
        EXPECT_EQ(reihe(), k.karten) << k.sortierung.toStdString();
    }
    // Rows read again are ordered by what they hold now.
    db().Execute("UPDATE Karteikarten SET Mutterwort = 'Zwerg' WHERE Nr = 3");
    offen.Laden(db().RSOpen(Auflisten::Abfrage(z)), 3, false);
    EXPECT_EQ(reihe(), QList<int>({2, 4, 1, 5, 3}));
}

TEST_F(AuflistenRegeln, StatusUndTitel) {
    AuflistenZustand z;
    EXPECT_EQ(Auflisten::StatusText(z, 0), "Insgesamt 0 Karteikarten");
    EXPECT_EQ(Auflisten::StatusText(z, 1), "Insgesamt 1 Karteikarte");
    z.FachFilter = 2;
    z.ListenRichtung = 0;
    Auflisten::LektionenFiltern(z, {"A"});
    EXPECT_EQ(Auflisten::StatusText(z, 12345),
              "12.345 Karteikarten im Lernfach 2 für die Lernrichtung: (Englisch/Deutsch), in den "
              "Lektionen:  'A'");
    EXPECT_EQ(Auflisten::Fenstertitel(), "Karteikarten für Englisch auflisten");
    EXPECT_EQ(Auflisten::Registertext(1, true), "» Aktuelle Lernrichtung: (Deutsch/Englisch) »");
    EXPECT_EQ(Auflisten::Registertext(0, false),
              "« Entgegengesetzte Lernrichtung: (Englisch/Deutsch) «");

    const QStringList namen = {"Nr",        "Lektion",      "Fachname",         "Mutterwort",
                               "Fremdwort", "Eingabedatum", "LetztesLerndatum", "Richtig",
                               "Falsch"};
    auto titel = [&] {
        QStringList t;
        for (int i = 0; i < namen.size(); ++i)
            t << Auflisten::Spaltentitel(i, namen[i], z);
        return t;
    };
    EXPECT_EQ(titel(), QStringList({"Nr", "Lektion", "Fach«", "Deutsch", "Englisch", "Eingabedatum",
                                    "Zuletzt gelernt", "Ok«", " X«"}));
    // The counter column that is sorted gives its room to the sort mark; a topic file asks
    // questions.
    z.SortSpalte = 8;
    Einstellungen::Aktuell().Themengebiet = true;
    EXPECT_EQ(titel(), QStringList({"Nr", "Lektion", "Fach«", "Frage", "Antwort", "Eingabedatum",
                                    "Zuletzt gelernt", "Ok«", ""}));
}

TEST_F(AuflistenRegeln, FragenUndAnweisungen) {
    EXPECT_EQ(Auflisten::Löschfrage("Haus", "house"),
              "Diese Karteikarte jetzt löschen?\r\r-> Haus\r-> house");
    EXPECT_EQ(Auflisten::Verschiebefrage(0, "Haus", "house"),
              "Diese Karteikarte jetzt aus dem Lexikon ins Eingabefach, für die Lernrichtung "
              "Englisch/Deutsch, zurückschieben?\r\r-> Haus\r-> house");
    // The statements do what they say on the card file, quotes included. An edit is stored
    // only while the card holds the sides as listed, exactly: "haus" is another side.
    using Auflisten::ÄnderungSpeichern;
    EXPECT_EQ(ÄnderungSpeichern(db(), 1, {"haus", "house"}, "x", "y", 101),
              Kartenschreiben::Verändert);
    EXPECT_EQ(ÄnderungSpeichern(db(), 4, {"birne", "pear"}, "Birne", "pear", 0),
              Kartenschreiben::Geschrieben);
    EXPECT_EQ(
        ÄnderungSpeichern(db(), 1, {"Haus", "house"}, "das \"Haus\" (O'Neill's)", "it's", 101),
        Kartenschreiben::Geschrieben);
    db().Execute(Auflisten::VerschiebeAnweisung(0, 2));
    db().Execute(Auflisten::LöschAnweisung(3));
    auto rs = db().Execute("SELECT Mutterwort, Fremdwort, LektionenNr FROM Karteikarten "
                           "WHERE Nr = 1");
    EXPECT_EQ(rs->value(0).toString(), "das \"Haus\" (O'Neill's)");
    EXPECT_EQ(rs->value(1).toString(), "it's");
    EXPECT_EQ(rs->value(2).toInt(), 101);
    rs = db().Execute("SELECT Mutterwort, LektionenNr FROM Karteikarten WHERE Nr = 4");
    EXPECT_EQ(rs->value(0).toString(), "Birne");
    EXPECT_EQ(rs->value(1).toInt(), 101);
    rs = db().Execute("SELECT \"Fach»\", \"Fach«\" FROM Karteikarten WHERE Nr = 2");
    EXPECT_EQ(rs->value(0).toInt(), 2);
    EXPECT_EQ(rs->value(1).toInt(), 0);
    EXPECT_EQ(db().SelectCount("Karteikarten"), 4);
}

TEST(AuflistenTextdatei, ZeileFuerZeile) {
    AuflistenExport::Liste liste{
        "Karteikarten für Englisch auflisten",
        "Insgesamt 2 Karteikarten",
        {{7, "der \"Zug\"", "it's a\r\ntrain", "Verben"}, {12, "Öl", "oil\nfuel", "Nomen"}}};
    EXPECT_EQ(AuflistenExport::EditorText(liste),
              QByteArray("Karteikarten für Englisch auflisten\r\n\r\n"
                         "7\tder \"Zug\" <> it's a train\r\n"
                         "12\tÖl <> oil fuel\r\n"
                         "\r\nInsgesamt 2 Karteikarten\r\n"));
    liste.Karten.clear();
    EXPECT_EQ(AuflistenExport::EditorText(liste),
              QByteArray("Karteikarten für Englisch auflisten\r\n\r\n\r\n"
                         "Insgesamt 2 Karteikarten\r\n"));
}

TEST_F(AuflistenRegeln, ExportordnerUndSchreiben) {
    const QString ordner = AuflistenExport::Exportordner();
    ASSERT_FALSE(ordner.isEmpty());
    EXPECT_NE(ordner, AuflistenExport::Exportordner());
    QString fehler;
    EXPECT_TRUE(AuflistenExport::Schreiben(ordner + "/Auflisten.txt", "abc", &fehler));
    QFile geschrieben(ordner + "/Auflisten.txt");
    ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
    EXPECT_EQ(geschrieben.readAll(), "abc");
    EXPECT_FALSE(AuflistenExport::Schreiben(ordner + "/fehlt/Auflisten.txt", "abc", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    QDir(ordner).removeRecursively();
}

// One file of a zip package, read by unzip, which also checks the package's checksums.
QByteArray ausPaket(const QString& Paket, const QString& Name) {
    QProcess unzip;
    unzip.start("unzip", {"-p", Paket, Name});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The text of every paragraph as a word processor shows it: runs of blanks in the XML fold
// into one, and none at a paragraph's start or after a tab or line break; <text:s>, <text:tab>
// and <text:line-break> stand for what they say. Zeilen counts the table's rows.
QStringList absätze(const QByteArray& Xml, int* Zeilen) {
    QStringList texte;
    bool faltbar = true;
    // A blank in the XML right after one of these elements is not trusted to show.
    const auto element = [&](const QString& Text) {
        texte.back() += Text;
        faltbar = true;
    };
    QXmlStreamReader x(Xml);
    while (!x.atEnd()) {
        x.readNext();
        const QStringView name = x.qualifiedName();
        if (x.isStartElement() && name == u"table:table-row") {
            ++*Zeilen;
        } else if (x.isStartElement() && name == u"text:p") {
            texte << QString();
            faltbar = true;
        } else if (x.isStartElement() && name == u"text:s") {
            element(QString(qMax(1, x.attributes().value("text:c").toInt()), u' '));
        } else if (x.isStartElement() && name == u"text:tab") {
            element("\t");
        } else if (x.isStartElement() && name == u"text:line-break") {
            element("\n");
        } else if (x.isCharacters() && !texte.isEmpty()) {
            for (QChar c : x.text()) {
                if (!c.isSpace())
                    texte.back() += c;
                else if (!faltbar)
                    texte.back() += u' ';
                faltbar = c.isSpace();
            }
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return texte;
}

using AuflistenDokument = TestUmgebung;

// Every side comes back as typed: markup characters, quotes, 100 words, line breaks of every
// kind, tabs and runs of blanks; characters XML cannot hold are left out. The package is an
// OpenDocument text by its content, the title is in its properties, the progress climbs to 100.
TEST_F(AuflistenDokument, MitAllenTexten) {
    QStringList hundert;
    for (int i = 1; i <= 100; ++i)
        hundert << "Wort" + QString::number(i);
    const struct {
        QString Seite, Gelesen;
    } seiten[] = {
        {"der \"Zug\" <b>&amp;</b>", "der \"Zug\" <b>&amp;</b>"},
        {"it's a <train> & 'more'", "it's a <train> & 'more'"},
        {hundert.join(' '), hundert.join(' ')},
        {"zwei\r\nZeilen\nhier\rund", "zwei\nZeilen\nhier\nund"},
        {"Tab\there", "Tab\there"},
        {"  zwei  Blanks   ", "  zwei  Blanks   "},
        {"Straße ẞ 😀 Œ", "Straße ẞ 😀 Œ"},
        {QString("Steuer") + QChar(1) + "zeichen" + QChar(0xb) + QChar(0xfffe), "Steuerzeichen"},
        {"", ""},
        {"Ende", "Ende"},
    };
    AuflistenExport::Liste liste{
        "Karteikarten für <Englisch> & \"Co\" auflisten", "Insgesamt 5 Karteikarten", {}};
    QStringList erwartet{liste.Titel, liste.Status};
    for (size_t i = 0; i < std::size(seiten); i += 2) {
        liste.Karten.push_back({int(i), seiten[i].Seite, seiten[i + 1].Seite, "A"});
        erwartet << seiten[i].Gelesen << seiten[i + 1].Gelesen;
    }
    const QString datei = pfad("Auflisten.odt");
    QString fehler;
    QList<int> fortschritt;
    ASSERT_TRUE(AuflistenExport::DokumentSchreiben(liste, datei, &fehler,
                                                   [&](int p) { fortschritt << p; }));
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(datei, QMimeDatabase::MatchContent).name(),
              "application/vnd.oasis.opendocument.text");
    int zeilen = 0;
    EXPECT_EQ(absätze(ausPaket(datei, "content.xml"), &zeilen), erwartet);
    EXPECT_EQ(zeilen, 5);
    QXmlStreamReader meta(ausPaket(datei, "meta.xml"));
    ASSERT_TRUE(meta.readNextStartElement() && meta.readNextStartElement() &&
                meta.readNextStartElement());
    EXPECT_EQ(meta.qualifiedName(), u"dc:title");
    EXPECT_EQ(meta.readElementText(), liste.Titel);
    EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));
    EXPECT_EQ(fortschritt.value(0, -1), 0);
    EXPECT_EQ(fortschritt.back(), 100);
}

// Without cards the document holds title and status only; a folder that cannot take the file
// gives a reason and leaves nothing behind.
TEST_F(AuflistenDokument, OhneKartenUndFehler) {
    const AuflistenExport::Liste liste{"Titel", "Keine Karteikarten", {}};
    QString fehler;
    ASSERT_TRUE(AuflistenExport::DokumentSchreiben(liste, pfad("leer.odt"), &fehler));
    int zeilen = 0;
    EXPECT_EQ(absätze(ausPaket(pfad("leer.odt"), "content.xml"), &zeilen),
              QStringList({"Titel", "Keine Karteikarten"}));
    EXPECT_EQ(zeilen, 0);
    EXPECT_FALSE(AuflistenExport::DokumentSchreiben(liste, pfad("fehlt/leer.odt"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pfad("fehlt")));
}

} // namespace
