#pragma once

#include "import/Zeilenquelle.h"

// Access/Jet database files through mdbtools' library. The library crashes or never returns on
// some damaged files, so this runs only in the reader program paukwerk-jet (and as the floor of
// the import benchmark), never inside Paukwerk.
class MdbQuelle : public Zeilenquelle {
public:
    ~MdbQuelle() override;
    // Nothing and Fehler when the file cannot be read as a Jet database.
    static std::unique_ptr<MdbQuelle> Öffnen(const QString& Datei, QString* Fehler);

    bool TabelleVorhanden(const QString& Tabelle) override;
    QStringList Spalten(const QString& Tabelle) override;
    qint64 Anzahl(const QString& Tabelle) override;
    bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen, const ZeileLesen& Lesen,
                QString* Fehler) override;
    // Texts of rows come as the UTF-8 bytes (QByteArray) the library gives, for a reader that
    // passes them on as they are.
    void TexteAlsUtf8() { utf8 = true; }

private:
    MdbQuelle() = default;
    void* mdb = nullptr; // MdbHandle*, kept out of the header (mdbtools pulls in glib)
    bool utf8 = false;
};
