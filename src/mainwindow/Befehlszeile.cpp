#include "mainwindow/Befehlszeile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString Startdatei(const QStringList& Befehlszeile) {
    bool nurDateien = false;
    for (const QString& argument : Befehlszeile.mid(1)) {
        if (!nurDateien && argument == "--") {
            nurDateien = true;
            continue;
        }
        if (!nurDateien && argument.startsWith('-'))
            continue;
        const QString pfad = argument.startsWith("file:", Qt::CaseInsensitive)
                                 ? QUrl(argument).toLocalFile()
                                 : argument;
        // The recent-file list keeps the path, so it must not depend on the start folder.
        if (!pfad.isEmpty())
            return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    }
    return {};
}
