#pragma once

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeView;
class QWidget;
class SucheErgebnisse;
class SucheLauf;
class clsDatenbank;

// The search window "Durchsuchen": looks for a text in the cards of up to eight recent card
// files at once and lists every matching card side; a click on a row shows that card. It reads
// the files only through connections of its own (cSuchDB for the file boxes and the shown
// card, one per file while searching), never through the program's connection.
//
// It is a window of its own, not a child of the main window, which it disables while it is
// open; closing it in any way enables the main window again.
class frmSuchen : public QDialog {
    Q_OBJECT
public:
    // Opens the window non-modally over Besitzer (the main window) and disables Besitzer.
    static frmSuchen* Anzeigen(QWidget* Besitzer);
    explicit frmSuchen(QWidget* Besitzer);
    ~frmSuchen() override;

    // The result list's model, for the list and for tests.
    SucheErgebnisse& Ergebnisse() const { return *m_ergebnisse; }
    // The running search, if any.
    SucheLauf& Lauf() const { return *m_lauf; }

    // Esc: stops a running search, or closes the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* Ereignis) override;
    void resizeEvent(QResizeEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
public:
    // Number of card sides that matched and that were compared by the last search.
    qint64 Treffer() const;
    qint64 DurchsuchteSeiten() const;
    int LetzteSortSpalte() const {
        return letzteSortSpalte;
    }
    // Shows the card (or the error) of a row of the list, as a click does.
    void ErgebnisZeigen(int Reihe);
    // The smallest width (7500 twips).
    static int MindestBreite();

private:
    void SteuerelementeAufbauen();
    QWidget* SchalterAufbauen();
    int Spaltenbreite(int Spalte) const;
    void Platzieren();
    QSize ErsteGröße() const;
    void DateienEintragen();
    void Verbinden();
    void Suchen();
    void SucheBeendet();
    void Zwischenstand();
    void SpalteSortieren(int Spalte);
    void SortierteZeileZeigen();
    void Statustext(const QString& Text);
    // The box names of the open card file, for searched files without their own.
    static QHash<qint64, QString> Fachnamen();

    QWidget* besitzer = nullptr;
    std::unique_ptr<clsDatenbank> m_cSuchDB;
    SucheErgebnisse* m_ergebnisse = nullptr;
    SucheLauf* m_lauf = nullptr;
    int letzteSortSpalte = 0;
    bool geschlossen = false;

    QGroupBox* m_fraSuchenSprachen = nullptr;
    std::array<QCheckBox*, 8> m_chkSprachen{};
    QLabel* m_lblSuchenNach = nullptr;
    QLineEdit* m_txtSuchtext = nullptr;
    QWidget* m_picSchalter = nullptr;
    QPushButton* m_cmdSuchen = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    QPushButton* m_cmdPWZeichentabelle = nullptr;
    QCheckBox* m_chkGroßKleinschreibung = nullptr;
    QComboBox* m_cboSuchenmodus = nullptr;
    QGroupBox* m_fraSuchenSprache = nullptr;
    QCheckBox* m_chkMuttersprache = nullptr;
    QCheckBox* m_chkFremdsprache = nullptr;
    QLabel* m_picLogo = nullptr;
    QTreeView* m_lvwGefunden = nullptr;
    QProgressBar* m_psbStatus = nullptr;
    QStatusBar* m_sbrStatus = nullptr;
    QLabel* m_panel = nullptr;
#endif
};
