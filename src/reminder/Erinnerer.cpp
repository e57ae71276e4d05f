/*
 * Runs the headless reminder. A single-shot timer waits for the next reminder time. On timeout the
 * option is read again: the process exits if it is off, and otherwise notifies and schedules the
 * next day's time. Each notification the service accepts is recorded by id with its card file. The
 * service's action signal then starts the program on that file, and its close signal drops the
 * entry.
 */
#include "reminder/Erinnerer.h"

#include "common/Uhr.h"
#include "learning/Erinnerung.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <optional>

namespace {

const QString Dienst = QStringLiteral("org.freedesktop.Notifications");
const QString Pfad = QStringLiteral("/org/freedesktop/Notifications");
const QString Schnittstelle = QStringLiteral("org.freedesktop.Notifications");
// The desktop entry of the program, so that the desktop shows its name and icon.
const QString DesktopEintrag = QStringLiteral("org.example.paukwerk");

// The id of the notification, or none when no service took it.
std::optional<uint> benachrichtigen(const QString& Text) {
    QDBusMessage aufruf = QDBusMessage::createMethodCall(Dienst, Pfad, Schnittstelle, "Notify");
    // Arguments in the order of the Notify call: app name, replaces-id 0 for a new notification,
    // icon, the text as summary, an empty body, the action as a key and label pair, the hints, and
    // timeout -1 for the server's default.
    aufruf << QStringLiteral("Paukwerk") << uint(0) << QStringLiteral("paukwerk") << Text
           << QString() << QStringList{"default", "Paukwerk öffnen"}
           << QVariantMap{{"desktop-entry", DesktopEintrag}, {"category", "reminder"}} << -1;
    // Waits at most 10 s. An error reply, a missing service or a missing bus all give no id.
    const QDBusMessage antwort = QDBusConnection::sessionBus().call(aufruf, QDBus::Block, 10000);
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty())
        return std::nullopt;
    return antwort.arguments().constFirst().toUInt();
}

} // namespace

Erinnerer::Erinnerer(QString Programm, QObject* Eltern)
    : QObject(Eltern), programm(std::move(Programm)) {
    wecker.setSingleShot(true);
    connect(&wecker, &QTimer::timeout, this, [this] {
        if (!Erinnerung::Lesen().An)
            return QCoreApplication::exit(0);
        Erinnern();
        Planen(true);
    });
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(Dienst, Pfad, Schnittstelle, "ActionInvoked", this,
                SLOT(Angeklickt(uint, QString)));
    bus.connect(Dienst, Pfad, Schnittstelle, "NotificationClosed", this,
                SLOT(Geschlossen(uint, uint)));
}

void Erinnerer::Starten() {
    if (!Erinnerung::Lesen().An) {
        // Queued because exit does nothing before the event loop runs. The call takes effect once
        // Erinnerungslauf has entered exec.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return;
    }
    Planen(false);
}

void Erinnerer::Planen(bool HeuteErinnert) {
    const QDateTime jetzt = Uhr::jetzt();
    const QDateTime termin =
        Erinnerung::NächsterTermin(jetzt, Erinnerung::Lesen().Zeit, HeuteErinnert);
    // The timer waits the milliseconds from now to the next reminder time.
    wecker.start(std::chrono::milliseconds(jetzt.msecsTo(termin)));
}

bool Erinnerer::Erinnern() {
    const auto anlass = Erinnerung::Suchen(Erinnerung::ZuletztGeöffnete(), Uhr::jetzt());
    if (!anlass)
        return false;
    const auto id = benachrichtigen(Erinnerung::Text(*anlass));
    // Only notifications the service accepted are recorded, so only they can open a card file
    // later.
    if (id)
        gezeigt.insert(*id, anlass->Datei);
    return id.has_value();
}

void Erinnerer::Angeklickt(uint Id, const QString& Aktion) {
    // take removes the entry. Signals about other programs' notifications carry unknown ids, give
    // an empty text and are ignored. "--" keeps the file path from being read as an option.
    if (const QString datei = gezeigt.take(Id); !datei.isEmpty() && !Aktion.isEmpty())
        QProcess::startDetached(programm, {"--", datei});
}

void Erinnerer::Geschlossen(uint Id, uint) {
    gezeigt.remove(Id);
}

int Erinnerungslauf(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program's own executable is what the notification's action starts with the card file.
    Erinnerer erinnerer(QCoreApplication::applicationFilePath());
    erinnerer.Starten();
    return app.exec();
}
