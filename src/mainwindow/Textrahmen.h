#pragma once

#include <QGroupBox>

class QLabel;

// A frame that carries, besides its caption on the left, a label on the right of its top
// edge line (the keyboard layout of the field inside).
class Textrahmen : public QGroupBox {
    Q_OBJECT
public:
    explicit Textrahmen(QWidget* parent = nullptr) : QGroupBox(parent) {}

    // The label becomes a child of the frame; its text may change at any time.
    void setRandLabel(QLabel* Label);

protected:
    void resizeEvent(QResizeEvent* Ereignis) override;
    void paintEvent(QPaintEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void RandLabelPlatzieren();

    QLabel* randLabel = nullptr;
};
