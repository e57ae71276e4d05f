/*
 * Builds and runs the card-file statements behind entering a card. It asks the first-use questions
 * about the input lesson and the entry hint, checks both sides for syntax through clsVergleichen,
 * and searches for cards with similar sides, asking the user about each one before the insert. It
 * also builds the status texts shown after a card is stored or taken back. Statements are put
 * together as strings, with single quotes doubled by sqlText, and run on cDBPW(). Speichern calls
 * ÄhnlicheKartenSql, ÄhnlicheKarteFrage and EinfügenSql in that order, while SpeicherMeldung and
 * ZurückholMeldungText feed the status bar.
 */
#include "entry/Karteneingabe.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Sanduhr.h"
#include "common/basAllgemein.h"
#include "compare/clsVergleichen.h"
#include "entry/Lektionen.h"
#include "settings/KarteiEinstellungen.h"

namespace Karteneingabe {

namespace {

// Passed as the second text of both Los calls in seiteGültig; only the side under test varies
// between calls.
const QString Platzhalter = QStringLiteral("irgendwas");

// Doubles each single quote so the text can stand inside a quoted SQL literal, e.g. O'Neil becomes
// O''Neil; the caller adds the enclosing quotes.
QString sqlText(QString Text) {
    return Text.replace('\'', "''");
}

// A LIKE pattern that finds the text as it stands; "\" escapes the wildcards and itself.
QString enthältMuster(const QString& Text) {
    QString muster;
    // Each wildcard and backslash gets a backslash in front: 50%_a becomes 50\%\_a, and the result
    // is '%50\%\_a%' ESCAPE '\', a contains-match on the literal text.
    for (const QChar c : Text) {
        if (c == '%' || c == '_' || c == '\\')
            muster += '\\';
        muster += c;
    }
    return "'%" + sqlText(muster) + "%' ESCAPE '\\'";
}

// Removes trailing blanks only, not tabs or line breaks, so a text cut before "..." leaves no gap
// in front of the dots.
QString ohneEndLeerzeichen(QString Text) {
    while (Text.endsWith(' '))
        Text.chop(1);
    return Text;
}

// The comparison trims only blanks, but a side is stored trimmed of all white space: a side
// of pasted tabs alone would pass and be stored empty. The second check runs only after the
// first passed, so the reason is reported once.
bool seiteGültig(clsVergleichen& Vergleich, const QString& Seite) {
    return Vergleich.Los(Seite, Platzhalter) && Vergleich.Los(Seite.trimmed(), Platzhalter);
}

} // namespace

// The setting becomes 0 in memory only; it is written to the card file's settings only when the
// user answers No and it becomes 100.
void EingabeLektionErstmalsKlären() {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    if (e.StandardEingabeLektion != -1)
        return;
    e.StandardEingabeLektion = 0;
    // Cards with LektionenNr above 100 show that the file already uses lessons, so the question is
    // skipped and 0 stays.
    if (cDBPW().SelectCount("Karteikarten", "LektionenNr > 100") != 0)
        return;
    const QString frage =
        "Sollen die eingegebenen Karteikarten in Lektionen getrennt werden?\rEs besteht auch "
        "später noch die Möglichkeit die schon eingegebenen Karteikarten in Lektionen zu "
        "trennen.\r\rJetzt in Lektionen Eingeben?";
    if (Dialoge::dienst().Meldung(frage, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Ausruf,
                                  "Paukwerk", 107) == Dialoge::Antwort::Nein) {
        e.StandardEingabeLektion = 100;
        e.Schreiben(KarteiName(), "Standard Eingabe-Lektion");
    }
}

void EingabeHinweisZeigen() {
    KarteiEinstellungen& e = Einstellungen::Aktuell();
    if (!e.HinweiseBeimEingeben)
        return;
    const QString hinweis =
        "Beim Beschriften (Eingeben) von Karteikarten können auch mehrere Lösungswörter oder "
        "Alternativen eingegeben werden. Um die Lösungswörter von einander zu trennen muss "
        "dazwischen ein Semikolon stehen, damit sie später wieder als Einzellösungen erkannt "
        "werden.\r\rZusätzlich können beliebig viele Erklärungen in (runden) und/oder [eckigen] "
        "Klammern mitgespeichert werden.\rEine Erklärung in Klammern zwischen zwei "
        "Lösungswörtern trennt diese genauso wie ein Semikolon.\r\rDiese Meldung beim nächsten "
        "mal wieder anzeigen?";
    if (Dialoge::dienst().Meldung(hinweis, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Information,
                                  "Paukwerk", 102) == Dialoge::Antwort::Nein) {
        e.HinweiseBeimEingeben = false;
        e.Schreiben(KarteiName(), "Hinweise beim Eingeben");
    }
}

int UngültigeSeite(clsVergleichen& Vergleich, const QString& Oben, const QString& Unten) {
    // The mode is set on the caller's comparison before every check and is not reset afterwards.
    Vergleich.setVergleichsModus(clsVergleichen::ModusSyntax);
    // The upper side is checked first; when it fails, the lower side is not checked, so only one
    // reason is raised.
    if (!seiteGültig(Vergleich, Oben))
        return 0;
    if (!seiteGültig(Vergleich, Unten))
        return 1;
    return -1;
}

// Each side gets its own escaped pattern, and the two are joined by OR, so a card matching on
// either side is returned.
QString ÄhnlicheKartenSql(const QString& Mutterwort, const QString& Fremdwort) {
    return "SELECT * FROM Karteikarten WHERE Mutterwort LIKE " + enthältMuster(Mutterwort) +
           " OR  Fremdwort LIKE " + enthältMuster(Fremdwort);
}

// Both texts are quoted here, while LektionenNr is written as a bare number.
QString EinfügenSql(const QString& Mutterwort, const QString& Fremdwort, int LektionenNr) {
    return "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) VALUES ('" +
           sqlText(Mutterwort) + "', '" + sqlText(Fremdwort) + "', " +
           QString::number(LektionenNr) + ")";
}

Frage ÄhnlicheKarteFrage(const RowSet& Zeile, int Richtung) {
    // Reads the box of direction R from the column "Fach" plus RichtungsZeichen(R), so one row
    // yields the boxes of both directions.
    const auto fach = [&](int R) {
        return qint16(Zeile.value("Fach" + RichtungsZeichen(R)).toInt());
    };
    KarteikartenSatz karte;
    karte.Nr = Zeile.value("Nr").toInt();
    karte.Fach = fach(Richtung);
    karte.Mutterwort = Zeile.value("Mutterwort").toString();
    karte.Fremdwort = Zeile.value("Fremdwort").toString();
    karte.Eingabedatum = Datum::ausZahl(Zeile.value("Eingabedatum").toDouble());
    karte.LetztesLerndatum = Datum::ausZahl(Zeile.value("LetztesLerndatum").toDouble());
    karte.Richtig = karte.Falsch = -1;
    karte.LektionenNr = qint16(Zeile.value("LektionenNr").toInt());
    // The lesson name is looked up by number; a missing lesson leaves it empty in the title.
    karte.Lektion = Lektion(karte.LektionenNr);
    // Richtung ^ 1 flips 0 and 1, so the text names the card's box for this direction and then for
    // the opposite one.
    return {"Der Paukwerk hat gerade eine Karteikarte mit ähnlichem Inhalt in " + karte.Lektion +
                " gefunden.",
            "Die Karteikarte mit der Schlüsselnummer " + QString::number(karte.Nr) +
                " befindet sich, für diese Lernrichtung, im " + FachName(karte.Fach) +
                ". Die selbe Karteikarte befindet sich für die entgegengesetzte Lernrichtung im " +
                FachName(fach(Richtung ^ 1)) + ".\r\r-> " + karte.Mutterwort + "\r-> " +
                karte.Fremdwort + "\r\r" + KarteikartenInfo(karte) +
                "\r\rSoll die gerade beschriftete Karteikarte trotzdem in den Paukwerk eingegeben "
                "werden? (Weitersuchen)"};
}

bool Speichern(const QString& Mutterwort, const QString& Fremdwort, int Richtung, int LektionenNr) {
    // The hourglass stays for the whole call, questions included, until sanduhr goes out of scope.
    const Sanduhr sanduhr;
    // The search and the insert both use the trimmed sides, so a side typed with outer blanks
    // still finds its similar cards.
    const QString m = Mutterwort.trimmed(), f = Fremdwort.trimmed();
    const RowSetPtr ähnliche = cDBPW().Execute(ÄhnlicheKartenSql(m, f));
    // A failed search stores nothing.
    if (!ähnliche)
        return false;
    // Each similar card asks once. Any answer but Yes ends the call without storing, and the
    // insert runs only after the last Yes, or at once when there is no similar card.
    for (; !ähnliche->eof(); ähnliche->moveNext()) {
        const Frage frage = ÄhnlicheKarteFrage(*ähnliche, Richtung);
        if (Dialoge::dienst().Meldung(frage.Text, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage,
                                      frage.Titel) != Dialoge::Antwort::Ja)
            return false;
    }
    // A null row set from Execute counts as a failed insert.
    return cDBPW().Execute(EinfügenSql(m, f, LektionenNr)) != nullptr;
}

QString SpeicherMeldung(int Fach) {
    QString mutterwort, fremdwort;
    // Sorted by last learning date and, among equal dates, by the highest Nr; the first row is the
    // card reported.
    const RowSetPtr letzte = cDBPW().Execute(
        "SELECT TOP 1 Nr, Mutterwort, Fremdwort FROM Karteikarten ORDER BY LetztesLerndatum DESC, "
        "Nr DESC");
    // With no row or a failed query both sides stay empty, and the text still names the box.
    if (letzte && !letzte->eof()) {
        mutterwort = letzte->value("Mutterwort").toString();
        fremdwort = letzte->value("Fremdwort").toString();
    }
    const KarteiEinstellungen& e = Einstellungen::Aktuell();
    return SpeicherMeldungText(mutterwort, fremdwort, e.Themengebiet, e.Muttersprache, KarteiName(),
                               FachName(Fach));
}

std::pair<QString, QString> FürStatusleisteKürzen(QString a, QString b) {
    // m caps a's share at 20 characters when b is cut. Example: with a of 30 and b of 50
    // characters, m is 20 and b becomes its first 20 characters plus "...", 23 in all. Then 30 +
    // 23 > 45, so a becomes its first 22 characters plus "...", 25 in all.
    const qsizetype m = qMin<qsizetype>(a.size(), 20);
    if (b.size() > 35)
        b = ohneEndLeerzeichen(b.left(40 - m)) + "...";
    // The test uses b's length after its cut, so a gives way to b. With a of 10 and b of 50
    // characters, b becomes 30 + 3 = 33 characters, and a stays at 10, 43 in all.
    if (a.size() + b.size() > 45)
        a = ohneEndLeerzeichen(a.left(45 - b.size())) + "...";
    return {a, b};
}

QString SpeicherMeldungText(const QString& Mutterwort, const QString& Fremdwort, bool Themengebiet,
                            const QString& Muttersprache, const QString& KarteiName,
                            const QString& Fachname) {
    const auto [a, b] = FürStatusleisteKürzen(Mutterwort, Fremdwort);
    // For a subject card file the sides are called question and answer instead of being named by
    // the languages Muttersprache and KarteiName.
    if (Themengebiet)
        return "'" + a + "' für die Frage und '" + b + "' für die Antwort wurden im " + Fachname +
               " gespeichert";
    return "'" + a + "' für " + Muttersprache + " und '" + b + "' für " + KarteiName +
           " wurden im " + Fachname + " gespeichert";
}

std::optional<Seiten> LetzteKarteEntfernen() {
    // The highest Nr is taken as the card stored last.
    const RowSetPtr letzte = cDBPW().Execute(
        "SELECT TOP 1 Nr, Mutterwort, Fremdwort FROM Karteikarten ORDER BY Nr DESC");
    if (!letzte || letzte->eof())
        return std::nullopt;
    // The card is deleted by its Nr; the returned sides come from the row fetched before the
    // delete.
    if (!cDBPW().Execute("DELETE FROM Karteikarten WHERE Nr = " +
                         QString::number(letzte->value("Nr").toLongLong())))
        return std::nullopt;
    return Seiten{letzte->value("Mutterwort").toString(), letzte->value("Fremdwort").toString()};
}

QString ZurückholMeldungText(const QString& Oben, const QString& Unten, const QString& Fachname) {
    return "'" + Oben + "' und '" + Unten + "' wurden aus dem " + Fachname + " entfernt";
}

} // namespace Karteneingabe
