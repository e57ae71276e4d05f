#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QStatusBar;

// The character table: a small tool window with a button per accented or special letter. A
// click types the letter into the field of the window that bound the table last, as if it
// came from the keyboard, and the status bar tells the letter's Alt code. One table for the
// whole program, made on first use; closing it with its close box unloads it.
class frmZeichentabelle : public QWidget {
    Q_OBJECT
public:
    static constexpr int AnzahlZeichen = 71;

    // The table; made (hidden) when there is none.
    static frmZeichentabelle* Instanz();
    // The table while it is loaded, else nullptr.
    static frmZeichentabelle* Geladen();

    QPushButton* cmdZeichen(int Index) const { return m_cmdZeichen.at(Index); }
    QStatusBar* sbrStatus() const { return m_sbrStatus; }
    // The one panel of the status bar.
    QLabel* Statuspanel() const { return m_panel; }

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    frmZeichentabelle();
    QWidget* KnöpfeAufbauen();
    void ZeichenKlick(int Index);

    std::array<QPushButton*, AnzahlZeichen> m_cmdZeichen{};
    QStatusBar* m_sbrStatus = nullptr;
    QLabel* m_panel = nullptr;
};

// The window or field that receives the table's letters; a window hands them to its field
// that had the focus last. Empty until something binds the table.
QWidget* ZeichentabelleZiel();
// Only the receiver changes (the edit dialog's boxes when they lose the focus).
void setZeichentabelleZiel(QWidget* Ziel);
// Makes W the receiver and its window the table's owner, above which the table stays; with
// Zeigen the table is shown (made first if need be).
void ZeichentabelleAnbinden(QWidget* W, bool Zeigen);
// The card file is closed and the table stays open beside the other windows; as at the
// program's end, an open table notes that it opens again with that card file.
void ZeichentabelleKarteiGeschlossen();
// The program closes the table if it is loaded (the options are reset); as at the program's
// end, an open table notes that it opens again with the card file.
void ZeichentabelleEntladen();
// Starts the desktop's character map in the font of the main window's lower card field, or
// tells that none is installed and offers the desktop's software centre.
void SystemZeichentabelleStarten();
