/*
 * Turns help requests into pages in the help window. A context number becomes a page name, and a
 * page name becomes a path in the help folder. A path that is not a readable file ends in a stop
 * message, and no window opens.
 */
#include "peripheral/Hilfe.h"

#include "common/Dialoge.h"
#include "common/QtDialoge.h"
#include "peripheral/HilfeThemen.h"
#include "peripheral/Programm.h"
#include "peripheral/frmHilfe.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void HilfeAnzeigen(const QString& Thema) {
    const QFileInfo seite(HilfeThemen::Datei(Thema));
    if (!seite.isFile() || !seite.isReadable()) {
        Dialoge::dienst().Meldung("Die Hilfe ist zur Zeit nicht verfügbar", Dialoge::Knöpfe::OK,
                                  Dialoge::Symbol::Stopp);
        return;
    }
    frmHilfe::Fenster()->Zeigen(seite.absoluteFilePath());
}

void HilfeKontextAnzeigen(int Kontext) {
    HilfeAnzeigen(HilfeThemen::Seite(Kontext));
}

void HilfeEinrichten() {
    // Passed as a plain function, so the Help button of each message box hands its context number
    // to HilfeKontextAnzeigen.
    QtDialoge::setHilfeAnzeigen(HilfeKontextAnzeigen);
}

void HomepageBesuchen() {
    QDesktopServices::openUrl(QUrl::fromUserInput(Programm::Homepage()));
}
