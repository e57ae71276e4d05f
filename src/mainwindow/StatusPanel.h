#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;

// One keyed panel of the main window's status bar: an optional picture and a text. The
// object name is the panel's key ("LernzeitHeute", "Lernzeit", "richtig", "falsch"; the
// general text panel 1 has none and is called "Panel(1)"). A text wider than the panel ends in
// "..." and is shown whole as the panel's tooltip.
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& Schlüssel, QWidget* parent = nullptr);

    QString Schlüssel() const { return objectName(); }
    // The whole text, also when the panel shows it shortened.
    QString Text() const { return volltext; }
    void setText(const QString& Text);
    void setBild(const QIcon& Bild);
    // The tooltip while the text fits.
    void setHinweis(const QString& Hinweis);
    // The width the panel needs to show Muster whole beside a picture.
    int BreiteFür(const QString& Muster) const;

signals:
    void Doppelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void TextEinpassen();

    QLabel* bild;
    QLabel* text;
    QString volltext;
    QString hinweis;
};
