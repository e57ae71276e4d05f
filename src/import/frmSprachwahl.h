#pragma once

#include "import/Leser.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// The question which two languages of a file with more than two become the mother-tongue
// and the foreign side of the cards. Modal over the import window.
class frmSprachwahl : public QDialog {
    Q_OBJECT
public:
    frmSprachwahl(QWidget* Besitzer, const QString& Datei, const QStringList& Sprachen,
                  Leser::Seitenwahl Vorschlag);

    QComboBox* cboMuttersprache() const { return m_cboMuttersprache; }
    QComboBox* cboFremdsprache() const { return m_cboFremdsprache; }
    QPushButton* cmdOK() const { return m_cmdOK; }

    Leser::Seitenwahl Wahl() const;

private:
    QComboBox* m_cboMuttersprache;
    QComboBox* m_cboFremdsprache;
    QPushButton* m_cmdOK;
};

// Asks once per file: reading it again (with the sides swapped) keeps the choice.
class Sprachwahl {
public:
    std::optional<Leser::Seitenwahl> Fragen(QWidget* Besitzer, const QString& Datei,
                                            const QStringList& Sprachen,
                                            Leser::Seitenwahl Vorschlag);

private:
    QString datei;
    QStringList sprachen;
    Leser::Seitenwahl wahl;
};
