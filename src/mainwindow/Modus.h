#pragma once

// What the main window is doing; only frmPaukwerk::ModusSetzen changes it.
enum Modi : int {
    ModusGesperrt = 0,   // no card file open; only the file menu works
    ModusStopp = 1,      // a card file is open, nothing is running
    ModusEingeben = 2,   // new cards are being entered
    ModusLernen = 3,     // the cards of one box are being learned
    ModusBearbeiten = 4, // the current card is being edited
    ModusAuflisten = 5,  // the card listing window is open
};
