#pragma once
// Exact fixed-point number as the database stores NUMERIC/DECIMAL columns:
// value = units / 10^scale. Prices and balances must never pass through a
// binary double on their way between the database and the screen.
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}
    static Decimal fromInt(qint64 v) { return Decimal(v, 0); }
    // Rounds half away from zero to the given scale.
    static Decimal fromDouble(double v, int scale);
    // Parses "-1234.5678" style text; decimalPoint lets the locale's separator in.
    // Group separators are not accepted. Returns nullopt on anything else.
    static std::optional<Decimal> parse(QStringView text, QChar decimalPoint = QLatin1Char('.'));

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    double toDouble() const;
    // Canonical text with '.' and exactly scale() digits after it.
    QString toString() const;
    // Same value at another scale (rounded half away from zero when shrinking).
    Decimal rescaled(int scale) const;
    bool isZero() const { return m_units == 0; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return compare(a, b) <=> 0; }

private:
    static int compare(const Decimal& a, const Decimal& b);
    qint64 m_units = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
