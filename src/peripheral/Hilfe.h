#pragma once

#include <QString>

// Help: German HTML pages in the data folder's "help" folder, shown in the program's own help
// window (frmHilfe).

// Shows a page by its file name ("Lernen.htm"). A page that is missing or unreadable gives
// "Die Hilfe ist zur Zeit nicht verfügbar" with the stop icon.
void HilfeAnzeigen(const QString& Thema);
// Shows the page of a message box's help context number (102, 106, 107, 110, 160, 170, 180,
// 305, 601); other numbers show the contents page.
void HilfeKontextAnzeigen(int Kontext);
// Makes the Help button of every message box open its context page. The main window calls it
// once at start, after the dialog service is installed.
void HilfeEinrichten();
// "Homepage besuchen...": the maker's home page in the system's browser.
void HomepageBesuchen();
