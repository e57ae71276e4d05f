#pragma once

#include "speech/Sprachtabelle.h"

#include <QToolButton>
#include <functional>

// The speaker button beside a card field: speaks the field's text in its side's language
// through the program's speech output. Where that side cannot be spoken it is disabled, and
// its tooltip says why.
class Sprecherknopf : public QToolButton {
    Q_OBJECT
public:
    Sprecherknopf(std::function<QString()> Text, std::function<Seite()> SeiteDesFelds,
                  QWidget* parent = nullptr);

    // Enabled state and tooltip for the side as it is now (card file, direction, engine).
    void Aktualisieren();
    // Speaks the field's text.
    void Vorlesen();
    // Why the side cannot be spoken now; empty when it can.
    QString Hinderungsgrund() const;

private:
    std::function<QString()> text;
    std::function<Seite()> seite;
};
