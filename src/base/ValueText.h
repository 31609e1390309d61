#pragma once
// Reading a number or a date from text: what a user types into a control and
// what a working copy is given as text go through this one reader, so a text
// is never read two ways.
//
// Numbers follow the locale:
// - blanks around the text are ignored; a blank text is NULL;
// - an optional leading sign, then digits;
// - the locale's decimal separator is the only decimal separator, at most
//   once (Integer: not at all);
// - the locale's group separator only in the whole part and only between
//   correct groups (1 to 3 digits, then groups of exactly 3): "1.234,56" and
//   "1.234.567" in Brazil;
// - a single group separator with no decimal separator ("1.500" in Brazil) is
//   refused: someone used to the other convention types it for 1,5, and
//   reading it as 1500 would multiply the value by a thousand without a word;
// - anything else (letters, exponents, "1.5" in Brazil, "1,234.5" there) is
//   refused, never guessed.
// A Decimal is rounded half away from zero to its scale, then checked against
// its precision.
//
// Dates take day, month and year in the locale's order, separated by '/', '-'
// or '.'; a two-digit year 00-49 is 20xx and 50-99 is 19xx; yyyy-MM-dd is
// always understood. A timestamp is a date, optionally followed by hh:mm,
// hh:mm:ss or hh:mm:ss.zzz.
//
// Program code should hand numbers over as values (int, double, Decimal),
// not as text: a text is read as a user's.
#include <QLocale>
#include <QString>
#include <QVariant>

enum class ValueKind { Integer, Double, Decimal, Date, Timestamp };

struct ValueShape {
    ValueKind kind = ValueKind::Double;
    int precision = 0;  // Decimal: digits in all; 0 or above 18: no limit of its own
    int scale = 0;      // Decimal: digits after the point
};

// The value read from a text, or the message telling the user why there is
// none. A blank text reads as NULL (an invalid QVariant).
struct ValueReading {
    QVariant value;  // int, double, Decimal, QDate or QDateTime
    QString error;   // empty when the text was read
    bool ok() const { return error.isEmpty(); }
};

ValueReading ReadValueText(const QString& text, const ValueShape& shape, const QLocale& locale = QLocale());

// The date format a control shows for typing in this locale: numeric, in the
// locale's order, with four-digit years, so ReadValueText reads it back.
QString DateEditFormat(const QLocale& locale = QLocale());
