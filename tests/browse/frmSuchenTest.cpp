// The search window on real windows: opened from the main window over the recent card files,
// searching them with a missing and a damaged one among them, showing a card, sorting the
// list, stopping a search and closing.
#include "browse/frmSuchen.h"
#include "Kartengenerator.h"
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"
#include "cardfile/clsDatenbank.h"
#include "common/Klartext.h"
#include "common/Pfade.h"
#include "import/Importdaten.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <chrono>
#include <thread>

using Dialoge::Symbol;

namespace {

class frmSuchenTest : public GuiTestBase {
protected:
    // Recent files: 1 Englisch (open), 2 Spanisch, 3 missing, 4 damaged; 5 to 8 empty.
    void SetUp() override {
        GuiTestBase::SetUp();
        englisch = kartei("Englisch.PW", {{"Haus", "house"}, {"Hausaufgabe", "homework"}});
        spanisch = kartei("Spanisch.PW", {{"Haus", "casa"}, {"Baum", "árbol"}});
        weg = Pfade::Kartenordner() + "/Weg.PW";
        kaputt = Pfade::Kartenordner() + "/Kaputt.PW";
        QFile müll(kaputt);
        ASSERT_TRUE(müll.open(QIODevice::WriteOnly));
        müll.write(QByteArray(2048, 'x'));
        müll.close();
        const QStringList zuletzt = {englisch, spanisch, weg, kaputt};
        for (int n = 1; n <= zuletzt.size(); ++n)
            Einstellungen::ZuletztGeöffnetSchreiben(n, zuletzt[n - 1]);
        haupt = new frmPaukwerk;
    }
    QString kartei(const QString& Name, const QList<std::pair<QString, QString>>& Karten) {
        const QString ziel = neueKartei(Name);
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(ziel, true));
        for (const auto& [mutter, fremd] : Karten)
            db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort) VALUES ('" + mutter +
                       "', '" + fremd + "')");
        return ziel;
    }
    frmSuchen* öffnen() {
        auslösen(haupt, "mnuSuchen");
        frmSuchen* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmSuchen*>(w))
                f = s;
        EXPECT_TRUE(f);
        return f;
    }
    QCheckBox* box(frmSuchen* f, int n) {
        return kind<QCheckBox>(f, QString("chkSprachen(%1)").arg(n));
    }
    void suchen(frmSuchen* f, const QString& Text) {
        kind<QLineEdit>(f, "txtSuchtext")->setText(Text);
        klicken(f, "cmdSuchen");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Lauf().Laeuft(); }));
    }
    static QString status(frmSuchen* f) { return kind<QLabel>(f, "sbrStatusText")->text(); }
    static QStringList spalte(frmSuchen* f, int Spalte) {
        QStringList texte;
        for (int r = 0; r < f->Ergebnisse().rowCount(); ++r)
            texte << SucheErgebnisse::Text(f->Ergebnisse().Zeile(r), Spalte);
        return texte;
    }
    static void zeileKlicken(frmSuchen* f, int Reihe) {
        auto* liste = kind<QTreeView>(f, "lvwGefunden");
        const QRect feld = liste->visualRect(f->Ergebnisse().index(Reihe, 2));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
    }

    frmPaukwerk* haupt = nullptr;
    QString englisch, spanisch, weg, kaputt;
};

TEST_F(frmSuchenTest, OeffnenSperrtDasHauptfensterUndZeigtDieDateien) {
    frmSuchen* f = öffnen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Durchsuchen");
    EXPECT_FALSE(haupt->isEnabled());
    EXPECT_TRUE(f->isEnabled());

    QStringList kästchen;
    for (int n = 1; n <= 8; ++n) {
        QCheckBox* k = box(f, n);
        kästchen << k->text() + (k->isEnabled() ? "" : " (gesperrt)") +
                        (k->isChecked() ? " [x]" : "");
    }
    EXPECT_EQ(kästchen, QStringList({"Englisch.PW [x]", "Spanisch.PW", "Weg.PW (gesperrt)",
                                     "Kaputt.PW (gesperrt)", "(keine Datei) (gesperrt)",
                                     "(keine Datei) (gesperrt)", "(keine Datei) (gesperrt)",
                                     "(keine Datei) (gesperrt)"}));
    EXPECT_EQ(box(f, 3)->toolTip(), Klartext::Tooltip(weg));
    EXPECT_FALSE(kind<QPushButton>(f, "cmdSuchen")->isEnabled());
    auto* modus = kind<QComboBox>(f, "cboSuchenmodus");
    EXPECT_EQ(modus->count(), 3);
    EXPECT_EQ(modus->itemText(2), "Als Lösung suchen");
    EXPECT_FALSE(kind<QCheckBox>(f, "chkGroßKleinschreibung")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(f, "chkMuttersprache")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(f, "chkFremdsprache")->isChecked());
    EXPECT_FALSE(kind<QProgressBar>(f, "psbStatus")->isVisible());

    kind<QLineEdit>(f, "txtSuchtext")->setText("   ");
    EXPECT_FALSE(kind<QPushButton>(f, "cmdSuchen")->isEnabled());
    kind<QLineEdit>(f, "txtSuchtext")->setText(" a ");
    EXPECT_TRUE(kind<QPushButton>(f, "cmdSuchen")->isEnabled());

    // Closing gives the main window back and remembers the place.
    const QPointer<frmSuchen> zu = f;
    klicken(f, "cmdAbbrechen");
    EXPECT_TRUE(QTest::qWaitFor([&] { return zu.isNull(); }));
    EXPECT_TRUE(haupt->isEnabled());
    EXPECT_NE(Einstellungen::Lesen(Einstellungen::Allgemein, "frmSuchen - Width"), "");
}

// The option rules: the mode list sets or clears the case box, one side and one file stay
// ticked.
TEST_F(frmSuchenTest, OptionenRegeln) {
    frmSuchen* f = öffnen();
    auto* modus = kind<QComboBox>(f, "cboSuchenmodus");
    auto* gross = kind<QCheckBox>(f, "chkGroßKleinschreibung");
    modus->setCurrentIndex(2);
    EXPECT_TRUE(gross->isChecked());
    modus->setCurrentIndex(1);
    EXPECT_TRUE(gross->isChecked());
    modus->setCurrentIndex(0);
    EXPECT_FALSE(gross->isChecked());

    auto* mutter = kind<QCheckBox>(f, "chkMuttersprache");
    auto* fremd = kind<QCheckBox>(f, "chkFremdsprache");
    klicken(f, "chkFremdsprache");
    EXPECT_FALSE(fremd->isChecked());
    klicken(f, "chkMuttersprache");
    EXPECT_FALSE(mutter->isChecked());
    EXPECT_TRUE(fremd->isChecked());

    klicken(f, "chkSprachen(1)");
    EXPECT_TRUE(box(f, 1)->isChecked());
}

// All ticked files are searched, the disabled ones too: the missing and the damaged file give
// error rows and a note, the others their hits sorted by file name.
TEST_F(frmSuchenTest, SuchtInAllenAngekreuztenDateien) {
    frmSuchen* f = öffnen();
    for (int n = 2; n <= 4; ++n)
        box(f, n)->setChecked(true);
    suchen(f, "haus");

    EXPECT_EQ(f->Treffer(), 3);
    EXPECT_EQ(f->DurchsuchteSeiten(), 8);
    EXPECT_EQ(status(f), "Suchergebnis: 3 gefundene Karteikarten von 8 durchsuchten "
                         "Karteikartenseiten – nicht durchsucht: Weg.PW, Kaputt.PW");
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteDateiname),
              QStringList({"    Was ist los?", "    Was ist los?", "Englisch.PW", "Englisch.PW",
                           "Spanisch.PW"}));
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteNr),
              QStringList({"Fehler", "Fehler", "1", "2", "1"}));
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteFremdsprache).mid(2),
              QStringList({"house", "homework", "casa"}));
    EXPECT_FALSE(kind<QProgressBar>(f, "psbStatus")->isVisible());

    // An error row tells what went wrong.
    dialoge.ok();
    zeileKlicken(f, 0);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].text, weg + "\rDie Datei wurde nicht gefunden.");
    EXPECT_EQ(dialoge.aufrufe()[0].symbol, Symbol::Information);

    // A repeated search flips the order of the file names.
    suchen(f, "haus");
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteDateiname).first(), "Spanisch.PW");
}

// A click on a hit shows that card of its file, without the answer counters; the program's
// connection and the main window's box buttons stay on its card file, while the window is open
// and after it closed.
TEST_F(frmSuchenTest, KlickZeigtDieKarte) {
    {
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(spanisch, true));
        db.Execute("UPDATE Karteikarten SET Fach» = 3, Fach« = 6");
    }
    const auto fachknöpfe = [this] {
        QStringList texte;
        for (int i = 0; i <= 5; ++i)
            texte << haupt->lblFachgröße(i)->text();
        return texte;
    };
    const QStringList vorher = fachknöpfe();
    EXPECT_EQ(vorher.first(), "2 (2)");
    frmSuchen* f = öffnen();
    box(f, 2)->setChecked(true);
    kind<QComboBox>(f, "cboSuchenmodus")->setCurrentIndex(2);
    suchen(f, "casa");
    ASSERT_EQ(spalte(f, SucheErgebnisse::SpalteSchluessel),
              QStringList({"Nr: 000001 Sp: 2 Datei: 2"}));

    dialoge.ok();
    zeileKlicken(f, 0);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const QString text = dialoge.aufrufe()[0].text;
    EXPECT_TRUE(text.startsWith("-> Haus\r-> casa\r\rDiese Karteikarte hat die Schlüsselnummer: "
                                "1 und befindet sich in Lektion: Standardlektion.\r"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("beantwortet"));
    EXPECT_EQ(cDBPW().Datei(true, true), englisch);
    EXPECT_EQ(fachknöpfe(), vorher);
    const QPointer<frmSuchen> zu = f;
    f->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return zu.isNull(); }));
    EXPECT_EQ(fachknöpfe(), vorher);
}

// At the size it first opens with, the lesson column shows the default lesson's name whole in
// the list's font, and so does a window widened or narrowed later.
TEST_F(frmSuchenTest, LektionsspalteZeigtDieStandardlektionGanz) {
    frmSuchen* f = öffnen();
    suchen(f, "haus");
    ASSERT_EQ(spalte(f, SucheErgebnisse::SpalteLektion).first(), "Standardlektion");
    auto* liste = kind<QTreeView>(f, "lvwGefunden");
    // What the column needs, as a list of that font sizes it to its contents.
    QTreeView maß;
    maß.setFont(liste->font());
    maß.setModel(&f->Ergebnisse());
    maß.resizeColumnToContents(SucheErgebnisse::SpalteLektion);
    const int nötig = maß.columnWidth(SucheErgebnisse::SpalteLektion);
    for (const int breite : {f->width(), f->width() + 300, frmSuchen::MindestBreite()}) {
        f->resize(breite, f->height());
        QApplication::processEvents();
        EXPECT_GE(liste->header()->sectionSize(SucheErgebnisse::SpalteLektion), nötig) << breite;
    }
}

// A recent file of an older version shows a disabled box, but ticked it is searched through
// its row source: an Access/Jet card file of version 2004, its boxes named as in the open card
// file. A click shows its card.
TEST_F(frmSuchenTest, AeltereDateiWirdDurchsuchtUndGezeigt) {
    const QString alt = Pfade::Kartenordner() + "/Franzoesisch-2004.PW";
    ASSERT_TRUE(QFile::copy(fixtur("Franzoesisch-2004.PW"), alt));
    Einstellungen::ZuletztGeöffnetSchreiben(5, alt);
    frmSuchen* f = öffnen();
    EXPECT_FALSE(box(f, 5)->isEnabled());
    box(f, 1)->setChecked(false);
    box(f, 5)->setChecked(true);
    suchen(f, "gebäude");
    EXPECT_EQ(status(f), "Suchergebnis: 1 gefundene Karteikarten von 16 durchsuchten "
                         "Karteikartenseiten");
    ASSERT_EQ(f->Ergebnisse().rowCount(), 1);
    const QStringList zeile = {spalte(f, 0)[0], spalte(f, 2)[0], spalte(f, 3)[0], spalte(f, 4)[0],
                               spalte(f, 5)[0]};
    EXPECT_EQ(zeile, QStringList({"Nr: 000001 Sp: 1 Datei: 5", "Franzoesisch-2004.PW",
                                  "Lektion 1-10\\Kapitel 1", "Lernfach 2", "Lernfach 1"}));

    dialoge.ok();
    zeileKlicken(f, 0);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const QString text = dialoge.aufrufe()[0].text;
    EXPECT_TRUE(text.startsWith("-> Haus; Gebäude (Bauwerk)\r-> house; building\r\rDiese "
                                "Karteikarte hat die Schlüsselnummer: 1 und befindet sich in "
                                "Lektion: Lektion 1-10\\Kapitel 1.\r"))
        << text.toStdString();
}

TEST_F(frmSuchenTest, NichtsGefunden) {
    frmSuchen* f = öffnen();
    suchen(f, "Zebra");
    EXPECT_EQ(status(f), "Suchergebnis: Nichts gefunden");
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteDateiname), QStringList({"Nichts gefunden"}));
    zeileKlicken(f, 0); // no dialog
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// Header clicks: the same column again turns the order round; the first two columns get no
// sort icon.
TEST_F(frmSuchenTest, SortierenPerSpaltenkopf) {
    frmSuchen* f = öffnen();
    box(f, 2)->setChecked(true);
    suchen(f, "a");
    QHeaderView* kopf = kind<QTreeView>(f, "lvwGefunden")->header();
    const auto kopfKlick = [&](int Spalte) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(Spalte) + 5, 5));
    };
    kopfKlick(SucheErgebnisse::SpalteFremdsprache);
    EXPECT_EQ(f->LetzteSortSpalte(), 8);
    EXPECT_TRUE(kopf->isSortIndicatorShown());
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteFremdsprache),
              QStringList({"árbol", "casa", "casa", "homework", "house"}));
    kopfKlick(SucheErgebnisse::SpalteFremdsprache);
    EXPECT_EQ(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteFremdsprache).first(), "house");
    kopfKlick(SucheErgebnisse::SpalteNr);
    EXPECT_FALSE(kopf->isSortIndicatorShown());
    EXPECT_EQ(spalte(f, SucheErgebnisse::SpalteSchluessel).first(), "Nr: 000001 Sp: 1 Datei: 1");
}

// Esc stops a running search and leaves the window open; the next Esc closes it. Closing
// during a search stops it too.
TEST_F(frmSuchenTest, EscHaeltDieSucheAn) {
    const QString gross = Pfade::Kartenordner() + "/Gross.PW";
    QString fehler;
    ASSERT_TRUE(Kartengenerator::erzeugen(gross, 20000, testMoment(), &fehler));
    Einstellungen::ZuletztGeöffnetSchreiben(5, gross);
    frmSuchen* f = öffnen();
    box(f, 5)->setChecked(true);
    const QPointer<frmSuchen> fenster = f;
    kind<QLineEdit>(f, "txtSuchtext")->setText("wort");
    klicken(f, "cmdSuchen");
    EXPECT_TRUE(f->Lauf().Laeuft());
    EXPECT_EQ(kind<QPushButton>(f, "cmdSuchen")->text(), "Anhalten");
    taste(f, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Lauf().Laeuft(); }));
    EXPECT_TRUE(status(f).startsWith("Suche abgebrochen! Bis dahin: ")) << status(f).toStdString();
    EXPECT_LT(f->DurchsuchteSeiten(), 40000);
    EXPECT_EQ(kind<QPushButton>(f, "cmdSuchen")->text(), "Suchen");
    EXPECT_FALSE(fenster.isNull());

    klicken(f, "cmdSuchen");
    f->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.isNull(); }));
    EXPECT_TRUE(haupt->isEnabled());
}

// Anhalten after the last file was searched, while the list is still to take the rows, is no
// stop: the status tells the whole result.
TEST_F(frmSuchenTest, AnhaltenNachDerLetztenDateiIstKeinAbbruch) {
    const QString gross = Pfade::Kartenordner() + "/Gross.PW";
    QString fehler;
    ASSERT_TRUE(Kartengenerator::erzeugen(gross, 5000, testMoment(), &fehler));
    Einstellungen::ZuletztGeöffnetSchreiben(5, gross);
    frmSuchen* f = öffnen();
    box(f, 5)->setChecked(true);
    kind<QLineEdit>(f, "txtSuchtext")->setText("wort");
    klicken(f, "cmdSuchen");
    // The window has not yet seen that the files are done.
    while (f->Lauf().Fortschritt() < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(f->Lauf().Laeuft());
    klicken(f, "cmdSuchen");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Lauf().Laeuft(); }));
    EXPECT_EQ(status(f), "Suchergebnis: 5000 gefundene Karteikarten von 10.004 durchsuchten "
                         "Karteikartenseiten");
    EXPECT_EQ(f->Ergebnisse().rowCount(), 5000);
    EXPECT_EQ(kind<QPushButton>(f, "cmdSuchen")->text(), "Suchen");
}

} // namespace
