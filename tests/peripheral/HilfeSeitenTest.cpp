// The installed help pages: every name the program opens exists, says something, and every
// link between pages leads somewhere.
#include "peripheral/HilfeThemen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Seite {
    QString titel;
    QString text;
    QStringList verweise; // other pages, without anchors
};

Seite lesen(const QString& Name) {
    QFile datei(HilfeThemen::Datei(Name));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << Name.toStdString();
    const QString html = QString::fromUtf8(datei.readAll());
    QTextDocument dokument;
    dokument.setHtml(html);
    Seite seite{dokument.metaInformation(QTextDocument::DocumentTitle), dokument.toPlainText(), {}};
    static const QRegularExpression href(R"re(href="([^"]*)")re");
    for (const auto& treffer : href.globalMatch(html)) {
        const QUrl ziel(treffer.captured(1));
        if (ziel.scheme().isEmpty() && !ziel.path().endsWith(".css"))
            seite.verweise << ziel.path();
    }
    return seite;
}

QStringList alleSeiten() {
    return QDir(HilfeThemen::Ordner()).entryList({"*.htm"}, QDir::Files);
}

} // namespace

TEST(HilfeSeiten, JedesThemaUndJederKontextHatEineSeiteMitInhalt) {
    QStringList namen = HilfeThemen::Themen();
    for (int kontext : {102, 106, 107, 110, 160, 170, 180, 305, 601}) {
        EXPECT_TRUE(HilfeThemen::Kontexte().contains(kontext)) << kontext;
        EXPECT_NE(HilfeThemen::Seite(kontext), HilfeThemen::Inhalt) << kontext;
        namen << HilfeThemen::Seite(kontext);
    }
    EXPECT_EQ(HilfeThemen::Themen().size(), 13);
    // The pages the windows' pages lead to for text files (one for each direction) and for the
    // files of other trainers.
    namen << "Textdateien importieren.htm"
          << "Als Textdatei speichern.htm"
          << "KVTML-Dateien importieren.htm"
          << "Kartenpakete importieren.htm";
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::exists(HilfeThemen::Datei(name)));
        const Seite seite = lesen(name);
        EXPECT_FALSE(seite.titel.isEmpty());
        // A page that explains something, not a stub.
        EXPECT_GT(seite.text.size(), 900);
        EXPECT_TRUE(seite.verweise.contains(HilfeThemen::Inhalt));
        // Written in German with its umlauts, not transliterated.
        EXPECT_TRUE(seite.text.contains(QRegularExpression("[äöüÄÖÜß]")));
        EXPECT_FALSE(seite.text.contains("TODO", Qt::CaseInsensitive));
        EXPECT_FALSE(seite.text.contains("Platzhalter"));
    }
}

TEST(HilfeSeiten, ThemenDieSichAehnelnHabenEigeneSeiten) {
    // The same page for two context numbers would leave one question unexplained.
    QSet<QString> seiten;
    for (int kontext : HilfeThemen::Kontexte())
        seiten << HilfeThemen::Seite(kontext);
    EXPECT_EQ(seiten.size(), HilfeThemen::Kontexte().size());
    EXPECT_EQ(HilfeThemen::Seite(0), HilfeThemen::Inhalt);
    EXPECT_EQ(HilfeThemen::Seite(999), HilfeThemen::Inhalt);
}

TEST(HilfeSeiten, JederVerweisFuehrtZuEinerSeiteUndJedeSeiteIstVomInhaltErreichbar) {
    QSet<QString> erreicht{HilfeThemen::Inhalt};
    QStringList offen{HilfeThemen::Inhalt};
    while (!offen.isEmpty()) {
        const QString name = offen.takeFirst();
        for (const QString& ziel : lesen(name).verweise) {
            EXPECT_TRUE(QFile::exists(HilfeThemen::Datei(ziel)))
                << name.toStdString() << " -> " << ziel.toStdString();
            if (!erreicht.contains(ziel)) {
                erreicht << ziel;
                offen << ziel;
            }
        }
    }
    for (const QString& name : alleSeiten())
        EXPECT_TRUE(erreicht.contains(name)) << name.toStdString() << " ist nicht verlinkt";
    for (const QString& name : alleSeiten())
        for (const QString& ziel : lesen(name).verweise)
            EXPECT_TRUE(QFile::exists(HilfeThemen::Datei(ziel)))
                << name.toStdString() << " -> " << ziel.toStdString();
}
