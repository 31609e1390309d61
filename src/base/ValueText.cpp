/*
 * Turns typed text into an int, double, Decimal, QDate or QDateTime by the locale rules of the
 * header, and picks the numeric date format a control offers so that what it shows reads back.
 * ReadValueText trims the text and dispatches on the ValueShape kind. Numbers pass through
 * splitNumber, which strips sign and separators into plain whole and fraction digits; readNumber
 * then rebuilds them in a locale-free form, converts and range-checks. Dates pass through
 * readDate, which maps the locale's short format to field positions through dateOrder. A failure
 * comes back as a ValueReading with an invalid value and a message for the user.
 */
#include "base/ValueText.h"

#include "base/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

QString notANumber(const QString& text)
{
    return QStringLiteral("'%1' não é um valor numérico válido").arg(text);
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(text);
}

QString outOfRange(const QString& text)
{
    return QStringLiteral("O valor %1 está fora da faixa permitida para o campo.").arg(text);
}

// An empty view counts as all digits, so callers test emptiness themselves (splitNumber after
// joining the parts, readDate for each part).
bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A number split by the rule of the header: sign, whole digits and fraction
// digits, without separators. False when the text breaks the rule.
struct NumberParts {
    bool negative = false;
    QString whole, fraction;
    bool hasPoint = false;
};

// Works on the trimmed text. In pt_BR (point ",", group ".") "-1.234,56" gives negative, whole
// "1234", fraction "56". "1.500" and "1.5" both split into two groups with no point and are
// refused. ",5" gives an empty whole part and fraction "5", which readNumber turns into 0.5. out
// is filled as it goes, so its fields mean nothing when false is returned.
bool splitNumber(const QString& s, const QLocale& locale, NumberParts* out)
{
    QStringView rest(s);
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    if (rest.startsWith(QLatin1Char('-')) || (!minus.isEmpty() && rest.startsWith(minus))) {
        out->negative = true;
        // Skips one character for the ASCII sign, or the locale's sign length when only that
        // matched.
        rest = rest.mid(rest.startsWith(QLatin1Char('-')) ? 1 : minus.size());
    } else if (rest.startsWith(QLatin1Char('+')) || (!plus.isEmpty() && rest.startsWith(plus))) {
        rest = rest.mid(rest.startsWith(QLatin1Char('+')) ? 1 : plus.size());
    }
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();

    QStringView whole = rest;
    QStringView fraction;
    const qsizetype at = rest.indexOf(point);
    if (at >= 0) {
        out->hasPoint = true;
        whole = rest.left(at);
        fraction = rest.mid(at + point.size());
        if (!allDigits(fraction))
            return false;  // a second separator, a group inside the fraction, a letter
    }

    QString digits;
    if (!group.isEmpty() && whole.contains(group)) {
        const QList<QStringView> groups = whole.split(group);
        // One group separator alone could be the other convention's decimal point.
        if (groups.size() == 2 && !out->hasPoint)
            return false;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QStringView g = groups[i];
            // The first group takes 1 to 3 digits and every later one exactly 3: "12.345.678"
            // passes, while "1234.567" and "1.23.456" fail.
            const bool sized = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
            if (!sized || !allDigits(g))
                return false;
            digits += g;
        }
    } else {
        if (!allDigits(whole))
            return false;
        digits = whole.toString();
    }
    // Refuses a lone sign or a lone decimal separator, where nothing numeric is left.
    if (digits.isEmpty() && fraction.isEmpty())
        return false;
    out->whole = digits;
    out->fraction = fraction.toString();
    return true;
}

ValueReading fail(const QString& message)
{
    return ValueReading{QVariant(), message};
}

// text is the user's untrimmed text, used in messages; s is the trimmed text that is read.
// Out-of-range messages quote s.
ValueReading readNumber(const QString& text, const QString& s, const ValueShape& shape, const QLocale& locale)
{
    NumberParts parts;
    const bool integer = shape.kind == ValueKind::Integer;
    if (!splitNumber(s, locale, &parts) || (integer && parts.hasPoint))
        return fail(integer ? notAnInteger(text) : notANumber(text));

    QString whole = parts.whole;
    // Leading zeros go but one digit always stays: "007" becomes "7", "000" becomes "0", and an
    // empty whole (",5") becomes "0".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString sign = parts.negative ? QStringLiteral("-") : QString();

    switch (shape.kind) {
    case ValueKind::Integer: {
        bool ok = false;
        // toLongLong fails beyond the qlonglong range, so a very long digit string is reported as
        // out of range, like any value outside int.
        const qlonglong n = (sign + whole).toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return fail(outOfRange(s));
        return ValueReading{int(n), {}};
    }
    case ValueKind::Double: {
        bool ok = false;
        const QString canonical = sign + whole + QLatin1Char('.') + (parts.fraction.isEmpty() ? QStringLiteral("0") : parts.fraction);
        const double d = canonical.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return fail(outOfRange(s));
        return ValueReading{d, {}};
    }
    case ValueKind::Decimal: {
        // Rounding half away from zero to the scale depends only on the first
        // digit after it: the rest can go before the number is built.
        const int scale = std::max(shape.scale, 0);
        // With scale 2, "1,23456" keeps "234", builds "1.234" and rescales to 1.23; "1,235"
        // rescales to 1.24. The cap of 18 keeps the text within what a Decimal can hold.
        QString fraction = parts.fraction;
        if (fraction.size() > std::min(scale + 1, 18))
            fraction.truncate(std::min(scale + 1, 18));
        const QString canonical = fraction.isEmpty() ? sign + whole : sign + whole + QLatin1Char('.') + fraction;
        const std::optional<Decimal> d = Decimal::parse(canonical);
        if (!d)
            return fail(outOfRange(s));
        Decimal value;
        try {
            value = d->rescaled(scale);
        } catch (const std::overflow_error&) {
            return fail(outOfRange(s));
        }
        // The value's units must stay below 10 to the precision: precision 5 gives limit 100000,
        // so at scale 2 the largest accepted value is 999.99.
        if (shape.precision > 0 && shape.precision <= 18) {
            qint64 limit = 1;
            for (int i = 0; i < shape.precision; ++i)
                limit *= 10;
            if (value.units() >= limit || value.units() <= -limit)
                return fail(outOfRange(s));
        }
        return ValueReading{QVariant::fromValue(value), {}};
    }
    default:
        return fail(notANumber(text));
    }
}

// Positions of day, month and year in the locale's short date format.
struct DateOrder {
    int day = 0, month = 1, year = 2;
};

// rank counts the letters that come before a position. "dd/MM/yyyy" gives day 0, month 1, year 2;
// "M/d/yy" gives month 0, day 1, year 2. A format lacking one of the letters falls back to day,
// month, year.
DateOrder dateOrder(const QLocale& locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(QLatin1Char('d'));
    const qsizetype m = f.indexOf(QLatin1Char('M'));
    const qsizetype y = f.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return {};
    auto rank = [&](qsizetype p) { return int(p > d) + int(p > m) + int(p > y); };
    return {rank(d), rank(m), rank(y)};
}

// The separator is the first '/', '-' or '.' found, and the text must split on it into exactly
// three groups of 1 to 4 digits. An impossible day or month gives an invalid QDate, which the
// caller reports.
QDate readDate(const QString& s, const QLocale& locale)
{
    static const QString separators = QStringLiteral("/-.");
    QChar sep;
    for (QChar c : s) {
        if (separators.contains(c)) {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return {};
    const QStringList parts = s.split(sep);
    if (parts.size() != 3)
        return {};
    for (const QString& p : parts)
        if (p.isEmpty() || p.size() > 4 || !allDigits(p))
            return {};
    // Year first, four digits: yyyy-MM-dd.
    if (parts[0].size() == 4)
        return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // Outside the yyyy-MM-dd form, day and month may have one or two digits and the year two or
    // four; anything else is refused rather than guessed.
    const DateOrder o = dateOrder(locale);
    const QString& dayText = parts[o.day];
    const QString& monthText = parts[o.month];
    const QString& yearText = parts[o.year];
    if (dayText.size() > 2 || monthText.size() > 2 || (yearText.size() != 2 && yearText.size() != 4))
        return {};
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, monthText.toInt(), dayText.toInt());
}

// The formats are tried from shortest to longest, and the first valid reading wins; "h" takes a
// one- or two-digit hour.
QTime readTime(const QString& s)
{
    for (const char* f : {"h:mm", "h:mm:ss", "h:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

}  // namespace

// A blank text returns a default ValueReading: an invalid value with an empty error, so ok() is
// true and the result is NULL.
ValueReading ReadValueText(const QString& text, const ValueShape& shape, const QLocale& locale)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    switch (shape.kind) {
    case ValueKind::Integer:
    case ValueKind::Double:
    case ValueKind::Decimal:
        return readNumber(text, s, shape, locale);
    case ValueKind::Date: {
        const QDate d = readDate(s, locale);
        if (!d.isValid())
            return fail(QStringLiteral("'%1' não é uma data válida").arg(text));
        return ValueReading{d, {}};
    }
    case ValueKind::Timestamp: {
        QString datePart = s, timePart;
        // Splits at the first space or 'T'. Because s is trimmed, a split at 0 can only be a
        // leading 'T', which then fails as a date.
        const qsizetype split = s.indexOf(QRegularExpression(QStringLiteral("[ T]")));
        if (split > 0) {
            datePart = s.left(split);
            timePart = s.mid(split + 1).trimmed();
        }
        const QDate d = readDate(datePart, locale);
        // A date with no time part becomes midnight of that day.
        const QTime t = timePart.isEmpty() ? QTime(0, 0) : readTime(timePart);
        if (!d.isValid() || !t.isValid())
            return fail(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
        return ValueReading{QDateTime(d, t), {}};
    }
    }
    return fail(notANumber(text));
}

// A format is usable only when it is built from d, M, y and the three separators, with at most two
// d and two M. A format with month names is rebuilt in the locale's order as dd/MM/yyyy with '/'
// separators; a usable "dd/MM/yy" becomes "dd/MM/yyyy".
QString DateEditFormat(const QLocale& locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Only a numeric format can be typed back; month names are not.
    static const QString numeric = QStringLiteral("dMy/-.");
    bool usable = f.count(QLatin1Char('M')) <= 2 && f.count(QLatin1Char('d')) <= 2;
    for (QChar c : f)
        usable = usable && numeric.contains(c);
    if (!usable) {
        const DateOrder o = dateOrder(locale);
        QStringList parts(3);
        parts[o.day] = QStringLiteral("dd");
        parts[o.month] = QStringLiteral("MM");
        parts[o.year] = QStringLiteral("yyyy");
        return parts.join(QLatin1Char('/'));
    }
    // Two-digit years cannot be shown back without guessing the century.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}
