// Every tool window as the user meets it: opened, it exists once; its first Escape or close box
// (Alt+F4 is the window manager's close box) closes it for good and hands the keys back to the
// window that opened it, enabled; closing the main window ends the program whatever window is
// open; and a message box or dialog opened from a tool window belongs to that window.
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"
#include "browse/frmAuflisten.h"
#include "browse/frmSuchen.h"
#include "cardfile/clsDatenbank.h"
#include "common/QtDialoge.h"
#include "entry/frmBearbeiten.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <iterator>

namespace {

// What closing the main window does while the tool window is open.
enum class Hauptfenster {
    Endet,        // the program ends
    Verweigert,   // the close is refused (the main window is busy listing)
    Unerreichbar, // a modal window keeps the main window from being closed
};

struct Werkzeug {
    const char* Name;
    // Opens what must be open before (nothing but the main window for most) and returns the
    // window that opens the tool window.
    QWidget* (*Vorbereiten)(frmPaukwerk*);
    // The user's step in that window that opens the tool window.
    void (*Zeigen)(QWidget*);
    bool Escape;      // Escape closes it
    bool Schließfeld; // its close box closes it
    bool Behalten;    // its owner keeps the closed instance for the next show
    bool Gehört;      // it belongs to its opener, which is active again when it has closed
    Hauptfenster Haupt;
};

void PrintTo(const Werkzeug& W, std::ostream* Aus) {
    *Aus << W.Name;
}

QWidget* hauptfenster(frmPaukwerk* F) {
    return F;
}

void befehl(QWidget* F, const char* Name) {
    F->findChild<QAction*>(QString::fromUtf8(Name))->trigger();
}

QWidget* sichtbar(const QString& Name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == Name && w->isVisible())
            return w;
    return nullptr;
}

int anzahlSichtbar(const QString& Name) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == Name && w->isVisible();
    return n;
}

QWidget* auflisten(frmPaukwerk* F) {
    befehl(F, "mnuAuflisten");
    return sichtbar("frmAuflisten");
}

QWidget* bearbeiten(frmPaukwerk* F) {
    QWidget* liste = auflisten(F);
    befehl(liste, "Bearbeiten");
    return sichtbar("frmBearbeiten");
}

const Werkzeug Werkzeuge[] = {
    {"frmImport", hauptfenster, [](QWidget* F) { befehl(F, "mnuImportieren"); }, true, true, false,
     true, Hauptfenster::Endet},
    {"frmAuflisten", hauptfenster, [](QWidget* F) { befehl(F, "mnuAuflisten"); }, true, true, false,
     true, Hauptfenster::Verweigert},
    {"frmSuchen", hauptfenster, [](QWidget* F) { befehl(F, "mnuSuchen"); }, true, true, false, true,
     Hauptfenster::Endet},
    {"frmStatistik", hauptfenster, [](QWidget* F) { befehl(F, "mnuStatistik"); }, true, true, false,
     true, Hauptfenster::Unerreichbar},
    {"frmOptions", hauptfenster, [](QWidget* F) { befehl(F, "mnuOptionen(1)"); }, true, true, false,
     true, Hauptfenster::Unerreichbar},
    {"frmBearbeiten", auflisten, [](QWidget* F) { befehl(F, "Bearbeiten"); }, true, true, true,
     true, Hauptfenster::Verweigert},
    // Choosing the learning lessons has no Abbrechen and no close box: OK closes it.
    {"frmLektion", hauptfenster, [](QWidget* F) { befehl(F, "mnuLernLektion"); }, false, false,
     true, true, Hauptfenster::Unerreichbar},
    // Moving a card to another lesson can be cancelled.
    {"frmLektion", bearbeiten,
     [](QWidget* F) { F->findChild<QPushButton*>("cmdLektion")->click(); }, true, false, true, true,
     Hauptfenster::Unerreichbar},
    {"frmZeichentabelle", hauptfenster, [](QWidget* F) { befehl(F, "mnuPWZeichentabelle"); }, true,
     true, false, true, Hauptfenster::Endet},
    // The help stands beside every window and belongs to none.
    {"frmHilfe", hauptfenster, [](QWidget* F) { befehl(F, "mnuHilfeThemen"); }, true, true, false,
     false, Hauptfenster::Endet},
    {"frmAbout", hauptfenster, [](QWidget* F) { befehl(F, "mnuInfo"); }, true, true, false, true,
     Hauptfenster::Unerreichbar},
};

std::vector<Werkzeug> ohneModalesFenster() {
    std::vector<Werkzeug> w;
    std::copy_if(std::begin(Werkzeuge), std::end(Werkzeuge), std::back_inserter(w),
                 [](const Werkzeug& W) { return W.Haupt != Hauptfenster::Unerreichbar; });
    return w;
}

enum class Weg { Escape, Schließfeld };

class Programm : public GuiTestBase {
protected:
    // The program on a card file with one card, the splash gone and the main window active.
    frmPaukwerk* starten() {
        const QString pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(pfad, true));
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('gehen', 'go')");
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        auto* f = new frmPaukwerk;
        if (QWidget* splash = sichtbar("frmSplash"))
            splash->close();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }));
        return f;
    }
    // The window manager's close box: a close the user asked for.
    static bool schließfeld(QWidget* Fenster) {
        QCloseEvent schließen;
        QCoreApplication::sendEvent(Fenster->windowHandle(), &schließen);
        return schließen.isAccepted();
    }
    // Shows the tool window from its opener and runs Schritt on it once it is up and active,
    // also when it is modal; true when Schritt ran.
    static bool mitOffenem(const Werkzeug& W, QWidget* Öffner,
                           const std::function<void(QWidget*)>& Schritt) {
        bool gelaufen = false;
        QTimer::singleShot(0, [&] {
            QWidget* offen = nullptr;
            if (QTest::qWaitFor([&] {
                    offen = sichtbar(W.Name);
                    return offen && QApplication::activeWindow() == offen;
                }))
                Schritt(offen);
            gelaufen = true;
        });
        W.Zeigen(Öffner);
        return QTest::qWaitFor([&] { return gelaufen; });
    }
};

class Werkzeugfenster : public Programm,
                        public ::testing::WithParamInterface<std::tuple<Werkzeug, Weg>> {};
class NichtModal : public Programm, public ::testing::WithParamInterface<Werkzeug> {};

// Opened twice in a row from the same window: each time there is one, and the first Escape or
// close box ends it; then its opener is enabled and active again.
TEST_P(Werkzeugfenster, SchliesstBeimErstenMalUndGibtSeinenOeffnerFrei) {
    const auto& [w, weg] = GetParam();
    frmPaukwerk* haupt = starten();
    QPointer<QWidget> öffner = w.Vorbereiten(haupt);
    ASSERT_TRUE(öffner);
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        QPointer<QWidget> fenster;
        const bool schließt = weg == Weg::Escape ? w.Escape : w.Schließfeld;
        ASSERT_TRUE(mitOffenem(w, öffner, [&](QWidget* Offen) {
            fenster = Offen;
            EXPECT_EQ(anzahlSichtbar(w.Name), 1);
            if (weg == Weg::Escape)
                taste(Offen, Qt::Key_Escape);
            else
                schließfeld(Offen);
            EXPECT_EQ(Offen->isVisible(), !schließt);
            // What refuses to close has another way out.
            if (!schließt)
                Offen->findChild<QPushButton*>("cmdOK")->click();
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Behalten || fenster.isNull(); }));
        EXPECT_EQ(anzahlSichtbar(w.Name), 0);
        EXPECT_TRUE(öffner->isEnabled());
        if (w.Gehört) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == öffner; }));
        }
    }
}

// Closing the main window with its close box closes every window and returns from the event
// loop, or is refused as a whole.
TEST_P(NichtModal, HauptfensterSchliessenBeendetDasProgramm) {
    const Werkzeug& w = GetParam();
    frmPaukwerk* haupt = starten();
    QWidget* öffner = w.Vorbereiten(haupt);
    w.Zeigen(öffner);
    ASSERT_TRUE(sichtbar(w.Name));

    if (w.Haupt == Hauptfenster::Verweigert) {
        EXPECT_FALSE(schließfeld(haupt));
        EXPECT_TRUE(haupt->isVisible());
        EXPECT_TRUE(sichtbar(w.Name));
        return;
    }
    QTimer::singleShot(0, [haupt] { schließfeld(haupt); });
    // A program that does not end is ended here, with a code the test tells apart.
    QTimer wächter;
    wächter.setSingleShot(true);
    QObject::connect(&wächter, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    wächter.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    QStringList offen;
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f->isVisible())
            offen << f->objectName();
    EXPECT_EQ(offen, QStringList());
}

// Buttons that show only a picture, and picture labels that act as one.
QStringList bildknöpfeOhneNamen(const QWidget* Fenster) {
    QStringList ohne;
    for (const QWidget* w : Fenster->findChildren<QWidget*>()) {
        const auto* knopf = qobject_cast<const QAbstractButton*>(w);
        const auto* bild = qobject_cast<const QLabel*>(w);
        const bool nurBild = knopf ? knopf->text().isEmpty() && !knopf->icon().isNull()
                                   : bild && !bild->pixmap().isNull() &&
                                         bild->cursor().shape() == Qt::PointingHandCursor;
        if (nurBild && w->isVisibleTo(Fenster) &&
            (w->accessibleName().isEmpty() || w->toolTip().isEmpty()))
            ohne << w->objectName() + " " + w->metaObject()->className();
    }
    return ohne;
}

class Zugänglich : public Programm, public ::testing::WithParamInterface<Werkzeug> {};

// Screen readers read every picture button by its name, and the mouse shows what it does; a
// window that belongs to its opener stays above it (transient), even when the disabled opener
// is clicked.
TEST_P(Zugänglich, BildknöpfeHabenNamenUndTooltipUndDasFensterStehtÜberSeinemÖffner) {
    const Werkzeug& w = GetParam();
    frmPaukwerk* haupt = starten();
    EXPECT_EQ(bildknöpfeOhneNamen(haupt), QStringList());
    QWidget* öffner = w.Vorbereiten(haupt);
    ASSERT_TRUE(mitOffenem(w, öffner, [&](QWidget* Offen) {
        EXPECT_EQ(bildknöpfeOhneNamen(Offen), QStringList());
        if (w.Gehört) {
            EXPECT_EQ(Offen->windowHandle()->transientParent(), öffner->window()->windowHandle());
        }
        taste(Offen, Qt::Key_Escape);
        if (Offen->isVisible())
            Offen->findChild<QPushButton*>("cmdOK")->click();
    }));
}

// A message box or dialog opened from a tool window, with the program's own dialogs: its
// parent is that window, and that window is active again once Escape closed the box. With the
// main window as parent, the box raised the disabled main window over the tool window, and the
// main window kept the activation after the box.
class Meldungen : public Programm {
protected:
    void SetUp() override {
        Programm::SetUp();
        haupt = starten();
        Dialoge::setDienst(&echt);
    }
    void TearDown() override {
        Dialoge::setDienst(&dialoge);
        Programm::TearDown();
    }
    using Antwort = std::function<void(QWidget*)>;
    static void escape(QWidget* Box) { QTest::keyClick(Box, Qt::Key_Escape); }

    // Opens a box by Auslösen in Öffner and answers it, and each box that follows it, with the
    // next of Antworten once it is up and has the keys; checks the parent of each and the
    // active window afterwards.
    static void gehörtZu(QWidget* Öffner, const std::function<void()>& Auslösen,
                         const std::vector<Antwort>& Antworten = {escape}) {
        ASSERT_TRUE(Öffner);
        // The user works in the window that opens the box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Öffner; }));
        QStringList eltern;
        QList<QPointer<QWidget>> gesehen;
        QElapsedTimer uhr;
        uhr.start();
        // Each box runs its own event loop, and the next one comes when its opener's step
        // goes on: the boxes are looked for all along, not waited for.
        QTimer wächter;
        QObject::connect(&wächter, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == Öffner)
                return;
            if (QApplication::activeWindow() == box && !gesehen.contains(box) &&
                gesehen.size() < qsizetype(Antworten.size())) {
                gesehen << box;
                eltern << QString("%1 über %2")
                              .arg(box->metaObject()->className(),
                                   box->parentWidget() ? box->parentWidget()->objectName()
                                                       : QString("nichts"));
                Antworten[size_t(gesehen.size() - 1)](box);
            } else if (uhr.hasExpired(10000)) {
                // A box that never came up as expected must not hold the test.
                box->close();
            }
        });
        wächter.start(20);
        Auslösen();
        wächter.stop();
        ASSERT_EQ(eltern.size(), qsizetype(Antworten.size())) << eltern.join(", ").toStdString();
        for (const QString& e : eltern)
            EXPECT_TRUE(e.endsWith(" über " + Öffner->objectName())) << e.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Öffner; }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                             : QString("kein Fenster"))
                   .toStdString();
    }

    QtDialoge echt;
    frmPaukwerk* haupt = nullptr;
};

TEST_F(Meldungen, DateiauswahlDesImportfensters) {
    befehl(haupt, "mnuImportieren");
    QWidget* import = sichtbar("frmImport");
    gehörtZu(import, [import] { befehl(import, "Öffnen"); });
}

// The message about the file chosen comes before the window manager has handed the activation
// back to the import window, while no window is active.
TEST_F(Meldungen, FehlermeldungNachDerDateiauswahl) {
    const QString leer = datei("LIESMICH", {});
    befehl(haupt, "mnuImportieren");
    QWidget* import = sichtbar("frmImport");
    const auto wählen = [leer](QWidget* Box) {
        auto* name = Box->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(leer);
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::setActiveWindow(nullptr);
    };
    gehörtZu(import, [import] { befehl(import, "Öffnen"); }, {wählen, escape});
}

TEST_F(Meldungen, LöschfrageDerAuflistung) {
    QWidget* liste = auflisten(haupt);
    gehörtZu(liste, [liste] { befehl(liste, "Löschen"); });
    // Escape answered No.
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 1);
}

TEST_F(Meldungen, KarteDesSuchergebnisses) {
    befehl(haupt, "mnuSuchen");
    auto* suche = qobject_cast<frmSuchen*>(sichtbar("frmSuchen"));
    ASSERT_TRUE(suche);
    suche->findChild<QLineEdit*>("txtSuchtext")->setText("go");
    suche->findChild<QPushButton*>("cmdSuchen")->click();
    ASSERT_TRUE(QTest::qWaitFor([suche] { return !suche->Lauf().Laeuft(); }));
    auto* liste = suche->findChild<QTreeView*>("lvwGefunden");
    const int treffer = suche->Ergebnisse().rowCount() - 1;
    ASSERT_GE(treffer, 0);
    const QRect feld = liste->visualRect(suche->Ergebnisse().index(treffer, 2));
    gehörtZu(suche,
             [&] { QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center()); });
}

// The options window is modal: it is operated while its own event loop runs.
TEST_F(Meldungen, FarbwahlDerOptionen) {
    bool geprüft = false;
    QTimer::singleShot(0, [&] {
        QWidget* optionen = nullptr;
        if (QTest::qWaitFor([&] { return (optionen = sichtbar("frmOptions")); })) {
            gehörtZu(optionen, [optionen] {
                optionen->findChild<QPushButton*>("cmdHintergrundfarbe")->click();
            });
            geprüft = true;
            optionen->close();
        }
    });
    befehl(haupt, "mnuOptionen(1)");
    EXPECT_TRUE(geprüft);
}

std::string nameMitWeg(const ::testing::TestParamInfo<std::tuple<Werkzeug, Weg>>& Info) {
    const auto& [w, weg] = Info.param;
    return QString("%1_%2_%3")
        .arg(Info.index)
        .arg(w.Name)
        .arg(weg == Weg::Escape ? "Escape" : "Schliessfeld")
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Alle, Werkzeugfenster,
                         ::testing::Combine(::testing::ValuesIn(Werkzeuge),
                                            ::testing::Values(Weg::Escape, Weg::Schließfeld)),
                         nameMitWeg);
INSTANTIATE_TEST_SUITE_P(
    Alle, Zugänglich, ::testing::ValuesIn(Werkzeuge),
    [](const ::testing::TestParamInfo<Werkzeug>& Info) {
        return QString("%1_%2").arg(Info.index).arg(Info.param.Name).toStdString();
    });
INSTANTIATE_TEST_SUITE_P(
    Alle, NichtModal, ::testing::ValuesIn(ohneModalesFenster()),
    [](const ::testing::TestParamInfo<Werkzeug>& Info) {
        return QString("%1_%2").arg(Info.index).arg(Info.param.Name).toStdString();
    });

} // namespace
