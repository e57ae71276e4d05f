/*
 * Turns a shared deck package into import rows. KartenpaketEinlesen checks the file's size and
 * makes a private temporary folder. Zip then finds the collection entry, refusing any entry name
 * that leads out of a folder, and unpacks only that entry, through zstd when needed, under a byte
 * limit. Sammlung opens the unpacked SQLite file read-only and answers the queries of
 * notizenLesen, which builds one row per note that has two text fields. Any of these steps may
 * throw Paketfehler, and the single catch in KartenpaketEinlesen turns it into the result's fault
 * and drops the rows read so far.
 */
#include "import/Kartenpaket.h"

#include "cardfile/Datum.h"
#include "common/Uhr.h"
#include "import/Lektionsquelle.h"
#include "import/Textleser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

namespace Leser {

namespace {

// A package that cannot be read; the reader stops with it.
struct Paketfehler {
    QString text;
    QString details;
};

QString gb(qint64 Bytes) {
    // Whole gigabytes, rounded down: 2 << 30 bytes gives "2 GB".
    return QString::number(Bytes >> 30) + " GB";
}

// Whether a name in the package leads out of the folder it would be unpacked into.
bool führtHinaus(const QString& Name) {
    // Backslashes count as separators, so "a\..\b" is refused like "a/../b"; "C:x" and "/etc" are
    // refused as drive and absolute paths.
    const QString pfad = QString(Name).replace('\\', '/');
    return pfad.startsWith('/') || (pfad.size() > 1 && pfad[1] == ':') ||
           pfad.split('/').contains("..");
}

class Zip {
public:
    Zip(const QString& Datei, const QString& Name) {
        int fehler = 0;
        // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it, so some
        // damaged zips fail here rather than while reading.
        z = zip_open(QFile::encodeName(Datei).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
        if (!z) {
            zip_error_t e;
            zip_error_init_with_code(&e, fehler);
            const QString details = QString::fromLocal8Bit(zip_error_strerror(&e));
            zip_error_fini(&e);
            throw Paketfehler{"Die Datei '" + Name + "' ist kein Kartenpaket oder beschädigt.",
                              details};
        }
    }
    ~Zip() { zip_discard(z); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // The entry that holds the collection; newer packages keep it compressed beside a stub.
    zip_uint64_t sammlung(const QString& Name, bool* Zstd) {
        const zip_int64_t anzahl = zip_get_num_entries(z, 0);
        QHash<QString, zip_uint64_t> einträge;
        for (zip_int64_t i = 0; i < anzahl; ++i) {
            const QString eintrag = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
            if (führtHinaus(eintrag))
                throw Paketfehler{"Das Kartenpaket '" + Name + "' enthält den Pfad '" + eintrag +
                                      "', der aus seinem Ordner hinausführt, und wird nicht "
                                      "gelesen.",
                                  {}};
            // Every entry is checked before any is chosen, so a single bad path refuses the whole
            // package, even one that is never unpacked. With duplicate names the later index wins.
            einträge.insert(eintrag, zip_uint64_t(i));
        }
        // Preference order: the zstd collection of newer packages first, then "collection.anki21",
        // and only then "collection.anki2", which in newer packages is the stub.
        for (const char* name : {"collection.anki21b", "collection.anki21", "collection.anki2"})
            if (einträge.contains(name)) {
                *Zstd = QLatin1String(name).endsWith('b');
                return einträge.value(name);
            }
        throw Paketfehler{"Das Kartenpaket '" + Name + "' enthält keine Kartensammlung.", {}};
    }

    // Unpacks the entry into Ziel, through zstd when Zstd; refuses a collection that would
    // grow beyond GrößteKartensammlung, whatever the package says of its size.
    void entpacken(zip_uint64_t Index, bool Zstd, const QString& Ziel, const QString& Name) {
        const Paketfehler zuGroß{"Die Kartensammlung in '" + Name + "' wäre entpackt größer als " +
                                     gb(GrößteKartensammlung) + " und wird nicht gelesen.",
                                 {}};
        zip_stat_t stat;
        // The size in the zip's directory is only a first check: it may be missing or false, so
        // schreiben also counts the bytes really written.
        if (zip_stat_index(z, Index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            stat.size > zip_uint64_t(GrößteKartensammlung))
            throw zuGroß;
        const Paketfehler beschädigt{"Das Kartenpaket '" + Name + "' ist beschädigt.", {}};
        zip_file_t* eintrag = zip_fopen_index(z, Index, 0);
        if (!eintrag)
            throw Paketfehler{beschädigt.text, QString::fromLocal8Bit(zip_strerror(z))};
        // The entry is closed on every way out, thrown faults included; zstd and the output file
        // are released the same way.
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> schließen(eintrag, zip_fclose);
        QFile ziel(Ziel);
        if (!ziel.open(QIODevice::WriteOnly))
            throw Paketfehler{"Die Kartensammlung kann nicht entpackt werden.", ziel.errorString()};
        const std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> zstd(
            Zstd ? ZSTD_createDCtx() : nullptr, ZSTD_freeDCtx);
        std::vector<char> eingabe(1 << 16), ausgabe(ZSTD_DStreamOutSize());
        qint64 geschrieben = 0;
        // What ZSTD_decompressStream last returned: 0 when a frame is fully decoded and flushed,
        // otherwise more input is still expected. It stays 0 for uncompressed entries.
        size_t rahmenRest = 0;
        const auto schreiben = [&](const char* Daten, qint64 Länge) {
            geschrieben += Länge;
            // The count is raised before writing, so at most one buffer past the limit can ever be
            // asked for and none of it is written.
            if (geschrieben > GrößteKartensammlung)
                throw zuGroß;
            if (ziel.write(Daten, Länge) != Länge)
                throw Paketfehler{"Die Kartensammlung kann nicht entpackt werden.",
                                  ziel.errorString()};
        };
        zip_int64_t gelesen;
        while ((gelesen = zip_fread(eintrag, eingabe.data(), eingabe.size())) > 0) {
            if (!Zstd) {
                schreiben(eingabe.data(), gelesen);
                continue;
            }
            // A frame that names its size says at once what it would unpack to.
            if (geschrieben == 0 && rahmenRest == 0) {
                const unsigned long long größe =
                    ZSTD_getFrameContentSize(eingabe.data(), size_t(gelesen));
                if (größe != ZSTD_CONTENTSIZE_UNKNOWN && größe != ZSTD_CONTENTSIZE_ERROR &&
                    größe > (unsigned long long)GrößteKartensammlung)
                    throw zuGroß;
            }
            ZSTD_inBuffer ein{eingabe.data(), size_t(gelesen), 0};
            // The input chunk is fed until zstd has taken all of it, each output buffer being
            // written out before the next call.
            while (ein.pos < ein.size) {
                ZSTD_outBuffer aus{ausgabe.data(), ausgabe.size(), 0};
                rahmenRest = ZSTD_decompressStream(zstd.get(), &aus, &ein);
                if (ZSTD_isError(rahmenRest))
                    throw Paketfehler{beschädigt.text, ZSTD_getErrorName(rahmenRest)};
                schreiben(ausgabe.data(), qint64(aus.pos));
            }
        }
        if (gelesen < 0)
            throw Paketfehler{beschädigt.text, QString::fromLocal8Bit(zip_file_strerror(eintrag))};
        // A compressed collection cut short ends inside its frame.
        if (Zstd && rahmenRest != 0)
            throw Paketfehler{beschädigt.text, "zstd: unvollständiger Rahmen"};
    }

private:
    zip_t* z = nullptr;
};

struct Anweisung {
    // Finalized when the Anweisung goes out of scope, also when a row callback throws.
    sqlite3_stmt* s = nullptr;
    ~Anweisung() { sqlite3_finalize(s); }
};

QString spaltentext(sqlite3_stmt* S, int Spalte) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(S, Spalte)),
                             sqlite3_column_bytes(S, Spalte));
}

// The unpacked collection, read-only; its schema runs nothing.
class Sammlung {
public:
    // All faults of the collection share the text in keine; only the SQLite message in the details
    // differs.
    Sammlung(const QString& Datei, const QString& Name)
        : keine{"Das Kartenpaket '" + Name + "' enthält keine lesbare Kartensammlung.", {}} {
        sqlite3* offen = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(Datei).constData(), &offen,
                                       SQLITE_OPEN_READONLY, nullptr);
        // Taken over before rc is checked: sqlite3_open_v2 may hand back a handle even when it
        // fails, and this way it is closed when fehler throws.
        db.reset(offen);
        if (rc != SQLITE_OK)
            fehler();
        // With an untrusted schema, functions with side effects are not run from views, triggers
        // or column defaults in the file; defensive mode turns off features that can be used to
        // corrupt the database file.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        const auto tabellen = [this](const char* Namen) {
            return zahl(QString("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                "name IN (%1)")
                            .arg(Namen));
        };
        // All three of col, notes and cards must exist, or the file is no collection; a "decks"
        // table marks the newer schema that decks() reads from.
        if (tabellen("'col', 'notes', 'cards'") != 3)
            throw keine;
        neuesSchema = tabellen("'decks'") == 1;
    }
    qint64 zahl(const QString& Sql) {
        // The first column of the last row returned, or 0 when there are none.
        qint64 wert = 0;
        zeilen(Sql, [&](sqlite3_stmt* S) { wert = sqlite3_column_int64(S, 0); });
        return wert;
    }

    // The last part of each deck's name, by deck: levels are separated by "::" in the JSON of
    // older collections, by 0x1f in the table of newer ones.
    QHash<qint64, QString> decks() {
        QHash<qint64, QString> namen;
        const auto letzterTeil = [](const QString& Name, const QString& Trenner) {
            // section(-1) is the part after the last separator, or the whole name when there is
            // none. Example: "Französisch\x1fKapitel 3" or "Französisch::Kapitel 3" gives "Kapitel
            // 3".
            return Name.section(Trenner, -1).trimmed();
        };
        if (neuesSchema) {
            zeilen("SELECT id, name FROM decks", [&](sqlite3_stmt* S) {
                namen.insert(sqlite3_column_int64(S, 0),
                             letzterTeil(spaltentext(S, 1), QString(QChar(0x1f))));
            });
            return namen;
        }
        QByteArray json;
        zeilen("SELECT decks FROM col", [&](sqlite3_stmt* S) {
            json = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(S, 0)),
                              sqlite3_column_bytes(S, 0));
        });
        // In older collections the decks are one JSON object keyed by the deck id as text; a blob
        // that is no JSON object yields no decks.
        const QJsonObject decks = QJsonDocument::fromJson(json).object();
        for (auto d = decks.begin(); d != decks.end(); ++d)
            namen.insert(d.key().toLongLong(),
                         letzterTeil(d.value().toObject().value("name").toString(), "::"));
        return namen;
    }

    // The deck of each note's first card.
    QHash<qint64, qint64> deckDerNotizen() {
        QHash<qint64, qint64> deck;
        // Later rows overwrite earlier ones, so the descending order leaves each note's card with
        // the lowest ord, then the lowest id. Example: cards ord 1 in deck 7 and ord 0 in deck 5
        // leave deck 5.
        zeilen("SELECT nid, did FROM cards ORDER BY ord DESC, id DESC", [&](sqlite3_stmt* S) {
            deck.insert(sqlite3_column_int64(S, 0), sqlite3_column_int64(S, 1));
        });
        return deck;
    }

    void zeilen(const QString& Sql, const std::function<void(sqlite3_stmt*)>& Zeile) {
        Anweisung a;
        if (sqlite3_prepare_v2(db.get(), Sql.toUtf8().constData(), -1, &a.s, nullptr) != SQLITE_OK)
            fehler();
        int rc;
        while ((rc = sqlite3_step(a.s)) == SQLITE_ROW)
            Zeile(a.s);
        // Any end other than SQLITE_DONE, an error while stepping for instance, throws like a
        // failed prepare.
        if (rc != SQLITE_DONE)
            fehler();
    }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db{nullptr, sqlite3_close_v2};
    bool neuesSchema = false;
    const Paketfehler keine;

    // The package's own name goes in the text, the SQLite message only in the details, and only
    // when a handle exists.
    [[noreturn]] void fehler() const {
        throw Paketfehler{keine.text, db ? QString::fromUtf8(sqlite3_errmsg(db.get())) : QString()};
    }
};

// A field as a card side: media references left out (and counted), HTML as text.
QString feldAlsText(const QString& Feld, qint64& Medien) {
    static const QRegularExpression medien("\\[sound:[^\\]]*\\]|<img\\b[^>]*>",
                                           QRegularExpression::CaseInsensitiveOption);
    // Fast path: fields with neither marker skip the regular expression. The check is as
    // case-insensitive as the expression.
    if (!Feld.contains("[sound:", Qt::CaseInsensitive) &&
        !Feld.contains("<img", Qt::CaseInsensitive))
        return HtmlAlsText(Feld);
    QString ohne = Feld;
    // Counted before removal. Example: "Hund [sound:hund.mp3]" adds 1 to Medien and passes "Hund "
    // to HtmlAlsText.
    Medien += ohne.count(medien);
    return HtmlAlsText(ohne.remove(medien));
}

// Note ids are the moments the notes were made, in milliseconds; others count as made today.
double eingabedatum(qint64 NotizId, double Heute) {
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(NotizId);
    const double tag = Datum::zuZahl(moment);
    // An id that gives a year before 2000, or a day after tomorrow, counts as made today.
    return moment.date().year() >= 2000 && tag <= Heute + 1 ? tag : Heute;
}

struct Zählung {
    qint64 medien = 0;
    qint64 ohneText = 0;
};

void notizenLesen(Sammlung& S, const Lesevorgang& Vorgang, Leseergebnis& Ergebnis,
                  QStringList& Lektionen, Zählung& Z) {
    const QHash<qint64, QString> decks = S.decks();
    const QHash<qint64, qint64> deckDerNotiz = S.deckDerNotizen();
    // At least 1, so the progress division never divides by zero on an empty collection.
    const double anzahl = double(std::max<qint64>(S.zahl("SELECT count(*) FROM notes"), 1));
    const double heute = Datum::zuZahl(Uhr::jetzt().date());
    QHash<qint64, QString> lektionVonDeck;
    const auto lektion = [&](qint64 Notiz) {
        // A note without any card gets the deck -1.
        const qint64 deck = deckDerNotiz.value(Notiz, -1);
        auto gefunden = lektionVonDeck.find(deck);
        // Lesson names are worked out once per deck and cached. Lektionen gets each name other
        // than the default lesson once, in the order first met.
        if (gefunden == lektionVonDeck.end()) {
            const QString name = Lektionsname(decks.value(deck), Vorgang.Standardlektion);
            if (name != Vorgang.Standardlektion && !Lektionen.contains(name))
                Lektionen << name;
            gefunden = lektionVonDeck.insert(deck, name);
        }
        return *gefunden;
    };
    qint64 gelesen = 0;
    S.zeilen("SELECT id, flds FROM notes ORDER BY id", [&](sqlite3_stmt* A) {
        ++gelesen;
        if (Vorgang.Fortschritt)
            Vorgang.Fortschritt(100.0 * double(gelesen) / anzahl, gelesen % 200 == 0);
        const QString felder = spaltentext(A, 1);
        const qsizetype erstes = felder.indexOf(QChar(0x1f));
        const qsizetype zweites = erstes < 0 ? -1 : felder.indexOf(QChar(0x1f), erstes + 1);
        // With no separator, left(-1) yields the whole field and fremd stays empty, so the note
        // counts as without text. Example: "Hund\x1fdog\x1fextra" gives 4 and 8 as separators, and
        // mid(5, 3) gives "dog"; any third field is ignored.
        QString mutter = feldAlsText(felder.left(erstes), Z.medien);
        QString fremd =
            erstes < 0
                ? QString()
                : feldAlsText(felder.mid(erstes + 1, zweites < 0 ? -1 : zweites - erstes - 1),
                              Z.medien);
        if (mutter.isEmpty() || fremd.isEmpty()) {
            ++Z.ohneText;
            return;
        }
        if (Vorgang.Tauschen)
            std::swap(mutter, fremd);
        const qint64 id = sqlite3_column_int64(A, 0);
        ImportZeile z;
        // Numbers run from 1 over the kept rows only; skipped notes take no number.
        z.Nr = qint32(Ergebnis.Zeilen.size() + 1);
        z.Lektion = lektion(id);
        // Both boxes start at 0, as the notes bring no boxes of this program.
        z.FachVor = 0;
        z.FachZurück = 0;
        z.Mutterwort = std::move(mutter);
        z.Fremdwort = std::move(fremd);
        z.Eingabedatum = eingabedatum(id, heute);
        z.LetztesLerndatum = z.Eingabedatum;
        Ergebnis.Zeilen.push_back(std::move(z));
    });
}

} // namespace

Leseergebnis KartenpaketEinlesen(const QString& Datei, const Lesevorgang& Vorgang) {
    Leseergebnis ergebnis;
    // Set before any check, so it also holds when reading fails.
    ergebnis.EinsZuEins = false; // a package's notes have no boxes of ours
    const QFileInfo info(Datei);
    const QString name = info.fileName();
    if (!info.exists()) {
        ergebnis.Fehler = "Die Datei '" + Datei + "' wurde nicht gefunden.";
        return ergebnis;
    }
    // The package's size is checked before anything is opened or unpacked.
    if (info.size() > GrößtesKartenpaket) {
        ergebnis.Fehler = "Das Kartenpaket '" + name + "' ist größer als " +
                          gb(GrößtesKartenpaket) + " und wird nicht gelesen.";
        return ergebnis;
    }
    QStringList lektionen;
    Zählung zählung;
    try {
        // Readable by the user only, and gone with everything in it when the reading ends.
        const QTemporaryDir ordner(QDir::tempPath() + "/paukwerk-paket-XXXXXX");
        if (!ordner.isValid())
            throw Paketfehler{"Die Kartensammlung kann nicht entpackt werden.",
                              ordner.errorString()};
        const QString sammlung = ordner.filePath("sammlung.db");
        {
            Zip zip(Datei, name);
            bool zstd = false;
            const zip_uint64_t eintrag = zip.sammlung(name, &zstd);
            zip.entpacken(eintrag, zstd, sammlung, name);
        }
        Sammlung s(sammlung, name);
        notizenLesen(s, Vorgang, ergebnis, lektionen, zählung);
    } catch (const Paketfehler& f) {
        // Rows read before the fault are dropped, so a failed package never yields part of its
        // notes.
        ergebnis.Zeilen.clear();
        ergebnis.Fehler = f.text;
        ergebnis.Details = f.details;
        return ergebnis;
    }
    ergebnis.QuellKartenAnzahl = qint32(ergebnis.Zeilen.size());
    // The two counts go into the status text with singular and plural words.
    ergebnis.Status = Dateistatus(
        Datei, ergebnis.QuellKartenAnzahl,
        {{zählung.medien, "Medienverweis", "Medienverweise"},
         {zählung.ohneText, "Notiz ohne zwei Textfelder", "Notizen ohne zwei Textfelder"}});
    ergebnis.Quelle = std::make_unique<Lektionsquelle>(Datei, lektionen);
    return ergebnis;
}

} // namespace Leser
