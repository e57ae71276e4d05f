#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class Verbindung;
struct sqlite3_stmt;

// One value as the engine delivered it: numbers in place, texts and blobs as bytes kept by the
// row store. A value written back by the program is kept as it was given.
struct Zelle {
    enum Art : quint8 { Leer, Ganzzahl, Kommazahl, Text, Binär, Geschrieben };
    // Left uninitialised until a value is stored: a listing fills a million of them.
    Art art;
    quint32 länge; // bytes of a text or blob
    union {
        qint64 ganz;
        double komma;
        const char* bytes;
        size_t geschrieben; // index of a written value
    };
    QByteArrayView utf8() const { return {bytes, qsizetype(länge)}; }
};

// The values of a statement's rows, row after row. A listing of 100,000 cards reads all its
// rows before it is shown, so nothing is decoded while they are read: numbers stay numbers, texts
// stay UTF-8 in large shared blocks, and a QString is made only for a value that is asked for.
// Growing never moves what was read.
class Zeilenspeicher {
public:
    explicit Zeilenspeicher(int Spalten = 0) : breite(size_t(Spalten)) {}
    // Appends the current row of a stepped statement, one value per column.
    void anhängen(sqlite3_stmt* Anweisung);
    size_t zeilen() const { return anzahl; }
    const Zelle& zelle(size_t Zeile, int Position) const {
        const size_t i = Zeile * breite + size_t(Position);
        return blöcke[i / Blockgröße()][i % Blockgröße()];
    }
    QVariant wert(size_t Zeile, int Position) const;
    void setzen(size_t Zeile, int Position, const QVariant& Wert);
    void leeren() { *this = Zeilenspeicher(int(breite)); }

private:
    static constexpr size_t Blockzeilen = 256;
    static constexpr size_t Bytesblock = 64 * 1024;
    size_t Blockgröße() const { return Blockzeilen * breite; }
    const char* ablegen(const void* Daten, size_t Länge);

    size_t breite;
    size_t anzahl = 0;
    std::vector<std::unique_ptr<Zelle[]>> blöcke;
    std::vector<std::unique_ptr<char[]>> bytes;
    char* schreibstelle = nullptr; // the free bytes of the block being filled
    size_t frei = 0;
    std::vector<QVariant> geschrieben;
};

// The rows of one statement, fetched completely. Positions are 0-based for columns and
// 1-based for rows (absolutePosition), as the program has always counted them.
class RowSet {
public:
    struct Spalte {
        QString name;
        QString typ;          // declared type, "DATETIME" for date-time columns
        QString quelltabelle; // base table of the column, empty for computed columns
        QString quellspalte;
    };

    RowSet(std::vector<Spalte> Spalten, Zeilenspeicher Zeilen,
           std::shared_ptr<Verbindung> Schreibbar = {});

    int columnCount() const { return int(spalten.size()); }
    QString columnName(int Position) const;
    // Column position by name (ignoring case), -1 when there is none.
    int columnIndex(const QString& Name) const;
    bool isDateColumn(int Position) const;

    // Value in the current row; an invalid QVariant at end of rows or for an unknown column.
    QVariant value(int Position) const;
    QVariant value(const QString& Name) const;
    // Value of any row (0-based, in range) without moving the current row; for views that show
    // every row. The cell is the value as read, for passes over all rows.
    QVariant wert(int Zeile, int Position) const { return zeilen.wert(size_t(Zeile), Position); }
    const Zelle& zelle(int Zeile, int Position) const {
        return zeilen.zelle(size_t(Zeile), Position);
    }

    bool eof() const { return !offen || zeile >= zeilen.zeilen(); }
    void moveFirst() { zeile = 0; }
    void moveNext();
    void moveLast();
    int recordCount() const { return offen ? int(zeilen.zeilen()) : 0; }
    // 1-based; 0 at end of rows.
    int absolutePosition() const;
    void setAbsolutePosition(int Position);

    bool isOpen() const { return offen; }
    void close();

    // Moves to the first row, counted from the first, that meets "Spalte = Wert" (text values in
    // single quotes); to end of rows when none does. False when the condition cannot be read.
    bool find(const QString& Bedingung);

    // Writes a changed value of the current row back to the card file (row sets of RSOpen only).
    // On failure the error is shown and false returned; the row keeps its old value.
    bool setValue(const QString& Name, const QVariant& Wert);
    bool isWritable() const { return verbindung != nullptr; }

private:
    std::vector<Spalte> spalten;
    Zeilenspeicher zeilen;
    std::shared_ptr<Verbindung> verbindung;
    size_t zeile = 0;
    bool offen = true;

    int schlüsselspalte(const QString& Tabelle, QString* Schlüssel) const;
};

using RowSetPtr = std::shared_ptr<RowSet>;
