// The main window's daily backups on opening and closing, and "Sicherung wiederherstellen..."
// with its window.
#include "cardfile/clsDatenbank.h"
#include "files/DateiListe.h"
#include "files/Sicherungen.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

using Dialoge::Knöpfe;
using Dialoge::Symbol;

namespace {

class SicherungenFenster : public GuiTestBase {
protected:
    void SetUp() override {
        GuiTestBase::SetUp();
        kartei = neueKartei("Englisch.PW");
        DateiListe::Schreiben({kartei, {}, {}, {}, {}, {}, {}, {}});
    }
    frmPaukwerk* amTagStarten(int Tag) {
        uhr.stellen(QDateTime(QDate(2026, 12, Tag), QTime(10, 0)));
        return new frmPaukwerk;
    }
    static void karteEingeben() {
        cDBPW().Execute("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                        "VALUES ('Haus', 'house', 100)");
    }
    QStringList namen() const {
        QStringList aus;
        for (const Sicherungen::Sicherung& s : Sicherungen::Datierte(kartei))
            aus << QFileInfo(s.Pfad).fileName();
        return aus;
    }
    // The rows of the open window: date and time, kind and number of cards.
    static QStringList zeilen(const QTreeWidget* Liste) {
        QStringList aus;
        for (int i = 0; i < Liste->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = Liste->topLevelItem(i);
            aus << z->text(0) + " | " + z->text(1) + " | " + z->text(3);
        }
        return aus;
    }
    // Opens the window from the menu and runs Bedienen on it while it is shown.
    void imFenster(frmPaukwerk* F, const std::function<void(QDialog*)>& Bedienen) {
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fenster && fenster->objectName() == "frmSicherungen");
            gesehen = true;
            Bedienen(fenster);
            if (fenster->isVisible())
                klicken(fenster, "cmdSchließen");
        });
        auslösen(F, "mnuSicherungWiederherstellen");
        EXPECT_TRUE(gesehen);
    }

    QString kartei;
};

TEST_F(SicherungenFenster, WiederherstellenErsetztDieKarteiUndÖffnetSieWieder) {
    frmPaukwerk* f = amTagStarten(15);
    karteEingeben();
    karteEingeben();
    f->close();
    delete f;
    QFile kaputt(Sicherungen::Ordner(kartei) + "/Englisch 2026-12-14 10-00.PW");
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("keine Kartei");
    kaputt.close();

    f = amTagStarten(16);
    for (int i = 0; i < 3; ++i)
        karteEingeben();
    dialoge.ja().ok();
    imFenster(f, [&](QDialog* Fenster) {
        auto* liste = kind<QTreeWidget>(Fenster, "lvwSicherungen");
        auto* knopf = kind<QPushButton>(Fenster, "cmdWiederherstellen");
        EXPECT_EQ(zeilen(liste), QStringList({"16.12.2026  10:00 | Sicherung | 2",
                                              "15.12.2026  10:00 | Sicherung | 0",
                                              "14.12.2026  10:00 | Sicherung | beschädigt"}));
        // A damaged backup cannot be chosen for restoring.
        liste->setCurrentItem(liste->topLevelItem(2));
        EXPECT_FALSE(knopf->isEnabled());
        liste->setCurrentItem(liste->topLevelItem(1));
        EXPECT_TRUE(knopf->isEnabled());
        klicken(Fenster, "cmdWiederherstellen");
        EXPECT_FALSE(Fenster->isVisible());
    });
    const auto& aufrufe = dialoge.aufrufe();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].text, "Soll Englisch.PW durch die Sicherung vom 15.12.2026 10:00 (0 "
                               "Karteikarten) ersetzt werden?\r\rDer jetzige Stand von "
                               "Englisch.PW wird vorher selbst als Sicherung aufbewahrt und "
                               "steht danach in dieser Liste.");
    EXPECT_EQ(aufrufe[0].knöpfe, Knöpfe::JaNein);
    EXPECT_EQ(aufrufe[1].text, "Englisch.PW hat jetzt wieder den Stand vom 15.12.2026 10:00.");
    EXPECT_EQ(aufrufe[1].symbol, Symbol::Information);

    // The card file is open again with the restored content.
    EXPECT_EQ(cDBPW().Datei(true, true), kartei);
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
    EXPECT_EQ(f->Modus(), ModusStopp);
    // The replaced state heads the list.
    imFenster(f, [&](QDialog* Fenster) {
        EXPECT_EQ(zeilen(kind<QTreeWidget>(Fenster, "lvwSicherungen")).first(),
                  "16.12.2026  10:00 | Sicherung | 5");
    });
}

// Closing writes the day's backup only when the file was changed since it was opened (the
// program ran past midnight), and keeps as many as the setting says.
TEST_F(SicherungenFenster, BeimSchließenNurNachÄnderungen) {
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Anzahl Sicherungen", "1");
    for (const bool geändert : {false, true}) {
        SCOPED_TRACE(geändert);
        frmPaukwerk* f = amTagStarten(15);
        EXPECT_EQ(namen(), QStringList({"Englisch 2026-12-15 10-00.PW"}));
        uhr.stellen(QDateTime(QDate(2026, 12, 16), QTime(0, 30)));
        if (geändert)
            karteEingeben();
        f->close();
        delete f;
        EXPECT_EQ(namen(), QStringList({geändert ? "Englisch 2026-12-16 00-30.PW"
                                                 : "Englisch 2026-12-15 10-00.PW"}));
        EXPECT_TRUE(dialoge.aufrufe().empty());
        for (const auto& s : Sicherungen::Datierte(kartei))
            QFile::remove(s.Pfad);
    }
}

// With the series switched off, opening writes none, and a failing backup is reported.
TEST_F(SicherungenFenster, AusgeschaltetUndFehlschlag) {
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Anzahl Sicherungen", "0");
    frmPaukwerk* f = amTagStarten(15);
    EXPECT_TRUE(namen().isEmpty());
    f->close();
    delete f;

    Einstellungen::Schreiben(Einstellungen::Allgemein, "Anzahl Sicherungen", "3");
    const QString ordner = Sicherungen::Ordner(kartei);
    QFile sperre(QFileInfo(ordner).absolutePath());
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    dialoge.ok();
    amTagStarten(16);
    // The backup runs beside the window; its failure is told when it is known.
    QTRY_COMPARE(dialoge.aufrufe().size(), 1u);
    EXPECT_EQ(dialoge.aufrufe()[0].titel, "Es wurde keine tägliche Sicherung geschrieben");
    EXPECT_TRUE(dialoge.aufrufe()[0].text.contains("kann nicht angelegt werden"));
    EXPECT_EQ(cDBPW().Datei(true, true), kartei);
}

} // namespace
