#include "base/Decimal.h"

#include <QLocale>
#include <QMetaType>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// 10^0 .. 10^18: every power that fits a qint64. Scales beyond 18 cannot hold
// a single unit in 64 bits and are refused.
constexpr qint64 kPow10[19] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};

qint64 pow10(int n)
{
    if (n < 0 || n > 18)
        throw std::out_of_range("Decimal: escala fora do intervalo 0..18");
    return kPow10[n];
}

// units * 10^n, refusing overflow.
qint64 scaleUp(qint64 units, int n)
{
    const qint64 f = pow10(n);
    if (units > std::numeric_limits<qint64>::max() / f || units < std::numeric_limits<qint64>::min() / f)
        throw std::overflow_error("Decimal: valor fora do intervalo");
    return units * f;
}

// units / 10^n rounded half away from zero.
qint64 scaleDown(qint64 units, int n)
{
    const qint64 f = pow10(n);
    const qint64 q = units / f;
    const qint64 r = units % f;  // same sign as units
    if (r >= 0 ? r * 2 >= f : -r * 2 >= f)  // r*2 cannot overflow: |r| < f <= 10^18
        return units < 0 ? q - 1 : q + 1;
    return q;
}

struct Registrar {
    Registrar()
    {
        // Lets QVariant::toString()/toDouble() work on a Decimal held in a
        // QVariant, as the screens read values generically.
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    }
};
const Registrar registrar;

}  // namespace

Decimal Decimal::fromDouble(double v, int scale)
{
    if (!std::isfinite(v))
        throw std::overflow_error("Decimal: valor não numérico");
    // The shortest text that reads back as v is what the user meant
    // (1.005 is 1.005, not 1.00499999999999989...); round that text.
    const QString text = QString::number(v, 'f', QLocale::FloatingPointShortest);
    std::optional<Decimal> d = parse(text);
    // A small value's shortest text can hold more digits than 64 bits carry
    // (0.00015 is 0.00015000000000000001): two places past the wanted scale
    // are enough to round it.
    if (!d)
        d = parse(QString::number(v, 'f', scale + 2));
    if (!d)
        throw std::overflow_error("Decimal: valor fora do intervalo");
    return d->rescaled(scale);
}

std::optional<Decimal> Decimal::parse(QStringView text, QChar decimalPoint)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    quint64 magnitude = 0;
    int scale = 0;
    int digits = 0;
    bool seenPoint = false;
    // Large enough for -9223372036854775808 exactly.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == decimalPoint && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const unsigned digit = c.unicode() - '0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
        ++digits;
        if (seenPoint)
            ++scale;
    }
    if (digits == 0 || scale > 18)
        return std::nullopt;
    const qint64 units = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return Decimal(units, scale);
}

double Decimal::toDouble() const
{
    if (m_scale <= 0)
        return double(m_units);
    // Split so that integral values keep full precision.
    const qint64 f = pow10(m_scale);
    return double(m_units / f) + double(m_units % f) / double(f);
}

QString Decimal::toString() const
{
    const bool negative = m_units < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    char buf[48];
    int pos = sizeof buf;
    int written = 0;
    do {
        if (m_scale > 0 && written == m_scale)
            buf[--pos] = '.';
        buf[--pos] = char('0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    } while (magnitude != 0 || written <= m_scale);
    if (negative)
        buf[--pos] = '-';
    return QString::fromLatin1(buf + pos, int(sizeof buf) - pos);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(scaleUp(m_units, scale - m_scale), scale);
    return Decimal(scaleDown(m_units, m_scale - scale), scale);
}

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    if (a.m_scale == b.m_scale)
        return a.m_units < b.m_units ? -1 : (a.m_units > b.m_units ? 1 : 0);
    // Integral parts truncated toward zero order the values unless equal;
    // then the fractions, brought to the larger scale, decide. No step can
    // overflow, whatever the two scales.
    const qint64 fa = pow10(a.m_scale), fb = pow10(b.m_scale);
    const qint64 ia = a.m_units / fa, ib = b.m_units / fb;
    if (ia != ib)
        return ia < ib ? -1 : 1;
    qint64 ra = a.m_units % fa, rb = b.m_units % fb;
    if (a.m_scale < b.m_scale)
        ra *= pow10(b.m_scale - a.m_scale);
    else
        rb *= pow10(a.m_scale - b.m_scale);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}
