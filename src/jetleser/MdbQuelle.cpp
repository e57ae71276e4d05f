// mdbtools pulls in glib, which must come in as C++ before mdbtools.h wraps it in extern "C",
// and before Qt defines its keyword macros.
#include <glib.h>
#include <mdbtools.h>

#include "jetleser/MdbQuelle.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

// Longest text a bound column hands over; Jet memo fields of card files are far shorter.
constexpr size_t Bindegröße = 256 * 1024;

MdbHandle* handle(void* Mdb) {
    return static_cast<MdbHandle*>(Mdb);
}

struct TabelleFreigeben {
    void operator()(MdbTableDef* T) const { mdb_free_tabledef(T); }
};
using Tabelle = std::unique_ptr<MdbTableDef, TabelleFreigeben>;

// The user table of that name (compared without regard to case), its columns read.
Tabelle tabelleLesen(MdbHandle* Mdb, const QString& Name) {
    for (unsigned i = 0; i < Mdb->num_catalog; ++i) {
        auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Mdb->catalog, i));
        if (eintrag->object_type != MDB_TABLE || mdb_is_system_table(eintrag))
            continue;
        if (QString::fromUtf8(eintrag->object_name).compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        Tabelle t(mdb_read_table(eintrag));
        if (t && !mdb_read_columns(t.get()))
            t.reset();
        return t;
    }
    return nullptr;
}

MdbColumn* spalte(MdbTableDef* T, unsigned Index) {
    return static_cast<MdbColumn*>(g_ptr_array_index(T->columns, Index));
}

// Fixed-size values are read straight from the row on the current page; text goes through
// the library's conversion into a bound buffer.
bool roh(const MdbColumn* Spalte) {
    switch (Spalte->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return true;
    default:
        return false;
    }
}

QVariant rohwert(MdbHandle* Mdb, const MdbColumn* Spalte) {
    const int start = Spalte->cur_value_start;
    const int länge = Spalte->cur_value_len;
    // A damaged row may point outside its page.
    if (länge <= 0 || start < 0 || start + länge > int(Mdb->fmt->pg_size))
        return {};
    void* seite = Mdb->pg_buf;
    switch (Spalte->col_type) {
    case MDB_BYTE:
        return qlonglong(mdb_get_byte(seite, start));
    case MDB_INT:
        return qlonglong(qint16(mdb_get_int16(seite, start)));
    case MDB_LONGINT:
        return qlonglong(qint32(mdb_get_int32(seite, start)));
    case MDB_FLOAT:
        return double(mdb_get_single(seite, start));
    default:
        return länge >= 8 ? QVariant(mdb_get_double(seite, start)) : QVariant();
    }
}

QVariant gebunden(const MdbColumn* Spalte, const char* Puffer, int Länge, bool Utf8) {
    if (Utf8 && Spalte->col_type != MDB_BOOL && Spalte->col_type != MDB_MONEY &&
        Spalte->col_type != MDB_NUMERIC)
        return QByteArray(Puffer, Länge);
    const QString text = QString::fromUtf8(Puffer, Länge);
    switch (Spalte->col_type) {
    case MDB_BOOL:
        return qlonglong(text == "1" ? -1 : 0);
    case MDB_MONEY:
    case MDB_NUMERIC:
        return Spalte->cur_value_len > 0 ? QVariant(text.toDouble()) : QVariant();
    default:
        // An empty text and a NULL look the same here; both read as empty text.
        return text;
    }
}

} // namespace

MdbQuelle::~MdbQuelle() {
    if (mdb)
        mdb_close(handle(mdb));
}

std::unique_ptr<MdbQuelle> MdbQuelle::Öffnen(const QString& Datei, QString* Fehler) {
    MdbHandle* h = mdb_open(QFile::encodeName(Datei).constData(), MDB_NOFLAGS);
    const QString name = QFileInfo(Datei).fileName();
    if (!h) {
        *Fehler = "Die Datei '" + name + "' kann nicht als Access-Datenbank gelesen werden.";
        return nullptr;
    }
    std::unique_ptr<MdbQuelle> quelle(new MdbQuelle);
    quelle->mdb = h;
    quelle->datei = Datei;
    if (!mdb_read_catalog(h, MDB_TABLE)) {
        *Fehler = "Die Datei '" + name + "' ist beschädigt oder unvollständig.";
        return nullptr;
    }
    mdb_set_bind_size(h, Bindegröße);
    mdb_set_boolean_fmt_numbers(h);
    return quelle;
}

bool MdbQuelle::TabelleVorhanden(const QString& Tabelle) {
    return tabelleLesen(handle(mdb), Tabelle) != nullptr;
}

QStringList MdbQuelle::Spalten(const QString& Name) {
    QStringList namen;
    if (Tabelle t = tabelleLesen(handle(mdb), Name))
        for (unsigned i = 0; i < t->num_cols; ++i)
            namen << QString::fromUtf8(spalte(t.get(), i)->name);
    return namen;
}

qint64 MdbQuelle::Anzahl(const QString& Name) {
    const Tabelle t = tabelleLesen(handle(mdb), Name);
    return t ? qint64(t->num_rows) : -1;
}

bool MdbQuelle::Zeilen(const QString& Name, const QStringList& Spaltennamen,
                       const ZeileLesen& Lesen, QString* Fehler) {
    MdbHandle* h = handle(mdb);
    const Tabelle t = tabelleLesen(h, Name);
    if (!t) {
        *Fehler = fehlendeTabelle(Name);
        return false;
    }
    std::vector<MdbColumn*> spalten;
    std::vector<int> nummern; // 1-based, as the library binds them
    for (const QString& gesucht : Spaltennamen) {
        unsigned i = 0;
        while (i < t->num_cols &&
               QString::fromUtf8(spalte(t.get(), i)->name).compare(gesucht, Qt::CaseInsensitive))
            ++i;
        if (i == t->num_cols) {
            *Fehler = fehlendeSpalte(Name, gesucht);
            return false;
        }
        spalten.push_back(spalte(t.get(), i));
        nummern.push_back(int(i) + 1);
    }
    // One buffer per text column; the library writes the converted text into it.
    std::vector<std::vector<char>> puffer(spalten.size());
    std::vector<int> längen(spalten.size(), 0);
    for (size_t i = 0; i < spalten.size(); ++i) {
        if (roh(spalten[i]))
            continue;
        puffer[i].resize(Bindegröße);
        mdb_bind_column(t.get(), nummern[i], puffer[i].data(), &längen[i]);
    }
    mdb_rewind_table(t.get());
    Zeile zeile(spalten.size());
    qint64 gelesen = 0;
    while (mdb_fetch_row(t.get())) {
        // A damaged page chain can run in a circle.
        if (++gelesen > qint64(t->num_rows)) {
            *Fehler = "Die Datei ist beschädigt: die Tabelle '" + Name +
                      "' liefert mehr als ihre " + QString::number(t->num_rows) + " Zeilen.";
            return false;
        }
        for (size_t i = 0; i < spalten.size(); ++i)
            zeile[i] = roh(spalten[i]) ? rohwert(h, spalten[i])
                                       : gebunden(spalten[i], puffer[i].data(), längen[i], utf8);
        if (!Lesen(zeile))
            return true;
    }
    // The library ends the rows silently at a page it cannot read.
    if (gelesen < qint64(t->num_rows)) {
        *Fehler = "Die Datei ist beschädigt oder unvollständig: von " +
                  QString::number(t->num_rows) + " Zeilen der Tabelle '" + Name + "' konnten nur " +
                  QString::number(gelesen) + " gelesen werden.";
        return false;
    }
    return true;
}
