#include "import/Einfuegen.h"

#include "cardfile/clsDatenbank.h"
#include "entry/Lektionen.h"

#include <QHash>

namespace Einfügen {

namespace {

constexpr int Standardlektion = 100;

// From this many rows on, the indexes of the cards are dropped before the rows and built again
// after them: one sorted build per index costs far less than keeping each in step row by row.
constexpr size_t VieleZeilen = 10000;

// The indexes of the cards that can be made again from their text, with the planner's figures.
struct Indizes {
    std::vector<std::pair<QString, QString>> Anlegen; // name, statement
    std::vector<QVariantList> Statistik;              // index, figures
};

// Drops them inside the import's transaction: a failed import brings them back untouched.
bool indizesAbbauen(clsDatenbank& Db, Indizes& I) {
    const RowSetPtr indizes =
        Db.Execute("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                   "'Karteikarten' AND sql IS NOT NULL");
    if (!indizes)
        return false;
    for (; !indizes->eof(); indizes->moveNext())
        I.Anlegen.emplace_back(indizes->value(0).toString(), indizes->value(1).toString());
    // A file without planner figures has no table for them.
    if (const RowSetPtr statistik = Db.AbfrageStill(
            "SELECT idx, stat FROM sqlite_stat1 WHERE tbl = 'Karteikarten' AND idx IS NOT NULL"))
        for (; !statistik->eof(); statistik->moveNext())
            I.Statistik.push_back({statistik->value(0), statistik->value(1)});
    for (const auto& [name, anlegen] : I.Anlegen)
        if (!Db.AusführenMitWerten("DROP INDEX \"" + QString(name).replace('"', "\"\"") + "\"", {}))
            return false;
    return true;
}

bool indizesAufbauen(clsDatenbank& Db, const Indizes& I) {
    for (const auto& [name, anlegen] : I.Anlegen)
        if (!Db.AusführenMitWerten(anlegen, {}))
            return false;
    // Dropping an index took its figures along.
    for (const QVariantList& zeile : I.Statistik)
        if (!Db.AusführenMitWerten("INSERT INTO sqlite_stat1 VALUES ('Karteikarten', ?, ?)", zeile))
            return false;
    // Makes the connection read the figures again.
    return I.Statistik.empty() || Db.AusführenMitWerten("ANALYZE sqlite_schema", {});
}

int fach(int FachIndex, int Eigenes) {
    if (FachIndex != GleicheFächer)
        return FachIndex;
    return Eigenes >= 0 && Eigenes <= 6 ? Eigenes : 0;
}

} // namespace

bool ZeilenEinfügen(clsDatenbank& Ziel, const std::vector<ImportZeile>& Zeilen, int FachIndex,
                    const std::function<bool()>& Vorher,
                    const std::function<void(double Prozent, bool Neuzeichnen)>& Fortschritt) {
    // Values are bound, never spliced into the text: card sides arrive exactly as they are.
    static const QString einfügen = QStringLiteral(
        "INSERT INTO Karteikarten (\"Fach»\", \"Fach«\", Mutterwort, Fremdwort, Eingabedatum, "
        "LetztesLerndatum, \"Richtig»\", \"Falsch»\", \"Richtig«\", \"Falsch«\", LektionenNr) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return Ziel.Transaktion([&] {
        if (Vorher && !Vorher())
            return false;
        Indizes indizes;
        const bool nachher = Zeilen.size() >= VieleZeilen;
        if (nachher && !indizesAbbauen(Ziel, indizes))
            return false;
        QHash<QString, int> lektionen;
        const size_t n = Zeilen.size();
        for (size_t i = 0; i < n; ++i) {
            const ImportZeile& z = Zeilen[i];
            auto lektion = lektionen.find(z.Lektion);
            if (lektion == lektionen.end()) {
                const int nr = LektionNr(z.Lektion, &Ziel);
                lektion = lektionen.insert(z.Lektion, nr != 0 ? nr : Standardlektion);
            }
            if (!Ziel.AusführenMitWerten(einfügen,
                                         {fach(FachIndex, z.FachVor), fach(FachIndex, z.FachZurück),
                                          z.Mutterwort, z.Fremdwort, z.Eingabedatum,
                                          z.LetztesLerndatum, z.RichtigVor, z.FalschVor,
                                          z.RichtigZurück, z.FalschZurück, *lektion}))
                return false;
            if (Fortschritt)
                Fortschritt(100.0 * double(i + 1) / double(n), (i + 1) % 200 == 0);
        }
        return !nachher || indizesAufbauen(Ziel, indizes);
    });
}

} // namespace Einfügen
