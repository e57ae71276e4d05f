// The reader of shared deck packages: older and newer (zstd) collections, HTML fields, media
// references, decks as lessons, and the packages it refuses, leaving nothing behind.
#include "import/Kartenpaket.h"
#include "Importdaten.h"
#include "Paketbau.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

using namespace Leser;

namespace {

// Joins the fields of a note in the strings below.
const QString F = QString(QChar(0x1f));

class PaketLesen : public TestUmgebung {
protected:
    // Records the extraction folders that already exist in the temporary folder, so that TearDown
    // can detect any folder a reading in this test left behind.
    void SetUp() override {
        TestUmgebung::SetUp();
        vorher = entpackordner();
    }
    void TearDown() override {
        // Nothing of a reading stays in the temporary folder.
        EXPECT_EQ(entpackordner(), vorher);
        TestUmgebung::TearDown();
    }
    static QStringList entpackordner() {
        return QDir(QDir::tempPath()).entryList({"paukwerk-paket-*"}, QDir::AllEntries);
    }
    QString paket(const QString& Name, const std::vector<std::pair<QString, QByteArray>>& Dateien) {
        Paketbau::zip(pfad(Name), Dateien);
        return pfad(Name);
    }
    // Reads through the dispatch for the deck-package file type. Tauschen swaps the two sides.
    Leseergebnis lesen(const QString& Datei, bool Tauschen = false) {
        Lesevorgang vorgang;
        vorgang.Tauschen = Tauschen;
        vorgang.Standardlektion = "Standardlektion";
        vorgang.Fortschritt = [](double Prozent, bool) {
            EXPECT_GE(Prozent, 0);
            EXPECT_LE(Prozent, 100);
        };
        return ÖffnenPerFilterIndex(Kartenpaket, Datei, vorgang);
    }
    // Each row is "mother|foreign|lesson". Packages bring no boxes, so both boxes are checked to
    // be 0.
    static QStringList zeilen(const Leseergebnis& E) {
        QStringList z;
        for (const ImportZeile& r : E.Zeilen) {
            EXPECT_EQ(r.FachVor + r.FachZurück, 0);
            z << r.Mutterwort + "|" + r.Fremdwort + "|" + r.Lektion;
        }
        return z;
    }

    QStringList vorher;
    // Maps deck ids to names. As the expected rows show, only the part after the last "::" becomes
    // the lesson.
    const std::map<qint64, QString> decks{
        {1, "Default"}, {20, "Englisch::Tiere"}, {30, "Englisch::Verben::unregelmäßig"}};
    // Each note consists of its fields, its deck and, for the first note only, an id in
    // milliseconds. The picture-only note and the one-field note are refused for lacking two text
    // fields. The third field of Tom & Jerry is dropped. The sound and the picture are the two
    // media references the status counts.
    const std::vector<Paketbau::Notiz> notizen{
        {"Haus" + F + "house", 20, 1700000000000},
        {"<b>laufen</b><br>rennen" + F + "to run [sound:run.mp3]", 30},
        {"<img src=\"katze.jpg\">" + F + "cat", 20},
        {"Tom &amp; Jerry" + F + "Tom und Jerry" + F + "ein drittes Feld", 1},
        {"nur ein Feld", 20},
    };
};

TEST_F(PaketLesen, AeltereSammlungMitHtmlMedienUndDecks) {
    const QString datei = paket(
        "Deck.apkg", {{"collection.anki2", Paketbau::sammlung(notizen, decks)}, {"media", "{}"}});
    const Leseergebnis e = lesen(datei);
    ASSERT_EQ(e.Fehler, "") << e.Details.toStdString();
    // The HTML is reduced: the bold tags go, the line break becomes "; ", and &amp; becomes &.
    EXPECT_EQ(zeilen(e), QStringList({"laufen; rennen|to run|unregelmäßig",
                                      "Tom & Jerry|Tom und Jerry|Default", "Haus|house|Tiere"}));
    EXPECT_EQ(e.Status, "In Deck.apkg sind 3 Karteikarten; nicht übernommen: 2 Medienverweise, 2 "
                        "Notizen ohne zwei Textfelder");
    EXPECT_FALSE(e.EinsZuEins);
    // Notes in the order they were made; a note's id is that moment, a number that is none
    // counts as today.
    EXPECT_EQ(e.Zeilen[2].Eingabedatum,
              Datum::zuZahl(QDateTime::fromMSecsSinceEpoch(1700000000000)));
    EXPECT_EQ(e.Zeilen[0].Eingabedatum, Datum::zuZahl(QDate(2026, 12, 16)));
    // The lesson names handed to the merge come in the same order as the rows that use them.
    EXPECT_EQ(lektionenDerQuelle(*e.Quelle), QStringList({"unregelmäßig", "Default", "Tiere"}));

    // When swapped, the third row's texts change sides while its lesson stays.
    EXPECT_EQ(zeilen(lesen(datei, true)).value(2), "house|Haus|Tiere");
}

TEST_F(PaketLesen, NeuereSammlungMitZstdNebenDemPlatzhalter) {
    // The placeholder holds one note that must not appear. The expected rows are those of the zstd
    // collection stored beside it.
    const QByteArray platzhalter =
        Paketbau::sammlung({{"Bitte aktualisieren" + F + "Please update"}}, {{1, "Default"}});
    const QString datei =
        paket("Neu.apkg",
              {{"collection.anki2", platzhalter},
               {"collection.anki21b", Paketbau::zstd(Paketbau::sammlung(notizen, decks, true))},
               {"meta", QByteArray("\x08\x03", 2)}});
    const Leseergebnis e = lesen(datei);
    ASSERT_EQ(e.Fehler, "") << e.Details.toStdString();
    EXPECT_EQ(zeilen(e), QStringList({"laufen; rennen|to run|unregelmäßig",
                                      "Tom & Jerry|Tom und Jerry|Default", "Haus|house|Tiere"}));

    // Of an older package's two collections the newer one counts.
    const QString zwei =
        paket("Zwei.apkg", {{"collection.anki2", platzhalter},
                            {"collection.anki21", Paketbau::sammlung(notizen, decks)}});
    // Three rows show that collection.anki21 was read and not the one-note placeholder.
    EXPECT_EQ(lesen(zwei).Zeilen.size(), 3u);
}

TEST_F(PaketLesen, FremdeUndGefaehrlichePaketeWerdenAbgelehnt) {
    const QByteArray sammlung = Paketbau::sammlung(notizen, decks);
    const QString ganz = paket("Ganz.apkg", {{"collection.anki2", sammlung}});
    QFile f(ganz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zip = f.readAll();
    f.close();
    // Deflated zeros whose headers say 3 GB, as a zip bomb's do.
    paket("b.apkg", {{"collection.anki2", QByteArray(1 << 20, '\0')}});
    QFile b(pfad("b.apkg"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    QByteArray bombe = b.readAll();
    // Offset 22 from the start is the uncompressed size in the first entry's local header, and
    // offset 24 from the central directory signature is the same entry's size there. Both now
    // claim 3 GB while the data stays 1 MB of zeros.
    const qsizetype zentral = bombe.lastIndexOf(QByteArray("PK\x01\x02", 4));
    qToLittleEndian<quint32>(3000000000u, bombe.data() + 22);
    qToLittleEndian<quint32>(3000000000u, bombe.data() + zentral + 24);
    // A zstd frame whose header says 3 GB.
    QByteArray rahmen("\x28\xB5\x2F\xFD\xE0", 5);
    // The header is followed by eight bytes at offset 5 that hold the frame size as a
    // little-endian 64-bit number, and no data comes after them.
    rahmen.resize(13);
    qToLittleEndian<quint64>(3000000000u, rahmen.data() + 5);
    // Hinaus puts its bad path after the collection and Absolut puts it before, so the path check
    // has to hold in either order. Both size claims must reach the 1 GB refusal, and a zstd stream
    // cut after 100 bytes must count as damaged.
    const struct {
        QString datei;
        QString fehler;
    } fälle[] = {
        {datei("Halb.apkg", zip.left(zip.size() / 2)),
         "Die Datei 'Halb.apkg' ist kein Kartenpaket oder beschädigt."},
        {datei("Sammlung.apkg", sammlung),
         "Die Datei 'Sammlung.apkg' ist kein Kartenpaket oder beschädigt."},
        {paket("Hinaus.apkg", {{"collection.anki2", sammlung}, {"../x", "x"}}),
         "Das Kartenpaket 'Hinaus.apkg' enthält den Pfad '../x', der aus seinem Ordner "
         "hinausführt, und wird nicht gelesen."},
        {paket("Absolut.apkg", {{"/tmp/x", "x"}, {"collection.anki2", sammlung}}),
         "Das Kartenpaket 'Absolut.apkg' enthält den Pfad '/tmp/x', der aus seinem Ordner "
         "hinausführt, und wird nicht gelesen."},
        {datei("Bombe.apkg", bombe),
         "Die Kartensammlung in 'Bombe.apkg' wäre entpackt größer als 1 GB und wird nicht "
         "gelesen."},
        {paket("Rahmen.apkg", {{"collection.anki21b", rahmen}}),
         "Die Kartensammlung in 'Rahmen.apkg' wäre entpackt größer als 1 GB und wird nicht "
         "gelesen."},
        {paket("Kurz.apkg", {{"collection.anki21b", Paketbau::zstd(sammlung).left(100)}}),
         "Das Kartenpaket 'Kurz.apkg' ist beschädigt."},
        {paket("Ohne.apkg", {{"media", "{}"}}),
         "Das Kartenpaket 'Ohne.apkg' enthält keine Kartensammlung."},
        {paket("Text.apkg", {{"collection.anki2", "Hallo"}}),
         "Das Kartenpaket 'Text.apkg' enthält keine lesbare Kartensammlung."},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.datei.toStdString());
        const Leseergebnis e = lesen(fall.datei);
        EXPECT_EQ(e.Fehler, fall.fehler) << e.Details.toStdString();
        EXPECT_TRUE(e.Zeilen.empty());
        // A refused package keeps no source open, unlike a package that was read.
        EXPECT_FALSE(e.Quelle);
    }

    // An SQLite file that is not a collection: a card file of ours.
    QFile vorlage(QString(qgetenv("PAUKWERK_DATA")) + "/Leere PW-Datenbank");
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    EXPECT_EQ(lesen(paket("Kartei.apkg", {{"collection.anki2", vorlage.readAll()}})).Fehler,
              "Das Kartenpaket 'Kartei.apkg' enthält keine lesbare Kartensammlung.");

    // Over 2 GB (a sparse file): refused before anything is opened.
    QFile groß(pfad("Gross.apkg"));
    ASSERT_TRUE(groß.open(QIODevice::WriteOnly));
    // resize makes a sparse file one byte larger than GrößtesKartenpaket without writing its
    // contents.
    ASSERT_TRUE(groß.resize(GrößtesKartenpaket + 1));
    groß.close();
    EXPECT_EQ(lesen(groß.fileName()).Fehler,
              "Das Kartenpaket 'Gross.apkg' ist größer als 2 GB und wird nicht gelesen.");
}

} // namespace
