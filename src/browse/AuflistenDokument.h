#pragma once

#include "browse/AuflistenExport.h"

#include <QString>
#include <functional>

// The word-processor side of the export: the listing as an OpenDocument text, and the hand-over
// of an export file to the desktop.
namespace AuflistenExport {

// The document: the caption as title, the status text as subtitle, then a two-column table,
// one card per row, mother-tongue side right-aligned on the left. False with a German reason.
// Fortschritt, when given, hears now and then how far the work is, in percent.
bool DokumentSchreiben(const Liste& Liste, const QString& Pfad, QString* Fehler,
                       const std::function<void(int Prozent)>& Fortschritt = {});

// Hands a written file to the program the desktop opens that kind of file with (xdg-open, which
// may run as long as that program does). When that fails, Fehlgeschlagen gets the reason: an
// empty one at once when the desktop names no program for the file's type, else what went
// wrong, once xdg-open has ended.
void Öffnen(const QString& Pfad, const std::function<void(const QString& Grund)>& Fehlgeschlagen);

} // namespace AuflistenExport
