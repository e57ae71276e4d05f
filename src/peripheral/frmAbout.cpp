/*
 * Builds the about box from plain labels in a grid. Four of the labels act as links and buttons.
 * The dialog filters their events: Enter highlights a label, and a mouse release runs its action.
 * The dialog's own mouse moves reset the highlight when the pointer leaves for empty space.
 * Actions are chosen by comparing label pointers, so the label members must be set before the
 * first filtered event arrives.
 */
#include "peripheral/frmAbout.h"

#include "common/Dialoge.h"
#include "peripheral/Karteikasten.h"
#include "peripheral/Programm.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Link colours: red at rest, blue while the pointer is over the link.
const QColor Rot(0xFF, 0, 0);
const QColor Blau(0, 0, 0xFF);

QLabel* beschriftung(const QString& Name, const QString& Text, QWidget* Eltern) {
    auto* label = new QLabel(Text, Eltern);
    label->setObjectName(Name);
    return label;
}

// Scales the label's current point size, e.g. factor 2.2 on a 9 pt font gives 19.8 pt.
void schrift(QLabel* Label, double Faktor, bool Fett) {
    QFont f = Label->font();
    f.setPointSizeF(f.pointSizeF() * Faktor);
    f.setBold(Fett);
    Label->setFont(f);
}

} // namespace

void frmAbout::Anzeigen(QWidget* Besitzer) {
    // Lives on the stack: exec blocks until accept or reject, and the box is destroyed when
    // Anzeigen returns.
    frmAbout info(Besitzer);
    info.exec();
}

frmAbout::frmAbout(QWidget* Besitzer) : QDialog(Besitzer) {
    setObjectName("frmAbout");
    setWindowTitle(QString("Info über ") + Programm::Name);
    // Without mouse tracking, mouseMoveEvent would come only while a button is held, and a link
    // would stay blue after the pointer left it for the background.
    setMouseTracking(true);

    auto* imgLogo = beschriftung("imgLogo", {}, this);
    imgLogo->setPixmap(KarteikastenBild(96));
    lblTitel = beschriftung("lblTitel", Programm::Name, this);
    schrift(lblTitel, 2.2, true);
    lblVersion = beschriftung("lblVersion", Programm::VersionText(), this);
    lblBeschreibung = beschriftung("lblBeschreibung", Programm::Beschreibung, this);
    lblBeschreibung->setWordWrap(true);
    lblSQLiteVersion = beschriftung("lblSQLiteVersion", "SQLite-Version: unbekannt", this);
    lblSQLiteVersion->setToolTip(
        "SQLite – die Datenbank-Bibliothek, in der der Paukwerk die PW-Dateien speichert");
    // The "unbekannt" text stays only when the library reports an empty version.
    if (const QString version = Programm::DatenbankVersion(); !version.isEmpty())
        lblSQLiteVersion->setText("SQLite-Version " + version);
    lblHersteller = beschriftung("lblHersteller",
                                 "Entwickelt vom Paukwerk-Team. Anregungen und Kritik sind "
                                 "jederzeit willkommen:",
                                 this);
    lblHersteller->setWordWrap(true);
    schrift(lblHersteller, 0.9, false);

    lblFeedback = beschriftung("lblFeedback", Programm::FeedbackAdresse(), this);
    lblFeedback->setToolTip("Eine E-Mail an die Paukwerk-Entwickler schreiben");
    lblHomepage = beschriftung("lblHomepage", Programm::Homepage(), this);
    lblHomepage->setToolTip("Die Paukwerk-Homepage im Browser öffnen");
    lblSysInfo = beschriftung("lblSysInfo", "SysInfo", this);
    lblSysInfo->setToolTip("Informationen über dieses System anzeigen");
    lblOK = beschriftung("lblOK", "OK", this);
    for (QLabel* knopf : {lblSysInfo, lblOK})
        schrift(knopf, 1.15, true);
    for (QLabel* verweis : {lblFeedback, lblHomepage, lblSysInfo, lblOK}) {
        verweis->setCursor(Qt::PointingHandCursor);
        // From here on, the Enter and release events of these four labels pass through eventFilter
        // before the labels see them.
        verweis->installEventFilter(this);
    }

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(18, 16, 18, 14);
    raster->setHorizontalSpacing(18);
    raster->setVerticalSpacing(4);
    raster->addWidget(imgLogo, 0, 0, 4, 1, Qt::AlignTop);
    raster->addWidget(lblTitel, 0, 1, 1, 2);
    raster->addWidget(lblVersion, 1, 1, 1, 2);
    raster->addWidget(lblBeschreibung, 2, 1, 1, 2);
    raster->addWidget(lblSQLiteVersion, 3, 1, 1, 2);
    // Row 4 holds no widget; its minimum height of 10 makes a gap between the program block and
    // the credit block.
    raster->setRowMinimumHeight(4, 10);
    raster->addWidget(lblHersteller, 5, 1, 1, 2);
    raster->addWidget(lblFeedback, 6, 1);
    raster->addWidget(lblHomepage, 7, 1);
    // SysInfo and OK share rows 6 and 7 with the two addresses, right-aligned in column 2, while
    // column 1 takes all extra width.
    raster->addWidget(lblSysInfo, 6, 2, Qt::AlignRight);
    raster->addWidget(lblOK, 7, 2, Qt::AlignRight);
    raster->setColumnStretch(1, 1);
    lblBeschreibung->setMinimumWidth(330);
    // Paints all four links red before the first show, since no label is under the pointer yet.
    Hervorheben(nullptr);
    // The size is taken after the layout is complete. The 330 minimum width of the description
    // sets the wrap width and so the box's height.
    setFixedSize(sizeHint());
}

void frmAbout::Hervorheben(const QLabel* UnterMaus) {
    for (QLabel* verweis : {lblFeedback, lblHomepage, lblSysInfo, lblOK}) {
        QPalette farben = verweis->palette();
        // Compared by pointer: nullptr, or a label that is not a link, turns every link red.
        farben.setColor(QPalette::WindowText, verweis == UnterMaus ? Blau : Rot);
        verweis->setPalette(farben);
    }
}

void frmAbout::Geklickt(const QLabel* Label) {
    if (Label == lblFeedback) {
        // The label's current text becomes the mail address, and the query adds subject=Paukwerk.
        QUrl mail("mailto:" + lblFeedback->text());
        QUrlQuery betreff;
        betreff.addQueryItem("subject", Programm::Name);
        mail.setQuery(betreff);
        QDesktopServices::openUrl(mail);
    } else if (Label == lblHomepage) {
        // fromUserInput guesses a scheme for text without one, e.g. a bare host name becomes an
        // http URL.
        QDesktopServices::openUrl(QUrl::fromUserInput(lblHomepage->text()));
    } else if (Label == lblSysInfo) {
        SystemInfoStarten();
    } else if (Label == lblOK) {
        accept();
    }
}

void frmAbout::SystemInfoStarten() {
    // The programs are tried in this order. One that is found but fails to start falls through to
    // the next.
    for (const char* programm : {"hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString pfad = QStandardPaths::findExecutable(programm);
        if (!pfad.isEmpty() && QProcess::startDetached(pfad, {}))
            return;
    }
    // Reached only when none of the three started.
    Dialoge::dienst().Meldung("Systeminformationen sind momentan nicht verfügbar");
}

void frmAbout::keyPressEvent(QKeyEvent* Ereignis) {
    // Return and the keypad's Enter both accept; every other key goes to QDialog, which rejects on
    // Esc.
    if (Ereignis->key() == Qt::Key_Return || Ereignis->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(Ereignis); // Esc closes
}

void frmAbout::mouseMoveEvent(QMouseEvent* Ereignis) {
    // Mouse moves over the labels reach the box as well; the label under the pointer decides.
    Hervorheben(qobject_cast<QLabel*>(childAt(Ereignis->position().toPoint())));
    QDialog::mouseMoveEvent(Ereignis);
}

bool frmAbout::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    auto* label = qobject_cast<QLabel*>(Objekt);
    // The filter is installed only on the four links, so Objekt is always one of them. Any mouse
    // button's release counts as a click.
    if (Ereignis->type() == QEvent::Enter)
        Hervorheben(label);
    else if (Ereignis->type() == QEvent::MouseButtonRelease)
        Geklickt(label);
    // The base filter's result is returned, so the labels still receive their events.
    return QDialog::eventFilter(Objekt, Ereignis);
}
