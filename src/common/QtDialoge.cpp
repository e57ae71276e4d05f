#include "common/QtDialoge.h"

#include "common/Klartext.h"
#include "common/Sanduhr.h"
#include "common/basAllgemeinGui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace Dialoge;

namespace {
std::function<void(int)> hilfeAnzeigen;
QPointer<QWidget> hauptfenster;
QPointer<QWidget> letzteEltern;
// Each filter entry carries its real patterns, which the dialog keeps out of sight.
constexpr QFileDialog::Options Dateiauswahl = QFileDialog::HideNameFilterDetails;

// The splash closes and deletes itself on its own time, maybe while a dialog is open over it.
// Every other window closes only when asked to, which no one can while its dialog is up.
bool löschtSichSelbst(const QWidget* Fenster) {
    return Fenster->windowType() == Qt::SplashScreen;
}

struct Filtereintrag {
    QString Beschriftung;
    QString FürQt; // "Beschriftung (patterns)"
};

// The entries of a filter in the program's form ("Text|*.PW|Alle|*.*"). Qt takes an entry's
// patterns from its last parentheses, whatever the caption holds, so they go there, separated
// by blanks; "*.*" is every file, also one without a dot.
QList<Filtereintrag> filtereinträge(const QString& Filter) {
    const QStringList teile = Filter.split('|', Qt::SkipEmptyParts);
    QList<Filtereintrag> einträge;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster = teile[i + 1].split(';', Qt::SkipEmptyParts);
        std::replace(muster.begin(), muster.end(), QString("*.*"), QString("*"));
        einträge.append({teile[i], teile[i] + " (" + muster.join(' ') + ")"});
    }
    return einträge;
}

// The number (from 1) of the entry the dialog names: in full, or, with its details hidden, by
// its caption alone; 0 when none fits.
int filternummer(const QString& Filter, const QString& Gewählt) {
    const QList<Filtereintrag> einträge = filtereinträge(Filter);
    for (qsizetype i = 0; i < einträge.size(); ++i)
        if (Gewählt == einträge[i].FürQt || Gewählt == einträge[i].Beschriftung.simplified())
            return int(i) + 1;
    return 0;
}

QMessageBox::Icon qtSymbol(Symbol Zeichen) {
    switch (Zeichen) {
    case Symbol::Stopp:
        return QMessageBox::Critical;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Ausruf:
        return QMessageBox::Warning;
    case Symbol::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons qtKnöpfe(Knöpfe Knopf) {
    switch (Knopf) {
    case Knöpfe::OKAbbrechen:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Knöpfe::JaNein:
        return QMessageBox::Yes | QMessageBox::No;
    case Knöpfe::JaNeinAbbrechen:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Knöpfe::WiederholenAbbrechen:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Title and text show as given, whatever they hold: messages quote card sides, lesson and file
// names. The format is set before the text, so that the text is never read as markup.
void klartextSetzen(QMessageBox& Box, const QString& Titel, const QString& Text) {
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowTitle(Klartext::Fenstertitel(Titel));
    Box.setText(QString(Text).replace('\r', '\n'));
}

Antwort antwort(int Knopf) {
    switch (Knopf) {
    case QMessageBox::Cancel:
        return Antwort::Abbrechen;
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    case QMessageBox::Retry:
        return Antwort::Wiederholen;
    default:
        return Antwort::OK;
    }
}
} // namespace

Antwort QtDialoge::Meldung(const QString& Text, Knöpfe Knopf, Symbol Zeichen, const QString& Titel,
                           int Hilfekontext) {
    Sanduhr::zurücksetzen();
    QMessageBox box(qtSymbol(Zeichen), QString(), QString(), qtKnöpfe(Knopf), Dialogeltern());
    klartextSetzen(box, Titel, Text);
    const std::pair<QMessageBox::StandardButton, const char*> beschriftungen[] = {
        {QMessageBox::Yes, "&Ja"},
        {QMessageBox::No, "&Nein"},
        {QMessageBox::Cancel, "Abbrechen"},
        {QMessageBox::Retry, "&Wiederholen"}};
    for (const auto& [knopf, text] : beschriftungen)
        if (QAbstractButton* b = box.button(knopf))
            b->setText(QString::fromUtf8(text));
    if (Hilfekontext != 0) {
        // The Help button shows the page and leaves the question open.
        QPushButton* hilfe = box.addButton("&Hilfe", QMessageBox::HelpRole);
        hilfe->disconnect();
        QObject::connect(hilfe, &QPushButton::clicked, [Hilfekontext] {
            if (hilfeAnzeigen)
                hilfeAnzeigen(Hilfekontext);
        });
    }
    return antwort(box.exec());
}

std::optional<QString> QtDialoge::Eingabe(const QString& Text, const QString& Titel,
                                          const QString& Vorgabe) {
    Sanduhr::zurücksetzen();
    QInputDialog dialog(Dialogeltern());
    dialog.setWindowTitle(Klartext::Fenstertitel(Titel));
    // The label comes with the first text; it takes the question's text as plain text.
    dialog.setLabelText(QString());
    dialog.findChild<QLabel*>()->setTextFormat(Qt::PlainText);
    dialog.setLabelText(QString(Text).replace('\r', '\n'));
    dialog.setTextValue(Vorgabe);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QStringList QtDialoge::DateiÖffnen(const DateiAuswahl& Auswahl) {
    const QString start =
        Auswahl.Dateiname.isEmpty() ? Auswahl.Ordner : Auswahl.Ordner + "/" + Auswahl.Dateiname;
    const QString filter = QtFilter(Auswahl.Filter);
    QString gewählt = filter.split(";;").value(Auswahl.Filterindex - 1);
    const QStringList dateien =
        Auswahl.Mehrfach
            ? QFileDialog::getOpenFileNames(Dialogeltern(), Auswahl.Titel, start, filter, &gewählt,
                                            Dateiauswahl)
            : QStringList{QFileDialog::getOpenFileName(Dialogeltern(), Auswahl.Titel, start, filter,
                                                       &gewählt, Dateiauswahl)};
    if (Auswahl.GewählterFilter)
        *Auswahl.GewählterFilter = filternummer(Auswahl.Filter, gewählt);
    return dateien.value(0).isEmpty() ? QStringList{} : dateien;
}

QString QtDialoge::DateiSpeichern(const DateiAuswahl& Auswahl) {
    const QString start =
        Auswahl.Dateiname.isEmpty() ? Auswahl.Ordner : Auswahl.Ordner + "/" + Auswahl.Dateiname;
    return QFileDialog::getSaveFileName(Dialogeltern(), Auswahl.Titel, start,
                                        QtFilter(Auswahl.Filter), nullptr, Dateiauswahl);
}

QString QtDialoge::OrdnerWählen(const QString& Titel, const QString& Ordner) {
    return QFileDialog::getExistingDirectory(Dialogeltern(), Titel, Ordner);
}

std::optional<quint32> QtDialoge::FarbeWählen(quint32 Farbe) {
    const QColor neu = QColorDialog::getColor(FarbeAusBGR(Farbe), Dialogeltern());
    if (!neu.isValid())
        return std::nullopt;
    return BGRAusFarbe(neu);
}

void QtDialoge::setHauptfenster(QWidget* Fenster) {
    hauptfenster = Fenster;
}

QWidget* Dialogeltern() {
    // The active window, unless it or a window above it may delete itself while the dialog
    // is open; then the nearest window above that one, else the main window.
    QWidget* wahl = nullptr;
    for (QWidget* w = QApplication::activeWindow(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (löschtSichSelbst(w))
            wahl = nullptr;
        else if (!wahl)
            wahl = w;
    }
    // Right after a dialog closed, no window is active until the window manager hands the
    // activation back: a dialog that follows then goes where the last one went.
    if (!QApplication::activeWindow() && letzteEltern && letzteEltern->isVisible())
        wahl = letzteEltern;
    letzteEltern = wahl ? wahl : hauptfenster.data();
    return letzteEltern;
}

void QtDialoge::setHilfeAnzeigen(std::function<void(int)> Anzeigen) {
    hilfeAnzeigen = std::move(Anzeigen);
}

QString QtDialoge::QtFilter(const QString& Filter) {
    QStringList filter;
    for (const Filtereintrag& eintrag : filtereinträge(Filter))
        filter << eintrag.FürQt;
    return filter.join(";;");
}

void QtDialoge::Fehlermeldung(const QString& Text, const QString& Details) {
    Sanduhr::zurücksetzen();
    QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, Dialogeltern());
    klartextSetzen(box, "Paukwerk", Text);
    box.setDetailedText(Details);
    box.exec();
}

void QtDiensteEinrichten() {
    static QtDialoge dienst;
    Dialoge::setDienst(&dienst);
    KopierAnzeigeEinrichten();
    BesitzerAktivierenEinrichten();
    Sanduhr::setZeigerSetzen([](bool sanduhr) {
        if (sanduhr) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        }
    });
}
