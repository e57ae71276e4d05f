/*
 * One lesson dialog serves five tasks: ticking lessons for learning, filtering, moving a card,
 * choosing the input lesson and importing all cards. Each Show method first resets the controls
 * with entwurfszustandHerstellen, then adjusts them, fills the list from Lektionen with
 * ListeFüllen, and shows the dialog modally or, for filtering, modeless. The current list item is
 * remembered in gemerkteLektion. OK hands the tick box and the list to ButtonClickOK receivers,
 * and a user's tick raises CheckChange. New, renamed and deleted lessons are written at once
 * through the Lektionen functions, and the list is then filled again.
 */
#include "entry/frmLektion.h"

#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Klartext.h"
#include "common/KlartextGui.h"
#include "common/basAllgemeinGui.h"
#include "entry/Lektionen.h"
#include "peripheral/Hilfe.h"
#include "settings/KarteiEinstellungen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

const QString hinweisEingeben =
    "Das Häkchen Verhindert das dieser Dialog beim nächsten mal angezeigt wird.";

// Not auto-default, so a focused button does not take over Enter; only OK is the default button.
QPushButton* knopf(const QString& Name, QWidget* Eltern) {
    auto* k = new QPushButton(Eltern);
    k->setObjectName(Name);
    k->setAutoDefault(false);
    return k;
}

QLabel* kleineSchrift(QLabel* Label) {
    QFont schrift = Label->font();
    // The hint labels use 85 percent of the dialog's font size and wrap their text.
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    Label->setFont(schrift);
    Label->setWordWrap(true);
    return Label;
}

} // namespace

frmLektion::frmLektion(QWidget* parent)
    : QDialog(parent), lvwLektion(new QListWidget(this)), cmdHilfe(knopf("cmdHilfe", this)),
      cmdNeu(knopf("cmdNeu", this)), cmdUmbenennen(knopf("cmdUmbenennen", this)),
      cmdLöschen(knopf("cmdLöschen", this)), chkStdEingabeLektion(new QCheckBox(this)),
      lblHinweis(kleineSchrift(Klartextlabel({}, this))),
      lblHinweisEingeben(kleineSchrift(Klartextlabel({}, this))),
      cmdAbbrechen(knopf("cmdAbbrechen", this)), cmdOK(knopf("cmdOK", this)) {
    setObjectName("frmLektion");
    lvwLektion->setObjectName("lvwLektion");
    chkStdEingabeLektion->setObjectName("chkStdEingabeLektion");
    lblHinweis->setObjectName("lblHinweis");
    lblHinweisEingeben->setObjectName("lblHinweisEingeben");
    lvwLektion->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK->setDefault(true);
    QFont fett = cmdOK->font();
    fett.setBold(true);
    cmdOK->setFont(fett);

    auto* hinweis = new QHBoxLayout;
    hinweis->addWidget(chkStdEingabeLektion);
    hinweis->addWidget(lblHinweis, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(lvwLektion, 1);
    links->addLayout(hinweis);
    links->addWidget(lblHinweisEingeben);
    auto* rechts = new QVBoxLayout;
    for (QPushButton* k : {cmdNeu, cmdUmbenennen, cmdLöschen})
        rechts->addWidget(k);
    rechts->addStretch(1);
    for (QPushButton* k : {cmdHilfe, cmdAbbrechen, cmdOK})
        rechts->addWidget(k);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(rechts);

    // Both signals update the remembered lesson: currentItemChanged covers keyboard moves, and
    // itemClicked covers a click on the item that is already current.
    connect(lvwLektion, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* Eintrag) { eintragGeklickt(Eintrag); });
    connect(lvwLektion, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* Eintrag) { eintragGeklickt(Eintrag); });
    // itemChanged also fires for the ticks set while filling; häkchenGeändert ignores those
    // through füllt.
    connect(lvwLektion, &QListWidget::itemChanged, this, &frmLektion::häkchenGeändert);
    connect(lvwLektion, &QListWidget::itemDoubleClicked, this, &frmLektion::doppelklick);
    connect(cmdHilfe, &QPushButton::clicked, this, [] { HilfeAnzeigen("Lektionen.htm"); });
    connect(cmdNeu, &QPushButton::clicked, this, &frmLektion::neu);
    connect(cmdUmbenennen, &QPushButton::clicked, this, &frmLektion::umbenennen);
    connect(cmdLöschen, &QPushButton::clicked, this, &frmLektion::löschen);
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(cmdOK, &QPushButton::clicked, this, &frmLektion::ok);
    // The constructor leaves the dialog in its designed state with tick boxes on, the state every
    // Show method starts from.
    entwurfszustandHerstellen(parent, {}, true);
}

// Every show starts like a freshly loaded window: tick boxes on, Abbrechen, Löschen, the
// input-lesson tick box and its explanation hidden, designed captions, empty hint.
void frmLektion::entwurfszustandHerstellen(QWidget* Form, const QString& Titel, bool Häkchen) {
    // setParent resets the window flags, so the flags are set after it on every show.
    if (Form != parentWidget())
        setParent(Form);
    // No minimize, maximize or close button: the dialog is closed by its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Titel.isEmpty() ? "Lektionen..." : Titel);
    // Designed 400 pixels wide; wider where the title bar needs it for the whole caption.
    setFixedSize(std::max(400, TitelleistenBreite(this)), 215);
    // häkchenAn decides in ListeFüllen whether items get tick boxes, and in doppelklick whether a
    // double click renames or confirms.
    häkchenAn = Häkchen;
    cmdHilfe->setText("Hilfe");
    cmdNeu->setText("Neue Lektion erstellen");
    cmdUmbenennen->setText("Lektion umbenennen");
    cmdLöschen->setText("Löschen");
    cmdAbbrechen->setText("Abbrechen");
    cmdOK->setText("OK");
    lblHinweis->clear();
    lblHinweisEingeben->setText(hinweisEingeben);
    // The input-lesson tick box starts unticked on every show.
    chkStdEingabeLektion->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lvwLektion, cmdHilfe, cmdNeu, cmdUmbenennen,
                                                      lblHinweis, cmdOK})
        w->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdLöschen, chkStdEingabeLektion,
                                                      lblHinweisEingeben, cmdAbbrechen})
        w->setVisible(false);
}

void frmLektion::zeigen(bool Modal) {
    if (Modal) {
        // exec blocks until done ends the dialog; show returns at once, and the dialog reports
        // later through its signals.
        exec();
    } else {
        setModal(false);
        show();
    }
}

void frmLektion::ShowAuswählen(QWidget* Form) {
    entwurfszustandHerstellen(Form, "Lektionen zum Lernen ankreuzen", true);
    // The first item is marked, and the ticks come from each lesson's Wert (mode 2).
    ListeFüllen(1, 2);
    zeigen(true);
}

void frmLektion::ShowFiltern(QWidget* Form) {
    // A second call while the filter dialog is open acts as its Schliessen button.
    if (isVisible()) {
        ok();
        return;
    }
    entwurfszustandHerstellen(Form, "Um Lektionen zu verstecken, das Häkchen entfernen", true);
    lblHinweis->setText("Nach Schliessen diesen Dialoges werden wieder alle Lektionen angezeigt.");
    cmdOK->setText("Schliessen");
    // Mode 1 ticks every lesson, so filtering starts with all lessons shown.
    ListeFüllen(1, 1);
    zeigen(false);
}

void frmLektion::ShowVerschiebenNach(QWidget* Form, const QString& LektionMarkieren) {
    entwurfszustandHerstellen(Form, "Verschieben nach Lektion ...", false);
    cmdUmbenennen->setVisible(false);
    cmdAbbrechen->setVisible(true);
    // The card's current lesson is marked; when no item has exactly that text, the last item stays
    // marked from the fill.
    ListeFüllen(LektionMarkieren, 0);
    zeigen(true);
}

void frmLektion::ShowEingebenIn(QWidget* Form) {
    entwurfszustandHerstellen(Form, "Die Lektion markieren in der eingegeben werden soll", false);
    chkStdEingabeLektion->setVisible(true);
    lblHinweisEingeben->setVisible(true);
    // The hint label is made visible before the fill, so marking the last item already writes its
    // name into the hint.
    ListeFüllen(0, 0);
    zeigen(true);
}

void frmLektion::ShowAlleWechsenln(QWidget* Form) {
    entwurfszustandHerstellen(Form, "Alle Karteikarten in die markierte Lektion importieren",
                              false);
    cmdAbbrechen->setVisible(true);
    cmdUmbenennen->setVisible(false);
    ListeFüllen(0, 0);
    zeigen(true);
}

void frmLektion::ListeFüllen(const QString& Markieren, int HäkchenModus) {
    // This fill marks the last item first; that mark stays when the name is not found, because
    // treffer.value(0) is then null.
    ListeFüllen(0, HäkchenModus);
    const auto treffer = lvwLektion->findItems(Markieren, Qt::MatchExactly);
    markieren(treffer.value(0));
}

void frmLektion::ListeFüllen(int Markieren, int HäkchenModus) {
    // Mode 0 keeps the mode of the previous fill, so refills after New, Rename or Delete keep the
    // same tick rule.
    if (HäkchenModus != 0)
        häkchenModus = HäkchenModus;
    {
        // Filling ticks items; that is no user's tick.
        const QScopedValueRollback<bool> füllen(füllt, true);
        lvwLektion->clear();
        const RowSetPtr zeilen =
            cDBPW().DBState() ? cDBPW().Execute("SELECT * FROM Lektionen") : nullptr;
        for (; zeilen && !zeilen->eof(); zeilen->moveNext()) {
            auto* eintrag = new QListWidgetItem(zeilen->value("Lektion").toString());
            eintrag->setData(Qt::UserRole, zeilen->value("Nr").toInt());
            eintrag->setToolTip(Klartext::Tooltip(eintrag->text()));
            if (häkchenAn) {
                eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
                // Mode 1 ticks every item and mode 2 ticks those whose Wert is not 0; any other
                // mode leaves all items unticked.
                const bool angekreuzt =
                    häkchenModus == 1 || (häkchenModus == 2 && zeilen->value("Wert").toInt() != 0);
                eintrag->setCheckState(angekreuzt ? Qt::Checked : Qt::Unchecked);
            } else {
                eintrag->setFlags(eintrag->flags() & ~Qt::ItemIsUserCheckable);
            }
            lvwLektion->addItem(eintrag);
        }
    }
    // Markieren counts from 1 and 0 means the last item, so Markieren 3 marks item(2). An empty
    // list yields a null item, which markieren ignores.
    markieren(lvwLektion->item(Markieren == 0 ? lvwLektion->count() - 1 : Markieren - 1));
}

void frmLektion::markieren(QListWidgetItem* Eintrag) {
    if (!Eintrag)
        return;
    // setCurrentItem fires currentItemChanged only when the item changes, so eintragGeklickt is
    // called directly to update the hint and the remembered lesson in every case.
    lvwLektion->setCurrentItem(Eintrag);
    eintragGeklickt(Eintrag);
    lvwLektion->scrollToItem(Eintrag);
    // The focus is set only on a visible dialog; fills before showing leave it alone.
    if (isVisible())
        lvwLektion->setFocus();
}

void frmLektion::eintragGeklickt(QListWidgetItem* Eintrag) {
    if (!Eintrag)
        return;
    // Only the input-lesson mode shows lblHinweisEingeben, so only there does the hint name the
    // marked lesson.
    if (lblHinweisEingeben->isVisibleTo(this))
        lblHinweis->setText("      Auch in Zukunft in " + Eintrag->text() + " eingeben.");
    gemerkteLektion = Eintrag->text();
}

void frmLektion::häkchenGeändert(QListWidgetItem* Eintrag) {
    if (füllt || !häkchenAn)
        return;
    // The changed item becomes current, so CheckChange receivers find it as the list's current
    // item.
    lvwLektion->setCurrentItem(Eintrag);
    emit CheckChange(lvwLektion);
}

// In tick modes a double click renames the lesson; in choosing modes it confirms the lesson like
// OK.
void frmLektion::doppelklick() {
    if (häkchenAn)
        umbenennen();
    else
        ok();
}

void frmLektion::neu() {
    const auto eingabe = Dialoge::dienst().Eingabe(
        "Hinweis:\r\rEine einmal erstellte Lektion kann nicht wieder gelöscht werden!",
        cmdNeu->text(), "neue Lektion");
    // A cancelled input gives an empty name and so changes nothing.
    const QString name = NeuerLektionsname(eingabe.value_or(QString()));
    if (name.isEmpty())
        return;
    LektionErstellen(name);
    // The list is refilled with the last item marked, keeping the previous tick mode.
    ListeFüllen(0, 0);
}

void frmLektion::umbenennen() {
    QListWidgetItem* eintrag = lvwLektion->currentItem();
    if (!eintrag)
        return;
    const auto eingabe = Dialoge::dienst().Eingabe("'" + eintrag->text() + "' umbenennen in...",
                                                   cmdUmbenennen->text(), eintrag->text());
    const QString name = NeuerLektionsname(eingabe.value_or(QString()));
    if (name.isEmpty())
        return;
    // The position is taken before the rename and counts from 1, so the refill marks the same row:
    // row 2 gives position 3, which is item(2).
    const int position = lvwLektion->row(eintrag) + 1;
    LektionUmbenennen(eintrag->data(Qt::UserRole).toInt(), name);
    ListeFüllen(position, 0);
}

void frmLektion::löschen() {
    // Without a current item nothing is deleted, but the list is still refilled.
    if (QListWidgetItem* eintrag = lvwLektion->currentItem())
        LektionLöschen(eintrag->data(Qt::UserRole).toInt());
    ListeFüllen(0, 0);
}

void frmLektion::ok() {
    // Receivers read the tick box and the list before done closes the dialog; for a modal show,
    // done also ends exec.
    emit ButtonClickOK(chkStdEingabeLektion, lvwLektion);
    done(Accepted);
}

QString frmLektion::EingabeLektion() const {
    // A setting of 0 takes the lesson last marked in this dialog; any other value looks up the
    // lesson with that number.
    return ::EingabeLektion(Einstellungen::Aktuell().StandardEingabeLektion, gemerkteLektion);
}

// Ctrl+Shift+Alt+F12 shows or hides the service function: deleting lessons. The controls pass
// keys they do not use on to the dialog.
void frmLektion::keyPressEvent(QKeyEvent* Ereignis) {
    if (Ereignis->key() == Qt::Key_F12 &&
        Ereignis->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) {
        cmdLöschen->setVisible(!cmdLöschen->isVisibleTo(this));
        return;
    }
    QDialog::keyPressEvent(Ereignis);
}

// Escape answers only through a visible Abbrechen button.
void frmLektion::reject() {
    // Without a visible Abbrechen button, Escape does nothing and the dialog stays open.
    if (cmdAbbrechen->isVisibleTo(this))
        cmdAbbrechen->click();
}

// The title bar offers no close; a close by the program (end of the program) unloads it.
void frmLektion::closeEvent(QCloseEvent* Ereignis) {
    if (Ereignis->spontaneous()) {
        Ereignis->ignore();
        return;
    }
    done(Rejected);
    Ereignis->accept();
}
