#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// The locale of a German language name: the first word names the language ("Englisch",
// "Englisch Klasse 7"), a territory in brackets narrows it ("Französisch (Kanada)"). Case and
// surrounding spaces do not matter; nothing for a name the table does not know.
std::optional<QLocale> GebietsschemaZuSprachname(const QString& Name);

// The locale of a keyboard layout identifier ("0000040c"), from its language's name.
std::optional<QLocale> GebietsschemaZuTastatur(const QString& Kennung);

// The language one side of a card file is spoken in. The name decides the language: both
// sides' layouts default to German, so a layout alone would make every foreign side German.
// A layout of the same language gives the territory ("Englisch" with the layout of the United
// Kingdom is en_GB); a name the table does not know leaves the choice to the layout.
std::optional<QLocale> SeitenGebietsschema(const QString& Sprachname, const QString& Kennung);

// The text a card side is spoken as: the solution words separated by ";" become sentences of
// their own, so that the voice pauses between them.
QString Vorlesetext(const QString& Text);

// The voice for Gewuenscht among the locales that have one: one of the same language and
// territory, else the first of the same language; nothing when no voice speaks the language.
std::optional<QLocale> StimmeWaehlen(const QList<QLocale>& Vorhanden, const QLocale& Gewuenscht);

// One side of the open card file as it is spoken: the German name of its language and, where
// the name or the keyboard layout tells it, its locale.
struct Seite {
    QString Sprachname;
    std::optional<QLocale> Locale;
};
// Side 0 is the foreign language (named by the card file), 1 the mother tongue; the keyboard
// layouts count the sides the same way.
Seite KarteiSeite(int Objekt);
