#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// Small helpers every window uses: names of boxes and directions, card information, durations,
// shortened paths and the copy of a card file. The window helpers are in basAllgemeinGui.h.

// One card in memory, as a row of Lernkarten» / Lernkarten« gives it; the main window's
// current card. Richtig = Falsch = -1 means "counters unknown" (KarteikartenInfo leaves the
// counter sentence out).
struct KarteikartenSatz {
    qint32 Nr = 0;
    qint16 Fach = 0;
    QString Mutterwort;
    QString Fremdwort;
    QDateTime Eingabedatum;
    QDateTime LetztesLerndatum;
    qint16 Richtig = 0;
    qint16 Falsch = 0;
    qint16 LektionenNr = 0;
    QString Lektion;
};

// The open card file's name without folder and extension ("Englisch"); the foreign language or
// topic in every caption and the settings section of the file. Empty when no file is open.
QString KarteiName();

// The box's Fachname from the table Fächer of the open card file; empty when the number has no
// row or no file is open. Fächer is read once per card file and kept.
QString FachName(int Fach);
// The Fachnummer of the box with that name (compared as the card file compares text); 0 when
// no row has it, the same as the input box.
qint16 FachNummer(const QString& Fachname);
// Drops the kept box names; the next FachName/FachNummer reads them again. Opening another
// card file does this by itself.
void FachnamenVergessen();

// "Lernkarten»" for direction 1, "Lernkarten«" for 0, empty otherwise.
QString LernkartenAbfrage(int Richtung);
// "»" for direction 1, "«" for 0, empty otherwise.
QString RichtungsZeichen(int Richtung);
// "Deutsch/Englisch", reversed "Englisch/Deutsch"; for a topic file (setting "Themengebiet" of
// Einstellungen::Aktuell()) "Frage/Antwort" or "Antwort/Frage".
QString RichtungsName(const QString& Muttersprache, const QString& Fremdsprache, bool Umgekehrt);

// The multi-line ("\r") text about one card shown by the card information boxes.
QString KarteikartenInfo(const KarteikartenSatz& Karte);
// A duration in days (1.5 is one day and twelve hours) as "26 Stunden und 5 Minuten";
// seconds are dropped, under one minute is "unter einer Minute".
QString DauerText(double Dauer);
// A count as the user reads it, with the German thousands separator: "1.234".
QString Zahltext(qint64 Anzahl);
// Endung, or empty when Anzahl is 1: "Tag" + Mehrzahl("en", n).
QString Mehrzahl(const QString& Endung, qint64 Anzahl);
// A path for a menu: longer than Schwelle gives its first Behalten characters + "..." + the
// part from its last "/" on; a path inside the card folder (~/Paukwerk) gives the part after
// it; with Ende > 0 the result is cut to Ende characters + "...".
QString PfadKürzen(const QString& Pfad, int Schwelle, int Behalten, int Ende = 0);

// Removes the folders in Ort whose names match Muster, that belong to the user and were last
// changed more than an hour ago: copies handed to another program, which has read them by now.
void AlteOrdnerEntfernen(const QString& Ort, const QString& Muster);

// What a helper program that ended with Ergebnis (not 0) tells: "<Programm> meldet Fehler
// <Ergebnis>" and the last line it wrote to its error output.
QString ProgrammFehler(const QString& Programm, int Ergebnis, const QByteArray& Fehlerausgabe);

// Copies one file onto Ziel, replacing it. With dialogs a progress display runs and an
// existing Ziel is replaced only after the user agrees; without, the copy is silent. The target
// is written completely or not at all. False when the user aborted (or declined to replace)
// and when the copy failed; a failure is reported in a message box.
bool DateiKopieren(const QString& Quelle, const QString& Ziel, bool MitDialogen);

// The progress display of DateiKopieren with dialogs. The GUI installs one (QProgressDialog);
// without it copies run without a display.
class KopierAnzeige {
public:
    virtual ~KopierAnzeige() = default;
    // Bytes copied so far; false when the user aborted.
    virtual bool Fortschritt(qint64 Kopiert, qint64 Gesamt) = 0;
};
using KopierAnzeigeErzeugen =
    std::function<std::unique_ptr<KopierAnzeige>(const QString& Quelle, const QString& Ziel)>;
void setKopierAnzeige(KopierAnzeigeErzeugen Erzeugen);
