#include "compare/clsVergleichen.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// Only the space character counts, as for the words themselves.
QStringView ohneLeerzeichen(QStringView Text) {
    while (!Text.isEmpty() && Text.front() == u' ')
        Text = Text.sliced(1);
    while (!Text.isEmpty() && Text.back() == u' ')
        Text.chop(1);
    return Text;
}

// A carriage return as well as the line feed that ends lines here.
bool hatZeilenumbruch(QStringView Text) {
    return Text.contains(u'\r') || Text.contains(u'\n');
}

// The number at the start of a text such as "70%"; 0 when there is none.
double führendeZahl(const QString& Text) {
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+))"));
    const auto treffer = zahl.match(Text);
    return treffer.hasMatch() ? treffer.captured(0).trimmed().toDouble() : 0.0;
}

// Accents taken off the letters: é is e, ç is c, å is a. The dots of ä, ö and ü stay, a German
// learner must write them; ß has no accent to lose.
QString ohneAkzente(QStringView Wort) {
    const QString zerlegt = Wort.toString().normalized(QString::NormalizationForm_D);
    QString ohne;
    ohne.reserve(zerlegt.size());
    for (const QChar c : zerlegt) {
        // Only the marks of the Latin, Greek and Cyrillic letters; other scripts write vowels
        // with marks.
        const bool akzent = c >= u'\u0300' && c <= u'\u036F';
        const bool umlaut =
            c == u'\u0308' && !ohne.isEmpty() && QStringView(u"aouAOU").contains(ohne.back());
        if (!akzent || umlaut)
            ohne.append(c);
    }
    return ohne.normalized(QString::NormalizationForm_C);
}

// How many typos a solution word of that many letters may have.
int erlaubteTippfehler(qsizetype Buchstaben) {
    return Buchstaben <= 3 ? 0 : Buchstaben <= 7 ? 1 : 2;
}

// Letters wrong, missing, extra or swapped with their neighbour between A and B, or Grenze + 1
// once there are more than Grenze.
int tippfehler(QStringView A, QStringView B, int Grenze) {
    const int zuViele = Grenze + 1;
    if (std::abs(A.size() - B.size()) > Grenze)
        return zuViele;
    const qsizetype n = B.size();
    QVarLengthArray<int, 64> vorvorige(n + 1), vorige(n + 1), zeile(n + 1);
    std::iota(vorige.begin(), vorige.end(), 0);
    for (qsizetype i = 1; i <= A.size(); ++i) {
        zeile[0] = int(i);
        int kleinste = zeile[0];
        for (qsizetype j = 1; j <= n; ++j) {
            int d = std::min(
                {vorige[j] + 1, zeile[j - 1] + 1, vorige[j - 1] + (A[i - 1] == B[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && A[i - 1] == B[j - 2] && A[i - 2] == B[j - 1])
                d = std::min(d, vorvorige[j - 2] + 1);
            zeile[j] = d;
            kleinste = std::min(kleinste, d);
        }
        // No row has a smaller least value than the row before it.
        if (kleinste > Grenze)
            return zuViele;
        std::swap(vorvorige, vorige);
        std::swap(vorige, zeile);
    }
    return std::min(vorige[n], zuViele);
}

} // namespace

clsVergleichen::clsVergleichen(QObject* parent)
    : QObject(parent), m_trennLösungswort(QStringLiteral(";/([")),
      m_trennGanzesWort(QStringLiteral(";/([\u00A8\",- ")) {}

void clsVergleichen::AlternativModi(bool LernenAlleAlternativenBeantworten,
                                    const QString& LernenAlternativenProzent,
                                    int LernenAlternativenBegrenzen) {
    m_alleAlternativen = LernenAlleAlternativenBeantworten;
    m_alternativenProzent = LernenAlternativenProzent;
    m_alternativenBegrenzen = LernenAlternativenBegrenzen;
}

bool clsVergleichen::Los(const QString& Wörter, const QString& EinWort) {
    m_richtig = false;
    m_nachsichten.clear();
    QStringView text = ohneLeerzeichen(Wörter);
    QStringView eingabe = ohneLeerzeichen(EinWort);
    if (text.isEmpty() || eingabe.isEmpty())
        return Melden(GrundUngültig);
    if (hatZeilenumbruch(text) || hatZeilenumbruch(eingabe))
        return Melden(GrundZeilenumbruch);
    const Fassung textFassung{text, Vorbereiten(text, m_textGross)};
    const Fassung eingabeFassung{eingabe, Vorbereiten(eingabe, m_eingabeGross)};
    text = textFassung.Verglichen;
    eingabe = eingabeFassung.Verglichen;

    switch (m_modus) {
    case ModusIrgendwo:
    case ModusGanzesWort:
    case ModusLösung: {
        const auto z = Zerlegen(text, [&](QStringView Wort) {
            if (!m_richtig)
                m_richtig = Passt(Wort, eingabe);
        });
        return z.ok() || Melden(z.Grund);
    }
    case ModusBeurteilen: {
        Wortliste lösungen;
        const auto zl = Zerlegen(text, [&](QStringView Wort) { lösungen.append(Wort); });
        if (!zl.ok())
            return Melden(zl.Grund);
        m_lösungsWörter = zl.Anzahl;
        Wortliste eingaben;
        const auto ze = Zerlegen(eingabe, [&](QStringView Wort) { eingaben.append(Wort); });
        if (!ze.ok())
            return Melden(ze.Grund);
        m_eingabeWörter = ze.Anzahl;
        return Beurteilen(lösungen, eingaben, textFassung, eingabeFassung);
    }
    default: {
        const auto z = Zerlegen(text, [](QStringView) {});
        if (!z.ok())
            return Melden(z.Grund);
        if (m_modus == ModusZählen)
            m_lösungsWörter = z.Anzahl;
        return true;
    }
    }
}

QStringView clsVergleichen::Vorbereiten(QStringView Text, QString& Puffer) const {
    if (m_grossKlein)
        return Text;
    Großschreiben(Text, Puffer);
    return Puffer;
}

char32_t clsVergleichen::Großbuchstabe(char32_t Zeichen) {
    // The text's own upper-casing would turn ß into "SS": "Strasse" would pass for "Straße".
    return Zeichen == U'ß' ? U'ẞ' : QChar::toUpper(Zeichen);
}

void clsVergleichen::Großschreiben(QStringView Text, QString& Ziel) {
    Ziel.resize(0);
    Ziel.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i].unicode();
        if (c < 0x80) {
            Ziel.append(QChar(c >= u'a' && c <= u'z' ? c - 32 : c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < Text.size() &&
                   Text[i + 1].isLowSurrogate()) {
            Ziel.append(
                QChar::fromUcs4(Großbuchstabe(QChar::surrogateToUcs4(c, Text[i + 1].unicode()))));
            ++i;
        } else {
            Ziel.append(QChar::fromUcs4(Großbuchstabe(c)));
        }
    }
}

template <typename F>
clsVergleichen::Zerlegung clsVergleichen::Zerlegen(QStringView Text, F&& WortGefunden) const {
    const QStringView trenn(m_trennLösungswort);
    // Asked for every character of every side searched: a plain look at the few separators
    // costs less than a library call each time.
    const auto trennt = [&](QChar c) {
        return std::find(trenn.begin(), trenn.end(), c) != trenn.end();
    };
    const qsizetype länge = Text.size();
    Zerlegung z;
    qsizetype start = 0;
    for (;;) {
        qsizetype ende = start;
        while (ende < länge && !trennt(Text[ende]))
            ++ende;
        const QStringView wort = ohneLeerzeichen(Text.sliced(start, ende - start));
        if (!wort.isEmpty()) {
            WortGefunden(wort);
            if (++z.Anzahl > MaxWörter)
                return {z.Anzahl, GrundIndexgrenze};
        }
        // An explanation runs to the first closing bracket; brackets do not nest.
        if (ende < länge && (Text[ende] == u'(' || Text[ende] == u'[')) {
            ende = Text.indexOf(Text[ende] == u'(' ? u')' : u']', ende);
            if (ende < 0)
                return {z.Anzahl, GrundKlammerFehlt};
        }
        start = ende + 1;
        if (ende >= länge - 1)
            break;
    }
    if (z.Anzahl == 0)
        z.Grund = GrundUngültig;
    return z;
}

QStringList clsVergleichen::Lösungswörter(const QString& Text) const {
    QStringList wörter;
    Zerlegen(ohneLeerzeichen(Text), [&](QStringView Wort) { wörter.append(Wort.toString()); });
    return wörter;
}

bool clsVergleichen::Passt(QStringView Wort, QStringView Suchtext) const {
    switch (m_modus) {
    case ModusIrgendwo:
        return Wort.contains(Suchtext);
    case ModusGanzesWort:
        return IstGanzesWort(Wort, Suchtext);
    default:
        return Wort == Suchtext;
    }
}

// Only the first occurrence counts: "Haus" is no whole word in "Haushalt Haus".
bool clsVergleichen::IstGanzesWort(QStringView Wort, QStringView Suchtext) const {
    const qsizetype links = Wort.indexOf(Suchtext);
    if (links < 0)
        return false;
    const qsizetype rechts = links + Suchtext.size();
    const auto begrenzt = [&](qsizetype Pos) { return m_trennGanzesWort.contains(Wort[Pos]); };
    return (links == 0 || begrenzt(links - 1)) && (rechts == Wort.size() || begrenzt(rechts));
}

bool clsVergleichen::Beurteilen(const Wortliste& Lösungen, const Wortliste& Eingaben, Fassung Text,
                                Fassung Eingabe) {
    // Each typed word counts for one solution word at most, so a word typed twice counts once.
    std::array<bool, MaxWörter> vergeben{};
    std::array<bool, MaxWörter> getroffen{};
    m_richtigZähler = 0;
    for (qsizetype l = 0; l < Lösungen.size(); ++l) {
        for (qsizetype e = 0; e < Eingaben.size(); ++e) {
            if (!vergeben[e] && Eingaben[e] == Lösungen[l]) {
                vergeben[e] = getroffen[l] = true;
                ++m_richtigZähler;
                break;
            }
        }
    }
    if (m_akzenteNichtBeachten || m_tippfehlerVerzeihen)
        m_richtigZähler += Nachsehen(Lösungen, Eingaben, getroffen, vergeben, Text, Eingabe);

    if (m_alleAlternativen) {
        m_richtig = m_richtigZähler == m_eingabeWörter;
        m_erklärung = m_richtig
                          ? QStringLiteral("Super! Alle eingegebenen Lösungswörter waren richtig")
                          : QStringLiteral("Schade! Mindestens ein Lösungswort war falsch");
    } else {
        // Multiplying first keeps exact shares exact: 29 of 50 is 58, not 57.99999999999999.
        const double erreicht = m_richtigZähler * 100.0 / m_lösungsWörter;
        m_richtig = führendeZahl(m_alternativenProzent) <= erreicht;
        // nearbyint rounds halves to the even neighbour: 12.5 is shown as 12.
        m_erklärung = (m_richtig ? QStringLiteral("Super! ") : QStringLiteral("Schade! ")) +
                      QString::number(m_richtigZähler) + u'/' + QString::number(m_lösungsWörter) +
                      QStringLiteral(" Lösungswörter wurden richtig eingegeben, das sind ") +
                      QString::number(static_cast<int>(std::nearbyint(erreicht))) +
                      QStringLiteral("% / soll: ") + m_alternativenProzent;
    }
    if (m_lösungsWörter == 1)
        m_erklärung = m_richtig ? QStringLiteral("Die Antwort war richtig")
                                : QStringLiteral("Die Antwort war leider falsch");

    if (m_eingabeWörter > m_lösungsWörter && m_alternativenBegrenzen != 0)
        return Melden(GrundZuVieleEingaben);
    return true;
}

// The words left over after the exact matches are paired so that as many as possible count:
// the count then does not depend on the order in which the words were typed.
int clsVergleichen::Nachsehen(const Wortliste& Lösungen, const Wortliste& Eingaben,
                              const std::array<bool, MaxWörter>& Getroffen,
                              std::array<bool, MaxWörter>& Vergeben, Fassung Text,
                              Fassung Eingabe) {
    const auto ohne = [this](const Wortliste& Wörter) {
        QStringList liste;
        for (const QStringView wort : Wörter)
            liste << (m_akzenteNichtBeachten ? ohneAkzente(wort) : wort.toString());
        return liste;
    };
    const QStringList lösungenOhne = ohne(Lösungen);
    const QStringList eingabenOhne = ohne(Eingaben);
    const qsizetype anzahl = Eingaben.size();
    std::vector<std::optional<Nachsicht>> paare(Lösungen.size() * anzahl);
    for (qsizetype l = 0; l < Lösungen.size(); ++l)
        for (qsizetype e = 0; e < anzahl; ++e)
            if (!Getroffen[l] && !Vergeben[e])
                paare[l * anzahl + e] =
                    Ausrutscher(Lösungen[l], Eingaben[e], lösungenOhne[l], eingabenOhne[e]);

    // Augmenting paths: a solution word takes a typed word, moving an earlier one elsewhere.
    std::vector<qsizetype> partner(anzahl, -1);
    std::vector<bool> besucht;
    const auto zuordnen = [&](const auto& selbst, qsizetype l) -> bool {
        for (qsizetype e = 0; e < anzahl; ++e) {
            if (!paare[l * anzahl + e] || besucht[e])
                continue;
            besucht[e] = true;
            if (partner[e] < 0 || selbst(selbst, partner[e])) {
                partner[e] = l;
                return true;
            }
        }
        return false;
    };
    for (qsizetype l = 0; l < Lösungen.size(); ++l) {
        besucht.assign(anzahl, false);
        if (!Getroffen[l])
            zuordnen(zuordnen, l);
    }

    for (qsizetype l = 0; l < Lösungen.size(); ++l) {
        const auto e = std::find(partner.begin(), partner.end(), l) - partner.begin();
        if (e == anzahl)
            continue;
        Vergeben[e] = true;
        Nachsicht n = *paare[l * anzahl + e];
        n.Eingabe = Eingabe.Wort(Eingaben[e]);
        n.Lösung = Text.Wort(Lösungen[l]);
        m_nachsichten.append(n);
    }
    return int(m_nachsichten.size());
}

std::optional<clsVergleichen::Nachsicht>
clsVergleichen::Ausrutscher(QStringView Lösung, QStringView Eingabe, QStringView LösungOhneAkzente,
                            QStringView EingabeOhneAkzente) const {
    const int grenze = m_tippfehlerVerzeihen ? erlaubteTippfehler(LösungOhneAkzente.size()) : 0;
    const int fehler = tippfehler(EingabeOhneAkzente, LösungOhneAkzente, grenze);
    if (fehler > grenze)
        return std::nullopt;
    // The accents are a slip of their own where the letters alone do not explain the difference.
    const bool akzente = m_akzenteNichtBeachten && tippfehler(Eingabe, Lösung, fehler) > fehler;
    return Nachsicht{{}, {}, fehler, akzente};
}

// Preparing keeps every character in its place, so a word is the same stretch of the original;
// should a text ever change its length, the compared form is shown.
QString clsVergleichen::Fassung::Wort(QStringView Wort) const {
    if (Original.size() != Verglichen.size())
        return Wort.toString();
    return Original.sliced(Wort.data() - Verglichen.data(), Wort.size()).toString();
}

QString clsVergleichen::NachsichtText() const {
    QStringList zeilen;
    for (const Nachsicht& n : m_nachsichten) {
        QStringList arten;
        if (n.Tippfehler > 0)
            arten << (n.Tippfehler == 1 ? QStringLiteral("bis auf einen Tippfehler")
                                        : QStringLiteral("bis auf zwei Tippfehler"));
        if (n.Akzente)
            arten << (ohneAkzente(n.Eingabe) == n.Eingabe ? QStringLiteral("ohne Akzent")
                                                          : QStringLiteral("mit anderem Akzent"));
        zeilen << QStringLiteral("Richtig – ") + arten.join(QStringLiteral(" und ")) +
                      QStringLiteral(": '") + n.Eingabe + QStringLiteral("' statt '") + n.Lösung +
                      u'\'';
    }
    return zeilen.join(u'\n');
}

bool clsVergleichen::Melden(int Grund) {
    emit Fehler(Grund);
    return false;
}

QString clsVergleichen::FehlerMeldung(int Grund) const {
    switch (Grund) {
    case GrundZuVieleEingaben:
        return QStringLiteral("Es wurden ") + QString::number(m_eingabeWörter) +
               QStringLiteral(" Lösungswörter eingegeben, für diese Antwort ist/sind aber nur ") +
               QString::number(m_lösungsWörter) + QStringLiteral(" zugelassen!");
    case GrundUngültig:
        return QStringLiteral("Die Eingabe ist ungültig!");
    case GrundIndexgrenze:
        return QStringLiteral("Die Indexgrenze ist überschritten!");
    case GrundKlammerFehlt:
        return QStringLiteral("Die geschlossene Klammer fehlt!");
    case GrundZeilenumbruch:
        return QStringLiteral("Die Eingabe enthält einen unzulässigen Zeilenumbruch!");
    default:
        return {};
    }
}
