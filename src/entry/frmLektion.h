#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>

class QLabel;
class QPushButton;

// The lesson dialog. Every window that needs it keeps its own instance and gets the user's
// choice through ButtonClickOK and CheckChange; the dialog itself changes only the lessons
// (create, rename, delete). Each show method starts from the designed state of the controls.
//
// A show method makes Form the dialog's parent (its owner on screen), so the instance belongs
// to Form: a member of it or created with it as parent.
//
// lvwLektion has one item per lesson: text = Lektion, data Qt::UserRole = Nr (the tag),
// tooltip = the text; with the tick boxes on, its check state is the tick.
class frmLektion : public QDialog {
    Q_OBJECT
public:
    explicit frmLektion(QWidget* parent = nullptr);

    // "Lektionen zum Lernen ankreuzen": ticks as Wert says; modal.
    void ShowAuswählen(QWidget* Form);
    // Every lesson ticked, untick to hide; modeless beside Form. Called again while open it
    // presses OK ("Schliessen").
    void ShowFiltern(QWidget* Form);
    // "Verschieben nach Lektion ...": no tick boxes, LektionMarkieren selected; modal.
    void ShowVerschiebenNach(QWidget* Form, const QString& LektionMarkieren);
    // The input lesson, with the tick box "always this lesson"; modal.
    void ShowEingebenIn(QWidget* Form);
    // One lesson for all imported cards; modal.
    void ShowAlleWechsenln(QWidget* Form);

    // Refills the list from Lektionen and selects an item: by its text, or by its position
    // counted from 1 (0 = the last item). HäkchenModus 1 ticks every item, 2 ticks as Wert
    // says, other values tick none; 0 keeps the remembered mode.
    void ListeFüllen(const QString& Markieren, int HäkchenModus);
    void ListeFüllen(int Markieren, int HäkchenModus);

    // The current input lesson's name (setting "Standard Eingabe-Lektion" of the open card file
    // and the item selected last).
    QString EingabeLektion() const;
    int HäkchenModus() const { return häkchenModus; }

signals:
    // OK (or a double-click without tick boxes), just before the dialog closes.
    void ButtonClickOK(QCheckBox* CheckBox, QListWidget* ListView);
    // The user ticked or unticked an item; it is the selected item now.
    void CheckChange(QListWidget* ListView);

protected:
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void reject() override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    QListWidget* lvwLektion;
    QPushButton* cmdHilfe;
    QPushButton* cmdNeu;
    QPushButton* cmdUmbenennen;
    QPushButton* cmdLöschen;
    QCheckBox* chkStdEingabeLektion;
    QLabel* lblHinweis;
    QLabel* lblHinweisEingeben;
    QPushButton* cmdAbbrechen;
    QPushButton* cmdOK;

    bool häkchenAn = true;
    bool füllt = false;
    int häkchenModus = 0;
    QString gemerkteLektion;

    void entwurfszustandHerstellen(QWidget* Form, const QString& Titel, bool Häkchen);
    void zeigen(bool Modal);
    void markieren(QListWidgetItem* Eintrag);
    void eintragGeklickt(QListWidgetItem* Eintrag);
    void häkchenGeändert(QListWidgetItem* Eintrag);
    void doppelklick();
    void neu();
    void umbenennen();
    void löschen();
    void ok();
};
