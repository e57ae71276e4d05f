/*
 * Shows a frameless black splash with the program picture and red texts. The constructor counts
 * the start in the settings and shows the result. A 100 ms timer raises the window on every tick
 * and closes it on the 21st tick, about 2.1 s after the start. A release on the picture closes it
 * at once. The window deletes itself on close, so the pointer Zeigen returns is invalid after
 * that.
 */
#include "peripheral/frmSplash.h"

#include "common/KlartextGui.h"
#include "peripheral/Karteikasten.h"
#include "peripheral/Programm.h"
#include "settings/Einstellungen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int Zeitschritt = 100; // ms
constexpr int LetzterTakt = 21;

QLabel* roterText(const QString& Name, const QString& Text, int Punkte, bool Fett,
                  QWidget* Eltern) {
    // The start count comes from the settings file, which a user may have edited.
    QLabel* label = Klartextlabel(Text, Eltern);
    label->setObjectName(Name);
    QFont schrift = label->font();
    schrift.setPointSize(Punkte);
    schrift.setBold(Fett);
    label->setFont(schrift);
    QPalette farben = label->palette();
    // The red comes from the palette's WindowText role, which the label uses for its text.
    farben.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(farben);
    return label;
}

} // namespace

frmSplash* frmSplash::Zeigen(QWidget* Besitzer) {
    auto* splash = new frmSplash(Besitzer);
    splash->show();
    return splash;
}

frmSplash::frmSplash(QWidget* Besitzer)
    : QWidget(Besitzer, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette schwarz = palette();
    schwarz.setColor(QPalette::Window, Qt::black);
    setPalette(schwarz);

    imgSplash = new QLabel(this);
    imgSplash->setObjectName("imgSplash");
    // The picture is drawn on black so that it merges with the window background.
    imgSplash->setPixmap(KarteikastenBild(120, Qt::black));
    imgSplash->installEventFilter(this);
    lblProgramm = roterText("lblProgramm", Programm::Name, 34, true, this);
    lblVersion = roterText("lblVersion", Programm::VersionText(), 11, false, this);
    // The counter text is set after the label exists. StartZählen writes both counters and returns
    // e.g. "5'ten mal gestartet", which gives "... wird jetzt zum 5'ten mal gestartet".
    lblStart = roterText("lblStart", {}, 11, false, this);

    // The version label's text names the version's own counter.
    lblStart->setText("... wird jetzt zum " + Einstellungen::StartZählen(lblVersion->text()));

    auto* texte = new QVBoxLayout;
    texte->addStretch();
    texte->addWidget(lblProgramm);
    texte->addWidget(lblStart);
    texte->addSpacing(18);
    texte->addWidget(lblVersion);
    texte->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 32, 20);
    layout->setSpacing(24);
    layout->addWidget(imgSplash);
    layout->addLayout(texte);
    // The size is fixed before centring, so that rect() below already has its final size.
    setFixedSize(sizeHint());

    // Centres on the owner's screen, or on the primary screen without an owner. With no screen at
    // all, the window keeps its default position.
    if (const QScreen* schirm = Besitzer ? Besitzer->screen() : QGuiApplication::primaryScreen())
        move(schirm->geometry().center() - rect().center());

    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName("tmrSplash");
    tmrSplash->setInterval(Zeitschritt);
    connect(tmrSplash, &QTimer::timeout, this, &frmSplash::Takt);
    tmrSplash->start();
}

void frmSplash::Takt() {
    // Raising it on every tick keeps it above windows that open while the program starts.
    raise();
    // takte starts at 0, so the close comes on the 21st timeout, after 21 × 100 ms = 2100 ms.
    if (++takte >= LetzterTakt) {
        tmrSplash->stop();
        close();
    }
}

bool frmSplash::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    // Only a release on the picture closes the splash. Returning true keeps the label from
    // handling the event.
    if (Objekt == imgSplash && Ereignis->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(Objekt, Ereignis);
}
