/*
 * Hands out the moment from the installed source, or else the system clock.
 */
#include "common/Uhr.h"

namespace Uhr {

namespace {
const Quelle* aktuell = nullptr;
}

QDateTime jetzt() {
    return aktuell ? aktuell->jetzt() : QDateTime::currentDateTime();
}

void setQuelle(const Quelle* Neu) {
    aktuell = Neu;
}

} // namespace Uhr
