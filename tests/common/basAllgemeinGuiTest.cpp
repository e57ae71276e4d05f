/*
 * Tests the GUI helpers. SchriftSetzen changes only the font family of text controls.
 * AlleFensterEntladen closes each visible window once and raises a flag while it runs.
 * DateiKopieren shows a progress dialog that can cancel. FensterPlatzieren and
 * FensterplatzSpeichern read and write window places through Einstellungen. Hooks and global flags
 * are reset at the end of each test so later tests start clean.
 */
#include "common/basAllgemeinGui.h"
#include "common/basAllgemein.h"
#include "settings/Einstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace {

bool hatSchrift(const QWidget* W, const QString& Name) {
    // Compares only the first family name; an empty list gives an empty string and never matches.
    return W->font().families().value(0) == Name;
}

TEST(basAllgemeinGui, SchriftSetzenNurAnTextsteuerelementen) {
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* rahmen = new QGroupBox("Rahmen");
    auto* knopf = new QPushButton("OK");
    auto* text = new QLineEdit;
    auto* häkchen = new QCheckBox("an");
    auto* beschriftung = new QLabel("Text");
    auto* reiter = new QTabBar;
    auto* werkzeuge = new QToolBar;
    werkzeuge->addAction("Öffnen");
    for (QWidget* w : std::initializer_list<QWidget*>{rahmen, knopf, text, häkchen, beschriftung,
                                                      reiter, werkzeuge})
        layout->addWidget(w);
    const QString vorher = reiter->font().families().value(0);

    // Applied to the parent window; the checks show which descendants take it.
    SchriftSetzen("Kartenschrift", &fenster);
    for (QWidget* w : std::initializer_list<QWidget*>{rahmen, knopf, text, häkchen, beschriftung})
        EXPECT_TRUE(hatSchrift(w, "Kartenschrift")) << w->metaObject()->className();
    // A tab bar and the widgets inside a tool bar keep their font even though they are
    // descendants.
    EXPECT_FALSE(hatSchrift(reiter, "Kartenschrift"));
    for (QWidget* w : werkzeuge->findChildren<QWidget*>())
        EXPECT_FALSE(hatSchrift(w, "Kartenschrift")) << w->metaObject()->className();
    // The size stays.
    EXPECT_EQ(knopf->font().pointSizeF(), QApplication::font(knopf).pointSizeF());
}

// A window that records its close and may run AlleFensterEntladen itself, as the main
// window's close request does.
class Fenster : public QWidget {
public:
    explicit Fenster(bool EntlädtAlle = false) : entlädtAlle(EntlädtAlle) {}
    int schließungen = 0;
    bool beimSchließenEntladen = false;

protected:
    void closeEvent(QCloseEvent* E) override {
        ++schließungen;
        // Records whether the close happens inside AlleFensterEntladen.
        beimSchließenEntladen = FensterWerdenEntladen();
        // Calls AlleFensterEntladen again from inside a close. The test expects each window still
        // to be closed exactly once.
        if (entlädtAlle)
            AlleFensterEntladen();
        E->accept();
    }

private:
    bool entlädtAlle;
};

TEST(basAllgemeinGui, AlleFensterEntladenSchließtJedesFensterEinmal) {
    Fenster haupt(true), liste, tabelle;
    auto* gelöscht = new Fenster;
    // Qt deletes this window when it closes, so the test must not touch it afterwards.
    gelöscht->setAttribute(Qt::WA_DeleteOnClose);
    for (QWidget* w : std::initializer_list<QWidget*>{&haupt, &liste, &tabelle, gelöscht})
        w->show();
    // Never shown, so AlleFensterEntladen leaves it alone, and its close count stays 0.
    Fenster versteckt;

    AlleFensterEntladen();
    for (Fenster* w : {&haupt, &liste, &tabelle}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->schließungen, 1);
        EXPECT_TRUE(w->beimSchließenEntladen);
    }
    EXPECT_EQ(versteckt.schließungen, 0);
    // The flag is down again once the run is over.
    EXPECT_FALSE(FensterWerdenEntladen());

    // A user closing one window is not the program's end.
    liste.show();
    liste.close();
    EXPECT_FALSE(liste.beimSchließenEntladen);
}

TEST_F(TestUmgebung, DateiKopierenZeigtFortschrittMitAbbrechen) {
    ScriptedDialoge dialoge;
    KopierAnzeigeEinrichten();
    QFile quelle(pfad("Englisch.PW"));
    ASSERT_TRUE(quelle.open(QIODevice::WriteOnly));
    // 4 << 20 bytes, so the copy takes long enough for the progress dialog to appear.
    quelle.write(QByteArray(4 << 20, 'k'));
    quelle.close();

    bool gesehen = false;
    // Fires once, during the first copy. The second copy therefore runs uncancelled.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fortschritt = qobject_cast<QProgressDialog*>(w);
                fortschritt && w->isVisible()) {
                gesehen = fortschritt->labelText().contains("Englisch.PW");
                // The progress dialog's only push button is its cancel button.
                QTest::mouseClick(fortschritt->findChild<QPushButton*>(), Qt::LeftButton);
            }
    });
    EXPECT_FALSE(DateiKopieren(pfad("Englisch.PW"), pfad("Kopie.PW"), true));
    EXPECT_TRUE(gesehen);
    // A cancelled copy leaves no target file behind.
    EXPECT_FALSE(QFile::exists(pfad("Kopie.PW")));

    EXPECT_TRUE(DateiKopieren(pfad("Englisch.PW"), pfad("Kopie.PW"), true));
    EXPECT_EQ(QFile(pfad("Kopie.PW")).size(), 4 << 20);
    // Removes the progress display installed above so later tests copy without it.
    setKopierAnzeige(nullptr);
}

// A window that was not moved writes back exactly what was read; what the user changed is
// written in whole pixels.
TEST_F(TestUmgebung, FensterplatzBleibtWasGelesenWurdeBisZurÄnderung) {
    using Einstellungen::Fensterplatz;
    struct Fall {
        const char* fenster;
        // Missing indices give an empty QString through value(), so empty values are written for
        // those keys.
        QStringList gespeichert; // Left, Top, Width, Height; empty: nothing stored
        std::function<void(QWidget&)> ändern;
        Fensterplatz danach;
    };
    const auto nichts = [](QWidget&) {};
    const Fall fälle[] = {
        {"frmPaukwerk", {}, nichts, {1000, 1800, 0, 0}},
        {"frmPaukwerk", {"1007", "1801"}, nichts, {1007, 1801, 0, 0}},
        {"frmPaukwerk",
         {"1007", "1801"},
         [](QWidget& w) { w.move(100, w.y()); },
         {1500, 1801, 0, 0}},
        {"frmAntwort", {"-900000", "50"}, nichts, {3800, 50, 0, 0}},
        {"frmBearbeiten", {}, nichts, {3000, 3000, 6000, 2800}},
        {"frmBearbeiten",
         {"3001", "2999", "6001", "2801"},
         [](QWidget& w) { w.resize(w.width(), 250); },
         {3001, 2999, 6001, 3750}},
    };
    for (const Fall& fall : fälle) {
        const QString name = fall.fenster;
        const char* schlüssel[] = {" - Left", " - Top", " - Width", " - Height"};
        for (int i = 0; i < 4; ++i)
            Einstellungen::Schreiben(Einstellungen::Allgemein, name + schlüssel[i],
                                     fall.gespeichert.value(i));
        QWidget fenster;
        FensterPlatzieren(&fenster, name);
        // Runs between placing and saving, as a user would move or resize the window.
        fall.ändern(fenster);
        FensterplatzSpeichern(&fenster, name);
        // In the listed cases an untouched window keeps exactly the stored numbers, except an
        // out-of-range left (-900000), which comes back replaced. A move or resize changes only
        // the coordinate it touched.
        EXPECT_EQ(Einstellungen::FensterplatzLesen(name), fall.danach)
            << name.toStdString() << " " << fall.gespeichert.join(",").toStdString();
    }
}

// A place or size stored for a bigger screen (another monitor, another scale factor) brings
// the window whole onto the available screen, with room for the title bar; a window that
// cannot shrink keeps its size. What was stored stays until the user moves the window.
TEST_F(TestUmgebung, GespeicherterPlatzNebenDemBildschirmWirdHereingeholt) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall {
        const char* fenster;
        QStringList gespeichert; // Left, Top, Width, Height
        QSize fest;              // a window of fixed size; empty: it can shrink
    };
    const Fall fälle[] = {
        {"frmSuchen", {"9000", "7000", "30000", "25000"}, {}},
        {"frmAuflisten", {"-3000", "-3000", "13000", "6000"}, {}},
        {"frmPaukwerk", {"10000", "8000"}, {689, 451}},
    };
    for (const Fall& fall : fälle) {
        const QString name = fall.fenster;
        const char* schlüssel[] = {" - Left", " - Top", " - Width", " - Height"};
        for (int i = 0; i < fall.gespeichert.size(); ++i)
            Einstellungen::Schreiben(Einstellungen::Allgemein, name + schlüssel[i],
                                     fall.gespeichert[i]);
        QWidget fenster;
        // The minimum size limits how far a too-big stored size can be shrunk.
        fenster.setMinimumSize(200, 100);
        if (!fall.fest.isEmpty())
            fenster.setFixedSize(fall.fest);
        FensterPlatzieren(&fenster, name);
        const QRect platz(fenster.pos(), fenster.size());
        // The placed rectangle, extended 20 pixels downward, must lie inside the available area.
        EXPECT_TRUE(frei.contains(platz.adjusted(0, 0, 0, 20))) << fall.fenster;
        if (!fall.fest.isEmpty()) {
            EXPECT_EQ(fenster.size(), fall.fest);
        }
        FensterplatzSpeichern(&fenster, name);
        // Saving an unmoved window keeps the stored left value, even though it was off-screen.
        EXPECT_EQ(Einstellungen::Lesen(Einstellungen::Allgemein, name + " - Left"),
                  fall.gespeichert[0])
            << fall.fenster;
    }
}

} // namespace
