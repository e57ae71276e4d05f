/*
 * Describes every per-file setting once, in jedesFeld, as a key with its text form, default and
 * range, paired with the KarteiEinstellungen field it fills. The constructor, Lesen, both
 * Schreiben overloads, Text and KarteiSchlüsselTabelle each walk that one list with their own
 * visitor, and Zurücksetzen uses the table. A key added there therefore reaches all of them.
 * Reading runs stored text → Gültig → übernehmen, and the default text stands in whenever the
 * stored text fails its check. Writing runs field → alsText → the settings store. Aktuell holds
 * the single shared instance.
 */
#include "settings/KarteiEinstellungen.h"

#include "common/Pfade.h"
#include "settings/Einstellungen.h"

#include <QRegularExpression>
#include <limits>

namespace {

// The signed 16-bit range, -32768 to 32767, bounds every integer that has no narrower range of its
// own: Flag and Wahrheit keys, and the int and bool conversions in übernehmen.
constexpr int kleinste = std::numeric_limits<qint16>::min();
constexpr int größte = std::numeric_limits<qint16>::max();

// Builds one table row. Min and Max are used only by the Zahl and Text forms, and Werte only by
// Auswahl.
KarteiSchlüssel S(const QString& Name, Form Art, const QString& Vorgabe, int Min = 0, int Max = 0,
                  const QStringList& Werte = {}) {
    return {Name, Art, Vorgabe, Min, Max, Werte};
}

// The one list of per-file keys: visits every key with its field, in table order.
template <typename E, typename F> void jedesFeld(E& e, F&& f) {
    // Names and defaults are stored as text, so the loop indices and default arrays are turned
    // into text here.
    const auto zahl = [](int n) { return QString::number(n); };
    f(S("Themengebiet", Form::Flag, "0"), e.Themengebiet);
    f(S("Muttersprache", Form::Text, "Deutsch", 1, 30), e.Muttersprache);
    // No layout chosen: the side types as the learner's own keyboard does.
    f(S("TastaturLayout Fremdsprache ID", Form::Layout, ""), e.TastaturLayoutFremdsprache);
    f(S("TastaturLayout Muttersprache ID", Form::Layout, ""), e.TastaturLayoutMuttersprache);
    // -1 is allowed below the lesson numbers. The options dialog treats only values above 0 as a
    // chosen lesson.
    f(S("Standard Eingabe-Lektion", Form::Zahl, "-1", -1, größte), e.StandardEingabeLektion);
    // Box defaults grow from box 1 to 5. The loop index is also the array slot, so Fachgröße[0] is
    // never visited.
    const int fachgrößen[] = {25, 50, 125, 200, 350};
    for (int i = 1; i <= 5; ++i)
        f(S("Fachgröße " + zahl(i), Form::Zahl, zahl(fachgrößen[i - 1]), 10, größte),
          e.Fachgröße[i]);
    f(S("Wieviel Vokabeln am Stück", Form::Zahl, "25", 10, 200), e.VokabelnAmStück);
    f(S("Meldung Vokabeln am Stück", Form::Flag, "1"), e.MeldungVokabelnAmStück);
    f(S("Meldung Minuten am Stück", Form::Flag, "1"), e.MeldungMinutenAmStück);
    f(S("Wieviel Minuten am Stück", Form::Zahl, "15", 5, 120), e.MinutenAmStück);
    f(S("Fachknöpfe blinken", Form::Flag, "1"), e.FachknöpfeBlinken);
    f(S("Fachknöpfe blinken bei Füllgrad", Form::Zahl, "110", 100, 999), e.BlinkenBeiFüllgrad);
    f(S("Meldungen Füllgrade & Mindestpausenzeiten", Form::Flag, "1"), e.MeldungenFüllgrade);
    // Rest days per box, 1 to 24. As with the box sizes, slot 0 of Ruhezeit stays untouched.
    const int ruhezeiten[] = {1, 3, 6, 12, 24};
    for (int i = 1; i <= 5; ++i)
        f(S("Ruhezeit Fach " + zahl(i), Form::Zahl, zahl(ruhezeiten[i - 1]), 1, größte),
          e.Ruhezeit[i]);
    f(S("Richtiges Antwortfenster schließen", Form::Zahl, "0", 0, 99),
      e.RichtigesAntwortfensterSchließen);
    f(S("Falsches Antwortfenster schließen", Form::Zahl, "0", 0, 99),
      e.FalschesAntwortfensterSchließen);
    f(S("Hinweise beim Eingeben", Form::Flag, "1"), e.HinweiseBeimEingeben);
    // Three choices, 0 to 2, one per entry of the dialog's list.
    f(S("Hilfe Buchstaben", Form::Zahl, "2", 0, 2), e.HilfeBuchstaben);
    f(S("Automatisches Backup", Form::Flag, "0"), e.AutomatischesBackup);
    // Wahrheit stores true as "-1", unlike the "1" of Flag keys; see alsText.
    f(S("Alle Alternativen Beantworten", Form::Wahrheit, "0"), e.AlleAlternativenBeantworten);
    // The visible text is stored, percent sign included. A stored "75%" is not among Werte, so it
    // fails Gültig and reads back as "70%".
    f(S("Alternativen in Prozent", Form::Auswahl, "70%", 0, 0,
        {"30%", "40%", "50%", "60%", "70%", "80%", "90%", "99%"}),
      e.AlternativenInProzent);
    f(S("Alternativen Begrenzen", Form::Flag, "1"), e.AlternativenBegrenzen);
    f(S("Groß Kleinschreibung", Form::Flag, "1"), e.GroßKleinschreibung);
    f(S("Akzente nicht beachten", Form::Flag, "0"), e.AkzenteNichtBeachten);
    f(S("Kleine Tippfehler verzeihen", Form::Flag, "0"), e.TippfehlerVerzeihen);
    f(S("Antwort vorlesen", Form::Flag, "0"), e.AntwortVorlesen);
    f(S("Vorlesen Fremdsprache", Form::Text, "", 0, 40), e.VorlesenFremdsprache);
    f(S("Vorlesen Muttersprache", Form::Text, "", 0, 40), e.VorlesenMuttersprache);
    f(S("Lernrichtung", Form::Zahl, "1", 0, 1), e.Lernrichtung);
    // Stored as a 16-bit integer but held in a bool field: any non-zero number reads as true, and
    // true is written back as "1".
    f(S("Start Zeichentabelle", Form::Zahl, "0", kleinste, größte), e.StartZeichentabelle);
    // Colours are 0x00BBGGRR. 255 sets only the red byte, and 16777215 sets all three bytes.
    f(S("Antwortfenster HG Farbe Richtig", Form::Farbe, "255"), e.HGFarbeRichtig);
    f(S("Antwortfenster HG Farbe Falsch", Form::Farbe, "0"), e.HGFarbeFalsch);
    f(S("Antwortfenster Schrift Farbe Richtig", Form::Farbe, "0"), e.SchriftFarbeRichtig);
    f(S("Antwortfenster Schrift Farbe Falsch", Form::Farbe, "16777215"), e.SchriftFarbeFalsch);
    // The default is computed from Pfade::Datenordner() anew on every walk of the table.
    f(S("Antwortfenster Bild Richtig", Form::Pfad, Pfade::Datenordner() + "/PW-Richtig.bmp"),
      e.BildRichtig);
    f(S("Antwortfenster Bild Falsch", Form::Pfad, Pfade::Datenordner() + "/PW-Falsch.bmp"),
      e.BildFalsch);
    f(S("PW Schriftgröße", Form::Auswahl, "14", 0, 0, {"8", "10", "12", "14", "18", "24"}),
      e.Schriftgröße);
    f(S("PW Schriftschnitt", Form::Flag, "1"), e.Schriftschnitt);
}

// Accepts surrounding blanks and reads into 64 bits first, so a value beyond int fails the range
// check instead of wrapping. With Wert null it only checks, as Gültig uses it. Example: " 300 "
// against [10, 200] gives false; "-1" against [-1, 32767] gives -1.
bool ganzzahl(const QString& Text, int Min, int Max, int* Wert = nullptr) {
    bool ok = false;
    const qlonglong zahl = Text.trimmed().toLongLong(&ok);
    if (!ok || zahl < Min || zahl > Max)
        return false;
    if (Wert)
        *Wert = int(zahl);
    return true;
}

// Accepts the English and German words in any case. Wert is written only on success, so the
// caller's field keeps its value otherwise.
bool wahrheitstext(const QString& Text, bool* Wert) {
    const QString t = Text.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0 || t.compare("Wahr", Qt::CaseInsensitive) == 0)
        *Wert = true;
    else if (t.compare("False", Qt::CaseInsensitive) == 0 ||
             t.compare("Falsch", Qt::CaseInsensitive) == 0)
        *Wert = false;
    else
        return false;
    return true;
}

// Stored text (already checked with Gültig) into the field.
void übernehmen(const KarteiSchlüssel& S, const QString& Text, QString& Feld) {
    // Text and Pfad keep leading and trailing blanks as part of the name or path. Auswahl and
    // Layout values are trimmed.
    Feld = S.Art == Form::Text || S.Art == Form::Pfad ? Text : Text.trimmed();
}
void übernehmen(const KarteiSchlüssel&, const QString& Text, int& Feld) {
    // When the text does not read, the field keeps its previous value, which after the constructor
    // is its default.
    ganzzahl(Text, kleinste, größte, &Feld);
}
void übernehmen(const KarteiSchlüssel&, const QString& Text, quint32& Feld) {
    // toUInt yields 0 for text that does not read. Lesen has already checked the colour range
    // through Gültig.
    Feld = Text.trimmed().toUInt();
}
void übernehmen(const KarteiSchlüssel&, const QString& Text, bool& Feld) {
    int zahl = 0;
    // A word is tried first, then an integer, where any non-zero value is true. If neither reads,
    // the field is left as it was.
    if (!wahrheitstext(Text, &Feld) && ganzzahl(Text, kleinste, größte, &zahl))
        Feld = zahl != 0;
}

// The field as text in its key's form.
QString alsText(const KarteiSchlüssel&, const QString& Feld) {
    return Feld;
}
QString alsText(const KarteiSchlüssel&, int Feld) {
    return QString::number(Feld);
}
QString alsText(const KarteiSchlüssel&, quint32 Feld) {
    return QString::number(Feld);
}
// Only Wahrheit keys write "-1" for true. Flag keys and the bool Zahl key write "1".
QString alsText(const KarteiSchlüssel& S, bool Feld) {
    if (S.Art == Form::Wahrheit)
        return Feld ? "-1" : "0";
    return Feld ? "1" : "0";
}

} // namespace

// Decides per form whether Lesen may take a stored text; false makes Lesen use the default
// instead. Text counts characters untrimmed, so "Deutsch " is 8 characters long. Example: "Wieviel
// Minuten am Stück" with [5, 120] rejects "4".
bool KarteiSchlüssel::Gültig(const QString& Text) const {
    bool wahrheit = false;
    switch (Art) {
    case Form::Flag:
        return ganzzahl(Text, kleinste, größte);
    case Form::Zahl:
        return ganzzahl(Text, Min, Max);
    case Form::Auswahl:
        return Werte.contains(Text.trimmed());
    case Form::Text:
        return Text.size() >= Min && Text.size() <= Max;
    case Form::Layout: {
        // Empty: none chosen.
        static const QRegularExpression layout("^([0-9A-Fa-f]{8})?$");
        return layout.match(Text.trimmed()).hasMatch();
    }
    case Form::Wahrheit:
        return wahrheitstext(Text, &wahrheit) || ganzzahl(Text, kleinste, größte);
    case Form::Farbe:
        // 0xFFFFFF is the largest 0x00BBGGRR value, so any text with the top byte set fails.
        return ganzzahl(Text, 0, 0xFFFFFF);
    case Form::Pfad:
        return true;
    }
    // Reached only for an Art outside the enumerators.
    return false;
}

KarteiEinstellungen::KarteiEinstellungen() {
    // Fills every field from its table default through the same conversion that Lesen uses.
    jedesFeld(*this, [](const KarteiSchlüssel& S, auto& Feld) { übernehmen(S, S.Vorgabe, Feld); });
}

KarteiEinstellungen KarteiEinstellungen::Lesen(const QString& Abschnitt) {
    KarteiEinstellungen e;
    jedesFeld(e, [&](const KarteiSchlüssel& S, auto& Feld) {
        // A missing key comes back as the default text. A stored text that fails Gültig is
        // replaced by the default too, so each key falls back on its own.
        const QString text = Einstellungen::Lesen(Abschnitt, S.Name, S.Vorgabe);
        übernehmen(S, S.Gültig(text) ? text : S.Vorgabe, Feld);
    });
    return e;
}

void KarteiEinstellungen::Schreiben(const QString& Abschnitt) const {
    QList<std::pair<QString, QString>> werte;
    // Collects all pairs first, so that the store is written once for the whole section.
    jedesFeld(*this, [&](const KarteiSchlüssel& S, const auto& Feld) {
        werte.append({S.Name, alsText(S, Feld)});
    });
    Einstellungen::Schreiben(Abschnitt, werte);
}

void KarteiEinstellungen::Schreiben(const QString& Abschnitt, const QString& Schlüssel) const {
    // Walks the whole table but writes only the key whose name matches. Nothing is written for an
    // unknown name.
    jedesFeld(*this, [&](const KarteiSchlüssel& S, const auto& Feld) {
        if (S.Name == Schlüssel)
            Einstellungen::Schreiben(Abschnitt, S.Name, alsText(S, Feld));
    });
}

void KarteiEinstellungen::Zurücksetzen(const QString& Abschnitt) {
    // The list is built from the table, so a key added to jedesFeld is reset as well.
    QStringList schlüssel;
    for (const KarteiSchlüssel& S : Einstellungen::KarteiSchlüsselTabelle())
        schlüssel << S.Name;
    Einstellungen::SchlüsselLöschen(Abschnitt, schlüssel);
}

QString KarteiEinstellungen::Text(const QString& Schlüssel) const {
    QString text;
    // Uses the same alsText as Schreiben, so the result is exactly what would be stored. The
    // options dialog builds its selective write from it.
    jedesFeld(*this, [&](const KarteiSchlüssel& S, const auto& Feld) {
        if (S.Name == Schlüssel)
            text = alsText(S, Feld);
    });
    return text;
}

namespace Einstellungen {

std::vector<KarteiSchlüssel> KarteiSchlüsselTabelle() {
    std::vector<KarteiSchlüssel> tabelle;
    // An instance is built only because jedesFeld needs fields to visit; their values are ignored.
    KarteiEinstellungen e;
    jedesFeld(e, [&](const KarteiSchlüssel& S, const auto&) { tabelle.push_back(S); });
    return tabelle;
}

KarteiEinstellungen& Aktuell() {
    // Function-local static, constructed with the defaults on first use. Every caller shares it
    // and may change it.
    static KarteiEinstellungen einstellungen;
    return einstellungen;
}

} // namespace Einstellungen
