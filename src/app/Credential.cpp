#include "app/Credential.h"

#include <QByteArray>
#include "base/Win1252.h"

namespace {

bool toWindows1252(const QString& text, QByteArray* bytes)
{
    const auto encoded = win1252::encode(text);
    if (encoded)
        *bytes = *encoded;
    return encoded.has_value();
}

} // namespace

QString EncodeCredential(const QString& text, bool* ok)
{
    QByteArray bytes;
    if (!toWindows1252(text, &bytes)) {
        if (ok)
            *ok = false;
        return QString();
    }
    if (ok)
        *ok = true;

    const int n = int(bytes.size() % 32);
    if (n == 0)
        return QString();

    // The bits of the n bytes, rotated left by three as one string: each new
    // byte takes the low five bits of its own byte and the high three of the
    // next one (the last wraps round to the first).
    QString result;
    result.reserve(2 * n);
    for (int i = n - 1; i >= 0; --i) {
        const auto current = quint8(bytes.at(i));
        const auto next = quint8(bytes.at((i + 1) % n));
        const quint8 byte = quint8((current << 3) | (next >> 5));
        result.append(QChar(u'A' + (byte >> 4)));
        result.append(QChar(u'A' + (byte & 0x0F)));
    }
    return result;
}

bool AccessRightGranted(const QString& access, const QString& upperName, int position, int offset)
{
    if (upperName.isEmpty() || position < 1 || position > access.size())
        return false;
    // Compare single characters: surrogate halves would not encode.
    QByteArray right, first;
    if (!toWindows1252(access.mid(position - 1, 1), &right) || right.size() != 1)
        return false;
    if (!toWindows1252(upperName.left(1), &first) || first.size() != 1)
        return false;
    const int wanted = ((quint8(first.at(0)) + offset) % 256 + 256) % 256;
    return quint8(right.at(0)) == wanted;
}
