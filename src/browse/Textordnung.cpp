#include "browse/Textordnung.h"

#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unicode/ucol.h>

namespace Textordnung {

namespace {

// The collator QCollator makes for de_DE with case ignored; ICU's own, so that its sort keys are
// plain bytes in one buffer instead of one allocation each, and compare with memcmp.
struct Kollator {
    UCollator* ucol = nullptr;
    Kollator() {
        UErrorCode status = U_ZERO_ERROR;
        ucol = ucol_open("de_DE", &status);
        if (U_FAILURE(status)) {
            ucol = nullptr;
            return;
        }
        ucol_setAttribute(ucol, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(ucol, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(ucol, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(ucol, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    ~Kollator() { ucol_close(ucol); }
    Kollator(const Kollator&) = delete;
    Kollator& operator=(const Kollator&) = delete;

    // Appends the sort key of Text (without its closing zero byte) to Ziel.
    void schlüssel(const QString& Text, std::string& Ziel) const {
        if (!ucol)
            return; // without a collator every text is equal, as QCollator has it
        const auto* utf16 = reinterpret_cast<const UChar*>(Text.utf16());
        const size_t anfang = Ziel.size();
        for (int platz = int(Text.size()) * 3 + 16;;) {
            Ziel.resize(anfang + size_t(platz));
            const int länge = ucol_getSortKey(ucol, utf16, int(Text.size()),
                                              reinterpret_cast<uint8_t*>(&Ziel[anfang]), platz);
            if (länge <= platz) {
                Ziel.resize(anfang + size_t(std::max(länge - 1, 0)));
                return;
            }
            platz = länge;
        }
    }
};

// A text's key: its first eight bytes as a number decide most comparisons.
struct Eintrag {
    quint64 anfang = 0;
    const char* bytes = nullptr;
    size_t länge = 0;
    size_t text = 0;
};

int vergleich(const Eintrag& a, const Eintrag& b) {
    if (a.anfang != b.anfang)
        return a.anfang < b.anfang ? -1 : 1;
    const int c = std::memcmp(a.bytes, b.bytes, std::min(a.länge, b.länge));
    return c != 0 ? c : a.länge < b.länge ? -1 : a.länge > b.länge ? 1 : 0;
}

bool vor(const Eintrag& a, const Eintrag& b) {
    return vergleich(a, b) < 0;
}

// The keys of the texts [von, bis), sorted.
struct Teil {
    size_t von = 0, bis = 0;
    std::string bytes;
    std::vector<Eintrag> einträge;

    void ordnen(const std::function<QString(size_t)>& Text) {
        const Kollator kollator;
        std::vector<size_t> ende;
        ende.reserve(bis - von);
        for (size_t i = von; i < bis; ++i) {
            kollator.schlüssel(Text(i), bytes);
            ende.push_back(bytes.size());
        }
        // The buffer no longer grows: the entries may point into it.
        einträge.resize(bis - von);
        for (size_t k = 0; k < einträge.size(); ++k) {
            Eintrag& e = einträge[k];
            const size_t start = k == 0 ? 0 : ende[k - 1];
            e.bytes = bytes.data() + start;
            e.länge = ende[k] - start;
            e.text = von + k;
            for (size_t b = 0; b < 8; ++b)
                e.anfang = (e.anfang << 8) | (b < e.länge ? quint8(e.bytes[b]) : 0);
        }
        std::sort(einträge.begin(), einträge.end(), vor);
    }
};

} // namespace

std::vector<int> Plätze(size_t Anzahl, const std::function<QString(size_t)>& Text) {
    if (Anzahl == 0)
        return {};
    // One part per core, each keyed and sorted on its own core, then merged here.
    const size_t teile =
        std::clamp<size_t>(size_t(QThreadPool::globalInstance()->maxThreadCount()), 1, 16);
    std::vector<Teil> teil(std::min(teile, Anzahl));
    for (size_t t = 0; t < teil.size(); ++t) {
        teil[t].von = Anzahl * t / teil.size();
        teil[t].bis = Anzahl * (t + 1) / teil.size();
    }
    QtConcurrent::blockingMap(teil, [&Text](Teil& t) { t.ordnen(Text); });
    std::vector<Eintrag> folge = std::move(teil[0].einträge);
    for (size_t t = 1; t < teil.size(); ++t) {
        std::vector<Eintrag> zusammen(folge.size() + teil[t].einträge.size());
        std::merge(folge.begin(), folge.end(), teil[t].einträge.begin(), teil[t].einträge.end(),
                   zusammen.begin(), vor);
        folge = std::move(zusammen);
    }
    std::vector<int> plätze(Anzahl);
    int platz = 0;
    for (size_t i = 0; i < folge.size(); ++i) {
        if (i > 0 && vergleich(folge[i - 1], folge[i]) != 0)
            ++platz;
        plätze[folge[i].text] = platz;
    }
    return plätze;
}

} // namespace Textordnung
