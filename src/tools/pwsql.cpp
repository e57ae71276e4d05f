// pwsql FILE [STATEMENT]: runs statements on a card file and prints the rows tab-separated.
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Errors go to standard error instead of a message box.
class Fehlerausgabe : public Dialoge::KonsolenDienst {
public:
    Dialoge::Antwort Meldung(const QString& Text, Dialoge::Knöpfe, Dialoge::Symbol, const QString&,
                             int) override {
        // Carriage returns in the text become newlines, so each line of a message shows on its own
        // in the terminal.
        std::fprintf(stderr, "%s\n", qPrintable(QString(Text).replace('\r', '\n')));
        return Dialoge::Antwort::OK;
    }
};

QString zelle(const RowSet& zeilen, int spalte) {
    const QVariant wert = zeilen.value(spalte);
    // Date columns holding a number print as date text; a null value falls through to the plain
    // text below.
    if (zeilen.isDateColumn(spalte) && wert.canConvert<double>() && !wert.isNull())
        return Datum::text(Datum::ausZahl(wert.toDouble()));
    // Tabs and line breaks inside a value become blanks, so that each row stays one line of
    // tab-separated cells.
    return wert.toString().replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
}

bool ausführen(clsDatenbank& db, const QString& sql, QTextStream& aus) {
    const RowSetPtr zeilen = db.Execute(sql);
    if (!zeilen)
        return false;
    // A statement without result columns, such as an UPDATE, prints nothing, not even a header.
    if (zeilen->columnCount() == 0)
        return true;
    QStringList kopf;
    for (int i = 0; i < zeilen->columnCount(); ++i)
        kopf << zeilen->columnName(i);
    aus << kopf.join('\t') << '\n';
    for (; !zeilen->eof(); zeilen->moveNext()) {
        QStringList zeile;
        for (int i = 0; i < zeilen->columnCount(); ++i)
            zeile << zelle(*zeilen, i);
        aus << zeile.join('\t') << '\n';
    }
    aus.flush();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Aufruf: pwsql DATEI [ANWEISUNG]\n");
        return 2;
    }
    Fehlerausgabe fehler;
    // The service is set before the file is opened, so that messages raised by the database code
    // go to standard error.
    Dialoge::setDienst(&fehler);
    clsDatenbank db;
    if (!db.DBOpen(QString::fromLocal8Bit(argv[1]), false)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.AktionFehlermeldung()));
        return 1;
    }
    QTextStream aus(stdout);
    // A statement on the command line decides the exit status alone; without one, each non-blank
    // line of standard input is one statement.
    if (argc == 3)
        return ausführen(db, QString::fromLocal8Bit(argv[2]), aus) ? 0 : 1;
    QTextStream ein(stdin);
    bool ok = true;
    QString zeile;
    while (ein.readLineInto(&zeile))
        if (!zeile.trimmed().isEmpty())
            ok = ausführen(db, zeile, aus) && ok;
    return ok ? 0 : 1;
}
