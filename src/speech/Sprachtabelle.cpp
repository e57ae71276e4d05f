#include "speech/Sprachtabelle.h"

#include "common/basAllgemein.h"
#include "inputaids/Tastaturtabelle.h"
#include "settings/KarteiEinstellungen.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <utility>

namespace {

const std::array<std::pair<const char*, QLocale::Language>, 56> sprachen = {{
    {"afrikaans", QLocale::Afrikaans},
    {"albanisch", QLocale::Albanian},
    {"altgriechisch", QLocale::AncientGreek},
    {"arabisch", QLocale::Arabic},
    {"armenisch", QLocale::Armenian},
    {"aserbaidschanisch", QLocale::Azerbaijani},
    {"baskisch", QLocale::Basque},
    {"bulgarisch", QLocale::Bulgarian},
    {"chinesisch", QLocale::Chinese},
    {"dänisch", QLocale::Danish},
    {"deutsch", QLocale::German},
    {"englisch", QLocale::English},
    {"esperanto", QLocale::Esperanto},
    {"estnisch", QLocale::Estonian},
    {"färöisch", QLocale::Faroese},
    {"finnisch", QLocale::Finnish},
    {"französisch", QLocale::French},
    {"galicisch", QLocale::Galician},
    {"georgisch", QLocale::Georgian},
    {"griechisch", QLocale::Greek},
    {"hebräisch", QLocale::Hebrew},
    {"hindi", QLocale::Hindi},
    {"indonesisch", QLocale::Indonesian},
    {"irisch", QLocale::Irish},
    {"isländisch", QLocale::Icelandic},
    {"italienisch", QLocale::Italian},
    {"japanisch", QLocale::Japanese},
    {"katalanisch", QLocale::Catalan},
    {"koreanisch", QLocale::Korean},
    {"kroatisch", QLocale::Croatian},
    {"latein", QLocale::Latin},
    {"lettisch", QLocale::Latvian},
    {"litauisch", QLocale::Lithuanian},
    {"maltesisch", QLocale::Maltese},
    {"mazedonisch", QLocale::Macedonian},
    {"neugriechisch", QLocale::Greek},
    {"niederländisch", QLocale::Dutch},
    {"norwegisch", QLocale::NorwegianBokmal},
    {"persisch", QLocale::Persian},
    {"polnisch", QLocale::Polish},
    {"portugiesisch", QLocale::Portuguese},
    {"rumänisch", QLocale::Romanian},
    {"russisch", QLocale::Russian},
    {"schwedisch", QLocale::Swedish},
    {"serbisch", QLocale::Serbian},
    {"slowakisch", QLocale::Slovak},
    {"slowenisch", QLocale::Slovenian},
    {"spanisch", QLocale::Spanish},
    {"swahili", QLocale::Swahili},
    {"thailändisch", QLocale::Thai},
    {"tschechisch", QLocale::Czech},
    {"türkisch", QLocale::Turkish},
    {"ukrainisch", QLocale::Ukrainian},
    {"ungarisch", QLocale::Hungarian},
    {"vietnamesisch", QLocale::Vietnamese},
    {"walisisch", QLocale::Welsh},
}};

// The territories the names of the keyboard layouts and of common card files put in brackets.
const std::array<std::pair<const char*, QLocale::Territory>, 22> gebiete = {{
    {"australien", QLocale::Australia},
    {"belgien", QLocale::Belgium},
    {"brasilien", QLocale::Brazil},
    {"china", QLocale::China},
    {"deutschland", QLocale::Germany},
    {"england", QLocale::UnitedKingdom},
    {"frankreich", QLocale::France},
    {"großbritannien", QLocale::UnitedKingdom},
    {"irland", QLocale::Ireland},
    {"italien", QLocale::Italy},
    {"kanada", QLocale::Canada},
    {"mexiko", QLocale::Mexico},
    {"niederlande", QLocale::Netherlands},
    {"österreich", QLocale::Austria},
    {"portugal", QLocale::Portugal},
    {"schweiz", QLocale::Switzerland},
    {"spanien", QLocale::Spain},
    {"taiwan", QLocale::Taiwan},
    {"usa", QLocale::UnitedStates},
    {"vereinigte staaten", QLocale::UnitedStates},
    {"vereinigtes königreich", QLocale::UnitedKingdom},
    {"volksrepublik china", QLocale::China},
}};

template <typename Wert, std::size_t N>
std::optional<Wert> Suchen(const std::array<std::pair<const char*, Wert>, N>& Tabelle,
                           const QString& Schluessel) {
    for (const auto& [name, wert] : Tabelle)
        if (Schluessel == QString::fromUtf8(name))
            return wert;
    return std::nullopt;
}

} // namespace

std::optional<QLocale> GebietsschemaZuSprachname(const QString& Name) {
    // "Spanisch (Spanien, traditionelle Sortierung)": language, then the territory in brackets.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*([^\s(]+)[^(]*(?:\(\s*([^,)]*[^,)\s])?)?)"));
    const QRegularExpressionMatch treffer = muster.match(Name.toLower());
    if (!treffer.hasMatch())
        return std::nullopt;
    const std::optional<QLocale::Language> sprache = Suchen(sprachen, treffer.captured(1));
    if (!sprache)
        return std::nullopt;
    const QLocale::Territory gebiet =
        Suchen(gebiete, treffer.captured(2)).value_or(QLocale::AnyTerritory);
    return QLocale(*sprache, gebiet);
}

std::optional<QLocale> GebietsschemaZuTastatur(const QString& Kennung) {
    const Tastaturlayout* layout = TastaturlayoutZu(Kennung);
    if (!layout)
        return std::nullopt;
    return GebietsschemaZuSprachname(QString::fromUtf8(layout->Sprache));
}

std::optional<QLocale> SeitenGebietsschema(const QString& Sprachname, const QString& Kennung) {
    const std::optional<QLocale> ausName = GebietsschemaZuSprachname(Sprachname);
    const std::optional<QLocale> ausLayout = GebietsschemaZuTastatur(Kennung);
    if (ausName && ausLayout && ausName->language() == ausLayout->language())
        return ausLayout;
    return ausName ? ausName : ausLayout;
}

QString Vorlesetext(const QString& Text) {
    QStringList woerter = Text.split(u';', Qt::SkipEmptyParts);
    for (QString& wort : woerter)
        wort = wort.trimmed();
    woerter.removeAll(QString());
    return woerter.join(QStringLiteral(". "));
}

std::optional<QLocale> StimmeWaehlen(const QList<QLocale>& Vorhanden, const QLocale& Gewuenscht) {
    auto passend = std::find_if(Vorhanden.begin(), Vorhanden.end(), [&](const QLocale& l) {
        return l.language() == Gewuenscht.language() && l.territory() == Gewuenscht.territory();
    });
    if (passend == Vorhanden.end())
        passend = std::find_if(Vorhanden.begin(), Vorhanden.end(), [&](const QLocale& l) {
            return l.language() == Gewuenscht.language();
        });
    if (passend == Vorhanden.end())
        return std::nullopt;
    return *passend;
}

Seite KarteiSeite(int Objekt) {
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    const bool fremd = Objekt == 0;
    const QString name = fremd ? KarteiName() : e.Muttersprache;
    return {name, SeitenGebietsschema(name, fremd ? e.TastaturLayoutFremdsprache
                                                  : e.TastaturLayoutMuttersprache)};
}
