// A notification service for the tests: owns org.freedesktop.Notifications on the session bus
// and appends one line per notification to the file named first:
//   app name | summary | body | actions, comma-separated | hint desktop-entry
// With "--klicken" it chooses the default action of each notification right away.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

namespace {

// Object path and interface name under which main exports the service; the ActionInvoked signal is
// sent with the same pair.
const QString Pfad = "/org/freedesktop/Notifications";
const QString Schnittstelle = "org.freedesktop.Notifications";

// Q_CLASSINFO names the D-Bus interface under which ExportAllSlots publishes the public slots.
class Dienst : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    Dienst(QString Protokoll, bool Klicken) : protokoll(std::move(Protokoll)), klicken(Klicken) {}

public slots:
    // Implements Notify from the freedesktop notification spec; replaces id, icon and timeout are
    // ignored, and ids 1, 2, 3 and so on are handed out in call order.
    uint Notify(const QString& App, uint, const QString&, const QString& Titel, const QString& Text,
                const QStringList& Aktionen, const QVariantMap& Hinweise, int) {
        QFile f(protokoll);
        // If the log file cannot be opened the line is lost, but an id is still returned.
        if (f.open(QIODevice::Append)) {
            const QStringList teile{App, Titel, Text, Aktionen.join(','),
                                    Hinweise.value("desktop-entry").toString()};
            f.write((teile.join(" | ") + "\n").toUtf8());
        }
        const uint id = ++letzte;
        if (klicken)
            QTimer::singleShot(0, this, [id] {
                QDBusMessage signal =
                    QDBusMessage::createSignal(Pfad, Schnittstelle, "ActionInvoked");
                signal << id << QStringLiteral("default");
                QDBusConnection::sessionBus().send(signal);
            });
        return id;
    }
    QStringList GetCapabilities() { return {"actions", "body"}; }
    // Closing does nothing, and no NotificationClosed signal is ever sent.
    void CloseNotification(uint) {}

private:
    QString protokoll;
    bool klicken;
    uint letzte = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    // Exit code 2 when no log file is named; 1 when exporting the object or claiming the name
    // fails, with the bus error printed on stderr.
    if (argumente.size() < 2)
        return 2;
    Dienst dienst(argumente[1], argumente.contains("--klicken"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so calls arriving once the name is visible find
    // it.
    if (!bus.registerObject(Pfad, &dienst, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(Schnittstelle)) {
        std::fprintf(stderr, "%s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    return app.exec();
}

#include "Benachrichtigungsdienst.moc"
