#include "support/GuiTestBase.h"

#include "cardfile/clsDatenbank.h"
#include "settings/KarteiEinstellungen.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QtTest/QTest>

void GuiTestBase::TearDown() {
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        delete w.data();
    cDBPWFreigeben();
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
