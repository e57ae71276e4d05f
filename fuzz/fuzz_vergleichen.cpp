// Runs Los on arbitrary texts in every mode and checks it against a literal, one-based reading
// of the splitting rules.
//
// Input: mode byte, flag byte (1 case, 2 all-rule, 4 limit, 8 own separators, 16 accents
// ignored, 32 typos forgiven), then NUL-separated UTF-8 parts: Wörter, EinWort, percentage text,
// word separators, whole-word borders.
#include "compare/clsVergleichen.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborts the process, so the fuzzer keeps the input as a crash; the message names the broken
// expectation.
void verlangen(bool Bedingung, const char* Was) {
    if (!Bedingung) {
        std::fprintf(stderr, "Verletzt: %s\n", Was);
        std::abort();
    }
}

// Strips only U+0020 at both ends, not tabs: "  a b " gives "a b", an all-blank text gives empty.
QString ohneLeerzeichen(QString t) {
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// Error codes: -1 none, 1 no word, 2 the 99th word reached, 3 no closing bracket.
struct Zerlegt {
    QStringList Wörter;
    int Fehler = -1;
};

// The split step by step with one-based positions, one search per separator character.
Zerlegt zerlegen(const QString& t, const QString& trenn) {
    Zerlegt r;
    const int länge = int(t.size());
    int start = 1;
    for (;;) {
        // Starting past the end makes the rest of the text one word when no separator follows.
        int ende = länge + 1;
        for (const QChar c : trenn) {
            // indexOf is zero-based and -1 when absent; adding 1 turns absence into 0, which p > 0
            // rejects. For "a;b" with ";", p is 2 and the first word is "a".
            const int p = int(t.indexOf(c, start - 1)) + 1;
            if (p > 0 && p < ende)
                ende = p;
        }
        const QString wort = ohneLeerzeichen(t.mid(start - 1, ende - start));
        if (!wort.isEmpty()) {
            r.Wörter << wort;
            // Reaching the 99th word returns error 2 at once, even if it is the last.
            if (r.Wörter.size() == 99) {
                r.Fehler = 2;
                return r;
            }
        }
        // An opening bracket found as separator ends the word, and the scan resumes after its
        // closing bracket: "a(b)c" with "(" gives "a" and "c".
        for (const auto& [auf, zu] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
            if (t.mid(ende - 1, 1) == QChar(auf)) {
                ende = int(t.indexOf(QChar(zu), ende - 1)) + 1;
                if (ende == 0) {
                    r.Fehler = 3;
                    return r;
                }
            }
        }
        start = ende + 1;
        // A separator at the last character ends the split with no word after it.
        if (!(ende < länge))
            break;
    }
    if (r.Wörter.isEmpty())
        r.Fehler = 1;
    return r;
}

// Only the first occurrence of s is tested; it counts when the characters before and after are the
// text's ends or in grenzen.
bool ganzesWort(const QString& w, const QString& s, const QString& grenzen) {
    const int p = int(w.indexOf(s));
    if (p < 0)
        return false;
    const int e = p + int(s.size());
    return (p == 0 || grenzen.contains(w[p - 1])) && (e == w.size() || grenzen.contains(w[e]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Daten, size_t Größe) {
    if (Größe < 2)
        return 0;
    // Modulo 7 maps every byte to 0..6.
    const int modus = Daten[0] % 7; // 6 stands for an unknown mode
    const uint8_t schalter = Daten[1];
    const QList<QByteArray> teile =
        QByteArray(reinterpret_cast<const char*>(Daten + 2), qsizetype(Größe - 2)).split('\0');
    // Missing parts read as empty strings.
    auto teil = [&](int i) { return i < teile.size() ? QString::fromUtf8(teile[i]) : QString(); };

    clsVergleichen v;
    v.setVergleichsModus(modus);
    v.setGrossKleinschreibung(schalter & 1);
    v.AlternativModi(schalter & 2, teil(2), schalter & 4);
    // Without flag 8 the object's default separators stay, read back below.
    if (schalter & 8) {
        v.setTrennzeichenLösungswort(teil(3));
        v.setTrennzeichenGanzesWort(teil(4));
    }
    v.setAkzenteNichtBeachten(schalter & 16);
    v.setTippfehlerVerzeihen(schalter & 32);
    // True when either flag 16 or 32 is set.
    const bool nachsicht = schalter & 48;
    int meldungen = 0;
    int grund = -1;
    // Counts the Fehler signals and keeps the last code.
    QObject::connect(&v, &clsVergleichen::Fehler, [&](int g) {
        ++meldungen;
        grund = g;
    });

    const QString wörter = teil(0);
    const QString einWort = teil(1);
    const bool ergebnis = v.Los(wörter, einWort);
    verlangen(meldungen <= 1, "hoechstens ein Fehler je Los");
    verlangen(ergebnis == (meldungen == 0), "Los ist falsch genau nach Fehler");

    // The expected outcome.
    QString text = ohneLeerzeichen(wörter);
    QString eingabe = ohneLeerzeichen(einWort);
    int erwartet = -1;
    // Errors expected before splitting: 1 for an empty text after trimming, 4 for a line break in
    // either.
    if (text.isEmpty() || eingabe.isEmpty())
        erwartet = 1;
    else if (text.contains(u'\r') || text.contains(u'\n') || eingabe.contains(u'\r') ||
             eingabe.contains(u'\n'))
        erwartet = 4;
    if (erwartet >= 0) {
        verlangen(grund == erwartet, "Fehler vor dem Zerlegen");
        return 0;
    }
    // Case-insensitive comparison is modelled by uppercasing both sides.
    if (!v.GrossKleinschreibung()) {
        text = text.toUpper();
        eingabe = eingabe.toUpper();
    }
    const Zerlegt lösungen = zerlegen(text, v.TrennzeichenLösungswort());
    // Search modes are checked even when the split failed, over the words found before the
    // failure.
    if (modus <= 2) {
        bool richtig = false;
        for (const QString& w : lösungen.Wörter)
            richtig = richtig || (modus == 0   ? w.contains(eingabe)
                                  : modus == 1 ? ganzesWort(w, eingabe, v.TrennzeichenGanzesWort())
                                               : w == eingabe);
        verlangen(v.Richtig() == richtig, "Suchergebnis");
    }
    if (lösungen.Fehler >= 0) {
        verlangen(grund == lösungen.Fehler, "Fehler beim Zerlegen der Woerter");
        return 0;
    }
    if (modus == 5)
        verlangen(v.LösungsWörter() == lösungen.Wörter.size(), "Anzahl der Woerter");
    // Modes other than 3 only need success once the split works.
    if (modus != 3) {
        verlangen(ergebnis, "Zerlegen gelungen");
        return 0;
    }

    verlangen(v.LösungsWörter() == lösungen.Wörter.size(), "Loesungswoerter");
    const Zerlegt eingaben = zerlegen(eingabe, v.TrennzeichenLösungswort());
    if (eingaben.Fehler >= 0) {
        verlangen(grund == eingaben.Fehler, "Fehler beim Zerlegen der Eingabe");
        return 0;
    }
    verlangen(v.EingabeWörter() == eingaben.Wörter.size(), "Eingabewoerter");
    // Counting by replacing matched words, unless a text holds the replacement itself.
    QStringList l = lösungen.Wörter, e = eingaben.Wörter;
    // A text holding the marker could match a replaced word, so the count check is skipped then.
    const bool markiert = (l + e).join(u'\t').contains(QStringLiteral("*irgendwas"));
    int zähler = 0;
    // Each match replaces both words with different markers, so neither matches again: [A, A]
    // against [A] counts 1.
    for (QString& lw : l)
        for (QString& ew : e)
            if (lw == ew) {
                ++zähler;
                lw = QStringLiteral("*irgendwas eingeben*");
                ew = QStringLiteral("*irgendwas*anderes*eingeben*");
            }
    // Forgiveness only adds words to the exact ones.
    if (!markiert)
        verlangen(v.RichtigZähler() - v.Nachsichten().size() == zähler, "RichtigZaehler");
    verlangen(nachsicht || v.Nachsichten().isEmpty(), "Nachsicht nur eingeschaltet");
    verlangen(v.RichtigZähler() <= std::min(v.LösungsWörter(), v.EingabeWörter()),
              "RichtigZaehler begrenzt");
    verlangen(!v.Erklärung().isEmpty(), "Erklaerung gesetzt");
    // With the all-rule, right exactly when every input word was counted.
    if (schalter & 2 && !markiert)
        verlangen(v.Richtig() == (v.RichtigZähler() == e.size()), "Alle-Regel");
    // With the limit, more input words than solution words must fail with error 0; otherwise no
    // error at all.
    const bool zuViele = (schalter & 4) && e.size() > l.size();
    verlangen(ergebnis == !zuViele && (zuViele ? grund == 0 : grund == -1), "Grenze");

    // Only with default separators, since r is given none of its own.
    if (nachsicht && !(schalter & 8)) {
        // The same words the other way round, on both sides, count the same.
        const auto umgedreht = [](const QString& Text) {
            // Splits with ";/([" and rejoins the words in reverse with ';'.
            QStringList w = zerlegen(ohneLeerzeichen(Text), QStringLiteral(";/([")).Wörter;
            std::reverse(w.begin(), w.end());
            return w.join(u';');
        };
        clsVergleichen r;
        r.setVergleichsModus(modus);
        r.setGrossKleinschreibung(schalter & 1);
        r.AlternativModi(schalter & 2, teil(2), schalter & 4);
        r.setAkzenteNichtBeachten(schalter & 16);
        r.setTippfehlerVerzeihen(schalter & 32);
        r.Los(umgedreht(wörter), umgedreht(einWort));
        verlangen(r.RichtigZähler() == v.RichtigZähler() && r.Richtig() == v.Richtig(),
                  "Reihenfolge");
    }
    return 0;
}
