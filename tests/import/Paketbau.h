#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

// Shared deck packages as the tests and benchmarks need them: an SQLite collection with the
// documented tables col, notes and cards, packed into a zip (or compressed with zstd as newer
// packages keep it).
namespace Paketbau {

struct Notiz {
    QString felder; // the fields, separated by 0x1f
    qint64 deck = 1;
    qint64 id = 0; // the moment it was made in milliseconds; 0: a running number
};

// The collection's bytes. Neu: the schema of newer packages, the decks in a table of their own
// with their levels separated by 0x1f instead of "::" in the JSON of col.
QByteArray sammlung(const std::vector<Notiz>& Notizen, const std::map<qint64, QString>& Decks,
                    bool Neu = false);
QByteArray zstd(const QByteArray& Daten);
// Writes a zip at Pfad holding the files (name, content), compressed.
void zip(const QString& Pfad, const std::vector<std::pair<QString, QByteArray>>& Dateien);

} // namespace Paketbau
