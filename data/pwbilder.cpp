// Draws the default pictures of the answer window into the data folder: an index card with a
// green tick ("PW-Richtig.bmp") and one with a red cross ("PW-Falsch.bmp").
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int Breite = 200;
constexpr int Höhe = 300; // the answer window's picture box is 2:3

void karteZeichnen(QPainter& p) {
    p.fillRect(0, 0, Breite, Höhe, QColor("#fffdf4"));
    p.setPen(QPen(QColor("#e05a5a"), 3));
    p.drawLine(12, 52, Breite - 12, 52);
    p.setPen(QPen(QColor("#9cc3e6"), 2));
    for (int y = 82; y < Höhe - 12; y += 26)
        p.drawLine(12, y, Breite - 12, y);
    p.setPen(QPen(QColor("#b9b4a4"), 3));
    p.drawRect(QRectF(1.5, 1.5, Breite - 3, Höhe - 3));
}

void zeichen(QPainter& p, const QColor& Farbe, const QPainterPath& Pfad) {
    // A soft shadow first, so the sign stands off the card.
    p.setPen(QPen(QColor(0, 0, 0, 45), 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Pfad.translated(4, 5));
    p.setPen(QPen(Farbe, 28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Pfad);
}

QImage bild(bool Richtig) {
    QImage bild(Breite, Höhe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    karteZeichnen(p);
    QPainterPath pfad;
    if (Richtig) {
        pfad.moveTo(42, 160);
        pfad.lineTo(86, 208);
        pfad.lineTo(162, 100);
        zeichen(p, QColor("#2e9e44"), pfad);
    } else {
        pfad.moveTo(52, 104);
        pfad.lineTo(148, 208);
        pfad.moveTo(148, 104);
        pfad.lineTo(52, 208);
        zeichen(p, QColor("#d0342c"), pfad);
    }
    return bild;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: pwbilder DATENORDNER\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    if (!bild(true).save(ordner + "/PW-Richtig.bmp", "BMP") ||
        !bild(false).save(ordner + "/PW-Falsch.bmp", "BMP")) {
        std::fprintf(stderr, "pwbilder: die Bilder konnten nicht geschrieben werden\n");
        return 1;
    }
    return 0;
}
