/*
 * Rewrites Jet statement text for SQLite in four steps. It splits the text into tokens, edits them
 * in place in fixed passes and joins them back. Blanks are kept as tokens, so untouched parts come
 * out character for character, and quoted texts are never matched as words.
 */
#include "cardfile/JetDialekt.h"

#include "cardfile/Datum.h"

#include <vector>

namespace JetDialekt {

namespace {

enum class Art { Leer, Wort, Zahl, Text, Name, Zeichen };

struct Token {
    Art art;
    QString text;
};

bool wortzeichen(QChar c) {
    // Characters from 0x80 upwards count as word characters, so a column such as Fach» is one
    // word.
    return c.isLetterOrNumber() || c == '_' || c.unicode() >= 0x80;
}

// Splits into blanks, words, numbers, 'texts', "names"/[names] and operator characters.
std::vector<Token> zerlegen(const QString& s) {
    std::vector<Token> teile;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const int anfang = i;
        const QChar c = s[i];
        Art art = Art::Zeichen;
        if (c.isSpace()) {
            art = Art::Leer;
            while (i < n && s[i].isSpace())
                ++i;
        } else if (c == '\'' || c == '"' || c == '[') {
            // An unclosed quote or bracket runs to the end of the text; inside [ ] there is no
            // doubling rule, so the first ] ends the name.
            art = c == '\'' ? Art::Text : Art::Name;
            const QChar ende = c == '[' ? QChar(']') : c;
            ++i;
            while (i < n) {
                if (s[i] == ende) {
                    // A doubled quote stands for one quote inside the literal.
                    if (ende != ']' && i + 1 < n && s[i + 1] == ende) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c.isDigit()) {
            art = Art::Zahl;
            while (i < n && (s[i].isDigit() || s[i] == '.'))
                ++i;
        } else if (wortzeichen(c)) {
            art = Art::Wort;
            while (i < n && wortzeichen(s[i]))
                ++i;
        } else if ((c == '<' || c == '>' || c == '!') && i + 1 < n &&
                   (s[i + 1] == '=' || s[i + 1] == '>')) {
            i += 2;
        } else {
            ++i;
        }
        teile.push_back({art, s.mid(anfang, i - anfang)});
    }
    return teile;
}

bool ist(const Token& t, const char* wort) {
    return t.art == Art::Wort && t.text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
}

bool istVergleich(const Token& t) {
    static const QSet<QString> ops{"=", "<>", "<", ">", "<=", ">=", "!="};
    return t.art == Art::Zeichen && ops.contains(t.text);
}

// The bare column name of a word or [name]/"name", without a table prefix.
QString spaltenname(const Token& t) {
    if (t.art == Art::Name)
        return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

class Umschreiber {
public:
    Umschreiber(std::vector<Token> t, const QSet<QString>& datum)
        : tokens(std::move(t)), datumsspalten(datum) {}

    // topZuLimit has to run last, because it is the pass that builds the returned text from the
    // tokens.
    QString ergebnis() {
        wahrheitswerte();
        datumsliterale();
        einfügeDaten();
        return topZuLimit();
    }

private:
    std::vector<Token> tokens;
    const QSet<QString>& datumsspalten;

    // vorher and nachher skip blanks and return -1 at either end; istDatumsspalte and the callers
    // treat -1 as no neighbour.
    int vorher(int i) const {
        for (--i; i >= 0; --i)
            if (tokens[i].art != Art::Leer)
                return i;
        return -1;
    }
    int nachher(int i) const {
        for (++i; i < int(tokens.size()); ++i)
            if (tokens[i].art != Art::Leer)
                return i;
        return -1;
    }
    bool istDatumsspalte(int i) const {
        return i >= 0 && (tokens[i].art == Art::Wort || tokens[i].art == Art::Name) &&
               datumsspalten.contains(spaltenname(tokens[i]));
    }

    void wahrheitswerte() {
        for (auto& t : tokens) {
            if (ist(t, "True"))
                t = {Art::Zahl, "-1"};
            else if (ist(t, "False"))
                t = {Art::Zahl, "0"};
        }
    }

    void alsZahl(Token& t) {
        // Strips the quotes and undoes doubled quotes before parsing, so 'O''Brien' is read as
        // O'Brien.
        const QString inhalt = t.text.mid(1, t.text.size() - 2).replace("''", "'");
        // A bare time such as '6:02' stays a text, even next to a date column.
        if (!Datum::istDatumText(inhalt))
            return;
        if (auto zahl = Datum::textZuZahl(inhalt))
            t = {Art::Zahl, QString::number(*zahl, 'g', 17)};
    }

    // col = 'date', 'date' = col, col BETWEEN 'a' AND 'b'
    void datumsliterale() {
        for (int i = 0; i < int(tokens.size()); ++i) {
            if (tokens[i].art != Art::Text)
                continue;
            const int v = vorher(i);
            const int n = nachher(i);
            bool spalte = false;
            if (v >= 0 && istVergleich(tokens[v]))
                spalte = istDatumsspalte(vorher(v));
            if (!spalte && n >= 0 && istVergleich(tokens[n]))
                spalte = istDatumsspalte(nachher(n));
            if (!spalte && v >= 0 && ist(tokens[v], "BETWEEN"))
                spalte = istDatumsspalte(vorher(v));
            if (!spalte && v >= 0 && ist(tokens[v], "AND")) {
                // For col BETWEEN 'a' AND 'b', the second text looks back over AND, the first
                // value and BETWEEN to reach the column.
                const int wert = vorher(v), between = vorher(wert);
                spalte = between >= 0 && ist(tokens[between], "BETWEEN") &&
                         istDatumsspalte(vorher(between));
            }
            if (spalte)
                alsZahl(tokens[i]);
        }
    }

    // INSERT INTO t (a, b, ...) VALUES (x, y, ...): a date text for a date column.
    void einfügeDaten() {
        int i = nachher(-1);
        if (i < 0 || !ist(tokens[i], "INSERT"))
            return;
        while (i >= 0 && tokens[i].text != "(")
            i = nachher(i);
        std::vector<QString> spalten;
        for (i = nachher(i); i >= 0 && tokens[i].text != ")"; i = nachher(i))
            if (tokens[i].art == Art::Wort || tokens[i].art == Art::Name)
                spalten.push_back(spaltenname(tokens[i]));
        while (i >= 0 && !ist(tokens[i], "VALUES"))
            i = nachher(i);
        if (i < 0 || (i = nachher(i)) < 0 || tokens[i].text != "(")
            return;
        // position counts only top-level commas, so f(1, 2) still counts as one value.
        size_t position = 0;
        int tiefe = 0;
        for (i = nachher(i); i >= 0; i = nachher(i)) {
            const QString& t = tokens[i].text;
            if (tokens[i].art == Art::Zeichen && t == "(")
                ++tiefe;
            else if (tokens[i].art == Art::Zeichen && t == ")" && tiefe-- == 0)
                break;
            else if (tiefe == 0 && tokens[i].art == Art::Zeichen && t == ",")
                ++position;
            else if (tiefe == 0 && tokens[i].art == Art::Text && position < spalten.size() &&
                     datumsspalten.contains(spalten[position]))
                alsZahl(tokens[i]);
        }
    }

    // SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n at the end of the same
    // (sub)query.
    QString topZuLimit() {
        QString aus;
        // There is one pending LIMIT per open bracket; the front entry belongs to the outer
        // statement and is appended at the very end.
        std::vector<QString> offen{QString()}; // pending LIMIT per bracket depth
        for (int i = 0; i < int(tokens.size()); ++i) {
            const Token& t = tokens[i];
            if (t.art == Art::Zeichen && t.text == "(") {
                offen.push_back({});
            } else if (t.art == Art::Zeichen && t.text == ")" && offen.size() > 1) {
                // The pending LIMIT goes in before the closing bracket, so it stays inside its
                // subquery.
                aus += offen.back();
                offen.pop_back();
            } else if (t.art == Art::Zeichen && t.text == ";") {
                aus += offen.back();
                // A semicolon ends a statement: its LIMIT is written before the semicolon and is
                // not carried into the next statement.
                offen.back().clear();
            } else if (ist(t, "TOP")) {
                const int v = vorher(i), n = nachher(i);
                if (v >= 0 && (ist(tokens[v], "SELECT") || ist(tokens[v], "DISTINCT")) && n >= 0 &&
                    tokens[n].art == Art::Zahl) {
                    offen.back() = " LIMIT " + tokens[n].text;
                    // Skips TOP, the blank after it and the number, so SELECT TOP 5 a FROM t comes
                    // out as SELECT  a FROM t LIMIT 5, with two blanks.
                    i = n;
                    continue;
                }
            }
            aus += t.text;
        }
        return aus + offen.front();
    }
};

} // namespace

QString nachSqlite(const QString& Jet, const QSet<QString>& Datumsspalten) {
    return Umschreiber(zerlegen(Jet), Datumsspalten).ergebnis();
}

} // namespace JetDialekt
