#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <optional>

// The mark beside a card file ("Englisch.PW.lock": machine, process, time) that a running
// Paukwerk has it open, so that another one, on this machine or on another one sharing the
// folder, can ask before opening it too. Only the main window's card file is marked; reading a
// card file for import, search or backup never looks at it. Never inside the card file, and
// removed when the file is closed.
class Karteisperre {
public:
    struct Inhaber {
        QString Rechner;
        qint64 Prozess = 0;
        QDateTime Seit;
        bool DieserRechner = false;
    };
    enum class Ergebnis {
        Gesperrt, // the mark is ours now; a mark left by a copy that no longer runs is replaced
        Belegt,   // another running copy has the file open
        Ohne      // no mark can be written beside the file (opened without one)
    };

    // The mark is removed when the object goes.
    explicit Karteisperre(const QString& Kartei);
    Karteisperre(const Karteisperre&) = delete;
    Karteisperre& operator=(const Karteisperre&) = delete;

    Ergebnis Sperren();
    // Who holds the mark; empty when nobody does or it cannot be read.
    std::optional<Inhaber> Halter() const;

    static QString Pfad(const QString& Kartei) { return Kartei + ".lock"; }
    // The question before opening a card file another copy has open: Ja opens it anyway.
    static QString Frage(const QString& Kartei, const Inhaber& Wer);

    // A copy refreshes its mark every minute while it runs; the mark of a copy on another
    // machine that has not been refreshed for five minutes is left by one that no longer runs
    // (crashed, machine off).
    static constexpr int AuffrischenMs = 60 * 1000;
    static constexpr qint64 VeraltetSekunden = 5 * 60;

private:
    QLockFile sperre;
    QTimer auffrischen;

    bool fremdUndVeraltet() const;
};
