#include "common/Sanduhr.h"

namespace {
std::function<void(bool)> zeigerSetzen;
int tiefe = 0;

void setzen(bool sanduhr) {
    if (zeigerSetzen)
        zeigerSetzen(sanduhr);
}
} // namespace

Sanduhr::Sanduhr() {
    if (tiefe++ == 0)
        setzen(true);
}

Sanduhr::~Sanduhr() {
    if (tiefe > 0 && --tiefe == 0)
        setzen(false);
}

void Sanduhr::setZeigerSetzen(std::function<void(bool)> Setzen) {
    zeigerSetzen = std::move(Setzen);
}

void Sanduhr::zurücksetzen() {
    setzen(false);
}
