#pragma once
// The suite's transform of user names and passwords, and the access rights
// read from a user's ACESSO text. Shared with the suite's user
// administration: the stored values must come out byte for byte the same.
#include <QString>

// Encodes a (already upper-cased) name or password into the letters A..P,
// two per character. The suite's counters are 8 bits wide, so only the
// first (length mod 32) characters take part: 32 characters give "".
// A character that Windows-1252 cannot hold cannot be stored by the suite
// either: the result is "" and *ok is false. *ok is true otherwise.
QString EncodeCredential(const QString& text, bool* ok = nullptr);

// True when the character of `access` at 1-based `position` has the
// Windows-1252 code of the first character of `upperName` plus `offset`,
// modulo 256. A position beyond the end, an empty name or characters outside
// Windows-1252 grant nothing.
bool AccessRightGranted(const QString& access, const QString& upperName, int position, int offset);

// The two rights this program reads.
inline constexpr int kUseSystemPosition = 2;
inline constexpr int kUseSystemOffset = 3;
inline constexpr int kPriceEditingPosition = 24;
inline constexpr int kPriceEditingOffset = 25;
