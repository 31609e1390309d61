#include "base/Win1252.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// Lookup tables built once from Qt's own converter: decoding is one table read
// per byte and encoding one per character, with no temporary buffers, which
// matters when a select brings hundreds of thousands of text values.
struct Cp1252 {
    char16_t toUnicode[256];
    quint8 fromUnicode[65536];  // 0: not encodable (U+0000 is handled apart)

    Cp1252()
    {
        // Used only if this Qt build has no windows-1252 converter.
        static const char16_t high[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        std::memset(fromUnicode, 0, sizeof fromUnicode);
        QStringDecoder probe("windows-1252");
        for (int b = 0; b < 256; ++b) {
            char16_t u = char16_t(b);
            if (b >= 0x80 && b < 0xA0)
                u = high[b - 0x80];
            if (probe.isValid()) {
                QStringDecoder dec("windows-1252");
                const char c = char(b);
                const QString s = dec.decode(QByteArrayView(&c, 1));
                // The five bytes 1252 leaves undefined come through as the C1
                // control of the same number, as Windows itself maps them, so
                // any stored byte survives a round trip.
                if (!dec.hasError() && s.size() == 1 && s.at(0) != QChar::ReplacementCharacter)
                    u = s.at(0).unicode();
                else
                    u = char16_t(b);
            }
            toUnicode[b] = u;
            fromUnicode[u] = quint8(b);
        }
    }
};

const Cp1252& cp1252()
{
    static const Cp1252 table;
    return table;
}

}  // namespace

namespace win1252 {

QString decode(const char* p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    QChar* d = s.data();
    const char16_t* t = cp1252().toUnicode;
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(t[quint8(p[i])]);
    return s;
}

int compare(QStringView a, QStringView b)
{
    const quint8* t = cp1252().fromUnicode;
    auto key = [t](char16_t u) -> int {
        const quint8 b = t[u];
        return (b != 0 || u == 0) ? int(b) : 256 + int(u);
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x != y) {
            const int kx = key(x), ky = key(y);
            if (kx != ky)
                return kx < ky ? -1 : 1;
        }
    }
    // The longer text goes on against blanks.
    const QStringView rest = a.size() > n ? a.mid(n) : b.mid(n);
    const int sign = a.size() > n ? 1 : -1;
    for (QChar c : rest) {
        const int k = key(c.unicode());
        if (k != ' ')
            return k < ' ' ? -sign : sign;
    }
    return 0;
}

}  // namespace win1252

namespace win1252 {

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool fits(QStringView text)
{
    const quint8* t = cp1252().fromUnicode;
    for (QChar c : text)
        if (t[c.unicode()] == 0 && c.unicode() != 0)
            return false;
    return true;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    const quint8* t = cp1252().fromUnicode;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const quint8 b = t[u];
        if (b == 0 && u != 0)
            return std::nullopt;
        d[i] = char(b);
    }
    return out;
}

QStringList unencodable(QStringView text)
{
    QStringList bad;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        QString one(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            one = text.mid(i, 2).toString();
            ++i;
        }
        if (cp < 0x10000 && (cp == 0 || cp1252().fromUnicode[cp] != 0))
            continue;
        if (!bad.contains(one))
            bad.append(one);
    }
    return bad;
}

}  // namespace win1252
