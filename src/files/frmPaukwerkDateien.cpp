// Opening, creating and the recent card files of the main window.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/Schema.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/Pfade.h"
#include "common/basAllgemein.h"
#include "files/Backup.h"
#include "files/DateiListe.h"
#include "files/Karteisperre.h"
#include "files/Sicherungen.h"
#include "files/Ueberbleibsel.h"
#include "import/Zeilenquelle.h"
#include "import/frmImport.h"
#include "learning/Lernsteuerung.h"
#include "peripheral/Programm.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

using namespace Dialoge;

namespace {

const QString Filter = QStringLiteral("Paukwerk-Dateien (*.PW)|*.PW|");
// The box files of the versions up to 2002.2.1 (the import's first file type).
const QString FachdateiMuster = QStringLiteral("*-Fach-?.PW");

// Every change of a card file writes into it and beside it (the journal); a file that cannot be
// written would fail at the first answer, so it is refused before it is opened.
bool beschreibbar(const QString& Pfad) {
    // A file the user marked read-only counts as such even for a user who could write it
    // anyway; the connection opens it read-only.
    const QFileInfo datei(Pfad);
    return datei.isWritable() && datei.permissions().testFlag(QFile::WriteOwner) &&
           QFileInfo(datei.absolutePath()).isWritable();
}

// A file that looks like a card file but cannot serve as one; it is closed untouched.
void beschädigt(const QString& Pfad, const QString& Grund) {
    dienst().Meldung("Die Kartei\r" + Pfad + "\rist beschädigt: " + Grund +
                         "\rPaukwerk öffnet sie nicht und hat sie nicht verändert.",
                     Knöpfe::OK, Symbol::Stopp);
    cDBPW().DBClose();
}

void keineAktuelleDatei() {
    dienst().Meldung("Möglicherweise muss diese Datei vor der Benutzung importiert werden.",
                     Knöpfe::OK, Symbol::Stopp,
                     QString("Keine aktuelle PW-Datei! (Version %1.%2)")
                         .arg(Programm::Major)
                         .arg(Programm::Minor),
                     180);
    cDBPW().DBClose();
}

} // namespace

void frmPaukwerk::DateiÖffnen(const QString& Pfad) {
    Menübefehl("mnuBackup")->setChecked(false);
    m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
    Sicherungen::TagessicherungSchreiben(true);
    // Opening closes the file open so far, so that mode 0 shows no file name.
    cDBPW().DBClose();
    m_sperre.reset();
    ModusSetzen(0, ModusGesperrt);

    if (!QFileInfo::exists(Pfad)) {
        dienst().Meldung("Die Kartei\r" + Pfad + "\rwurde nicht gefunden.", Knöpfe::OK,
                         Symbol::Stopp);
        return;
    }
    if (!beschreibbar(Pfad)) {
        dienst().Meldung("Die Kartei\r" + Pfad +
                             "\rist schreibgeschützt oder liegt in einem schreibgeschützten "
                             "Ordner. Paukwerk muss in die Kartei schreiben können, um "
                             "Karteikarten und Lernzeiten zu speichern.\rBitte den "
                             "Schreibschutz aufheben und die Kartei noch einmal öffnen.",
                         Knöpfe::OK, Symbol::Stopp);
        return;
    }
    Ueberbleibsel::Aufräumen(QFileInfo(Pfad).absolutePath());
    // A card file stored as an Access/Jet file cannot be opened here; it can be converted.
    // A box file of the oldest versions is text: no database opens it.
    const bool jet = Zeilenquelle::IstJetDatei(Pfad);
    const bool fachdatei = QDir::match(FachdateiMuster, QFileInfo(Pfad).fileName());
    if (!jet && !cDBPW().DBOpen(Pfad, !fachdatei)) {
        if (fachdatei)
            keineAktuelleDatei();
        return;
    }
    bool unlesbar = false;
    if (frmImport::Konvertierbar(Pfad, &unlesbar)) {
        // A declined conversion leaves an older file, not a damaged one; a failed one has said
        // why.
        const frmImport::Umwandlung umwandlung = frmImport::Convert2004nach2004B(Pfad);
        if (umwandlung == frmImport::Umwandlung::Abgelehnt)
            return keineAktuelleDatei();
        if (umwandlung == frmImport::Umwandlung::Fehlgeschlagen)
            return;
    }
    if (unlesbar)
        return;
    // Every other Access/Jet file is older than the oldest the conversion knows, or another
    // program's: the import window reads it.
    if (jet && !cDBPW().DBState())
        return keineAktuelleDatei();
    if (!cDBPW().AufVer2004BTesten()) {
        if (!Schema::Intakt(cDBPW()))
            return beschädigt(Pfad, "Ihr Inhalt ist nicht mehr lesbar.");
        return keineAktuelleDatei();
    }
    if (const QString fehlt = Schema::Fehlend(cDBPW()); !fehlt.isEmpty())
        return beschädigt(Pfad, "Die " + fehlt + " fehlt oder ist unvollständig.");
    if (!KarteiSperren(Pfad))
        return;
    Schema::IndizesErgänzen(cDBPW());

    DateiListe::Schreiben(DateiListe::NachÖffnen(DateiListe::Lesen(), Pfad));
    ZuletztGeöffnetAnzeigen();
    RegistryEinlesen();
    if (Einstellungen::Aktuell().AutomatischesBackup)
        Menübefehl("mnuBackup")->setChecked(BackupSchreiben(false));
    Sicherungen::TagessicherungBeginnen();
    if (const QStringList kopien = Sicherungen::Konfliktkopien(Pfad); !kopien.isEmpty())
        dienst().Meldung(Sicherungen::KonfliktkopienSichern(Pfad, kopien), Knöpfe::OK,
                         Symbol::Ausruf, "Konfliktkopien der Kartei");
    // Loads today's learning time of the new file.
    m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
}

bool frmPaukwerk::KarteiSperren(const QString& Pfad) {
    auto sperre = std::make_unique<Karteisperre>(Pfad);
    if (sperre->Sperren() != Karteisperre::Ergebnis::Belegt) {
        m_sperre = std::move(sperre);
        return true;
    }
    const std::optional<Karteisperre::Inhaber> wer = sperre->Halter();
    if (!wer || dienst().Meldung(Karteisperre::Frage(Pfad, *wer), Knöpfe::JaNein, Symbol::Frage) ==
                    Antwort::Ja)
        return true;
    cDBPW().DBClose();
    return false;
}

void frmPaukwerk::ZuletztGeöffnetAnzeigen() {
    const QStringList liste = DateiListe::Lesen();
    for (int a = 1; a <= liste.size(); ++a) {
        QAction* eintrag = Menübefehl(QString("mnuDateien(%1)").arg(a));
        const QString& pfad = liste[a - 1];
        eintrag->setText(Klartext::Beschriftung(PfadKürzen(pfad, 30, 9, 0)));
        eintrag->setVisible(!pfad.isEmpty());
        eintrag->setEnabled(QFileInfo::exists(pfad));
    }
}

void frmPaukwerk::ZuletztGeöffnetÖffnen(int Position) {
    const QString pfad = Einstellungen::ZuletztGeöffnet(Position);
    if (pfad.isEmpty())
        mnuÖffnenKlick();
    else
        DateiÖffnen(pfad);
}

void frmPaukwerk::mnuÖffnenKlick() {
    const QStringList gewählt =
        dienst().DateiÖffnen({"Paukwerk-Datei öffnen", DialogOrdner(), {}, Filter});
    if (!gewählt.isEmpty())
        DateiÖffnen(gewählt.first());
}

void frmPaukwerk::mnuNeuKlick() {
    QString pfad =
        dienst().DateiSpeichern({"Neue Paukwerk-Datei erstellen", DialogOrdner(), {}, Filter});
    if (pfad.isEmpty())
        return;
    // The file dialog here adds no extension; without one the file would not show in the
    // open dialog. The dialog asked only about the name as typed.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += ".PW";
        if (QFileInfo::exists(pfad) &&
            dienst().Meldung("Die Datei '" + pfad +
                                 "' ist schon vorhanden.\r\rSoll sie ersetzt werden?",
                             Knöpfe::JaNein, Symbol::Frage) != Antwort::Ja)
            return;
    }
    m_lernen->Ablauf().LerneinheitenzählerZurücksetzen();
    const QString vorlage = Pfade::Vorlage();
    if (!QFileInfo::exists(vorlage)) {
        dienst().Meldung("Die leere Kartei\r" + vorlage +
                             "\rfehlt. Ohne sie kann keine neue Kartei erstellt werden; bitte "
                             "Paukwerk neu installieren.",
                         Knöpfe::OK, Symbol::Stopp);
        return;
    }
    // The former content of an existing file is kept beside it.
    if (QFileInfo::exists(pfad) && !DateiKopieren(pfad, pfad + " (Neu).bac", false))
        return;
    if (!DateiKopieren(vorlage, pfad, false))
        return;
    DateiÖffnen(pfad);
}

QString frmPaukwerk::DialogOrdner() const {
    const QString ordner = Pfade::Kartenordner();
    if (!ordner.isEmpty())
        return ordner;
    dienst().Meldung("Der Ordner für die Karteien\r" + QDir::homePath() +
                         "/Paukwerk\rkann nicht angelegt werden. Die Karteien können in einem "
                         "anderen Ordner ausgewählt werden.",
                     Knöpfe::OK, Symbol::Ausruf);
    return QDir::homePath();
}
