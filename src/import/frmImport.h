#pragma once

#include "entry/frmBearbeiten.h"
#include "import/Leser.h"
#include "import/frmSprachwahl.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTreeView;
class Importliste;
class Zeilenquelle;
class frmLektion;
class frmPaukwerk;

// The import window "Karteikarten importieren": reads the cards of an older card file, a backup
// or a foreign vocabulary file into its list, lets the user swap the sides, remove, edit and
// re-lesson rows, and inserts them into the open card file (or, for foreign files, into new
// card files of their own). It also carries out the conversion of old card files when they
// are opened.
//
// A window of its own above the main window (not a child of it), since it disables the main
// window while it is open. Closing it deletes it.
class frmImport : public QDialog {
    Q_OBJECT
public:
    explicit frmImport(frmPaukwerk* Hauptfenster);
    ~frmImport() override;

    // The window that is open; nullptr when there is none.
    static frmImport* Offen();
    // "&Importieren..." of the main window: shows the window modeless (or brings it up).
    static frmImport* Anzeigen(frmPaukwerk* Hauptfenster);

    // Controls by their design names.
    QToolBar* tbrImportieren() const { return m_tbrImportieren; }
    QAction* Knopf(const QString& Schlüssel) const;
    QTreeView* lvwImport() const { return m_lvwImport; }
    Importliste& Liste() const { return *m_liste; }
    QStatusBar* sbrStatus() const { return m_sbrStatus; }
    QLabel* Panel(int Index) const { return Index == 1 ? m_panel1 : m_panel2; }
    QProgressBar* psbStatus() const { return m_psbStatus; }
    QMenu* mnuImportieren() const { return m_mnuImportieren; }
    QFrame* Picture1() const { return m_Picture1; }
    QLabel* lblDatei() const { return m_lblDatei; }

    // The file dialog's state: the chosen file and its file type (1..9).
    QString cdlDateiname;
    int cdlFilterIndex = Leser::Version2004;
    qint32 QuellKartenAnzahl = 0;

protected:
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void resizeEvent(QResizeEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;
    void reject() override;

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
public:
    // Reads cdlDateiname with the reader of cdlFilterIndex into the list; false (and the
    // fault shown) when the source could not be read completely.
    bool ÖffnenPerFilterIndex();
    // Inserts every row into the open card file: FachIndex 0 input box, 6 lexicon, -1 each
    // row's own boxes. True when all rows were stored.
    bool AusListViewImportieren(int FachIndex);
    // Whether a card file must be converted before it can be opened: a card file of version
    // 2004, or one of the current layout stored as an Access/Jet file. cDBPW has it open
    // unless it is a Jet file. A Jet file that cannot be read is reported here, and Unlesbar
    // set.
    static bool Konvertierbar(const QString& Dateiname, bool* Unlesbar = nullptr);
    // Asks, and replaces the file by a converted card file of the current version, the old
    // one kept beside it as Dateiname + ".2004A". Leaves the converted file open on cDBPW, or
    // no file when the user declined or the conversion failed (the old file then unchanged,
    // the failure told in one message).
    enum class Umwandlung { Konvertiert, Abgelehnt, Fehlgeschlagen };
    static Umwandlung Convert2004nach2004B(const QString& Dateiname);
    // Called after each step of the conversion that changes files (tests stop there).
    static std::function<void(const QString& Schritt)> Konvertierschritt;

    // The hidden panel for foreign vocabulary files. Without Speichern ("Öffnen...") it reads
    // the one file chosen into the list; with Speichern ("Öffnen... und sofort Speichern") it
    // reads each of the files chosen and saves it as a new card file beside it, stopping at
    // the first that fails, and then opens the card file that was open before.
    void FremdDateienÖffnen(bool Speichern);
    // "Speichern": the list read last becomes a new card file beside its source, then the
    // card file that was open before is opened again. True when the new file is complete.
    bool FremdSpeichern();

private:
    void SteuerelementeAufbauen();
    void PanelAufbauen();
    void DateiAuswählen();
    void Tauschen();
    void ZeileEntfernen();
    void ZeileBearbeiten();
    void LektionFürAlleWählen();
    bool LektionenWechselnVorbereiten();
    void ImportZielGewählt(int Ziel);
    void Sortiert(int Spalte);
    void Spaltenbreiten();
    // Measures the widest lesson name of the list for its column.
    void LektionenMessen();
    void KnöpfeFreigeben(bool Ein);
    // Progress bar instead of the status bar while working.
    void Arbeiten(bool Ein);
    void Fortschritt(double Prozent, bool Neuzeichnen);
    void SortierungVergessen();
    int AusgewählteZeile() const;
    bool Konvertieren(const QString& Dateiname);
    QPushButton* PanelKnopf(const QString& Name) const;
    // A new reading: disables what needs rows; the reading goes with the returned progress and
    // default lesson.
    Leser::Lesevorgang LesenBeginnen(const QString& Standardlektion);
    // Takes over what the reader found, unless it found nothing but a fault: then the list
    // stays as it was. True when taken over.
    bool LesenBeenden(Leser::Leseergebnis& Ergebnis);
    // Reads cdlDateiname with the reader of cdlFilterIndex into the list; the fault, if any,
    // is left to the caller. Übernommen tells whether the list now shows the file.
    Leser::Leseergebnis Einlesen(bool* Übernommen = nullptr);
    // Status panel 2 about the rows whose sides cannot be asked as they stand; empty when none.
    QString MarkiertText() const;
    // Shows the fault of a reading, or what makes the rows read look damaged; true when nothing
    // failed.
    bool LesefehlerMelden(const Leser::Leseergebnis& Ergebnis);
    // While the reader of an Access/Jet file works: the window paints, and closing it cancels
    // the reading. False once it was closed.
    bool Warten();
    bool FremdDateiEinlesen(const QString& Datei, const QString& Standardlektion);
    // Where the new card file for the source goes; Offen is the card file open before.
    QString FremdZiel(const QString& Quelle, const QString& Offen);
    // Builds the new card file from the list; false (the reason shown, nothing of the new file
    // left) when it could not be built completely. Leaves cDBPW closed.
    bool NeueKarteiSchreiben(const QString& Offen);
    // Opens the card file that was open before (none when Pfad is empty).
    void KarteiWiederÖffnen(const QString& Pfad);

    frmPaukwerk* haupt;
    Importliste* m_liste;
    std::unique_ptr<Zeilenquelle> cDBImport;
    // A window of its own (see frmBearbeiten); it may go before this window does.
    QPointer<frmBearbeiten> fBearbeiten;
    frmLektion* fLektion = nullptr;
    int bearbeiteteZeile = -1;
    // The two languages of the file chosen last, when it has more than two.
    Sprachwahl sprachwahl;
    // The card file's name as the user knows it, while a conversion builds it under another.
    QString zielName;
    int lektionsbreite = 0;
    // Reading, importing or a batch of foreign files is running (they nest).
    int beschäftigt = 0;
    // The window was closed while busy: the reading is cancelled, and the window closes when
    // the work is done.
    bool schließen = false;

    QToolBar* m_tbrImportieren = nullptr;
    QTreeView* m_lvwImport = nullptr;
    QStatusBar* m_sbrStatus = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QProgressBar* m_psbStatus = nullptr;
    QMenu* m_mnuImportieren = nullptr;
    QFrame* m_Picture1 = nullptr;
    QLabel* m_lblDatei = nullptr;
#endif
};
