#pragma once

#include "browse/Auflisten.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class AuflistenModell;
class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QProgressBar;
class QTabBar;
class QTableView;
class frmBearbeiten;
class frmLektion;
class frmPaukwerk;

// The card listing: the cards of the open card file in a grid, one row per card, for one
// learning direction at a time, narrowed to one box and to chosen lessons, sorted by any
// column. The selected card can be deleted, edited or moved from the lexicon back to the input
// box, and the listed cards exported for a text editor or a word processor, or saved as a text
// file for other programs.
//
// The window is a window of its own beside the main window (not a child of it, which would be
// disabled with it): the main window stays disabled and in ModusAuflisten while the listing is
// open, and is recounted when it closes. The window deletes itself when it closes.
class frmAuflisten : public QMainWindow {
    Q_OBJECT
public:
    // Opens the listing over the main window (menu "Auflisten...", F6) and lists all cards.
    static frmAuflisten* Anzeigen(frmPaukwerk* Hauptfenster);

    explicit frmAuflisten(frmPaukwerk* Hauptfenster);
    ~frmAuflisten() override;

    // Runs the listing query for the current state and shows its rows. NrBehalten keeps the
    // selected card selected; PositionBehalten keeps the selected row position (the last row
    // when the list got shorter).
    void KarteikartenEinlesen(bool NrBehalten, bool PositionBehalten);
    // Enables the toolbar buttons for the selected row and writes the status text.
    void StatusAktualisieren();

    const AuflistenZustand& Zustand() const { return zustand; }
    AuflistenModell& Modell() const { return *modell; }
    // The selected grid row, -1 when none is.
    int AktuelleZeile() const;
    // Column header captions as shown.
    QString Spaltentitel(int Spalte) const;
    QString Statustext() const;

    // Controls by their design names; toolbar buttons by key ("0 Fach", "Löschen").
    QAction* Knopf(const QString& Schlüssel) const;
    QTabBar* tbsLernrichtung() const { return m_tbsLernrichtung; }
    QTableView* dbgAuflisten() const { return m_dbgAuflisten; }
    frmLektion* fLektion() const { return m_fLektion; }
    frmBearbeiten* fBearbeiten() const;

    // The smallest size the window can be given (12000 x 4000 twips).
    static QSize MindestGröße();

protected:
    void closeEvent(QCloseEvent* Ereignis) override;
    void resizeEvent(QResizeEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    void keyPressEvent(QKeyEvent* Ereignis) override;

private:
    void SteuerelementeAufbauen();
    void WerkzeugleisteAufbauen();
    void Starten();
    void KnopfGeklickt(QAction* Knopf);
    void Sortieren(int Spalte);
    void RichtungGewählt(int Register);
    void LektionenGeändert(QListWidget* Liste);
    void LektionFilterGeschlossen();
    void KarteikarteLöschen();
    void KarteikarteBearbeiten();
    void KarteikarteGeändert(qint32 Nr, const QString& Mutterwort, const QString& Fremdwort,
                             const QString& Lektion);
    void AbgewiesenMelden(qint32 Nr);
    void BearbeitenBeendet();
    void InsEingabefachZurückschieben();
    void EditorAusgabe();
    void WordAusgabe();
    void Ausgeben(const QString& Dateiname, const QString& Art);
    // "Als Textdatei speichern...": the listed cards, in the listed order, into a file the user
    // picks, for spreadsheets and other flash-card programs.
    void TextdateiSpeichern();
    // The progress bar in place of the status text.
    void FortschrittZeigen(bool Ein);
    void Fortschritt(int Prozent);
    void KopfAktualisieren();
    void Spaltenbreiten();
    int Inhaltsbreite(int Spalte) const;
    int Titelbreite(int Spalte) const;
    void ZeileWählen(int Zeile);

    QPointer<frmPaukwerk> haupt;
    AuflistenZustand zustand;
    AuflistenModell* modell = nullptr;
    bool geladen = false;
    // Width the columns need for their widest value, measured at each load.
    std::array<int, Auflisten::AnzahlSpalten> inhaltsbreite{};

    QActionGroup* fachfilter = nullptr;
    QTabBar* m_tbsLernrichtung = nullptr;
    QTableView* m_dbgAuflisten = nullptr;
    QLabel* m_panel = nullptr;
    QProgressBar* m_psbStatus = nullptr;
    frmLektion* m_fLektion = nullptr;
    QPointer<frmBearbeiten> m_fBearbeiten;
    // The sides of the card in the edit dialog as listed, which its write must still find.
    QVariantList bearbeitetGelesen;
};
