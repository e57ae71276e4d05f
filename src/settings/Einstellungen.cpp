/*
 * Reads and writes the user's INI settings file through QSettings. Each call opens a fresh
 * QSettings on the file, and a multi-value call shares one for all its values. Section and key
 * names are escaped, so that each stays a single section or key. An empty section makes reads
 * return the default and makes writes do nothing. Numbers are stored as text. Window places fall
 * back to built-in defaults in twips, and the start counters are kept as texts with a leading
 * number.
 */
#include "settings/Einstellungen.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <memory>

namespace Einstellungen {

namespace {

// ~/.config/Paukwerk/Paukwerk.conf in INI form. The folder is the one QSettings uses for
// per-user INI files, so that QSettings::setPath moves it (the tests do).
std::unique_ptr<QSettings> speicher() {
    // This object is used only to learn the per-user INI folder; the store itself is the file
    // Paukwerk.conf in that folder.
    const QSettings ort(QSettings::IniFormat, QSettings::UserScope, "Paukwerk", "Paukwerk");
    return std::make_unique<QSettings>(QFileInfo(ort.fileName()).path() + "/Paukwerk.conf",
                                       QSettings::IniFormat);
}

// QSettings reads "/" and "\" in a group name as nesting; escape them (and the escape
// character) so that every section name stays one section. An empty name would address the
// whole store, so it has no group at all.
QString gruppe(const QString& Abschnitt) {
    QString name = Abschnitt;
    // '%' is replaced first, so the escapes added afterwards are not escaped again: "a/b%" gives
    // "a%2Fb%25", while replacing it last would turn "%2F" into "%252F".
    return name.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
}

QString gruppenschlüssel(const QString& Abschnitt, const QString& Schlüssel) {
    QString schlüssel = Schlüssel;
    // Keys are escaped the same way, so a "/" in a key cannot open a subgroup.
    schlüssel.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
    return gruppe(Abschnitt) + "/" + schlüssel;
}

// Positions and sizes in twips. A width of 0 marks a window whose size is not saved.
struct FensterVorgabe {
    const char* name;
    int left, top, width, height;
};
// frmZeichentabelle's left edge counts from the right screen edge.
constexpr FensterVorgabe fenstervorgaben[] = {
    {"frmPaukwerk", 1000, 1800, 0, 0},         {"frmAntwort", 3800, 50, 0, 0},
    {"frmOptions", 4000, 100, 0, 0},           {"frmStatistik", 100, 100, 0, 0},
    {"frmZeichentabelle", -5200, 100, 0, 0},   {"frmSuchen", 3800, 100, 9000, 5000},
    {"frmAuflisten", 1000, 1000, 13000, 6000}, {"frmBearbeiten", 3000, 3000, 6000, 2800},
};

} // namespace

QString Lesen(const QString& Abschnitt, const QString& Schlüssel, const QString& Vorgabe) {
    // An empty section returns the default without opening the file.
    if (Abschnitt.isEmpty())
        return Vorgabe;
    const QVariant wert = speicher()->value(gruppenschlüssel(Abschnitt, Schlüssel));
    if (!wert.isValid())
        return Vorgabe;
    // A hand-written value with a comma reads as a list; it was meant as one text.
    if (wert.typeId() == QMetaType::QStringList)
        return wert.toStringList().join(", ");
    // A value of another type that does not convert to text also gives the default.
    if (!wert.canConvert<QString>())
        return Vorgabe;
    return wert.toString();
}

void Schreiben(const QString& Abschnitt, const QString& Schlüssel, const QString& Wert) {
    if (!Abschnitt.isEmpty())
        speicher()->setValue(gruppenschlüssel(Abschnitt, Schlüssel), Wert);
}

void Schreiben(const QString& Abschnitt, const QList<std::pair<QString, QString>>& Werte) {
    if (Abschnitt.isEmpty())
        return;
    // One store for all the values, so they are written together.
    auto s = speicher();
    for (const auto& [schlüssel, wert] : Werte)
        s->setValue(gruppenschlüssel(Abschnitt, schlüssel), wert);
}

void AbschnittLöschen(const QString& Abschnitt) {
    if (!Abschnitt.isEmpty())
        speicher()->remove(gruppe(Abschnitt));
}

void SchlüsselLöschen(const QString& Abschnitt, const QStringList& Schlüssel) {
    if (Abschnitt.isEmpty())
        return;
    auto s = speicher();
    for (const QString& schlüssel : Schlüssel)
        s->remove(gruppenschlüssel(Abschnitt, schlüssel));
}

bool AbschnittVorhanden(const QString& Abschnitt) {
    if (Abschnitt.isEmpty())
        return false;
    auto s = speicher();
    // Counts the keys inside the section only; a missing or empty section gives false.
    s->beginGroup(gruppe(Abschnitt));
    return !s->allKeys().isEmpty();
}

int LesenZahl(const QString& Abschnitt, const QString& Schlüssel, int Vorgabe) {
    bool ok = false;
    // E.g. " 42 " gives 42, while "", "4x" or a missing key gives Vorgabe.
    const int zahl = Lesen(Abschnitt, Schlüssel).trimmed().toInt(&ok);
    return ok ? zahl : Vorgabe;
}

void SchreibenZahl(const QString& Abschnitt, const QString& Schlüssel, int Wert) {
    Schreiben(Abschnitt, Schlüssel, QString::number(Wert));
}

Fensterplatz FensterplatzVorgabe(const QString& Fenster, int BildschirmbreiteTwips) {
    for (const auto& v : fenstervorgaben)
        if (Fenster == QLatin1String(v.name))
            return {v.left < 0 ? BildschirmbreiteTwips + v.left : v.left, v.top, v.width, v.height};
    // An unknown window gets all-zero values, so it also has no saved size.
    return {};
}

Fensterplatz FensterplatzLesen(const QString& Fenster, int BildschirmbreiteTwips) {
    const Fensterplatz v = FensterplatzVorgabe(Fenster, BildschirmbreiteTwips);
    Fensterplatz p;
    p.Left = LesenZahl(Allgemein, Fenster + " - Left", v.Left);
    p.Top = LesenZahl(Allgemein, Fenster + " - Top", v.Top);
    // The size is read only for windows whose default has a width; otherwise Width and Height keep
    // Fensterplatz's initial values.
    if (v.Width > 0) {
        p.Width = LesenZahl(Allgemein, Fenster + " - Width", v.Width);
        p.Height = LesenZahl(Allgemein, Fenster + " - Height", v.Height);
    }
    return p;
}

void FensterplatzSchreiben(const QString& Fenster, const Fensterplatz& Platz) {
    QList<std::pair<QString, QString>> werte = {{Fenster + " - Left", QString::number(Platz.Left)},
                                                {Fenster + " - Top", QString::number(Platz.Top)}};
    // Only the default's width is needed here, and it does not depend on the screen width.
    if (FensterplatzVorgabe(Fenster).Width > 0)
        werte += {{Fenster + " - Width", QString::number(Platz.Width)},
                  {Fenster + " - Height", QString::number(Platz.Height)}};
    Schreiben(Allgemein, werte);
}

QString DateiSchlüssel(int Position) {
    return "Datei " + QString::number(Position);
}

QString ZuletztGeöffnet(int Position) {
    return Lesen(Allgemein, DateiSchlüssel(Position));
}

void ZuletztGeöffnetSchreiben(int Position, const QString& Pfad) {
    Schreiben(Allgemein, DateiSchlüssel(Position), Pfad);
}

int AnzahlSicherungen() {
    const int anzahl = LesenZahl(Allgemein, AnzahlSicherungenSchlüssel, AnzahlSicherungenVorgabe);
    // A negative stored count falls back to the default, while 0 is kept.
    return anzahl < 0 ? AnzahlSicherungenVorgabe : anzahl;
}

QString VersionStartSchlüssel(const QString& Versionstext) {
    return "[" + Versionstext + "]";
}

int Startzahl(const QString& Text) {
    // At most 9 leading digits, so the number always fits in an int. E.g. " 12'ten mal" gives 12,
    // and text without leading digits gives 0.
    static const QRegularExpression zahl(R"(^\s*(\d{1,9}))");
    const auto treffer = zahl.match(Text);
    return treffer.hasMatch() ? treffer.captured(1).toInt() : 0;
}

QString ProgrammStartText() {
    return Lesen(Allgemein, ProgrammStartSchlüssel, "0");
}

QString StartZählen(const QString& Versionstext) {
    // E.g. a stored "4'ten mal gestartet" becomes "5'ten mal gestartet", and a missing value
    // counts as 0 and gives "1'ten mal gestartet".
    const QString programm =
        QString::number(Startzahl(ProgrammStartText()) + 1) + "'ten mal gestartet";
    Schreiben(Allgemein, ProgrammStartSchlüssel, programm);
    const QString version = VersionStartSchlüssel(Versionstext);
    // The version's own counter, under a key such as "[Version 2004.8.1]", grows the same way,
    // e.g. "2 mal gestartet" becomes "3 mal gestartet".
    Schreiben(Allgemein, version,
              QString::number(Startzahl(Lesen(Allgemein, version)) + 1) + " mal gestartet");
    // Only the overall count is returned.
    return programm;
}

} // namespace Einstellungen
