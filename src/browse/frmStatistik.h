#pragma once

#include <QDate>
#include <QDialog>
#include <QMap>

class QAction;
class QActionGroup;
class QChartView;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class StatusPanel;
namespace Statistik {
struct Lernzeiten;
}

// The statistics window: how much of the open card file was learned and entered since a start
// date chosen with a period button or the date picker. Sentences per learning direction, a bar
// chart of the learning minutes per day, a year overview of entered cards and the totals in the
// status bar. Modal; Esc closes it.
class frmStatistik : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally, owned by Besitzer; the card texts appear in Schriftname.
    static void Anzeigen(QWidget* Besitzer, const QString& Schriftname);
    frmStatistik(QWidget* Besitzer, const QString& Schriftname);

    // Fills everything for the period "Innerhalb des letzten Monats"; runs when the window is
    // shown.
    void Aktivieren();
    // Learning and entering sentences, the learning chart and the totals since S.
    void ZeitraumAuswerten(const QDate& S, const QString& Text);
    // The learning chart of the days S to E and the learning-time sentence.
    void LernzeitenDiagramm(const QDate& S, const QDate& E);
    // The year overview of entered cards.
    void EingabeJahresDiagramm();
    // The cards of the current direction due on each of the coming days, stacked by box, with
    // the sentence on today and the week.
    void VorschauDiagramm();

    // Controls, by the names of the window's design.
    QToolBar* tbrStatistik() const { return m_tbrStatistik; }
    QDateEdit* dtpVon() const { return m_dtpVon; }
    QLabel* lblLernenTitel(int Index) const { return m_lblLernenTitel.value(Index); }
    QLabel* lblLernen(int Index) const { return m_lblLernen.value(Index); }
    QLabel* lblEingeben() const { return m_lblEingeben; }
    QChartView* chtLernen() const { return m_chtLernen; }
    QChartView* chtEingeben() const { return m_chtEingeben; }
    QChartView* chtVorschau() const { return m_chtVorschau; }
    QLabel* lblVorschau() const { return m_lblVorschau; }
    StatusPanel* Panel(int Index) const { return Index == 1 ? m_panel1 : m_panel2; }

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void hideEvent(QHideEvent* Ereignis) override;

private:
    void WerkzeugleisteAufbauen();
    QWidget* LernrahmenAufbauen();
    QWidget* EingaberahmenAufbauen();
    void StatusleisteAufbauen(class QVBoxLayout* Spalte);
    void ZeitraumGeklickt(QAction* Knopf);
    void DatumGeändert(const QDate& Datum);
    void BalkenZeigen(const Statistik::Lernzeiten& Zeiten, const QDate& S, const QDate& E);

    QToolBar* m_tbrStatistik = nullptr;
    QActionGroup* m_zeiträume = nullptr;
    QLineEdit* m_txtAb = nullptr;
    QDateEdit* m_dtpVon = nullptr;
    QGroupBox* m_fraLernen = nullptr;
    QMap<int, QLabel*> m_lblLernenTitel;
    QMap<int, QLabel*> m_lblLernen;
    QGroupBox* m_fraEingeben = nullptr;
    QLabel* m_lblEingeben = nullptr;
    QLabel* m_lblJahresübersicht = nullptr;
    QChartView* m_chtLernen = nullptr;
    QChartView* m_chtEingeben = nullptr;
    QChartView* m_chtVorschau = nullptr;
    QLabel* m_lblVorschau = nullptr;
    StatusPanel* m_panel1 = nullptr;
    StatusPanel* m_panel2 = nullptr;
    QString gesamtText;
};
