/*
 * Manages the process-wide set of XKB layouts for the card fields and offers to install missing
 * ones. A static register maps handles, the decimal form of the hexadecimal identifiers, to
 * layouts compiled once each from the chosen XKB folder, and records the active handle;
 * Tastaturlayouts::Laden fills it and Aktivieren switches. clsTastatur keeps one side's
 * identifier, language name, load result and the handle to type with; Tastaturen hands out two
 * such objects, created on first use.
 */
#include "inputaids/clsTastatur.h"

#include "common/Dialoge.h"
#include "inputaids/Systemprogramme.h"
#include "inputaids/Tastaturtabelle.h"
#include "inputaids/XkbBelegung.h"

#include <map>
#include <memory>

using namespace Dialoge;

namespace {

// The desktops' keyboard settings, in the order they are looked for.
const std::vector<Systemprogramm>& tastatureinstellungen() {
    static const std::vector<Systemprogramm> programme = {
        {"gnome-control-center", {"keyboard"}},
        {"systemsettings", {"kcm_keyboard"}},
        {"systemsettings5", {"kcm_keyboard"}},
        {"xfce4-keyboard-settings", {}},
        {"cinnamon-settings", {"keyboard"}},
        {"mate-keyboard-properties", {}},
        {"lxqt-config-input", {}},
    };
    return programme;
}

void installierenAnbieten(const QString& Sprache) {
    const Antwort antwort =
        dienst().Meldung("Das TastaturLayout " + Sprache +
                             " ist auf diesem System nicht installiert.\r"
                             "Soll jetzt ein Tastaturlayout installiert werden?.",
                         Knöpfe::JaNein, Symbol::Ausruf, "Paukwerk", 305);
    // Declining, or a settings program found and started, ends here; only a yes with none
    // installed gets the second message.
    if (antwort != Antwort::Ja || ErstesProgrammStarten(tastatureinstellungen()))
        return;
    dienst().Meldung("Auf diesem System ist keine Tastatureinstellung der Arbeitsumgebung zu "
                     "finden (gesucht: " +
                         Programmnamen(tastatureinstellungen()) +
                         ").\rDie Tastaturlayouts selbst kommen aus dem Paket xkb-data.",
                     Knöpfe::OK, Symbol::Information);
}

struct Register {
    QString xkbWurzel;
    std::map<QString, std::unique_ptr<XkbBelegung>> geladen;
    QString aktiv = Tastaturlayouts::StartLayoutHandle;
};

Register& reg() {
    static Register r;
    return r;
}

QString handle(const QString& Kennung) {
    // Parses the identifier as hexadecimal and writes the number in decimal: "0000040c" gives
    // "1036".
    return QString::number(qint32(Kennung.toUInt(nullptr, 16)));
}

} // namespace

namespace Tastaturlayouts {

QString Laden(const QString& Kennung) {
    const Tastaturlayout* eintrag = TastaturlayoutZu(Kennung);
    if (!eintrag)
        return {};
    const QString h = handle(Kennung);
    auto& geladen = reg().geladen;
    // A layout that fails to compile is not stored, so every later call tries again and returns
    // empty again.
    if (!geladen.count(h)) {
        auto belegung = XkbBelegung::Laden(QLatin1String(eintrag->Layout),
                                           QLatin1String(eintrag->Variante), reg().xkbWurzel);
        if (!belegung)
            return {};
        geladen[h] = std::move(belegung);
    }
    return h;
}

void Aktivieren(const QString& Handle) {
    // Keeps aktiv naming either a loaded layout or StartLayoutHandle.
    reg().aktiv = reg().geladen.count(Handle) ? Handle : StartLayoutHandle;
}

QString AktivesHandle() {
    return reg().aktiv;
}

XkbBelegung* Aktiv() {
    const auto it = reg().geladen.find(reg().aktiv);
    return it == reg().geladen.end() ? nullptr : it->second.get();
}

bool AktivBrauchtEingabemethode() {
    // Turns the decimal handle back into the table's form: "1036" gives "0000040c".
    const QString kennung = QString("%1").arg(reg().aktiv.toUInt(), 8, 16, QChar('0'));
    const Tastaturlayout* eintrag = TastaturlayoutZu(kennung);
    // No active layout counts as needing the input method, so the field then leaves it enabled.
    return !Aktiv() || !eintrag || BrauchtEingabemethode(*eintrag);
}

void setXkbWurzel(const QString& Ordner) {
    reg().xkbWurzel = Ordner;
    // Every loaded layout is destroyed, so a pointer from Aktiv must not be kept across this call.
    reg().geladen.clear();
    reg().aktiv = StartLayoutHandle;
}

} // namespace Tastaturlayouts

clsTastatur::clsTastatur()
    : layoutPair(Tastaturlayouts::AktivesHandle()), startLayout(Tastaturlayouts::AktivesHandle()) {}

void clsTastatur::setHKL(const QString& Kennung) {
    hkl = Kennung;
    if (Kennung.isEmpty()) {
        sprache = Systemeinstellung;
        installiert = true;
        layoutPair = Tastaturlayouts::StartLayoutHandle;
        return;
    }
    const Tastaturlayout* eintrag = TastaturlayoutZu(Kennung);
    // An identifier missing from the table keeps its raw text as the language name, and Laden then
    // fails, so the install question names that text.
    sprache = eintrag ? QString::fromUtf8(eintrag->Sprache) : Kennung;
    // Loading activates nothing: the layout the user types with stays.
    const QString geladen = Tastaturlayouts::Laden(Kennung);
    installiert = !geladen.isEmpty();
    if (!installiert)
        installierenAnbieten(sprache);
    // Without its own layout the side keeps typing with whatever layout is active now.
    layoutPair = installiert ? geladen : Tastaturlayouts::AktivesHandle();
}

int clsTastatur::TastaturLayoutsEinlesen(std::vector<std::array<QString, 2>>& Liste) {
    int zeile = 0;
    for (const Tastaturlayout& eintrag : Tastaturtabelle()) {
        // The list grows as needed but never shrinks; rows past the table keep their contents. The
        // second column is "&H" plus the identifier, such as "&H0000040c".
        if (std::size_t(zeile) >= Liste.size())
            Liste.resize(zeile + 1);
        Liste[zeile] = {QString::fromUtf8(eintrag.Sprache), "&H" + QLatin1String(eintrag.Kennung)};
        ++zeile;
    }
    return zeile;
}

clsTastatur& Tastaturen(int Index) {
    static std::array<std::unique_ptr<clsTastatur>, 2> tastaturen;
    // Only the indexes 0 and 1 exist; at throws std::out_of_range for any other.
    auto& t = tastaturen.at(Index);
    if (!t)
        t = std::make_unique<clsTastatur>();
    return *t;
}
