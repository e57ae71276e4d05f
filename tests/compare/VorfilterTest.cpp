// The search's quick test must never turn away a side that the comparison finds: every mode,
// with and without case, over sides that stress the upper-casing, the splitting and the bytes.
#include "compare/Vorfilter.h"
#include "compare/clsVergleichen.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// The side as the card file reader decodes its bytes.
QString dekodiert(const QByteArray& Utf8) {
    // ConvertInitialBom keeps a leading byte order mark in the result as U+FEFF instead of
    // dropping it, and bytes that are not valid UTF-8 come out as U+FFFD, so a decoded side can
    // hold both characters that some search texts look for.
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return dekoder(Utf8);
}

// A pair counts as found only when Los accepts both texts and Richtig then holds; a side that Los
// rejects, such as one with a line break, is never a hit here, so the filter may turn it away
// without failing the test.
bool findet(int Modus, bool Gross, const QString& Seite, const QString& Suchtext) {
    clsVergleichen v;
    v.setVergleichsModus(Modus);
    v.setGrossKleinschreibung(Gross);
    return v.Los(Seite, Suchtext) && v.Richtig();
}

// Every seventh word is followed by " (Notiz) " instead of "; ", since i % 7 is 0 for 7, 14, ...,
// 98: 100 words with 14 bracketed notes among them, a long side for "Wort100", "wort7" and
// "notiz".
QByteArray hundertWörter() {
    QByteArray s;
    for (int i = 1; i <= 100; ++i)
        s += "Wort" + QByteArray::number(i) + (i % 7 ? "; " : " (Notiz) ");
    return s;
}

TEST(Vorfilter, LaesstJedenTrefferDurch) {
    // The sides stay raw bytes: the filter gets the bytes themselves and the comparison gets the
    // text dekodiert makes of them, so each side is checked through both views.
    const QByteArray seiten[] = {
        "Haus; Gebäude (Bauwerk)",
        "  Haushalt Haus  ",
        "Straße",
        "STRAẞE",
        "Strasse",
        "Maße; Masse",
        "Fuſsball; ſtraße",
        "dıe Insel; DIESE",
        "İstanbul; istanbul",
        "Äpfel/ÄPFEL/äpfel",
        "größer; höher [ugs.]",
        "sur/au-dessus de",
        "it's 'quoted' \"so\" [note]",
        "100% sicher_nicht; a_b",
        "Haus (offen",
        "(nur Erklärung)",
        "zwei\rZeilen",
        "ﬁsch; ﬂuss",
        "Ǆemal; ǅemal",
        "ΣΊΣΥΦΟΣ; σίσυφος",
        "𝐀𝐁𝐂; 😀 Smiley",
        "\xEF\xBB\xBFmit BOM",
        "kaputt \xC3 Haus",
        "kaputt\xFF\xFEHaus",
        "überlang \xC1\x81 A",
        "Ersatz \xEF\xBF\xBD Zeichen",
        hundertWörter(),
    };
    // The search texts vary case, use letters whose other case has a different length or a special
    // form, and include separators, quote and bracket characters, and finally a lone high
    // surrogate followed by x.
    const QString suchtexte[] = {
        "haus",
        "HAUS",
        "Haus",
        " haus ",
        "hau",
        "Gebäude",
        "GEBÄUDE",
        "bauwerk",
        "straße",
        "STRASSE",
        "strasse",
        "STRAẞE",
        "ß",
        "ẞ",
        "ss",
        "SS",
        "s",
        "S",
        "ſ",
        "i",
        "I",
        "ı",
        "İ",
        "insel",
        "INSEL",
        "diese",
        "istanbul",
        "ISTANBUL",
        "äpfel",
        "ÄPFEL",
        "ö",
        "GRÖSSER",
        "größer",
        "sur",
        "au-dessus de",
        "de",
        "'quoted'",
        "\"so\"",
        "%",
        "_",
        "100%",
        "offen",
        "erklärung",
        "zwei",
        "fisch",
        "ﬁsch",
        "FISCH",
        "ǆemal",
        "ǅEMAL",
        "σίσυφος",
        "ΣΊΣΥΦΟΣ",
        "𝐀𝐁𝐂",
        "😀",
        "smiley",
        "mit bom",
        "\uFEFFmit",
        "kaputt",
        "\uFFFD",
        "\uFFFD Haus",
        "A",
        "Wort100",
        "wort7",
        "notiz",
        "Masse",
        "MASSE",
        "maße",
        QString(QChar(0xD800)) + "x",
    };
    // 27 sides times 67 search texts are 1809 pairs, each filtered once without case and once with
    // case, 3618 calls in all; the check below needs more than 1809 of them, over half, to be
    // turned away.
    int abgewiesen = 0;
    for (const QByteArray& bytes : seiten) {
        const QString seite = dekodiert(bytes);
        for (const QString& such : suchtexte) {
            for (bool gross : {false, true}) {
                // The filter knows the search text and the case setting but not the mode, so one
                // answer must hold for all three modes.
                const Vorfilter filter(such, gross);
                const bool möglich = filter.Möglich(bytes);
                abgewiesen += !möglich;
                for (int modus : {0, 1, 2}) {
                    if (findet(modus, gross, seite, such)) {
                        // A turned-away side that some mode finds fails the test. Letting through
                        // a side that no mode finds is allowed here, and the rejection count keeps
                        // that from being the answer for every pair.
                        EXPECT_TRUE(möglich) << "Seite " << bytes.toStdString() << ", Suchtext "
                                             << such.toStdString() << ", Modus " << modus
                                             << (gross ? ", mit Groß/klein" : "");
                    }
                }
            }
        }
    }
    // The test is worth something only when most pairs are turned away.
    EXPECT_GT(abgewiesen, int(std::size(seiten) * std::size(suchtexte)));
}

// These cases check exact results in both directions, so a filter that lets too much through fails
// here too.
TEST(Vorfilter, WeistAbWasNichtVorkommt) {
    struct Fall {
        QString suchtext;
        bool gross;
        QByteArray seite;
        bool möglich;
    };
    // For instance, "haus" with case on meets no lower-case "haus" in "HAUSHALT" and is turned
    // away, while a search text of spaces alone gets through even an empty side.
    const Fall fälle[] = {
        {"haus", false, "Baum", false},
        {"haus", false, "HAUSHALT", true},
        {"haus", true, "HAUSHALT", false},
        {"Straße", true, "Strasse", false},
        {"Straße", true, "Straße", true},
        {"Straße", false, "STRAẞE", true},
        // the I of "BEGRIFF" may come from an ı: its bytes are not looked for
        {"begriff 9", false,
         "begr\xC4\xB1"
         "ff 9",
         true},
        {"begriff 9", false, "Begleiter 9", false},
        // a side with a damaged byte may match a search text with U+FFFD
        {"\uFFFD", true, "a\xC3", true},
        {"  ", false, "", true},
    };
    for (const Fall& f : fälle)
        EXPECT_EQ(Vorfilter(f.suchtext, f.gross).Möglich(f.seite), f.möglich)
            << f.suchtext.toStdString() << " in " << f.seite.toStdString();
}

} // namespace
