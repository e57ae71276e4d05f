#pragma once

#include <QString>

class clsDatenbank;

// The file a new card file is built in beside its target before it takes the target's name.
// While it is being built its header carries a mark of its own, so that a file left there when
// the program died is told apart from a file of the user's with the same name.
class Neubau {
public:
    // Builds Ziel in Ziel + ".neu", or in " (2)", " (3)" ... after it while a file of the user's
    // has that name. A half-built file of ours found there is removed with its journal.
    explicit Neubau(const QString& Ziel);
    const QString& Datei() const { return datei; }

    // Marks the file open on Db as being built; Fertig gives it back the mark it had. Failures
    // are reported by the connection.
    bool Markieren(clsDatenbank& Db);
    bool Fertig(clsDatenbank& Db);

    // Whether Datei is a file of ours that was never finished.
    static bool Halbfertig(const QString& Datei);
    // Removes the file and the engine's journal beside it.
    static void Entfernen(const QString& Datei);

private:
    QString datei;
    qint64 kennung = 0;
};
