#include "files/Ueberbleibsel.h"

#include "import/Neubau.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <filesystem>

namespace Ueberbleibsel {

namespace {

// Taken when the program is loaded.
const auto programmstart = std::filesystem::file_time_type::clock::now();

bool vorDemProgrammstart(const QString& Datei) {
    std::error_code fehler;
    const auto geschrieben =
        std::filesystem::last_write_time(QFile::encodeName(Datei).toStdString(), fehler);
    return !fehler && geschrieben < programmstart;
}

// QTemporaryFile beside the target of a copy (KarteiKopieren), and its journal.
bool teilkopie(const QString& Name) {
    static const QRegularExpression muster(R"(^\..+\.(?:pw|bac)\.[A-Za-z0-9]{6}(?:-journal)?$)",
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(Name).hasMatch();
}

// The file a conversion or an import builds a card file in (Neubau).
bool neubau(const QString& Name) {
    static const QRegularExpression muster(R"(^.+\.pw\.neu(?: \(\d+\))?$)",
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(Name).hasMatch();
}

// QSettings locks the list of a backup folder while it writes it; QLockFile tells a lock of a
// copy that is gone and removes it.
void sperreLösen(const QString& Datei) {
    QLockFile sperre(Datei);
    if (sperre.tryLock(0))
        sperre.unlock();
}

} // namespace

void Aufräumen(const QString& Ordner) {
    const QDir ordner(Ordner);
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString datei = ordner.filePath(name);
        if (name == "Herkunft.ini.lock") {
            sperreLösen(datei);
            continue;
        }
        if (!vorDemProgrammstart(datei))
            continue;
        if (teilkopie(name))
            QFile::remove(datei);
        else if (neubau(name) && Neubau::Halbfertig(datei))
            Neubau::Entfernen(datei);
    }
}

} // namespace Ueberbleibsel
