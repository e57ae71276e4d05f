#pragma once

#include <QDialog>

class QLabel;

// The about box: name, version, description, database version, credit line, the maker's
// addresses, and the two label buttons "SysInfo" and "OK". Esc and Enter close it.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Shows the box modally, owned by Besitzer.
    static void Anzeigen(QWidget* Besitzer);
    explicit frmAbout(QWidget* Besitzer = nullptr);

    // Starts the first system information program found on the PATH; without one, says so.
    static void SystemInfoStarten();

protected:
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void mouseMoveEvent(QMouseEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    // The label under the mouse turns blue, the others red.
    void Hervorheben(const QLabel* UnterMaus);
    void Geklickt(const QLabel* Label);

    QLabel* lblTitel;
    QLabel* lblVersion;
    QLabel* lblBeschreibung;
    QLabel* lblSQLiteVersion;
    QLabel* lblHersteller;
    QLabel* lblFeedback;
    QLabel* lblHomepage;
    QLabel* lblSysInfo;
    QLabel* lblOK;
};
