/*
 * Builds the tab-separated export for other flash-card programs: a header block naming the two
 * sides, then one line per card. einzeilig flattens a text onto one line, and feld adds quoting
 * only where the text needs it. The lesson is flattened and trimmed before Leser::LektionAlsTag
 * makes it a tag.
 */
#include "browse/AuflistenTextdatei.h"

#include "import/Textleser.h"

#include <QRegularExpression>
#include <algorithm>

namespace AuflistenExport {

namespace {

QString einzeilig(const QString& Text) {
    // "\r\n" comes first in the alternation, so a CR LF pair becomes one blank, not two.
    static const QRegularExpression trenner("\r\n|[\t\r\n]");
    // The scan spares the copy and the regular expression for the usual text that has no tab or
    // line break.
    const bool einfach = std::none_of(Text.begin(), Text.end(),
                                      [](QChar c) { return c == '\t' || c == '\r' || c == '\n'; });
    return einfach ? Text : QString(Text).replace(trenner, " ");
}

QByteArray feld(const QString& Text) {
    const QString zeile = einzeilig(Text);
    if (!zeile.contains('"') && !zeile.startsWith('#'))
        return zeile.toUtf8();
    // He said "hi" becomes "He said ""hi""" in double quotes.
    return '"' + QString(zeile).replace("\"", "\"\"").toUtf8() + '"';
}

} // namespace

QByteArray Textdatei(const Liste& Liste, const QString& Muttersprache,
                     const QString& Fremdsprache) {
    // The side names in the header are flattened but never quoted.
    QByteArray text = "#separator:tab\n#html:false\n#columns:" + einzeilig(Muttersprache).toUtf8() +
                      '\t' + einzeilig(Fremdsprache).toUtf8() + "\tTags\n";
    for (const Karte& k : Liste.Karten)
        text += feld(k.Mutterwort) + '\t' + feld(k.Fremdwort) + '\t' +
                feld(Leser::LektionAlsTag(einzeilig(k.Lektion).trimmed())) + '\n';
    return text;
}

} // namespace AuflistenExport
