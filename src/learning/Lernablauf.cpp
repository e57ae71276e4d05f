/*
 * Drives a learning session in the window: checking and choosing a box, drawing and showing a
 * card, judging the typed answer through clsVergleichen, storing it, taking answers back, saving
 * an edit, letter hints, the clock tick and the refill and maintenance buttons. Every card write
 * goes through Lernschritt and ends as Geschrieben, Verändert or Fehlgeschlagen; Verändert leads
 * to neuLesen, Fehlgeschlagen keeps the screen as it was for another try. gelesen holds what the
 * current card held when read or last written, which the next write of that card must still find.
 * verlauf collects the written answers so the newest can be taken back.
 */
#include "learning/Lernablauf.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Uhr.h"
#include "compare/clsVergleichen.h"
#include "entry/Karteneingabe.h"
#include "entry/Lektionen.h"
#include "learning/Auffuellen.h"
#include "learning/Lernschritt.h"
#include "settings/KarteiEinstellungen.h"

using Dialoge::Antwort;
using Dialoge::Knöpfe;
using Dialoge::Symbol;

namespace {

constexpr int HilfeFüllgrade = 601;
constexpr int HilfeAuffüllen = 110;
// The second text of Los in the counting and syntax runs, where no typed answer is compared.
const QString Irgendwas = QStringLiteral("irgendwas");

Antwort meldung(const QString& Text, Knöpfe Knopf, Symbol Zeichen, int Hilfe = 0) {
    return Dialoge::dienst().Meldung(Text, Knopf, Zeichen, "Paukwerk", Hilfe);
}

QString fach(int Nummer) {
    return QString::number(Nummer);
}

} // namespace

Lernablauf::Lernablauf(LernFenster& Fenster, clsVergleichen& Vergleich)
    : fenster(Fenster), cVergleich(Vergleich),
      buchstabenBeschriftung(Lernschritt::ErsterBuchstabe) {
    // Comparison errors become a message; the destructor removes the connection, so the lambda,
    // which captures this, cannot run after this object is gone.
    fehlerVerbindung = QObject::connect(&cVergleich, &clsVergleichen::Fehler, [this](int Grund) {
        meldung(cVergleich.FehlerMeldung(Grund), Knöpfe::OK, Symbol::Ausruf);
    });
}

Lernablauf::~Lernablauf() {
    QObject::disconnect(fehlerVerbindung);
}

// Looked up on every call, so a changed direction or box size takes effect at the next step.
KarteiEinstellungen& Lernablauf::einstellungen() {
    return Einstellungen::Aktuell();
}

int Lernablauf::richtung() {
    return einstellungen().Lernrichtung;
}

void Lernablauf::stoppen() {
    fenster.ModusSetzen(0, ModusStopp);
}

bool Lernablauf::bestätigt(const QString& Frage) {
    return meldung(Frage, Knöpfe::JaNein, Symbol::Ausruf, HilfeFüllgrade) == Antwort::Ja;
}

// Only a box that passes FachPrüfen switches to learning; its first card is drawn as a first call,
// so the 12-hour warnings are asked again.
void Lernablauf::FachGewählt(int Fach) {
    if (!FachPrüfen(Fach))
        return;
    fenster.ModusSetzen(Fach, ModusLernen);
    NächsteKarteikarte(Fach, true);
}

bool Lernablauf::FachPrüfen(int Fach) {
    const KarteiEinstellungen& e = einstellungen();
    clsDatenbank& db = cDBPW();
    const QString abfrage = LernkartenAbfrage(richtung());
    const qint32 anzahl = db.SelectCount(abfrage, "Fach= " + fach(Fach));
    // A failed count has been reported; calling the box empty would only mislead.
    const bool gezählt = !db.AktionFehlgeschlagen();
    fenster.Statustext(Fachstand::FachStatusText(Fach, anzahl));

    // A green or dark green button means enough cards are ready, so no question is asked.
    const quint32 farbe = fenster.FachknopfFarbe(Fach);
    if (farbe == Fachstand::Grün || farbe == Fachstand::Dunkelgrün)
        return true;
    const int größe = e.Fachgröße[Fach];
    if (anzahl > 0) {
        // A box at least full, or fill-level questions switched off, is learned without asking;
        // otherwise the user is asked with the rounded percentage, 10 of 60 naming 17%.
        if (anzahl >= größe || !e.MeldungenFüllgrade)
            return true;
        const int prozent = Fachstand::FüllgradFrageProzent(anzahl, größe);
        if (bestätigt(Fachstand::FüllgradFrage(FachName(Fach), anzahl, prozent)))
            return true;
    } else if (gezählt) {
        fenster.Statustext(Fachstand::FachLeerStatus(FachName(Fach)));
        const qint32 wartend = db.SelectCount(abfrage, "Fach = 0");
        const int menge = Fachstand::Auffüllmenge(e);
        // A refill is offered only for box 1 and only when a full load waits in the input box;
        // otherwise the empty message follows when fill-level messages are on.
        if (Fach == 1 && wartend >= menge &&
            meldung(Fachstand::AuffüllAngebot(menge), Knöpfe::JaNein, Symbol::Ausruf,
                    HilfeAuffüllen) == Antwort::Ja) {
            // A refill that failed has been reported; the box is still empty.
            if (Fach1AuffüllenMit(menge))
                return true;
        } else if (e.MeldungenFüllgrade)
            meldung(Fachstand::FachLeerMeldung(FachName(Fach)), Knöpfe::OK, Symbol::Ausruf);
    }
    // Every path that does not start learning releases the pressed box button.
    fenster.FachknopfLösen(Fach);
    return false;
}

void Lernablauf::NächsteKarteikarte(int Fach, bool ErsterAufruf) {
    const KarteiEinstellungen& e = einstellungen();
    clsDatenbank& db = cDBPW();
    // A new run asks the 12-hour warnings again.
    if (ErsterAufruf)
        WarnungenBestätigt = false;
    neueKarteVorbereiten();

    // An empty box ends learning; the cheer comes only when the count did not fail.
    if (db.SelectCount(LernkartenAbfrage(richtung()), "Fach = " + fach(Fach)) < 1) {
        const bool gezählt = !db.AktionFehlgeschlagen();
        stoppen();
        if (gezählt && e.MeldungenFüllgrade)
            meldung(Lernschritt::HurraMeldung(FachName(Fach)), Knöpfe::OK, Symbol::Information);
        return;
    }

    std::optional<Lernschritt::GeleseneKarte> karte =
        Lernschritt::KarteZiehen(db, richtung(), Fach);
    if (!karte) {
        // A failed read has been reported by the connection; only a read that found no card gets
        // this message.
        if (!db.AktionFehlgeschlagen())
            meldung("Die nächste Karteikarte aus dem " + FachName(Fach) +
                        " konnte nicht gelesen werden.",
                    Knöpfe::OK, Symbol::Stopp);
        return;
    }
    karteZeigen(*karte);

    // Once a warning has been confirmed, no more warnings are asked until the next first call.
    if (!WarnungenBestätigt && e.MeldungenFüllgrade)
        WarnungenBestätigt = zwölfStundenWarnungen(karte->Karte);

    // At the end of a unit the user sees its time and counts, then the counters restart and
    // verlauf moves to a new unit, so answers from before are no longer uncounted when taken back.
    if (Lernschritt::PauseFällig(LernzeitWerte.Gelernt(), LernzeitWerte.LerneinheitSekunden, e)) {
        meldung(Lernschritt::PauseMeldung(LernzeitWerte.LerneinheitSekunden,
                                          LernzeitWerte.LerneinheitRichtig,
                                          LernzeitWerte.LerneinheitFalsch),
                Knöpfe::OK, Symbol::Information);
        LerneinheitenzählerZurücksetzen();
    }
}

void Lernablauf::neueKarteVorbereiten() {
    // Every new card starts its thinking time and letter hint from the beginning.
    BedenkzeitTakte = 0;
    buchstabenBeschriftung = Lernschritt::ErsterBuchstabe;
    fenster.ErsterBuchstabeBeschriften(buchstabenBeschriftung);
    fenster.Statustext(
        Lernschritt::LerneinheitStatus(einstellungen().VokabelnAmStück, LernzeitWerte.Gelernt()));
}

// The card becomes the current one: its question shown, the expected answer and its number of
// solution words ready.
void Lernablauf::karteZeigen(Lernschritt::GeleseneKarte Gelesen) {
    KarteikartenSatz& Karte = Gelesen.Karte;
    Karte.LektionenNr = qint16(LektionNr(Karte.Lektion));
    // What the next write of this card must find in the file.
    gelesen = Gelesen.Stand;
    fenster.Karteikarte() = Karte;
    lösung = Lernschritt::Lösung(Karte, richtung());
    fenster.KarteZeigen(Lernschritt::Frage(Karte, richtung()), lösung);
    fenster.LösungswörterAnzeigen({});

    // The counting run gives the number of solution words; when Los fails the words field stays
    // empty.
    cVergleich.setVergleichsModus(clsVergleichen::ModusZählen);
    if (cVergleich.Los(lösung, Irgendwas))
        fenster.LösungswörterAnzeigen(Lernschritt::LösungswörterText(cVergleich.LösungsWörter()));
}

// True when the user confirmed a warning. A "Ja" to the first warning confirms the run, so the
// second one is not asked for the same card.
bool Lernablauf::zwölfStundenWarnungen(const KarteikartenSatz& Karte) {
    const QDateTime jetzt = Uhr::jetzt();
    // First the warning about a recently entered card, then about a recently learned one; a "Nein"
    // stops learning, and the second check runs only while still in learning mode, so it is
    // skipped after that stop.
    if (Lernschritt::ErstKürzlichEingegeben(Karte, jetzt)) {
        if (bestätigt(Lernschritt::WarnungEingegeben(Karte.Fach)))
            return true;
        stoppen();
    }
    if (fenster.Modus() == ModusLernen && Lernschritt::ErstKürzlichGelernt(Karte, jetzt)) {
        if (bestätigt(Lernschritt::WarnungGelernt(Karte.Fach)))
            return true;
        stoppen();
    }
    return false;
}

void Lernablauf::AntwortBeurteilen() {
    const KarteiEinstellungen& e = einstellungen();
    // The options are set anew before every judging, as the counting and syntax runs switch the
    // mode of the same clsVergleichen.
    cVergleich.setGrossKleinschreibung(e.GroßKleinschreibung);
    cVergleich.setVergleichsModus(clsVergleichen::ModusBeurteilen);
    cVergleich.setAkzenteNichtBeachten(e.AkzenteNichtBeachten);
    cVergleich.setTippfehlerVerzeihen(e.TippfehlerVerzeihen);
    cVergleich.AlternativModi(e.AlleAlternativenBeantworten, e.AlternativenInProzent,
                              e.AlternativenBegrenzen ? 1 : 0);
    // When Los fails nothing is judged or written; only the buttons are refreshed.
    if (cVergleich.Los(lösung, fenster.Feldtext(1))) {
        const bool richtig = cVergleich.Richtig();
        KarteikartenSatz& karte = fenster.Karteikarte();
        // The copy lets the window's card be put back when the answer is not written.
        const KarteikartenSatz vorher = karte;
        const qint16 fach = Lernschritt::Bewerten(karte, richtig);
        // neu is the card's state after the answer, built from gelesen, the new box and the
        // moment.
        const Kartenstand neu = Lernschritt::NachDerAntwort(gelesen, karte, fach, Uhr::jetzt());
        const Kartenschreiben ergebnis =
            Lernschritt::AntwortSpeichern(cDBPW(), richtung(), karte.Nr, gelesen, neu);
        if (ergebnis != Kartenschreiben::Geschrieben) {
            // The card did not move: no verdict, no count.
            karte = vorher;
            if (ergebnis == Kartenschreiben::Verändert)
                neuLesen(karte.Fach);
            else // the card stays for another try
                meldung(Lernschritt::NichtGespeichert, Knöpfe::OK, Symbol::Ausruf);
            return;
        }
        // The box the answer moved the card to, named later in the save message of an edit.
        neuesFach = fach;
        if (richtig)
            ++LernzeitWerte.LerneinheitRichtig;
        else
            ++LernzeitWerte.LerneinheitFalsch;
        // Only a written answer enters verlauf and the counters, and gelesen becomes what was
        // written, so the next write of this card, an edit or a take-back, expects exactly that.
        verlauf.Merken(karte.Nr, richtung(), gelesen, neu, richtig);
        gelesen = neu;
        rücknahmeFreigeben();
        using Lernschritt::Antwortwahl;
        const Antwortwahl wahl =
            fenster.AntwortAnzeigen(karte, richtig, cVergleich.Erklärung(), lösung);
        if (wahl == Antwortwahl::Bearbeiten)
            fenster.ModusSetzen(0, ModusBearbeiten);
        // Taken back, the card is asked again; a take-back that could not be written goes on
        // like "Weiter".
        const bool zurückgenommen = wahl == Antwortwahl::Widerrufen && zurücknehmen();
        // In edit mode the fields get the card's sides; otherwise the next card comes from the box
        // the answer moved this card to.
        if (!zurückgenommen && fenster.Modus() == ModusBearbeiten) {
            // Direction 1 puts the native word in field 0; direction 0 swaps the fields.
            const int mutterFeld = richtung() == 1 ? 0 : 1;
            fenster.FeldSetzen(mutterFeld, karte.Mutterwort);
            fenster.FeldSetzen(1 - mutterFeld, karte.Fremdwort);
        } else if (!zurückgenommen) {
            NächsteKarteikarte(karte.Fach, false);
        }
    }
    // The buttons are refreshed after every judging, written or not.
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

void Lernablauf::AntwortZurücknehmen() {
    zurücknehmen();
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

bool Lernablauf::KannZurücknehmen() const {
    // Taking back is possible only in learning mode with an answer on the list.
    return fenster.Modus() == ModusLernen && !verlauf.Leer();
}

void Lernablauf::ModusGewechselt() {
    // Locking or stopping ends the session; in other modes, such as editing, the list stays,
    // though KannZurücknehmen keeps the button off outside learning mode.
    if (fenster.Modus() == ModusGesperrt || fenster.Modus() == ModusStopp)
        verlauf.Beenden();
    rücknahmeFreigeben();
}

void Lernablauf::rücknahmeFreigeben() {
    fenster.RücknahmeFreigeben(KannZurücknehmen());
}

// The card goes back to where the answer found it, the unit's counters and panels follow, and
// the card is asked again.
bool Lernablauf::zurücknehmen() {
    if (!KannZurücknehmen())
        return false;
    Antwortverlauf::Antwort antwort;
    switch (verlauf.Zurücknehmen(cDBPW(), LernzeitWerte, antwort)) {
    case Kartenschreiben::Fehlgeschlagen:
        meldung(NichtZurückgenommen, Knöpfe::OK, Symbol::Ausruf);
        return false;
    case Kartenschreiben::Verändert:
        // The answer stays; the card on screen is left alone, its own write checks it.
        meldung(KarteVerändertMeldung, Knöpfe::OK, Symbol::Ausruf);
        // The answer has left the list, so the button state can have changed.
        rücknahmeFreigeben();
        return false;
    case Kartenschreiben::Geschrieben:
        break;
    }
    rücknahmeFreigeben();
    // The counters can have dropped, so the panel is shown again.
    LernzeitAnzeigen();
    neueKarteVorbereiten();
    // The card is read again by its number and the answer's direction and asked again; if it
    // cannot be read, the next card comes from the box it was in before the answer.
    if (std::optional<Lernschritt::GeleseneKarte> karte =
            Lernschritt::KarteLesen(cDBPW(), antwort.Richtung, antwort.Nr))
        karteZeigen(*karte);
    else
        NächsteKarteikarte(antwort.Vorher.Fach.toInt(), false);
    return true;
}

void Lernablauf::BearbeitungSpeichern() {
    // Both edited sides must pass the syntax check; the first field that fails gets the focus and
    // nothing is saved.
    cVergleich.setVergleichsModus(clsVergleichen::ModusSyntax);
    for (int feld : {0, 1}) {
        if (!cVergleich.Los(fenster.Feldtext(feld), Irgendwas)) {
            fenster.FeldFokus(feld);
            return;
        }
    }
    const int mutterFeld = richtung() == 1 ? 0 : 1;
    const int fachNummer = fenster.Karteikarte().Fach;
    switch (Lernschritt::BearbeitungSpeichern(cDBPW(), richtung(), fenster.Karteikarte().Nr,
                                              gelesen, fenster.Feldtext(mutterFeld),
                                              fenster.Feldtext(1 - mutterFeld))) {
    case Kartenschreiben::Fehlgeschlagen:
        // Reported; the edit stays for another try instead of being dropped under a
        // "gespeichert".
        return;
    case Kartenschreiben::Verändert:
        // Learning mode is set before neuLesen, so the card drawn again is asked in learning mode.
        fenster.ModusSetzen(fachNummer, ModusLernen);
        neuLesen(fachNummer);
        return;
    case Kartenschreiben::Geschrieben:
        break;
    }
    fenster.ModusSetzen(fachNummer, ModusLernen);
    NächsteKarteikarte(fachNummer, false);
    fenster.Statustext(Karteneingabe::SpeicherMeldung(neuesFach));
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

// Another running copy changed the card since it was read: nothing was written, the user is
// told, and the box's card and the counts are read again as the file holds them now.
void Lernablauf::neuLesen(int Fach) {
    meldung(KarteVerändertMeldung, Knöpfe::OK, Symbol::Ausruf);
    NächsteKarteikarte(Fach, false);
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

void Lernablauf::ErstenBuchstabenZeigen() {
    // While the label still contains "Ersten", as after neueKarteVorbereiten, the hint starts
    // again at position 1.
    if (buchstabenBeschriftung.contains("Ersten", Qt::CaseInsensitive))
        HilfeBuchstabenPosition = 1;
    const Lernschritt::Buchstabenhilfe hilfe = Lernschritt::BuchstabenZeigen(
        einstellungen().HilfeBuchstaben, HilfeBuchstabenPosition, lösung);
    if (hilfe.Geändert)
        fenster.AntwortfeldSetzen(hilfe.Text, hilfe.Anfang, hilfe.Länge);
    // The position advances up to the solution's length; at that length the user is told instead
    // that the last letter has been shown.
    if (HilfeBuchstabenPosition < lösung.size())
        ++HilfeBuchstabenPosition;
    else
        meldung(Lernschritt::LetzterBuchstabe, Knöpfe::OK, Symbol::Information);
    buchstabenBeschriftung = Lernschritt::BuchstabenBeschriftung(HilfeBuchstabenPosition);
    fenster.ErsterBuchstabeBeschriften(buchstabenBeschriftung);
}

void Lernablauf::Takt() {
    // Learning time and thinking time run only in learning mode while the window takes input.
    if (fenster.Modus() == ModusLernen && fenster.NimmtEingabenAn()) {
        LernzeitWerte.Takt();
        if (Lernschritt::BedenkzeitAbgelaufen(BedenkzeitTakte)) {
            Dialoge::dienst().Meldung(Lernschritt::BedenkzeitMeldung, Knöpfe::OK, Symbol::Ausruf,
                                      Lernschritt::BedenkzeitTitel);
            ++BedenkzeitTakte;
        }
        ++BedenkzeitTakte;
    }
    // The panel is redrawn on every tick, in learning mode or not.
    LernzeitAnzeigen();
}

void Lernablauf::LernzeitAnzeigen() {
    fenster.LernzeitAnzeigen(LernzeitWerte.HeuteText(), LernzeitWerte.EinheitText(),
                             LernzeitWerte.LerneinheitRichtig, LernzeitWerte.LerneinheitFalsch);
}

void Lernablauf::LerneinheitenzählerZurücksetzen() {
    // The counters restart with today's date before verlauf moves to a new unit, so answers of the
    // ended unit stay counted when taken back.
    LernzeitWerte.Zurücksetzen(cDBPW(), Uhr::jetzt().date());
    verlauf.EinheitBeendet();
    LernzeitAnzeigen();
}

void Lernablauf::Fach1Auffüllen() {
    const int größe = einstellungen().Fachgröße[1];
    clsDatenbank& db = cDBPW();
    const QString abfrage = LernkartenAbfrage(richtung());
    const qint32 wartend = db.SelectCount(abfrage, "Fach = 0");
    const qint32 gefüllt = db.SelectCount(abfrage, "Fach = 1");
    // With size 60, 25 cards in box 1 and 100 waiting, 35 are offered; with only 10 waiting, 10.
    const int anzahl = Auffüllen::Vorschlag(wartend, gefüllt, größe);
    // A full box 1 is checked first, so waiting cards are not offered then.
    if (gefüllt >= größe)
        meldung(Auffüllen::VollGenug, Knöpfe::OK, Symbol::Information);
    else if (wartend > 0) {
        if (meldung(Auffüllen::Frage(anzahl), Knöpfe::JaNein, Symbol::Ausruf, HilfeAuffüllen) ==
            Antwort::Ja)
            Fach1AuffüllenMit(anzahl);
    } else
        meldung(Auffüllen::EingabefachLeer, Knöpfe::OK, Symbol::Ausruf);
}

bool Lernablauf::Fach1AuffüllenMit(int Anzahl) {
    const bool aufgefüllt = Auffüllen::Fach1AuffüllenMit(cDBPW(), richtung(), Anzahl);
    // The buttons are refreshed whether or not cards were moved.
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
    return aufgefüllt;
}

void Lernablauf::WartungPlusEins() {
    Auffüllen::PlusEins(cDBPW(), richtung());
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

void Lernablauf::WartungLeeren() {
    Auffüllen::Leeren(cDBPW(), richtung());
    fenster.FachknopfFarbenUndFachLabelsAktualisieren(false);
}

Fachstand::Neuzählung Lernablauf::Zählen(bool Statistik) const {
    // Counts for the current direction at the moment Uhr gives now.
    return Fachstand::Zählen(cDBPW(), richtung(), einstellungen(), Uhr::jetzt(), Statistik);
}
