#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class Zeilenquelle;

// The eight cards that every import fixture holds (tests/data/import/README.md), and
// SQLite files of the older layouts made from them, so that every reader runs on both engines.
struct Fixturkarte {
    QString mutterwort, fremdwort, lektion;
    int fachVor, fachZurück, richtigVor, falschVor, richtigZurück, falschZurück;
    QDateTime eingabe, gelernt;
};
const std::vector<Fixturkarte>& fixturkarten();

// Path of a file in the fixture folder.
QString fixtur(const QString& Name);

enum class Layout { Aktuell, V2004, V2004OhneLektionen, V2003, Backup2003, V2002 };
// An SQLite file at Pfad in that layout holding the eight cards; Zusatz is run on it afterwards.
void sqliteQuelleAnlegen(const QString& Pfad, Layout Art, const char* Zusatz = "");
// An SQLite file at Pfad made by the statements Sql (separated by ";").
void sqliteDatei(const QString& Pfad, const QString& Sql);

// The lesson names a reader hands to the merge (its source's table "Lektionen").
QStringList lektionenDerQuelle(Zeilenquelle& Quelle);

// The process ids of the Jet readers (paukwerk-jet) this test program has started and that
// still run.
std::vector<int> jetleser();
