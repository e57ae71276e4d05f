#pragma once

#include "common/basAllgemein.h"
#include "mainwindow/Modus.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class QTimer;
class Sprecherknopf;
class StatusPanel;
class Textrahmen;
class clsTastatur;
class clsVergleichen;
class frmLektion;
class Lernsteuerung;
class Karteisperre;

// The main window: the program's start window, which lives as long as the program. Creating it
// runs the whole start-up (it places and shows itself and opens the most recent card file);
// closing it is only allowed in ModusGesperrt and ModusStopp and ends the program.
//
// The code is split by concern: construction and controls (frmPaukwerk.cpp), the menu tree
// (frmPaukwerkMenü.cpp), the modes (frmPaukwerkModus.cpp), start-up, shut-down, keys and the
// small commands (frmPaukwerkStart.cpp), the box buttons (frmPaukwerkFachknöpfe.cpp), the
// lesson dialog (frmPaukwerkLektionen.cpp) and the card files (src/files). Other parts of the
// program connect their work through BefehlAnschließen and FachknopfAnschließen.
class frmPaukwerk : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPaukwerk(const QStringList& Befehlszeile = QCoreApplication::arguments(),
                         QWidget* parent = nullptr);
    ~frmPaukwerk() override;

    // The main window of the running program; nullptr while there is none.
    static frmPaukwerk* Hauptfenster();

    // The current mode (Modi).
    int Modus() const { return modus; }
    // Switches the mode and brings menus, frames, fields, captions and the status bar into
    // line. Fach (0..6) names the box in ModusLernen.
    void ModusSetzen(int Fach, int NeuerModus);

    // Loads the settings of the open card file, applies the fonts, switches to ModusStopp
    // and recounts the box buttons with the statistics text.
    void RegistryEinlesen();
    // Recounts the labels under the box buttons; with Statusmeldung the file statistics go
    // into status panel 1.
    void FachknopfFarbenUndFachLabelsAktualisieren(bool Statusmeldung);

    // Makes the file the current card file (src/files).
    void DateiÖffnen(const QString& Pfad);
    // The options dialog's "PW-Datei zurücksetzten...": asks, keeps a copy and resets the open
    // card file to never learned; true when it was reset (src/files/frmPaukwerkBackup.cpp).
    bool PWDateiZurücksetzen();
    // The options dialog on a tab (1 "Allgemein" .. 6 "Aussehen"), then the settings read
    // again; nothing while the menu "&Extras" is disabled (src/settings).
    void OptionenAnzeigen(int Tab);
    // The card being learned or edited.
    KarteikartenSatz& Karteikarte() { return karteikarte; }

    // Stop command of the Stopp button, Esc and the Beenden item: ends what is running, or
    // the program in ModusGesperrt and ModusStopp.
    void Stoppen();
    // Opens the help page that fits the mode.
    void HilfeZumModus();

    // Controls, by the names of the window's design. Arrays are indexed as designed:
    // optFach and lblFachgröße 0..5, the text fields and their frames 0 (upper) and 1 (lower).
    QGroupBox* fraFach() const { return m_fraFach; }
    QPushButton* optFach(int Index) const { return m_optFach.at(Index); }
    QLabel* lblFachgröße(int Index) const { return m_lblFachgröße.at(Index); }
    QGroupBox* fraStopp() const { return m_fraStopp; }
    QPushButton* cmdStopp() const { return m_cmdStopp; }
    QGroupBox* fraTextbox(int Index) const;
    QTextEdit* rtbTextbox(int Index) const { return m_rtbTextbox.at(Index); }
    QLabel* lblTastaturLayout(int Index) const { return m_lblTastaturLayout.at(Index); }
    // The speaker button beside each text field.
    Sprecherknopf* cmdVorlesen(int Index) const { return m_cmdVorlesen.at(Index); }
    QLabel* lblWLösungswörter() const { return m_lblWLösungswörter; }
    QGroupBox* fraEnter() const { return m_fraEnter; }
    QPushButton* cmdEnter() const { return m_cmdEnter; }
    // Status bar panels 1..5, or by key ("LernzeitHeute", "Lernzeit", "richtig", "falsch").
    StatusPanel* Panel(int Index) const { return m_panels.at(Index - 1); }
    StatusPanel* Panel(const QString& Schlüssel) const;
    // Ticks every 500 ms from creation to unload, in every mode.
    QTimer* tmrBlinker() const { return m_tmrBlinker; }
    // Hidden holder of the picture for the box-1 button.
    QLabel* picRotGrün() const { return m_picRotGrün; }
    // Hidden maintenance panel, shown and hidden by Ctrl+Alt+Shift+F12.
    QFrame* Picture1() const { return m_Picture1; }
    // A menu command or menu by its control name ("mnuNeu", "mnuDateien(3)", "mnuExtras").
    QAction* Menübefehl(const QString& Name) const;
    // The answer comparison of the learning engine.
    clsVergleichen& cVergleich() const { return *m_cVergleich; }
    // The main window's lesson dialog: learning lessons and the input lesson.
    frmLektion* fLektion() const { return m_fLektion; }
    // Learning: box choice, judging, learning time (src/learning).
    Lernsteuerung& Lernen() const { return *m_lernen; }

    // Background colour of a box button as 0x00BBGGRR.
    quint32 FachknopfFarbe(int Index) const { return fachknopfFarbe.at(Index); }
    void setFachknopfFarbe(int Index, quint32 Farbe);
    // Whether the timer makes a learning box button blink.
    bool FachknopfBlinkt(int Index) const { return fachknopfBlinkt.at(Index); }
    void setFachknopfBlinkt(int Index, bool Blinkt) { fachknopfBlinkt.at(Index) = Blinkt; }

    // Entering new cards (src/entry/frmPaukwerkEingeben.cpp).
    // Stores the pair typed into the text fields as a new card in the input box; true when it
    // was stored.
    bool KarteikarteSpeichern();
    // Status panel 1 names the card touched last and Fach, the box it lies in now.
    void SpeicherMeldungZeigen(int Fach);

    // Connects a menu command whose work another part of the program does. Until then the
    // command stays disabled; from then on it is enabled whenever its mode allows.
    void BefehlAnschließen(const QString& Name, std::function<void()> Ausführen);
    // The same for a box button (0 Eingeben, 1..5 the learning boxes): pressing it runs
    // Drücken; until then it stays disabled.
    void FachknopfAnschließen(int Index, std::function<void()> Drücken);
    // Enables or disables one menu command; a command whose work is not connected stays
    // disabled.
    void Freigeben(const QString& Name, bool Ein);

protected:
    void closeEvent(QCloseEvent* Ereignis) override;
    void changeEvent(QEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    // Keys the window handles before its controls see them; true when the key is consumed.
    bool TasteVorschau(QKeyEvent* Taste);
    // The Enter button: what it does depends on the mode.
    void cmdEnterKlick();

private:
    // Another running Paukwerk stored something in the card file: the fill levels and the
    // status panel follow (on every tick and when the window is activated).
    void AnderemPaukwerkFolgen();

    // Construction (frmPaukwerk.cpp, frmPaukwerkMenü.cpp).
    void SteuerelementeAufbauen();
    QWidget* FachrahmenAufbauen();
    QWidget* StopprahmenAufbauen();
    QWidget* TextrahmenAufbauen(int Index);
    QWidget* EnterrahmenAufbauen();
    void StatusleisteAufbauen();
    void MenüsAufbauen();
    void BefehleVerbinden();
    QAction* Befehl(QMenu* Menü, const QString& Name, const QString& Text,
                    const QKeySequence& Kürzel = {});
    void MenüFreigeben(const QString& Name, bool Ein);

    // Modes (frmPaukwerkModus.cpp).
    void ModusBlockA();
    void ModusBlockB();
    void ModusBlockC(int Fach, int NeuerModus);
    void ModusBlockD();
    void TextfeldSetzen(int Index, bool Aktiv, bool Schreibgeschützt, const QColor& Hintergrund);
    void FachknöpfeLösen();
    void NebenpanelsZeigen(bool Sichtbar);

    // Start-up and shut-down (frmPaukwerkStart.cpp).
    void Starten(const QStringList& Befehlszeile);
    void Entladen();
    void LernrichtungWechseln();

    // Lessons (frmPaukwerkLektionen.cpp).
    void LektionenVerbinden();
    void LernLektionenAuswählen();

    // Entering new cards (src/entry/frmPaukwerkEingeben.cpp).
    void EingabeVerbinden();
    void EingebenStarten();
    void LetzteEingabeZurückholen();

    // Keyboard layouts (src/inputaids/frmPaukwerkTastatur.cpp).
    // The layout of a text field's side: object 1 (mother tongue) or 0 (foreign language).
    clsTastatur& TastaturDesFeldes(int Index) const;
    void TastaturVerbinden();
    void TastaturlayoutsEinlesen();
    void TastaturlayoutsAnzeigen();
    // The character table's commands; the table types into this window until another binds
    // it (src/inputaids/frmPaukwerkZeichentabelle.cpp).
    void ZeichentabelleVerbinden();

    // Reading card sides aloud (src/speech/frmPaukwerkVorlesen.cpp).
    Sprecherknopf* VorleseknopfAufbauen(int Index);
    void VorlesenVerbinden();
    void VorleseknoepfeAnzeigen();
    // F8: the field that has the focus, else the foreign side.
    void FeldVorlesen();

    // Card files (src/files).
    void ZuletztGeöffnetAnzeigen();
    void ZuletztGeöffnetÖffnen(int Position);
    void mnuÖffnenKlick();
    void mnuNeuKlick();
    QString DialogOrdner() const;
    void BackupUndSendenVerbinden();
    // Marks the open card file as open here; a file another running Paukwerk has open stays
    // open only when the user agrees (unmarked then). False when it was closed again.
    bool KarteiSperren(const QString& Pfad);

    // Options dialog: the menu command and the double-clicks (src/settings).
    void OptionenVerbinden();

    clsVergleichen* m_cVergleich = nullptr;
    frmLektion* m_fLektion = nullptr;
    Lernsteuerung* m_lernen = nullptr;
    std::unique_ptr<Karteisperre> m_sperre;
    int modus = ModusGesperrt;
    KarteikartenSatz karteikarte;
    QString fensterTag;
    bool entladen = false;

    QGroupBox* m_fraFach = nullptr;
    std::array<QPushButton*, 6> m_optFach{};
    std::array<QLabel*, 6> m_lblFachgröße{};
    std::array<quint32, 6> fachknopfFarbe{};
    std::array<bool, 6> fachknopfBlinkt{};
    QGroupBox* m_fraStopp = nullptr;
    QPushButton* m_cmdStopp = nullptr;
    std::array<Textrahmen*, 2> m_fraTextbox{};
    std::array<QTextEdit*, 2> m_rtbTextbox{};
    std::array<QLabel*, 2> m_lblTastaturLayout{};
    std::array<Sprecherknopf*, 2> m_cmdVorlesen{};
    QLabel* m_lblWLösungswörter = nullptr;
    QGroupBox* m_fraEnter = nullptr;
    QPushButton* m_cmdEnter = nullptr;
    std::array<StatusPanel*, 5> m_panels{};
    QTimer* m_tmrBlinker = nullptr;
    QLabel* m_picRotGrün = nullptr;
    QFrame* m_Picture1 = nullptr;
};
