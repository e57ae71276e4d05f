#include "common/QtDialoge.h"
#include "common/Sanduhr.h"
#include "support/ScriptedDialoge.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest-spi.h>

namespace {

TEST(Sanduhr, VerschachteltUndImmerZurück) {
    std::vector<bool> zeiger;
    Sanduhr::setZeigerSetzen([&](bool sanduhr) { zeiger.push_back(sanduhr); });
    {
        Sanduhr außen;
        { Sanduhr innen; }
        EXPECT_EQ(zeiger, std::vector<bool>{true});
    }
    EXPECT_EQ(zeiger, (std::vector<bool>{true, false}));
    try {
        Sanduhr wirft;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(zeiger.back(), false);
    Sanduhr::setZeigerSetzen(nullptr);
}

TEST(ScriptedDialoge, UnerwarteterDialogUndÜbrigeAntwortSindFehler) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialoge d;
            Dialoge::dienst().Meldung("Hallo", Dialoge::Knöpfe::OK, Dialoge::Symbol::Keins,
                                      "Paukwerk", 0);
        },
        "Unerwarteter Dialog");
    EXPECT_NONFATAL_FAILURE({ ScriptedDialoge().ja(); }, "unbenutzt");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialoge d;
            d.eingabe("x");
            Dialoge::dienst().Meldung("Frage?", Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage,
                                      "Paukwerk", 0);
        },
        "Falsche Antwort");
}

TEST(ScriptedDialoge, AntwortenInReihenfolgeUndProtokoll) {
    ScriptedDialoge d;
    d.nein().eingabe("Lektion 1").eingabe(std::nullopt).dateien({"/a.PW"});
    auto& dienst = Dialoge::dienst();
    EXPECT_EQ(
        dienst.Meldung("Weiter?", Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage, "Paukwerk", 107),
        Dialoge::Antwort::Nein);
    EXPECT_EQ(dienst.Eingabe("Name?", "Paukwerk", ""), QString("Lektion 1"));
    EXPECT_EQ(dienst.Eingabe("Name?", "Paukwerk", ""), std::nullopt);
    EXPECT_EQ(dienst.DateiÖffnen({"Öffnen", "/", "", "*.PW", false}), QStringList{"/a.PW"});
    ASSERT_EQ(d.aufrufe().size(), 4u);
    EXPECT_EQ(d.aufrufe()[0].hilfekontext, 107);
    EXPECT_EQ(d.texte()[1], "Name?");
}

TEST(QtDialoge, FilterInQtForm) {
    EXPECT_EQ(QtDialoge::QtFilter("Paukwerk-Dateien (*.PW)|*.PW|"), "Paukwerk-Dateien (*.PW)");
    EXPECT_EQ(QtDialoge::QtFilter("Backup|*.bac|Alle Dateien|*.*"),
              "Backup (*.bac);;Alle Dateien (*.*)");
    // Qt reads the patterns of an entry from its parentheses, separated by blanks.
    EXPECT_EQ(QtDialoge::QtFilter("Textdateien (*.txt;*.csv;*.tsv)|*.txt;*.csv;*.tsv|"),
              "Textdateien (*.txt *.csv *.tsv)");
}

// The real message box: a CR becomes a line break, buttons read German, and Help shows the page
// while the question stays open.
TEST(QtDialoge, MeldungMitHilfeknopf) {
    QtDialoge dialoge;
    int hilfe = 0;
    QtDialoge::setHilfeAnzeigen([&](int kontext) { hilfe = kontext; });
    QString text;
    QStringList knöpfe;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            knöpfe << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Hilfe")
                b->click();
        QTimer::singleShot(0, [box] { box->button(QMessageBox::No)->click(); });
    });
    const auto antwort = dialoge.Meldung("Erste Zeile\rZweite Zeile", Dialoge::Knöpfe::JaNein,
                                         Dialoge::Symbol::Frage, "Paukwerk", 180);
    EXPECT_EQ(antwort, Dialoge::Antwort::Nein);
    EXPECT_EQ(text, "Erste Zeile\nZweite Zeile");
    EXPECT_TRUE(knöpfe.contains("&Ja") && knöpfe.contains("&Nein"));
    EXPECT_EQ(hilfe, 180);
    QtDialoge::setHilfeAnzeigen(nullptr);
}

} // namespace
