#pragma once

#include <QString>

// The schema of a card file of the current version: tables, saved queries as views, indexes
// and the content of the empty template.
namespace Schema {

// All statements, separated by ";", to run on an empty database.
const char* vorlageSql();
// Name of the default lesson (number 100).
QString standardLektion();

} // namespace Schema
