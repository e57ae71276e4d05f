// Card texts are text, never markup: hostile texts through every window that shows card texts,
// offscreen on the real windows. What the user sees (a label's text in its format, a message
// box, a tooltip, a title, a caption) equals the text, and no file named in a text is opened:
// the pictures the texts name are watched with inotify, every rich text the test renders asks
// a loader that only records, and the program runs under a memory limit, so that reading
// /dev/zero as a picture ends it instead of filling the machine.
#include "browse/AuflistenModell.h"
#include "browse/SucheErgebnisse.h"
#include "browse/SucheLauf.h"
#include "browse/frmAuflisten.h"
#include "browse/frmStatistik.h"
#include "browse/frmSuchen.h"
#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/QtDialoge.h"
#include "entry/frmBearbeiten.h"
#include "entry/frmLektion.h"
#include "files/frmSicherungen.h"
#include "import/Importliste.h"
#include "learning/frmAntwort.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"
#include "settings/frmOptions.h"
#include "support/GuiTestBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <functional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Renders rich text as Qt's labels and tooltips do, but only records the resources it is
// asked for.
class Prüfdokument : public QTextDocument {
public:
    QVariant loadResource(int, const QUrl& Name) override {
        angefragt << Name.toString();
        QImage leer(1, 1, QImage::Format_ARGB32);
        leer.fill(Qt::transparent);
        return leer;
    }
    static inline QStringList angefragt;
};

// What Qt shows of a text in this format: a label's or a tooltip's.
QString alsGezeigt(const QString& Text, Qt::TextFormat Format) {
    if (Format == Qt::PlainText || (Format == Qt::AutoText && !Qt::mightBeRichText(Text)))
        return Text;
    Prüfdokument dokument;
    dokument.setHtml(Text);
    dokument.size(); // the layout asks for the pictures
    return dokument.toPlainText();
}

// A label's text as shown, without the invisible break chances of long words.
QString gezeigt(const QLabel* Label) {
    return alsGezeigt(Label->text(), Label->textFormat()).remove(QChar(0x200B));
}

// Shown is Text, or its start followed by "…" where the room ends.
bool gekürzt(const QString& Gezeigt, const QString& Text) {
    return Gezeigt == Text ||
           (Gezeigt.endsWith(QChar(0x2026)) && Text.startsWith(Gezeigt.chopped(1)));
}

QString gezeigterTooltip(const QString& Tooltip) {
    return alsGezeigt(Tooltip, Qt::AutoText);
}

// The caption of a button, frame, tab or menu command: "&&" is an "&", a single "&" marks the
// access key.
QString gezeigteBeschriftung(const QString& Text) {
    QString gezeigt;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == '&' && ++i == Text.size())
            break;
        gezeigt += Text[i];
    }
    return gezeigt;
}

// The title the window manager gets ("[*]" is the modified mark's place).
QString gezeigterTitel(const QWidget* Fenster) {
    EXPECT_TRUE(Fenster->windowHandle()) << Fenster->objectName().toStdString();
    return Fenster->windowHandle() ? Fenster->windowHandle()->title() : QString();
}

// No label of the window is read as markup, and every tooltip renders without a resource.
void nichtsAlsMarkup(const QWidget* Fenster) {
    QList<const QWidget*> teile{Fenster};
    for (const QWidget* w : Fenster->findChildren<QWidget*>())
        teile << w;
    for (const QWidget* w : teile) {
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_EQ(alsGezeigt(label->text(), label->textFormat()),
                      alsGezeigt(label->text(), Qt::PlainText))
                << w->objectName().toStdString();
        }
        gezeigterTooltip(w->toolTip());
    }
}

class Klartext : public GuiTestBase {
protected:
    static void SetUpTestSuite() {
        // The address space now, and room for the windows and threads of the tests.
        long seiten = 0;
        std::ifstream("/proc/self/statm") >> seiten;
        rlimit grenze{};
        getrlimit(RLIMIT_AS, &grenze);
        grenze.rlim_cur = rlim_t(seiten) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(2) << 30);
        setrlimit(RLIMIT_AS, &grenze);
    }
    void SetUp() override {
        GuiTestBase::SetUp();
        Prüfdokument::angefragt.clear();
        bild = pfad("bild.png");
        QImage punkt(4, 4, QImage::Format_RGB32);
        punkt.fill(Qt::red);
        ASSERT_TRUE(punkt.save(bild));
        wache = inotify_init1(IN_NONBLOCK);
        ASSERT_GE(inotify_add_watch(wache, QFile::encodeName(bild).constData(), IN_OPEN), 0);
        texte = {"<b>x</b>",
                 "<img src=\"/dev/zero\">",
                 "a <img src=\"/etc/passwd\"> b",
                 "a <img src=\"" + bild + "\"> b",
                 "&amp;",
                 "&lt;b&gt;",
                 "<font color=red>r</font>",
                 "<!-- x",
                 "<qt>y",
                 "]]>",
                 QString(200, '<'),
                 "Tom & Jerry [*]"};
    }
    void TearDown() override {
        inotify_event ereignis{};
        EXPECT_LE(read(wache, &ereignis, sizeof ereignis), 0) << "Das Bild wurde geöffnet";
        close(wache);
        EXPECT_EQ(Prüfdokument::angefragt, QStringList());
        Dialoge::setDienst(&dialoge);
        GuiTestBase::TearDown();
    }
    // Englisch.PW with a lesson and a card for each text (both sides the text, box 1, entered
    // and learned long ago), the main window on it.
    void starten(const QStringList& Texte, const QString& Datei = "Englisch.PW") {
        const QString kartei = neueKartei(Datei);
        clsDatenbank db;
        ASSERT_TRUE(db.DBOpen(kartei, true));
        for (const QString& t : Texte) {
            ASSERT_TRUE(db.AusführenMitWerten("INSERT INTO Lektionen (Lektion) VALUES (?)", {t}));
            const double früher = Datum::zuZahl(QDate(2026, 12, 1));
            ASSERT_TRUE(db.AusführenMitWerten(
                "INSERT INTO Karteikarten (Mutterwort, Fremdwort, LektionenNr, \"Fach»\", "
                "Eingabedatum, LetztesLerndatum) SELECT ?, ?, MAX(Nr), 1, ?, ? FROM Lektionen",
                {t, t, früher, früher}));
        }
        db.DBClose();
        Einstellungen::ZuletztGeöffnetSchreiben(1, kartei);
        f = new frmPaukwerk;
        ASSERT_EQ(f->Modus(), ModusStopp);
    }
    // Runs Prüfen on the modal window the next step opens.
    template <typename T> void imDialog(std::function<void(T*)> Prüfen) {
        QTimer::singleShot(0, [Prüfen] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            Prüfen(dialog);
            dialog->reject();
        });
    }
    static QLabel* label(const QWidget* Fenster, const char* Name) {
        return kind<QLabel>(Fenster, QString::fromUtf8(Name));
    }

    // The program's dialog service: message boxes, error boxes and the input box.
    void meldungen(const QString& t) {
        QtDialoge echt;
        Dialoge::setDienst(&echt);
        const auto box = [&](QMessageBox* b) {
            EXPECT_EQ(b->textFormat(), Qt::PlainText);
            EXPECT_EQ(b->text(), t + "\n" + t);
            EXPECT_EQ(gezeigterTitel(b), t);
            nichtsAlsMarkup(b);
        };
        imDialog<QMessageBox>(box);
        echt.Meldung(t + "\r" + t, Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage, t, 0);
        imDialog<QMessageBox>([&](QMessageBox* b) {
            EXPECT_EQ(b->textFormat(), Qt::PlainText);
            EXPECT_EQ(b->text(), t);
            EXPECT_EQ(b->detailedText(), t);
            nichtsAlsMarkup(b);
        });
        echt.Fehlermeldung(t, t);
        imDialog<QInputDialog>([&](QInputDialog* d) {
            EXPECT_EQ(gezeigt(d->findChild<QLabel*>()), t);
            EXPECT_EQ(d->textValue(), t);
            EXPECT_EQ(gezeigterTitel(d), t);
            nichtsAlsMarkup(d);
        });
        EXPECT_EQ(echt.Eingabe(t, t, t), std::nullopt);
        Dialoge::setDienst(&dialoge);
    }

    // The main window: title, frame captions and menu command with the mother tongue's name,
    // the status panel whole and shortened.
    void hauptfenster(const QString& t) {
        Einstellungen::Aktuell().Muttersprache = t;
        Einstellungen::Aktuell().Lernrichtung = 1; // the mother tongue above
        f->ModusSetzen(0, ModusStopp);
        EXPECT_TRUE(gezeigterTitel(f).startsWith("Paukwerk - " + t + "/Englisch - [Stopp]"))
            << gezeigterTitel(f).toStdString();
        EXPECT_EQ(gezeigteBeschriftung(f->fraTextbox(0)->title()), t);
        EXPECT_EQ(gezeigteBeschriftung(aktion(f, "mnuLernrichtung")->text()), "Englisch/" + t);
        StatusPanel* panel = f->Panel(1);
        QLabel* text = panel->findChildren<QLabel*>().last();
        panel->setText(t);
        EXPECT_TRUE(gekürzt(gezeigt(text), t)) << gezeigt(text).toStdString();
        // Shortened: the start of the text itself, whole in the tooltip.
        const QString lang = QStringList(100, t).join(' ');
        panel->setText(lang);
        EXPECT_TRUE(gezeigt(text).endsWith(QChar(0x2026)));
        EXPECT_TRUE(gekürzt(gezeigt(text), lang)) << gezeigt(text).toStdString();
        EXPECT_EQ(gezeigterTooltip(panel->toolTip()), lang);
        nichtsAlsMarkup(f);
    }

    // The answer window: solution, forgiven slips, card information and title.
    void antwortfenster(const QString& t) {
        KarteikartenSatz karte;
        karte.Nr = 1;
        karte.Mutterwort = karte.Fremdwort = karte.Lektion = t;
        imDialog<frmAntwort>([&](frmAntwort* a) {
            EXPECT_EQ(gezeigt(label(a, "lblLösungszeile")), t);
            EXPECT_EQ(gezeigt(label(a, "lblNachsicht")), t);
            EXPECT_TRUE(gezeigt(label(a, "lblStatus")).contains("Lektion: " + t));
            EXPECT_EQ(gezeigterTitel(a), t);
            nichtsAlsMarkup(a);
        });
        Antwortfenster(f).AntwortAnzeigen(karte, false, t, t, t);
    }

    // The edit dialog: both boxes and the title with the lesson.
    void bearbeiten(const QString& t) {
        frmBearbeiten dialog(f->cVergleich());
        dialog.ShowDialog(f, 1, t, t, t);
        EXPECT_EQ(dialog.rtbBearbeiten(0)->toPlainText(), t);
        EXPECT_EQ(dialog.rtbBearbeiten(1)->toPlainText(), t);
        EXPECT_EQ(gezeigterTitel(&dialog), "Bearbeiten   (" + t + ")");
        nichtsAlsMarkup(&dialog);
        dialog.reject();
    }

    // The backup window of a card file named after the text.
    void sicherungen(const QString& t) {
        const QString name = QString(t).replace('/', '_') + ".PW";
        imDialog<QDialog>([&](QDialog* s) {
            EXPECT_EQ(gezeigterTitel(s), "Sicherung wiederherstellen - " + name);
            EXPECT_EQ(gezeigteBeschriftung(gezeigt(label(s, "lblKartei"))),
                      "Für " + name + " gibt es noch keine Sicherung.");
            nichtsAlsMarkup(s);
        });
        frmSicherungen::Anzeigen(f, pfad(name), [](const QString&) { return false; });
    }

    QString bild;
    int wache = -1;
    QStringList texte;
    frmPaukwerk* f = nullptr;
};

TEST_F(Klartext, JedesFensterZeigtKartentexteAlsText) {
    starten(texte);
    Importliste importliste;
    std::vector<ImportZeile> zeilen;
    for (const QString& t : texte) {
        SCOPED_TRACE(t.toStdString());
        meldungen(t);
        hauptfenster(t);
        antwortfenster(t);
        bearbeiten(t);
        sicherungen(t);
        zeilen.push_back({.Lektion = t, .Mutterwort = t, .Fremdwort = t});
    }

    // The lesson dialog lists each lesson by its name.
    frmLektion lektionen(f);
    lektionen.ListeFüllen(0, 1);
    auto* liste = kind<QListWidget>(&lektionen, "lvwLektion");
    for (const QString& t : texte) {
        const QList<QListWidgetItem*> treffer = liste->findItems(t, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << t.toStdString();
        EXPECT_EQ(gezeigterTooltip(treffer[0]->toolTip()), t);
    }

    // The import list: lesson and sides as cells and as tooltips.
    importliste.ZeilenSetzen(std::move(zeilen));
    for (int r = 0; r < texte.size(); ++r)
        for (int s : {int(Importliste::Mutterwort), int(Importliste::Fremdwort)}) {
            const QModelIndex i = importliste.index(r, s);
            EXPECT_EQ(i.data(Qt::DisplayRole).toString(), texte[r]);
            EXPECT_EQ(gezeigterTooltip(i.data(Qt::ToolTipRole).toString()), texte[r]);
        }
}

// A card file's name in the titles and captions of the windows that name it.
TEST_F(Klartext, KarteinameInTitelnUndBeschriftungen) {
    const QString name = "&amp; <i>x [*] %1";
    starten({"<b>x</b>"}, name + ".PW");
    imDialog<frmOptions>([&](frmOptions* o) {
        EXPECT_EQ(gezeigterTitel(o), "Optionen für " + name);
        EXPECT_EQ(gezeigteBeschriftung(kind<QGroupBox>(o, "fraThema")->title()), name + " ist...");
        nichtsAlsMarkup(o);
    });
    frmOptions::Anzeigen(f);
    frmStatistik statistik(f, f->font().family());
    statistik.show();
    EXPECT_EQ(gezeigterTitel(&statistik), "Statistik für " + name);
    nichtsAlsMarkup(&statistik);
}

// The picture card of the report, through the program as a user goes: learned through the
// answer window, listed, exported and searched, shown verbatim everywhere.
TEST_F(Klartext, BildkarteWirdGelerntGelistetExportiertUndGesucht) {
    const QString t = "a <img src=\"/dev/zero\"> b";
    starten({t});

    dialoge.ja(); // too few cards in the box: learn anyway
    klicken(f, "optFach(1)");
    ASSERT_EQ(f->Modus(), ModusLernen);
    EXPECT_EQ(f->rtbTextbox(0)->toPlainText(), t);
    f->rtbTextbox(1)->setPlainText(t);
    imDialog<frmAntwort>([&](frmAntwort* a) {
        EXPECT_EQ(gezeigt(label(a, "lblLösungszeile")), t);
        nichtsAlsMarkup(a);
    });
    dialoge.ok(); // the box is empty now
    QTest::keyClick(f->rtbTextbox(1), Qt::Key_Return);
    EXPECT_EQ(cDBPW().Execute("SELECT \"Fach»\" FROM Karteikarten")->value(0).toInt(), 2);
    // F9 copies the question with its formatting: the copy names no picture to load.
    f->rtbTextbox(1)->clear();
    f->rtbTextbox(0)->setHtml("x <img src=\"" + bild + "\"> y");
    taste(f, Qt::Key_F9);
    EXPECT_EQ(f->rtbTextbox(1)->document()->toPlainText().size(), 5);
    ASSERT_EQ(f->Modus(), ModusStopp);

    // Listed, and saved as a text file.
    auslösen(f, "mnuAuflisten");
    frmAuflisten* auflisten = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<frmAuflisten*>(w))
            auflisten = a;
    ASSERT_TRUE(auflisten);
    int gelistet = 0;
    const AuflistenModell& modell = auflisten->Modell();
    for (int s = 0; s < modell.columnCount(); ++s)
        if (modell.index(0, s).data().toString() == t) {
            ++gelistet;
            EXPECT_EQ(gezeigterTooltip(modell.index(0, s).data(Qt::ToolTipRole).toString()), t);
        }
    EXPECT_GE(gelistet, 2); // both sides
    nichtsAlsMarkup(auflisten);
    dialoge.dateien({pfad("Liste.txt")});
    auflisten->Knopf("Textdatei")->trigger();
    QFile liste(pfad("Liste.txt"));
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly));
    const QString gespeichert = QString::fromUtf8(liste.readAll());
    EXPECT_TRUE(gespeichert.contains("a <img src=") && gespeichert.contains("/dev/zero"))
        << gespeichert.toStdString();
    auflisten->close();

    // Searched for a part of it ("/" separates alternatives of a solution word, so the whole
    // text matches no word of itself).
    auslösen(f, "mnuSuchen");
    frmSuchen* suche = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSuchen*>(w))
            suche = s;
    ASSERT_TRUE(suche);
    kind<QLineEdit>(suche, "txtSuchtext")->setText("img");
    klicken(suche, "cmdSuchen");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !suche->Lauf().Laeuft(); }));
    ASSERT_GE(suche->Ergebnisse().rowCount(), 1);
    const QModelIndex gefunden = suche->Ergebnisse().index(0, SucheErgebnisse::SpalteFremdsprache);
    EXPECT_EQ(gefunden.data().toString(), t);
    EXPECT_EQ(gezeigterTooltip(gefunden.data(Qt::ToolTipRole).toString()), t);
    nichtsAlsMarkup(suche);
    suche->close();
}

} // namespace
