#pragma once

#include <QString>

// What a copy of the program leaves behind when it is killed in the middle of writing: hidden
// partial copies of card files and backups (".Englisch.PW.XXXXXX", ".Englisch.PW.bac.XXXXXX")
// with the engine's journals, a card file half built by a conversion or an import
// ("Englisch.PW.neu"), and a stale lock of the backup folder's list. Nothing lists them; they
// are removed when their folder is next used.
namespace Ueberbleibsel {

// Removes the leftovers in Ordner. Only names of the program's own patterns count, a half-built
// card file only with the mark it carries while being built, and only files last written before
// this process started, so that what another running copy is writing stays. A lock is removed
// only when the copy that took it is gone.
void Aufräumen(const QString& Ordner);

} // namespace Ueberbleibsel
