#include "compare/clsVergleichen.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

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
    QStringView text = ohneLeerzeichen(Wörter);
    QStringView eingabe = ohneLeerzeichen(EinWort);
    if (text.isEmpty() || eingabe.isEmpty())
        return Melden(GrundUngültig);
    if (hatZeilenumbruch(text) || hatZeilenumbruch(eingabe))
        return Melden(GrundZeilenumbruch);
    text = Vorbereiten(text, m_textGross);
    eingabe = Vorbereiten(eingabe, m_eingabeGross);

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
        return Beurteilen(lösungen, eingaben);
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
    const qsizetype länge = Text.size();
    Zerlegung z;
    qsizetype start = 0;
    for (;;) {
        qsizetype ende = start;
        while (ende < länge && !trenn.contains(Text[ende]))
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

bool clsVergleichen::Beurteilen(const Wortliste& Lösungen, const Wortliste& Eingaben) {
    // Each typed word counts for one solution word at most, so a word typed twice counts once.
    std::array<bool, MaxWörter> vergeben{};
    m_richtigZähler = 0;
    for (const QStringView lösung : Lösungen) {
        for (qsizetype e = 0; e < Eingaben.size(); ++e) {
            if (!vergeben[e] && Eingaben[e] == lösung) {
                vergeben[e] = true;
                ++m_richtigZähler;
                break;
            }
        }
    }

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
