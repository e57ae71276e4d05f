/*
 * Reads the command line, skipping the program name. The first argument that is not an option
 * becomes the file to open, -h and -v give a text to print, and --erinnern asks for the reminder.
 * A lone -- ends option handling in all three functions.
 */
#include "mainwindow/Befehlszeile.h"

#include "peripheral/Programm.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString Startdatei(const QStringList& Befehlszeile) {
    bool nurDateien = false;
    for (const QString& argument : Befehlszeile.mid(1)) {
        // After --, arguments starting with a dash count as files, so a file named -x can still be
        // opened.
        if (!nurDateien && argument == "--") {
            nurDateien = true;
            continue;
        }
        if (!nurDateien && argument.startsWith('-'))
            continue;
        // A file: URL becomes a local path; one that yields no local path is skipped and the next
        // argument is tried.
        const QString pfad = argument.startsWith("file:", Qt::CaseInsensitive)
                                 ? QUrl(argument).toLocalFile()
                                 : argument;
        // The recent-file list keeps the path, so it must not depend on the start folder.
        if (!pfad.isEmpty())
            return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    }
    return {};
}

namespace {
const char Hilfetext[] =
    "Aufruf: paukwerk [DATEI]\n"
    "        paukwerk --erinnern\n"
    "        paukwerk --help | --version\n"
    "\n"
    "Paukwerk ist ein Vokabeltrainer nach der Karteikastenmethode.\n"
    "\n"
    "  DATEI          öffnet diese Kartei (*.PW) statt der zuletzt geöffneten\n"
    "  --erinnern     erinnert zur eingestellten Zeit an heute fällige Karteikarten\n"
    "                 (so startet es der Autostart, wenn die Erinnerung eingeschaltet ist)\n"
    "  -h, --help     zeigt diese Hilfe und endet\n"
    "  -v, --version  zeigt die Version und endet\n"
    "\n"
    "Mehr in der Handbuchseite (man paukwerk) und in der Hilfe des Programms (F1).\n";
} // namespace

QString Befehlszeilenauskunft(const QStringList& Befehlszeile) {
    for (const QString& argument : Befehlszeile.mid(1)) {
        // Arguments after -- are files, so a file named --help is opened rather than answered.
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help")
            return QString::fromUtf8(Hilfetext);
        if (argument == "-v" || argument == "--version")
            return QString(Programm::Name) + " " + Programm::VersionText() + "\n";
    }
    return {};
}

bool ErinnerungGewünscht(const QStringList& Befehlszeile) {
    for (const QString& argument : Befehlszeile.mid(1)) {
        if (argument == "--")
            return false;
        // Only an exact --erinnern counts; a file name or -h before it does not stop the search.
        if (argument == "--erinnern")
            return true;
    }
    return false;
}
