/*
 * Encodes and decodes the frames of the pipe to the Jet reader. anhängen writes a whole frame
 * straight into the caller's buffer. lesen parses one frame from a buffer that may still be
 * filling, so a receiver can keep appending incoming bytes and call it at increasing offsets: 0
 * means wait for more bytes, and a positive result is the step to the next frame.
 */
#include "import/Jetprotokoll.h"

#include <QtEndian>
#include <cstring>

namespace Jetprotokoll {

namespace {

void zahl32(QByteArray& Puffer, quint32 Zahl) {
    char bytes[4];
    qToLittleEndian(Zahl, bytes);
    Puffer.append(bytes, 4);
}

void zahl64(QByteArray& Puffer, quint64 Zahl) {
    char bytes[8];
    qToLittleEndian(Zahl, bytes);
    Puffer.append(bytes, 8);
}

} // namespace

void anhängen(QByteArray& Puffer, char Art, const Werte& Werte) {
    Puffer.append(Art);
    // The length field is written as 0 first and filled in once the body's size is known; längeAn
    // is its offset. Example: kind 'S' with the text "ab" gives the body 'T', 2 in 4 bytes, 'a',
    // 'b', a length of 7 and 12 bytes in all, which is also what lesen returns for it.
    const qsizetype längeAn = Puffer.size();
    zahl32(Puffer, 0);
    for (const QVariant& w : Werte) {
        switch (w.typeId()) {
        case QMetaType::UnknownType:
            Puffer.append('N');
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        // A bool goes as the integer 0 or 1 and comes back from lesen as a qlonglong, not as a
        // bool.
        case QMetaType::Bool:
            Puffer.append('I');
            zahl64(Puffer, quint64(w.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            Puffer.append('D');
            const double d = w.toDouble();
            quint64 bits;
            // The double's bit pattern is copied with memcpy and sent unchanged, so it comes back
            // bit for bit.
            std::memcpy(&bits, &d, sizeof bits);
            zahl64(Puffer, bits);
            break;
        }
        default: {
            const QByteArray text =
                w.typeId() == QMetaType::QByteArray ? w.toByteArray() : w.toString().toUtf8();
            Puffer.append('T');
            zahl32(Puffer, quint32(text.size()));
            Puffer.append(text);
        }
        }
    }
    qToLittleEndian(quint32(Puffer.size() - längeAn - 4), Puffer.data() + längeAn);
}

qsizetype lesen(const QByteArray& Puffer, qsizetype Anfang, char* Art, Werte* Werte) {
    const qsizetype vorhanden = Puffer.size() - Anfang;
    if (vorhanden < 5)
        return 0;
    const char* p = Puffer.constData() + Anfang;
    const qsizetype länge = qFromLittleEndian<quint32>(p + 1);
    // This is checked before waiting for the rest of the body, so an impossible length is rejected
    // at once instead of waiting for up to 4 GB.
    if (länge > GrößterRahmen)
        return -1;
    if (vorhanden < 5 + länge)
        return 0;
    *Art = p[0];
    Werte->clear();
    const char* ende = p + 5 + länge;
    for (p += 5; p < ende;) {
        const char typ = *p++;
        const qsizetype rest = ende - p;
        if (typ == 'N') {
            Werte->emplace_back();
        } else if ((typ == 'I' || typ == 'D') && rest >= 8) {
            const quint64 bits = qFromLittleEndian<quint64>(p);
            p += 8;
            if (typ == 'I') {
                Werte->emplace_back(qlonglong(bits));
            } else {
                double d;
                std::memcpy(&d, &bits, sizeof d);
                Werte->emplace_back(d);
            }
        } else if (typ == 'T' && rest >= 4 && qFromLittleEndian<quint32>(p) <= quint64(rest - 4)) {
            const qsizetype n = qFromLittleEndian<quint32>(p);
            // Every text comes back as a QString, also one that was sent from a QByteArray.
            Werte->emplace_back(QString::fromUtf8(p + 4, n));
            p += 4 + n;
        } else {
            return -1;
        }
    }
    return 5 + länge;
}

} // namespace Jetprotokoll
