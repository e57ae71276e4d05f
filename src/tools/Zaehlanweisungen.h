#pragma once

#include "learning/Fachstand.h"

class clsDatenbank;

// The figures of a recount as the statements on the learning queries give them, one COUNT per
// figure (23 to 25 in all): what the box buttons must show, for comparing the counts kept in
// memory with (tests) and for measuring them against (benchmarks).
namespace Zaehlanweisungen {

Fachstand::Neuzählung zählen(clsDatenbank& Db, int Richtung, const KarteiEinstellungen& E,
                             const QDateTime& Jetzt, bool Statistik);

} // namespace Zaehlanweisungen
