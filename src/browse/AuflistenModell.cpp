#include "browse/AuflistenModell.h"

#include "browse/Auflisten.h"
#include "cardfile/Datum.h"

#include <QCollator>
#include <QLocale>
#include <QtConcurrent>
#include <algorithm>
#include <numeric>

namespace {

// The order of the card file's text columns: German, case ignored. One collator per thread:
// a shared one would be set up and used by several threads at once.
QCollatorSortKey sortierschlüssel(const QString& Text) {
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.sortKey(Text);
}

// Reads a cell of the listing without the copy and conversion machinery of QVariant, which a
// pass over 100,000 rows notices.
qint64 zahl(const QVariant& Wert) {
    return Wert.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(Wert.constData())
                                                : Wert.toLongLong();
}

double kommazahl(const QVariant& Wert) {
    switch (Wert.typeId()) {
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(Wert.constData()));
    case QMetaType::Double:
        return *static_cast<const double*>(Wert.constData());
    default:
        return Wert.toDouble();
    }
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
    ränge.assign(size_t(zeilen ? zeilen->columnCount() : 0), {});
    const int n = zeilen ? zeilen->recordCount() : 0;
    const int nrSpalte = zeilen ? zeilen->columnIndex("Nr") : -1;
    nummern.resize(size_t(n));
    for (int z = 0; z < n; ++z)
        nummern[size_t(z)] = nrSpalte >= 0 ? zahl(zeilen->wert(z, nrSpalte)) : z;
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
    reihenfolge.resize(nummern.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    if (reihenfolge.empty() || Spalte < 0 || Spalte >= columnCount())
        return;
    const std::vector<int>& r = rang(Spalte);
    const auto vor = [&](int a, int b) {
        const int x = r[size_t(a)], y = r[size_t(b)];
        if (x != y)
            return Absteigend ? x > y : x < y;
        return nummern[size_t(a)] < nummern[size_t(b)];
    };
    // The query usually delivers the rows in this order already.
    if (!std::is_sorted(reihenfolge.begin(), reihenfolge.end(), vor))
        std::sort(reihenfolge.begin(), reihenfolge.end(), vor);
}

const std::vector<int>& AuflistenModell::rang(int Spalte) {
    std::vector<int>& r = ränge[size_t(Spalte)];
    if (!r.empty())
        return r;
    const size_t n = nummern.size();
    std::vector<Schlüssel> schlüssel(n);
    QStringList textwerte;
    for (size_t z = 0; z < n; ++z) {
        const QVariant& wert = zeilen->wert(int(z), Spalte);
        Schlüssel& s = schlüssel[z];
        if (wert.typeId() == QMetaType::QString) {
            s.klasse = 2;
            s.text = int(textwerte.size());
            textwerte.push_back(wert.toString());
        } else if (wert.isValid()) {
            s.klasse = 1;
            s.zahl = kommazahl(wert);
        }
    }
    // Most of a first click on a text column goes into the collation keys: made on all cores.
    const QList<QCollatorSortKey> texte =
        QtConcurrent::blockingMapped<QList<QCollatorSortKey>>(textwerte, sortierschlüssel);
    auto vergleich = [&](size_t a, size_t b) {
        const Schlüssel& x = schlüssel[a];
        const Schlüssel& y = schlüssel[b];
        if (x.klasse != y.klasse)
            return x.klasse < y.klasse ? -1 : 1;
        if (x.klasse == 1)
            return x.zahl < y.zahl ? -1 : x.zahl > y.zahl ? 1 : 0;
        if (x.klasse == 2)
            return texte[x.text].compare(texte[y.text]);
        return 0;
    };
    std::vector<size_t> folge(n);
    std::iota(folge.begin(), folge.end(), size_t(0));
    const auto vor = [&](size_t a, size_t b) { return vergleich(a, b) < 0; };
    if (!std::is_sorted(folge.begin(), folge.end(), vor))
        std::sort(folge.begin(), folge.end(), vor);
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

QSet<QString> AuflistenModell::Texte(int Spalte) const {
    QSet<QString> texte;
    if (Spalte < 0 || Spalte >= columnCount())
        return texte;
    for (size_t z = 0; z < nummern.size(); ++z)
        if (const QVariant& wert = zeilen->wert(int(z), Spalte);
            wert.typeId() == QMetaType::QString)
            texte.insert(*static_cast<const QString*>(wert.constData()));
        else
            texte.insert(wert.toString());
    return texte;
}

qint64 AuflistenModell::GrößteZahl(int Spalte) const {
    qint64 größte = 0;
    if (Spalte < 0 || Spalte >= columnCount())
        return größte;
    for (size_t z = 0; z < nummern.size(); ++z)
        größte = std::max(größte, zahl(zeilen->wert(int(z), Spalte)));
    return größte;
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
