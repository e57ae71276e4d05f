/*
 * Compares a source's lessons and learning days with the target card file and writes them in only
 * when the flag says so. Lesson names come from the first group table the source has. Names are
 * stripped of chapter prefixes, deduplicated by case folding and kept when the target lacks them.
 * Learning rows are filtered to usable numbers and added day by day through Lernzeit.
 */
#include "import/Abgleich.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "entry/Lektionen.h"
#include "import/Leser.h"
#include "import/Zeilenquelle.h"
#include "learning/Lernzeit.h"

#include <QSet>
#include <cmath>

namespace Abgleich {

namespace {

// Doubles each single quote inside the literal: O'Neil becomes 'O''Neil'.
QString sqlText(const QString& Text) {
    return "'" + QString(Text).replace('\'', "''") + "'";
}

// Only the first table the source has is read; the break ends the loop even when reading it
// failed, so later tables are never tried.
QStringList lektionsnamen(Zeilenquelle& Quelle) {
    static const std::pair<const char*, const char*> tabellen[] = {
        {"Lektionen", "Lektion"}, {"Wortschatz", "Wortschatz"}, {"Kapitel", "Kapitel"}};
    QStringList namen;
    for (const auto& [tabelle, spalte] : tabellen) {
        if (!Quelle.TabelleVorhanden(tabelle))
            continue;
        QString fehler;
        Quelle.Zeilen(
            tabelle, {spalte},
            [&](const Zeilenquelle::Zeile& W) {
                namen << W[0].toString();
                return true;
            },
            &fehler);
        break;
    }
    return namen;
}

struct Lerntag {
    double tag;
    qint64 sekunden;
};

} // namespace

QString LektionenAbgleichen(Zeilenquelle* Quelle, clsDatenbank& Ziel, bool Hinzufügen) {
    if (!Quelle)
        return {};
    QStringList fehlende;
    QSet<QString> gesehen;
    for (const QString& roh : lektionsnamen(*Quelle)) {
        const QString name = Leser::KapitelPräfixEntfernen(roh);
        // A name that is empty without its prefix stays with the default lesson (as its cards
        // do); a name that comes twice is added once.
        if (name.trimmed().isEmpty() || gesehen.contains(name.toCaseFolded()))
            continue;
        // Case-folded, so "Verben" and "VERBEN" count as one name, and the first spelling read is
        // the one added.
        gesehen.insert(name.toCaseFolded());
        // LektionNr gives 0 for a name the target lacks; known names are neither added nor
        // reported.
        if (LektionNr(name, &Ziel) != 0)
            continue;
        if (Hinzufügen)
            Ziel.Execute("INSERT INTO Lektionen (Lektion) VALUES (" + sqlText(name) + ")");
        fehlende << name;
    }
    if (fehlende.isEmpty())
        return {};
    return "Folgende Lektionen werden jetzt hinzugefügt: " + fehlende.join(", ") + "!\r";
}

QString LernzeitenAbgleichen(Zeilenquelle* Quelle, clsDatenbank& Ziel, bool Zusammenführen) {
    if (!Quelle || !Quelle->TabelleVorhanden("Lernzeiten"))
        return {};
    std::vector<Lerntag> tage;
    qint64 zeilen = 0;
    QString fehler;
    const bool gelesen = Quelle->Zeilen(
        "Lernzeiten", {"Lerntag", "Lerndauer"},
        [&](const Zeilenquelle::Zeile& W) {
            // Every row is counted, including rows left out below, so the report counts rows read
            // rather than days merged.
            ++zeilen;
            bool tagOk = false, dauerOk = false;
            const double tag = W[0].toDouble(&tagOk);
            // Only the day's whole part is kept (std::floor). The duration, a fraction of a day,
            // becomes whole seconds: 0.5 gives 43200.
            const double dauer = W[1].toDouble(&dauerOk);
            // A day or duration that is no number, or a negative duration, is left out.
            if (tagOk && dauerOk && std::isfinite(tag) && std::isfinite(dauer) && dauer >= 0 &&
                tag > -657434 && tag < 2958466 && dauer < 366)
                tage.push_back({std::floor(tag), std::llround(dauer * 86400)});
            return true;
        },
        &fehler);
    // A failed read or an empty table gives no report and merges nothing.
    if (!gelesen || zeilen == 0)
        return {};
    if (Zusammenführen) {
        for (const Lerntag& t : tage)
            Lernzeit::Hinzufügen(Ziel, Datum::ausZahl(t.tag).date(), t.sekunden);
    }
    return "Die Lernzeitentabelle wird mit " + QString::number(zeilen) +
           " Lerntagen aktualisiert!\r";
}

} // namespace Abgleich
