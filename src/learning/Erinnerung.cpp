/*
 * Reads and stores the reminder option, writes or removes the autostart desktop entry that runs
 * the program with --erinnern, computes the next reminder moment and searches card files for due
 * cards. Suchen opens each file through prüfen, which reads the file's settings and its forecast
 * and passes over files with nothing due today or whose stored learning time today already reaches
 * MinutenAmStück. Text turns the Anlass found into the notification sentence.
 */
#include "learning/Erinnerung.h"

#include "cardfile/Datum.h"
#include "cardfile/clsDatenbank.h"
#include "common/basAllgemein.h"
#include "learning/Lernzeit.h"
#include "learning/Vorschau.h"
#include "settings/Einstellungen.h"
#include "settings/KarteiEinstellungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace Erinnerung {

namespace {

// Hours without a leading zero, minutes with two digits: 18:00 is stored as "18:00", 9:05 as
// "9:05"; Lesen parses with the same format.
const QString Zeitform = QStringLiteral("H:mm");

// One argument of the Exec key: quoted, with the characters the quoting reserves escaped, and
// then escaped again as a value of the file (backslashes double, a line break as \n), so that a
// program path with blanks, quotes, "$" or "%" starts exactly that program.
QString execArgument(const QString& Argument) {
    // The shell-style escaping comes first, then the percent doubling and the quotes, and last the
    // file-value escaping, which doubles every backslash including those just added: a"b becomes
    // "a\"b" and then "a\\"b" in the file.
    QString zitiert;
    for (const QChar c : Argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            zitiert += '\\';
        zitiert += c;
    }
    zitiert = '"' + zitiert.replace('%', "%%") + '"';
    return zitiert.replace('\\', "\\\\")
        .replace('\n', "\\n")
        .replace('\r', "\\r")
        .replace('\t', "\\t");
}

// Today's stored learning time of the file in minutes; 0 when there is none.
double minutenHeute(clsDatenbank& Db, const QDate& Heute) {
    const RowSetPtr zeile = Db.AbfrageStill(
        "SELECT Lerndauer FROM Lernzeiten WHERE Lerntag = DATEVALUE('" + Datum::text(Heute) + "')");
    // Lerndauer counts in days, so times 24 × 60 gives minutes: 0.0625 gives 90. No row gives 0.
    return zeile && !zeile->eof() ? Lernzeit::GültigeDauer(zeile->value(0)) * 24 * 60 : 0;
}

std::optional<Anlass> prüfen(const QString& Datei, const QDateTime& Jetzt) {
    clsDatenbank db;
    // The tests run in this order and stop at the first that fails; a failed one ends the check
    // with nothing found.
    if (!QFileInfo(Datei).isFile() || !db.DBOpen(Datei, false, true) || !db.AufVer2004BTesten())
        return std::nullopt;
    const QString name = db.Datei(false, false);
    const KarteiEinstellungen e = KarteiEinstellungen::Lesen(name);
    const auto vorschau = Vorschau::Lesen(db, e.Lernrichtung, e.Ruhezeit, Jetzt);
    // The due cards are the forecast's count for day 0; a file whose time today already reaches
    // MinutenAmStück counts as learned enough.
    if (!vorschau || vorschau->AmTag(0) == 0 || minutenHeute(db, Jetzt.date()) >= e.MinutenAmStück)
        return std::nullopt;
    return Anlass{Datei, name, vorschau->AmTag(0)};
}

} // namespace

Einstellung Lesen() {
    Einstellung e;
    // Any stored number but 0 switches it on; a missing value reads as 0.
    e.An = Einstellungen::LesenZahl(Einstellungen::Allgemein, SchalterSchlüssel, 0) != 0;
    const QTime zeit = QTime::fromString(
        Einstellungen::Lesen(Einstellungen::Allgemein, ZeitSchlüssel).trimmed(), Zeitform);
    // An empty or unparsable time leaves the default 18:00.
    if (zeit.isValid())
        e.Zeit = zeit;
    return e;
}

void Schreiben(const Einstellung& E) {
    Einstellungen::Schreiben(
        Einstellungen::Allgemein,
        {{SchalterSchlüssel, E.An ? "1" : "0"}, {ZeitSchlüssel, E.Zeit.toString(Zeitform)}});
}

QString AutostartDatei() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/autostart/paukwerk-erinnerung.desktop";
}

QByteArray AutostartEintrag(const QString& Programm) {
    return QString("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=Paukwerk-Erinnerung\n"
                   "Comment=Erinnert an das Lernen, wenn Karteikarten fällig sind\n"
                   "Exec=" +
                   execArgument(Programm) +
                   " --erinnern\n"
                   "Icon=paukwerk\n"
                   "Terminal=false\n"
                   "NoDisplay=true\n"
                   "X-GNOME-Autostart-enabled=true\n")
        .toUtf8();
}

bool AutostartSetzen(bool An, const QString& Programm) {
    const QString datei = AutostartDatei();
    // Switching off succeeds when no entry is left, whether it was removed now or never existed.
    if (!An)
        return !QFileInfo::exists(datei) || QFile::remove(datei);
    // QSaveFile writes to a temporary file and replaces the entry only at commit, so a failed
    // write leaves an existing entry as it was; the directory is made first because open would
    // fail without it.
    QSaveFile eintrag(datei);
    return QDir().mkpath(QFileInfo(datei).path()) && eintrag.open(QIODevice::WriteOnly) &&
           eintrag.write(AutostartEintrag(Programm)) >= 0 && eintrag.commit();
}

QDateTime NächsterTermin(const QDateTime& Jetzt, const QTime& Zeit, bool HeuteErinnert) {
    // With Zeit 18:00: at 17:00 either way the result is 18:00 today; at 19:00 not yet reminded it
    // is 19:00, at once; at 19:00 already reminded it is 18:00 tomorrow.
    const QDateTime heute(Jetzt.date(), Zeit);
    if (!HeuteErinnert)
        return std::max(heute, Jetzt);
    return heute > Jetzt ? heute : QDateTime(Jetzt.date().addDays(1), Zeit);
}

std::optional<Anlass> Suchen(const QStringList& Dateien, const QDateTime& Jetzt) {
    // The first file with an Anlass wins; the files after it are not opened.
    for (const QString& datei : Dateien)
        if (auto anlass = prüfen(datei, Jetzt))
            return anlass;
    return std::nullopt;
}

QStringList ZuletztGeöffnete() {
    QStringList dateien;
    // Empty slots are skipped, so the list keeps slot order and can be shorter than
    // AnzahlZuletztGeöffnet.
    for (int i = 1; i <= Einstellungen::AnzahlZuletztGeöffnet; ++i)
        if (const QString datei = Einstellungen::ZuletztGeöffnet(i); !datei.isEmpty())
            dateien << datei;
    return dateien;
}

QString Text(const Anlass& A) {
    // The singular wording is used only for exactly one card; 0 reads as plural.
    return "Paukwerk: " + Zahltext(A.Fällig) +
           (A.Fällig == 1 ? " Karteikarte in " : " Karteikarten in ") + A.KarteiName +
           (A.Fällig == 1 ? " ist heute fällig." : " sind heute fällig.");
}

} // namespace Erinnerung
