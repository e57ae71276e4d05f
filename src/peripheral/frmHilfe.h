#pragma once

#include <QWidget>

class QAction;
class QTextBrowser;

// The help window: one page at a time with back, forward and the contents page. There is one
// window for the whole program; it never keeps the program running on its own.
class frmHilfe : public QWidget {
    Q_OBJECT
public:
    // The help window, created on first use (and anew after it was closed).
    static frmHilfe* Fenster();
    // Shows the page file and brings the window to the front. Opened while a modal dialog or
    // message box is up, the window is modal itself, so that it can be read and closed.
    void Zeigen(const QString& Datei);

    QTextBrowser* Browser() const { return txtHilfe; }

private:
    frmHilfe();
    void TitelSetzen();

    QTextBrowser* txtHilfe;
    QAction* cmdZurück;
    QAction* cmdVorwärts;
    QAction* cmdInhalt;
};
