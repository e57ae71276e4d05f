#include "files/Sicherungen.h"

#include "cardfile/Schema.h"
#include "cardfile/clsDatenbank.h"
#include "common/Dialoge.h"
#include "common/Pfade.h"
#include "common/Sanduhr.h"
#include "common/Uhr.h"
#include "files/Backup.h"
#include "files/Ueberbleibsel.h"
#include "import/Zeilenquelle.h"
#include "settings/Einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <future>
#include <memory>
#include <tuple>

namespace Sicherungen {

namespace {

const QString Zeitformat = QStringLiteral("yyyy-MM-dd HH-mm");

QString name(const QString& Kartei) {
    return QFileInfo(Kartei).completeBaseName();
}

QString dateiname(const QString& Kartei, const QDateTime& Zeitpunkt, int Nummer) {
    QString datei = name(Kartei) + " " + Zeitpunkt.toString(Zeitformat);
    if (Nummer > 1)
        datei += QString(" (%1)").arg(Nummer);
    return datei + ".PW";
}

// Which card file each dated backup was taken of, by its file name: card files of one name in
// different folders share the folder, and each must find only its own backups.
class Herkunft {
public:
    enum class Besitz { Eigen, Ohne, Verwaist, Fremd };
    explicit Herkunft(const QString& Ordner)
        : liste(Ordner + "/Herkunft.ini", QSettings::IniFormat) {}
    void Eintragen(const QString& Sicherung, const QString& Kartei) {
        liste.setValue(QFileInfo(Sicherung).fileName(), QFileInfo(Kartei).absoluteFilePath());
    }
    void Austragen(const QString& Sicherung) { liste.remove(QFileInfo(Sicherung).fileName()); }
    // Ohne: written before the list was kept; Verwaist: its card file is no longer where it was.
    Besitz Von(const QString& Sicherung, const QString& Kartei) const {
        const QString quelle = liste.value(QFileInfo(Sicherung).fileName()).toString();
        if (quelle.isEmpty())
            return Besitz::Ohne;
        if (QFileInfo(quelle) == QFileInfo(Kartei))
            return Besitz::Eigen;
        return QFileInfo::exists(quelle) ? Besitz::Fremd : Besitz::Verwaist;
    }
    // The conflict copies put into the series, with the moment each was last changed then.
    bool KopieGesichert(const QFileInfo& Kopie) const {
        return liste.value(kopieSchlüssel(Kopie)).toString() == stand(Kopie);
    }
    void KopieEintragen(const QFileInfo& Kopie) {
        liste.setValue(kopieSchlüssel(Kopie), stand(Kopie));
    }

private:
    QSettings liste;

    static QString kopieSchlüssel(const QFileInfo& Kopie) {
        return "Konfliktkopien/" + Kopie.fileName();
    }
    static QString stand(const QFileInfo& Kopie) {
        return Kopie.lastModified().toString(Qt::ISODateWithMs);
    }
};

// A dated backup and the number that tells two of the same minute apart.
struct Datiert {
    Sicherung S;
    int Nummer = 1;
    Herkunft::Besitz Besitz = Herkunft::Besitz::Eigen;
};

// Only names the program writes count, so another card file whose name starts alike never
// mixes in. Backups from before the list was kept belong to every card file of the name, as
// they always did. Those of a card file that is no longer where it was go to one that has no
// backups of its own yet: the same file, moved.
std::vector<Datiert> datierteLesen(const QString& Kartei) {
    const QRegularExpression muster("^" + QRegularExpression::escape(name(Kartei)) +
                                    R"( (\d{4}-\d\d-\d\d \d\d-\d\d)(?: \((\d+)\))?\.PW$)");
    std::vector<Datiert> liste;
    const QString ordner = Ordner(Kartei);
    if (ordner.isEmpty())
        return liste;
    Ueberbleibsel::Aufräumen(ordner);
    const Herkunft herkunft(ordner);
    for (const QFileInfo& datei : QDir(ordner).entryInfoList(QDir::Files)) {
        const auto treffer = muster.match(datei.fileName());
        const QDateTime zeitpunkt = QDateTime::fromString(treffer.captured(1), Zeitformat);
        const Herkunft::Besitz besitz = herkunft.Von(datei.filePath(), Kartei);
        if (!treffer.hasMatch() || !zeitpunkt.isValid() || besitz == Herkunft::Besitz::Fremd)
            continue;
        Sicherung s{datei.filePath(), Sicherung::Art::Datiert, zeitpunkt, datei.size(), 0, {}};
        liste.push_back({s, std::max(1, treffer.captured(2).toInt()), besitz});
    }
    const auto besitz = [](Herkunft::Besitz B) {
        return [B](const Datiert& D) { return D.Besitz == B; };
    };
    if (std::any_of(liste.begin(), liste.end(), besitz(Herkunft::Besitz::Eigen)))
        std::erase_if(liste, besitz(Herkunft::Besitz::Verwaist));
    std::sort(liste.begin(), liste.end(), [](const Datiert& A, const Datiert& B) {
        return std::tie(A.S.Zeitpunkt, A.Nummer) > std::tie(B.S.Zeitpunkt, B.Nummer);
    });
    return liste;
}

std::vector<Sicherung> datierte(const QString& Kartei) {
    std::vector<Sicherung> liste;
    for (Datiert& d : datierteLesen(Kartei))
        liste.push_back(std::move(d.S));
    return liste;
}

// The first step of a dated backup: its pages copied at once (Karteikopie).
// With Quelle, that file is taken into the card file's series.
bool aufnehmen(const QString& Kartei, const QDateTime& Zeitpunkt, Karteikopie& Kopie, QString* Ziel,
               QString* Fehler, const QString& Quelle = {}) {
    const QString ordner = Ordner(Kartei);
    if (ordner.isEmpty() || !QDir().mkpath(ordner)) {
        *Fehler = "Der Ordner für die Sicherungen von " + name(Kartei) + "\r" + QDir::homePath() +
                  "/Paukwerk/Sicherungen\rkann nicht angelegt werden.";
        return false;
    }
    int nummer = 1;
    while (QFileInfo::exists(ordner + "/" + dateiname(Kartei, Zeitpunkt, nummer)))
        ++nummer;
    *Ziel = ordner + "/" + dateiname(Kartei, Zeitpunkt, nummer);
    Herkunft herkunft(ordner);
    // A moved card file takes its backups along before its first own one hides them.
    for (const Datiert& d : datierteLesen(Kartei))
        if (d.Besitz == Herkunft::Besitz::Verwaist)
            herkunft.Eintragen(d.S.Pfad, Kartei);
    return Kopie.Aufnehmen(Quelle.isEmpty() ? Kartei : Quelle, *Ziel, Fehler);
}

// The second step: checked, put in place and entered as the card file's.
bool fertigstellen(const QString& Kartei, Karteikopie& Kopie, const QString& Ziel,
                   QString* Fehler) {
    if (!Kopie.Fertigstellen(Fehler))
        return false;
    Herkunft(Ordner(Kartei)).Eintragen(Ziel, Kartei);
    return true;
}

bool schreiben(const QString& Kartei, const QDateTime& Zeitpunkt, QString* Ziel, QString* Fehler,
               const QString& Quelle = {}) {
    Karteikopie kopie;
    return aufnehmen(Kartei, Zeitpunkt, kopie, Ziel, Fehler, Quelle) &&
           fertigstellen(Kartei, kopie, *Ziel, Fehler);
}

void ausdünnen(const QString& Kartei, int Behalten) {
    const std::vector<Sicherung> liste = datierte(Kartei);
    Herkunft herkunft(Ordner(Kartei));
    for (size_t i = size_t(std::max(0, Behalten)); i < liste.size(); ++i)
        if (QFile::remove(liste[i].Pfad))
            herkunft.Austragen(liste[i].Pfad);
}

// Whether the series wants a backup of this day.
bool fällig(const QString& Kartei, int Anzahl, const QDateTime& Jetzt) {
    const std::vector<Sicherung> liste = datierte(Kartei);
    return Anzahl > 0 && std::none_of(liste.begin(), liste.end(), [&](const Sicherung& S) {
               return S.Zeitpunkt.date() == Jetzt.date();
           });
}

// The day's backup that runs beside the window: its error text, empty when it succeeded.
// Only the window thread starts and collects it; a later one waits for it.
struct Hintergrund {
    std::future<QString> Fehler;
    int Nummer = 0;
};

Hintergrund& hintergrund() {
    static Hintergrund h;
    return h;
}

void fehlerZeigen(const QString& Fehler) {
    if (!Fehler.isEmpty())
        Dialoge::dienst().Meldung(Fehler, Dialoge::Knöpfe::OK, Dialoge::Symbol::Ausruf,
                                  "Es wurde keine tägliche Sicherung geschrieben");
}

qint64 anzahl(clsDatenbank& Db, const QString& Sql) {
    const RowSetPtr zeilen = Db.AbfrageStill(Sql);
    return zeilen && !zeilen->eof() ? zeilen->value(0).toLongLong() : -1;
}

} // namespace

QString Ordner(const QString& Kartei) {
    const QString karten = Pfade::Kartenordner();
    return karten.isEmpty() ? QString() : karten + "/Sicherungen/" + name(Kartei);
}

std::vector<Sicherung> Datierte(const QString& Kartei) {
    Abwarten();
    return datierte(Kartei);
}

QString Prüfen(const QString& Datei, int* Karteikarten) {
    if (!QFileInfo(Datei).isFile())
        return "nicht mehr vorhanden";
    if (Zeilenquelle::IstJetDatei(Datei))
        return "keine aktuelle PW-Datei";
    clsDatenbank db;
    if (!db.DBOpen(Datei, false))
        return "beschädigt";
    if (!db.AufVer2004BTesten())
        return "keine aktuelle PW-Datei";
    const qint64 karten = anzahl(db, "SELECT COUNT (*) FROM Karteikarten");
    if (!Schema::Fehlend(db).isEmpty() || !Schema::Intakt(db) || karten < 0)
        return "beschädigt";
    if (Karteikarten)
        *Karteikarten = int(karten);
    return {};
}

std::vector<Sicherung> Auflisten(const QString& Kartei) {
    Sanduhr sanduhr;
    std::vector<Sicherung> liste = Datierte(Kartei);
    const std::pair<QString, Sicherung::Art> daneben[] = {
        {BackupPfad(Kartei), Sicherung::Art::Backup},
        {ResetKopiePfad(Kartei), Sicherung::Art::Reset}};
    for (const auto& [pfad, art] : daneben)
        if (const QFileInfo datei(pfad); datei.isFile())
            liste.push_back({pfad, art, datei.lastModified(), datei.size(), 0, {}});
    std::stable_sort(liste.begin(), liste.end(), [](const Sicherung& A, const Sicherung& B) {
        return A.Zeitpunkt > B.Zeitpunkt;
    });
    for (Sicherung& s : liste)
        s.Mangel = Prüfen(s.Pfad, &s.Karteikarten);
    return liste;
}

bool Schreiben(const QString& Kartei, const QDateTime& Zeitpunkt, QString* Ziel, QString* Fehler,
               const QString& Quelle) {
    Abwarten();
    return schreiben(Kartei, Zeitpunkt, Ziel, Fehler, Quelle);
}

void Ausdünnen(const QString& Kartei, int Behalten) {
    Abwarten();
    ausdünnen(Kartei, Behalten);
}

bool TäglichSichern(const QString& Kartei, int Anzahl, QString* Fehler) {
    Abwarten();
    const QDateTime jetzt = Uhr::jetzt();
    if (!fällig(Kartei, Anzahl, jetzt))
        return true;
    QString ziel;
    if (!schreiben(Kartei, jetzt, &ziel, Fehler))
        return false;
    ausdünnen(Kartei, Anzahl);
    return true;
}

bool Wiederherstellen(const QString& Quelle, const QString& Kartei, QString* Fehler) {
    if (const QString mangel = Prüfen(Quelle); !mangel.isEmpty()) {
        *Fehler = "Die Sicherung\r" + Quelle + "\rist " + mangel + " und kann nicht " +
                  "wiederhergestellt werden.";
        return false;
    }
    QString bisher;
    if (!Schreiben(Kartei, Uhr::jetzt(), &bisher, Fehler)) {
        *Fehler += "\r\rOhne eine Sicherung ihres jetzigen Stands wird die Kartei nicht ersetzt.";
        return false;
    }
    return KarteiKopieren(Quelle, Kartei, Fehler);
}

QStringList Konfliktkopien(const QString& Kartei) {
    const QFileInfo kartei(Kartei);
    const QRegularExpression muster(
        "^" + QRegularExpression::escape(kartei.completeBaseName()) +
            R"((?: ?\(.*(?:conflict|konflikt).*\)|\.sync-conflict-.*|_conflict-.*)\.)" +
            QRegularExpression::escape(kartei.suffix()) + "$",
        QRegularExpression::CaseInsensitiveOption);
    QStringList kopien;
    for (const QFileInfo& datei :
         QDir(kartei.absolutePath()).entryInfoList(QDir::Files, QDir::Name))
        if (muster.match(datei.fileName()).hasMatch())
            kopien << datei.filePath();
    return kopien;
}

QString KonfliktkopienSichern(const QString& Kartei, const QStringList& Kopien) {
    Abwarten();
    Herkunft herkunft(Ordner(Kartei));
    QString namen, ziel, fehler;
    bool karteiGesichert = false;
    for (const QString& kopie : Kopien) {
        const QFileInfo datei(kopie);
        namen += "\r" + datei.fileName();
        if (const QString mangel = Prüfen(kopie); !mangel.isEmpty()) {
            namen += " (" + mangel + ", nicht gesichert)";
            continue;
        }
        if (herkunft.KopieGesichert(datei))
            continue;
        // The card file's own state goes in first, once.
        karteiGesichert = karteiGesichert || Schreiben(Kartei, Uhr::jetzt(), &ziel, &fehler);
        if (karteiGesichert && Schreiben(Kartei, Uhr::jetzt(), &ziel, &fehler, kopie))
            herkunft.KopieEintragen(datei);
        else
            namen += " (nicht gesichert: " + fehler + ")";
    }
    return "Neben der Kartei\r" + Kartei +
           "\rliegen Konfliktkopien von ihr. Ein Programm, das Ordner abgleicht, hat sie "
           "angelegt, weil die Kartei an zwei Orten zugleich geändert wurde:\r" +
           namen +
           "\r\rDie neuesten Sicherungen enthalten den Stand der Kartei und ihrer "
           "Konfliktkopien: Mit \"Datei > Sicherung wiederherstellen...\" kann jeder davon an "
           "die Stelle der Kartei treten. Danach können die Konfliktkopien gelöscht werden.";
}

void TagessicherungSchreiben(bool NurWennGeändert) {
    clsDatenbank& db = cDBPW();
    if (!db.DBState() || (NurWennGeändert && db.Änderungen() == 0))
        return Abwarten();
    QString fehler;
    if (!TäglichSichern(db.Datei(true, true), Einstellungen::AnzahlSicherungen(), &fehler))
        fehlerZeigen(fehler);
}

void TagessicherungBeginnen() {
    Abwarten();
    clsDatenbank& db = cDBPW();
    if (!db.DBState())
        return;
    const QString kartei = db.Datei(true, true);
    const int anzahl = Einstellungen::AnzahlSicherungen();
    const QDateTime jetzt = Uhr::jetzt();
    if (!fällig(kartei, anzahl, jetzt))
        return;
    // The pages are copied now, so that the backup holds the file as it was opened; the check,
    // the slow part, runs beside the window.
    auto kopie = std::make_shared<Karteikopie>();
    QString ziel;
    QString fehler;
    if (!aufnehmen(kartei, jetzt, *kopie, &ziel, &fehler))
        return fehlerZeigen(fehler);
    const int nummer = ++hintergrund().Nummer;
    hintergrund().Fehler = std::async(std::launch::async, [=] {
        QString grund;
        if (fertigstellen(kartei, *kopie, ziel, &grund))
            ausdünnen(kartei, anzahl);
        // Collected in the window thread, unless something waited for it already.
        if (QCoreApplication* programm = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                programm,
                [nummer] {
                    if (nummer == hintergrund().Nummer)
                        Abwarten();
                },
                Qt::QueuedConnection);
        return grund;
    });
}

void Abwarten() {
    std::future<QString>& laufend = hintergrund().Fehler;
    if (laufend.valid())
        fehlerZeigen(laufend.get());
}

} // namespace Sicherungen
