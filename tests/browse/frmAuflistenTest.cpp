// The listing window on the real main window: opening and closing, box, direction and lesson
// filters, sorting, delete, edit, moving back, and both exports, on a small card file.
#include "browse/frmAuflisten.h"
#include "browse/AuflistenModell.h"
#include "cardfile/clsDatenbank.h"
#include "common/Pfade.h"
#include "entry/Lektionen.h"
#include "entry/frmBearbeiten.h"
#include "entry/frmLektion.h"
#include "import/Abgleich.h"
#include "import/Einfuegen.h"
#include "import/Textleser.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <sys/time.h>

namespace {

// Counts the paint events of the widgets it watches.
struct Malzähler : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* Ereignis) override {
        n += Ereignis->type() == QEvent::Paint;
        return false;
    }
};

class Auflisten : public GuiTestBase {
protected:
    // Englisch.PW with the lessons Verben (101) and Zahlen (102) and the cards
    //   1 gehen/go  Verben, » input box, « input box
    //   2 eins/one  Zahlen, » lexicon,   « box 2
    //   3 zwei/two  Zahlen, » box 2,     « lexicon
    void starten(bool MitKarten = true) {
        pfad = neueKartei("Englisch.PW");
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(pfad, true));
        db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Verben')");
        db.Execute("INSERT INTO Lektionen (Lektion) VALUES ('Zahlen')");
        if (MitKarten)
            for (const char* werte : {"'gehen', 'go', 101, 0, 0", "'eins', 'one', 102, 6, 2",
                                      "'zwei', 'two', 102, 2, 6"})
                db.Execute(QString("INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, "
                                   "\"Fach»\", \"Fach«\") VALUES (%1)")
                               .arg(werte));
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, pfad);
        f = new frmPaukwerk;
        ASSERT_EQ(f->Modus(), ModusStopp);
        auslösen(f, "mnuAuflisten");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* gefunden = qobject_cast<frmAuflisten*>(w))
                a = gefunden;
        ASSERT_TRUE(a);
    }
    void TearDown() override {
        // Every started xdg-open has been waited for.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }));
        qputenv("PATH", pathVorher);
        qputenv("TMPDIR", tmpVorher);
        GuiTestBase::TearDown();
    }
    // Stand-ins for the desktop on the PATH and a temporary folder of the test's own: xdg-mime
    // names Programm as the one for every file type (none when empty), xdg-open notes the file
    // it is given in "geöffnet" and ends with Ergebnis.
    void desktop(const QByteArray& Programm, int Ergebnis) {
        QDir().mkpath(heimPfad("bin"));
        QDir().mkpath(heimPfad("tmp"));
        skript("xdg-mime", "echo '" + Programm + "'");
        skript("xdg-open", "echo \"$1\" >> '" + heimPfad("geöffnet").toUtf8() +
                               "'\necho 'xdg-open: Programm beendet sich' >&2\nexit " +
                               QByteArray::number(Ergebnis));
        qputenv("PATH", heimPfad("bin").toUtf8() + ":" + pathVorher);
        qputenv("TMPDIR", heimPfad("tmp").toUtf8());
    }
    void skript(const QString& Name, const QByteArray& Inhalt) {
        QFile datei(heimPfad("bin/" + Name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("#!/bin/sh\n" + Inhalt + "\n");
        datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The files xdg-open was given, once N of them.
    QStringList geöffnet(int N) {
        QStringList dateien;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QFile notiz(heimPfad("geöffnet"));
            if (notiz.open(QIODevice::ReadOnly))
                dateien = QString::fromUtf8(notiz.readAll()).split('\n', Qt::SkipEmptyParts);
            return dateien.size() >= N;
        }));
        return dateien;
    }
    // A folder of an earlier export, last changed Sekunden ago.
    QString exportordner(const QString& Name, int Sekunden) {
        const QString ordner = heimPfad("tmp/Paukwerk-Auflisten-" + Name);
        QDir().mkpath(ordner);
        QFile(ordner + "/Auflisten.txt").open(QIODevice::WriteOnly);
        const timeval zeit[2] = {{time(nullptr) - Sekunden, 0}, {time(nullptr) - Sekunden, 0}};
        EXPECT_EQ(::utimes(QFile::encodeName(ordner).constData(), zeit), 0);
        return ordner;
    }
    QString heimPfad(const QString& Name) const { return TestUmgebung::pfad(Name); }
    const QByteArray pathVorher = qgetenv("PATH");
    const QByteArray tmpVorher = qgetenv("TMPDIR");
    void knopf(const QString& Schlüssel) { a->Knopf(Schlüssel)->trigger(); }
    bool frei(const QString& Schlüssel) { return a->Knopf(Schlüssel)->isEnabled(); }
    void zeile(int Zeile) {
        a->dbgAuflisten()->setCurrentIndex(a->Modell().index(Zeile, 3));
        a->dbgAuflisten()->setFocus();
    }
    void gridTaste(int Taste) { QTest::keyClick(a->dbgAuflisten(), Qt::Key(Taste)); }
    void kopfKlick(int Spalte) {
        QHeaderView* kopf = a->dbgAuflisten()->horizontalHeader();
        QTest::mouseClick(
            kopf->viewport(), Qt::LeftButton, {},
            QPoint(kopf->sectionViewportPosition(Spalte) + kopf->sectionSize(Spalte) / 2, 5));
    }
    QList<int> gelistet() const {
        QList<int> nr;
        for (int z = 0; z < a->Modell().rowCount(); ++z)
            nr << a->Modell().Nr(z);
        return nr;
    }
    QVariant wert(const QString& Sql) { return cDBPW().Execute(Sql)->value(0); }
    int aktuelleNr() const { return a->Modell().Nr(a->AktuelleZeile()); }

    QString pfad;
    frmPaukwerk* f = nullptr;
    frmAuflisten* a = nullptr;
};

// The listing disables the main window and shows its mode; closing gives both back, stores
// the window's place and never lets the window shrink below its minimum.
TEST_F(Auflisten, OeffnenUndSchliessen) {
    starten();
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(f->Modus(), ModusAuflisten);
    EXPECT_TRUE(f->windowTitle().endsWith("[Auflisten]"));
    EXPECT_EQ(a->windowTitle(), "Karteikarten für Englisch auflisten");
    EXPECT_EQ(a->tbsLernrichtung()->tabText(0), "» Aktuelle Lernrichtung: (Deutsch/Englisch) »");
    EXPECT_EQ(a->tbsLernrichtung()->tabText(1),
              "« Entgegengesetzte Lernrichtung: (Englisch/Deutsch) «");
    EXPECT_EQ(a->Statustext(), "Insgesamt 3 Karteikarten");
    EXPECT_EQ(gelistet(), QList<int>({1, 2, 3}));
    EXPECT_EQ(a->AktuelleZeile(), 0);
    EXPECT_TRUE(a->Knopf("AlleFächer")->isChecked());
    EXPECT_TRUE(frei("Löschen") && frei("Bearbeiten") && frei("Editor") && frei("Word"));
    EXPECT_FALSE(frei("Verschieben"));
    QStringList titel;
    for (int i = 0; i < 9; ++i)
        titel << a->Spaltentitel(i);
    EXPECT_EQ(titel, QStringList({"Nr", "Lektion", "Fach»", "Deutsch", "Englisch", "Eingabedatum",
                                  "Zuletzt gelernt", "Ok»", " X»"}));

    a->resize(100, 50);
    EXPECT_GE(a->width(), frmAuflisten::MindestGröße().width());
    EXPECT_GE(a->height(), frmAuflisten::MindestGröße().height());
    a->resize(900, 400);
    gridTaste(Qt::Key_Escape);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->Modus(), ModusStopp);
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmAuflisten - Width"), "13500");
    EXPECT_EQ(Einstellungen::Lesen("Allgemein", "frmAuflisten - Height"), "6000");
}

// A lexicon card goes back to the input box of the listed direction only; with the lexicon
// filter on it leaves the list, and with no row left the row buttons are off.
TEST_F(Auflisten, FachfilterUndZurueckschieben) {
    starten();
    knopf("6 Fach");
    EXPECT_EQ(a->Statustext(), "1 Karteikarte im Lexikon für die Lernrichtung: (Deutsch/Englisch)");
    EXPECT_EQ(gelistet(), QList<int>({2}));
    EXPECT_TRUE(frei("Verschieben"));

    dialoge.nein();
    knopf("Verschieben");
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const auto& frage = dialoge.aufrufe()[0];
    EXPECT_EQ(frage.text, "Diese Karteikarte jetzt aus dem Lexikon ins Eingabefach, für die "
                          "Lernrichtung Deutsch/Englisch, zurückschieben?\r\r-> eins\r-> one");
    EXPECT_EQ(frage.knöpfe, Dialoge::Knöpfe::JaNein);
    EXPECT_EQ(frage.symbol, Dialoge::Symbol::Frage);
    EXPECT_EQ(frage.hilfekontext, 170);
    EXPECT_EQ(wert("SELECT \"Fach»\" FROM Karteikarten WHERE Nr = 2").toInt(), 6);

    dialoge.ja();
    knopf("Verschieben");
    EXPECT_EQ(wert("SELECT \"Fach»\" FROM Karteikarten WHERE Nr = 2").toInt(), 0);
    EXPECT_EQ(wert("SELECT \"Fach«\" FROM Karteikarten WHERE Nr = 2").toInt(), 2);
    EXPECT_TRUE(gelistet().isEmpty());
    EXPECT_EQ(a->AktuelleZeile(), -1);
    for (const char* k : {"Löschen", "Bearbeiten", "Verschieben", "Editor", "Word", "Textdatei"})
        EXPECT_FALSE(frei(QString::fromUtf8(k))) << k;

    // The opposite direction lists its own lexicon.
    a->tbsLernrichtung()->setCurrentIndex(1);
    EXPECT_EQ(a->Statustext(), "1 Karteikarte im Lexikon für die Lernrichtung: (Englisch/Deutsch)");
    EXPECT_EQ(gelistet(), QList<int>({3}));
    EXPECT_EQ(a->Spaltentitel(2), "Fach«");
}

// Delete asks first; the selection then stays on its row position, or the new last row.
TEST_F(Auflisten, LoeschenBehaeltDiePosition) {
    starten();
    zeile(2);
    dialoge.nein();
    gridTaste(Qt::Key_Delete);
    EXPECT_EQ(dialoge.aufrufe().at(0).text, "Diese Karteikarte jetzt löschen?\r\r-> zwei\r-> two");
    EXPECT_EQ(dialoge.aufrufe().at(0).symbol, Dialoge::Symbol::Ausruf);
    EXPECT_EQ(gelistet().size(), 3);

    dialoge.ja();
    gridTaste(Qt::Key_Delete);
    EXPECT_EQ(gelistet(), QList<int>({1, 2}));
    EXPECT_EQ(a->AktuelleZeile(), 1);
    zeile(0);
    dialoge.ja().ja();
    knopf("Löschen");
    EXPECT_EQ(aktuelleNr(), 2);
    knopf("Löschen");
    EXPECT_EQ(a->Statustext(), "Insgesamt 0 Karteikarten");
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
    EXPECT_FALSE(frei("Löschen"));
    // Nothing to delete: no question.
    gridTaste(Qt::Key_Delete);
    EXPECT_EQ(dialoge.aufrufe().size(), 4u);
}

// A header click sorts that column ascending, again descending; the selected card stays
// selected. A sorted counter column shows no caption.
TEST_F(Auflisten, SortierenPerKopfklick) {
    starten();
    zeile(0);
    kopfKlick(3);
    EXPECT_EQ(a->Zustand().Sortierung, "Mutterwort ASC, Nr ASC");
    EXPECT_EQ(gelistet(), QList<int>({2, 1, 3}));
    EXPECT_EQ(aktuelleNr(), 1);
    kopfKlick(3);
    EXPECT_EQ(gelistet(), QList<int>({3, 1, 2}));
    EXPECT_EQ(a->dbgAuflisten()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    kopfKlick(7);
    EXPECT_EQ(a->Spaltentitel(7), "");
    EXPECT_EQ(a->Spaltentitel(8), " X»");
}

// The lesson dialog stays open beside the listing as a live filter; closing it lists every
// lesson again.
TEST_F(Auflisten, LektionsfilterLive) {
    starten();
    a->dbgAuflisten()->setFocus();
    gridTaste(Qt::Key_F3);
    frmLektion* lektionen = a->fLektion();
    ASSERT_TRUE(lektionen->isVisible());
    EXPECT_FALSE(lektionen->isModal());
    auto* liste = kind<QListWidget>(lektionen, "lvwLektion");
    auto häkchen = [&](const QString& Lektion, Qt::CheckState Zustand) {
        liste->findItems(Lektion, Qt::MatchExactly).value(0)->setCheckState(Zustand);
    };
    häkchen("Verben", Qt::Unchecked);
    EXPECT_EQ(gelistet(), QList<int>({2, 3}));
    EXPECT_EQ(a->Statustext(),
              "Insgesamt 2 Karteikarten, in den Lektionen:  'Standardlektion', 'Zahlen'");
    knopf("3 Fach");
    EXPECT_EQ(a->Statustext(), "0 Karteikarten im Lernfach 3 für die Lernrichtung: "
                               "(Deutsch/Englisch), in den Lektionen:  'Standardlektion', "
                               "'Zahlen'");
    knopf("AlleFächer");
    häkchen("Zahlen", Qt::Unchecked);
    häkchen("Standardlektion", Qt::Unchecked);
    EXPECT_EQ(gelistet(), QList<int>({1, 2, 3}));
    häkchen("Verben", Qt::Checked);
    EXPECT_EQ(gelistet(), QList<int>({1}));

    kind<QPushButton>(lektionen, "cmdOK")->click();
    EXPECT_FALSE(lektionen->isVisible());
    EXPECT_EQ(a->Statustext(), "Insgesamt 3 Karteikarten");
    EXPECT_EQ(f->Modus(), ModusAuflisten);
}

// Editing goes through the edit dialog; the listing waits for it, stores what it hands back
// and keeps the card selected. A lesson deleted meanwhile is not taken from the card.
TEST_F(Auflisten, BearbeitenUeberDenDialog) {
    starten();
    zeile(0);
    gridTaste(Qt::Key_Return);
    frmBearbeiten* dialog = a->fBearbeiten();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(f->Modus(), ModusBearbeiten);
    EXPECT_EQ(dialog->windowTitle(), "Bearbeiten   (Verben)");
    dialog->rtbBearbeiten(0)->setPlainText("der \"Gang\" (O'Neill)");
    dialog->cmdOK()->click();
    EXPECT_EQ(wert("SELECT Mutterwort FROM Karteikarten WHERE Nr = 1").toString(),
              "der \"Gang\" (O'Neill)");
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(f->Modus(), ModusAuflisten);
    EXPECT_EQ(aktuelleNr(), 1);
    EXPECT_EQ(a->Modell().Wert(a->AktuelleZeile(), "Mutterwort").toString(),
              "der \"Gang\" (O'Neill)");

    cDBPW().Execute("DELETE FROM Lektionen WHERE Nr = 102");
    zeile(1);
    knopf("Bearbeiten");
    dialog->rtbBearbeiten(1)->setPlainText("one; 1");
    dialog->cmdOK()->click();
    EXPECT_EQ(wert("SELECT Fremdwort FROM Karteikarten WHERE Nr = 2").toString(), "one; 1");
    EXPECT_EQ(wert("SELECT LektionenNr FROM Karteikarten WHERE Nr = 2").toInt(), 102);
}

// Both exports hold the listed rows in the listed order and end with the selection on the
// last row; the text file byte for byte, the document read back from its content. Each goes
// to the desktop's program in a folder of its own; folders of exports older than an hour go
// at the start and at the next export.
TEST_F(Auflisten, ExportAlsTextUndDokument) {
    desktop("texteditor.desktop", 0);
    const QString früher = exportordner("vorGestern", 2 * 24 * 3600);
    starten();
    EXPECT_FALSE(QFileInfo::exists(früher));
    const QString alt = exportordner("alt", 3601);
    const QString neu = exportordner("neu", 3000);
    kopfKlick(3);
    zeile(0);
    knopf("Editor");
    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_TRUE(QFileInfo::exists(neu));
    QStringList geöffnet = this->geöffnet(1);
    ASSERT_EQ(geöffnet.size(), 1);
    EXPECT_TRUE(geöffnet[0].startsWith(heimPfad("tmp/Paukwerk-Auflisten-")));
    EXPECT_TRUE(geöffnet[0].endsWith("/Auflisten.txt"));
    QFile text(geöffnet[0]);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray("Karteikarten für Englisch auflisten\r\n\r\n"
                                         "2\teins <> one\r\n1\tgehen <> go\r\n3\tzwei <> two\r\n"
                                         "\r\nInsgesamt 3 Karteikarten\r\n"));
    EXPECT_EQ(a->AktuelleZeile(), 2);

    // The document: the window paints its progress meanwhile.
    knopf("6 Fach");
    auto* fortschritt = kind<QProgressBar>(a, "psbStatus");
    Malzähler gemalt;
    fortschritt->installEventFilter(&gemalt);
    knopf("Word");
    EXPECT_GT(gemalt.n, 0);
    EXPECT_FALSE(fortschritt->isVisible());
    EXPECT_TRUE(kind<QLabel>(a, "Panel1")->isVisible());
    geöffnet = this->geöffnet(2);
    ASSERT_EQ(geöffnet.size(), 2);
    EXPECT_TRUE(geöffnet[1].endsWith("/Auflisten.odt"));
    EXPECT_NE(QFileInfo(geöffnet[0]).path(), QFileInfo(geöffnet[1]).path());
    QProcess unzip;
    unzip.start("unzip", {"-p", geöffnet[1], "content.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString inhalt = QString::fromUtf8(unzip.readAllStandardOutput());
    const qsizetype titel = inhalt.indexOf("Karteikarten für Englisch auflisten");
    const qsizetype status =
        inhalt.indexOf("1 Karteikarte im Lexikon für die Lernrichtung: (Deutsch/Englisch)");
    const qsizetype links = inhalt.indexOf(">eins<");
    const qsizetype rechts = inhalt.indexOf(">one<");
    EXPECT_TRUE(titel >= 0 && titel < status && status < links && links < rechts)
        << inhalt.toStdString();
    EXPECT_EQ(inhalt.count("<table:table-row"), 1);
    EXPECT_TRUE(dialoge.aufrufe().empty());
}

// Whenever the desktop cannot open an export, the user learns where the file is.
TEST_F(Auflisten, ExportDasNichtGeöffnetWerdenKann) {
    starten();
    const struct {
        QByteArray programm;
        int ergebnis;
        const char* knopf;
        QString satz;
    } fälle[] = {
        {"", 0, "Word", "Es ist kein Programm eingerichtet, das Textdokumente öffnet."},
        {"", 0, "Editor", "Es ist kein Programm eingerichtet, das Textdateien öffnet."},
        // An editor for the terminal, which xdg-open cannot start without one.
        {"vim.desktop", 3, "Editor",
         "Die Auflistung konnte nicht geöffnet werden (xdg-open meldet Fehler 3: xdg-open: "
         "Programm beendet sich)."},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.satz.toStdString());
        QFile::remove(heimPfad("geöffnet"));
        desktop(fall.programm, fall.ergebnis);
        dialoge.vergessen();
        dialoge.ok();
        zeile(0);
        knopf(fall.knopf);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialoge.aufrufe().size() == 1; }));
        const QStringList ordner =
            QDir(heimPfad("tmp")).entryList({"Paukwerk-Auflisten-*"}, QDir::Dirs);
        ASSERT_EQ(ordner.size(), 1);
        const QString datei =
            QDir(heimPfad("tmp/" + ordner[0])).entryInfoList(QDir::Files).value(0).filePath();
        EXPECT_EQ(dialoge.aufrufe()[0].text,
                  fall.satz + "\rDie Auflistung ist hier gespeichert:\r" + datei);
        EXPECT_EQ(dialoge.aufrufe()[0].symbol, Dialoge::Symbol::Ausruf);
        EXPECT_TRUE(QFile::exists(datei));
        QDir(heimPfad("tmp/" + ordner[0])).removeRecursively();
    }
}

// "Als Textdatei speichern..." (Ctrl+S) writes the listed cards in the listed order with their
// lessons as tags; Python's csv module reads the file back, and importing it into an empty
// card file gives the same sides and lessons.
TEST_F(Auflisten, AlsTextdateiSpeichern) {
    starten();
    cDBPW().Execute("INSERT INTO Lektionen (Lektion) VALUES ('Unregelmäßige Verben')");
    const QString karte = "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr) "
                          "VALUES (?, ?, ?)";
    ASSERT_TRUE(cDBPW().AusführenMitWerten(karte, {"#1 \"Zug\"", "train; railway", 103}));
    ASSERT_TRUE(cDBPW().AusführenMitWerten(karte, {"Tab\there", "zwei\r\nZeilen\nhier", 101}));
    knopf("0 Fach");
    kopfKlick(0);
    EXPECT_EQ(gelistet(), QList<int>({5, 4, 1}));
    EXPECT_EQ(a->Knopf("Textdatei")->toolTip(), "Als Textdatei speichern...");

    const int ausgewählt = a->AktuelleZeile();
    const QString ordner = QFileInfo(pfad).path();
    dialoge.dateien({ordner + "/Vokabeln"});
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == a; }));
    taste(a, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialoge.aufrufe().size(), 1u);
    const auto& auswahl = dialoge.aufrufe()[0].auswahl;
    EXPECT_EQ(auswahl.Titel, "Als Textdatei speichern");
    EXPECT_EQ(auswahl.Ordner, Pfade::Kartenordner());
    EXPECT_EQ(auswahl.Dateiname, "Englisch.txt");
    EXPECT_EQ(auswahl.Filter, "Textdateien (*.txt)|*.txt|");
    const QString datei = ordner + "/Vokabeln.txt";
    const QByteArray erwartet = "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tTags\n"
                                "Tab here\tzwei Zeilen hier\tVerben\n"
                                "\"#1 \"\"Zug\"\"\"\ttrain; railway\tUnregelmäßige_Verben\n"
                                "gehen\tgo\tVerben\n";
    QFile gespeichert(datei);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gespeichert.readAll(), erwartet);
    gespeichert.close();
    // The listing keeps its selection.
    EXPECT_EQ(a->AktuelleZeile(), ausgewählt);

    // A name typed without extension gets ".txt"; an existing file stays when the user says No.
    dialoge.dateien({ordner + "/Vokabeln"}).nein();
    knopf("AlleFächer");
    knopf("Textdatei");
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Die Datei '" + datei + "' ist schon vorhanden.\r\rSoll sie ersetzt werden?");
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gespeichert.readAll(), erwartet);
    gespeichert.close();

    // Every card in the order of Nr, as a standard CSV reader sees the file.
    kopfKlick(0);
    dialoge.dateien({datei});
    knopf("Textdatei");
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, sys\n"
                             "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                             "    for z in csv.reader(f, dialect='excel-tab'):\n"
                             "        sys.stdout.buffer.write(('|'.join(z) + "
                             "'\\n').encode('utf-8'))\n",
                             datei});
    ASSERT_TRUE(python.waitForFinished()) << "python3 fehlt (scripts/install-deps.sh)";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList gelesen =
        QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(gelesen,
              QStringList({"#separator:tab", "#html:false", "#columns:Deutsch|Englisch|Tags",
                           "gehen|go|Verben", "eins|one|Zahlen", "zwei|two|Zahlen",
                           "#1 \"Zug\"|train; railway|Unregelmäßige_Verben",
                           "Tab here|zwei Zeilen hier|Verben"}));

    // Imported into an empty card file: the same sides and lessons.
    clsDatenbank leer;
    ASSERT_TRUE(leer.DBOpen(neueKartei("Leer.PW"), true));
    Leser::Lesevorgang vorgang;
    vorgang.Standardlektion = Lektion(100, &leer);
    const Leser::Leseergebnis e = Leser::TextdateiEinlesen(datei, vorgang);
    EXPECT_EQ(e.Fehler, "");
    ASSERT_TRUE(Einfügen::ZeilenEinfügen(leer, e.Zeilen, Einfügen::Eingabefach,
                                         [&] {
                                             Abgleich::LektionenAbgleichen(e.Quelle.get(), leer,
                                                                           true);
                                             return true;
                                         },
                                         {}));
    const auto karten = [](clsDatenbank& Db) {
        QStringList k;
        for (RowSetPtr r = Db.Execute("SELECT Mutterwort, Fremdwort, Lektion FROM Karteikarten "
                                      "INNER JOIN Lektionen ON LektionenNr = Lektionen.Nr "
                                      "ORDER BY Karteikarten.Nr");
             !r->eof(); r->moveNext())
            k << r->value(0).toString() + "|" + r->value(1).toString() + "|" +
                     r->value(2).toString();
        return k;
    };
    QStringList vorher = karten(cDBPW());
    vorher.last() = "Tab here|zwei Zeilen hier|Verben";
    EXPECT_EQ(karten(leer), vorher);
}

// An empty card file lists nothing and offers nothing to act on.
TEST_F(Auflisten, LeereKartei) {
    starten(false);
    EXPECT_EQ(a->Statustext(), "Insgesamt 0 Karteikarten");
    for (const char* k : {"Löschen", "Bearbeiten", "Verschieben", "Editor", "Word", "Textdatei"})
        EXPECT_FALSE(frei(QString::fromUtf8(k))) << k;
    gridTaste(Qt::Key_Return);
    EXPECT_FALSE(a->fBearbeiten()->isVisible());
}

// A card another program deleted while it was listed is deleted again without harm; an edit
// of it tells the user that it was not stored.
TEST_F(Auflisten, FremdGeloeschteKarte) {
    starten();
    {
        clsDatenbank anderes;
        ASSERT_TRUE(anderes.DBOpen(pfad, true));
        anderes.Execute("DELETE FROM Karteikarten WHERE Nr IN (1, 2)");
    }
    zeile(0);
    dialoge.ja();
    knopf("Löschen");
    EXPECT_EQ(gelistet(), QList<int>({3}));
    EXPECT_EQ(a->AktuelleZeile(), 0);

    knopf("Bearbeiten");
    cDBPW().Execute("DELETE FROM Karteikarten WHERE Nr = 3");
    dialoge.ok();
    a->fBearbeiten()->cmdOK()->click();
    EXPECT_EQ(dialoge.aufrufe().back().text,
              "Diese Karteikarte ist nicht mehr in der Kartei; die Änderung wurde nicht "
              "gespeichert.");
    EXPECT_TRUE(gelistet().isEmpty());
    EXPECT_EQ(cDBPW().SelectCount("Karteikarten"), 0);
}

// Another running Paukwerk changes the card while its edit dialog is open: the edit is not
// stored over that change, the user is told, and the listing shows the card as stored now.
TEST_F(Auflisten, FremdGeaenderteKarte) {
    starten();
    zeile(0);
    knopf("Bearbeiten");
    {
        clsDatenbank anderes;
        ASSERT_TRUE(anderes.DBOpen(pfad, true));
        anderes.Execute("UPDATE Karteikarten SET Fremdwort = 'to go' WHERE Nr = 1");
    }
    a->fBearbeiten()->rtbBearbeiten(0)->setPlainText("laufen");
    dialoge.ok();
    a->fBearbeiten()->cmdOK()->click();
    EXPECT_EQ(dialoge.aufrufe().back().text, KarteVerändertMeldung);
    EXPECT_EQ(
        wert("SELECT Mutterwort || '/' || Fremdwort FROM Karteikarten WHERE Nr = 1").toString(),
        "gehen/to go");
    EXPECT_EQ(aktuelleNr(), 1);
    EXPECT_EQ(a->Modell().Wert(a->AktuelleZeile(), "Fremdwort").toString(), "to go");
}

} // namespace
