#pragma once

#include "import/Jetprotokoll.h"
#include "import/Zeilenquelle.h"

#include <QByteArray>
#include <functional>

class QProcess;

// Access/Jet database files, read by the reader program paukwerk-jet (Pfade::Jetleser) in a
// process of its own: mdbtools' library crashes or never returns on some damaged files, and
// that must not take the program with it. The reader runs with limits on memory and processor
// time and is ended when it delivers nothing for Wartezeit; then, or when it crashes or sends
// garbage, the file counts as damaged (Lesefehler) and its reading fails.
class JetQuelle : public Zeilenquelle {
public:
    ~JetQuelle() override;
    // Nothing and Fehler (with Details, when given) when the file cannot be read. Warten: see
    // Zeilenquelle::Öffnen; it stays in use for every later question.
    static std::unique_ptr<JetQuelle> Öffnen(const QString& Datei, QString* Fehler,
                                             std::function<bool()> Warten, QString* Details);

    bool TabelleVorhanden(const QString& Tabelle) override;
    QStringList Spalten(const QString& Tabelle) override;
    qint64 Anzahl(const QString& Tabelle) override;
    bool Zeilen(const QString& Tabelle, const QStringList& Spaltennamen, const ZeileLesen& Lesen,
                QString* Fehler) override;

    // Milliseconds the reader may deliver nothing before it counts as hung.
    static constexpr int Wartezeit = 10000;
    // The reader's limits: address space (bytes) and processor time (seconds). A card file of
    // 100,000 cards takes about 100 MB and one second.
    static constexpr quint64 Adressraum = quint64(1) << 30;
    static constexpr int Rechenzeit = 120;

private:
    JetQuelle() = default;

    bool senden(char Art, const Jetprotokoll::Werte& Werte);
    // The reader's answer to a question: an Antwort frame.
    bool fragen(char Art, const Jetprotokoll::Werte& Frage, Jetprotokoll::Werte* Antwort);
    // The next frame; false when the reader failed (Lesefehler says how).
    bool empfangen(char* Art, Jetprotokoll::Werte* Werte);
    // Ends the reader: the file is damaged (Grund for the details) or, with Abgebrochen, the
    // reading was cancelled. Returns false.
    bool scheitern(const QString& Grund, bool Abgebrochen = false);
    void meldungenLesen();

    std::unique_ptr<QProcess> leser;
    std::function<bool()> warten;
    QByteArray eingang;
    qsizetype gelesen = 0;
    // The reader's standard error (mdbtools' warnings), its last few kilobytes.
    QByteArray meldungen;
};
