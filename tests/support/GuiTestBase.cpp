/*
 * Implements the GUI test base's teardown and its widget helpers. TearDown closes modal dialogs,
 * deletes the remaining parentless windows, waits for backups, releases the card-file connection
 * and resets the card file's settings before the environment's own teardown. The helpers find
 * controls by object name through kind and drive them with QTest mouse and key events.
 * sortierpfeil reads the sort direction from the pixels the header draws.
 */
#include "support/GuiTestBase.h"

#include "cardfile/clsDatenbank.h"
#include "files/Sicherungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QtTest/QTest>

void GuiTestBase::TearDown() {
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // QPointer becomes null when deleting an earlier window also destroys a later one, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        delete w.data();
    // The day's backup of the file the test opened ends before its home goes.
    Sicherungen::Abwarten();
    // Called only after every window is deleted.
    cDBPWFreigeben();
    // Resets settings a test changed, such as Lernrichtung or AntwortVorlesen, so they do not
    // carry into the next test.
    Einstellungen::Aktuell() = KarteiEinstellungen();
    TestUmgebung::TearDown();
}

QAction* GuiTestBase::aktion(const QObject* Fenster, const QString& Name) {
    return kind<QAction>(Fenster, Name);
}

void GuiTestBase::auslösen(const QObject* Fenster, const QString& Name) {
    QAction* befehl = aktion(Fenster, Name);
    if (!befehl)
        return;
    if (!befehl->isEnabled()) {
        ADD_FAILURE() << Name.toStdString() << " ist gesperrt";
        return;
    }
    befehl->trigger();
}

void GuiTestBase::klicken(const QObject* Fenster, const QString& Name) {
    if (QWidget* w = kind<QWidget>(Fenster, Name))
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void GuiTestBase::taste(QWidget* Fenster, int Taste, Qt::KeyboardModifiers Zusatz) {
    QWidget* ziel = Fenster->focusWidget() ? Fenster->focusWidget() : Fenster;
    QTest::keyClick(ziel, Qt::Key(Taste), Zusatz);
}

void GuiTestBase::kopfKlicken(QHeaderView* Kopf, int Spalte) {
    // The click lands halfway across the section in viewport coordinates, 5 pixels down, so it
    // also works on a scrolled header.
    QTest::mouseClick(
        Kopf->viewport(), Qt::LeftButton, {},
        QPoint(Kopf->sectionViewportPosition(Spalte) + Kopf->sectionSize(Spalte) / 2, 5));
}

QString GuiTestBase::sortierpfeil(QHeaderView* Kopf) {
    if (!Kopf->isSortIndicatorShown() || Kopf->sortIndicatorSection() < 0)
        return {};
    // The arrow is what the header draws beyond the same header without it.
    const QImage mit = Kopf->grab().toImage();
    // The indicator is hidden for the second grab and then shown again, leaving the header as it
    // was.
    Kopf->setSortIndicatorShown(false);
    const QImage ohne = Kopf->grab().toImage();
    Kopf->setSortIndicatorShown(true);
    QMap<int, int> breite;
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            if (mit.pixel(x, y) != ohne.pixel(x, y))
                ++breite[y];
    if (breite.isEmpty())
        return {};
    // QMap keeps rows in ascending y, so first() is the top row of the arrow. An upward triangle
    // one pixel wide at the top and seven wide at the bottom gives 1 < 7, so it returns "▲".
    return breite.first() < breite.last() ? "▲" : "▼";
}
