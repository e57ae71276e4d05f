/*
 * Shows the backups of a card file in a modal dialog and lets the user restore one of them.
 * Einlesen fills the member liste from Sicherungen::Auflisten and adds one tree row per entry in
 * the same order, so a row's index is its entry's index; Gewählt relies on this to map the
 * selection back to an entry. Entries with a Mangel are shown in red and are never returned by
 * Gewählt, so neither the button nor activating the row can restore them. Restoring asks first,
 * then calls the owner's callback ausführen. On failure the list is read again; on success a
 * confirmation is shown and the dialog closes.
 */
#include "files/frmSicherungen.h"

#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "peripheral/Hilfe.h"
#include "settings/Einstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Dialoge;
using Sicherungen::Sicherung;

namespace {

enum Spalte { SpalteZeit, SpalteArt, SpalteGröße, SpalteKarten };

// Dates and numbers are written in German form; for example, 1234 cards show as "1.234".
const QLocale Deutsch(QLocale::German);

// The list uses two spaces between date and time as a column gap; the sentences of questions and
// messages pass one space.
QString zeitText(const QDateTime& Zeitpunkt, const QString& Abstand = "  ") {
    return Deutsch.toString(Zeitpunkt, "dd.MM.yyyy" + Abstand + "HH:mm");
}

QString artText(Sicherung::Art Art) {
    switch (Art) {
    case Sicherung::Art::Backup:
        return "Backup (.bac)";
    case Sicherung::Art::Reset:
        return "Vor dem Zurücksetzen";
    // Covers Datiert, the dated backups.
    default:
        return "Sicherung";
    }
}

// The backup as a question names it.
QString bezeichnung(const Sicherung& S) {
    const QString vom = " vom " + zeitText(S.Zeitpunkt, " ");
    switch (S.Herkunft) {
    case Sicherung::Art::Backup:
        return "das Backup" + vom;
    case Sicherung::Art::Reset:
        return "die Kopie vor dem Zurücksetzen" + vom;
    default:
        return "die Sicherung" + vom;
    }
}

// The folder as the user finds it in the file manager.
QString ordnerText(const QString& Ordner) {
    const QString heim = QDir::homePath();
    // With home "/home/u", "/home/u/Paukwerk/Sicherungen/X" becomes "~/Paukwerk/Sicherungen/X".
    // The required "/" keeps "/home/u2/..." unchanged, and so is the home folder itself.
    return Ordner.startsWith(heim + "/") ? "~" + Ordner.mid(heim.size()) : Ordner;
}

QTreeWidgetItem* zeile(const Sicherung& S) {
    auto* z = new QTreeWidgetItem;
    z->setText(SpalteZeit, zeitText(S.Zeitpunkt));
    z->setText(SpalteArt, artText(S.Herkunft));
    // Whole kilobytes, as the file manager's list shows them: sizes compare at a glance.
    z->setText(SpalteGröße, Deutsch.toString((S.Größe + 1023) / 1024) + " KB");
    // For an unusable file, the reason takes the place of the card count.
    z->setText(SpalteKarten, S.Mangel.isEmpty() ? Deutsch.toString(S.Karteikarten) : S.Mangel);
    for (int s : {SpalteGröße, SpalteKarten})
        z->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    for (int s = SpalteZeit; s <= SpalteKarten; ++s)
        z->setToolTip(s, Klartext::Tooltip(S.Pfad));
    if (!S.Mangel.isEmpty()) {
        for (int s = SpalteZeit; s <= SpalteKarten; ++s)
            z->setForeground(s, QColor(0xA0, 0x10, 0x10));
        z->setToolTip(SpalteKarten,
                      "Diese Datei ist " + S.Mangel + " und kann nicht wiederhergestellt werden.");
    }
    return z;
}

} // namespace

void frmSicherungen::Anzeigen(QWidget* Besitzer, const QString& Kartei,
                              Wiederherstellung Ausführen) {
    // exec blocks until the dialog is closed; the dialog lives on the stack only for that time.
    frmSicherungen fenster(Kartei, std::move(Ausführen), Besitzer);
    fenster.exec();
}

frmSicherungen::frmSicherungen(const QString& Kartei, Wiederherstellung Ausführen,
                               QWidget* Besitzer)
    : QDialog(Besitzer), kartei(Kartei), ausführen(std::move(Ausführen)) {
    setObjectName("frmSicherungen");
    setWindowTitle(
        Klartext::Fenstertitel("Sicherung wiederherstellen - " + QFileInfo(kartei).fileName()));

    lblKartei = Klartextlabel({}, this);
    lblKartei->setObjectName("lblKartei");
    lvwSicherungen = new QTreeWidget(this);
    lvwSicherungen->setObjectName("lvwSicherungen");
    lvwSicherungen->setHeaderLabels({"Datum und Uhrzeit", "Art", "Größe", "Karteikarten"});
    // The headers of the number columns are right-aligned, like their values in zeile.
    lvwSicherungen->headerItem()->setTextAlignment(SpalteGröße, Qt::AlignRight | Qt::AlignVCenter);
    lvwSicherungen->headerItem()->setTextAlignment(SpalteKarten, Qt::AlignRight | Qt::AlignVCenter);
    lvwSicherungen->setRootIsDecorated(false);
    lvwSicherungen->setUniformRowHeights(true);
    lvwSicherungen->setAlternatingRowColors(true);
    lvwSicherungen->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* kopf = lvwSicherungen->header();
    // Only Art stretches to fill the width; the other columns fit their contents.
    kopf->setStretchLastSection(false);
    kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
    kopf->setSectionResizeMode(SpalteArt, QHeaderView::Stretch);
    // The label's access key "&S", set in Einlesen, moves the focus to the list.
    lblKartei->setBuddy(lvwSicherungen);
    lblOrdner = Klartextlabel({}, this);
    lblOrdner->setObjectName("lblOrdner");
    lblOrdner->setWordWrap(true);

    cmdHilfe = new QPushButton("&Hilfe", this);
    cmdHilfe->setObjectName("cmdHilfe");
    cmdWiederherstellen = new QPushButton("&Wiederherstellen...", this);
    cmdWiederherstellen->setObjectName("cmdWiederherstellen");
    cmdSchließen = new QPushButton("S&chließen", this);
    cmdSchließen->setObjectName("cmdSchließen");
    // Enter on the buttons closes the dialog; restoring needs the button itself or activating a
    // row.
    cmdSchließen->setDefault(true);
    connect(cmdHilfe, &QPushButton::clicked, this, [] { HilfeAnzeigen("Sicherungen.htm"); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, cmdHilfe,
            &QPushButton::click);
    connect(cmdWiederherstellen, &QPushButton::clicked, this,
            [this] { cmdWiederherstellenKlick(); });
    connect(cmdSchließen, &QPushButton::clicked, this, [this] { reject(); });
    connect(lvwSicherungen, &QTreeWidget::itemSelectionChanged, this,
            [this] { AuswahlGeändert(); });
    // Double-click or Enter on a row restores it only when Gewählt accepts it, so a damaged row
    // does nothing.
    connect(lvwSicherungen, &QTreeWidget::itemActivated, this, [this] {
        if (Gewählt())
            cmdWiederherstellenKlick();
    });

    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(cmdHilfe);
    knöpfe->addStretch();
    knöpfe->addWidget(cmdWiederherstellen);
    knöpfe->addWidget(cmdSchließen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblKartei);
    spalte->addWidget(lvwSicherungen, 1);
    spalte->addWidget(lblOrdner);
    spalte->addLayout(knöpfe);

    // Runs after every widget exists, because it fills the list and both labels.
    Einlesen();
    // At least 680 pixels wide, so that date, kind, size and count fit side by side.
    resize(std::max(sizeHint().width(), 680), 400);
}

void frmSicherungen::Einlesen() {
    // The label carries the list's access key: an "&" of the name is no key.
    const QString name = Klartext::Beschriftung(QFileInfo(kartei).fileName());
    // liste keeps the order of the rows; Gewählt maps a row to its entry by index.
    liste = Sicherungen::Auflisten(kartei);
    lvwSicherungen->clear();
    for (const Sicherung& s : liste)
        lvwSicherungen->addTopLevelItem(zeile(s));
    // Without backups, the text carries no access key, because there is nothing to select.
    lblKartei->setText(liste.empty() ? "Für " + name + " gibt es noch keine Sicherung."
                                     : "&Sicherungen von " + name + ", die neueste zuerst:");
    const int anzahl = Einstellungen::AnzahlSicherungen();
    lblOrdner->setText(
        anzahl > 0 ? QString("Beim ersten Öffnen eines Tages wird die Kartei gesichert, nach "
                             "%1;\ndie letzten %2 Sicherungen bleiben erhalten.")
                         .arg(ordnerText(Sicherungen::Ordner(kartei)), QString::number(anzahl))
                   : "Die täglichen Sicherungen sind ausgeschaltet (Anzahl Sicherungen = 0).");
    // Preselects the newest restorable backup, skipping damaged ones at the top. If every entry is
    // damaged, or the list is empty, nothing is selected.
    const auto erste = std::find_if(liste.begin(), liste.end(),
                                    [](const Sicherung& S) { return S.Mangel.isEmpty(); });
    if (erste != liste.end())
        lvwSicherungen->setCurrentItem(
            lvwSicherungen->topLevelItem(int(std::distance(liste.begin(), erste))));
    // Called explicitly, because setCurrentItem is skipped when nothing is selected, and the
    // button still needs its state.
    AuswahlGeändert();
}

const Sicherung* frmSicherungen::Gewählt() const {
    const QList<QTreeWidgetItem*> gewählt = lvwSicherungen->selectedItems();
    if (gewählt.isEmpty())
        return nullptr;
    // A row's index in the tree is the index of its entry in liste.
    const Sicherung& s = liste.at(size_t(lvwSicherungen->indexOfTopLevelItem(gewählt.first())));
    return s.Mangel.isEmpty() ? &s : nullptr;
}

void frmSicherungen::AuswahlGeändert() {
    cmdWiederherstellen->setEnabled(Gewählt() != nullptr);
}

void frmSicherungen::cmdWiederherstellenKlick() {
    const Sicherung* s = Gewählt();
    if (!s)
        return;
    // The label carries the list's access key: an "&" of the name is no key.
    const QString name = Klartext::Beschriftung(QFileInfo(kartei).fileName());
    const QString frage = "Soll " + name + " durch " + bezeichnung(*s) + " (" +
                          Deutsch.toString(s->Karteikarten) +
                          " Karteikarten) ersetzt werden?\r\rDer jetzige Stand von " + name +
                          " wird vorher selbst als Sicherung aufbewahrt und steht danach in "
                          "dieser Liste.";
    if (dienst().Meldung(frage, Knöpfe::JaNein, Symbol::Frage, "Sicherung wiederherstellen") !=
        Antwort::Ja)
        return;
    // Kept before ausführen runs, for the final message.
    const QDateTime stand = s->Zeitpunkt;
    // On failure the dialog stays open with a fresh list, since the backups in the folder may have
    // changed meanwhile.
    if (!ausführen(s->Pfad)) {
        Einlesen();
        return;
    }
    dienst().Meldung(name + " hat jetzt wieder den Stand vom " + zeitText(stand, " ") + ".",
                     Knöpfe::OK, Symbol::Information, "Sicherung wiederherstellen");
    // The dialog closes only after a successful restore.
    accept();
}
