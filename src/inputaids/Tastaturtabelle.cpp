/*
 * Holds the fixed table of keyboard layouts a card file can name and looks entries up in it.
 * Tastaturtabelle hands out the whole table in its stored order, TastaturlayoutZu finds an entry
 * by its identifier with a case-insensitive linear search, and BrauchtEingabemethode marks the
 * entries whose XKB layout is cn, jp, kr or tw.
 */
#include "inputaids/Tastaturtabelle.h"

#include <array>

namespace {

// Languages of East Asia get the Latin keyboard XKB gives them; their own scripts need the
// desktop's input method.
const std::array<Tastaturlayout, 34> tabelle = {{
    {"00000404", "tw", "", "Chinesisch (Taiwan)"},
    {"00000405", "cz", "", "Tschechisch"},
    {"00000406", "dk", "", "Dänisch"},
    {"00000407", "de", "", "Deutsch (Deutschland)"},
    {"00000409", "us", "", "Englisch (Vereinigte Staaten)"},
    {"0000040a", "es", "", "Spanisch (Spanien, traditionelle Sortierung)"},
    {"0000040b", "fi", "", "Finnisch"},
    {"0000040c", "fr", "", "Französisch (Frankreich)"},
    {"0000040e", "hu", "", "Ungarisch"},
    {"0000040f", "is", "", "Isländisch"},
    {"00000410", "it", "", "Italienisch (Italien)"},
    {"00000411", "jp", "", "Japanisch"},
    {"00000412", "kr", "", "Koreanisch"},
    {"00000413", "nl", "", "Niederländisch (Niederlande)"},
    {"00000414", "no", "", "Norwegisch (Bokmål)"},
    {"00000415", "pl", "", "Polnisch"},
    {"00000416", "br", "", "Portugiesisch (Brasilien)"},
    {"0000041c", "al", "", "Albanisch"},
    {"0000041d", "se", "", "Schwedisch"},
    {"0000041f", "tr", "", "Türkisch"},
    {"00000425", "ee", "", "Estnisch"},
    {"0000042c", "az", "", "Aserbaidschanisch (Lateinisch)"},
    {"00000438", "fo", "", "Färöisch"},
    {"00000804", "cn", "", "Chinesisch (Volksrepublik China)"},
    {"00000807", "ch", "", "Deutsch (Schweiz)"},
    {"00000809", "gb", "", "Englisch (Vereinigtes Königreich)"},
    {"0000080a", "latam", "", "Spanisch (Mexiko)"},
    {"0000080c", "be", "", "Französisch (Belgien)"},
    {"00000813", "be", "", "Niederländisch (Belgien)"},
    {"00000816", "pt", "", "Portugiesisch (Portugal)"},
    {"00000c0c", "ca", "", "Französisch (Kanada)"},
    {"00001009", "ca", "eng", "Englisch (Kanada)"},
    {"0000100c", "ch", "fr", "Französisch (Schweiz)"},
    {"00001809", "ie", "", "Englisch (Irland)"},
}};

} // namespace

// The span covers all 34 entries and stays valid for the program's whole run, since the table is a
// namespace-scope constant.
std::span<const Tastaturlayout> Tastaturtabelle() {
    return tabelle;
}

const Tastaturlayout* TastaturlayoutZu(const QString& Kennung) {
    // The first match wins; each identifier appears once, though the layouts be, ca and ch each
    // serve two languages, the latter two told apart by variant.
    for (const Tastaturlayout& eintrag : tabelle)
        if (Kennung.compare(QLatin1String(eintrag.Kennung), Qt::CaseInsensitive) == 0)
            return &eintrag;
    return nullptr;
}

bool BrauchtEingabemethode(const Tastaturlayout& Layout) {
    // Compares the layout only, not the variant, so any variant of these four counts.
    for (const char* ostasien : {"cn", "jp", "kr", "tw"})
        if (qstrcmp(Layout.Layout, ostasien) == 0)
            return true;
    return false;
}
