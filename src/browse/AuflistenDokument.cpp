#include "browse/AuflistenDokument.h"

#include "common/basAllgemein.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace AuflistenExport {

namespace {

QTextCharFormat schrift(double Punkte, bool Fett) {
    QTextCharFormat f;
    f.setFontPointSize(Punkte);
    f.setFontWeight(Fett ? QFont::Bold : QFont::Normal);
    return f;
}

void tabelleFüllen(QTextCursor& Cursor, const std::vector<Karte>& Karten,
                   const std::function<void(int)>& Fortschritt) {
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
        if (z % 200 == 0)
            Fortschritt(int(qint64(z) * 80 / qint64(Karten.size())));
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

} // namespace

bool DokumentSchreiben(const Liste& Liste, const QString& Pfad, QString* Fehler,
                       const std::function<void(int Prozent)>& Fortschritt) {
    const auto melden = [&](int Prozent) {
        if (Fortschritt)
            Fortschritt(Prozent);
    };
    QTextDocument dokument;
    dokument.setMetaInformation(QTextDocument::DocumentTitle, Liste.Titel);
    QTextCursor cursor(&dokument);
    cursor.insertText(Liste.Titel, schrift(16, true));
    cursor.insertBlock();
    cursor.insertText(Liste.Status, schrift(11, false));
    cursor.insertBlock();
    if (!Liste.Karten.empty())
        tabelleFüllen(cursor, Liste.Karten, melden);
    melden(80);
    QTextDocumentWriter schreiber(Pfad, "odf");
    if (schreiber.write(&dokument)) {
        melden(100);
        return true;
    }
    *Fehler = schreiber.device() ? schreiber.device()->errorString() : QString();
    if (Fehler->isEmpty())
        *Fehler = "Das Dokument konnte nicht geschrieben werden.";
    return false;
}

void Öffnen(const QString& Pfad, const std::function<void(const QString& Grund)>& Fehlgeschlagen) {
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (xdgOpen.isEmpty()) {
        Fehlgeschlagen("xdg-open ist nicht installiert");
        return;
    }
    if (!programmVorhanden(Pfad)) {
        Fehlgeschlagen({});
        return;
    }
    // xdg-open may wait for the program it starts; the window stays usable meanwhile, and a
    // program that cannot run (an editor for the terminal) makes it fail.
    auto* prozess = new QProcess(QCoreApplication::instance());
    prozess->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess, Fehlgeschlagen](QProcess::ProcessError Fehler) {
                         if (Fehler != QProcess::FailedToStart)
                             return;
                         Fehlgeschlagen(prozess->errorString());
                         prozess->deleteLater();
                     });
    QObject::connect(prozess, &QProcess::finished, prozess,
                     [prozess, Fehlgeschlagen](int Ergebnis, QProcess::ExitStatus Art) {
                         if (Art != QProcess::NormalExit || Ergebnis != 0)
                             Fehlgeschlagen(ProgrammFehler("xdg-open", Ergebnis,
                                                           prozess->readAllStandardError()));
                         prozess->deleteLater();
                     });
    prozess->start(xdgOpen, {Pfad});
}

} // namespace AuflistenExport
