/*
 * Opens the options dialog on a given tab from the menu command, from double-clicks on labels and
 * from double-clicks on three status panels. Every path goes through OptionenAnzeigen, which waits
 * for the modal dialog and then rereads the settings.
 */
#include "mainwindow/frmPaukwerk.h"

#include "mainwindow/StatusPanel.h"
#include "settings/frmOptions.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

namespace {

// Runs a command when one of the watched labels is double-clicked.
class Doppelklicks : public QObject {
public:
    Doppelklicks(QObject* Eltern, std::function<void(int Tab)> Öffnen)
        : QObject(Eltern), öffnen(std::move(Öffnen)) {}

    // One filter serves every label because each label carries its tab in its own dynamic
    // property.
    void beobachten(QWidget* Label, int Tab) {
        Label->installEventFilter(this);
        Label->setProperty("OptionenTab", Tab);
    }

protected:
    // Returning true swallows the double-click, so the label never sees it.
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override {
        if (Ereignis->type() == QEvent::MouseButtonDblClick) {
            öffnen(Objekt->property("OptionenTab").toInt());
            return true;
        }
        return QObject::eventFilter(Objekt, Ereignis);
    }

private:
    std::function<void(int)> öffnen;
};

} // namespace

void frmPaukwerk::OptionenVerbinden() {
    BefehlAnschließen("mnuOptionen(1)", [this] { OptionenAnzeigen(frmOptions::TabAllgemein); });
    auto* klicks = new Doppelklicks(this, [this](int Tab) { OptionenAnzeigen(Tab); });
    for (QLabel* label : m_lblFachgröße)
        klicks->beobachten(label, frmOptions::TabFachgroessen);
    for (QLabel* label : m_lblTastaturLayout)
        klicks->beobachten(label, frmOptions::TabAllgemein);
    klicks->beobachten(m_lblWLösungswörter, frmOptions::TabLernen);
    const std::pair<int, int> panels[] = {
        {1, frmOptions::TabAussehen}, {4, frmOptions::TabMeldungen}, {5, frmOptions::TabMeldungen}};
    for (const auto& [panel, tab] : panels)
        connect(Panel(panel), &StatusPanel::Doppelklick, this,
                [this, tab] { OptionenAnzeigen(tab); });
}

// A double-click is refused just as the menu is when Extras is missing or disabled;
// RegistryEinlesen then picks up whatever OK wrote.
void frmPaukwerk::OptionenAnzeigen(int Tab) {
    if (QAction* extras = Menübefehl("mnuExtras"); !extras || !extras->isEnabled())
        return;
    frmOptions::Anzeigen(this, Tab);
    RegistryEinlesen();
}
