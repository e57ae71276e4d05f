#pragma once

#include "common/basAllgemein.h"
#include "learning/Antwortverlauf.h"
#include "learning/Fachstand.h"
#include "learning/Lernschritt.h"
#include "learning/Lernzeit.h"
#include "mainwindow/Modus.h"

#include <QMetaObject>
#include <QString>

class clsDatenbank;
class clsVergleichen;
struct KarteiEinstellungen;

// What the learning engine needs from the main window. The window shows; the engine decides.
class LernFenster {
public:
    virtual ~LernFenster() = default;

    virtual int Modus() const = 0;
    // The current card (the window keeps it; the engine fills it at each draw).
    virtual KarteikartenSatz& Karteikarte() = 0;
    virtual void ModusSetzen(int Fach, int NeuerModus) = 0;
    // False while a modal window or message box is open over the main window, or while a
    // window has disabled it.
    virtual bool NimmtEingabenAn() const = 0;

    // Status panel 1.
    virtual void Statustext(const QString& Text) = 0;
    virtual quint32 FachknopfFarbe(int Fach) const = 0;
    // No box button pressed any more.
    virtual void FachknopfLösen(int Fach) = 0;
    virtual void FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) = 0;

    // The upper field shows Frage; the lower field is emptied and gets the focus. Both texts
    // are also the fields' hidden texts (the lower one is the expected answer).
    virtual void KarteZeigen(const QString& Frage, const QString& Lösung) = 0;
    virtual void LösungswörterAnzeigen(const QString& Text) = 0;
    // The visible text of the upper (0) or lower (1) field.
    virtual QString Feldtext(int Feld) const = 0;
    virtual void FeldSetzen(int Feld, const QString& Text) = 0;
    virtual void FeldFokus(int Feld) = 0;
    // The lower field's text with a selection (Länge 0: only the caret at Anfang).
    virtual void AntwortfeldSetzen(const QString& Text, int Anfang, int Länge) = 0;
    virtual void ErsterBuchstabeBeschriften(const QString& Beschriftung) = 0;

    // The answer window for the judged card; it tells what the user chose there.
    virtual Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                                     const QString& Erklärung,
                                                     const QString& Lösung) = 0;
    // Status panels 2 to 5.
    virtual void LernzeitAnzeigen(const QString& Heute, const QString& Einheit, int Richtig,
                                  int Falsch) = 0;
    // Whether "Antwort zurücknehmen" can be used.
    virtual void RücknahmeFreigeben(bool Möglich) = 0;
};

// The learning engine of the main window: box choice, drawing, judging, editing, the letter
// hint, refilling box 1 and the learning time. It runs on the
// program-wide card file and the per-file settings as RegistryEinlesen loaded them, and shows
// the messages of the comparison object (for every Los, whoever started it).
class Lernablauf {
public:
    Lernablauf(LernFenster& Fenster, clsVergleichen& Vergleich);
    ~Lernablauf();
    Lernablauf(const Lernablauf&) = delete;
    Lernablauf& operator=(const Lernablauf&) = delete;

    // A click on the button of learning box 1..5.
    void FachGewählt(int Fach);
    bool FachPrüfen(int Fach);
    void NächsteKarteikarte(int Fach, bool ErsterAufruf);
    // Enter while learning: judge, move, show the verdict, draw the next card.
    void AntwortBeurteilen();
    // Takes back the newest judged answer of the session and asks its card again.
    void AntwortZurücknehmen();
    // Only while learning, and only answers of the current session.
    bool KannZurücknehmen() const;
    // Called after every mode change: stopping (or closing the card file) ends the session.
    void ModusGewechselt();
    // Enter while editing the current card.
    void BearbeitungSpeichern();
    void ErstenBuchstabenZeigen();
    // A key typed in either text field.
    void TasteGedrückt() { BedenkzeitTakte = 0; }
    // The main window's half-second tick: stopwatch, think-time reminder, status panels.
    void Takt();
    void LerneinheitenzählerZurücksetzen();
    void LernzeitAnzeigen();

    // "Fach 1 auffüllen..." and the refill itself (false when nothing was moved).
    void Fach1Auffüllen();
    bool Fach1AuffüllenMit(int Anzahl);
    void WartungPlusEins();
    void WartungLeeren();

    // Recount for the current direction; the window applies the figures.
    Fachstand::Neuzählung Zählen(bool Statistik) const;

    const Lernzeit& Zeit() const { return LernzeitWerte; }

private:
    LernFenster& fenster;
    clsVergleichen& cVergleich;
    QMetaObject::Connection fehlerVerbindung;

    QString lösung;
    bool WarnungenBestätigt = false;
    qint32 BedenkzeitTakte = 0;
    qint16 neuesFach = 0;
    int HilfeBuchstabenPosition = 1;
    QString buchstabenBeschriftung;
    Lernzeit LernzeitWerte;
    Antwortverlauf verlauf;
    // The current card's stored values as read, and after an answer as written.
    Kartenstand gelesen;

    static KarteiEinstellungen& einstellungen();
    static int richtung();
    bool zwölfStundenWarnungen(const KarteikartenSatz& Karte);
    bool bestätigt(const QString& Frage);
    void stoppen();
    void neueKarteVorbereiten();
    void karteZeigen(Lernschritt::GeleseneKarte Gelesen);
    void neuLesen(int Fach);
    bool zurücknehmen();
    void rücknahmeFreigeben();
};
