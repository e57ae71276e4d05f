// The answer window offscreen: colours, pictures, texts, countdown, keys and its place.
#include "learning/frmAntwort.h"
#include "compare/clsVergleichen.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "support/TestUmgebung.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <functional>

namespace {

class frmAntwortTest : public TestUmgebung {
protected:
    void SetUp() override {
        TestUmgebung::SetUp();
        Einstellungen::Aktuell() = KarteiEinstellungen();
        karte.Nr = 7;
        karte.Lektion = "Standardlektion";
        karte.Eingabedatum = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
        karte.LetztesLerndatum = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
        karte.Richtig = 2;
        karte.Falsch = 1;
    }
    void TearDown() override {
        AntwortfensterEntladen();
        TestUmgebung::TearDown();
    }
    frmAntwort& fenster() { return Antwortfenster(nullptr); }
    template <typename T = QLabel> T* teil(const char* name) {
        return fenster().findChild<T*>(QString::fromUtf8(name));
    }
    // Runs Schritt while the window is shown, then shows it; true when the user chose
    // "Bearbeiten" (the choice itself in wahl).
    bool zeigen(bool richtig, std::function<void()> schritt) {
        QTimer::singleShot(0, &fenster(), [this, schritt] {
            EXPECT_TRUE(fenster().isVisible());
            schritt();
        });
        wahl = fenster().AntwortAnzeigen(karte, richtig, richtig ? "Super!" : "Schade!",
                                         "house; home");
        return wahl == Lernschritt::Antwortwahl::Bearbeiten;
    }
    void taste(int key) { QTest::keyClick(&fenster(), Qt::Key(key)); }
    void takt() { QMetaObject::invokeMethod(teil<QTimer>("tmrAntwort"), "timeout"); }
    QString weiter() { return teil("lblWeiter")->text(); }

    KarteikartenSatz karte;
    Lernschritt::Antwortwahl wahl{};
};

QColor farbe(QWidget* w, QPalette::ColorRole rolle) {
    return w->palette().color(rolle);
}

TEST_F(frmAntwortTest, FarbenTexteUndStatusJeUrteil) {
    auto& e = Einstellungen::Aktuell();
    e.HGFarbeRichtig = 0x00FF00;
    e.SchriftFarbeRichtig = 0x000080; // dark red
    bool geprüft = false;
    EXPECT_FALSE(zeigen(true, [&] {
        EXPECT_EQ(farbe(&fenster(), QPalette::Window), QColor(0, 255, 0));
        EXPECT_TRUE(teil("picRichtig")->isVisible());
        EXPECT_FALSE(teil("picFalsch")->isVisible());
        for (const char* l :
             {"lblOben", "lblLösungszeile", "lblStatus", "lblBearbeiten", "lblWeiter"})
            EXPECT_EQ(farbe(teil(l), QPalette::WindowText), QColor(128, 0, 0)) << l;
        EXPECT_EQ(fenster().windowTitle(), "Super!");
        EXPECT_EQ(teil("lblLösungszeile")->text(), "house; home");
        EXPECT_EQ(teil("lblLösungszeile")->toolTip(), "Weiter mit der Eingabetaste");
        EXPECT_EQ(weiter(), "Weiter");
        // Three lines of card information sit at least 540 twips (36 pixels) above the bottom
        // edge, more when a long line wraps; all of it stays inside the window.
        QLabel* status = teil("lblStatus");
        EXPECT_EQ(status->text().count('\n'), 2);
        EXPECT_TRUE(status->text().contains("2 mal richtig und 1 mal falsch"));
        EXPECT_EQ(status->y() + status->height(), fenster().height());
        EXPECT_GE(status->height(), 36);
        EXPECT_GE(status->height(), status->heightForWidth(status->width()));
        // The window is wide enough that no line wraps.
        for (const QString& zeile : status->text().split('\n'))
            EXPECT_LE(status->fontMetrics().horizontalAdvance(zeile), status->width());
        geprüft = true;
        taste(Qt::Key_Return);
    }));
    EXPECT_TRUE(geprüft);
    EXPECT_FALSE(fenster().isVisible());

    // Wrong: the default colours are white on black with the wrong picture.
    zeigen(false, [&] {
        EXPECT_EQ(farbe(&fenster(), QPalette::Window), QColor(0, 0, 0));
        EXPECT_EQ(farbe(teil("lblLösungszeile"), QPalette::WindowText), QColor(255, 255, 255));
        EXPECT_FALSE(teil("picRichtig")->isVisible());
        EXPECT_TRUE(teil("picFalsch")->isVisible());
        EXPECT_EQ(fenster().windowTitle(), "Schade!");
        // A new card without counters has two lines.
        taste(Qt::Key_Enter);
    });
}

// Each forgiven slip on a line of its own under the answer, with the correct form; the window
// grows so that nothing overlaps, and the next display without slips hides the line.
TEST_F(frmAntwortTest, NachsichtSatzFürEinUndZweiVerzieheneWörter) {
    clsVergleichen vergleich;
    vergleich.setVergleichsModus(clsVergleichen::ModusBeurteilen);
    vergleich.setAkzenteNichtBeachten(true);
    vergleich.setTippfehlerVerzeihen(true);
    vergleich.AlternativModi(false, "50%", 1);
    const auto anzeigen = [&](const QString& Lösung, const QString& Eingabe) {
        QString gesehen;
        EXPECT_TRUE(vergleich.Los(Lösung, Eingabe));
        QTimer::singleShot(0, &fenster(), [&] {
            QLabel* nachsicht = teil("lblNachsicht");
            QLabel* lösung = teil("lblLösungszeile");
            QLabel* status = teil("lblStatus");
            if (nachsicht->isVisible()) {
                gesehen = nachsicht->text();
                EXPECT_GE(nachsicht->y(), lösung->geometry().bottom());
                EXPECT_LT(nachsicht->geometry().bottom(), status->y());
                EXPECT_GE(nachsicht->height(), nachsicht->heightForWidth(nachsicht->width()));
                EXPECT_LE(nachsicht->geometry().right(), fenster().width());
                EXPECT_EQ(farbe(nachsicht, QPalette::WindowText),
                          farbe(lösung, QPalette::WindowText));
            }
            taste(Qt::Key_Return);
        });
        fenster().AntwortAnzeigen(karte, vergleich, Lösung);
        return gesehen;
    };
    EXPECT_EQ(anzeigen("house; home", "hosue"),
              "Richtig – bis auf einen Tippfehler: 'hosue' statt 'house'");
    EXPECT_EQ(anzeigen("été; Donaudampfschifffahrtsgesellschaft",
                       "Donaudampfschiffahrtsgeselschaft; ete"),
              "Richtig – ohne Akzent: 'ete' statt 'été'\n"
              "Richtig – bis auf zwei Tippfehler: 'Donaudampfschiffahrtsgeselschaft' statt "
              "'Donaudampfschifffahrtsgesellschaft'");
    EXPECT_EQ(anzeigen("house", "house"), "");
}

TEST_F(frmAntwortTest, CountdownPauseUndBearbeiten) {
    Einstellungen::Aktuell().RichtigesAntwortfensterSchließen = 5;
    QStringList gesehen;
    EXPECT_FALSE(zeigen(true, [&] {
        EXPECT_EQ(teil("lblLösungszeile")->toolTip(),
                  "Anhalten mit Pause-Taste, Weiter mit der Eingabetaste");
        for (int i = 0; i < 5; ++i) {
            gesehen << weiter();
            takt();
        }
    }));
    EXPECT_EQ(gesehen, (QStringList{"Weiter in 5 s", "Weiter in 4 s", "Weiter in 3 s",
                                    "Weiter in 2 s", "Weiter in 1 s"}));

    // Pause stops the countdown; Enter then goes on.
    zeigen(true, [&] {
        takt();
        taste(Qt::Key_Pause);
        EXPECT_FALSE(teil<QTimer>("tmrAntwort")->isActive());
        EXPECT_TRUE(fenster().isVisible());
        EXPECT_EQ(weiter(), "Weiter in 4 s");
        taste(Qt::Key_Return);
    });

    // F4 during the countdown asks for editing, Ctrl+Z for taking the answer back; the next
    // display counts from 5 again.
    EXPECT_TRUE(zeigen(true, [&] {
        takt();
        taste(Qt::Key_F4);
    }));
    zeigen(true, [&] {
        takt();
        QTest::keyClick(&fenster(), Qt::Key_Z, Qt::ControlModifier);
    });
    EXPECT_EQ(wahl, Lernschritt::Antwortwahl::Widerrufen);
    EXPECT_FALSE(teil<QTimer>("tmrAntwort")->isActive());
    zeigen(true, [&] {
        EXPECT_EQ(weiter(), "Weiter in 5 s");
        taste(Qt::Key_Escape);
        EXPECT_TRUE(fenster().isVisible());
        QTest::mouseClick(teil("lblWeiter"), Qt::LeftButton);
    });

    // A wrong answer with 0 seconds waits.
    zeigen(false, [&] {
        EXPECT_FALSE(teil<QTimer>("tmrAntwort")->isActive());
        EXPECT_TRUE(QTest::qWaitFor([] { return false; }, 50) == false);
        EXPECT_TRUE(fenster().isVisible());
        QTest::mouseClick(teil("lblBearbeiten"), Qt::LeftButton);
    });
}

// From the keyboard alone: Tab goes round the speaker and both links, the link with the focus
// shows it in a thicker rectangle, and Space chooses it.
TEST_F(frmAntwortTest, TabfolgeUndLeertasteAufDenLinks) {
    EXPECT_TRUE(zeigen(false, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster()));
        QStringList erwartet{"lblBearbeiten", "lblWeiter"};
        if (teil<QWidget>("cmdVorlesen")->isEnabled())
            erwartet.prepend("cmdVorlesen");
        teil<QWidget>(qPrintable(erwartet.first()))->setFocus();
        QStringList folge;
        for (int i = 0; i <= erwartet.size(); ++i) {
            folge << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(folge, erwartet + QStringList{erwartet.first()});
        teil("lblBearbeiten")->setFocus();
        EXPECT_EQ(teil<QFrame>("shpBearbeiten")->lineWidth(), 3);
        EXPECT_EQ(teil<QFrame>("shpWeiter")->lineWidth(), 1);
        QTest::keyClick(teil("lblBearbeiten"), Qt::Key_Space);
    }));
}

TEST_F(frmAntwortTest, LinksWerdenBeimÜberfahrenBlau) {
    zeigen(false, [&] {
        QEvent rein(QEvent::Enter), raus(QEvent::Leave);
        QApplication::sendEvent(teil("lblWeiter"), &rein);
        EXPECT_EQ(farbe(teil("lblWeiter"), QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(farbe(teil("lblBearbeiten"), QPalette::WindowText), QColor(255, 255, 255));
        QApplication::sendEvent(teil("lblWeiter"), &raus);
        EXPECT_EQ(farbe(teil("lblWeiter"), QPalette::WindowText), QColor(255, 255, 255));
        taste(Qt::Key_Return);
    });
}

TEST_F(frmAntwortTest, BilderBehaltenIhreProportionenUndFehlendeBleibenLeer) {
    QImage hoch(10, 40, QImage::Format_RGB32), breit(40, 10, QImage::Format_RGB32);
    hoch.fill(Qt::red);
    breit.fill(Qt::red);
    auto& e = Einstellungen::Aktuell();
    e.BildRichtig = pfad("hoch.png");
    e.BildFalsch = pfad("breit.png");
    ASSERT_TRUE(hoch.save(e.BildRichtig));
    ASSERT_TRUE(breit.save(e.BildFalsch));
    e.HGFarbeRichtig = 0xFFFFFF;
    e.HGFarbeFalsch = 0xFFFFFF;

    const auto bild = [&](const char* name) { return teil(name)->pixmap().toImage(); };
    const QImage r = bild("picRichtig"), f = bild("picFalsch");
    ASSERT_EQ(r.size(), QSize(67, 100));
    // Tall (height 4 × width): 1500 twips high, 375 wide.
    EXPECT_EQ(QColor(r.pixel(20, 95)), QColor(Qt::red));
    EXPECT_EQ(QColor(r.pixel(30, 50)), QColor(Qt::white));
    // Wide: 1000 twips wide, 250 high.
    EXPECT_EQ(QColor(f.pixel(60, 12)), QColor(Qt::red));
    EXPECT_EQ(QColor(f.pixel(30, 20)), QColor(Qt::white));

    // Missing and unreadable files leave the boxes empty.
    AntwortfensterEntladen();
    e.BildRichtig = pfad("fehlt.bmp");
    e.BildFalsch = datei("kaputt.bmp", "BM kein Bild");
    EXPECT_TRUE(bild("picRichtig").isNull());
    EXPECT_TRUE(bild("picFalsch").isNull());
    zeigen(true, [&] { taste(Qt::Key_Return); });
}

TEST_F(frmAntwortTest, PlatzWirdBeimEntladenGespeichert) {
    // Unmoved, the place stays as it was (3800 twips are no whole number of pixels).
    EXPECT_EQ(fenster().pos(), QPoint(3800 / 15, 50 / 15));
    AntwortfensterEntladen();
    EXPECT_EQ(Einstellungen::FensterplatzLesen("frmAntwort"),
              (Einstellungen::Fensterplatz{3800, 50}));
    fenster().move(300, 120);
    AntwortfensterEntladen();
    EXPECT_FALSE(AntwortfensterGeladen());
    const auto platz = Einstellungen::FensterplatzLesen("frmAntwort");
    EXPECT_EQ(platz.Left, 4500);
    EXPECT_EQ(platz.Top, 1800);
}

} // namespace

// No line of a label's wrapped text is wider than the label.
bool passtHinein(const QLabel* Feld) {
    QTextLayout satz(Feld->text(), Feld->font());
    QTextOption umbruch;
    umbruch.setWrapMode(QTextOption::WordWrap);
    satz.setTextOption(umbruch);
    satz.beginLayout();
    bool passt = true;
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
        zeile.setLineWidth(Feld->width());
        passt = passt && zeile.naturalTextWidth() <= Feld->width();
    }
    satz.endLayout();
    return passt;
}

// A 100-letter compound breaks inside the window, in the answer and in the slip line, and
// reads as it was written.
TEST_F(frmAntwortTest, ÜberlangesWortBrichtImFensterUm) {
    const QString lang = "Rindfleischetikettierungsueberwachungsaufgabenuebertragungsgesetzes"
                         "entwurfsverfasserinnenvereinigung";
    const QString lösung = "été; " + lang + "; Haus (das)";
    clsVergleichen vergleich;
    vergleich.setVergleichsModus(clsVergleichen::ModusBeurteilen);
    vergleich.setTippfehlerVerzeihen(true);
    EXPECT_TRUE(vergleich.Los(lösung, QString(lang).remove(10, 1)));
    QTimer::singleShot(0, &fenster(), [&] {
        for (const char* name : {"lblLösungszeile", "lblNachsicht"}) {
            QLabel* feld = teil(name);
            EXPECT_TRUE(passtHinein(feld)) << name;
            EXPECT_LE(feld->geometry().right(), fenster().width()) << name;
            EXPECT_LT(feld->geometry().bottom(), teil("lblStatus")->y()) << name;
        }
        EXPECT_EQ(teil("lblLösungszeile")->text().remove(QChar(0x200B)), lösung);
        EXPECT_TRUE(teil("lblNachsicht")->text().remove(QChar(0x200B)).endsWith(lang + "'"));
        taste(Qt::Key_Return);
    });
    fenster().AntwortAnzeigen(karte, vergleich, lösung);
}
