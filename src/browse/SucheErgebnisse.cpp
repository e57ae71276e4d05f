/*
 * Holds the rows of a running search as a sortable table model. Each batch of rows passed to
 * Anhängen is kept whole in stapel. zeilen points at its rows in arrival order, and reihenfolge
 * maps each shown row to an index into zeilen. For text columns, texteNummerieren gives each
 * distinct text one collator sort key, so comparisons never rebuild keys. sort and Anhängen keep
 * reihenfolge ordered and carry persistent indexes along through persistenteNachführen.
 */
#include "browse/SucheErgebnisse.h"

#include "common/Klartext.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// Both "Schlüsselzeichen" and "Nr" sort by the key text; the others by their own text.
int sortSchlüssel(int Spalte) {
    return Spalte <= SucheErgebnisse::SpalteNr ? SucheErgebnisse::SpalteSchluessel : Spalte;
}

// Tie-break of vor: rows whose sort texts compare equal are ordered by file, card number, side and
// kind.
auto reihung(const Suche::Zeile& Z) {
    return std::tuple(Z.Datei, Z.Nr, Z.Seite, int(Z.art));
}

} // namespace

SucheErgebnisse::SucheErgebnisse(QObject* parent)
    : QAbstractTableModel(parent), collator(QLocale(QLocale::German, QLocale::Germany)) {
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int SucheErgebnisse::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children, one per entry of reihenfolge.
    return parent.isValid() ? 0 : int(reihenfolge.size());
}

int SucheErgebnisse::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AnzahlSpalten;
}

QString SucheErgebnisse::Text(const Suche::Zeile& Z, int Spalte) {
    if (Spalte == SpalteSchluessel)
        return Z.Elementtext();
    if (Z.art == Suche::Zeile::Art::Fehler)
        return Spalte == SpalteNr          ? QStringLiteral("Fehler")
               : Spalte == SpalteDateiname ? QStringLiteral("    Was ist los?")
                                           : QString();
    if (Z.art == Suche::Zeile::Art::NichtsGefunden)
        return Spalte == SpalteDateiname ? Z.Elementtext() : QString();
    switch (Spalte) {
    case SpalteNr:
        return QString::number(Z.Nr);
    case SpalteDateiname:
        return Z.Dateiname;
    case SpalteLektion:
        return Z.Lektion;
    case SpalteFachVor:
        return Z.FachVor;
    case SpalteFachZurueck:
        return Z.FachZurück;
    case SpalteMuttersprache:
        return Z.Mutterwort;
    case SpalteFremdsprache:
        return Z.Fremdwort;
    default:
        return {};
    }
}

QVariant SucheErgebnisse::data(const QModelIndex& index, int role) const {
    // Rows beyond reihenfolge give no data rather than reading past its end.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Long card sides are cut by the column; the tooltip shows them whole.
    if (role == Qt::DisplayRole)
        return Text(Zeile(index.row()), index.column());
    // Tooltips start at the Lektion column; key, Nr and file name are short enough to read in the
    // cell.
    if (role == Qt::ToolTipRole && index.column() >= SpalteLektion)
        return Klartext::Tooltip(Text(Zeile(index.row()), index.column()));
    return {};
}

QVariant SucheErgebnisse::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const titel[AnzahlSpalten] = {"Schlüsselzeichen",
                                                     "Nr",
                                                     "Dateiname",
                                                     "Lektion",
                                                     "Fach»",
                                                     "Fach«",
                                                     "Muttersprache (Frage)",
                                                     "Fremdsprache (Antwort)"};
    // The titles are taken by column index, so their order follows the column numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= AnzahlSpalten)
        return {};
    return QString::fromUtf8(titel[section]);
}

// Appends one text number per zeilen index from Von on; textNr must already hold exactly Von
// entries, because push_back puts each number at its row's index.
void SucheErgebnisse::texteNummerieren(size_t Von) {
    const int spalte = sortSchlüssel(sortSpalte);
    QString letzter;
    int letzteNr = -1;
    // Example: three rows with texts "Haus", "Haus", "Baum" give textNr 0, 0, 1 and two sort keys;
    // only the first "Haus" looks up the hash.
    for (size_t i = Von; i < zeilen.size(); ++i) {
        const QString text = Text(*zeilen[i], spalte);
        // Rows of one file come together and mostly share their texts.
        if (letzteNr < 0 || text != letzter) {
            auto nr = textNummern.find(text);
            if (nr == textNummern.end()) {
                nr = textNummern.insert(text, int(schlüssel.size()));
                schlüssel.push_back(collator.sortKey(text));
            }
            letzteNr = *nr;
            letzter = text;
        }
        textNr.push_back(letzteNr);
    }
}

int SucheErgebnisse::schlüsselVergleich(int A, int B) const {
    const Suche::Zeile& a = *zeilen[size_t(A)];
    const Suche::Zeile& b = *zeilen[size_t(B)];
    // For text columns, equal numbers mean equal texts, which spares comparing their keys.
    if (sortSchlüssel(sortSpalte) != SpalteSchluessel) {
        const int na = textNr[size_t(A)], nb = textNr[size_t(B)];
        return na == nb ? 0 : schlüssel[size_t(na)].compare(schlüssel[size_t(nb)]);
    }
    // The key text pads Nr to six digits; numbers compare the same way beyond that.
    if (a.art == Suche::Zeile::Art::Treffer && b.art == Suche::Zeile::Art::Treffer) {
        const auto ta = std::tuple(a.Nr, a.Seite, a.Datei);
        const auto tb = std::tuple(b.Nr, b.Seite, b.Datei);
        return ta < tb ? -1 : tb < ta ? 1 : 0;
    }
    // Error and "Nichts gefunden" rows, or a hit against one of them, compare by their key text
    // regardless of case.
    return a.Elementtext().compare(b.Elementtext(), Qt::CaseInsensitive);
}

bool SucheErgebnisse::vor(int A, int B) const {
    const bool aufsteigend = sortReihenfolge == Qt::AscendingOrder;
    // Swapping the operands reverses the key comparison and the tie-break together, so a
    // descending order is the exact mirror of the ascending one.
    if (!aufsteigend)
        std::swap(A, B);
    const int v = schlüsselVergleich(A, B);
    if (v != 0)
        return v < 0;
    return reihung(*zeilen[size_t(A)]) < reihung(*zeilen[size_t(B)]);
}

void SucheErgebnisse::sort(int column, Qt::SortOrder order) {
    // Arriving rows are merged into their place, so the same order again has nothing to do.
    if (column < 0 || column >= AnzahlSpalten || (column == sortSpalte && order == sortReihenfolge))
        return;
    // Row numbers change but no rows come or go, so a layout change keeps the view's selection,
    // which persistenteNachführen moves along.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The order before sorting, which persistenteNachführen needs to find where each persistent
    // row went.
    const std::vector<int> alt = reihenfolge;
    sortSpalte = column;
    sortReihenfolge = order;
    // The numbers belong to the previous sort column, so they are rebuilt for the new one; the key
    // columns need none.
    textNrLeeren();
    if (sortSchlüssel(column) != SpalteSchluessel)
        texteNummerieren(0);
    std::sort(reihenfolge.begin(), reihenfolge.end(), [this](int a, int b) { return vor(a, b); });
    persistenteNachführen(alt);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SucheErgebnisse::Anhängen(Suche::Zeilenliste&& Neue) {
    if (Neue.empty())
        return;
    const int erste = int(zeilen.size());
    const int anzahl = int(Neue.size());
    // New rows always go to the end of zeilen, and are first shown at the end in arrival order.
    beginInsertRows({}, erste, erste + anzahl - 1);
    stapel.push_back(std::move(Neue));
    for (const Suche::Zeile& z : stapel.back())
        zeilen.push_back(&z);
    for (int i = erste; i < erste + anzahl; ++i)
        reihenfolge.push_back(i);
    endInsertRows();
    // With no sort column chosen, rows stay in arrival order.
    if (sortSpalte < 0)
        return;

    // Sort the new rows among themselves, then merge them into the sorted rest: linear in the
    // length of the list, however many batches arrive.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the insertion, so the new rows' end positions are included.
    const std::vector<int> alt = reihenfolge;
    if (sortSchlüssel(sortSpalte) != SpalteSchluessel)
        texteNummerieren(size_t(erste));
    const auto kleiner = [this](int a, int b) { return vor(a, b); };
    const auto mitte = reihenfolge.begin() + erste;
    // A file's rows come in card order, which often is already the order asked for.
    if (!std::is_sorted(mitte, reihenfolge.end(), kleiner))
        std::sort(mitte, reihenfolge.end(), kleiner);
    // Both halves are sorted by the same order, so merging gives the same result as sorting the
    // whole list.
    std::inplace_merge(reihenfolge.begin(), mitte, reihenfolge.end(), kleiner);
    persistenteNachführen(alt);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SucheErgebnisse::persistenteNachführen(const std::vector<int>& Alt) {
    const QModelIndexList vorher = persistentIndexList();
    if (vorher.isEmpty())
        return;
    // The inverse of reihenfolge: for each zeilen index, its shown row. Example: reihenfolge {2,
    // 0, 1} gives neueReihe {1, 2, 0}.
    std::vector<int> neueReihe(zeilen.size());
    for (size_t r = 0; r < reihenfolge.size(); ++r)
        neueReihe[size_t(reihenfolge[r])] = int(r);
    QModelIndexList nachher;
    for (const QModelIndex& i : vorher)
        nachher << index(neueReihe[size_t(Alt[size_t(i.row())])], i.column());
    changePersistentIndexList(vorher, nachher);
}

void SucheErgebnisse::Leeren() {
    // Frees every batch; the sort column and order stay, so the next search's rows arrive sorted
    // the same way.
    beginResetModel();
    stapel.clear();
    zeilen.clear();
    reihenfolge.clear();
    textNrLeeren();
    endResetModel();
}

void SucheErgebnisse::textNrLeeren() {
    textNr.clear();
    schlüssel.clear();
    textNummern.clear();
}
