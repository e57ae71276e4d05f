/*
 * Stands in for the Dialoge service in tests. The constructor installs the object and the
 * destructor removes it. Tests queue answers in order with chained calls before the code under
 * test opens a dialog. Each dialog call records an Aufruf in protokoll and takes the next queued
 * answer of its own kind. An unexpected dialog or a mismatched answer fails the test and returns a
 * cancel-like result, and any answers left over fail it at destruction.
 */
#include "ScriptedDialoge.h"

#include <gtest/gtest.h>

using namespace Dialoge;

ScriptedDialoge::ScriptedDialoge() {
    setDienst(this);
}

ScriptedDialoge::~ScriptedDialoge() {
    // Uninstalled before the check, so the service no longer points at an object being destroyed.
    setDienst(nullptr);
    EXPECT_TRUE(antworten.empty()) << antworten.size() << " vorbereitete Antwort(en) unbenutzt";
}

// Returns *this, so answers chain, for example antworte(A).eingabe(Text).
ScriptedDialoge& ScriptedDialoge::antworte(Dialoge::Antwort A) {
    antworten.push_back(A);
    return *this;
}
ScriptedDialoge& ScriptedDialoge::eingabe(std::optional<QString> Text) {
    antworten.push_back(Texteingabe{std::move(Text)});
    return *this;
}
ScriptedDialoge& ScriptedDialoge::dateien(QStringList Pfade, int Filterindex) {
    antworten.push_back(Dateien{std::move(Pfade), Filterindex});
    return *this;
}
ScriptedDialoge& ScriptedDialoge::ordner(QString Pfad) {
    antworten.push_back(Ordnerpfad{std::move(Pfad)});
    return *this;
}
ScriptedDialoge& ScriptedDialoge::farbe(std::optional<quint32> Farbe) {
    antworten.push_back(Farbwahl{Farbe});
    return *this;
}

QStringList ScriptedDialoge::texte() const {
    QStringList t;
    for (const auto& a : protokoll)
        t << a.text;
    return t;
}

template <typename T> std::optional<T> ScriptedDialoge::nächste(const Aufruf& Fuer) {
    // Recorded before the queue is checked, so texte() also lists dialogs that were not expected.
    protokoll.push_back(Fuer);
    if (antworten.empty()) {
        ADD_FAILURE() << "Unerwarteter Dialog (" << Fuer.art.toStdString()
                      << "): " << Fuer.text.toStdString();
        return std::nullopt;
    }
    if (!std::holds_alternative<T>(antworten.front())) {
        ADD_FAILURE() << "Falsche Antwort vorbereitet für " << Fuer.art.toStdString() << ": "
                      << Fuer.text.toStdString();
        // A mismatched answer is still consumed, so the answers after it keep their order.
        antworten.pop_front();
        return std::nullopt;
    }
    T wert = std::get<T>(antworten.front());
    antworten.pop_front();
    return wert;
}

Dialoge::Antwort ScriptedDialoge::Meldung(const QString& Text, Knöpfe Knopf, Symbol Zeichen,
                                          const QString& Titel, int Hilfekontext) {
    Aufruf a{"Meldung", Text, Knopf, Zeichen, Titel, Hilfekontext, {}, {}};
    const auto antwort = nächste<Dialoge::Antwort>(a);
    if (antwort)
        return *antwort;
    // The fallback gives OK for an OK-only message and Abbrechen for every other button set.
    return Knopf == Knöpfe::OK ? Dialoge::Antwort::OK : Dialoge::Antwort::Abbrechen;
}

void ScriptedDialoge::Fehlermeldung(const QString& Text, const QString& Details) {
    Aufruf a{"Meldung", Text, Knöpfe::OK, Symbol::Stopp, "Paukwerk", 0, {}, Details};
    // The answer is discarded, but an Antwort must still be queued, or the error dialog counts as
    // unexpected.
    nächste<Dialoge::Antwort>(a);
}

std::optional<QString> ScriptedDialoge::Eingabe(const QString& Text, const QString& Titel,
                                                const QString& Vorgabe) {
    Aufruf a{"Eingabe", Text, Knöpfe::OKAbbrechen, Symbol::Keins, Titel, 0, {}, {}};
    // The default text is stored in the auswahl's Dateiname field, where a test can read it back
    // from the protocol.
    a.auswahl.Dateiname = Vorgabe;
    const auto antwort = nächste<Texteingabe>(a);
    // A queued Texteingabe holding nullopt is how a test cancels the input.
    return antwort ? antwort->text : std::nullopt;
}

QStringList ScriptedDialoge::DateiÖffnen(const DateiAuswahl& Auswahl) {
    Aufruf a{"DateiÖffnen",
             Auswahl.Titel,
             Knöpfe::OKAbbrechen,
             Symbol::Keins,
             Auswahl.Titel,
             0,
             Auswahl,
             {}};
    const auto antwort = nächste<Dateien>(a);
    if (antwort && Auswahl.GewählterFilter)
        *Auswahl.GewählterFilter =
            antwort->filterindex ? antwort->filterindex : Auswahl.Filterindex;
    return antwort ? antwort->pfade : QStringList{};
}

QString ScriptedDialoge::DateiSpeichern(const DateiAuswahl& Auswahl) {
    Aufruf a{"DateiSpeichern",
             Auswahl.Titel,
             Knöpfe::OKAbbrechen,
             Symbol::Keins,
             Auswahl.Titel,
             0,
             Auswahl,
             {}};
    const auto antwort = nächste<Dateien>(a);
    // Only the first path is used; an empty list or no answer gives an empty string.
    return antwort && !antwort->pfade.isEmpty() ? antwort->pfade.first() : QString();
}

QString ScriptedDialoge::OrdnerWählen(const QString& Titel, const QString& Ordner) {
    Aufruf a{"Ordner", Titel, Knöpfe::OKAbbrechen, Symbol::Keins, Titel, 0, {}, {}};
    a.auswahl.Ordner = Ordner;
    const auto antwort = nächste<Ordnerpfad>(a);
    return antwort ? antwort->pfad : QString();
}

std::optional<quint32> ScriptedDialoge::FarbeWählen(quint32) {
    // The initial colour is ignored; the call is recorded as "Farbe" with no text.
    const auto antwort =
        nächste<Farbwahl>({"Farbe", {}, Knöpfe::OKAbbrechen, Symbol::Keins, {}, 0, {}, {}});
    return antwort ? antwort->farbe : std::nullopt;
}
