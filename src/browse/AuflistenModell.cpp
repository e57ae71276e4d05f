#include "browse/AuflistenModell.h"

#include "browse/Auflisten.h"
#include "cardfile/Datum.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

// The order of the card file's text columns: German, case ignored.
QCollator& textordnung() {
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool zahlenspalte(int Spalte) {
    return Spalte == Auflisten::SpalteNr || Spalte == Auflisten::SpalteRichtig ||
           Spalte == Auflisten::SpalteFalsch;
}

// One value's place in a sorted column, as the card file orders values: empty first, then
// numbers, then texts.
struct Schlüssel {
    int klasse = 0;
    double zahl = 0;
    int text = -1; // index into the sort keys of the texts
};

} // namespace

void AuflistenModell::Laden(RowSetPtr Zeilen, int Spalte, bool Absteigend) {
    beginResetModel();
    zeilen = std::move(Zeilen);
    ordnen(Spalte, Absteigend);
    endResetModel();
}

void AuflistenModell::Sortieren(int Spalte, bool Absteigend) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selected row of a view follows its card.
    const QModelIndexList vorher = persistentIndexList();
    std::vector<int> karten;
    for (const QModelIndex& i : vorher)
        karten.push_back(reihenfolge[size_t(i.row())]);
    ordnen(Spalte, Absteigend);
    std::vector<int> neueZeile(reihenfolge.size());
    for (size_t z = 0; z < reihenfolge.size(); ++z)
        neueZeile[size_t(reihenfolge[z])] = int(z);
    QModelIndexList nachher;
    for (int k = 0; k < vorher.size(); ++k)
        nachher << index(neueZeile[size_t(karten[size_t(k)])], vorher[k].column());
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void AuflistenModell::ordnen(int Spalte, bool Absteigend) {
    const int n = zeilen ? zeilen->recordCount() : 0;
    reihenfolge.resize(size_t(n));
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    if (n == 0 || Spalte < 0 || Spalte >= zeilen->columnCount())
        return;
    const int nrSpalte = zeilen->columnIndex("Nr");
    std::vector<Schlüssel> schlüssel(static_cast<size_t>(n));
    std::vector<QCollatorSortKey> texte;
    std::vector<qint64> nummern(static_cast<size_t>(n));
    for (int z = 0; z < n; ++z) {
        const QVariant& wert = zeilen->wert(z, Spalte);
        Schlüssel& s = schlüssel[size_t(z)];
        if (wert.typeId() == QMetaType::QString) {
            s.klasse = 2;
            s.text = int(texte.size());
            texte.push_back(textordnung().sortKey(wert.toString()));
        } else if (wert.isValid()) {
            s.klasse = 1;
            s.zahl = wert.toDouble();
        }
        nummern[size_t(z)] = nrSpalte >= 0 ? zeilen->wert(z, nrSpalte).toLongLong() : z;
    }
    auto vergleich = [&](int a, int b) {
        const Schlüssel& x = schlüssel[size_t(a)];
        const Schlüssel& y = schlüssel[size_t(b)];
        if (x.klasse != y.klasse)
            return x.klasse < y.klasse ? -1 : 1;
        if (x.klasse == 1)
            return x.zahl < y.zahl ? -1 : x.zahl > y.zahl ? 1 : 0;
        if (x.klasse == 2)
            return texte[size_t(x.text)].compare(texte[size_t(y.text)]);
        return 0;
    };
    const auto vor = [&](int a, int b) {
        const int c = Absteigend ? vergleich(b, a) : vergleich(a, b);
        return c != 0 ? c < 0 : nummern[size_t(a)] < nummern[size_t(b)];
    };
    // The query usually delivers the rows in this order already.
    if (!std::is_sorted(reihenfolge.begin(), reihenfolge.end(), vor))
        std::sort(reihenfolge.begin(), reihenfolge.end(), vor);
}

void AuflistenModell::setTitel(const QStringList& Titel) {
    titel = Titel;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant AuflistenModell::Wert(int Zeile, int Spalte) const {
    if (Zeile < 0 || Zeile >= rowCount() || Spalte < 0 || Spalte >= columnCount())
        return {};
    return zeilen->wert(reihenfolge[size_t(Zeile)], Spalte);
}

QVariant AuflistenModell::Wert(int Zeile, const QString& Spaltenname) const {
    return zeilen ? Wert(Zeile, zeilen->columnIndex(Spaltenname)) : QVariant();
}

qint32 AuflistenModell::Nr(int Zeile) const {
    return Wert(Zeile, "Nr").toInt();
}

int AuflistenModell::Zeile(qint32 Nr) const {
    for (int z = 0; z < rowCount(); ++z)
        if (this->Nr(z) == Nr)
            return z;
    return -1;
}

QString AuflistenModell::Spaltenname(int Spalte) const {
    return zeilen ? zeilen->columnName(Spalte) : QString();
}

int AuflistenModell::rowCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() ? 0 : int(reihenfolge.size());
}

int AuflistenModell::columnCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() || !zeilen ? 0 : zeilen->columnCount();
}

QVariant AuflistenModell::data(const QModelIndex& Index, int Rolle) const {
    const int spalte = Index.column();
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
    if (Rolle == Qt::ToolTipRole)
        return "<p>" + text.toHtmlEscaped().replace('\n', "<br>") + "</p>";
    return text.replace('\n', ' ').replace('\r', ' ');
}

QVariant AuflistenModell::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const {
    if (Richtung != Qt::Horizontal || Rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Abschnitt, Richtung, Rolle);
    return Abschnitt < titel.size() ? titel[Abschnitt] : Spaltenname(Abschnitt);
}
