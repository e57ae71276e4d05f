// Every text of the windows is shown whole at real sizes: five-digit box counts, long card
// texts and lesson names, a countdown of two digits, window titles, status panels and the
// columns of the search results.
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"
#include "browse/frmStatistik.h"
#include "browse/frmSuchen.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/Klartext.h"
#include "entry/frmLektion.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/frmOptions.h"
#include "support/GuiTestBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// "name: text" of each visible label, button and frame title of the window that its widget
// cuts off.
QStringList abgeschnitten(const QWidget* Fenster) {
    QStringList gekappt;
    for (const QWidget* w : Fenster->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != Fenster)
            continue;
        const QFontMetrics maße = w->fontMetrics();
        QString text;
        bool passt = true;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            text = l->text();
            if (text.isEmpty()) {
                continue; // a picture
            } else if (l->wordWrap()) {
                passt = l->heightForWidth(l->width()) <= l->height();
            } else {
                const QStringList zeilen = text.split('\n');
                for (const QString& zeile : zeilen)
                    passt &= maße.horizontalAdvance(zeile) <= l->contentsRect().width();
                passt &= zeilen.size() * maße.height() <= l->contentsRect().height();
            }
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            text = b->text().remove('&');
            const int bild = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            passt = maße.horizontalAdvance(text) + bild <= b->contentsRect().width();
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            text = g->title();
            passt = maße.horizontalAdvance(text) + 16 <= g->width();
        }
        if (!passt)
            gekappt << w->objectName() + ": " + text;
    }
    return gekappt;
}

// Whether the window manager has room for the window's title: it sets it in bold, beside the
// title bar's icon and buttons.
bool titelPasst(const QWidget* Fenster) {
    QFont fett = Fenster->font();
    fett.setBold(true);
    return QFontMetrics(fett).horizontalAdvance(Fenster->windowTitle()) + 100 <= Fenster->width();
}

// Runs Prüfen on the modal window that Öffnen opens, then closes it.
void modalPrüfen(const std::function<void()>& Öffnen, const std::function<void(QWidget*)>& Prüfen) {
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QWidget* fenster = QApplication::activeModalWidget();
        ASSERT_TRUE(fenster);
        gesehen = true;
        Prüfen(fenster);
        fenster->close();
    });
    Öffnen();
    EXPECT_TRUE(gesehen);
}

class TextePassen : public GuiTestBase {
protected:
    // Englisch.PW with 10,000 cards in each box of direction », proposed box sizes of 1000,
    // and one card with long sides in a lesson with a long name, the first to be learned in
    // box 1. A wrong answer keeps its window open for 10 seconds.
    frmPaukwerk* starten() {
        const QString pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        EXPECT_TRUE(db.DBOpen(pfad, true));
        const QString früher = QString::number(Datum::zuZahl(QDate(2026, 12, 1)));
        db.Execute("INSERT INTO Lektionen (Lektion, Wert) VALUES ('" + LangeLektion + "', True)");
        db.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
            "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, \"Fach»\", "
            "Eingabedatum, LetztesLerndatum) SELECT 'Wort ' || i, 'word ' || i, 100, "
            "i % 6, " +
            früher + ", " + früher + " FROM n");
        const QString lange = Datum::text(QDateTime(QDate(2026, 11, 1), QTime(8, 0)));
        db.Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, \"Fach»\", "
                   "Eingabedatum, LetztesLerndatum) VALUES ('" +
                   LangeSeite + "', '" + LangeSeite.toUpper() + "', 101, 1, '" + lange + "', '" +
                   lange + "')");
        db.DBClose();
        for (int i = 1; i <= 5; ++i)
            Einstellungen::Schreiben("Englisch", "Fachgröße " + QString::number(i), "1000");
        Einstellungen::Schreiben("Englisch", "Falsches Antwortfenster schließen", "10");
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        return new frmPaukwerk;
    }

    const QString LangeLektion =
        "Unregelmäßige Verben der gehobenen Umgangssprache, Teil zwei von sieben";
    const QString LangeSeite =
        QString("der Donaudampfschifffahrtsgesellschaftskapitän; ").repeated(12).chopped(2);
};

TEST_F(TextePassen, HauptfensterUndAntwortfensterBeiGroßenZahlenUndLangenTexten) {
    frmPaukwerk* f = starten();
    ASSERT_EQ(f->Modus(), ModusStopp);
    // The welcome text fits beside the counters.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Panel(1)->toolTip().isEmpty(); }));
    EXPECT_EQ(f->lblFachgröße(0)->text(), "10000 (10000)");
    EXPECT_EQ(f->lblFachgröße(5)->text(), "10000/1000 (10000)");
    EXPECT_EQ(abgeschnitten(f), QStringList());
    // The widest counts the labels must show, with the button row unchanged.
    for (int i = 1; i <= 5; ++i)
        f->lblFachgröße(i)->setText("99999/1000 (99999)");
    f->lblFachgröße(0)->setText("99999 (99999)");
    QApplication::sendPostedEvents();
    EXPECT_EQ(abgeschnitten(f), QStringList());

    // Entering into the lesson with the long name: the frame caption ends in "...", its
    // tooltip names the whole lesson.
    Einstellungen::Aktuell().StandardEingabeLektion = 101;
    f->ModusSetzen(0, ModusEingeben);
    EXPECT_EQ(f->fraEnter()->toolTip(),
              Klartext::Tooltip("Karteikarten Speichern in " + LangeLektion));
    // The hint on alternatives has the whole status bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Panel(1)->toolTip().isEmpty(); }));
    EXPECT_EQ(abgeschnitten(f), QStringList());
    taste(f, Qt::Key_Escape);
    ASSERT_EQ(f->Modus(), ModusStopp);

    auslösen(f, "mnuFach(1)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    ASSERT_EQ(f->rtbTextbox(0)->toPlainText(), LangeSeite);
    EXPECT_EQ(abgeschnitten(f), QStringList());

    // A wrong answer: the answer window with the long solution and card information.
    f->rtbTextbox(1)->setPlainText("falsch");
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* antwort = qobject_cast<frmAntwort*>(QApplication::activeModalWidget());
        ASSERT_TRUE(antwort);
        gesehen = true;
        EXPECT_EQ(kind<QLabel>(antwort, "lblWeiter")->text(), "Weiter in 10 s");
        EXPECT_TRUE(kind<QLabel>(antwort, "lblStatus")->text().contains(LangeLektion));
        EXPECT_EQ(abgeschnitten(antwort), QStringList());
        // The card information lies below the picture and the solution, inside the window.
        const QRect status = kind<QLabel>(antwort, "lblStatus")->geometry();
        EXPECT_GT(status.top(), kind<QLabel>(antwort, "picFalsch")->geometry().bottom());
        EXPECT_GT(status.top(), kind<QLabel>(antwort, "lblLösungszeile")->geometry().bottom());
        EXPECT_EQ(status.bottom(), antwort->rect().bottom());
        QTest::keyClick(antwort, Qt::Key_F4);
    });
    taste(f, Qt::Key_Return);
    ASSERT_TRUE(gesehen);
    ASSERT_EQ(f->Modus(), ModusBearbeiten);

    // Saving the edit while learning: the store message does not fit beside the counters, so
    // the panel shows its start and the whole text as its tooltip.
    f->rtbTextbox(1)->setPlainText(LangeSeite.toUpper() + "; ERGÄNZT");
    taste(f, Qt::Key_Return);
    ASSERT_EQ(f->Modus(), ModusLernen);
    StatusPanel* panel = f->Panel(1);
    EXPECT_TRUE(panel->Text().endsWith(" wurden im Lernfach 1 gespeichert"))
        << panel->Text().toStdString();
    EXPECT_EQ(panel->toolTip(), Klartext::Tooltip(panel->Text()));
    EXPECT_EQ(abgeschnitten(f), QStringList());
}

// The lesson dialog in each of its uses shows its caption whole.
TEST_F(TextePassen, LektionsdialogTitel) {
    frmPaukwerk* f = starten();
    frmLektion d;
    const std::function<void()> aufrufe[] = {
        [&] { d.ShowAuswählen(f); },
        [&] { d.ShowVerschiebenNach(f, LangeLektion); },
        [&] { d.ShowEingebenIn(f); },
        [&] { d.ShowAlleWechsenln(f); },
    };
    for (const auto& aufruf : aufrufe)
        modalPrüfen(aufruf, [&](QWidget* Fenster) {
            EXPECT_TRUE(titelPasst(Fenster)) << Fenster->windowTitle().toStdString();
            EXPECT_EQ(abgeschnitten(Fenster), QStringList());
        });
    d.ShowFiltern(f);
    EXPECT_TRUE(titelPasst(&d)) << d.windowTitle().toStdString();
    EXPECT_EQ(abgeschnitten(&d), QStringList());
}

// The full preview of the answer window in the options dialog, for a right and a wrong answer.
TEST_F(TextePassen, AntwortfensterDerVorschau) {
    frmPaukwerk* f = starten();
    auto* optionen = new frmOptions(f);
    optionen->show();
    for (int tab : {0, 1}) {
        optionen->tbsAntwortfenster()->setCurrentIndex(tab);
        modalPrüfen([&] { klicken(optionen, "picVorschau"); },
                    [&](QWidget* Fenster) {
                        EXPECT_EQ(Fenster->objectName(), "frmAntwort");
                        EXPECT_TRUE(titelPasst(Fenster)) << Fenster->windowTitle().toStdString();
                        EXPECT_EQ(abgeschnitten(Fenster), QStringList());
                    });
    }
}

// The statistics of 60,001 cards in the third start: both status panels whole.
TEST_F(TextePassen, StatistikStatusleiste) {
    frmPaukwerk* f = starten();
    Einstellungen::Schreiben(Einstellungen::Allgemein, "[ProgrammStart]", "3'ten mal gestartet");
    modalPrüfen([&] { auslösen(f, "mnuStatistik"); },
                [&](QWidget* Fenster) {
                    auto* statistik = qobject_cast<frmStatistik*>(Fenster);
                    ASSERT_TRUE(statistik);
                    QApplication::sendPostedEvents();
                    EXPECT_EQ(statistik->Panel(1)->Text(),
                              "Insgesamt 60.001 Karteikarten, 0 davon wurden schon gelernt  ");
                    EXPECT_EQ(statistik->Panel(2)->Text(),
                              "Der Paukwerk wurde jetzt schon zum 3'ten mal gestartet");
                    for (int i : {1, 2})
                        EXPECT_TRUE(statistik->Panel(i)->toolTip().isEmpty()) << i;
                    EXPECT_EQ(abgeschnitten(Fenster), QStringList());
                });
}

// The search window in its first size: ten rows of results, each card side whole.
TEST_F(TextePassen, SuchfensterInSeinerErstenGröße) {
    frmPaukwerk* f = starten();
    auslösen(f, "mnuSuchen");
    frmSuchen* s = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* gefunden = qobject_cast<frmSuchen*>(w))
            s = gefunden;
    ASSERT_TRUE(s);
    kind<QLineEdit>(s, "txtSuchtext")->setText("Wort 5999");
    klicken(s, "cmdSuchen");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->Lauf().Laeuft(); }));
    QApplication::sendPostedEvents();
    auto* liste = kind<QTreeView>(s, "lvwGefunden");
    ASSERT_GE(s->Ergebnisse().rowCount(), 10);
    EXPECT_GE(liste->viewport()->height(), 10 * liste->sizeHintForRow(0));
    for (int spalte :
         {int(SucheErgebnisse::SpalteMuttersprache), int(SucheErgebnisse::SpalteFremdsprache)})
        for (int r = 0; r < s->Ergebnisse().rowCount(); ++r) {
            const QString text = SucheErgebnisse::Text(s->Ergebnisse().Zeile(r), spalte);
            EXPECT_LT(liste->fontMetrics().horizontalAdvance(text),
                      liste->header()->sectionSize(spalte) - 6)
                << text.toStdString();
        }
    EXPECT_EQ(abgeschnitten(s), QStringList());
}

} // namespace
