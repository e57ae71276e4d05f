#include "browse/AuflistenDokument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

namespace AuflistenExport {

namespace {

QTextCharFormat schrift(double Punkte, bool Fett) {
    QTextCharFormat f;
    f.setFontPointSize(Punkte);
    f.setFontWeight(Fett ? QFont::Bold : QFont::Normal);
    return f;
}

void tabelleFüllen(QTextCursor& Cursor, const std::vector<Karte>& Karten) {
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* tabelle = Cursor.insertTable(int(Karten.size()), 2, format);
    QTextBlockFormat rechts;
    rechts.setAlignment(Qt::AlignRight);
    QTextCharFormat mitte = schrift(11, false);
    mitte.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    for (int z = 0; z < int(Karten.size()); ++z) {
        for (int s = 0; s < 2; ++s) {
            QTextTableCell zelle = tabelle->cellAt(z, s);
            zelle.setFormat(mitte);
            QTextCursor c = zelle.firstCursorPosition();
            if (s == 0)
                c.setBlockFormat(rechts);
            c.insertText(s == 0 ? Karten[size_t(z)].Mutterwort : Karten[size_t(z)].Fremdwort,
                         mitte);
        }
    }
}

// Whether the desktop names a program for the file's type; unknown (true) without xdg-mime.
bool programmVorhanden(const QString& Pfad) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty())
        return true;
    QProcess frage;
    frage.start(xdgMime, {"query", "default", QMimeDatabase().mimeTypeForFile(Pfad).name()});
    if (!frage.waitForFinished(3000) || frage.exitCode() != 0)
        return true;
    return !frage.readAllStandardOutput().trimmed().isEmpty();
}

Öffner& eingesetzt() {
    static Öffner o;
    return o;
}

} // namespace

bool DokumentSchreiben(const Liste& Liste, const QString& Pfad, QString* Fehler) {
    QTextDocument dokument;
    dokument.setMetaInformation(QTextDocument::DocumentTitle, Liste.Titel);
    QTextCursor cursor(&dokument);
    cursor.insertText(Liste.Titel, schrift(16, true));
    cursor.insertBlock();
    cursor.insertText(Liste.Status, schrift(11, false));
    cursor.insertBlock();
    if (!Liste.Karten.empty())
        tabelleFüllen(cursor, Liste.Karten);
    QTextDocumentWriter schreiber(Pfad, "odf");
    if (schreiber.write(&dokument))
        return true;
    *Fehler = schreiber.device() ? schreiber.device()->errorString() : QString();
    if (Fehler->isEmpty())
        *Fehler = "Das Dokument konnte nicht geschrieben werden.";
    return false;
}

void setÖffner(Öffner Neu) {
    eingesetzt() = std::move(Neu);
}

bool Öffnen(const QString& Pfad) {
    if (eingesetzt())
        return eingesetzt()(Pfad);
    return programmVorhanden(Pfad) && QDesktopServices::openUrl(QUrl::fromLocalFile(Pfad));
}

} // namespace AuflistenExport
