#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <deque>
#include <optional>

class clsDatenbank;

// Searching card files for a text with the match rules of clsVergleichen (modes 0 to 2): the
// rules of one file's search, free of any window, so that several files can be searched at once
// on threads of their own.
namespace Suche {

// What the user asked for.
struct Auftrag {
    QString Suchtext;
    int Modus = 0; // VergleichsModus of clsVergleichen: 0 anywhere, 1 whole word, 2 solution
    bool GrossKleinschreibung = false;
    bool Muttersprache = true; // side 1, Mutterwort
    bool Fremdsprache = true;  // side 2, Fremdwort
    // Box names for files without a box table of their own (older versions): those of the
    // open card file.
    QHash<qint64, QString> Fachnamen{};
};

// One row of the result list: a matching card side, a file that could not be searched, or the
// single row of a search without any match.
struct Zeile {
    enum class Art : quint8 { Treffer, Fehler, NichtsGefunden };
    Art art = Art::Treffer;
    qint16 Datei = 0; // index 1..8 of the file box
    qint16 Seite = 0; // 1 Mutterwort, 2 Fremdwort
    qint32 Nr = 0;
    QString Dateiname; // with extension, without folder
    QString Lektion;
    QString FachVor;    // box name in direction »
    QString FachZurück; // box name in direction «
    QString Mutterwort;
    QString Fremdwort;
    QString Pfad;  // error rows: the file
    QString Grund; // error rows: why it was not searched

    // "12Nr345" for card 345, side 2, file 1; "Fehler 3" for an error row; empty otherwise.
    QString Schlüssel() const;
    // The hidden first column: "Nr: 000345 Sp: 2 Datei: 1", for error rows the path and the
    // reason on two lines, "Nichts gefunden".
    QString Elementtext() const;
};

// Rows of a search. A deque grows without moving the rows it holds, and its small blocks are
// used again by the next search, where a vector of 10,000 hits takes fresh memory each time.
using Zeilenliste = std::deque<Zeile>;

Zeile Fehlerzeile(int Datei, const QString& Pfad, const QString& Grund);
Zeile NichtsGefundenZeile();

// How the search of one file ended.
struct Dateiergebnis {
    qint64 Seiten = 0;       // card sides compared
    qint64 Treffer = 0;      // matching card sides
    bool Angehalten = false; // the stop request came before the file's last card
    QString Fehler;          // why the file was not (completely) searched; empty when it was
    Zeilenliste Zeilen;      // the hits, in the order of the file's cards
};

// Where the search of one file stands, for a window that watches it from another thread.
struct Stand {
    std::atomic_int Promille{-1}; // position in the file (0..1000); -1 before the start
    std::atomic<qint64> Treffer{0};
};

// Searches the card file Pfad (the file box Datei) on a connection of its own. Stops soon
// after Stopp is set. Never reports anything itself: a file that is missing, damaged or locked
// ends with Fehler set. A card file of an older version, or one kept by the older engine, is
// read read-only through its row source. Safe to run for different files at the same time.
Dateiergebnis DateiDurchsuchen(int Datei, const QString& Pfad, const Auftrag& Auftrag,
                               const std::atomic_bool& Stopp, Stand* Stand = nullptr);

// The status text at the end of a search: the counts (or "Nichts gefunden"), whether the user
// stopped it, and the files that could not be searched.
QString Statustext(qint64 Treffer, qint64 DurchsuchteSeiten, bool Abgebrochen,
                   const QStringList& NichtDurchsucht);

// The text that shows card Nr of the file open on Db: both sides and the card's information
// without the answer counters. Nothing when the statement failed (the connection reported
// it); a note when the card is no longer in the file.
std::optional<QString> KarteText(clsDatenbank& Db, qint32 Nr);
// The same for a file read through its row source (older versions, Access/Jet files);
// nothing and Fehler when it cannot be read.
std::optional<QString> KarteText(const QString& Pfad, qint32 Nr, QString* Fehler);

// The comparison's message when the search text itself cannot be searched for (a line break);
// empty when it can.
QString SuchtextFehler(const QString& Suchtext);

} // namespace Suche
