#pragma once

#include "browse/AuflistenExport.h"

namespace AuflistenExport {

// The listed cards as a text file for spreadsheets and other flash-card programs: UTF-8
// without BOM, the header lines "#separator:tab", "#html:false" and "#columns:" with the names
// of the two sides and "Tags", then one line per card: mother-tongue side, foreign side and the
// lesson as a tag (Leser::LektionAlsTag), separated by tabs. Tabs and line breaks inside a
// text become blanks; a text with a double quote, or one that starts with "#", stands in
// double quotes with its quotes doubled, so that no reader takes it for a header or splits it.
QByteArray Textdatei(const Liste& Liste, const QString& Muttersprache, const QString& Fremdsprache);

} // namespace AuflistenExport
