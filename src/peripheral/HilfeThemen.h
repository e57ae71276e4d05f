#pragma once

#include <QString>
#include <QStringList>

// Where the help pages lie and which page answers which question: message boxes with a Help
// button name a context number, windows name a page.
namespace HilfeThemen {

// The contents page every other page links back to.
inline constexpr char Inhalt[] = "Inhalt.htm";

// The pages the windows open by name.
QStringList Themen();
// The context numbers the message boxes use.
QList<int> Kontexte();
// The page for a context number; the contents page for a number without a page of its own.
QString Seite(int Kontext);
// Data folder + "/help".
QString Ordner();
// Full path of a page.
QString Datei(const QString& Thema);

} // namespace HilfeThemen
