#pragma once

#include <QMainWindow>

// The main window; it lives as long as the program.
class frmPaukwerk : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPaukwerk(QWidget* parent = nullptr);
};
