#pragma once

#include "browse/Suche.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <vector>

// The result list of the search window: one row per matching card side (or error row), in the
// eight columns of the list, kept sorted while rows arrive. Rows are stored once in the order
// they came; the display order is an index over them, so a sort or a merge of a new batch moves
// integers, not rows.
class SucheErgebnisse : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns in their order; the first is hidden and holds the key text.
    enum Spalte {
        SpalteSchluessel = 0,
        SpalteNr,
        SpalteDateiname,
        SpalteLektion,
        SpalteFachVor,
        SpalteFachZurueck,
        SpalteMuttersprache,
        SpalteFremdsprache,
        AnzahlSpalten
    };

    explicit SucheErgebnisse(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts by the column's sort key and keeps that order for rows added later. Equal keys keep
    // file, card and side order, so the result does not depend on which file finished first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
    void Anhängen(Suche::Zeilenliste&& Zeilen);
    void Leeren();
    const Suche::Zeile& Zeile(int Reihe) const {
        return *zeilen[size_t(reihenfolge[size_t(Reihe)])];
    }
    // The column sorted by, -1 when unsorted.
    int SortSpalte() const {
        return sortSpalte;
    }
    Qt::SortOrder SortReihenfolge() const {
        return sortReihenfolge;
    }
    // The text shown in a cell.
    static QString Text(const Suche::Zeile& Zeile, int Spalte);

private:
    // Whether the stored row A comes before B in the current order.
    bool vor(int A, int B) const;
    int schlüsselVergleich(int A, int B) const;
    // Gives the stored rows from Von on the number of their text in the current text column.
    void texteNummerieren(size_t Von);
    void textNrLeeren();
    // Moves the persistent indexes (the selection) along after the order changed from Alt.
    void persistenteNachführen(const std::vector<int>& Alt);

    // The batches as they came, kept whole: a large batch is taken over without moving a row.
    std::vector<Suche::Zeilenliste> stapel;
    std::vector<const Suche::Zeile*> zeilen; // by stored row
    std::vector<int> reihenfolge;
    // Text columns only: a column holds few different texts (file, lesson and box names), so
    // each text gets its collation key once and rows with equal texts compare as equal at once.
    std::vector<int> textNr;                 // by stored row
    std::vector<QCollatorSortKey> schlüssel; // by text number
    QHash<QString, int> textNummern;
    QCollator collator;
    int sortSpalte = -1;
    Qt::SortOrder sortReihenfolge = Qt::AscendingOrder;
#endif
};
