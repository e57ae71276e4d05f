#pragma once

#include <QString>
#include <functional>
#include <vector>

// The order of the card file's texts: German, case ignored, exactly as QCollator orders them for
// de_DE with case ignored. For sorting many texts at once.
namespace Textordnung {

// Each text's place in that order (0 for the first; equal texts share a place, the places have
// no gaps). Text(i) gives the i-th of Anzahl texts; it is called once per text, from several
// threads at once.
std::vector<int> Plätze(size_t Anzahl, const std::function<QString(size_t)>& Text);

} // namespace Textordnung
