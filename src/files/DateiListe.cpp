/*
 * Reads and writes the numbered recent-files entries in the settings; NachÖffnen computes the new
 * order and Schreiben then stores only the changed entries.
 */
#include "files/DateiListe.h"

#include "settings/Einstellungen.h"

namespace DateiListe {

using Einstellungen::AnzahlZuletztGeöffnet;

QStringList Lesen() {
    QStringList liste;
    for (int a = 1; a <= AnzahlZuletztGeöffnet; ++a)
        liste << Einstellungen::ZuletztGeöffnet(a);
    return liste;
}

void Schreiben(const QStringList& Liste) {
    const QStringList alt = Lesen();
    for (int a = 1; a <= AnzahlZuletztGeöffnet; ++a)
        if (Liste.value(a - 1) != alt[a - 1])
            Einstellungen::ZuletztGeöffnetSchreiben(a, Liste.value(a - 1));
}

QStringList NachÖffnen(QStringList Liste, const QString& Pfad) {
    Liste.resize(AnzahlZuletztGeöffnet);
    // Only entries 1 to 7 are searched: a path in position 8 moves like a new one.
    int i = AnzahlZuletztGeöffnet;
    for (int a = 1; a < AnzahlZuletztGeöffnet; ++a)
        if (Liste[a - 1] == Pfad) {
            i = a;
            break;
        }
    // Example: opening C in [A, B, C] gives i = 3, shifts to [A, A, B], then sets [C, A, B].
    for (int a = i; a >= 2; --a)
        Liste[a - 1] = Liste[a - 2];
    Liste[0] = Pfad;
    return Liste;
}

} // namespace DateiListe
