// paukwerk-jet FILE: reads one Access/Jet file for Paukwerk and answers its questions on
// standard input and output (import/Jetprotokoll.h). mdbtools' library may crash or never
// return on a damaged file; here that ends this process only, which the program has started
// with limits and watches. The library's own warnings go to standard error, which the program
// keeps for the details of its message.
#include "import/Jetprotokoll.h"
#include "jetleser/MdbQuelle.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Jetprotokoll::Werte;

// Frames to the program, written in large blocks.
class Ausgabe {
public:
    explicit Ausgabe(int Kanal) : kanal(Kanal) {}
    void senden(char Art, const Werte& Werte) {
        Jetprotokoll::anhängen(puffer, Art, Werte);
        if (puffer.size() >= 1 << 16)
            leeren();
    }
    void leeren() {
        const char* p = puffer.constData();
        qsizetype rest = puffer.size();
        while (rest > 0) {
            const ssize_t n = ::write(kanal, p, size_t(rest));
            if (n < 0 && errno == EINTR)
                continue;
            // The program is gone; nobody is left to answer.
            if (n <= 0)
                _exit(1);
            p += n;
            rest -= n;
        }
        puffer.clear();
    }

private:
    int kanal;
    QByteArray puffer;
};

// Frames from the program.
class Eingabe {
public:
    // The next frame; false at the end of the input or when the bytes are no frame.
    bool nächste(char* Art, Werte* Werte) {
        for (;;) {
            const qsizetype n = Jetprotokoll::lesen(puffer, 0, Art, Werte);
            if (n < 0)
                return false;
            if (n > 0) {
                puffer.remove(0, n);
                return true;
            }
            if (!nachfüllen())
                return false;
        }
    }
    // Whether the program has sent something that was not read yet; does not wait.
    bool wartet() const {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        return !puffer.isEmpty() || ::poll(&p, 1, 0) > 0;
    }

private:
    bool nachfüllen() {
        char block[4096];
        ssize_t n;
        do
            n = ::read(STDIN_FILENO, block, sizeof block);
        while (n < 0 && errno == EINTR);
        if (n <= 0)
            return false;
        puffer.append(block, n);
        return true;
    }

    QByteArray puffer;
};

// Sends the rows of a table until they end or the program says halt.
void zeilenSenden(Zeilenquelle& Quelle, const Werte& Frage, Eingabe& Ein, Ausgabe& Aus) {
    QStringList spalten;
    for (size_t i = 1; i < Frage.size(); ++i)
        spalten << Frage[i].toString();
    bool halt = false;
    qint64 n = 0;
    QString fehler;
    const bool gelesen = Quelle.Zeilen(
        Frage.empty() ? QString() : Frage[0].toString(), spalten,
        [&](const Zeilenquelle::Zeile& Zeile) {
            Aus.senden(Jetprotokoll::Zeile, Zeile);
            // The only thing the program sends while rows come is a halt.
            halt = ++n % 64 == 0 && Ein.wartet();
            return !halt;
        },
        &fehler);
    if (halt) {
        char art;
        Werte rest;
        if (!Ein.nächste(&art, &rest) || art != Jetprotokoll::Halt)
            _exit(2);
    }
    Aus.senden(Jetprotokoll::Ende, gelesen || halt ? Werte{} : Werte{fehler});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: paukwerk-jet DATEI\n");
        return 2;
    }
    // The library prints some of its warnings to standard output: the frames get a channel of
    // their own, and standard output goes where the other warnings go.
    const int kanal = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // Fewer, larger writes for a table of many rows.
    ::fcntl(kanal, F_SETPIPE_SZ, 1 << 20);
    Ausgabe aus(kanal);
    QString fehler;
    const auto quelle = MdbQuelle::Öffnen(QFile::decodeName(argv[1]), &fehler);
    if (!quelle) {
        aus.senden(Jetprotokoll::Fehler, {fehler});
        aus.leeren();
        return 1;
    }
    quelle->TexteAlsUtf8();
    aus.senden(Jetprotokoll::Antwort, {});
    aus.leeren();

    Eingabe ein;
    char art;
    Werte frage;
    while (ein.nächste(&art, &frage)) {
        const QString tabelle = frage.empty() ? QString() : frage[0].toString();
        switch (art) {
        case Jetprotokoll::Spalten: {
            Werte namen;
            for (const QString& name : quelle->Spalten(tabelle))
                namen.emplace_back(name);
            aus.senden(Jetprotokoll::Antwort, namen);
            break;
        }
        case Jetprotokoll::Anzahl:
            aus.senden(Jetprotokoll::Antwort, {qlonglong(quelle->Anzahl(tabelle))});
            break;
        case Jetprotokoll::Zeilen:
            zeilenSenden(*quelle, frage, ein, aus);
            break;
        case Jetprotokoll::Halt:
            // Came after the last row; nothing to stop.
            break;
        default:
            return 2;
        }
        aus.leeren();
    }
    return 0;
}
