#pragma once

#include "import/Importliste.h"

#include <functional>
#include <vector>

class clsDatenbank;

namespace Einfügen {

// Targets of the import: every row into the input box, into the lexicon, or into the boxes it
// had in its source.
constexpr int Eingabefach = 0;
constexpr int Lexikon = 6;
constexpr int GleicheFächer = -1;

// Inserts every row into Ziel as a new card, in list order, in one transaction together with
// what Vorher does first (the merges): all of it is stored, or nothing. A box the card file
// does not know arrives as the input box, a lesson it lacks as the default lesson. False when
// a statement failed (reported by the connection) or Vorher returned false (it could not read
// what it merges); Fortschritt gets 0..100 after each row, Neuzeichnen every 200th row.
bool ZeilenEinfügen(clsDatenbank& Ziel, const std::vector<ImportZeile>& Zeilen, int FachIndex,
                    const std::function<bool()>& Vorher,
                    const std::function<void(double Prozent, bool Neuzeichnen)>& Fortschritt);

} // namespace Einfügen
