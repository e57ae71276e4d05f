/*
 * Gives a new card file a free build name beside its target and tags the file while it is being
 * built, so that a build the program never finished can be found and removed later. The tag is the
 * SQLite application id in the file header. Markieren saves the file's current id and writes
 * Baustelle. Fertig writes the saved id back, so Markieren must come before Fertig on the same
 * object. Halbfertig reads the header straight from disk, with no connection open.
 */
#include "import/Neubau.h"

#include "cardfile/clsDatenbank.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// "PWNB" in the application id of the file header.
constexpr quint32 Baustelle = 0x50574E42;
// The application id is stored big-endian at byte offset 68 of the SQLite header and is four bytes
// long.
constexpr int KennungStelle = 68;

bool kennungSetzen(clsDatenbank& Db, qint64 Kennung) {
    return Db.AusführenMitWerten("PRAGMA application_id = " + QString::number(Kennung), {});
}

} // namespace

Neubau::Neubau(const QString& Ziel) {
    // Tries "Ziel.neu", then "Ziel.neu (2)", "Ziel.neu (3)" and so on, and stops at the first name
    // that has neither a file nor a journal.
    for (int i = 1;; ++i) {
        datei = Ziel + ".neu" + (i > 1 ? QString(" (%1)").arg(i) : QString());
        if (Halbfertig(datei))
            Entfernen(datei);
        // A journal without its file would be played into the new one.
        if (!QFileInfo::exists(datei) && !QFileInfo::exists(datei + "-journal"))
            return;
    }
}

bool Neubau::Markieren(clsDatenbank& Db) {
    const RowSetPtr zeile = Db.AbfrageStill("PRAGMA application_id");
    // A file without an application id, or a query that gave no row, counts as id 0, so Fertig
    // writes 0 back.
    kennung = zeile && !zeile->eof() ? zeile->value(0).toLongLong() : 0;
    return kennungSetzen(Db, Baustelle);
}

bool Neubau::Fertig(clsDatenbank& Db) {
    return kennungSetzen(Db, kennung);
}

bool Neubau::Halbfertig(const QString& Datei) {
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 72 bytes cannot hold the header up to the id, so it counts as not ours.
    const QByteArray kopf = f.read(KennungStelle + 4);
    return kopf.size() == KennungStelle + 4 && kopf.startsWith(QByteArray("SQLite format 3", 16)) &&
           qFromBigEndian<quint32>(kopf.constData() + KennungStelle) == Baustelle;
}

void Neubau::Entfernen(const QString& Datei) {
    QFile::remove(Datei);
    QFile::remove(Datei + "-journal");
}
