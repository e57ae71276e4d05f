// The reader of KVTML files, versions 2 and 1: the choice of the two languages, lessons from
// nested containers, grades as boxes, what is left out, entities and encodings, and the files
// it refuses.
#include "import/KvtmlLeser.h"
#include "Importdaten.h"
#include "cardfile/Datum.h"
#include "support/TestUmgebung.h"
#include "support/Textausgabe.h"

#include <QFile>

using namespace Leser;

namespace {

QString kvtml(const QString& Name) {
    return QStringLiteral(PAUKWERK_KVTML_FIXTURES "/") + Name;
}

double zahl(const char* Iso) {
    return Datum::zuZahl(QDateTime::fromString(Iso, Qt::ISODate));
}

class KvtmlLesen : public TestUmgebung {
protected:
    // Reads through the dispatch of the import window's file types; Wahl answers the question
    // for the two languages (and records what it was asked).
    Leseergebnis lesen(const QString& Datei, std::optional<Seitenwahl> Wahl = std::nullopt,
                       bool Tauschen = false) {
        Lesevorgang vorgang;
        vorgang.Tauschen = Tauschen;
        vorgang.Standardlektion = "Standardlektion";
        vorgang.SeitenWählen = [this, Wahl](const QStringList& Sprachen, Seitenwahl Vorschlag) {
            gefragt = Sprachen;
            vorschlag = Vorschlag;
            return Wahl ? Wahl : std::optional<Seitenwahl>(Vorschlag);
        };
        return ÖffnenPerFilterIndex(Kvtml, Datei, vorgang);
    }
    // Each row as "mother|foreign|lesson|box »|box «".
    static QStringList zeilen(const Leseergebnis& E) {
        QStringList z;
        for (const ImportZeile& r : E.Zeilen)
            z << QString("%1|%2|%3|%4|%5")
                     .arg(r.Mutterwort, r.Fremdwort, r.Lektion)
                     .arg(r.FachVor)
                     .arg(r.FachZurück);
        return z;
    }
    QStringList gefragt;
    Seitenwahl vorschlag;
};

TEST_F(KvtmlLesen, Version2MitDreiSprachenLektionenUndNoten) {
    const Leseergebnis e = lesen(kvtml("Tiere.kvtml"));
    ASSERT_EQ(e.Fehler, "") << e.Details.toStdString();
    EXPECT_EQ(gefragt, QStringList({"English (en)", "Deutsch (de)", "Français (fr)"}));
    EXPECT_EQ(vorschlag.Mutter, 1);
    EXPECT_EQ(vorschlag.Fremd, 0);
    // The entry without German is left out; entities of every kind are resolved; an entry in
    // two lessons keeps the first; two lines are two solution words.
    EXPECT_EQ(zeilen(e),
              QStringList({"Haus|house|Grundwortschatz|5|2",
                           "Prost! – zum Wohl & Gesundheit|\"cheers\"|Standardlektion|0|0",
                           "Katze|cat|Grundwortschatz - Tiere|0|0",
                           "laufen|to run; to race|Verben|0|0"}));
    EXPECT_EQ(e.Status, "In Tiere.kvtml sind 4 Karteikarten; nicht übernommen: 1 Kommentar, 1 "
                        "Beispiel, 1 Eintrag ohne Übersetzung");
    EXPECT_EQ(e.QuellKartenAnzahl, 4);
    EXPECT_TRUE(e.EinsZuEins);
    EXPECT_EQ(lektionenDerQuelle(*e.Quelle),
              QStringList({"Grundwortschatz", "Grundwortschatz - Tiere", "Verben"}));

    // » asks German for English (the grade of "house" from German), « the reverse.
    const ImportZeile& haus = e.Zeilen[0];
    EXPECT_EQ(haus.RichtigVor, 9);
    EXPECT_EQ(haus.FalschVor, 0);
    EXPECT_EQ(haus.RichtigZurück, 4);
    EXPECT_EQ(haus.FalschZurück, 1);
    EXPECT_EQ(haus.Eingabedatum, zahl("2025-03-01T10:00:00"));
    EXPECT_EQ(haus.LetztesLerndatum, zahl("2025-04-02T08:30:00"));
    // A grade of 0 is the input box; without a date the card counts as entered today.
    const ImportZeile& laufen = e.Zeilen[3];
    EXPECT_EQ(laufen.FalschVor, 2);
    EXPECT_EQ(laufen.Eingabedatum, Datum::zuZahl(QDate(2026, 12, 16)));
    EXPECT_EQ(laufen.LetztesLerndatum, laufen.Eingabedatum);
}

TEST_F(KvtmlLesen, AndereSprachenGewähltOderGetauscht) {
    // German and French: grades between other languages do not count.
    Leseergebnis e = lesen(kvtml("Tiere.kvtml"), Seitenwahl{1, 2});
    EXPECT_EQ(zeilen(e), QStringList({"Haus|la maison|Grundwortschatz|0|0"}));
    EXPECT_FALSE(e.EinsZuEins);
    EXPECT_EQ(e.Status, "In Tiere.kvtml sind 1 Karteikarten; nicht übernommen: 4 Einträge ohne "
                        "Übersetzung");

    // Swapped, only the texts change places.
    e = lesen(kvtml("Tiere.kvtml"), std::nullopt, true);
    EXPECT_EQ(zeilen(e).value(0), "house|Haus|Grundwortschatz|5|2");
    EXPECT_EQ(e.Zeilen[0].RichtigVor, 9);

    // Cancelling the question reads nothing and is no fault.
    Lesevorgang abbrechen;
    abbrechen.SeitenWählen = [](const QStringList&, Seitenwahl) {
        return std::optional<Seitenwahl>();
    };
    e = ÖffnenPerFilterIndex(Kvtml, kvtml("Tiere.kvtml"), abbrechen);
    EXPECT_TRUE(e.Zeilen.empty());
    EXPECT_EQ(e.Fehler, "");
    EXPECT_EQ(e.Status, "");
}

TEST_F(KvtmlLesen, Version1InAchtBitText) {
    Leseergebnis e = lesen(kvtml("Farben-kvtml1.kvtml"));
    ASSERT_EQ(e.Fehler, "") << e.Details.toStdString();
    EXPECT_EQ(gefragt, QStringList({"de", "en", "fr"}));
    EXPECT_EQ(zeilen(e), QStringList({"grün|green|Farben|3|1", "drei|three|Zahlen|0|0"}));
    EXPECT_EQ(e.Status, "In Farben-kvtml1.kvtml sind 2 Karteikarten; nicht übernommen: 1 "
                        "Kommentar, 1 Beispiel, 1 Eintrag ohne Übersetzung");
    EXPECT_TRUE(e.EinsZuEins);
    const ImportZeile& grün = e.Zeilen[0];
    EXPECT_EQ(grün.RichtigVor, 3);
    EXPECT_EQ(grün.FalschVor, 1);
    EXPECT_EQ(grün.RichtigZurück, 1);
    EXPECT_EQ(grün.FalschZurück, 1);
    EXPECT_EQ(grün.Eingabedatum, Datum::zuZahl(QDateTime::fromSecsSinceEpoch(1700000000)));
    EXPECT_EQ(grün.LetztesLerndatum, Datum::zuZahl(QDateTime::fromSecsSinceEpoch(1700003600)));

    // The original and its second translation: no grades between them.
    e = lesen(kvtml("Farben-kvtml1.kvtml"), Seitenwahl{0, 2});
    EXPECT_EQ(zeilen(e), QStringList({"grün|vert|Farben|0|0", "drei|trois|Zahlen|0|0",
                                      "Rot & Weiß|rouge & blanc|Standardlektion|0|0"}));
    EXPECT_FALSE(e.EinsZuEins);
}

TEST_F(KvtmlLesen, ZweiSprachenOhneFrage) {
    const Leseergebnis e = lesen(datei("Zwei.kvtml", R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0"><identifiers>
<identifier id="0"><locale>es</locale></identifier>
<identifier id="1"><locale>de_AT</locale></identifier></identifiers>
<entries><entry id="0"><translation id="0"><text>la casa</text></translation>
<translation id="1"><text>Haus</text></translation></entry></entries></kvtml>)"));
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(zeilen(e), QStringList({"Haus|la casa|Standardlektion|0|0"}));
    EXPECT_FALSE(e.EinsZuEins);
}

TEST_F(KvtmlLesen, KaputteUndFremdeDateienWerdenAbgelehnt) {
    QFile ganz(kvtml("Tiere.kvtml"));
    ASSERT_TRUE(ganz.open(QIODevice::ReadOnly));
    const QByteArray tiere = ganz.readAll();
    const struct {
        const char* name;
        QByteArray inhalt;
        QString fehler;
    } fälle[] = {
        {"Halb.kvtml", tiere.left(tiere.size() / 2), "Die Datei 'Halb.kvtml' ist beschädigt"},
        {"Html.kvtml", "<html><body>Haus</body></html>",
         "Die Datei 'Html.kvtml' ist keine KVTML-Datei."},
        {"Text.kvtml", "Haus\thouse\n", "Die Datei 'Text.kvtml' ist keine KVTML-Datei."},
        {"Leer.kvtml", "", "Die Datei 'Leer.kvtml' ist keine KVTML-Datei."},
        {"Neu.kvtml", "<kvtml version=\"3.0\"/>",
         "Die Datei 'Neu.kvtml' hat die KVTML-Version 3.0, die nicht unterstützt wird."},
        {"Eine.kvtml",
         "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/></identifiers></kvtml>",
         "Die Datei 'Eine.kvtml' enthält keine zwei Sprachen."},
        {"Entitaet.kvtml", "<kvtml><e><o>&unbekannt;</o><t>x</t></e></kvtml>",
         "Die Datei 'Entitaet.kvtml' ist beschädigt"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        const Leseergebnis e = lesen(datei(fall.name, fall.inhalt));
        EXPECT_TRUE(e.Fehler.startsWith(fall.fehler)) << e.Fehler.toStdString();
        EXPECT_TRUE(e.Zeilen.empty());
        EXPECT_FALSE(e.Quelle);
    }
    EXPECT_EQ(lesen(pfad("Fehlt.kvtml")).Fehler,
              "Die Datei '" + pfad("Fehlt.kvtml") + "' wurde nicht gefunden.");
}

// Under any file type of the import, a KVTML file is read as one, though it is text too.
TEST_F(KvtmlLesen, DateitypNachNameOderInhalt) {
    const struct {
        const char* name;
        QByteArray inhalt;
        int gewählt;
        int gelesen;
    } fälle[] = {
        {"Tiere.xml", "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"/>", Version2004, Kvtml},
        {"Alt.PW", "<kvtml><e><o>a</o><t>b</t></e></kvtml>", Textdatei, Kvtml},
        {"Leer.kvtml", "", Version2004, Kvtml},
        {"Seite.xml", "<html/>", Kvtml, Textdatei},
        {"Liste.csv", "Haus;house\n", Kvtml, Textdatei},
        {"Deck.apkg", "PK", Version2004, Kartenpaket},
        {"Kartei.PW", QByteArray("SQLite format 3\0", 16), Kartenpaket, Kartenpaket},
        {"Kartei2.PW", QByteArray("SQLite format 3\0", 16), Version2003, Version2003},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(Lesetyp(datei(fall.name, fall.inhalt), fall.gewählt), fall.gelesen) << fall.name;
}

} // namespace
