#include "cardfile/RowSet.h"

#include "cardfile/Verbindung.h"
#include "common/Dialoge.h"

#include <QRegularExpression>
#include <sqlite3.h>

void Zeilenspeicher::anhängen(QVariant Wert) {
    if (blöcke.empty() || blöcke.back().size() == Blockgröße()) {
        blöcke.emplace_back();
        blöcke.back().reserve(Blockgröße());
    }
    blöcke.back().push_back(std::move(Wert));
    ++anzahl;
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
    return zeilen.zelle(zeile, Position);
}

QVariant RowSet::value(const QString& Name) const {
    return value(columnIndex(Name));
}

void RowSet::moveNext() {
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
    zeile = Position >= 1 && size_t(Position) <= zeilen.zeilen() ? size_t(Position - 1)
                                                                 : zeilen.zeilen();
}

void RowSet::close() {
    offen = false;
    zeilen.leeren();
    verbindung.reset();
}

bool RowSet::find(const QString& Bedingung) {
    static const QRegularExpression muster(R"(^\s*\[?([^\]=]+?)\]?\s*=\s*(.*?)\s*$)");
    const auto treffer = muster.match(Bedingung);
    const int spalte = treffer.hasMatch() ? columnIndex(treffer.captured(1)) : -1;
    if (spalte < 0)
        return false;
    QString gesucht = treffer.captured(2);
    const bool istText = gesucht.size() >= 2 && gesucht.startsWith('\'') && gesucht.endsWith('\'');
    if (istText)
        gesucht = gesucht.mid(1, gesucht.size() - 2).replace("''", "'");
    for (zeile = 0; zeile < zeilen.zeilen(); ++zeile) {
        const QVariant& wert = zeilen.zelle(zeile, spalte);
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
            auto name = [](QString n) { return '"' + n.replace('"', "\"\"") + '"'; };
            const QString sql = "UPDATE " + name(tabelle) + " SET " +
                                name(spalten[spalte].quellspalte) + " = ? WHERE " +
                                name(schlüssel) + " = ?";
            if (verbindung->ausführen(sql, {Wert, zeilen.zelle(zeile, schlüsselPos)}, &fehler)) {
                zeilen.zelle(zeile, spalte) = Wert;
                return true;
            }
            details = verbindung->fehlerdetails();
        }
    }
    Dialoge::dienst().Fehlermeldung(fehler, details);
    return false;
}
