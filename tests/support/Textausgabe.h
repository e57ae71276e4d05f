#pragma once

#include <QString>
#include <ostream>

// Readable test failures for texts; every test that uses TestUmgebung has it.
inline void PrintTo(const QString& Text, std::ostream* Aus) {
    *Aus << '"' << Text.toStdString() << '"';
}
