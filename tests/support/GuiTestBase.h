#pragma once

#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QString>
#include <QWidget>

class QAction;
class QHeaderView;

// Base of the GUI tests: its own home and fixed clock (TestUmgebung), a scripted dialog
// service, and helpers that reach the controls of a real window by their object names. Windows
// the test creates with new (and every other window left open) are deleted after the test;
// the card file connection is closed.
//
// A modal dialog that a test must operate is driven from QTimer::singleShot(0, ...) queued
// before the call that opens it; what follows later is awaited with
// EXPECT_TRUE(QTest::qWaitFor(...)), the form of QTRY_VERIFY that reports to GoogleTest.
class GuiTestBase : public TestUmgebung {
protected:
    void TearDown() override;

    // The child with that object name; fails the test when there is none.
    template <typename T = QWidget> static T* kind(const QObject* Fenster, const QString& Name) {
        T* gefunden = Fenster->findChild<T*>(Name);
        if (!gefunden)
            ADD_FAILURE() << "Kein " << T::staticMetaObject.className() << " namens "
                          << Name.toStdString();
        return gefunden;
    }
    // The menu command (or menu) with that object name.
    static QAction* aktion(const QObject* Fenster, const QString& Name);
    // Triggers the menu command; fails the test when it is missing or disabled.
    static void auslösen(const QObject* Fenster, const QString& Name);
    // Clicks the button (or any widget) with the left mouse button.
    static void klicken(const QObject* Fenster, const QString& Name);
    // Presses a key on the window: on its focus widget, or on the window itself.
    static void taste(QWidget* Fenster, int Taste, Qt::KeyboardModifiers Zusatz = Qt::NoModifier);
    // Clicks the header of column Spalte.
    static void kopfKlicken(QHeaderView* Kopf, int Spalte);
    // The sort arrow as the header draws it: "▲" or "▼", empty when it shows none.
    static QString sortierpfeil(QHeaderView* Kopf);

    ScriptedDialoge dialoge;
};
