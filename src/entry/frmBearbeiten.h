#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QStatusBar;
class QTextEdit;
class clsVergleichen;

// The small window in which the user changes the two sides of one card and may move it to
// another lesson. It writes nothing itself: its owner receives the result through Karteikarte
// and stores it, disables itself while the dialog is open and enables itself on FormUnload.
// The dialog can be shown again after it closed; each ShowDialog starts afresh.
//
// It is a window of its own that stays above its owner, not a child widget of it: a child
// would be disabled together with its owner. The owner keeps the instance, or leaves it to go
// with the window it was shown over.
class frmBearbeiten : public QDialog {
    Q_OBJECT
public:
    // Vergleich is the main window's comparison, whose Fehler the main window shows.
    explicit frmBearbeiten(clsVergleichen& Vergleich);

    // Mutterwort goes into the upper box, Fremdwort into the lower; Nr is handed back
    // unchanged. Shown modeless above Form.
    void ShowDialog(QWidget* Form, qint32 Nr, const QString& Mutterwort, const QString& Fremdwort,
                    const QString& Lektion);

    // Controls by their design names.
    QTextEdit* rtbBearbeiten(int Index) const { return m_rtbBearbeiten.at(Index); }
    QPushButton* cmdPWZeichentabelle() const { return m_cmdPWZeichentabelle; }
    QPushButton* cmdLektion() const { return m_cmdLektion; }
    QPushButton* cmdAbbrechen() const { return m_cmdAbbrechen; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QStatusBar* sbrStatus() const { return m_sbrStatus; }
    // Panel 1 of the status bar.
    QLabel* Statuspanel() const { return m_panel; }

signals:
    // The edited card, trimmed (quotes not doubled), just before the dialog closes after OK.
    // Lektion is the chosen lesson, or the lesson at opening if none was chosen.
    void Karteikarte(qint32 Nr, const QString& Mutterwort, const QString& Fremdwort,
                     const QString& Lektion);
    // The dialog has closed (OK, Abbrechen, Escape or the close box).
    void FormUnload();
    // The lesson button was pressed; setting Abbruch keeps the lesson dialog from opening.
    void LektionButtonClick(bool& Abbruch);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
public:
    // The smallest size the window can be given (5700 x 2500 twips).
    static QSize MindestGröße();
    // Closing in any way: stores place and size, then raises FormUnload.
    void done(int Ergebnis) override;

private:
    void cmdOKKlick();
    void cmdLektionKlick();
    // The lesson dialog's OK: the chosen lesson and the caption that tells about the move.
    void LektionGewählt(const QString& Lektion);

    clsVergleichen& vergleich;
    qint32 nr = 0;
    QString lektionBeimÖffnen;
    QString gewählteLektion;
    bool offen = false;
    QWidget* besitzer = nullptr;
    // The box that had the focus last: the character table types into it.
    QTextEdit* letzteBox = nullptr;

    std::array<QTextEdit*, 2> m_rtbBearbeiten{};
    QPushButton* m_cmdPWZeichentabelle = nullptr;
    QPushButton* m_cmdLektion = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QStatusBar* m_sbrStatus = nullptr;
    QLabel* m_panel = nullptr;
#endif
};
