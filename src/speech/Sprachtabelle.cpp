/*
 * Maps German language names, keyboard layouts and the per-side options of the open card file to
 * locales, and picks a voice among those the engine offers. Names and tables are compared after
 * umschreiben, so umlauts, ß and case do not matter. KarteiSeite is the entry point for a card
 * side: it tries the chosen option first, then the side's name, then its layout.
 * SeitenGebietsschema combines the name and layout paths.
 */
#include "speech/Sprachtabelle.h"

#include "common/basAllgemein.h"
#include "compare/clsVergleichen.h"
#include "inputaids/Tastaturtabelle.h"
#include "settings/KarteiEinstellungen.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// Two names may share a language, as griechisch and neugriechisch do; Vorlesesprachen lists only
// the first of them. Keeping alphabetical order here keeps that list alphabetical.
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

// Lower case with umlauts and ß as ASCII writes them: "Französisch" and "Franzoesisch" meet.
QString umschreiben(const QString& Text) {
    return Text.toLower()
        .replace(u'ä', QStringLiteral("ae"))
        .replace(u'ö', QStringLiteral("oe"))
        .replace(u'ü', QStringLiteral("ue"))
        .replace(u'ß', QStringLiteral("ss"));
}

// The entry whose name Wort starts with, the longest where several do ("Englischer",
// "Englischvokabeln"); with Ganz only the entry of that very name.
template <typename Wert, std::size_t N>
std::optional<Wert> Suchen(const std::array<std::pair<const char*, Wert>, N>& Tabelle,
                           const QString& Wort, bool Ganz) {
    // The comparison is strict, so among keys of equal length the first one in the table wins.
    std::optional<Wert> gefunden;
    qsizetype länge = 0;
    for (const auto& [name, wert] : Tabelle) {
        const QString schlüssel = umschreiben(QString::fromUtf8(name));
        // A prefix match makes inflected words and compounds match: "englischer" starts with the
        // key "englisch".
        if ((Ganz ? Wort == schlüssel : Wort.startsWith(schlüssel)) && schlüssel.size() > länge) {
            gefunden = wert;
            länge = schlüssel.size();
        }
    }
    return gefunden;
}

} // namespace

std::optional<QLocale> GebietsschemaZuSprachname(const QString& Name) {
    // "Spanisch (Spanien, traditionelle Sortierung)": the language in the first word (up to a
    // blank, a hyphen or a digit), then the territory in brackets.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*(\p{L}+)[^(]*(?:\(\s*([^,)]*[^,)\s])?)?)"));
    const QRegularExpressionMatch treffer = muster.match(umschreiben(Name));
    if (!treffer.hasMatch())
        return std::nullopt;
    // Example: "Spanisch (Spanien, traditionelle Sortierung)" becomes "spanisch (spanien,
    // traditionelle sortierung)", which gives group 1 "spanisch" and group 2 "spanien", and so
    // QLocale(Spanish, Spain).
    const std::optional<QLocale::Language> sprache = Suchen(sprachen, treffer.captured(1), false);
    if (!sprache)
        return std::nullopt;
    const QLocale::Territory gebiet =
        Suchen(gebiete, treffer.captured(2), true).value_or(QLocale::AnyTerritory);
    return QLocale(*sprache, gebiet);
}

QList<std::pair<QString, QLocale>> Vorlesesprachen() {
    QList<std::pair<QString, QLocale>> liste;
    QSet<QLocale::Language> gesehen;
    for (const auto& [name, sprache] : sprachen) {
        if (gesehen.contains(sprache))
            continue;
        gesehen.insert(sprache);
        QString text = QString::fromUtf8(name);
        // The index is safe because every table name is non-empty. The dedup above leaves one
        // entry per language.
        text[0] = text[0].toUpper();
        liste.append({text, QLocale(sprache)});
    }
    return liste;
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
    // When both paths agree on the language, the layout adds its territory. When they disagree,
    // the name wins: "Französisch" with a German layout stays French.
    if (ausName && ausLayout && ausName->language() == ausLayout->language())
        return ausLayout;
    return ausName ? ausName : ausLayout;
}

QString Vorlesetext(const QString& Text) {
    // Joining with ". " turns each solution word into a sentence, which the voice pauses after.
    // When there are no solution words the result is empty, and Vorlesen then does nothing.
    return clsVergleichen().Lösungswörter(Text).join(QStringLiteral(". "));
}

std::optional<QLocale> StimmeWaehlen(const QList<QLocale>& Vorhanden, const QLocale& Gewuenscht) {
    // The first pass needs the territory to match exactly, so a wish with AnyTerritory matches
    // there only a voice whose territory is also AnyTerritory. Example: en_AU among [en_GB, en_US]
    // falls to the second pass and gets en_GB.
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
    const QString gewählt = fremd ? e.VorlesenFremdsprache : e.VorlesenMuttersprache;
    // A chosen option that does not parse as a language falls through to the side's own name and
    // layout.
    if (const std::optional<QLocale> locale = GebietsschemaZuSprachname(gewählt))
        return {gewählt, locale};
    const QString name = fremd ? KarteiName() : e.Muttersprache;
    std::optional<QLocale> locale = SeitenGebietsschema(
        name, fremd ? e.TastaturLayoutFremdsprache : e.TastaturLayoutMuttersprache);
    // Older card files name the German layout for both sides: for a foreign side whose name
    // says nothing, German would be a guess read in the wrong voice.
    if (fremd && locale && locale->language() == QLocale::German &&
        !GebietsschemaZuSprachname(name))
        locale.reset();
    return {name, locale};
}
