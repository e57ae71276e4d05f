#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>

// The locale of a German language name: the first word names the language ("Englisch",
// "Englisch Klasse 7", "Spanisch 2"), also in compounds and inflected ("Englisch-Vokabeln",
// "Englischer Wortschatz") and in ASCII spelling ("Franzoesisch"); a territory in brackets
// narrows it ("Französisch (Kanada)"). Case and surrounding spaces do not matter; nothing for
// a name the table does not know.
std::optional<QLocale> GebietsschemaZuSprachname(const QString& Name);

// The languages a side can be read in, by their German names in alphabetical order, for the
// learner to choose from.
QList<std::pair<QString, QLocale>> Vorlesesprachen();

// The locale of a keyboard layout identifier ("0000040c"), from its language's name.
std::optional<QLocale> GebietsschemaZuTastatur(const QString& Kennung);

// The language one side of a card file is spoken in. The name decides the language: older card
// files name the German layout for both sides, so a layout alone would make every foreign side
// German.
// A layout of the same language gives the territory ("Englisch" with the layout of the United
// Kingdom is en_GB); a name the table does not know leaves the choice to the layout.
std::optional<QLocale> SeitenGebietsschema(const QString& Sprachname, const QString& Kennung);

// The text a card side is spoken as: the solution words as the comparison splits them (";",
// "/", explanations in brackets left out) become sentences of their own, so that the voice
// pauses between them.
QString Vorlesetext(const QString& Text);

// The voice for Gewuenscht among the locales that have one: one of the same language and
// territory, else the first of the same language; nothing when no voice speaks the language.
std::optional<QLocale> StimmeWaehlen(const QList<QLocale>& Vorhanden, const QLocale& Gewuenscht);

// One side of the open card file as it is spoken: the German name of its language and its
// locale, from the language chosen for the side in the options ("Vorlesen Fremdsprache",
// "Vorlesen Muttersprache"), else from the side's name or keyboard layout. A foreign side that
// its name does not tell has no locale rather than the German of the default layout.
struct Seite {
    QString Sprachname;
    std::optional<QLocale> Locale;
};
// Side 0 is the foreign language (named by the card file), 1 the mother tongue; the keyboard
// layouts count the sides the same way.
Seite KarteiSeite(int Objekt);
