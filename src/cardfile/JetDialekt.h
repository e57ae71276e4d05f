#pragma once

#include <QSet>
#include <QString>

// Turns the statement text the program writes (the Jet dialect of its card files) into SQLite:
// TOP n becomes LIMIT n, True/False become -1/0, and a quoted date text that is assigned to,
// inserted into or compared with a date-time column becomes its day number. Everything inside
// string literals stays as it is.
namespace JetDialekt {

// Datumsspalten: names of the date-time columns of the card file (tables and views).
QString nachSqlite(const QString& Jet, const QSet<QString>& Datumsspalten);

} // namespace JetDialekt
