#pragma once

#include "import/Zeilenquelle.h"

// Access/Jet database files through mdbtools' library.
class JetQuelle : public Zeilenquelle {
public:
    ~JetQuelle() override;
    // Nothing and Fehler when the file cannot be read as a Jet database.
    static std::unique_ptr<JetQuelle> Öffnen(const QString& Datei, QString* Fehler);

    bool TabelleVorhanden(const QString& Tabelle) override;
    QStringList Spalten(const QString& Tabelle) override;
    qint64 Anzahl(const QString& Tabelle) override;
    bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen, const ZeileLesen& Lesen,
                QString* Fehler) override;

private:
    JetQuelle() = default;
    void* mdb = nullptr; // MdbHandle*, kept out of the header (mdbtools pulls in glib)
};
