#pragma once

#include "compare/clsVergleichen.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// One card of a source as a reader found it: a row of the import list.
struct ImportZeile {
    static constexpr int KeinFach = -1;
    // What makes a row of a damaged file doubtful; the list marks such rows.
    enum Lesemangel : quint8 { OhneSchlüssel = 1, BeideSeitenLeer = 2, LektionFehlt = 4 };

    qint32 Nr = 0;     // the source key, or the running number
    qint16 Teil = -1;  // box of a source with one table or file per box (row key "00017-3")
    quint8 Mängel = 0; // Lesemangel flags
    QString Lektion;
    int FachVor = 0;           // box for direction », KeinFach for " - "
    int FachZurück = KeinFach; // box for direction «
    QString Mutterwort;        // column 6: the mother-tongue side, or the foreign side when
    QString Fremdwort;         // the sides were exchanged while reading; column 7 likewise
    double Eingabedatum = 0;   // day numbers, as in a card file
    double LetztesLerndatum = 0;
    qint16 RichtigVor = 0;
    qint16 FalschVor = 0;
    qint16 RichtigZurück = 0;
    qint16 FalschZurück = 0;
};

// The import list: its thirteen columns, sorting by a column, removing and changing rows.
// Rows are held as values; what the list shows is formatted when a row is painted, so a list
// of 100,000 rows fills and scrolls without delay.
class Importliste : public QAbstractTableModel {
public:
    enum Spalte {
        Schlüssel,
        Nr,
        Lektion,
        FachVor,
        FachZurück,
        Mutterwort,
        Fremdwort,
        Eingabedatum,
        LetztesLerndatum,
        RichtigVor,
        FalschVor,
        RichtigZurück,
        FalschZurück,
        Spaltenzahl
    };

    explicit Importliste(QObject* parent = nullptr);

    const std::vector<ImportZeile>& Zeilen() const { return zeilen; }
    ImportZeile& Zeile(int Index) { return zeilen.at(size_t(Index)); }
    void ZeilenSetzen(std::vector<ImportZeile> Neu);
    void Leeren() { ZeilenSetzen({}); }
    void ZeileEntfernen(int Index);
    // Tells the views that row Index changed.
    void ZeileGeändert(int Index);
    void LektionFürAlle(const QString& Lektion);

    // Text of a cell as the list shows it.
    QString Text(int Zeile, int Spalte) const;
    // What is doubtful about a row ("beide Seiten leer"); empty for a row that reads well.
    static QString MängelText(quint8 Mängel);

    // Why a row's card could never be answered as it stands, by the rules of typed cards
    // (an unclosed bracket, no word): the side's column and the reason; Spalte -1 when the
    // card is sound. Such rows are marked; the learner decides whether to import them.
    struct Mangel {
        int Spalte = -1;
        QString Grund;
    };
    Mangel ZeileMangel(int Zeile) const;
    int Markierte() const;

    int rowCount(const QModelIndex& Eltern = {}) const override;
    int columnCount(const QModelIndex& Eltern = {}) const override;
    QVariant data(const QModelIndex& Index, int Rolle = Qt::DisplayRole) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung,
                        int Rolle = Qt::DisplayRole) const override;
    // Text columns in German order, case ignored; numbers, dates and the key by value.
    void sort(int Spalte, Qt::SortOrder Reihenfolge = Qt::AscendingOrder) override;

private:
    std::vector<ImportZeile> zeilen;
    // Checks the sides; Fehler gives the reason of the last check.
    mutable clsVergleichen prüfung;
    mutable int grund = -1;
};
