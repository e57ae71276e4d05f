/*
 * Exports a card listing as an OpenDocument text file and hands it to the desktop's program.
 * DokumentSchreiben builds content.xml (styles, title, status, a two-column table of the cards)
 * and meta.xml with QXmlStreamWriter, packs them with the media type and manifest into a zip in
 * memory through libzip, then writes the bytes with Schreiben. Progress runs from 0 to 79 while
 * rows are written, then 80 after the XML and 100 after writing. Öffnen asks xdg-mime for a
 * program, starts xdg-open without waiting and reports failures through its callback, possibly
 * long after it has returned.
 */
#include "browse/AuflistenDokument.h"

#include "common/basAllgemein.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <memory>
#include <zip.h>

namespace AuflistenExport {

namespace {

// Elements written with literal prefixes such as "style:style" or "text:p" rely on the namespace
// declarations that inhaltXml writes at the document's start.
const QString Office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Title 16 pt bold, status and cards 11 pt; the mother-tongue side right-aligned; thin
// lines around every cell, the text in the middle of its row.
void stileSchreiben(QXmlStreamWriter& X) {
    // After writeEmptyElement, writeAttribute adds to that empty element, so each properties
    // element gets its attributes before the next element starts.
    const auto absatz = [&](const char* Name, const char* Grad, bool Fett, bool Rechts) {
        X.writeStartElement("style:style");
        X.writeAttribute("style:name", Name);
        X.writeAttribute("style:family", "paragraph");
        if (Rechts) {
            X.writeEmptyElement("style:paragraph-properties");
            X.writeAttribute("fo:text-align", "end");
        }
        X.writeEmptyElement("style:text-properties");
        X.writeAttribute("fo:font-size", Grad);
        if (Fett)
            X.writeAttribute("fo:font-weight", "bold");
        X.writeEndElement();
    };
    // Opened here and closed at the end, so every style sits inside automatic-styles.
    X.writeStartElement(Office, "automatic-styles");
    absatz("Titel", "16pt", true, false);
    absatz("Status", "11pt", false, false);
    absatz("Mutterwort", "11pt", false, true);
    absatz("Fremdwort", "11pt", false, false);
    // One style element with a single properties element carrying the given attribute pairs.
    const auto stil = [&](const char* Name, const char* Familie, const char* Eigenschaften,
                          std::initializer_list<std::pair<const char*, const char*>> Werte) {
        X.writeStartElement("style:style");
        X.writeAttribute("style:name", Name);
        X.writeAttribute("style:family", Familie);
        X.writeEmptyElement(Eigenschaften);
        for (const auto& [name, wert] : Werte)
            X.writeAttribute(name, wert);
        X.writeEndElement();
    };
    stil("Tabelle", "table", "style:table-properties",
         {{"style:rel-width", "100%"},
          {"table:align", "margins"},
          {"table:border-model", "collapsing"}});
    stil("Zelle", "table-cell", "style:table-cell-properties",
         {{"fo:border", "0.5pt solid #000000"},
          {"fo:padding", "3pt"},
          {"style:vertical-align", "middle"}});
    X.writeEndElement();
}

// A paragraph that shows the text as typed: line breaks, tabs and runs of blanks become
// their elements (a word processor would fold them), characters XML cannot hold are left out.
void absatzSchreiben(QXmlStreamWriter& X, const char* Stil, QStringView Text) {
    X.writeStartElement("text:p");
    X.writeAttribute("text:style-name", Stil);
    QString lauf;
    int leer = 0;      // blanks a reader would fold
    bool frei = false; // whether one blank may stand as it is
    // Writes the pending text, then the folded blanks as one text:s, with text:c only for two or
    // more.
    const auto laufSchreiben = [&] {
        if (!lauf.isEmpty())
            X.writeCharacters(lauf);
        lauf.clear();
        if (leer > 0) {
            X.writeEmptyElement("text:s");
            if (leer > 1)
                X.writeAttribute("text:c", QString::number(leer));
        }
        leer = 0;
    };
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        // A CR directly before LF is skipped, so a CR LF pair gives a single line break.
        if (c == u'\r' && Text.mid(i + 1, 1) == u"\n")
            continue;
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            laufSchreiben();
            X.writeEmptyElement(c == u'\t' ? "text:tab" : "text:line-break");
            frei = false;
        } else if (c == u' ' && frei) {
            lauf += c;
            frei = false;
        } else if (c == u' ') {
            ++leer;
        } else if (c.unicode() >= 0x20 && !c.isNonCharacter()) {
            // Pending blanks are flushed before the text so they keep their place.
            if (leer > 0)
                laufSchreiben();
            lauf += c;
            frei = true;
        }
    }
    laufSchreiben();
    X.writeEndElement();
}

// Every cell shares the "Zelle" border style; Stil chooses the paragraph alignment inside.
void zelleSchreiben(QXmlStreamWriter& X, const char* Stil, QStringView Text) {
    X.writeStartElement("table:table-cell");
    X.writeAttribute("table:style-name", "Zelle");
    absatzSchreiben(X, Stil, Text);
    X.writeEndElement();
}

QByteArray inhaltXml(const Liste& Liste, const std::function<void(int)>& Fortschritt) {
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument();
    x.writeNamespace(Office, "office");
    x.writeNamespace("urn:oasis:names:tc:opendocument:xmlns:style:1.0", "style");
    x.writeNamespace("urn:oasis:names:tc:opendocument:xmlns:text:1.0", "text");
    x.writeNamespace("urn:oasis:names:tc:opendocument:xmlns:table:1.0", "table");
    x.writeNamespace("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", "fo");
    x.writeStartElement(Office, "document-content");
    x.writeAttribute(Office, "version", "1.2");
    stileSchreiben(x);
    x.writeStartElement(Office, "body");
    x.writeStartElement(Office, "text");
    absatzSchreiben(x, "Titel", Liste.Titel);
    absatzSchreiben(x, "Status", Liste.Status);
    // An empty list gives a document with title and status only, no table.
    if (!Liste.Karten.empty()) {
        x.writeStartElement("table:table");
        x.writeAttribute("table:name", "Karteikarten");
        x.writeAttribute("table:style-name", "Tabelle");
        x.writeEmptyElement("table:table-column");
        // One column element repeated for the two sides.
        x.writeAttribute("table:number-columns-repeated", "2");
        const qint64 anzahl = qint64(Liste.Karten.size());
        int gemeldet = -1;
        for (qint64 z = 0; z < anzahl; ++z) {
            // Rows map to 0..79 percent and each value is reported once: 1000 cards give 80 calls,
            // not 1000. The product is taken in qint64.
            const int prozent = int(z * 80 / anzahl);
            if (prozent != gemeldet)
                Fortschritt(gemeldet = prozent);
            const Karte& karte = Liste.Karten[size_t(z)];
            x.writeStartElement("table:table-row");
            zelleSchreiben(x, "Mutterwort", karte.Mutterwort);
            zelleSchreiben(x, "Fremdwort", karte.Fremdwort);
            x.writeEndElement();
        }
    }
    // writeEndDocument closes the table, body and document elements still open.
    x.writeEndDocument();
    return xml;
}

// The title, so that the word processor's document properties name the listing.
QByteArray metaXml(const QString& Titel) {
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument();
    x.writeNamespace(Office, "office");
    x.writeNamespace("http://purl.org/dc/elements/1.1/", "dc");
    x.writeStartElement(Office, "document-meta");
    x.writeAttribute(Office, "version", "1.2");
    x.writeStartElement(Office, "meta");
    x.writeTextElement("http://purl.org/dc/elements/1.1/", "title", Titel);
    x.writeEndDocument();
    return xml;
}

// Must equal the media type on the manifest's root entry.
const QByteArray Medientyp = "application/vnd.oasis.opendocument.text";

// Lists the root and both XML parts; the mimetype entry itself is not listed.
const QByteArray Manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// Holds a reference, so the bytes must outlive packen; zip_source_buffer with freep 0 reads them
// only when zip_close runs.
struct Datei {
    const char* Name;
    const QByteArray& Inhalt;
};

// The zip package in memory. The media type comes first and uncompressed, where the desktop's
// type detection and word processors look for it.
QByteArray packen(std::initializer_list<Datei> Dateien) {
    // An empty growable buffer that the archive is written into.
    zip_source_t* puffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    if (!puffer)
        return {};
    // On success the archive owns puffer; on failure it is still ours and is freed here.
    zip_t* archiv = zip_open_from_source(puffer, ZIP_TRUNCATE, nullptr);
    if (!archiv) {
        zip_source_free(puffer);
        return {};
    }
    // The extra reference keeps puffer alive through zip_close; the unique_ptr drops it on every
    // later return.
    zip_source_keep(puffer); // to read the package after zip_close
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> ergebnis(puffer,
                                                                             zip_source_free);
    bool gepackt = true;
    for (const Datei& d : Dateien) {
        zip_source_t* quelle =
            zip_source_buffer(archiv, d.Inhalt.constData(), zip_uint64_t(d.Inhalt.size()), 0);
        // A failed zip_file_add leaves the source with us, so it is freed before giving up.
        const zip_int64_t nr = quelle ? zip_file_add(archiv, d.Name, quelle, 0) : -1;
        if (nr < 0) {
            zip_source_free(quelle);
            gepackt = false;
            break;
        }
        // Entries are added in list order, so mimetype is first; only it is stored uncompressed.
        if (QByteArrayView(d.Name) == "mimetype")
            zip_set_file_compression(archiv, zip_uint64_t(nr), ZIP_CM_STORE, 0);
    }
    // zip_close writes the package into puffer; after any failure the archive is discarded.
    if (!gepackt || zip_close(archiv) != 0) {
        zip_discard(archiv);
        return {};
    }
    zip_stat_t stat;
    // The size comes from the stat; the source is opened for reading from its start.
    if (zip_source_stat(puffer, &stat) != 0 || zip_source_open(puffer) != 0)
        return {};
    QByteArray paket(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t gelesen = zip_source_read(puffer, paket.data(), stat.size);
    zip_source_close(puffer);
    // A short read yields an empty array, which DokumentSchreiben reports as failure.
    return gelesen == zip_int64_t(stat.size) ? paket : QByteArray();
}

// Whether the desktop names a program for the file's type; unknown (true) without xdg-mime.
bool programmVorhanden(const QString& Pfad) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty())
        return true;
    QProcess frage;
    // xdg-mime prints the default desktop entry for the type, or nothing when none is set.
    frage.start(xdgMime, {"query", "default", QMimeDatabase().mimeTypeForFile(Pfad).name()});
    // A timeout after 3 s or a failing query counts as unknown, so opening is still tried.
    if (!frage.waitForFinished(3000) || frage.exitCode() != 0)
        return true;
    return !frage.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool DokumentSchreiben(const Liste& Liste, const QString& Pfad, QString* Fehler,
                       const std::function<void(int Prozent)>& Fortschritt) {
    // Lets callers pass no progress callback.
    const auto melden = [&](int Prozent) {
        if (Fortschritt)
            Fortschritt(Prozent);
    };
    const QByteArray inhalt = inhaltXml(Liste, melden);
    const QByteArray meta = metaXml(Liste.Titel);
    // Packing and writing have no finer steps, so progress jumps from 80 to 100.
    melden(80);
    const QByteArray paket = packen({{"mimetype", Medientyp},
                                     {"content.xml", inhalt},
                                     {"meta.xml", meta},
                                     {"META-INF/manifest.xml", Manifest}});
    if (paket.isEmpty()) {
        *Fehler = "Das Dokument konnte nicht zusammengestellt werden.";
        return false;
    }
    // On failure Schreiben's result is passed on without reporting 100.
    if (!Schreiben(Pfad, paket, Fehler))
        return false;
    melden(100);
    return true;
}

void Öffnen(const QString& Pfad, const std::function<void(const QString& Grund)>& Fehlgeschlagen) {
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (xdgOpen.isEmpty()) {
        Fehlgeschlagen("xdg-open ist nicht installiert");
        return;
    }
    if (!programmVorhanden(Pfad)) {
        // An empty reason tells the caller that no program is set for the type.
        Fehlgeschlagen({});
        return;
    }
    // xdg-open may wait for the program it starts; the window stays usable meanwhile, and a
    // program that cannot run (an editor for the terminal) makes it fail.
    auto* prozess = new QProcess(QCoreApplication::instance());
    // Standard output is forwarded, standard error stays readable for the failure message.
    prozess->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess, Fehlgeschlagen](QProcess::ProcessError Fehler) {
                         // Only a failed start is handled here; Qt emits no finished for it, so
                         // deleteLater runs once.
                         if (Fehler != QProcess::FailedToStart)
                             return;
                         Fehlgeschlagen(prozess->errorString());
                         prozess->deleteLater();
                     });
    QObject::connect(prozess, &QProcess::finished, prozess,
                     [prozess, Fehlgeschlagen](int Ergebnis, QProcess::ExitStatus Art) {
                         // A crash or nonzero exit reports the exit code with xdg-open's standard
                         // error.
                         if (Art != QProcess::NormalExit || Ergebnis != 0)
                             Fehlgeschlagen(ProgrammFehler("xdg-open", Ergebnis,
                                                           prozess->readAllStandardError()));
                         prozess->deleteLater();
                     });
    // start returns at once; the outcome arrives through the two signals.
    prozess->start(xdgOpen, {Pfad});
}

} // namespace AuflistenExport
