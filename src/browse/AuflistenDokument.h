#pragma once

#include "browse/AuflistenExport.h"

#include <QString>
#include <functional>

// The word-processor side of the export: the listing as an OpenDocument text, and the hand-over
// of an export file to the desktop.
namespace AuflistenExport {

// The document: the caption as title, the status text as subtitle, then a two-column table,
// one card per row, mother-tongue side right-aligned on the left. False with a German reason.
bool DokumentSchreiben(const Liste& Liste, const QString& Pfad, QString* Fehler);

// Hands a written file to the program the desktop opens that kind of file with; false when
// there is none. The program asks the desktop; tests put their own in (nullptr: the desktop
// again).
using Öffner = std::function<bool(const QString& Pfad)>;
void setÖffner(Öffner Neu);
bool Öffnen(const QString& Pfad);

} // namespace AuflistenExport
