#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Verbindung;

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

    RowSet(std::vector<Spalte> Spalten, std::vector<std::vector<QVariant>> Zeilen,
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
    // every row.
    const QVariant& wert(int Zeile, int Position) const { return zeilen[size_t(Zeile)][Position]; }

    bool eof() const { return !offen || zeile >= zeilen.size(); }
    void moveFirst() { zeile = 0; }
    void moveNext();
    void moveLast();
    int recordCount() const { return offen ? int(zeilen.size()) : 0; }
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
    std::vector<std::vector<QVariant>> zeilen;
    std::shared_ptr<Verbindung> verbindung;
    size_t zeile = 0;
    bool offen = true;

    int schlüsselspalte(const QString& Tabelle, QString* Schlüssel) const;
};

using RowSetPtr = std::shared_ptr<RowSet>;
