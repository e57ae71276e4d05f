#include "compare/Vorfilter.h"

#include "compare/clsVergleichen.h"

#include <QStringView>

namespace {

// ASCII characters that a character outside ASCII upper-cases to (ı to I, ſ to S): where the
// search text has one, the side may hold the other character in its place.
const std::array<bool, 128>& asciiZiele() {
    static const std::array<bool, 128> ziele = [] {
        std::array<bool, 128> z{};
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const char32_t groß = clsVergleichen::Großbuchstabe(c);
            if (groß < 0x80)
                z[groß] = true;
        }
        return z;
    }();
    return ziele;
}

// Case ignored: the longest run of the upper-cased search text whose characters can only come
// from ASCII bytes of the side (ASCII, and no character outside ASCII upper-cases to them).
QByteArray asciiStück(QStringView Gross) {
    const auto& ziele = asciiZiele();
    QStringView längstes;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= Gross.size(); ++i) {
        const char16_t c = i < Gross.size() ? Gross[i].unicode() : u'\0';
        if (i < Gross.size() && c < 0x80 && !ziele[c])
            continue;
        if (i - anfang > längstes.size())
            längstes = Gross.sliced(anfang, i - anfang);
        anfang = i + 1;
    }
    return längstes.toLatin1();
}

} // namespace

Vorfilter::Vorfilter(const QString& Suchtext, bool GrossKleinschreibung) {
    // Trimmed of spaces only, as the comparison trims it.
    QStringView text(Suchtext);
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);

    for (int b = 0; b < 256; ++b)
        falten[size_t(b)] = !GrossKleinschreibung && b >= 'a' && b <= 'z' ? b - 32 : b;
    if (GrossKleinschreibung) {
        // A side that is not valid UTF-8 decodes with U+FFFD in place of its faulty bytes, and
        // a lone surrogate has no UTF-8 at all: then the bytes tell nothing.
        if (text.isValidUtf16() && !text.contains(QChar::ReplacementCharacter))
            muster = text.toUtf8();
    } else {
        QString gross;
        clsVergleichen::Großschreiben(text, gross);
        muster = asciiStück(gross);
    }

    const qsizetype m = muster.size();
    std::array<qsizetype, 256> gefaltet;
    gefaltet.fill(m);
    for (qsizetype i = 0; i + 1 < m; ++i)
        gefaltet[size_t(static_cast<unsigned char>(muster[i]))] = m - 1 - i;
    for (size_t b = 0; b < 256; ++b)
        sprung[b] = gefaltet[falten[b]];
}

bool Vorfilter::Möglich(QByteArrayView Utf8) const {
    const qsizetype m = muster.size();
    if (m == 0)
        return true;
    const auto* seite = reinterpret_cast<const unsigned char*>(Utf8.data());
    const auto* such = reinterpret_cast<const unsigned char*>(muster.constData());
    const unsigned char letztes = such[m - 1];
    for (qsizetype i = m - 1; i < Utf8.size(); i += sprung[seite[i]]) {
        if (falten[seite[i]] == letztes) {
            qsizetype k = 1;
            while (k < m && falten[seite[i - k]] == such[m - 1 - k])
                ++k;
            if (k == m)
                return true;
        }
    }
    return false;
}
