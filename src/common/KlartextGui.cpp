#include "common/KlartextGui.h"

#include "common/Klartext.h"

#include <QImage>
#include <QLabel>
#include <QTextDocument>

QLabel* Klartextlabel(const QString& Text, QWidget* Eltern) {
    auto* label = new QLabel(Eltern);
    // The format comes first, so that the text is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(Text);
    return label;
}

QString KurzeBeschriftung(QWidget* W, const QString& Name, int Breite) {
    const QString kurz = W->fontMetrics().elidedText(Name, Qt::ElideRight, Breite);
    W->setToolTip(kurz == Name ? QString() : Klartext::Tooltip(Name));
    return Klartext::Beschriftung(kurz);
}

QVariant Textfeld::loadResource(int Art, const QUrl&) {
    // An empty answer would make Qt read the file itself; a picture must even be a valid
    // image, else the picture handler loads it by name.
    if (Art == QTextDocument::ImageResource) {
        QImage nichts(1, 1, QImage::Format_ARGB32);
        nichts.fill(Qt::transparent);
        return nichts;
    }
    return QByteArray();
}
