/*
 * Asks which two of a file's languages become the question and the answer side of the cards, and
 * remembers the answer. frmSprachwahl shows the file name, the language count, two combo boxes
 * over the same list preset from the suggestion, and OK and Abbrechen buttons; OK stays disabled
 * while both boxes name the same entry. Sprachwahl::Fragen shows that dialog modally and keeps the
 * last accepted choice with its file and list, so asking again for the same file and languages
 * returns it without a dialog.
 */
#include "import/frmSprachwahl.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSprachwahl::frmSprachwahl(QWidget* Besitzer, const QString& Datei, const QStringList& Sprachen,
                             Leser::Seitenwahl Vorschlag)
    : QDialog(Besitzer) {
    setObjectName("frmSprachwahl");
    setWindowTitle("Sprachen wählen");
    auto* text = new QLabel("Die Datei '" + QFileInfo(Datei).fileName() + "' enthält " +
                                QString::number(Sprachen.size()) +
                                " Sprachen. Welche zwei sollen die Seiten der Karteikarten "
                                "werden?",
                            this);
    // Plain text, so a file name with markup characters is shown as written.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Both boxes get the whole list, so an index in one means the same language in the other; Wahl
    // and the check below rely on that.
    const auto auswahl = [&](const char* Name, int Index) {
        auto* cbo = new QComboBox(this);
        cbo->setObjectName(Name);
        cbo->addItems(Sprachen);
        cbo->setCurrentIndex(Index);
        return cbo;
    };
    m_cboMuttersprache = auswahl("cboMuttersprache", Vorschlag.Mutter);
    m_cboFremdsprache = auswahl("cboFremdsprache", Vorschlag.Fremd);
    auto* knöpfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_cmdOK = knöpfe->button(QDialogButtonBox::Ok);
    m_cmdOK->setObjectName("cmdOK");
    knöpfe->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    knöpfe->button(QDialogButtonBox::Cancel)->setObjectName("cmdAbbrechen");
    connect(knöpfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knöpfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One language cannot be both sides.
    const auto prüfen = [this] {
        m_cmdOK->setEnabled(m_cboMuttersprache->currentIndex() !=
                            m_cboFremdsprache->currentIndex());
    };
    connect(m_cboMuttersprache, &QComboBox::currentIndexChanged, this, prüfen);
    connect(m_cboFremdsprache, &QComboBox::currentIndexChanged, this, prüfen);
    // Run once here so the button already matches the suggestion: a suggestion of {0, 0} opens
    // with OK disabled.
    prüfen();

    auto* formular = new QFormLayout;
    formular->addRow("&Muttersprache (Frage):", m_cboMuttersprache);
    formular->addRow("&Fremdsprache (Antwort):", m_cboFremdsprache);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(formular);
    layout->addWidget(knöpfe);
}

Leser::Seitenwahl frmSprachwahl::Wahl() const {
    return {m_cboMuttersprache->currentIndex(), m_cboFremdsprache->currentIndex()};
}

std::optional<Leser::Seitenwahl> Sprachwahl::Fragen(QWidget* Besitzer, const QString& Datei,
                                                    const QStringList& Sprachen,
                                                    Leser::Seitenwahl Vorschlag) {
    // The same file with the same language list, as when it is read again, returns the stored
    // choice without asking.
    if (Datei == datei && Sprachen == sprachen)
        return wahl;
    frmSprachwahl fenster(Besitzer, Datei, Sprachen, Vorschlag);
    // The reading shows the hourglass; the question waits for the user.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool gewählt = fenster.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    // A cancelled dialog changes nothing stored, so the next call asks again.
    if (!gewählt)
        return std::nullopt;
    datei = Datei;
    sprachen = Sprachen;
    wahl = fenster.Wahl();
    return wahl;
}
