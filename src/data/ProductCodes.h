#pragma once
// Product codes: the next one after the highest in COMPONEN, and the small
// helper used when numbers are written into SQL text.
#include <QString>
#include <QVariant>

// The highest product code, split into its number and its two-character
// prefix ("" for codes that are a plain number).
struct HighestCode {
    bool ok = false;
    qint64 number = 0;
    QString prefix;
    bool found = false;  // there was a highest code at all
    QString text;        // that code as read, for telling the user
};

// Reads UltCod of "select Max(CODIGO) as UltCod from Componen". A code that
// is a whole number gives that number with no prefix; otherwise its first
// two characters are the prefix and the rest must be a whole number. Whole
// number here means decimal digits only (no sign, no blanks), at most 18 of
// them. Anything else (NULL from an empty table, "ABC", "12AB", "AB") is not
// ok: no next code can be formed from it.
HighestCode ParseHighestProductCode(const QVariant& ultCod);

// n with at least 6 digits when there is no prefix ("000124"), else the
// prefix and at least 4 digits ("AB0124"); longer numbers are not cut.
QString FormatProductCode(qint64 n, const QString& prefix);

// The code after `highest`; "" when `highest` is not ok.
QString NextProductCode(const HighestCode& highest);

// Every "," replaced by ".".
QString CommaToPoint(const QString& text);
