/*
 * Holds the rows a reader found as a Qt table model of thirteen columns and formats each cell only
 * when a view asks. Text gives a cell's shown text and also serves as the sort key of text
 * columns. data adds tooltips, the warning sign of damaged-file rows and, for the two sides, the
 * reason ZeileMangel finds. ZeileMangel runs the shared clsVergleichen checker and reads the
 * reason its Fehler signal left in grund. sort reorders the vector itself and moves persistent
 * indexes to the rows' new places.
 */
#include "import/Importliste.h"

#include "cardfile/Datum.h"
#include "common/Klartext.h"
#include "common/basAllgemein.h"
#include "entry/Karteneingabe.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

// Headings in Spalte order; Überschriften[spalte] also prefixes a side's fault text, so this order
// must match the enum.
const char* const Überschriften[] = {"Schlüssel",
                                     "Nr",
                                     "Lektion",
                                     "Fach»",
                                     "Fach«",
                                     "Muttersprache (Frage)",
                                     "Fremdsprache (Antwort)",
                                     "Eingabedatum",
                                     "Letztes Lerndatum",
                                     "Richtig»",
                                     "Falsch»",
                                     "Richtig«",
                                     "Falsch«"};

// KeinFach shows as " - ", every other box by FachName.
QString fach(int Fach) {
    return Fach == ImportZeile::KeinFach ? QStringLiteral(" - ") : FachName(Fach);
}

QString datum(double Tage) {
    return Datum::text(Datum::ausZahl(Tage));
}

// Sort key of a value column.
double zahl(const ImportZeile& Z, int Spalte) {
    // Any column not listed gives FalschZurück, so callers pass only value columns.
    switch (Spalte) {
    case Importliste::Nr:
        return Z.Nr;
    case Importliste::Eingabedatum:
        return Z.Eingabedatum;
    case Importliste::LetztesLerndatum:
        return Z.LetztesLerndatum;
    case Importliste::RichtigVor:
        return Z.RichtigVor;
    case Importliste::FalschVor:
        return Z.FalschVor;
    case Importliste::RichtigZurück:
        return Z.RichtigZurück;
    default:
        return Z.FalschZurück;
    }
}

bool istTextspalte(int Spalte) {
    return Spalte == Importliste::Lektion || Spalte == Importliste::FachVor ||
           Spalte == Importliste::FachZurück || Spalte == Importliste::Mutterwort ||
           Spalte == Importliste::Fremdwort;
}

} // namespace

Importliste::Importliste(QObject* parent) : QAbstractTableModel(parent) {
    // Case plays no part in a check; the sides need not be upper-cased for it.
    prüfung.setGrossKleinschreibung(true);
    // The reason reaches the model only through this signal; grund holds what the last check
    // reported, so it must be read right after that check.
    connect(&prüfung, &clsVergleichen::Fehler, this, [this](int Grund) { grund = Grund; });
}

void Importliste::ZeilenSetzen(std::vector<ImportZeile> Neu) {
    beginResetModel();
    // A reset rather than row inserts, so views drop their state, persistent indexes included.
    zeilen = std::move(Neu);
    endResetModel();
}

void Importliste::ZeileEntfernen(int Index) {
    // An index out of range is ignored.
    if (Index < 0 || Index >= rowCount())
        return;
    beginRemoveRows({}, Index, Index);
    zeilen.erase(zeilen.begin() + Index);
    endRemoveRows();
}

void Importliste::ZeileGeändert(int Index) {
    // Spans all thirteen columns of the row, so key, boxes and sides repaint alike.
    emit dataChanged(index(Index, 0), index(Index, Spaltenzahl - 1));
}

void Importliste::LektionFürAlle(const QString& Lektion) {
    for (ImportZeile& z : zeilen)
        z.Lektion = Lektion;
    // No signal for an empty list, where index(0, …) would be invalid.
    if (!zeilen.empty())
        emit dataChanged(index(0, Spalte::Lektion), index(rowCount() - 1, Spalte::Lektion));
}

QString Importliste::Text(int Zeile, int Spalte) const {
    const ImportZeile& z = zeilen.at(size_t(Zeile));
    switch (Spalte) {
    case Schlüssel: {
        // Zero-padded to five digits, the box added after a dash: Nr 17 with Teil 3 gives
        // "00017-3", with Teil -1 "00017"; longer numbers are not cut.
        QString schlüssel = QStringLiteral("%1").arg(z.Nr, 5, 10, QChar('0'));
        if (z.Teil >= 0)
            schlüssel += '-' + QString::number(z.Teil);
        return schlüssel;
    }
    case Nr:
        return QString::number(z.Nr);
    case Spalte::Lektion:
        return z.Lektion;
    case FachVor:
        return fach(z.FachVor);
    case FachZurück:
        return fach(z.FachZurück);
    case Mutterwort:
        return z.Mutterwort;
    case Fremdwort:
        return z.Fremdwort;
    case Eingabedatum:
        return datum(z.Eingabedatum);
    case LetztesLerndatum:
        return datum(z.LetztesLerndatum);
    default:
        // Counters show as plain numbers.
        return QString::number(zahl(z, Spalte));
    }
}

int Importliste::rowCount(const QModelIndex& Eltern) const {
    // A flat table: a valid parent has no children.
    return Eltern.isValid() ? 0 : int(zeilen.size());
}

int Importliste::columnCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() ? 0 : Spaltenzahl;
}

Importliste::Mangel Importliste::ZeileMangel(int Zeile) const {
    const ImportZeile& z = zeilen.at(size_t(Zeile));
    // A side number below zero means both sides pass; 0 stands for the mother-tongue side, any
    // other number for the foreign side. The reason comes from grund, set by prüfung's Fehler
    // signal.
    const int seite = Karteneingabe::UngültigeSeite(prüfung, z.Mutterwort, z.Fremdwort);
    if (seite < 0)
        return {};
    const int spalte = seite == 0 ? Mutterwort : Fremdwort;
    return {spalte, QString::fromUtf8(Überschriften[spalte]) + ": " + prüfung.FehlerMeldung(grund)};
}

// Checks every row on each call, so its cost grows with the list.
int Importliste::Markierte() const {
    int n = 0;
    for (int i = 0; i < rowCount(); ++i)
        n += ZeileMangel(i).Spalte >= 0;
    return n;
}

// Reasons are joined in flag order: 5 gives "ohne Schlüssel; ihre Lektion fehlt in der Datei".
QString Importliste::MängelText(quint8 Mängel) {
    QStringList texte;
    if (Mängel & ImportZeile::OhneSchlüssel)
        texte << "ohne Schlüssel";
    if (Mängel & ImportZeile::BeideSeitenLeer)
        texte << "beide Seiten leer";
    if (Mängel & ImportZeile::LektionFehlt)
        texte << "ihre Lektion fehlt in der Datei";
    return texte.join("; ");
}

// A row a damaged file delivered shows a warning sign before its key and says why in every
// cell's tooltip.
QVariant Importliste::data(const QModelIndex& Index, int Rolle) const {
    // Only display and tooltip roles carry data.
    if (!Index.isValid() || (Rolle != Qt::DisplayRole && Rolle != Qt::ToolTipRole))
        return {};
    const quint8 mängel = zeilen[size_t(Index.row())].Mängel;
    // A damaged-file row's Lesemangel reasons fill the tooltip of every cell and take precedence
    // over the side check.
    if (mängel && Rolle == Qt::ToolTipRole)
        return Klartext::Tooltip("Fraglich: " + MängelText(mängel));
    // A failed side check shows its reason only on the cell of the side that failed.
    if (Rolle == Qt::ToolTipRole && (Index.column() == Mutterwort || Index.column() == Fremdwort))
        if (const Mangel m = ZeileMangel(Index.row()); m.Spalte == Index.column())
            return m.Grund; // fixed texts, no markup
    const QString text = Text(Index.row(), Index.column());
    if (Rolle == Qt::ToolTipRole)
        return Klartext::Tooltip(text);
    // The warning sign appears only in the key column of rows with Mängel.
    return mängel && Index.column() == Schlüssel ? QStringLiteral("\u26A0 ") + text : text;
}

QVariant Importliste::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const {
    if (Richtung != Qt::Horizontal || Abschnitt < 0 || Abschnitt >= Spaltenzahl)
        return {};
    // A column clicked for the first time sorts ascending, whatever the last one showed.
    if (Rolle == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    if (Rolle != Qt::DisplayRole)
        return {};
    return QString::fromUtf8(Überschriften[Abschnitt]);
}

void Importliste::sort(int Spalte, Qt::SortOrder Reihenfolge) {
    if (Spalte < 0 || Spalte >= Spaltenzahl)
        return;
    const size_t n = zeilen.size();
    // folge holds positions 0..n-1 and is sorted instead of the rows, so each row is moved only
    // once afterwards.
    std::vector<size_t> folge(n);
    std::iota(folge.begin(), folge.end(), 0);
    const bool abwärts = Reihenfolge == Qt::DescendingOrder;
    if (istTextspalte(Spalte)) {
        // Sort keys are built once per row, so comparisons do not collate the texts again.
        QCollator collator(QLocale(QLocale::German, QLocale::Germany));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> schlüssel;
        schlüssel.reserve(n);
        for (size_t i = 0; i < n; ++i)
            schlüssel.push_back(collator.sortKey(Text(int(i), Spalte)));
        // stable_sort keeps equal rows in their present order. Descending swaps the operands
        // instead of reversing the result, so equal rows stay stable there too, and sorting column
        // after column nests the orders.
        std::stable_sort(folge.begin(), folge.end(), [&](size_t a, size_t b) {
            return abwärts ? schlüssel[b].compare(schlüssel[a]) < 0
                           : schlüssel[a].compare(schlüssel[b]) < 0;
        });
    } else {
        // The key sorts by number, then box; Nr sorts by the key, as both name the same card.
        const auto wert = [&](size_t i) {
            const ImportZeile& z = zeilen[i];
            // Key and Nr compare the pair (Nr, Teil): 17-2 before 17-3 before 18-1; value columns
            // pair with 0, so only the value decides.
            return Spalte <= Nr ? std::pair<double, int>(z.Nr, z.Teil)
                                : std::pair<double, int>(zahl(z, Spalte), 0);
        };
        std::stable_sort(folge.begin(), folge.end(), [&](size_t a, size_t b) {
            return abwärts ? wert(b) < wert(a) : wert(a) < wert(b);
        });
    }

    // The move is bracketed by layout signals so views can keep their place.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> neuePosition(n);
    std::vector<ImportZeile> sortiert;
    sortiert.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // neuePosition maps each old row to its new one: folge {2,0,1} gives neuePosition {1,2,0}.
        neuePosition[folge[i]] = int(i);
        sortiert.push_back(std::move(zeilen[folge[i]]));
    }
    zeilen = std::move(sortiert);
    // Persistent indexes, such as a view's selection, move to their rows' new positions before
    // layoutChanged is emitted.
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neu;
    for (const QModelIndex& i : alt)
        neu << index(neuePosition[size_t(i.row())], i.column());
    changePersistentIndexList(alt, neu);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
