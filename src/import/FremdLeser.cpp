/*
 * Reads another vocabulary program's table Voc into import rows through a Zeilenquelle. The group
 * names of the first group table present are loaded into a hash keyed by joinwert of their Nr.
 * Each Voc record then yields one row per name found under its group number. A record whose number
 * is unknown yields no row, and a number listed twice yields two. Fields pass through
 * FremdFeldBereinigen, and QuelleAbschließen runs whether opening worked or not.
 */
#include "import/FremdLeser.h"

#include "cardfile/Datum.h"
#include "common/Uhr.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace Leser {

namespace {

// The tables that name the groups of Voc, the first one present counts, and the column of Voc
// that refers to their Nr.
struct Gruppentabelle {
    const char* tabelle;
    const char* verweis;
};
constexpr Gruppentabelle Gruppentabellen[] = {{"Wortschatz", "Wortschatz_Nr"},
                                              {"Kapitel", "Kapitel_Nr"}};

// The value a join compares: numbers by value, whatever type the file gives them. A NULL (or
// empty) value joins nothing.
QString joinwert(const QVariant& Wert) {
    // An invalid QVariant gives the empty key, which the group hash never holds, so such a value
    // joins nothing.
    if (!Wert.isValid())
        return {};
    bool zahl = false;
    const double d = Wert.toDouble(&zahl);
    // Seventeen significant digits keep distinct doubles distinct, and numbers sent as integer,
    // real or text meet in one form: 3, 3.0 and "3" all give "3".
    return zahl ? QString::number(d, 'g', 17) : Wert.toString();
}

// The rows of the open foreign file.
void fremdeZeilenLesen(const Lesevorgang& Vorgang, Leseergebnis& Ergebnis) {
    Zeilenquelle& quelle = *Ergebnis.Quelle;
    const QStringList spalten = quelle.Spalten("Voc");
    if (spalten.isEmpty()) {
        Ergebnis.Fehler = "Die Tabelle 'Voc' ist in der Datei nicht vorhanden.";
        return;
    }
    if (spalten.size() < 2) {
        Ergebnis.Fehler = "Die Tabelle 'Voc' hat weniger als zwei Spalten.";
        return;
    }
    const qint64 n = quelle.Anzahl("Voc");
    // Clamped to 0..INT32_MAX, so a negative count shows as 0 cards.
    Ergebnis.QuellKartenAnzahl = qint32(std::clamp<qint64>(n, 0, INT32_MAX));
    Ergebnis.Status = QString::number(Ergebnis.QuellKartenAnzahl) + " Karteikarten in " +
                      QFileInfo(quelle.Datei()).fileName();

    // The group names by number; a number that comes twice joins twice.
    const Gruppentabelle* gruppe = nullptr;
    for (const Gruppentabelle& g : Gruppentabellen)
        if (!gruppe && quelle.TabelleVorhanden(g.tabelle))
            gruppe = &g;
    QHash<QString, QStringList> gruppen;
    // A failed read of the group table ends reading with its error in Ergebnis.Fehler and no rows.
    if (gruppe && !quelle.Zeilen(
                      gruppe->tabelle, {"Nr", gruppe->tabelle},
                      [&](const Zeilenquelle::Zeile& W) {
                          if (const QString nr = joinwert(W[0]); !nr.isEmpty())
                              gruppen[nr] << W[1].toString();
                          return true;
                      },
                      &Ergebnis.Fehler))
        return;

    // The first two columns of Voc are read in that order, plus the group reference when there is
    // a group table; only then does W[2] exist.
    QStringList gelesen = {spalten[0], spalten[1]};
    if (gruppe)
        gelesen << gruppe->verweis;
    const QStringList ohneGruppe = {Vorgang.Standardlektion};
    // Taken once before the loop, so every row gets the same day.
    const double heute = Datum::zuZahl(Uhr::jetzt().date());
    qint32 i = 0;
    quelle.Zeilen(
        "Voc", gelesen,
        [&](const Zeilenquelle::Zeile& W) {
            // Without a group table each record gets the default lesson exactly once.
            const QStringList lektionen = gruppe ? gruppen.value(joinwert(W[2])) : ohneGruppe;
            for (const QString& lektion : lektionen) {
                ImportZeile z;
                // i counts rows emitted, not records, so Nr runs 1, 2, 3 even when one record
                // yields two rows.
                z.Nr = ++i;
                z.Lektion = Lektionsname(lektion, Vorgang.Standardlektion);
                z.FachVor = 0;
                z.FachZurück = 0;
                z.Fremdwort = FremdFeldBereinigen(W[0].toString());
                z.Mutterwort = FremdFeldBereinigen(W[1].toString());
                z.Eingabedatum = heute;
                z.LetztesLerndatum = heute;
                Ergebnis.Zeilen.push_back(std::move(z));
                // i over the Voc count can pass 100 when records yield several rows, hence the
                // cap; without a count it reports 100.
                if (Vorgang.Fortschritt)
                    Vorgang.Fortschritt(n > 0 ? std::min(100.0, 100.0 * i / double(n)) : 100,
                                        i % 200 == 0);
            }
            return true;
        },
        &Ergebnis.Fehler);
}

} // namespace

QString FremdDateifilter() {
    return "Alle Dateien (*.*)|*.*|Vokabeldateien (*.vt2)|*.vt2|Access-Dateien (*.mdb)|*.mdb|";
}

QString FremdFeldBereinigen(const QString& Feld) {
    const auto zeilenende =
        std::find_if(Feld.begin(), Feld.end(), [](QChar c) { return c == '\r' || c == '\n'; });
    // Keeps the text up to the first CR or LF: "to go\r\n(irregular)" keeps "to go".
    QString text(Feld.constData(), zeilenende - Feld.begin());
    // The brackets go before trimming, so " <a> , b" becomes "a ; b".
    return text.remove('<').remove('>').trimmed().replace(',', ';');
}

Leseergebnis FremdDateiEinlesen(const QString& Datei, const Lesevorgang& Vorgang) {
    Leseergebnis ergebnis;
    if (QuelleÖffnen(Datei, Vorgang, ergebnis))
        fremdeZeilenLesen(Vorgang, ergebnis);
    // Runs also when opening failed, so the result is finished either way.
    QuelleAbschließen(ergebnis);
    return ergebnis;
}

} // namespace Leser
