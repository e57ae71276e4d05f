#pragma once

#include "files/Sicherungen.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Datei > Sicherung wiederherstellen...": the backups of the open card file, newest first
// with date and time, kind, size and number of cards; the selected one replaces the card file
// after a question. A backup that cannot serve as a card file is marked and cannot be chosen.
class frmSicherungen : public QDialog {
    Q_OBJECT
public:
    // Puts the backup in place of the card file and opens the card file again; true when the
    // backup was restored. The owner does it, as it owns the open card file.
    using Wiederherstellung = std::function<bool(const QString& Sicherung)>;

    // Shows the window modally for the card file Kartei (full path).
    static void Anzeigen(QWidget* Besitzer, const QString& Kartei, Wiederherstellung Ausführen);
    frmSicherungen(const QString& Kartei, Wiederherstellung Ausführen, QWidget* Besitzer = nullptr);

    // Reads and checks the backups again and fills the list.
    void Einlesen();

private:
    void AuswahlGeändert();
    void cmdWiederherstellenKlick();
    // The selected backup when it can be restored, else nullptr.
    const Sicherungen::Sicherung* Gewählt() const;

    QString kartei;
    Wiederherstellung ausführen;
    std::vector<Sicherungen::Sicherung> liste;

    QLabel* lblKartei;
    QTreeWidget* lvwSicherungen;
    QLabel* lblOrdner;
    QPushButton* cmdWiederherstellen;
    QPushButton* cmdHilfe;
    QPushButton* cmdSchließen;
};
