/*
 * Shows a row set as a sortable table for Qt views without copying any cell. reihenfolge maps each
 * grid row to a row of the row set, and every accessor reads through it. Laden resets the model,
 * caches each row's Nr in nummern and empties the per-column rank cache ränge. ordnen then sorts
 * by a column's ranks, which rang computes on first use and keeps, and breaks ties by Nr.
 * Sortieren reorders within one layout change and moves the persistent indexes, so a selection
 * stays on its card. Texte and GrößteZahl scan the row set in its own order, since order does not
 * matter to a set or a maximum.
 */
#include "browse/AuflistenModell.h"

#include "browse/Auflisten.h"
#include "browse/Textordnung.h"
#include "cardfile/Datum.h"
#include "common/Klartext.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_set>

namespace {

// A number of the listing read in place; other values as QVariant converts them.
qint64 zahl(const RowSet& Zeilen, int Zeile, int Spalte) {
    // Integer cells are read without building a QVariant. Every other cell goes through the row
    // set's conversion.
    const Zelle& z = Zeilen.zelle(Zeile, Spalte);
    return z.art == Zelle::Ganzzahl ? z.ganz : Zeilen.wert(Zeile, Spalte).toLongLong();
}

// These columns are right-aligned in data and get a trailing blank instead of a tooltip.
bool zahlenspalte(int Spalte) {
    return Spalte == Auflisten::SpalteNr || Spalte == Auflisten::SpalteRichtig ||
           Spalte == Auflisten::SpalteFalsch;
}

// One value's place in a sorted column, as the card file orders values: empty first, then
// numbers, then texts.
struct Schlüssel {
    // 0 for empty or invalid, 1 for numbers, 2 for texts. The class is compared first, so every
    // empty value precedes every number, and every number precedes every text.
    int klasse = 0;
    double zahl = 0;
    // Only meaningful when klasse is 2. It is the text's position in textzeilen, which lines up
    // with the textplatz computed in rang.
    int text = -1; // index into the places of the texts
};

} // namespace

void AuflistenModell::Laden(RowSetPtr Zeilen, int Spalte, bool Absteigend) {
    beginResetModel();
    zeilen = std::move(Zeilen);
    // One empty vector per column, and an empty vector means "not ranked yet". Ranks from an
    // earlier row set are therefore never reused.
    ränge.assign(size_t(zeilen ? zeilen->columnCount() : 0), {});
    const int n = zeilen ? zeilen->recordCount() : 0;
    // Without an Nr column, a row's number is its index in the row set, so ties fall back to the
    // row set's order.
    nrSpalte = zeilen ? zeilen->columnIndex("Nr") : -1;
    nummern.resize(size_t(n));
    for (int z = 0; z < n; ++z)
        nummern[size_t(z)] = nrSpalte >= 0 ? zahl(*zeilen, z, nrSpalte) : z;
    // Sorting happens inside the reset, so views never see the unsorted order.
    ordnen(Spalte, Absteigend);
    endResetModel();
}

void AuflistenModell::Sortieren(int Spalte, bool Absteigend) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selected row of a view follows its card.
    const QModelIndexList vorher = persistentIndexList();
    // Persistent indexes are translated to row-set rows before reordering, because grid rows
    // change but row-set rows do not.
    std::vector<int> karten;
    for (const QModelIndex& i : vorher)
        karten.push_back(reihenfolge[size_t(i.row())]);
    ordnen(Spalte, Absteigend);
    std::vector<int> neueZeile(reihenfolge.size());
    // Inverts the new order: neueZeile[row-set row] is its grid row. For example, reihenfolge
    // {2,0,1} gives neueZeile {1,2,0}, so a selection on row-set row 2 moves to grid row 0.
    for (size_t z = 0; z < reihenfolge.size(); ++z)
        neueZeile[size_t(reihenfolge[z])] = int(z);
    QModelIndexList nachher;
    for (int k = 0; k < vorher.size(); ++k)
        nachher << index(neueZeile[size_t(karten[size_t(k)])], vorher[k].column());
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The order is first reset to the row set's own order, so an invalid column such as -1 simply
// shows the rows as loaded.
void AuflistenModell::ordnen(int Spalte, bool Absteigend) {
    reihenfolge.resize(nummern.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    if (reihenfolge.empty() || Spalte < 0 || Spalte >= columnCount())
        return;
    // The card's number is its own place: the listing opens in that order without places.
    const std::vector<int>* r = Spalte == nrSpalte ? nullptr : &rang(Spalte);
    // A place is a rank or a card number, both widened to qint64, so one comparator serves both
    // cases.
    const auto platz = [&](int Zeile) {
        return r ? qint64((*r)[size_t(Zeile)]) : nummern[size_t(Zeile)];
    };
    // Equal places fall back to ascending Nr even when sorting descending. Two cards with equal
    // rank and Nr 10 and 4 list 4 first in both directions.
    const auto vor = [&](int a, int b) {
        const qint64 x = platz(a), y = platz(b);
        if (x != y)
            return Absteigend ? x > y : x < y;
        return nummern[size_t(a)] < nummern[size_t(b)];
    };
    // The query usually delivers the rows in this order already.
    if (!std::is_sorted(reihenfolge.begin(), reihenfolge.end(), vor))
        std::sort(reihenfolge.begin(), reihenfolge.end(), vor);
}

// Computes the rank once per column: a non-empty cached vector is returned as is. ordnen never
// calls this for an empty row set.
const std::vector<int>& AuflistenModell::rang(int Spalte) {
    std::vector<int>& r = ränge[size_t(Spalte)];
    if (!r.empty())
        return r;
    const size_t n = nummern.size();
    std::vector<Schlüssel> schlüssel(n);
    std::vector<int> textzeilen;
    for (size_t z = 0; z < n; ++z) {
        const Zelle& zelle = zeilen->zelle(int(z), Spalte);
        Schlüssel& s = schlüssel[z];
        // Integers and reals share class 1 and compare as doubles, so 2 sorts before 2.5.
        if (zelle.art == Zelle::Ganzzahl || zelle.art == Zelle::Kommazahl) {
            s.klasse = 1;
            s.zahl = zelle.art == Zelle::Ganzzahl ? double(zelle.ganz) : zelle.komma;
        } else if (zelle.art == Zelle::Text) {
            s.klasse = 2;
        } else if (zelle.art != Zelle::Leer) {
            const QVariant wert = zeilen->wert(int(z), Spalte);
            s.klasse = wert.typeId() == QMetaType::QString ? 2 : wert.isValid() ? 1 : 0;
            s.zahl = s.klasse == 1 ? wert.toDouble() : 0;
        }
        if (s.klasse == 2) {
            s.text = int(textzeilen.size());
            textzeilen.push_back(int(z));
        }
    }
    // Most of a first click on a text column goes into the places of its texts; each text is
    // decoded where its key is made.
    const RowSet& werte = *zeilen;
    // textplatz[i] is the place of the i-th collected text; the texts are decoded only inside this
    // callback.
    const std::vector<int> textplatz =
        Textordnung::Plätze(textzeilen.size(), [&werte, &textzeilen, Spalte](size_t i) {
            const int zeile = textzeilen[i];
            const Zelle& zelle = werte.zelle(zeile, Spalte);
            return zelle.art == Zelle::Text ? QString::fromUtf8(zelle.utf8())
                                            : werte.wert(zeile, Spalte).toString();
        });
    // A three-way comparison: negative, zero or positive. For texts, the difference of their
    // places serves as the result, so texts at the same place compare equal.
    auto vergleich = [&](size_t a, size_t b) {
        const Schlüssel& x = schlüssel[a];
        const Schlüssel& y = schlüssel[b];
        if (x.klasse != y.klasse)
            return x.klasse < y.klasse ? -1 : 1;
        if (x.klasse == 1)
            return x.zahl < y.zahl ? -1 : x.zahl > y.zahl ? 1 : 0;
        if (x.klasse == 2)
            return textplatz[size_t(x.text)] - textplatz[size_t(y.text)];
        return 0;
    };
    std::vector<size_t> folge(n);
    std::iota(folge.begin(), folge.end(), size_t(0));
    const auto vor = [&](size_t a, size_t b) { return vergleich(a, b) < 0; };
    if (!std::is_sorted(folge.begin(), folge.end(), vor))
        std::sort(folge.begin(), folge.end(), vor);
    // Dense ranking: the place rises only where neighbouring keys differ. Keys empty, 5, 5, "a"
    // get places 0, 1, 1, 2.
    r.resize(n);
    int platz = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && vergleich(folge[i - 1], folge[i]) != 0)
            ++platz;
        r[folge[i]] = platz;
    }
    return r;
}

void AuflistenModell::setTitel(const QStringList& Titel) {
    titel = Titel;
    // With no row set, columnCount is 0 and the signalled range ends at -1.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant AuflistenModell::Wert(int Zeile, int Spalte) const {
    // An out-of-range row or column gives an invalid QVariant rather than reading past reihenfolge
    // or the row set.
    if (Zeile < 0 || Zeile >= rowCount() || Spalte < 0 || Spalte >= columnCount())
        return {};
    return zeilen->wert(reihenfolge[size_t(Zeile)], Spalte);
}

QVariant AuflistenModell::Wert(int Zeile, const QString& Spaltenname) const {
    // A missing column name yields a negative index, which Wert's bounds check turns into an
    // invalid value.
    return zeilen ? Wert(Zeile, zeilen->columnIndex(Spaltenname)) : QVariant();
}

qint32 AuflistenModell::Nr(int Zeile) const {
    // An invalid value converts to 0.
    return Wert(Zeile, "Nr").toInt();
}

// A linear scan over the grid rows that returns the first match. With an Nr column it compares the
// cached numbers through reihenfolge and never builds a QVariant.
int AuflistenModell::Zeile(qint32 Nr) const {
    for (int z = 0; z < rowCount(); ++z)
        if (nrSpalte >= 0 ? nummern[size_t(reihenfolge[size_t(z)])] == Nr : this->Nr(z) == Nr)
            return z;
    return -1;
}

QString AuflistenModell::Spaltenname(int Spalte) const {
    return zeilen ? zeilen->columnName(Spalte) : QString();
}

QSet<QString> AuflistenModell::Texte(int Spalte) const {
    QSet<QString> texte;
    if (Spalte < 0 || Spalte >= columnCount())
        return texte;
    // A column of lesson or box names repeats a few texts: each is decoded once.
    std::unordered_set<std::string_view> gelesen;
    // Only text cells are deduplicated, keyed on views of their raw bytes. Those views point into
    // the row set, which zeilen keeps alive for this loop.
    for (size_t z = 0; z < nummern.size(); ++z) {
        const Zelle& zelle = zeilen->zelle(int(z), Spalte);
        if (zelle.art != Zelle::Text)
            texte.insert(zeilen->wert(int(z), Spalte).toString());
        else if (gelesen.emplace(zelle.bytes, zelle.länge).second)
            texte.insert(QString::fromUtf8(zelle.utf8()));
    }
    return texte;
}

qint64 AuflistenModell::GrößteZahl(int Spalte) const {
    // Starts at 0, so an empty column, or one with only negative numbers, reports 0.
    qint64 größte = 0;
    if (Spalte < 0 || Spalte >= columnCount())
        return größte;
    for (size_t z = 0; z < nummern.size(); ++z)
        größte = std::max(größte, zahl(*zeilen, int(z), Spalte));
    return größte;
}

int AuflistenModell::rowCount(const QModelIndex& Eltern) const {
    // A flat table: any valid parent has no children.
    return Eltern.isValid() ? 0 : int(reihenfolge.size());
}

int AuflistenModell::columnCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() || !zeilen ? 0 : zeilen->columnCount();
}

QVariant AuflistenModell::data(const QModelIndex& Index, int Rolle) const {
    const int spalte = Index.column();
    // Alignment is answered before the value is read, for every row of a number column.
    if (Rolle == Qt::TextAlignmentRole && zahlenspalte(spalte))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (Rolle != Qt::DisplayRole && Rolle != Qt::ToolTipRole)
        return {};
    const QVariant wert = Wert(Index.row(), spalte);
    if (!wert.isValid())
        return {};
    if (zahlenspalte(spalte))
        return Rolle == Qt::DisplayRole ? QVariant(wert.toString() + " ") : QVariant();
    if (zeilen->isDateColumn(spalte))
        return Datum::ausZahl(wert.toDouble()).toString("dd.MM.yyyy HH:mm");
    // A side keeps its line breaks in the card file; the one-line cell shows them as blanks,
    // the tooltip the whole text, wrapped.
    QString text = wert.toString();
    // The tooltip is built from the unchanged text, before its line breaks are replaced below.
    if (Rolle == Qt::ToolTipRole)
        return Klartext::Tooltip(text);
    return text.replace('\n', ' ').replace('\r', ' ');
}

QVariant AuflistenModell::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const {
    if (Richtung != Qt::Horizontal || Rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Abschnitt, Richtung, Rolle);
    // A caption from setTitel wins; columns beyond the list fall back to the row set's column
    // name.
    return Abschnitt < titel.size() ? titel[Abschnitt] : Spaltenname(Abschnitt);
}
