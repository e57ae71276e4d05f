/*
 * Escapes texts for the Qt places that have no plain-text setting.
 */
#include "common/Klartext.h"

namespace Klartext {

QString Tooltip(const QString& Text) {
    return Text.isEmpty() ? QString()
                          : "<p style=\"white-space:pre-wrap\">" + Text.toHtmlEscaped() + "</p>";
}

QString Fenstertitel(const QString& Text) {
    // "[*][*]" shows as one literal "[*]".
    return QString(Text).replace("[*]", "[*][*]");
}

QString Beschriftung(const QString& Text) {
    // "&&" shows as one "&".
    return QString(Text).replace('&', "&&");
}

} // namespace Klartext
