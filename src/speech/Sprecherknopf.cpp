#include "speech/Sprecherknopf.h"

#include "common/Klartext.h"
#include "mainwindow/Bilder.h"
#include "speech/Sprachausgabe.h"

Sprecherknopf::Sprecherknopf(std::function<QString()> Text, std::function<Seite()> SeiteDesFelds,
                             QWidget* parent)
    : QToolButton(parent), text(std::move(Text)), seite(std::move(SeiteDesFelds)) {
    setIcon(Bilder::Lautsprecher());
    setIconSize(QSize(20, 20));
    setAutoRaise(true);
    setAccessibleName(QStringLiteral("Vorlesen"));
    // Reached with Tab; a click leaves the focus in the field, where the learner types.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QToolButton::clicked, this, &Sprecherknopf::Vorlesen);
    connect(&Sprachausgabe::Programm(), &Sprachausgabe::ZustandGeaendert, this,
            &Sprecherknopf::Aktualisieren);
    Aktualisieren();
}

void Sprecherknopf::Aktualisieren() {
    const QString grund = Hinderungsgrund();
    setEnabled(grund.isEmpty());
    // The reason may name the side's language as the card file spells it.
    setToolTip(grund.isEmpty() ? QStringLiteral("Vorlesen") : Klartext::Tooltip(grund));
}

void Sprecherknopf::Vorlesen() {
    Sprachausgabe::Programm().Vorlesen(text(), seite());
}

QString Sprecherknopf::Hinderungsgrund() const {
    return Sprachausgabe::Programm().Hinderungsgrund(seite());
}
