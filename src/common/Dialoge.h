#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every message box, input box and file/colour dialog of the program goes through this
// service, so that tests can script the user's answers.
namespace Dialoge {

enum class Knöpfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen, WiederholenAbbrechen };
enum class Symbol { Keins, Stopp, Frage, Ausruf, Information };
enum class Antwort { OK, Abbrechen, Ja, Nein, Wiederholen };

// Parameters of a file dialog. Filter in the program's form: "Text|*.PW|Alle|*.*".
struct DateiAuswahl {
    QString Titel;
    QString Ordner;
    QString Dateiname;
    QString Filter;
    bool Mehrfach = false;
    // The filter entry shown first, counted from 1; the entry the user chose is written to
    // GewählterFilter when it is set.
    int Filterindex = 1;
    int* GewählterFilter = nullptr;
};

class Dienst {
public:
    virtual ~Dienst() = default;
    // Text lines are separated by "\r" as in the program's texts.
    virtual Antwort Meldung(const QString& Text, Knöpfe Knopf = Knöpfe::OK,
                            Symbol Zeichen = Symbol::Keins, const QString& Titel = "Paukwerk",
                            int Hilfekontext = 0) = 0;
    // A failed action, with the stop icon and OK. Details (the engine's own text) are for
    // support and shown only on request; without a way to show them, the text stands alone.
    virtual void Fehlermeldung(const QString& Text, const QString& /*Details*/) {
        Meldung(Text, Knöpfe::OK, Symbol::Stopp);
    }
    // Empty optional when the user cancels.
    virtual std::optional<QString> Eingabe(const QString& Text, const QString& Titel,
                                           const QString& Vorgabe = {}) = 0;
    // Chosen paths; empty when cancelled.
    virtual QStringList DateiÖffnen(const DateiAuswahl& Auswahl) = 0;
    virtual QString DateiSpeichern(const DateiAuswahl& Auswahl) = 0;
    virtual QString OrdnerWählen(const QString& Titel, const QString& Ordner) = 0;
    // Colours as 0x00BBGGRR; empty when cancelled.
    virtual std::optional<quint32> FarbeWählen(quint32 Farbe) = 0;
};

// The service in use. Without one set, a console service answers (tools without a GUI).
Dienst& dienst();
void setDienst(Dienst* Neu);

// Answers every question with its first button and prints the text to stderr.
class KonsolenDienst : public Dienst {
public:
    Antwort Meldung(const QString& Text, Knöpfe Knopf, Symbol Zeichen, const QString& Titel,
                    int Hilfekontext) override;
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QStringList DateiÖffnen(const DateiAuswahl&) override { return {}; }
    QString DateiSpeichern(const DateiAuswahl&) override { return {}; }
    QString OrdnerWählen(const QString&, const QString&) override { return {}; }
    std::optional<quint32> FarbeWählen(quint32) override { return std::nullopt; }
    void Fehlermeldung(const QString& Text, const QString& Details) override {
        Meldung(Details.isEmpty() ? Text : Text + "\r" + Details, Knöpfe::OK, Symbol::Stopp,
                "Paukwerk", 0);
    }
};

} // namespace Dialoge
