/*
 * Holds query results in Zeilenspeicher, a row-major store of fixed-size cell blocks whose text
 * and blob bytes are copied into byte blocks. RowSet walks the rows with a cursor. setValue writes
 * through an UPDATE keyed on the primary key of the source table, then stores the value so that
 * value() returns it without a new query.
 */
#include "cardfile/RowSet.h"

#include "cardfile/Verbindung.h"
#include "common/Dialoge.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

void Zeilenspeicher::anhängen(sqlite3_stmt* Anweisung) {
    // Cells are laid out row after row: cell i of row r is number r*breite+i, and a new block
    // starts whenever that number is a multiple of Blockgröße().
    const size_t erste = anzahl * breite;
    for (size_t i = 0; i < breite; ++i) {
        if ((erste + i) % Blockgröße() == 0)
            blöcke.push_back(std::make_unique_for_overwrite<Zelle[]>(Blockgröße()));
        Zelle& z = blöcke.back()[(erste + i) % Blockgröße()];
        const int p = int(i);
        switch (sqlite3_column_type(Anweisung, p)) {
        case SQLITE_INTEGER:
            z.art = Zelle::Ganzzahl;
            z.ganz = sqlite3_column_int64(Anweisung, p);
            break;
        case SQLITE_FLOAT:
            z.art = Zelle::Kommazahl;
            z.komma = sqlite3_column_double(Anweisung, p);
            break;
        case SQLITE_TEXT: {
            const auto* text = sqlite3_column_text(Anweisung, p);
            z.art = Zelle::Text;
            // sqlite3_column_bytes is called after sqlite3_column_text, so the length is that of
            // the UTF-8 form just fetched.
            z.länge = quint32(sqlite3_column_bytes(Anweisung, p));
            z.bytes = ablegen(text, z.länge);
            break;
        }
        case SQLITE_BLOB: {
            const void* blob = sqlite3_column_blob(Anweisung, p);
            z.art = Zelle::Binär;
            z.länge = quint32(sqlite3_column_bytes(Anweisung, p));
            z.bytes = ablegen(blob, z.länge);
            break;
        }
        default:
            z.art = Zelle::Leer;
        }
    }
    ++anzahl;
}

const char* Zeilenspeicher::ablegen(const void* Daten, size_t Länge) {
    if (Länge == 0)
        return ""; // an empty text, not a missing one
    char* ziel;
    // Values over a quarter of Bytesblock get an allocation of exact size. Smaller ones share the
    // current chunk, and whatever is left in a chunk too small for the next value stays unused.
    if (Länge > Bytesblock / 4) {
        // A long value gets a block of its own; the block being filled stays in use.
        bytes.push_back(std::make_unique_for_overwrite<char[]>(Länge));
        ziel = bytes.back().get();
    } else {
        if (Länge > frei) {
            bytes.push_back(std::make_unique_for_overwrite<char[]>(Bytesblock));
            schreibstelle = bytes.back().get();
            frei = Bytesblock;
        }
        ziel = schreibstelle;
        schreibstelle += Länge;
        frei -= Länge;
    }
    std::memcpy(ziel, Daten, Länge);
    // Each buffer is a separately allocated array owned by a unique_ptr, so growing the bytes
    // vector does not move it and stored pointers stay valid.
    return ziel;
}

QVariant Zeilenspeicher::wert(size_t Zeile, int Position) const {
    const Zelle& z = zelle(Zeile, Position);
    switch (z.art) {
    case Zelle::Ganzzahl:
        return QVariant(qlonglong(z.ganz));
    case Zelle::Kommazahl:
        return QVariant(z.komma);
    case Zelle::Text:
        return QString::fromUtf8(z.utf8());
    case Zelle::Binär:
        return QByteArray(z.bytes, qsizetype(z.länge));
    case Zelle::Geschrieben:
        return geschrieben[z.geschrieben];
    default:
        return QVariant();
    }
}

void Zeilenspeicher::setzen(size_t Zeile, int Position, const QVariant& Wert) {
    // The cell's old bytes stay in their block, and setting the same cell again adds another entry
    // to geschrieben.
    Zelle& z = const_cast<Zelle&>(zelle(Zeile, Position));
    z.art = Zelle::Geschrieben;
    z.geschrieben = geschrieben.size();
    geschrieben.push_back(Wert);
}

RowSet::RowSet(std::vector<Spalte> Spalten, Zeilenspeicher Zeilen,
               std::shared_ptr<Verbindung> Schreibbar)
    : spalten(std::move(Spalten)), zeilen(std::move(Zeilen)), verbindung(std::move(Schreibbar)) {}

QString RowSet::columnName(int Position) const {
    return Position >= 0 && Position < columnCount() ? spalten[Position].name : QString();
}

int RowSet::columnIndex(const QString& Name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (spalten[i].name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RowSet::isDateColumn(int Position) const {
    return Position >= 0 && Position < columnCount() && spalten[Position].typ == "DATETIME";
}

QVariant RowSet::value(int Position) const {
    if (eof() || Position < 0 || Position >= columnCount())
        return {};
    return zeilen.wert(zeile, Position);
}

QVariant RowSet::value(const QString& Name) const {
    return value(columnIndex(Name));
}

void RowSet::moveNext() {
    // The cursor stops one past the last row, the same position setAbsolutePosition uses for an
    // out-of-range number.
    if (zeile < zeilen.zeilen())
        ++zeile;
}

void RowSet::moveLast() {
    zeile = zeilen.zeilen() == 0 ? 0 : zeilen.zeilen() - 1;
}

int RowSet::absolutePosition() const {
    return eof() ? 0 : int(zeile) + 1;
}

void RowSet::setAbsolutePosition(int Position) {
    // Positions are 1-based: 1 is the first row, and 0 or anything above the count leaves the
    // cursor past the end.
    zeile = Position >= 1 && size_t(Position) <= zeilen.zeilen() ? size_t(Position - 1)
                                                                 : zeilen.zeilen();
}

void RowSet::close() {
    offen = false;
    zeilen.leeren();
    verbindung.reset();
}

bool RowSet::find(const QString& Bedingung) {
    // Accepts col = value or [col] = value; the lazy group trims the name, so "[Nr] = 12" gives Nr
    // and 12.
    static const QRegularExpression muster(R"(^\s*\[?([^\]=]+?)\]?\s*=\s*(.*?)\s*$)");
    const auto treffer = muster.match(Bedingung);
    const int spalte = treffer.hasMatch() ? columnIndex(treffer.captured(1)) : -1;
    if (spalte < 0)
        return false;
    QString gesucht = treffer.captured(2);
    const bool istText = gesucht.size() >= 2 && gesucht.startsWith('\'') && gesucht.endsWith('\'');
    if (istText)
        gesucht = gesucht.mid(1, gesucht.size() - 2).replace("''", "'");
    // Leaves the cursor on the first match, or past the end when no row matches.
    for (zeile = 0; zeile < zeilen.zeilen(); ++zeile) {
        const QVariant wert = zeilen.wert(zeile, spalte);
        if (istText ? wert.toString().compare(gesucht, Qt::CaseInsensitive) == 0
                    : wert.toString() == gesucht)
            return true;
    }
    return true;
}

// The column of the current row set that holds the key of Tabelle's rows.
int RowSet::schlüsselspalte(const QString& Tabelle, QString* Schlüssel) const {
    for (int i = 0; i < columnCount(); ++i) {
        if (spalten[i].quelltabelle != Tabelle)
            continue;
        int primärschlüssel = 0;
        const QByteArray tabelle = Tabelle.toUtf8(), spalte = spalten[i].quellspalte.toUtf8();
        if (sqlite3_table_column_metadata(verbindung->handle(), nullptr, tabelle.constData(),
                                          spalte.constData(), nullptr, nullptr, nullptr,
                                          &primärschlüssel, nullptr) == SQLITE_OK &&
            primärschlüssel) {
            *Schlüssel = spalten[i].quellspalte;
            return i;
        }
    }
    return -1;
}

bool RowSet::setValue(const QString& Name, const QVariant& Wert) {
    const int spalte = columnIndex(Name);
    QString fehler, details;
    if (!verbindung || !verbindung->istOffen())
        fehler = "Die Datensatzgruppe kann nicht geändert werden.";
    else if (eof() || spalte < 0 || spalten[spalte].quelltabelle.isEmpty())
        fehler = "Das Feld '" + Name + "' kann nicht aktualisiert werden.";
    if (fehler.isEmpty()) {
        const QString& tabelle = spalten[spalte].quelltabelle;
        QString schlüssel;
        const int schlüsselPos = schlüsselspalte(tabelle, &schlüssel);
        if (schlüsselPos < 0) {
            fehler = "Das Feld '" + Name + "' kann nicht aktualisiert werden.";
        } else {
            // Identifiers are double-quoted with inner quotes doubled, so a name such as Fach» or
            // one holding a quote stays one identifier.
            auto name = [](QString n) { return '"' + n.replace('"', "\"\"") + '"'; };
            const QString sql = "UPDATE " + name(tabelle) + " SET " +
                                name(spalten[spalte].quellspalte) + " = ? WHERE " +
                                name(schlüssel) + " = ?";
            // The new value and the current row's key are bound as parameters, so neither is
            // spliced into the SQL text.
            if (verbindung->ausführen(sql, {Wert, zeilen.wert(zeile, schlüsselPos)}, &fehler)) {
                // The store is updated only after the UPDATE succeeds, so a failed write leaves
                // value() showing the old content.
                zeilen.setzen(zeile, spalte, Wert);
                return true;
            }
            details = verbindung->fehlerdetails();
        }
    }
    Dialoge::dienst().Fehlermeldung(fehler, details);
    return false;
}
