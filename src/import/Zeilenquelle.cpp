/*
 * Opens a database file by looking at its first 32 bytes: a Jet or ACE name at byte 4 hands the
 * file to JetQuelle, the SQLite header hands it to SqliteQuelle, and anything else gives null with
 * a German Fehler that tells an empty file apart from one that is not a database. IstJetDatei
 * makes the same Jet test on its own, and the two message builders give subclasses one wording for
 * missing tables and columns.
 */
#include "import/Zeilenquelle.h"

#include "import/JetQuelle.h"
#include "import/SqliteQuelle.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray anfang(const QString& Datei) {
    QFile f(Datei);
    // At most 32 bytes. A file that cannot be opened gives an empty array, whose mid() is empty
    // too, so istJet then answers false.
    return f.open(QIODevice::ReadOnly) ? f.read(32) : QByteArray();
}

bool istJet(const QByteArray& Anfang) {
    // Page 0 of every Jet 3/4 and ACE file: a zero word, then the format's name.
    const QByteArray name = Anfang.mid(4, 15);
    return name == "Standard Jet DB" || name == "Standard ACE DB";
}

} // namespace

bool Zeilenquelle::IstJetDatei(const QString& Datei) {
    return istJet(anfang(Datei));
}

std::unique_ptr<Zeilenquelle> Zeilenquelle::Öffnen(const QString& Datei, QString* Fehler,
                                                   const std::function<bool()>& Warten,
                                                   QString* Details) {
    const QFileInfo info(Datei);
    // Fehler is written without a check on every failure path, so callers must pass a valid
    // pointer.
    if (!info.exists()) {
        *Fehler = "Die Datei '" + Datei + "' wurde nicht gefunden.";
        return nullptr;
    }
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly)) {
        *Fehler = "Die Datei '" + Datei + "' kann nicht gelesen werden (" + f.errorString() + ").";
        return nullptr;
    }
    // Only the head is needed; the file is closed again before an engine opens it its own way.
    const QByteArray kopf = f.read(32);
    f.close();
    if (istJet(kopf))
        return JetQuelle::Öffnen(Datei, Fehler, Warten, Details);
    // The 16-byte literal includes the NUL that ends the SQLite header, so the whole header has to
    // match.
    if (kopf.startsWith(QByteArray("SQLite format 3\0", 16)))
        return SqliteQuelle::Öffnen(Datei, Fehler);
    *Fehler = kopf.isEmpty() ? "Die Datei '" + info.fileName() + "' ist leer."
                             : "Die Datei '" + info.fileName() + "' ist keine Datenbank.";
    return nullptr;
}

QString Zeilenquelle::fehlendeTabelle(const QString& Tabelle) {
    return "Die Tabelle '" + Tabelle + "' ist in der Datei nicht vorhanden.";
}

QString Zeilenquelle::fehlendeSpalte(const QString& Tabelle, const QString& Spalte) {
    return "Die Spalte '" + Spalte + "' fehlt in der Tabelle '" + Tabelle + "'.";
}
