#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The splash window of the start: black with red texts, centred on the screen, without a
// title bar. Loading it counts the start in the settings ("[ProgrammStart]" and the version's
// own counter). It closes itself after 21 ticks of 100 ms, or at once on a click on its
// picture, and deletes itself when closed.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    // Counts the start and shows the splash above its owner without waiting.
    static frmSplash* Zeigen(QWidget* Besitzer);
    explicit frmSplash(QWidget* Besitzer = nullptr);

private:
    void Takt();
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

    QLabel* imgSplash;
    QLabel* lblProgramm;
    QLabel* lblVersion;
    QLabel* lblStart;
    QTimer* tmrSplash;
    int takte = 0;
};
