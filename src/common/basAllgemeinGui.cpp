#include "common/basAllgemeinGui.h"

#include "common/basAllgemein.h"
#include "settings/Einstellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>

namespace {

bool trägtText(const QWidget* W) {
    return qobject_cast<const QPushButton*>(W) || qobject_cast<const QRadioButton*>(W) ||
           qobject_cast<const QCheckBox*>(W) || qobject_cast<const QLineEdit*>(W) ||
           qobject_cast<const QTextEdit*>(W) || qobject_cast<const QPlainTextEdit*>(W) ||
           qobject_cast<const QGroupBox*>(W) || qobject_cast<const QLabel*>(W) ||
           qobject_cast<const QStatusBar*>(W) || qobject_cast<const QComboBox*>(W) ||
           qobject_cast<const QDateTimeEdit*>(W);
}

void schriftnameSetzen(QWidget* W, const QString& Schriftname) {
    QFont schrift = W->font();
    schrift.setFamilies({Schriftname});
    W->setFont(schrift);
}

bool entladen = false;

constexpr int TwipsProPixel = 15;

QPoint ort(const Einstellungen::Fensterplatz& Platz) {
    return {Platz.Left / TwipsProPixel, Platz.Top / TwipsProPixel};
}

class Fortschrittsdialog : public KopierAnzeige {
public:
    Fortschrittsdialog(const QString& Quelle, const QString& Ziel)
        : dialog("'" + QFileInfo(Quelle).fileName() + "' wird nach '" + Ziel + "' kopiert...",
                 "Abbrechen", 0, 100, QApplication::activeWindow()) {
        dialog.setWindowTitle("Paukwerk");
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.setValue(0);
    }
    bool Fortschritt(qint64 Kopiert, qint64 Gesamt) override {
        dialog.setValue(Gesamt > 0 ? int(Kopiert * 100 / Gesamt) : 100);
        return !dialog.wasCanceled();
    }

private:
    QProgressDialog dialog;
};

} // namespace

void SchriftSetzen(const QString& Schriftname, QWidget* Fenster) {
    if (!Fenster)
        return;
    for (QWidget* w : Fenster->findChildren<QWidget*>())
        if (trägtText(w))
            schriftnameSetzen(w, Schriftname);
}

void AlleFensterEntladen() {
    if (entladen)
        return;
    entladen = true;
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            fenster.append(w);
    // A window may close or delete others while it closes.
    for (const QPointer<QWidget>& w : fenster)
        if (w && w->isVisible())
            w->close();
    entladen = false;
}

bool FensterWerdenEntladen() {
    return entladen;
}

void KopierAnzeigeEinrichten() {
    setKopierAnzeige([](const QString& Quelle, const QString& Ziel) {
        return std::make_unique<Fortschrittsdialog>(Quelle, Ziel);
    });
}

void FensterPlatzieren(QWidget* Fenster, const QString& Name) {
    QPoint gespeichert = ort(Einstellungen::FensterplatzLesen(Name));
    const auto bildschirme = QGuiApplication::screens();
    const bool sichtbar = std::any_of(bildschirme.begin(), bildschirme.end(), [&](QScreen* s) {
        return s->availableGeometry().intersects(QRect(gespeichert, Fenster->size()));
    });
    if (!sichtbar && !bildschirme.isEmpty())
        gespeichert = ort(Einstellungen::FensterplatzVorgabe(Name));
    Fenster->move(gespeichert);
}

void FensterplatzSpeichern(const QWidget* Fenster, const QString& Name) {
    Einstellungen::FensterplatzSchreiben(
        Name, {Fenster->x() * TwipsProPixel, Fenster->y() * TwipsProPixel,
               Fenster->width() * TwipsProPixel, Fenster->height() * TwipsProPixel});
}
