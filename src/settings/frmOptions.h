#pragma once

#include "settings/KarteiEinstellungen.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTimeEdit;

// The options of the open card file in six tabs, with a preview of the answer window and the
// two resets (the options, the card file). Works on the settings in memory; only "OK" writes
// them to the store. Modal.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Tab numbers as the main window's commands name them, from 1.
    enum Tab {
        TabAllgemein = 1,
        TabFachgroessen,
        TabLernpausen,
        TabMeldungen,
        TabLernen,
        TabAussehen
    };

    // Shows the dialog modally on that tab, owned by Besitzer.
    static void Anzeigen(QWidget* Besitzer, int Tab = TabAllgemein);
    explicit frmOptions(QWidget* Besitzer = nullptr, int Tab = TabAllgemein);

    // Controls, by the names of the window's design (also their object names).
    QTabWidget* tbsOptions() const { return m_tbsOptions; }
    QTabBar* tbsAntwortfenster() const { return m_tbsAntwortfenster; }
    QLabel* picVorschau() const { return m_picVorschau; }
    QPushButton* cmdAbbrechen() const { return m_cmdAbbrechen; }

    // Writes every control's setting to the store and closes ("OK").
    void OK();
    // "Optionen zurücksetzen...": after the user agrees, every per-file option is its default.
    void OptionenZurücksetzen();

protected:
    void done(int Ergebnis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    QWidget* AllgemeinAufbauen();
    QWidget* SicherungenAufbauen(QWidget* Seite);
    // The program-wide reminder on the first tab: stored and put into the desktop's autostart
    // on "OK", for every card file alike.
    QWidget* ErinnerungAufbauen(QWidget* Seite);
    void ErinnerungSchreiben();
    QWidget* FachgrößenAufbauen();
    QWidget* LernpausenAufbauen();
    QWidget* MeldungenAufbauen();
    QWidget* LernenAufbauen();
    QWidget* AussehenAufbauen();
    void ReaktionenVerbinden();
    void Füllen();
    void Schreiben();

    void ThemengebietGewählt(int Position);
    void LayoutGewählt(int Seite);
    // The identifier of the layout list's entry; empty for the desktop's own layout.
    QString GewählteKennung(int Seite) const;
    void Fach1Geändert(const QString& Text);
    void AnzeigenGeändert(int Index);
    void AntwortSchließenGeklickt(int Index);
    void ZahlPrüfen(QLineEdit* Feld, int Regel);
    void BildWählen();
    void FarbeWählen(bool Schrift);
    void VorschauZeichnen();
    void VollständigeVorschau();
    void PWDateiZurücksetzen();
    bool richtigGewählt() const;

    QTabWidget* m_tbsOptions = nullptr;
    QGroupBox* fraThema = nullptr;
    QComboBox* cboThemengebiet = nullptr;
    std::array<QComboBox*, 2> cboTastaturLayout{};
    std::array<bool, 2> layoutGewählt{};
    // The language each side is read in; the first entry takes it from the side's name.
    std::array<QComboBox*, 2> cboVorlesen{};
    QSpinBox* spnAnzahlSicherungen = nullptr;
    QGroupBox* fraMuttersprache = nullptr;
    QLineEdit* txtMuttersprache = nullptr;
    QCheckBox* chkStdEingabeLektion = nullptr;
    QCheckBox* chkBackup = nullptr;
    QPushButton* cmdPWDateiReset = nullptr;
    QCheckBox* chkErinnern = nullptr;
    QTimeEdit* dtpErinnerung = nullptr;
    std::array<QLineEdit*, 6> txtFachgröße{};
    QLineEdit* txtLerneinheit = nullptr;
    std::array<QLineEdit*, 6> txtRuhezeit{};
    QCheckBox* chkMinutenAmStück = nullptr;
    QLineEdit* txtMinutenAmStück = nullptr;
    QCheckBox* chkMeldungVokabelnAmStück = nullptr;
    QLineEdit* txtVokabelnAmStück = nullptr;
    QCheckBox* chkBlinklichter = nullptr;
    QLineEdit* txtFüllgradBlinken = nullptr;
    QCheckBox* chkFüllgradeMindestpausenzeiten = nullptr;
    QCheckBox* chkEingabeHinweise = nullptr;
    std::array<QCheckBox*, 2> chkAntwortSchließen{};
    std::array<QLineEdit*, 2> txtAnzeigen{};
    QRadioButton* optAlleAlternativenBeantworten = nullptr;
    QRadioButton* optMindestens = nullptr;
    QComboBox* cboAlternativenProzent = nullptr;
    QCheckBox* chkAlternativenBegrenzen = nullptr;
    QCheckBox* chkGroßKleinschreibung = nullptr;
    QCheckBox* chkAkzenteNichtBeachten = nullptr;
    QCheckBox* chkTippfehlerVerzeihen = nullptr;
    QCheckBox* chkAntwortVorlesen = nullptr;
    QComboBox* cboHilfeBuchstaben = nullptr;
    QComboBox* cboSchriftgröße = nullptr;
    QCheckBox* chkFett = nullptr;
    QTabBar* m_tbsAntwortfenster = nullptr;
    QLabel* m_picVorschau = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    // The settings in memory when the dialog opened; "Abbrechen" puts them back.
    KarteiEinstellungen vorher;
};
