#pragma once

#include "common/basAllgemein.h"
#include "learning/Kartenstand.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class clsDatenbank;
struct KarteiEinstellungen;

// One learning step: drawing a card, judging the answer, moving the card, the letter hint and
// the texts that go with them.
namespace Lernschritt {

// A card as the learning query shows it (LektionenNr not yet set), with its stored values as
// read, which a write of the card must still find.
struct GeleseneKarte {
    KarteikartenSatz Karte;
    Kartenstand Stand;
};
// The card of the box learned longest ago (the lowest Nr among equal dates); empty when the
// statement failed (already reported) or found no card.
std::optional<GeleseneKarte> KarteZiehen(clsDatenbank& Db, int Richtung, int Fach);
// The card with that Nr; empty when the statement failed (already reported) or the card is not
// there.
std::optional<GeleseneKarte> KarteLesen(clsDatenbank& Db, int Richtung, qint32 Nr);

// Direction » asks the mother-tongue side and expects the foreign side, « the reverse.
QString Frage(const KarteikartenSatz& Karte, int Richtung);
QString Lösung(const KarteikartenSatz& Karte, int Richtung);

QString LerneinheitStatus(int Einheit, int Gelernt);
QString HurraMeldung(const QString& Fachname);
// Empty for a single solution word.
QString LösungswörterText(int Anzahl);

// The 12-hour warnings: entered or learned later than 12 hours before Jetzt.
bool ErstKürzlichEingegeben(const KarteikartenSatz& Karte, const QDateTime& Jetzt);
bool ErstKürzlichGelernt(const KarteikartenSatz& Karte, const QDateTime& Jetzt);
QString WarnungEingegeben(int Fach);
QString WarnungGelernt(int Fach);

// The pacing message is due after a whole learning unit or after too many minutes.
bool PauseFällig(int Gelernt, double Sekunden, const KarteiEinstellungen& E);
QString PauseMeldung(double Sekunden, int Richtig, int Falsch);

// Applies the verdict to the card's counters and returns the box it goes to: one up when
// right (5 to the lexicon), back to 1 when wrong. Wrong answers count only once the card has
// been answered at all.
qint16 Bewerten(KarteikartenSatz& Karte, bool Richtig);
// The card's values after the answer: box NeuesFach, the moment Jetzt, Karte's counters.
Kartenstand NachDerAntwort(const Kartenstand& Gelesen, const KarteikartenSatz& Karte,
                           qint16 NeuesFach, const QDateTime& Jetzt);
// Writes the box, moment and counters of Neu when the card still holds Gelesen, sides included.
Kartenschreiben AntwortSpeichern(clsDatenbank& Db, int Richtung, qint32 Nr,
                                 const Kartenstand& Gelesen, const Kartenstand& Neu);
inline const QString NichtGespeichert = QStringLiteral(
    "Die Antwort wurde nicht gespeichert und nicht gezählt; die Karteikarte liegt noch im "
    "selben Fach. Mit Enter kann sie noch einmal beantwortet werden.");
// What the user chose in the answer window (Widerrufen: Ctrl+Z, take the answer back).
enum class Antwortwahl { Weiter, Bearbeiten, Widerrufen };
// Stores the edited sides (blanks trimmed) when the card still holds Gelesen.
Kartenschreiben BearbeitungSpeichern(clsDatenbank& Db, int Richtung, qint32 Nr,
                                     const Kartenstand& Gelesen, const QString& Mutterwort,
                                     const QString& Fremdwort);

// The first-letter hint for position Position (from 1) of the expected answer in style Stil
// ("Hilfe Buchstaben"): the answer field's new text and selection.
struct Buchstabenhilfe {
    bool Geändert = false;
    QString Text;
    int Anfang = 0;
    int Länge = 0;
    bool operator==(const Buchstabenhilfe&) const = default;
};
Buchstabenhilfe BuchstabenZeigen(int Stil, int Position, const QString& Lösung);
inline const QString ErsterBuchstabe = QStringLiteral("Ersten Buchstaben an&zeigen");
QString BuchstabenBeschriftung(int Position);
inline const QString LetzterBuchstabe =
    QStringLiteral("So, das war jetzt aber auch der letzte Buchstabe");

// One minute (120 half-second ticks) without a key since the card was shown.
bool BedenkzeitAbgelaufen(qint32 Takte);
inline const QString BedenkzeitMeldung = QStringLiteral(
    "Solange diese Meldung angezeigt wird, bleibt die Stoppuhr für die Lernzeit stehen.");
inline const QString BedenkzeitTitel =
    QStringLiteral("Die Bedenkzeit von einer Minute ist abgelaufen");

} // namespace Lernschritt
