#include "peripheral/HilfeThemen.h"

#include "common/Pfade.h"

#include <map>

namespace HilfeThemen {

namespace {
const std::map<int, QString>& kontextSeiten() {
    static const std::map<int, QString> seiten = {
        {102, "Loesungswoerter.htm"},       // hint on solution words before entering
        {106, "Zeichentabelle.htm"},        // the system's character map is missing
        {107, "Eingeben in Lektionen.htm"}, // enter new cards into lessons?
        {110, "Fach 1 auffuellen.htm"},     // refill box 1 from the input box
        {160, "Backup.htm"},                // backup question
        {170, "Lexikon.htm"},               // card back from the lexicon
        {180, "Aeltere PW-Dateien.htm"},    // file not current / import question
        {305, "Zuruecksetzen.htm"},         // reset the card file (also: keyboard layout)
        {601, "Fuellgrade und Pausen.htm"}, // box not full enough / learned too recently
    };
    return seiten;
}
} // namespace

QStringList Themen() {
    return {"Eingeben.htm",
            "Lernen.htm",
            "Umgang mit dem Programm.htm",
            "Allgemein.htm",
            "Fachgroessen.htm",
            "Lernpausenzeiten.htm",
            "Meldungen.htm",
            "Optionen Lernen.htm",
            "Aussehen.htm",
            "Karteikarten auflisten.htm",
            "Importieren.htm",
            "Statistik.htm",
            "Lektionen.htm"};
}

QList<int> Kontexte() {
    QList<int> nummern;
    for (const auto& [nummer, seite] : kontextSeiten())
        nummern << nummer;
    return nummern;
}

QString Seite(int Kontext) {
    const auto& seiten = kontextSeiten();
    const auto gefunden = seiten.find(Kontext);
    return gefunden == seiten.end() ? QString(Inhalt) : gefunden->second;
}

QString Ordner() {
    return Pfade::Datenordner() + "/help";
}

QString Datei(const QString& Thema) {
    return Ordner() + "/" + Thema;
}

} // namespace HilfeThemen
