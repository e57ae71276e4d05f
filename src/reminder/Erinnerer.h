#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

// The process behind "paukwerk --erinnern": waits until the reminder time of each day, and
// when a recent card file has cards due and today's learning time is not reached, sends one
// desktop notification (freedesktop notifications over the session bus). Its action opens
// Paukwerk on that card file. No notification service, no bus: nothing happens. Ends when the
// option is switched off.
class Erinnerer : public QObject {
    Q_OBJECT
public:
    // Programm is started with the card file when the notification's action is chosen.
    explicit Erinnerer(QString Programm, QObject* Eltern = nullptr);

    // Waits for the next reminder time; ends the application when the option is off.
    void Starten();
    // Looks at the recent card files now and notifies about the first that is due; true when
    // the notification service took it.
    bool Erinnern();

private slots:
    void Angeklickt(uint Id, const QString& Aktion);
    void Geschlossen(uint Id, uint Grund);

private:
    void Planen(bool HeuteErinnert);

    QString programm;
    QTimer wecker;
    // The card file of each notification still shown, by its id.
    QHash<uint, QString> gezeigt;
};

// "paukwerk --erinnern": runs the reminder until the option is switched off or the session ends.
int Erinnerungslauf(int argc, char** argv);
