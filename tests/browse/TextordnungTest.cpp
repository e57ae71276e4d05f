// The listing's order of texts against QCollator's (de_DE, case ignored), which it must equal
// exactly: the same order and the same ties.
#include "browse/Textordnung.h"

#include <QCollator>
#include <QThreadPool>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

// Gives each text its place in QCollator's order for German with case ignored. Places are dense
// ranks: equal sort keys share one place and the next distinct key gets the next number, so {"b",
// "a", "A"} yields {1, 0, 0}.
std::vector<int> wieQCollator(const QStringList& Texte) {
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> schlüssel;
    for (const QString& t : Texte)
        schlüssel.push_back(collator.sortKey(t));
    std::vector<size_t> folge(schlüssel.size());
    std::iota(folge.begin(), folge.end(), size_t(0));
    // The indices are sorted rather than the keys, so each key is still found through its text's
    // original index.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](size_t a, size_t b) { return schlüssel[a].compare(schlüssel[b]) < 0; });
    std::vector<int> plätze(folge.size());
    int platz = 0;
    for (size_t i = 0; i < folge.size(); ++i) {
        // A place advances only when a key differs from the one just before it in sorted order, so
        // ties share a place and no number is skipped.
        if (i > 0 && schlüssel[folge[i - 1]].compare(schlüssel[folge[i]]) != 0)
            ++platz;
        plätze[folge[i]] = platz;
    }
    return plätze;
}

void vergleichen(const QStringList& Texte) {
    const std::vector<int> erwartet = wieQCollator(Texte);
    // The function under test gets the number of texts and a function that returns text i; its
    // places are compared with the reference one by one.
    const std::vector<int> plätze =
        Textordnung::Plätze(size_t(Texte.size()), [&](size_t i) { return Texte[qsizetype(i)]; });
    ASSERT_EQ(plätze.size(), erwartet.size());
    // The places have no gaps: equal places everywhere mean the same order and the same ties.
    for (size_t i = 0; i < plätze.size(); ++i)
        EXPECT_EQ(plätze[i], erwartet[i]) << Texte[qsizetype(i)].toStdString();
}

} // namespace

TEST(Textordnung, GleichtQCollator) {
    // More parts than cores, so that merging the parts is always exercised.
    const int vorher = QThreadPool::globalInstance()->maxThreadCount();
    // The earlier count is restored at the end of the test. A failing ASSERT_EQ inside vergleichen
    // leaves only that helper, so the restore still runs.
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    // One long text of 100 copies with brackets, a slash and quotes. Together with a copy that has
    // one character more at the very end, it checks a difference that comes only after a long
    // equal start.
    const QString hundert = QStringList(100, "Wort (mit) [Klammer]/\"Zitat\"").join(' ');
    // Case variants, a composed and a decomposed umlaut, a ligature, digits, punctuation, control
    // characters, an embedded NUL, a lone surrogate and an emoji.
    vergleichen({"",
                 " ",
                 "apfel",
                 "Apfel",
                 "APFEL",
                 "äpfel",
                 "Äpfel",
                 QString("a\u0308pfel"),
                 "Apfel ",
                 "Apfelbaum",
                 "ape",
                 "Straße",
                 "Strasse",
                 "STRASSE",
                 "Straßen",
                 "Öl",
                 "oel",
                 "Ol",
                 "Ähre",
                 "Aehre",
                 "é",
                 "e",
                 "E",
                 "ê",
                 "æ",
                 "ae",
                 "ø",
                 "ﬁ",
                 "fi",
                 "1",
                 "10",
                 "2",
                 "-",
                 "_",
                 "(Erklärung)",
                 "[Anm.]",
                 "a/b",
                 "a b",
                 "a-b",
                 "ab",
                 "\t",
                 "x\ny",
                 QString::fromUtf8("a\0b", 3),
                 QString(1, QChar(0xD800)),
                 QString::fromUtf8("\xF0\x9F\x98\x80"),
                 "Wort 1; Begriff 1 (Erklärung)",
                 "Wort 10; Begriff 10 (Erklärung)",
                 "Wort 2; Begriff 2 (Erklärung)",
                 hundert,
                 hundert + "!",
                 "Zug",
                 "zug"});
    // Short texts of few letters: many ties and near-ties, spread over all parts.
    const QStringList zeichen = {"a",
                                 "A",
                                 "ä",
                                 "Ä",
                                 "o",
                                 "ö",
                                 "s",
                                 "ß",
                                 "S",
                                 "e",
                                 "é",
                                 " ",
                                 "-",
                                 "1",
                                 "9",
                                 "(",
                                 QString(QChar(0x0308))};
    // The fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
    std::mt19937 zufall(26);
    QStringList texte;
    for (int i = 0; i < 3000; ++i) {
        QString t;
        // Each text has 0 to 5 characters, so empty texts occur among them too.
        for (int n = int(zufall() % 6); n > 0; --n)
            t += zeichen[qsizetype(zufall() % zeichen.size())];
        texte << t;
    }
    vergleichen(texte);
    QThreadPool::globalInstance()->setMaxThreadCount(vorher);
}
