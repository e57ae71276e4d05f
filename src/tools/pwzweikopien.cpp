// pwzweikopien [ANZAHL]: two processes answer ANZAHL cards each in one card file at the same
// time, through the learning engine as the main window drives it. Afterwards every answer must
// have been stored or refused with a message, none lost, and the file intact. Prints the
// figures; exit status 0 when all of that holds.
#include "cardfile/Schema.h"
#include "cardfile/Verbindung.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "compare/clsVergleichen.h"
#include "learning/Lernablauf.h"
#include "settings/KarteiEinstellungen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The main window without a screen: it shows nothing, answers what it is told to, and
// recounts the box buttons after every answer as the real one does.
struct Fenster : LernFenster {
    Lernablauf* ablauf = nullptr;
    int modus = ModusStopp;
    KarteikartenSatz karte;
    QString lösung, antwort;
    int gespeichert = 0;

    int Modus() const override { return modus; }
    KarteikartenSatz& Karteikarte() override { return karte; }
    void ModusSetzen(int, int NeuerModus) override {
        modus = NeuerModus;
        ablauf->ModusGewechselt();
    }
    bool NimmtEingabenAn() const override { return true; }
    void Statustext(const QString&) override {}
    quint32 FachknopfFarbe(int) const override { return Fachstand::Grün; }
    void FachknopfLösen(int) override {}
    void FachknopfFarbenUndFachLabelsAktualisieren(bool) override { ablauf->Zählen(false); }
    void KarteZeigen(const QString&, const QString& Lösung) override { lösung = Lösung; }
    void LösungswörterAnzeigen(const QString&) override {}
    QString Feldtext(int) const override { return antwort; }
    void FeldSetzen(int, const QString&) override {}
    void FeldFokus(int) override {}
    void AntwortfeldSetzen(const QString&, int, int) override {}
    void ErsterBuchstabeBeschriften(const QString&) override {}
    Lernschritt::Antwortwahl AntwortAnzeigen(const KarteikartenSatz&, bool, const QString&,
                                             const QString&) override {
        ++gespeichert;
        return Lernschritt::Antwortwahl::Weiter;
    }
    void LernzeitAnzeigen(const QString&, const QString&, int, int) override {}
    void RücknahmeFreigeben(bool) override {}
};

// Counts the messages that tell an answer was not stored; every message is answered with OK.
struct Zähldienst : Dialoge::KonsolenDienst {
    int abgewiesen = 0;       // the card had been changed by the other copy
    int nichtGespeichert = 0; // the file could not be written (locked too long)
    Dialoge::Antwort Meldung(const QString& Text, Dialoge::Knöpfe, Dialoge::Symbol Zeichen,
                             const QString&, int) override {
        if (Text == KarteVerändertMeldung)
            ++abgewiesen;
        else if (Text == Lernschritt::NichtGespeichert)
            ++nichtGespeichert;
        else if (Zeichen == Dialoge::Symbol::Stopp) // a failure, for the report
            std::fprintf(stderr, "%s\n", qPrintable(QString(Text).replace('\r', ' ')));
        return Dialoge::Antwort::OK;
    }
};

// One copy: answers Anzahl cards of box 1, one in five right.
int lernen(const QString& Datei, int Anzahl, quint32 Saat) {
    Zähldienst dienst;
    Dialoge::setDienst(&dienst);
    if (!cDBPW().DBOpen(Datei, true))
        return 1;
    Einstellungen::Aktuell().MeldungenFüllgrade = false;
    Fenster fenster;
    clsVergleichen vergleich;
    Lernablauf ablauf(fenster, vergleich);
    fenster.ablauf = &ablauf;
    QRandomGenerator zufall(Saat);
    // Both copies have the file open before either answers, as two running copies do.
    std::printf("bereit\n");
    std::fflush(stdout);
    std::getchar(); // returns when the input is closed
    for (int i = 0; i < Anzahl; ++i) {
        if (fenster.modus != ModusLernen)
            ablauf.FachGewählt(1);
        fenster.antwort = zufall.bounded(5) == 0 ? fenster.lösung : QStringLiteral("falsch");
        ablauf.AntwortBeurteilen();
    }
    std::printf("%d %d %d\n", fenster.gespeichert, dienst.abgewiesen, dienst.nichtGespeichert);
    cDBPWFreigeben();
    Dialoge::setDienst(nullptr);
    return 0;
}

// Box 1 of direction » holds Anzahl cards, each answered once before, so that every stored
// answer adds exactly one to its right or wrong counter.
bool karteiAnlegen(const QString& Datei, int Anzahl) {
    QString fehler;
    if (!Verbindung::neueDatei(Datei, Schema::vorlageSql(), &fehler)) {
        std::fprintf(stderr, "pwzweikopien: %s\n", qPrintable(fehler));
        return false;
    }
    clsDatenbank db;
    return db.DBOpen(Datei, true) &&
           db.AusführenMitWerten(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO Karteikarten (Mutterwort, Fremdwort, \"Fach»\", \"Richtig»\", "
               "Eingabedatum, LetztesLerndatum) SELECT 'Wort ' || i, 'word' || i, 1, 1, "
               "46000 + i / 100000.0, 46000 + i / 100000.0 FROM n",
               {Anzahl});
}

struct Lauf {
    int gespeichert = 0, abgewiesen = 0, nichtGespeichert = 0;
};

int prüfen(const QString& Datei, int Anzahl, const Lauf (&Läufe)[2], qint64 Millisekunden) {
    clsDatenbank db;
    if (!db.DBOpen(Datei, true))
        return 1;
    const RowSetPtr summe = db.Execute(
        "SELECT SUM(\"Richtig»\" + \"Falsch»\") - COUNT(*) AS Gezählt FROM Karteikarten");
    const RowSetPtr prüfung = db.Execute("PRAGMA integrity_check");
    const qint64 gezählt = summe ? summe->value(0).toLongLong() : -1;
    const QString befund = prüfung ? prüfung->value(0).toString() : QString();
    bool vollständig = true;
    int gespeichert = 0;
    for (int i = 0; i < 2; ++i) {
        const Lauf& l = Läufe[i];
        std::printf("Paukwerk %d: %d Antworten gespeichert, %d abgewiesen (Karte inzwischen "
                    "geändert), %d nicht gespeichert (Kartei gesperrt)\n",
                    i + 1, l.gespeichert, l.abgewiesen, l.nichtGespeichert);
        vollständig = vollständig && l.gespeichert + l.abgewiesen + l.nichtGespeichert == Anzahl;
        gespeichert += l.gespeichert;
    }
    std::printf("In der Kartei gezählt: %lld Antworten; Integrität: %s; Dauer: %.1f s\n", gezählt,
                qPrintable(befund), Millisekunden / 1000.0);
    const bool gut = vollständig && gezählt == gespeichert && befund == "ok";
    std::printf("%s\n", gut ? "Keine Antwort verloren." : "FEHLER: Antworten verloren.");
    return gut ? 0 : 1;
}

int beideStarten(int Anzahl) {
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/Zwei Kopien.PW";
    if (!karteiAnlegen(datei, Anzahl))
        return 1;
    QProcess kopien[2];
    for (int i = 0; i < 2; ++i)
        kopien[i].start(QCoreApplication::applicationFilePath(),
                        {"--lernen", datei, QString::number(Anzahl), QString::number(i + 1)});
    // Both have opened the file before either is let go (its input closes).
    for (QProcess& kopie : kopien)
        while (!kopie.canReadLine())
            if (!kopie.waitForReadyRead(-1))
                break;
    QElapsedTimer uhr;
    uhr.start();
    for (QProcess& kopie : kopien) {
        kopie.readLine();
        kopie.closeWriteChannel();
    }
    for (QProcess& kopie : kopien)
        kopie.waitForFinished(-1);
    Lauf läufe[2];
    for (int i = 0; i < 2; ++i) {
        const QStringList zahlen =
            QString::fromUtf8(kopien[i].readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        if (kopien[i].exitStatus() != QProcess::NormalExit || kopien[i].exitCode() != 0 ||
            zahlen.size() != 3) {
            std::fprintf(stderr, "pwzweikopien: Paukwerk %d ist gescheitert (%s %d): %s\n", i + 1,
                         kopien[i].exitStatus() == QProcess::NormalExit ? "Ende" : "Absturz",
                         kopien[i].exitCode(), kopien[i].readAllStandardError().constData());
            return 1;
        }
        läufe[i] = {zahlen[0].toInt(), zahlen[1].toInt(), zahlen[2].toInt()};
    }
    return prüfen(datei, Anzahl, läufe, uhr.elapsed());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 5 && a[1] == "--lernen")
        return lernen(a[2], a[3].toInt(), a[4].toUInt());
    const int anzahl = a.size() > 1 ? a[1].toInt() : 1000;
    if (a.size() > 2 || anzahl < 1) {
        std::fprintf(stderr, "Aufruf: pwzweikopien [ANZAHL]\n");
        return 2;
    }
    return beideStarten(anzahl);
}
