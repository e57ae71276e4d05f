#include "import/Einfuegen.h"

#include "cardfile/clsDatenbank.h"
#include "entry/Lektionen.h"

#include <QHash>

namespace Einfügen {

namespace {

constexpr int Standardlektion = 100;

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
        return true;
    });
}

} // namespace Einfügen
