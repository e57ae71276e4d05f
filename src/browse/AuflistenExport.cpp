/*
 * Turns the grid model into a plain list of cards, renders that list as text for an editor, and
 * supplies the folder and the write that an export file goes through. Exportordner first clears
 * old export folders, then makes a new one that survives this function. Schreiben writes through
 * QSaveFile, so a failed write leaves any earlier file at Pfad as it was.
 */
#include "browse/AuflistenExport.h"

#include "browse/AuflistenModell.h"
#include "common/basAllgemein.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

namespace AuflistenExport {

Liste AusModell(const AuflistenModell& Modell, const QString& Titel, const QString& Status) {
    Liste liste{Titel, Status, {}};
    liste.Karten.reserve(size_t(Modell.rowCount()));
    for (int z = 0; z < Modell.rowCount(); ++z)
        liste.Karten.push_back({Modell.Nr(z), Modell.Wert(z, "Mutterwort").toString(),
                                Modell.Wert(z, "Fremdwort").toString(),
                                Modell.Wert(z, "Lektion").toString()});
    return liste;
}

QByteArray EditorText(const Liste& Liste) {
    auto zeile = [](QString Text) {
        // The CR LF pair is replaced before the single characters, so "a\r\nb" becomes "a b" with
        // one blank, not two.
        return Text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').toUtf8() + "\r\n";
    };
    // The caption line gets a second CR LF, which makes the empty line after it.
    QByteArray text = zeile(Liste.Titel) + "\r\n";
    for (const Karte& k : Liste.Karten)
        text += zeile(QString::number(k.Nr) + "\t" + k.Mutterwort + " <> " + k.Fremdwort);
    return text + "\r\n" + zeile(Liste.Status);
}

namespace {
const QString Ordnername = QStringLiteral("Paukwerk-Auflisten-");
}

void AlteExportordnerEntfernen() {
    AlteOrdnerEntfernen(QDir::tempPath(), Ordnername + "*");
}

QString Exportordner() {
    AlteExportordnerEntfernen();
    QTemporaryDir ordner(QDir::tempPath() + "/" + Ordnername + "XXXXXX");
    if (!ordner.isValid())
        return {};
    // Without this, QTemporaryDir's destructor would delete the folder when the function returns,
    // before anything is written into it.
    ordner.setAutoRemove(false);
    return ordner.path();
}

bool Schreiben(const QString& Pfad, const QByteArray& Inhalt, QString* Fehler) {
    QSaveFile datei(Pfad);
    // The conditions short-circuit: commit only runs after the whole content is written. A short
    // or failed write never commits, and QSaveFile then discards its temporary file.
    if (datei.open(QIODevice::WriteOnly) && datei.write(Inhalt) == Inhalt.size() && datei.commit())
        return true;
    *Fehler = datei.errorString();
    return false;
}

} // namespace AuflistenExport
