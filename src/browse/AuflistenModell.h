#pragma once

#include "cardfile/RowSet.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <vector>

// The rows of a listing query for the grid, one row per card, read straight from the row set
// (no item per cell), so that 100,000 cards show at once. The model keeps its own order of the
// rows: one column ascending or descending, then Nr ascending, with texts in the card file's
// order (German, case ignored), so that sorting needs no new query.
class AuflistenModell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the rows (nullptr: none) in the order of Spalte.
    void Laden(RowSetPtr Zeilen, int Spalte, bool Absteigend);
    void Sortieren(int Spalte, bool Absteigend);
    // Header captions by column; missing ones show the row set's column name.
    void setTitel(const QStringList& Titel);

    // The stored value in a grid row (not the text shown); invalid outside the rows.
    QVariant Wert(int Zeile, int Spalte) const;
    QVariant Wert(int Zeile, const QString& Spaltenname) const;
    qint32 Nr(int Zeile) const;
    // The grid row of the card, -1 when it is not listed.
    int Zeile(qint32 Nr) const;
    QString Spaltenname(int Spalte) const;
    // For measuring a column: its different texts, and its largest number.
    QSet<QString> Texte(int Spalte) const;
    qint64 GrößteZahl(int Spalte) const;

    int rowCount(const QModelIndex& Eltern = {}) const override;
    int columnCount(const QModelIndex& Eltern = {}) const override;
    QVariant data(const QModelIndex& Index, int Rolle) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const override;

private:
    RowSetPtr zeilen;
    std::vector<int> reihenfolge; // grid row -> row of the row set
    QStringList titel;
    // Per column, each row's place among the column's values (equal values share it), made on
    // the first sort by that column and kept until new rows are loaded.
    std::vector<std::vector<int>> ränge;
    std::vector<qint64> nummern; // Nr of each row of the row set
    int nrSpalte = -1;

    void ordnen(int Spalte, bool Absteigend);
    const std::vector<int>& rang(int Spalte);
};
