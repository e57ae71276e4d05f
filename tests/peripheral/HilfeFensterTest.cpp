// The help window as the user gets it: from a window's Help button, from a message box's Help
// button, and when the pages are missing.
#include "common/QtDialoge.h"
#include "peripheral/Hilfe.h"
#include "peripheral/HilfeThemen.h"
#include "peripheral/frmHilfe.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class HilfeFenster : public TestUmgebung {
protected:
    // Closes a modal widget a failed step left open, so it cannot block later tests, then deletes
    // the window Fenster() returns.
    void TearDown() override {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        delete frmHilfe::Fenster();
        TestUmgebung::TearDown();
    }
    // Only the file name of the shown page, without its folder, so the checks do not depend on
    // where the pages are installed.
    static QString seite() { return frmHilfe::Fenster()->Browser()->source().fileName(); }
    static QAction* aktion(const char* Name) {
        return frmHilfe::Fenster()->findChild<QAction*>(Name);
    }
};

} // namespace

TEST_F(HilfeFenster, ZeigtDieSeiteMitTitelStilUndBlaettert) {
    ScriptedDialoge d;
    HilfeAnzeigen("Lernen.htm");
    frmHilfe* fenster = frmHilfe::Fenster();
    ASSERT_TRUE(fenster->isVisible());
    EXPECT_EQ(seite(), "Lernen.htm");
    EXPECT_EQ(fenster->windowTitle(), "Paukwerk-Hilfe - Lernen");
    // The style sheet of the pages is loaded: the heading has its colour.
    QTextBlock überschrift = fenster->Browser()->document()->begin();
    while (überschrift.isValid() && überschrift.blockFormat().headingLevel() != 1)
        überschrift = überschrift.next();
    ASSERT_TRUE(überschrift.isValid());
    EXPECT_EQ(überschrift.text().trimmed(), "Lernen");
    EXPECT_EQ(überschrift.begin().fragment().charFormat().foreground().color(), QColor("#1d4e89"));

    // After the first page the history has nothing to go back to.
    EXPECT_FALSE(aktion("cmdZurück")->isEnabled());
    // Context 110 opens its own page, the second history entry, which enables Back.
    HilfeKontextAnzeigen(110);
    EXPECT_EQ(seite(), "Fach 1 auffuellen.htm");
    ASSERT_TRUE(aktion("cmdZurück")->isEnabled());
    aktion("cmdZurück")->trigger();
    EXPECT_EQ(seite(), "Lernen.htm");
    ASSERT_TRUE(aktion("cmdVorwärts")->isEnabled());
    aktion("cmdVorwärts")->trigger();
    EXPECT_EQ(seite(), "Fach 1 auffuellen.htm");
    aktion("cmdInhalt")->trigger();
    EXPECT_EQ(seite(), HilfeThemen::Inhalt);
    EXPECT_TRUE(d.aufrufe().empty());
}

TEST_F(HilfeFenster, FehlendeSeiteMeldetDassDieHilfeNichtVerfuegbarIst) {
    ScriptedDialoge d;
    d.ok().ok();
    HilfeAnzeigen("Gibt es nicht.htm");
    // For the context call PAUKWERK_DATA points at an empty folder, so its page is missing too;
    // the old value is put back right after.
    QTemporaryDir leer;
    const QByteArray datenordner = qgetenv("PAUKWERK_DATA");
    qputenv("PAUKWERK_DATA", leer.path().toUtf8());
    HilfeKontextAnzeigen(160);
    qputenv("PAUKWERK_DATA", datenordner);

    ASSERT_EQ(d.aufrufe().size(), 2u);
    for (const auto& aufruf : d.aufrufe()) {
        EXPECT_EQ(aufruf.text, "Die Hilfe ist zur Zeit nicht verfügbar");
        EXPECT_EQ(aufruf.symbol, Dialoge::Symbol::Stopp);
        EXPECT_EQ(aufruf.knöpfe, Dialoge::Knöpfe::OK);
        // Context 0: the failure message offers no Help button of its own.
        EXPECT_EQ(aufruf.hilfekontext, 0);
    }
    EXPECT_FALSE(frmHilfe::Fenster()->isVisible());
}

TEST_F(HilfeFenster, HilfeknopfEinerMeldungZeigtDieKontextseiteUndLaesstDieFrageOffen) {
    QtDiensteEinrichten();
    HilfeEinrichten();
    bool hilfeBedienbar = false;
    QString gezeigt;
    // The single shot runs only once Meldung's modal event loop is running, so the message box is
    // the active modal widget by then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* hilfe = nullptr;
        for (QAbstractButton* knopf : box->buttons())
            if (knopf->text() == "&Hilfe")
                hilfe = knopf;
        ASSERT_NE(hilfe, nullptr);
        hilfe->click();
        gezeigt = seite();
        // Over a modal question the help window must still take input.
        hilfeBedienbar = QApplication::activeModalWidget() == frmHilfe::Fenster();
        frmHilfe::Fenster()->close();
        ASSERT_TRUE(box->isVisible());
        box->button(QMessageBox::Yes)->click();
    });
    // Blocks until the timer step clicks Yes. Context 160 leads to Backup.htm, the page the step
    // records.
    const auto antwort = Dialoge::dienst().Meldung("Backup schreiben?", Dialoge::Knöpfe::JaNein,
                                                   Dialoge::Symbol::Frage, "Paukwerk", 160);
    // Puts the dialog service back to null after the real Qt services set up above.
    Dialoge::setDienst(nullptr);
    EXPECT_EQ(antwort, Dialoge::Antwort::Ja);
    EXPECT_EQ(gezeigt, "Backup.htm");
    EXPECT_TRUE(hilfeBedienbar);
}
