#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;

// One keyed panel of the main window's status bar: an optional picture and a text. The
// object name is the panel's key ("LernzeitHeute", "Lernzeit", "richtig", "falsch"; the
// general text panel 1 has none and is called "Panel(1)").
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& Schlüssel, QWidget* parent = nullptr);

    QString Schlüssel() const { return objectName(); }
    QString Text() const;
    void setText(const QString& Text);
    void setBild(const QIcon& Bild);

signals:
    void Doppelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* Ereignis) override;

private:
    QLabel* bild;
    QLabel* text;
};
