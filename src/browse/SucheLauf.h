#pragma once

#include "browse/Suche.h"

#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <memory>

class QTimer;
class SucheErgebnisse;

// One run of the search over several card files: the files are searched side by side on the
// thread pool, the hits of each file reach the result list in one piece on the window's thread
// when that file is done, and the run can be stopped at any time. Each file runs on a
// connection of its own, so the program's connection is never touched.
class SucheLauf : public QObject {
    Q_OBJECT
public:
    // A ticked file box: its index 1..8, the path and the caption the status text names.
    struct Datei {
        int Index = 0;
        QString Pfad;
        QString Beschriftung;
    };

    // Rows go into Ergebnisse, which must outlive the run.
    explicit SucheLauf(SucheErgebnisse& Ergebnisse, QObject* parent = nullptr);
    // Stops a running search and waits for its threads.
    ~SucheLauf() override;

    // Starts searching the files (the list is not cleared here). Ignored while one runs.
    void Starten(const Suche::Auftrag& Auftrag, const QList<Datei>& Dateien);
    // Asks the running search to stop; Fertig follows soon.
    void Anhalten();
    // Waits until the running search has ended (Fertig has then been emitted).
    void Abwarten();

    bool Laeuft() const { return läuft; }
    // Whether the stop came while a file was still to be searched (to its end).
    bool Abgebrochen() const { return abgebrochen; }
    // Matching card sides found so far (all of them once the run has ended).
    qint64 Treffer() const;
    qint64 DurchsuchteSeiten() const { return seiten; }
    // 0..100 over all files of the run.
    int Fortschritt() const;
    // Captions of the files being searched now.
    QStringList InArbeit() const;
    // File names (with extension) of the files that could not be searched, in box order.
    QStringList Uebersprungen() const;

signals:
    // New rows are in the list, or the progress moved.
    void Zwischenstand();
    // The run has ended (completely or stopped); every row is in the list.
    void Fertig();

    // moc cannot read identifiers with umlauts; all it needs is above.
#ifndef Q_MOC_RUN
private:
    struct Gemeinsam;
    void DateiFertig(int Position);
    void Beenden();

    SucheErgebnisse& ergebnisse;
    std::shared_ptr<Gemeinsam> gemeinsam;
    QFutureWatcher<Suche::Dateiergebnis> wächter;
    QTimer* takt;
    QList<Datei> dateien;
    QList<bool> abgeholt;
    QMap<int, QString> übersprungen;
    qint64 seiten = 0;
    bool läuft = false;
    bool abgebrochen = false;
#endif
};
