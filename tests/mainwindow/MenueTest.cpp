// The main window's menus as the user meets them in every mode: captions, shortcuts and which
// commands can be used, against the designed menu table; and the shortcuts of a locked menu.
#include "cardfile/clsDatenbank.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/frmOptions.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <map>

namespace {

class Menüs : public GuiTestBase {
protected:
    frmPaukwerk* starten() {
        Einstellungen::ZuletztGeöffnetSchreiben(1, neueKartei("Englisch.PW"));
        return new frmPaukwerk;
    }
    // Keys reach the menu commands once the main window is the active one; the splash is
    // active while it shows.
    static void aktivieren(frmPaukwerk* F) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmSplash")
                w->close();
        F->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([F] { return QApplication::activeWindow() == F; }));
    }
};

// A command can be used when it and every menu above it are enabled.
bool benutzbar(const QAction* Befehl) {
    if (!Befehl->isEnabled())
        return false;
    for (const QObject* o = Befehl->parent(); o; o = o->parent())
        if (auto* menü = qobject_cast<const QMenu*>(o); menü && !menü->menuAction()->isEnabled())
            return false;
    return true;
}

using Zustände = std::map<const QAction*, QString>;

void merken(const QMenu* Menü, Zustände& Z) {
    Z[Menü->menuAction()] += benutzbar(Menü->menuAction()) ? '+' : '.';
    for (const QAction* befehl : Menü->actions())
        if (befehl->menu())
            merken(befehl->menu(), Z);
        else if (!befehl->isSeparator())
            Z[befehl] += benutzbar(befehl) ? '+' : '.';
}

// One line per menu, command and separator: caption, shortcut and one sign per mode recorded,
// '+' usable, '.' not. The recent files (visible once filled) are left to their own tests.
void zeichnen(const QMenu* Menü, const Zustände& Z, int Tiefe, QString& Aus) {
    const auto zeile = [&](const QAction* A, int T) {
        const QString name = QString(T * 2, ' ') + A->text();
        Aus += name.leftJustified(40) + A->shortcut().toString().leftJustified(8) + Z.at(A) + '\n';
    };
    zeile(Menü->menuAction(), Tiefe);
    for (const QAction* befehl : Menü->actions()) {
        if (befehl->objectName().startsWith("mnuDateien("))
            continue;
        if (befehl->menu())
            zeichnen(befehl->menu(), Z, Tiefe + 1, Aus);
        else if (befehl->isSeparator())
            Aus += QString((Tiefe + 1) * 2, ' ') + "-\n";
        else
            zeile(befehl, Tiefe + 1);
    }
}

QString menübaum(const frmPaukwerk* F, const Zustände& Z) {
    QString aus;
    for (const QAction* menü : F->menuBar()->actions())
        zeichnen(menü->menu(), Z, 0, aus);
    return aus;
}

// Modes 0 to 5, each reached as the program reaches it: entering, learning and listing from
// ModusStopp, editing from learning, ModusGesperrt when the file is closed. The captions are
// those of ModusStopp, which sets the direction item and the two items whose caption changes.
TEST_F(Menüs, BaumUndFreigabeJeModus) {
    frmPaukwerk* f = starten();
    Zustände z;
    const auto alleMerken = [&] {
        for (const QAction* menü : f->menuBar()->actions())
            merken(menü->menu(), z);
    };
    const auto ausStopp = [&](int Modus) {
        f->ModusSetzen(0, ModusStopp);
        f->ModusSetzen(2, Modus);
        alleMerken();
    };
    cDBPW().DBClose();
    f->ModusSetzen(0, ModusGesperrt);
    alleMerken();
    EXPECT_TRUE(cDBPW().DBOpen(pfad("Paukwerk/Englisch.PW"), true));
    f->RegistryEinlesen();
    alleMerken();
    ausStopp(ModusEingeben);
    ausStopp(ModusLernen);
    f->ModusSetzen(0, ModusBearbeiten);
    alleMerken();
    ausStopp(ModusAuflisten);
    f->ModusSetzen(0, ModusStopp);

    //                                               mode 012345
    const QString erwartet = R"(&Datei                                          ++...+
  &Neu...                               Ctrl+N  ++...+
  &Öffnen...                            Ctrl+O  ++...+
  &Importieren...                       Ctrl+I  .+...+
  -
  &Backup schreiben...                  Ctrl+B  .+...+
  Sicherung &wiederherstellen...                .+...+
  &Senden an                                    .+...+
    3½''-&Diskette (A:)...              Ctrl+D  .+...+
    &E-Mail-Empfänger...                Ctrl+E  .+...+
  -
&Aktion                                         ++++++
  PW-Zeichentabelle...                  F11     .+++++
  Windows-Zeichentabelle...             F12     ++++++
  &Letzte Eingabe zurückholen                   ......
  Antwort &zurücknehmen                 Ctrl+Z  ......
  &Vorlesen                             F8      .+++++
  -
  Programm beenden                              ++++++
&Karteikarten                                   .+...+
  Englisch/Deutsch                              .+...+
  Lerneinheitenzähler zu&rücksetzen             .+...+
  -
  &Beschriften (Eingeben)               F2      .+...+
  &Eingeben in Lektion...                       .+...+
  &Lern-Lektionen auswählen...          F3      .+...+
  &Lernen                                       .+...+
    Fach &1                                     .+...+
    Fach &2                                     .+...+
    Fach &3                                     .+...+
    Fach &4                                     .+...+
    Fach &5                                     .+...+
  &Fach 1 auffüllen...                  F4      .+...+
  -
  Durch&zählen                          F5      .+...+
  &Auflisten...                         F6      .+...+
  &Durchsuchen...                       F7      .+...+
&Extras                                         .+...+
  &Statistik...                         Ctrl+S  .+...+
  &Optionen...                          Ctrl+Q  .+...+
&Hilfe                                          ++++++
  &Hilfethemen...                       F1      ++++++
  &Anregungen oder Kritik...                    ++++++
  Homepage &besuchen...                         ++++++
  -
  Info über aktuelle &Karteikarte...            ...++.
  Ersten Buchstaben an&zeigen                   ...++.
  -
  &Info                                         ++++++
)";
    EXPECT_EQ(menübaum(f, z), erwartet);
}

// A locked menu locks its shortcuts too: while learning, no key of "&Datei", "&Karteikarten"
// or "&Extras" reaches its command, and no double-click opens the options.
TEST_F(Menüs, GesperrteMenüsSperrenIhreTasten) {
    frmPaukwerk* f = starten();
    f->ModusSetzen(2, ModusLernen);
    aktivieren(f);
    // A command that slipped through would open its window; close it and tell.
    QTimer wache;
    QString geöffnet;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w != f) {
            geöffnet += w->objectName() + " ";
            w->close();
        }
    });
    wache.start(10);
    const std::pair<int, Qt::KeyboardModifiers> tasten[] = {
        {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_B, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier}, {Qt::Key_E, Qt::ControlModifier},
        {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_F3, Qt::NoModifier},
        {Qt::Key_F4, Qt::NoModifier},     {Qt::Key_F5, Qt::NoModifier},
        {Qt::Key_F6, Qt::NoModifier},     {Qt::Key_F7, Qt::NoModifier},
        {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_Q, Qt::ControlModifier}};
    for (const auto& [t, zusatz] : tasten) {
        taste(f, t, zusatz);
        QTest::qWait(20);
        EXPECT_EQ(f->Modus(), ModusLernen) << QKeySequence(t | zusatz).toString().toStdString();
    }
    // The labels and panels that open the options do nothing either.
    for (QWidget* w : std::initializer_list<QWidget*>{f->lblFachgröße(2), f->lblTastaturLayout(0),
                                                      f->lblWLösungswörter(), f->Panel(1),
                                                      f->Panel("richtig")}) {
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::qWait(20);
    }
    EXPECT_EQ(geöffnet, "");
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// In ModusStopp the shortcuts reach their commands: Ctrl+Q opens the options on the first tab,
// F5 reads the settings again.
TEST_F(Menüs, TastenImStopp) {
    frmPaukwerk* f = starten();
    aktivieren(f);
    int tab = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        tab = d->tbsOptions()->currentIndex();
        klicken(d, "cmdAbbrechen");
    });
    taste(f, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(tab, 0);

    Einstellungen::Schreiben("Englisch", "Fachgröße 1", "40");
    aktivieren(f);
    taste(f, Qt::Key_F5);
    EXPECT_EQ(Einstellungen::Aktuell().Fachgröße[1], 40);
}

// Of the panels that open no options, "LernzeitHeute" does nothing and "Lernzeit" ends the
// learning unit, which sets its counters back to 0.
TEST_F(Menüs, LernzeitpanelsBeimDoppelklick) {
    frmPaukwerk* f = starten();
    f->Panel("richtig")->setText("3");
    QTest::mouseDClick(f->Panel("LernzeitHeute"), Qt::LeftButton);
    EXPECT_EQ(f->Panel("richtig")->Text(), "3");
    QTest::mouseDClick(f->Panel("Lernzeit"), Qt::LeftButton);
    EXPECT_EQ(f->Panel("richtig")->Text(), "0");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

} // namespace
