#pragma once

#include <QString>

class clsDatenbank;

// The schema of a card file of the current version: tables, saved queries as views, indexes
// and the content of the empty template.
namespace Schema {

// All statements, separated by ";", to run on an empty database.
const char* vorlageSql();
// What a file that passes the version test lacks of the tables and saved queries the program
// works with ("Tabelle Karteikarten", "gespeicherte Abfrage Lernkarten»"), a missing column
// included; empty when it has everything. Reads no rows and changes nothing.
QString Fehlend(clsDatenbank& Db);
// Whether the engine finds the file's pages and indexes in order (reads the whole file).
bool Intakt(clsDatenbank& Db);
// Adds the indexes that card files made before lack, with CREATE INDEX IF NOT EXISTS, so that
// they keep up with new ones. Silent: a file that cannot take them works on without.
void IndizesErgänzen(clsDatenbank& Db);
// Name of the default lesson (number 100).
QString standardLektion();

} // namespace Schema
