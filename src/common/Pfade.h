#pragma once

#include <QString>

// The two places of the program: the data folder (template, pictures, help pages; next to the
// program in the build tree and the install) and the card folder (~/Paukwerk).
namespace Pfade {

// $PAUKWERK_DATA, else "../share/paukwerk" relative to the running program.
QString Datenordner();
// ~/Paukwerk; created when missing (then Neu is set). Empty when it cannot be created.
QString Kartenordner(bool* Neu = nullptr);
// The empty card file that every new card file copies.
QString Vorlage();
// The reader program of Access/Jet files: $PAUKWERK_JETLESER, else paukwerk-jet beside the
// running program (the build tree), else in the program's private folder
// "../lib/paukwerk" relative to it (the install).
QString Jetleser();

} // namespace Pfade
