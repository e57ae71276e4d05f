/*
 * Answers small questions of the windows from the open card file and from plain values. Box names
 * are looked up in two row sets of the table Fächer, which are kept per card file and reopened
 * when the file changes or a set is closed. Texts about cards, durations and paths are built from
 * their arguments, plus the card folder and the topic setting. DateiKopieren copies in blocks into
 * a QSaveFile that is committed at the end. It asks and reports through the dialog service, and it
 * shows progress only when a display factory was installed through setKopierAnzeige.
 */
#include "common/basAllgemein.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Pfade.h"
#include "common/Sanduhr.h"
#include "settings/KarteiEinstellungen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <unistd.h>

namespace {

// The box names of one card file, read on first use: one row set each for FachName and
// FachNummer, since a find moves the current row.
struct Fachnamen {
    QString datei;
    RowSetPtr fürName;
    RowSetPtr fürNummer;
};
Fachnamen fachnamen;

// Gives the kept row set chosen by the member pointer Welche. When cDBPW().Datei(true, true)
// differs from the kept name, both sets are dropped. A set that is missing or no longer open is
// read again, so each lookup keeps its own current row.
RowSetPtr& fächer(RowSetPtr Fachnamen::*Welche) {
    const QString datei = cDBPW().Datei(true, true);
    if (fachnamen.datei != datei)
        fachnamen = {datei, nullptr, nullptr};
    RowSetPtr& zeilen = fachnamen.*Welche;
    if (!zeilen || !zeilen->isOpen())
        zeilen = cDBPW().Execute("SELECT * FROM Fächer");
    return zeilen;
}

KopierAnzeigeErzeugen kopierAnzeige;

QString datum(const QDateTime& Moment) {
    return Moment.toString("d.M.yyyy");
}
QString uhrzeit(const QDateTime& Moment) {
    return Moment.toString("H:mm");
}

// Doubles each single quote so that a name stays one SQL string literal in the find criterion:
// l'eau becomes l''eau.
QString verdoppelt(QString Text) {
    return Text.replace('\'', "''");
}

bool kopierfehler(const QString& Quelle, const QString& Ziel, const QString& Grund) {
    Dialoge::dienst().Meldung("Die Datei '" + Quelle + "' konnte nicht nach '" + Ziel +
                                  "' kopiert werden:\r" + Grund,
                              Dialoge::Knöpfe::OK, Dialoge::Symbol::Stopp);
    return false;
}

// A write that stops short leaves no error behind: the medium is full.
QString schreibgrund(const QFileDevice& Datei) {
    return Datei.error() == QFileDevice::NoError
               ? QStringLiteral("Auf dem Datenträger ist nicht mehr genug Platz frei.")
               : Datei.errorString();
}

} // namespace

QString KarteiName() {
    return cDBPW().DBState() ? cDBPW().Datei(false, false) : QString();
}

QString FachName(int Fach) {
    if (!cDBPW().DBState())
        return {};
    const RowSetPtr& zeilen = fächer(&Fachnamen::fürName);
    // A failed find, or a find that leaves the set at its end, means no row has the number; both
    // give the empty name.
    if (!zeilen || !zeilen->find("Fachnummer = " + QString::number(Fach)) || zeilen->eof())
        return {};
    return zeilen->value("Fachname").toString();
}

qint16 FachNummer(const QString& Fachname) {
    if (!cDBPW().DBState())
        return 0;
    const RowSetPtr& zeilen = fächer(&Fachnamen::fürNummer);
    if (!zeilen || !zeilen->find("Fachname = '" + verdoppelt(Fachname) + "'") || zeilen->eof())
        return 0;
    // Fachnummer is narrowed to qint16, the type of Fach in KarteikartenSatz.
    return qint16(zeilen->value("Fachnummer").toInt());
}

void FachnamenVergessen() {
    // Clears the kept name too, so the next lookup reads Fächer again even for the same card file.
    fachnamen = {};
}

QString LernkartenAbfrage(int Richtung) {
    const QString zeichen = RichtungsZeichen(Richtung);
    return zeichen.isEmpty() ? QString() : "Lernkarten" + zeichen;
}

QString RichtungsZeichen(int Richtung) {
    switch (Richtung) {
    case 1:
        return "»";
    case 0:
        return "«";
    default:
        return {};
    }
}

QString RichtungsName(const QString& Muttersprache, const QString& Fremdsprache, bool Umgekehrt) {
    if (Einstellungen::Aktuell().Themengebiet)
        return Umgekehrt ? "Antwort/Frage" : "Frage/Antwort";
    return Umgekehrt ? Fremdsprache + "/" + Muttersprache : Muttersprache + "/" + Fremdsprache;
}

QString KarteikartenInfo(const KarteikartenSatz& Karte) {
    QString kopf;
    if (Karte.Nr != 0)
        kopf = "Diese Karteikarte hat die Schlüsselnummer: " + QString::number(Karte.Nr) +
               " und befindet sich in Lektion: " + Karte.Lektion + ".\r";
    // Equal entry and last-learning moments count as never learned. Only the entry moment is
    // named, and the counter sentence is left out.
    if (Karte.Eingabedatum == Karte.LetztesLerndatum)
        return kopf + "Die Karteikarte ist am " + datum(Karte.Eingabedatum) + " um " +
               uhrzeit(Karte.Eingabedatum) +
               " in den Paukwerk eingegeben worden, wurde aber noch nie gelernt.";

    QString zähler;
    // Both counters at -1 leave the counter sentence out. Otherwise a sum of 0 or less gives the
    // never-answered-right sentence.
    if (Karte.Richtig != -1 || Karte.Falsch != -1) {
        if (Karte.Richtig + Karte.Falsch > 0)
            zähler = "\rNachdem diese Karteikarte das erste Mal Fach 1 verlassen hat wurde sie " +
                     QString::number(Karte.Richtig) + " mal richtig und " +
                     QString::number(Karte.Falsch) + " mal falsch beantwortet.";
        else
            zähler = "\rDie Karteikarte wurde noch nie richtig beantwortet.";
    }
    return kopf + "Die Karteikarte wurde am " + datum(Karte.Eingabedatum) + " um " +
           uhrzeit(Karte.Eingabedatum) + " in den Paukwerk eingegeben und am " +
           datum(Karte.LetztesLerndatum) + " um " + uhrzeit(Karte.LetztesLerndatum) +
           " zuletzt gelernt." + zähler;
}

QString DauerText(double Dauer) {
    // Counted in whole seconds first, so that a sum of times such as 0.041666.. is one hour.
    const qint64 sekunden = Dauer > 0 ? qRound64(Dauer * 86400.0) : 0;
    // Example: Dauer 1.5 gives 129600 seconds, so 36 hours and 0 minutes, which prints "36
    // Stunden". Dauer 0.0007 rounds to 60 seconds and gives "1 Minute".
    const qint64 stunden = sekunden / 3600;
    const qint64 minuten = sekunden % 3600 / 60;
    QString text;
    if (stunden > 0)
        text = QString::number(stunden) + " Stunde" + Mehrzahl("n", stunden);
    if (stunden > 0 && minuten > 0)
        text += " und ";
    if (minuten > 0)
        text += QString::number(minuten) + " Minute" + Mehrzahl("n", minuten);
    return text.isEmpty() ? "unter einer Minute" : text;
}

QString Zahltext(qint64 Anzahl) {
    // German grouping uses a dot: 1234567 gives "1.234.567".
    return QLocale(QLocale::German).toString(Anzahl);
}

QString Mehrzahl(const QString& Endung, qint64 Anzahl) {
    return Anzahl == 1 ? QString() : Endung;
}

QString PfadKürzen(const QString& Pfad, int Schwelle, int Behalten, int Ende) {
    QString text = Pfad;
    // Example: "/a/bbbbbbbbbb/c.PW" with Schwelle 10 and Behalten 3 gives "/a/.../c.PW". The
    // card-folder check below works on the full Pfad and, on a match, replaces this shortened
    // text.
    const int letzterTrenner = Pfad.lastIndexOf('/');
    if (Pfad.size() > Schwelle && letzterTrenner >= 0)
        text = Pfad.left(Behalten) + "..." + Pfad.mid(letzterTrenner);
    const QString ordner = Pfade::Kartenordner();
    if (!ordner.isEmpty()) {
        // The folder is found anywhere in the path and compared without regard to case; the text
        // starts after the folder and its "/".
        const int stelle = Pfad.indexOf(ordner + "/", 0, Qt::CaseInsensitive);
        if (stelle >= 0)
            text = Pfad.mid(stelle + ordner.size() + 1);
    }
    // The cut applies to whichever text was chosen above, so Ende 5 turns "Englisch.PW" into
    // "Engli...".
    if (Ende != 0 && text.size() > Ende)
        text = text.left(Ende) + "...";
    return text;
}

void AlteOrdnerEntfernen(const QString& Ort, const QString& Muster) {
    // A symbolic link is never removed through its link. Folders of other users, and folders
    // changed within the last hour, stay.
    const QDateTime grenze = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& ordner :
         QDir(Ort).entryInfoList({Muster}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (!ordner.isSymLink() && ordner.ownerId() == ::getuid() && ordner.lastModified() < grenze)
            QDir(ordner.filePath()).removeRecursively();
}

QString ProgrammFehler(const QString& Programm, int Ergebnis, const QByteArray& Fehlerausgabe) {
    // Trimming first drops trailing newlines, so the last line that has text counts. For example,
    // Programm "zip", Ergebnis 2 and output "x\nFehler: voll\n" give "zip meldet Fehler 2: Fehler:
    // voll". Empty output leaves the colon part out.
    const QString letzteZeile =
        QString::fromLocal8Bit(Fehlerausgabe).trimmed().split('\n').last().trimmed();
    return Programm + " meldet Fehler " + QString::number(Ergebnis) +
           (letzteZeile.isEmpty() ? QString() : ": " + letzteZeile);
}

bool DateiKopieren(const QString& Quelle, const QString& Ziel, bool MitDialogen) {
    // The hourglass shows for the whole copy, including the replace question, and the normal
    // pointer returns on every return path.
    Sanduhr sanduhr;
    if (MitDialogen && QFileInfo::exists(Ziel) &&
        Dialoge::dienst().Meldung(
            "Die Datei '" + Ziel + "' ist schon vorhanden.\r\rSoll sie durch '" + Quelle +
                "' ersetzt werden?",
            Dialoge::Knöpfe::JaNein, Dialoge::Symbol::Frage) != Dialoge::Antwort::Ja)
        return false;

    QFile quelle(Quelle);
    if (!quelle.open(QIODevice::ReadOnly))
        return kopierfehler(Quelle, Ziel, quelle.errorString());
    // Written beside the target and renamed at the end: an aborted or failed copy leaves an
    // existing target as it was.
    QSaveFile ziel(Ziel);
    if (!ziel.open(QIODevice::WriteOnly))
        return kopierfehler(Quelle, Ziel, ziel.errorString());
    // The display exists only with dialogs and an installed factory. It lives until the function
    // returns, so it closes on every exit.
    const auto anzeige = MitDialogen && kopierAnzeige ? kopierAnzeige(Quelle, Ziel) : nullptr;
    const qint64 gesamt = quelle.size();
    qint64 kopiert = 0;
    while (!quelle.atEnd()) {
        // Reads at most one mebibyte per round. An empty block before the end is reported with the
        // source's error. A short write is reported through schreibgrund.
        const QByteArray block = quelle.read(1 << 20);
        if (block.isEmpty() || ziel.write(block) != block.size())
            return kopierfehler(Quelle, Ziel,
                                block.isEmpty() ? quelle.errorString() : schreibgrund(ziel));
        kopiert += block.size();
        // An abort returns without commit, so the written file is discarded and no message is
        // shown.
        if (anzeige && !anzeige->Fortschritt(kopiert, gesamt))
            return false;
    }
    // A failed commit is reported like a failed write.
    if (!ziel.commit())
        return kopierfehler(Quelle, Ziel, schreibgrund(ziel));
    return true;
}

void setKopierAnzeige(KopierAnzeigeErzeugen Erzeugen) {
    kopierAnzeige = std::move(Erzeugen);
}
