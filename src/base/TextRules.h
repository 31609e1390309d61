#pragma once
// Text rules that keep product descriptions and register names in the one
// form the suite's exact-match look-ups expect.
//
// Texts are Windows-1252 in the database; here they are QStrings whose
// accented letters are the Latin-1 code points (the same numbers as their
// Windows-1252 codes). Case changes touch only the letters A-Z and a-z:
// every other character, accented letters included, keeps its case.
#include <QString>

// Only 'a'..'z' become capitals.
QString UpperAZ(const QString& text);
// Only 'A'..'Z' become small letters.
QString LowerAZ(const QString& text);

// Accented a, c, e, i, n, o, u (capital or small) become the small plain
// letter; everything else, including È, Ì, Ò, Ù, Ë, Ï, Ö, is kept.
QString RemoveAccents(const QString& text);

// Product description: small letters, first letter capital, the letter
// after "Vitamina " capital, accents removed.
QString NormaliseDescription(const QString& text);

// Register name (manufacturer, scientific name, price group, family): each
// word capitalised, Portuguese particles in small letters and dropped from
// the middle, company suffixes written "S/A".
QString CapitaliseName(const QString& text);
