// Opening, creating and the recent card files of the main window.
#include "mainwindow/frmPaukwerk.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Pfade.h"
#include "files/DateiListe.h"
#include "peripheral/Programm.h"
#include "settings/Einstellungen.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

using namespace Dialoge;

namespace {

const QString Filter = QStringLiteral("Paukwerk-Dateien (*.PW)|*.PW|");

// Every change of a card file writes into it and beside it (the journal); a file that cannot be
// written would fail at the first answer, so it is refused before it is opened.
bool beschreibbar(const QString& Pfad) {
    const QFileInfo datei(Pfad);
    return datei.isWritable() && QFileInfo(datei.absolutePath()).isWritable();
}

} // namespace

void frmPaukwerk::DateiÖffnen(const QString& Pfad) {
    Menübefehl("mnuBackup")->setChecked(false);
    // Gap: the learning unit is flushed here once the learning time is built.
    // Opening closes the file open so far, so that mode 0 shows no file name.
    cDBPW().DBClose();
    karteiName.clear();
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
    if (!cDBPW().DBOpen(Pfad, true))
        return;
    karteiName = cDBPW().Datei(false, false);

    // Gap: a file of version 2004 is offered for conversion here once the conversion is
    // built; until then it is refused like every other old file.
    if (!cDBPW().AufVer2004BTesten()) {
        dienst().Meldung("Möglicherweise muss diese Datei vor der Benutzung importiert werden.",
                         Knöpfe::OK, Symbol::Stopp,
                         QString("Keine aktuelle PW-Datei! (Version %1.%2)")
                             .arg(Programm::Major)
                             .arg(Programm::Minor),
                         180);
        cDBPW().DBClose();
        karteiName.clear();
        return;
    }

    DateiListe::Schreiben(DateiListe::NachÖffnen(DateiListe::Lesen(), Pfad));
    ZuletztGeöffnetAnzeigen();
    RegistryEinlesen();
    // Gap: the automatic backup is written here once the backup is built.
    // Gap: the learning unit is flushed here (loading today's learning time) once the
    // learning time is built.
}

void frmPaukwerk::ZuletztGeöffnetAnzeigen() {
    const QStringList liste = DateiListe::Lesen();
    for (int a = 1; a <= liste.size(); ++a) {
        QAction* eintrag = Menübefehl(QString("mnuDateien(%1)").arg(a));
        const QString& pfad = liste[a - 1];
        // Gap: the path is shortened here once the naming helpers are built.
        eintrag->setText(QString(pfad).replace('&', "&&"));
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
