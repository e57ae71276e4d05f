#include "browse/Suche.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "compare/clsVergleichen.h"
#include "entry/Lektionen.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <utility>

namespace Suche {

namespace {

// Hits travel to the window in batches of this size, so that a file with many hits fills the
// list while it is still being searched.
constexpr size_t Stapelgröße = 2000;
// The stop request and the progress are looked at every this many rows.
constexpr qint64 Prüfabstand = 256;

// Number → name of a small table (lessons, boxes), read once per file.
QHash<qint64, QString> namen(clsDatenbank& Db, const QString& Sql) {
    QHash<qint64, QString> liste;
    Db.Durchlaufen(Sql, [&](const Zeilenleser& z) {
        liste.insert(z.Zahl(0), z.Text(1));
        return true;
    });
    return liste;
}

// The highest card number; the rows come in number order, so Nr / höchste is the position.
qint64 höchsteNr(clsDatenbank& Db) {
    qint64 höchste = 0;
    Db.Durchlaufen("SELECT MAX(Nr) FROM Karteikarten", [&](const Zeilenleser& z) {
        höchste = z.Zahl(0);
        return false;
    });
    return höchste;
}

} // namespace

QString Zeile::Schlüssel() const {
    switch (art) {
    case Art::Treffer:
        return QString::number(Datei) + QString::number(Seite) + "Nr" + QString::number(Nr);
    case Art::Fehler:
        return "Fehler " + QString::number(Datei);
    default:
        return {};
    }
}

QString Zeile::Elementtext() const {
    switch (art) {
    case Art::Treffer:
        return QString("Nr: %1 Sp: %2 Datei: %3").arg(Nr, 6, 10, QChar('0')).arg(Seite).arg(Datei);
    case Art::Fehler:
        return Pfad + "\r" + Grund;
    default:
        return QStringLiteral("Nichts gefunden");
    }
}

Zeile Fehlerzeile(int Datei, const QString& Pfad, const QString& Grund) {
    Zeile z;
    z.art = Zeile::Art::Fehler;
    z.Datei = qint16(Datei);
    z.Pfad = Pfad;
    z.Grund = Grund;
    return z;
}

Zeile NichtsGefundenZeile() {
    Zeile z;
    z.art = Zeile::Art::NichtsGefunden;
    return z;
}

Dateiergebnis DateiDurchsuchen(int Datei, const QString& Pfad, const Auftrag& Auftrag,
                               const Liefern& Liefern, const std::atomic_bool& Stopp,
                               std::atomic_int* Promille) {
    Dateiergebnis ergebnis;
    const auto fortschritt = [&](int Wert) {
        if (Promille)
            Promille->store(Wert, std::memory_order_relaxed);
    };
    if (Pfad.isEmpty()) {
        ergebnis.Fehler = "Für dieses Kästchen ist keine zuletzt geöffnete Datei eingetragen.";
        return ergebnis;
    }
    if (!QFileInfo(Pfad).isFile()) {
        ergebnis.Fehler = "Die Datei wurde nicht gefunden.";
        return ergebnis;
    }
    clsDatenbank db;
    if (!db.DBOpen(Pfad, false)) {
        ergebnis.Fehler = db.AktionFehlermeldung();
        return ergebnis;
    }
    if (!db.AufVer2004BTesten()) {
        ergebnis.Fehler = "Keine aktuelle PW-Datei! Möglicherweise muss diese Datei vor der "
                          "Benutzung importiert werden.";
        return ergebnis;
    }

    const QString dateiname = db.Datei(false, true);
    const auto lektionen = namen(db, "SELECT Nr, Lektion FROM Lektionen");
    const auto fächer = namen(db, "SELECT Fachnummer, Fachname FROM Fächer");
    const qint64 höchste = höchsteNr(db);

    clsVergleichen vergleich;
    vergleich.setVergleichsModus(Auftrag.Modus);
    vergleich.setGrossKleinschreibung(Auftrag.GrossKleinschreibung);
    // A side can only match when the search text occurs in it at all, trimmed and upper-cased
    // as the comparison does it: a quick test that spares splitting the many sides that cannot.
    QString such = Auftrag.Suchtext;
    while (such.startsWith(u' '))
        such.remove(0, 1);
    while (such.endsWith(u' '))
        such.chop(1);
    if (!Auftrag.GrossKleinschreibung)
        such = such.toUpper();
    QString gross;
    const auto passt = [&](const QString& Seite) {
        ++ergebnis.Seiten;
        if (Auftrag.GrossKleinschreibung) {
            if (!Seite.contains(such))
                return false;
        } else {
            gross.resize(0);
            gross.append(Seite);
            gross = std::move(gross).toUpper();
            if (!gross.contains(such))
                return false;
        }
        return vergleich.Los(Seite, Auftrag.Suchtext) && vergleich.Richtig();
    };

    std::vector<Zeile> stapel;
    QString mutter, fremd;
    qint64 zeilen = 0;
    const bool gelesen = db.Durchlaufen(
        "SELECT Nr, Mutterwort, Fremdwort, LektionenNr, Fach», Fach« FROM Karteikarten",
        [&](const Zeilenleser& z) {
            if (++zeilen % Prüfabstand == 0) {
                if (Stopp.load(std::memory_order_relaxed))
                    return false;
                if (höchste > 0)
                    fortschritt(int(z.Zahl(0) * 1000 / höchste));
            }
            bool mutterPasst = false, fremdPasst = false;
            if (Auftrag.Muttersprache) {
                z.Text(1, mutter);
                mutterPasst = passt(mutter);
            }
            if (Auftrag.Fremdsprache) {
                z.Text(2, fremd);
                fremdPasst = passt(fremd);
            }
            if (!mutterPasst && !fremdPasst)
                return true;
            Zeile treffer;
            treffer.Datei = qint16(Datei);
            treffer.Nr = qint32(z.Zahl(0));
            treffer.Dateiname = dateiname;
            treffer.Lektion = lektionen.value(z.Zahl(3));
            treffer.FachVor = fächer.value(z.Zahl(4));
            treffer.FachZurück = fächer.value(z.Zahl(5));
            treffer.Mutterwort = Auftrag.Muttersprache ? mutter : z.Text(1);
            treffer.Fremdwort = Auftrag.Fremdsprache ? fremd : z.Text(2);
            for (const auto& [seite, trifft] :
                 {std::pair{1, mutterPasst}, std::pair{2, fremdPasst}}) {
                if (!trifft)
                    continue;
                treffer.Seite = qint16(seite);
                stapel.push_back(treffer);
                ++ergebnis.Treffer;
            }
            if (stapel.size() >= Stapelgröße)
                Liefern(std::exchange(stapel, {}));
            return true;
        });
    if (!gelesen)
        ergebnis.Fehler = db.AktionFehlermeldung();
    if (!stapel.empty())
        Liefern(std::move(stapel));
    fortschritt(1000);
    return ergebnis;
}

QString Statustext(qint64 Treffer, qint64 DurchsuchteSeiten, bool Abgebrochen,
                   const QStringList& NichtDurchsucht) {
    QString text = Abgebrochen ? QStringLiteral("Suche abgebrochen! Bis dahin: ")
                               : QStringLiteral("Suchergebnis: ");
    if (Treffer > 0)
        text += QString::number(Treffer) + " gefundene Karteikarten von " +
                QLocale(QLocale::German).toString(DurchsuchteSeiten) +
                " durchsuchten Karteikartenseiten";
    else
        text += "Nichts gefunden";
    if (!NichtDurchsucht.isEmpty())
        text += " – nicht durchsucht: " + NichtDurchsucht.join(", ");
    return text;
}

std::optional<QString> KarteText(clsDatenbank& Db, qint32 Nr) {
    const RowSetPtr zeile =
        Db.Execute("SELECT * FROM Karteikarten WHERE Nr = " + QString::number(Nr));
    if (!zeile)
        return std::nullopt;
    if (zeile->eof())
        return "Die Karteikarte mit der Schlüsselnummer " + QString::number(Nr) +
               " ist nicht mehr in der Datei " + Db.Datei(false, true) + ".";
    KarteikartenSatz karte;
    karte.Nr = Nr;
    karte.Mutterwort = zeile->value("Mutterwort").toString();
    karte.Fremdwort = zeile->value("Fremdwort").toString();
    karte.Eingabedatum = Datum::ausZahl(zeile->value("Eingabedatum").toDouble());
    karte.LetztesLerndatum = Datum::ausZahl(zeile->value("LetztesLerndatum").toDouble());
    karte.LektionenNr = qint16(zeile->value("LektionenNr").toInt());
    karte.Lektion = Lektion(karte.LektionenNr, &Db);
    // Unknown counters: the information leaves out the sentence on right and wrong answers.
    karte.Richtig = karte.Falsch = -1;
    return "-> " + karte.Mutterwort + "\r-> " + karte.Fremdwort + "\r\r" + KarteikartenInfo(karte);
}

QString SuchtextFehler(const QString& Suchtext) {
    clsVergleichen vergleich;
    int grund = -1;
    QObject::connect(&vergleich, &clsVergleichen::Fehler, [&](int Grund) { grund = Grund; });
    // A plain word as the card side: whatever fails is the search text's fault.
    vergleich.Los(QStringLiteral("x"), Suchtext);
    return grund < 0 ? QString() : vergleich.FehlerMeldung(grund);
}

} // namespace Suche
