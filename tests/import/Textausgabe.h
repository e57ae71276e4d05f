#pragma once

#include <QString>
#include <ostream>

// Readable test failures for texts (the GUI tests have this from GuiTestBase.h).
inline void PrintTo(const QString& Text, std::ostream* Aus) {
    *Aus << '"' << Text.toStdString() << '"';
}
