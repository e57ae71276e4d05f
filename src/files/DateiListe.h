#pragma once

#include <QStringList>

// The list of recent card files ("Datei 1" to "Datei 8" of the section "Allgemein").
namespace DateiListe {

// The eight entries, empty texts where none is set.
QStringList Lesen();
// Writes the entries that differ from the stored ones.
void Schreiben(const QStringList& Liste);
// The list after Pfad was opened: Pfad moves to the front without a duplicate (texts compared
// exactly, capitals included); a new path entering a full list drops the last entry.
QStringList NachÖffnen(QStringList Liste, const QString& Pfad);

} // namespace DateiListe
