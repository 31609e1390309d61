#include "data/ProductCodes.h"

#include <algorithm>
#include <optional>

namespace {

// Digits only. A sign would make no sensible next code ("-5" -> "-00004"),
// and 18 digits always fit in 64 bits (the column holds 20 characters).
std::optional<qint64> wholeNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

HighestCode ParseHighestProductCode(const QVariant& ultCod)
{
    HighestCode result;
    if (ultCod.isNull() || !ultCod.isValid())
        return result;
    result.found = true;
    result.text = ultCod.toString();
    QString code = result.text;
    // A fixed-width column would hand the code back padded with blanks.
    while (code.endsWith(u' '))
        code.chop(1);

    const bool allDigits = !code.isEmpty()
        && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (allDigits) {
        // Too long a number is refused rather than read as a prefix of two
        // digits and the rest.
        if (const auto n = wholeNumber(code)) {
            result.ok = true;
            result.number = *n;
        }
        return result;
    }
    if (code.size() > 2) {
        if (const auto n = wholeNumber(QStringView(code).mid(2))) {
            result.ok = true;
            result.number = *n;
            result.prefix = code.left(2);
        }
    }
    return result;
}

QString FormatProductCode(qint64 n, const QString& prefix)
{
    const QString digits = QString::number(n);
    if (prefix.isEmpty())
        return digits.rightJustified(6, u'0');
    return prefix + digits.rightJustified(4, u'0');
}

QString NextProductCode(const HighestCode& highest)
{
    if (!highest.ok)
        return QString();
    return FormatProductCode(highest.number + 1, highest.prefix);
}

QString CommaToPoint(const QString& text)
{
    QString result = text;
    result.replace(u',', u'.');
    return result;
}
