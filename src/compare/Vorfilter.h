#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

// A quick necessary condition of the search modes of clsVergleichen: a card side can only
// match when it holds the search text, trimmed, and upper-cased as the comparison does when
// case is ignored. It looks at the side's UTF-8 bytes as the card file stores them, so the
// many sides that cannot match are neither decoded nor split. It never turns a match away;
// what it lets through still needs the full comparison.
class Vorfilter {
public:
    Vorfilter(const QString& Suchtext, bool GrossKleinschreibung);

    // False only when the side cannot match.
    bool Möglich(QByteArrayView Utf8) const;

private:
    // Bytes the side must contain; empty when every side may match.
    QByteArray muster;
    // Each byte as it is compared: ASCII letters upper-cased when case is ignored.
    std::array<unsigned char, 256> falten{};
    // How far the window moves after its last byte (Horspool), by the side's byte as it is,
    // folding included, so that each step waits for one table look-up only.
    std::array<qsizetype, 256> sprung{};
};
