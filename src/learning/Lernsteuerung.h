#pragma once

#include "learning/Lernablauf.h"

#include <QObject>

class frmPaukwerk;
class QLineEdit;

// Learning in the main window: connects the box buttons, the learning menu items, the text
// fields, the half-second timer and the maintenance panel to the learning engine, and shows
// what the engine decides in the window's controls.
class Lernsteuerung : public QObject, public LernFenster {
    Q_OBJECT
public:
    explicit Lernsteuerung(frmPaukwerk& Fenster);

    Lernablauf& Ablauf() { return ablauf; }
    // The hidden texts of the two fields: the question and the expected answer.
    QString VerborgenerText(int Feld) const { return verborgen[Feld]; }

    // LernFenster
    int Modus() const override;
    KarteikartenSatz& Karteikarte() override;
    void ModusSetzen(int Fach, int NeuerModus) override;
    bool NimmtEingabenAn() const override;
    void Statustext(const QString& Text) override;
    quint32 FachknopfFarbe(int Fach) const override;
    void FachknopfLösen(int Fach) override;
    void FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung) override;
    void KarteZeigen(const QString& Frage, const QString& Lösung) override;
    void LösungswörterAnzeigen(const QString& Text) override;
    QString Feldtext(int Feld) const override;
    void FeldSetzen(int Feld, const QString& Text) override;
    void FeldFokus(int Feld) override;
    void AntwortfeldSetzen(const QString& Text, int Anfang, int Länge) override;
    void ErsterBuchstabeBeschriften(const QString& Beschriftung) override;
    Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz& Karte, bool Richtig,
                                             const QString& Erklärung,
                                             const QString& Lösung) override;
    void LernzeitAnzeigen(const QString& Heute, const QString& Einheit, int Richtig,
                          int Falsch) override;
    void RücknahmeFreigeben(bool Möglich) override;

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void Takt();
    void Blinkschritt();
    void WartungAufbauen();

    frmPaukwerk& f;
    Lernablauf ablauf;
    QString verborgen[2];
};
