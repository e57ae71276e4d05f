// The about box: its texts, its label buttons and their colours, and the programs it hands
// addresses to.
#include "peripheral/frmAbout.h"
#include "settings/Einstellungen.h"
#include "support/ScriptedDialoge.h"
#include "support/TestUmgebung.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <sqlite3.h>

namespace {

// Receives the addresses the box hands to the system.
class Adressen : public QObject {
    Q_OBJECT
public:
    // Registers this object for the mailto, https and http schemes, so an address the box opens
    // with one of them reaches the slot named "aufnehmen" instead of a program of the system. The
    // slot is found by its name at call time, which is why it is declared under public slots.
    Adressen() {
        for (const char* schema : {"mailto", "https", "http"})
            QDesktopServices::setUrlHandler(schema, this, "aufnehmen");
    }
    // Removes the handlers for the same three schemes, so later tests that open addresses are no
    // longer caught by an object that is gone.
    ~Adressen() override {
        for (const char* schema : {"mailto", "https", "http"})
            QDesktopServices::unsetUrlHandler(schema);
    }
    // Filled in the order the box hands the addresses over: the test reads the feedback click at
    // index 0 and the homepage click at index 1.
    QList<QUrl> geöffnet;
public slots:
    void aufnehmen(const QUrl& Adresse) { geöffnet << Adresse; }
};

class About : public TestUmgebung {
protected:
    QLabel* label(frmAbout& Box, const char* Name) { return Box.findChild<QLabel*>(Name); }
    // The colour the label draws its text with, taken from the WindowText role of its palette.
    QColor farbe(frmAbout& Box, const char* Name) {
        return label(Box, Name)->palette().color(QPalette::WindowText);
    }
    static void klick(QLabel* Label) { QTest::mouseClick(Label, Qt::LeftButton); }
};

// PATH pointing at one folder, restored afterwards.
class Suchpfad {
public:
    // Keeps the old PATH and puts the single folder in its place, so looking up a program by name
    // can only find what the test puts into that folder.
    explicit Suchpfad(const QString& Ordner) : alt(qgetenv("PATH")) {
        qputenv("PATH", Ordner.toUtf8());
    }
    ~Suchpfad() { qputenv("PATH", alt); }

private:
    QByteArray alt;
};

} // namespace

TEST_F(About, ZeigtNameVersionBeschreibungUndDatenbankversion) {
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), "Info über Paukwerk");
    EXPECT_EQ(label(box, "lblTitel")->text(), "Paukwerk");
    EXPECT_EQ(label(box, "lblVersion")->text(), "Version 2004.8.1");
    EXPECT_EQ(label(box, "lblBeschreibung")->text(),
              "Vokabeln und komplexere Zusammenhänge so lernen das sie für immer im "
              "Langzeitgedächtnis gespeichert bleiben - Der Paukwerk macht's möglich.");
    // The expected line is built from the linked library's own version string, so the check
    // follows whatever SQLite is linked.
    EXPECT_EQ(label(box, "lblSQLiteVersion")->text(),
              QString("SQLite-Version ") + sqlite3_libversion());
    EXPECT_TRUE(label(box, "lblSQLiteVersion")->toolTip().contains("SQLite"));
    EXPECT_FALSE(label(box, "lblHersteller")->text().isEmpty());
    EXPECT_EQ(label(box, "lblFeedback")->text(), "paukwerk@example.org");
    EXPECT_EQ(label(box, "lblHomepage")->text(), "https://paukwerk.example.org");
    EXPECT_EQ(label(box, "lblSysInfo")->text(), "SysInfo");
    EXPECT_EQ(label(box, "lblOK")->text(), "OK");
}

TEST_F(About, AdressenKommenAusDenEinstellungenUndGehenAnDasSystem) {
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Feedback-Adresse", "lehrer@schule.test");
    Einstellungen::Schreiben(Einstellungen::Allgemein, "Homepage", "https://schule.test/pw");
    Adressen adressen;
    frmAbout box;
    klick(label(box, "lblFeedback"));
    klick(label(box, "lblHomepage"));
    ASSERT_EQ(adressen.geöffnet.size(), 2);
    EXPECT_EQ(adressen.geöffnet[0], QUrl("mailto:lehrer@schule.test?subject=Paukwerk"));
    EXPECT_EQ(adressen.geöffnet[1], QUrl("https://schule.test/pw"));
}

TEST_F(About, VerweiseSindRotUnterDerMausBlauUndUeberDemHintergrundWiederRot) {
    frmAbout box;
    box.show();
    const char* verweise[] = {"lblFeedback", "lblHomepage", "lblSysInfo", "lblOK"};
    for (const char* name : verweise)
        EXPECT_EQ(farbe(box, name), QColor(255, 0, 0)) << name;

    // The Enter event goes straight to lblSysInfo without moving the real mouse; only that label
    // may turn blue, the other three stay red.
    QEvent betreten(QEvent::Enter);
    QCoreApplication::sendEvent(label(box, "lblSysInfo"), &betreten);
    for (const char* name : verweise)
        EXPECT_EQ(farbe(box, name),
                  QString(name) == "lblSysInfo" ? QColor(0, 0, 255) : QColor(255, 0, 0))
            << name;

    // (2, 2) in the box's own coordinates. The assert makes sure no child lies there, so the move
    // counts as one over the background.
    const QPoint hintergrund(2, 2);
    ASSERT_EQ(box.childAt(hintergrund), nullptr);
    QMouseEvent bewegung(QEvent::MouseMove, hintergrund, box.mapToGlobal(hintergrund), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &bewegung);
    for (const char* name : verweise)
        EXPECT_EQ(farbe(box, name), QColor(255, 0, 0)) << name;
}

TEST_F(About, OkEscUndEnterSchliessen) {
    for (const auto& schliessen : std::vector<std::function<void(frmAbout&)>>{
             [this](frmAbout& b) { klick(label(b, "lblOK")); },
             [](frmAbout& b) { QTest::keyClick(&b, Qt::Key_Escape); },
             [](frmAbout& b) { QTest::keyClick(&b, Qt::Key_Return); },
             [](frmAbout& b) { QTest::keyClick(&b, Qt::Key_Enter); }}) {
        frmAbout box;
        // open() shows the box and returns at once, unlike exec(), so the closing step can run
        // next in the same function.
        box.open();
        ASSERT_TRUE(box.isVisible());
        schliessen(box);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(About, SysInfoOhneProgrammMeldetEsUndStartetSonstDasErsteGefundene) {
    QTemporaryDir ordner;
    // The temporary folder is still empty here, so no system information program can be found on
    // the search path.
    Suchpfad pfad(ordner.path());
    {
        // The scripted dialogs answer the one expected message with OK; the block ends them before
        // the second phase builds its own.
        ScriptedDialoge d;
        d.ok();
        frmAbout box;
        klick(label(box, "lblSysInfo"));
        ASSERT_EQ(d.aufrufe().size(), 1u);
        EXPECT_EQ(d.aufrufe()[0].text, "Systeminformationen sind momentan nicht verfügbar");
        EXPECT_EQ(d.aufrufe()[0].knöpfe, Dialoge::Knöpfe::OK);
        EXPECT_EQ(d.aufrufe()[0].symbol, Dialoge::Symbol::Keins);
    }
    const QString merker = ordner.filePath("gestartet");
    QFile programm(ordner.filePath("kinfocenter"));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    // The script writes into the marker file; the file's existence is the only sign that the box
    // started it.
    programm.write(QString("#!/bin/sh\necho gestartet > '%1'\n").arg(merker).toUtf8());
    programm.close();
    // Without the owner's execute bit the file would not count as a program found on PATH.
    programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScriptedDialoge d;
    frmAbout box;
    klick(label(box, "lblSysInfo"));
    // The program runs in its own process, so the marker is waited for rather than checked at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(merker); }));
    EXPECT_TRUE(d.aufrufe().empty());
}

#include "AboutTest.moc"
