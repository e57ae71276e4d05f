#include "peripheral/Programm.h"

#include <sqlite3.h>

namespace Programm {

QString VersionText() {
    return QString("Version %1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}

QString DatenbankVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

} // namespace Programm
