/*
 * Holds the program-wide dialog service, falling back to a console service while none is set. The
 * console Meldung prints title and text to stderr and answers without asking.
 */
#include "common/Dialoge.h"

#include <cstdio>

namespace Dialoge {

namespace {
KonsolenDienst konsole;
Dienst* aktuell = nullptr;
} // namespace

Dienst& dienst() {
    return aktuell ? *aktuell : konsole;
}

void setDienst(Dienst* Neu) {
    aktuell = Neu;
}

Antwort KonsolenDienst::Meldung(const QString& Text, Knöpfe Knopf, Symbol, const QString& Titel,
                                int) {
    QString zeilen = Text;
    // The program separates lines with "\r".
    zeilen.replace('\r', '\n');
    std::fprintf(stderr, "%s: %s\n", qPrintable(Titel), qPrintable(zeilen));
    // OKAbbrechen also gets OK.
    switch (Knopf) {
    case Knöpfe::JaNein:
    case Knöpfe::JaNeinAbbrechen:
        return Antwort::Ja;
    case Knöpfe::WiederholenAbbrechen:
        return Antwort::Abbrechen;
    default:
        return Antwort::OK;
    }
}

} // namespace Dialoge
