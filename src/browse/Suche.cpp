#include "browse/Suche.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "compare/Vorfilter.h"
#include "compare/clsVergleichen.h"
#include "entry/Lektionen.h"
#include "import/Zeilenquelle.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace Suche {

namespace {

// The stop request and the progress are looked at every this many rows.
constexpr qint64 Prüfabstand = 256;

const QString KeineAktuelleDatei = QStringLiteral(
    "Keine aktuelle PW-Datei! Möglicherweise muss diese Datei vor der Benutzung importiert "
    "werden.");

// Number → name of a small table (lessons, boxes), read once per file.
QHash<qint64, QString> namen(clsDatenbank& Db, const QString& Sql) {
    QHash<qint64, QString> liste;
    Db.Durchlaufen(Sql, [&](const Zeilenleser& z) {
        liste.insert(z.Zahl(0), z.Text(1));
        return true;
    });
    return liste;
}

QHash<qint64, QString> namen(Zeilenquelle& Quelle, const QString& Tabelle,
                             const QStringList& Spalten) {
    QHash<qint64, QString> liste;
    QString fehler;
    if (Quelle.TabelleVorhanden(Tabelle))
        Quelle.Zeilen(
            Tabelle, Spalten,
            [&](const Zeilenquelle::Zeile& W) {
                liste.insert(W[0].toLongLong(), W[1].toString());
                return true;
            },
            &fehler);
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

// One file's search: the comparison with its quick test, the counts and the hit rows.
class Durchsuchung {
public:
    Durchsuchung(int Datei, const Auftrag& Auftrag, const std::atomic_bool& Stopp, Stand* Stand)
        : datei(qint16(Datei)), auftrag(Auftrag), stopp(Stopp), stand(Stand),
          vorfilter(Auftrag.Suchtext, Auftrag.GrossKleinschreibung) {
        vergleich.setVergleichsModus(Auftrag.Modus);
        vergleich.setGrossKleinschreibung(Auftrag.GrossKleinschreibung);
        fortschritt(0);
    }

    // A side as the file stores it: most sides fail the quick test and are never decoded.
    // Dekodiert gives the side's text.
    template <typename F> bool Passt(QByteArrayView Utf8, F&& Dekodiert) {
        ++ergebnis.Seiten;
        return vorfilter.Möglich(Utf8) && vergleichen(Dekodiert());
    }
    bool Passt(const QString& Seite) {
        ++ergebnis.Seiten;
        return vergleichen(Seite);
    }

    // Every this many rows: false when the search is to stop. Position gives the position in
    // the file, asked for only then.
    template <typename P> bool Weiter(qint64 Zeilen, P&& Position, qint64 Ende) {
        if (Zeilen % Prüfabstand != 0)
            return true;
        if (Halt())
            return false;
        if (Ende > 0)
            fortschritt(int(std::clamp<qint64>(Position() * 1000 / Ende, 0, 999)));
        if (stand)
            stand->Treffer.store(ergebnis.Treffer, std::memory_order_relaxed);
        return true;
    }

    // One row per matching side; Vorlage carries the card's columns.
    void Treffer(Zeile&& Vorlage, bool MutterPasst, bool FremdPasst) {
        Vorlage.Datei = datei;
        if (MutterPasst && FremdPasst) {
            Vorlage.Seite = 1;
            ergebnis.Zeilen.push_back(Vorlage);
        }
        Vorlage.Seite = FremdPasst ? 2 : 1;
        ergebnis.Zeilen.push_back(std::move(Vorlage));
        ergebnis.Treffer += 1 + (MutterPasst && FremdPasst);
    }

    Dateiergebnis Ende(const QString& Fehler = {}) {
        ergebnis.Fehler = Fehler;
        fortschritt(1000);
        if (stand)
            stand->Treffer.store(ergebnis.Treffer, std::memory_order_relaxed);
        return std::move(ergebnis);
    }

    // Whether the stop request came; the file then counts as stopped, not as failed.
    bool Halt() {
        if (stopp.load(std::memory_order_relaxed))
            ergebnis.Angehalten = true;
        return ergebnis.Angehalten;
    }
    const Suche::Auftrag& Gesucht() const { return auftrag; }

private:
    bool vergleichen(const QString& Seite) {
        return vergleich.Los(Seite, auftrag.Suchtext) && vergleich.Richtig();
    }
    void fortschritt(int Promille) {
        if (stand)
            stand->Promille.store(Promille, std::memory_order_relaxed);
    }

    const qint16 datei;
    const Suche::Auftrag& auftrag;
    const std::atomic_bool& stopp;
    Stand* const stand;
    clsVergleichen vergleich;
    const Vorfilter vorfilter;
    Dateiergebnis ergebnis;
};

// A card file of the current version: its rows straight from the engine.
Dateiergebnis karteiDurchsuchen(clsDatenbank& Db, Durchsuchung& D) {
    const Auftrag& auftrag = D.Gesucht();
    const QString dateiname = Db.Datei(false, true);
    const auto lektionen = namen(Db, "SELECT Nr, Lektion FROM Lektionen");
    const auto fächer = namen(Db, "SELECT Fachnummer, Fachname FROM Fächer");
    const qint64 höchste = höchsteNr(Db);
    // The search reads each page once: a small page cache is reused, where the connection's
    // large one would take fresh memory for every page of the file.
    Db.AbfrageStill("PRAGMA cache_size = -256");

    QString mutter, fremd;
    qint64 zeilen = 0;
    const bool gelesen = Db.Durchlaufen(
        "SELECT Nr, Mutterwort, Fremdwort, LektionenNr, Fach», Fach« FROM Karteikarten",
        [&](const Zeilenleser& z) {
            if (!D.Weiter(
                    ++zeilen, [&] { return z.Zahl(0); }, höchste))
                return false;
            const bool mutterPasst = auftrag.Muttersprache && D.Passt(
                                                                  z.Utf8(1), [&]() -> auto& {
                                                                      z.Text(1, mutter);
                                                                      return mutter;
                                                                  });
            const bool fremdPasst = auftrag.Fremdsprache && D.Passt(
                                                                z.Utf8(2), [&]() -> auto& {
                                                                    z.Text(2, fremd);
                                                                    return fremd;
                                                                });
            if (!mutterPasst && !fremdPasst)
                return true;
            Zeile treffer;
            treffer.Nr = qint32(z.Zahl(0));
            treffer.Dateiname = dateiname;
            treffer.Lektion = lektionen.value(z.Zahl(3));
            treffer.FachVor = fächer.value(z.Zahl(4));
            treffer.FachZurück = fächer.value(z.Zahl(5));
            treffer.Mutterwort = mutterPasst ? mutter : z.Text(1);
            treffer.Fremdwort = fremdPasst ? fremd : z.Text(2);
            D.Treffer(std::move(treffer), mutterPasst, fremdPasst);
            return true;
        });
    return D.Ende(gelesen ? QString() : Db.AktionFehlermeldung());
}

// The columns of the card table that a search or a shown card reads through a row source: the
// first column is the card's number, whatever it is called, then the two sides, Weitere, and
// the boxes and the lesson where the file has them.
struct Kartenspalten {
    QStringList namen;
    int fachVor = -1; // -1: the file has no boxes of both directions
    int lektion = -1; // -1: the file has no lessons

    Kartenspalten(Zeilenquelle& Quelle, const QStringList& Weitere) {
        const QStringList vorhanden = Quelle.Spalten("Karteikarten");
        namen = QStringList{vorhanden.value(0), "Mutterwort", "Fremdwort"} + Weitere;
        const auto hat = [&](const char* Spalte) {
            return vorhanden.contains(QString::fromUtf8(Spalte), Qt::CaseInsensitive);
        };
        if (hat("Fach»") && hat("Fach«")) {
            fachVor = int(namen.size());
            namen << "Fach»"
                  << "Fach«";
        }
        if (hat("LektionenNr") && Quelle.TabelleVorhanden("Lektionen")) {
            lektion = int(namen.size());
            namen << "LektionenNr";
        }
    }
};

// A card file of an older version or one kept by the older engine, read through its row
// source; it is never written.
Dateiergebnis quelleDurchsuchen(Zeilenquelle& Quelle, Durchsuchung& D) {
    if (!Quelle.TabelleVorhanden("Karteikarten"))
        return D.Ende(KeineAktuelleDatei);
    const Auftrag& auftrag = D.Gesucht();
    const QString dateiname = QFileInfo(Quelle.Datei()).fileName();
    const Kartenspalten spalten(Quelle, {});
    const auto lektionen = namen(Quelle, "Lektionen", {"Nr", "Lektion"});
    const auto eigeneFächer = namen(Quelle, "Fächer", {"Fachnummer", "Fachname"});
    const auto& fächer = eigeneFächer.isEmpty() ? auftrag.Fachnamen : eigeneFächer;
    const qint64 anzahl = Quelle.Anzahl("Karteikarten");

    qint64 zeilen = 0;
    QString fehler;
    const bool gelesen = Quelle.Zeilen(
        "Karteikarten", spalten.namen,
        [&](const Zeilenquelle::Zeile& W) {
            ++zeilen;
            if (!D.Weiter(
                    zeilen, [&] { return zeilen; }, anzahl))
                return false;
            const QString mutter = W[1].toString();
            const QString fremd = W[2].toString();
            const bool mutterPasst = auftrag.Muttersprache && D.Passt(mutter);
            const bool fremdPasst = auftrag.Fremdsprache && D.Passt(fremd);
            if (!mutterPasst && !fremdPasst)
                return true;
            Zeile treffer;
            treffer.Nr = qint32(W[0].toLongLong());
            treffer.Dateiname = dateiname;
            if (spalten.lektion >= 0)
                treffer.Lektion = lektionen.value(W[size_t(spalten.lektion)].toLongLong());
            if (spalten.fachVor >= 0) {
                treffer.FachVor = fächer.value(W[size_t(spalten.fachVor)].toLongLong());
                treffer.FachZurück = fächer.value(W[size_t(spalten.fachVor) + 1].toLongLong());
            }
            treffer.Mutterwort = mutter;
            treffer.Fremdwort = fremd;
            D.Treffer(std::move(treffer), mutterPasst, fremdPasst);
            return true;
        },
        &fehler);
    return D.Ende(gelesen || D.Halt() ? QString() : fehler);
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
                               const std::atomic_bool& Stopp, Stand* Stand) {
    Durchsuchung d(Datei, Auftrag, Stopp, Stand);
    if (Pfad.isEmpty())
        return d.Ende("Für dieses Kästchen ist keine zuletzt geöffnete Datei eingetragen.");
    if (!QFileInfo(Pfad).isFile())
        return d.Ende("Die Datei wurde nicht gefunden.");
    if (!Zeilenquelle::IstJetDatei(Pfad)) {
        clsDatenbank db;
        if (!db.DBOpen(Pfad, false))
            return d.Ende(db.AktionFehlermeldung());
        if (db.AufVer2004BTesten())
            return karteiDurchsuchen(db, d);
    }
    QString fehler;
    // An Access/Jet file is read by a process of its own, which a stop ends at once.
    const auto quelle = Zeilenquelle::Öffnen(Pfad, &fehler, [&Stopp] { return !Stopp.load(); });
    if (!quelle)
        return d.Ende(d.Halt() ? QString() : fehler);
    return quelleDurchsuchen(*quelle, d);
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

namespace {

QString nichtMehrDa(qint32 Nr, const QString& Dateiname) {
    return "Die Karteikarte mit der Schlüsselnummer " + QString::number(Nr) +
           " ist nicht mehr in der Datei " + Dateiname + ".";
}

QString anzeige(KarteikartenSatz& Karte) {
    // Unknown counters: the information leaves out the sentence on right and wrong answers.
    Karte.Richtig = Karte.Falsch = -1;
    return "-> " + Karte.Mutterwort + "\r-> " + Karte.Fremdwort + "\r\r" + KarteikartenInfo(Karte);
}

} // namespace

std::optional<QString> KarteText(clsDatenbank& Db, qint32 Nr) {
    const RowSetPtr zeile =
        Db.Execute("SELECT * FROM Karteikarten WHERE Nr = " + QString::number(Nr));
    if (!zeile)
        return std::nullopt;
    if (zeile->eof())
        return nichtMehrDa(Nr, Db.Datei(false, true));
    KarteikartenSatz karte;
    karte.Nr = Nr;
    karte.Mutterwort = zeile->value("Mutterwort").toString();
    karte.Fremdwort = zeile->value("Fremdwort").toString();
    karte.Eingabedatum = Datum::ausZahl(zeile->value("Eingabedatum").toDouble());
    karte.LetztesLerndatum = Datum::ausZahl(zeile->value("LetztesLerndatum").toDouble());
    karte.LektionenNr = qint16(zeile->value("LektionenNr").toInt());
    karte.Lektion = Lektion(karte.LektionenNr, &Db);
    return anzeige(karte);
}

std::optional<QString> KarteText(const QString& Pfad, qint32 Nr, QString* Fehler) {
    const auto quelle = Zeilenquelle::Öffnen(Pfad, Fehler);
    if (!quelle)
        return std::nullopt;
    const Kartenspalten spalten(*quelle, {"Eingabedatum", "LetztesLerndatum"});
    std::optional<KarteikartenSatz> karte;
    const bool gelesen = quelle->Zeilen(
        "Karteikarten", spalten.namen,
        [&](const Zeilenquelle::Zeile& W) {
            if (W[0].toLongLong() != Nr)
                return true;
            karte.emplace();
            karte->Nr = Nr;
            karte->Mutterwort = W[1].toString();
            karte->Fremdwort = W[2].toString();
            karte->Eingabedatum = Datum::ausZahl(W[3].toDouble());
            karte->LetztesLerndatum = Datum::ausZahl(W[4].toDouble());
            if (spalten.lektion >= 0)
                karte->LektionenNr = qint16(W[size_t(spalten.lektion)].toInt());
            return false;
        },
        Fehler);
    if (!gelesen)
        return std::nullopt;
    if (!karte)
        return nichtMehrDa(Nr, QFileInfo(Pfad).fileName());
    if (spalten.lektion >= 0)
        karte->Lektion = namen(*quelle, "Lektionen", {"Nr", "Lektion"}).value(karte->LektionenNr);
    return anzeige(*karte);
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
