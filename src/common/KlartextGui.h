#pragma once

#include <QTextEdit>

class QLabel;

// The window side of Klartext.h: controls that show card texts as text.

// A label that shows its text as plain text, whatever it holds.
QLabel* Klartextlabel(const QString& Text = {}, QWidget* Eltern = nullptr);

// A name in the caption of W (a frame, button or check box): shortened to Breite pixels with
// "...", whole in W's tooltip, and an "&" shown as itself rather than marking an access key.
QString KurzeBeschriftung(QWidget* W, const QString& Name, int Breite);

// A text box for card texts. It may hold formatted text (pasted, or copied with F9), but never
// loads a resource: a picture named in the text (<img src="/dev/zero">) is not read, neither
// from the file nor from anywhere else, and shows as nothing.
class Textfeld : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

    QVariant loadResource(int Art, const QUrl& Name) override;
};
