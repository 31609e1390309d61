#pragma once
// The one Windows-1252 codec of the program: the suite's data, its text files
// and its credentials are all single-byte 1252. Built once from Qt's own
// converter (with a built-in table when a Qt build lacks it), so every
// conversion agrees, byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace win1252 {

// Decodes n Windows-1252 bytes without intermediate buffers. Every byte
// decodes (the five bytes 1252 leaves undefined come through as the C1
// control of the same number), so stored bytes survive a round trip.
QString decode(const char* bytes, qsizetype n);
QString decode(const QByteArray& bytes);

// The bytes of text, or nothing when a character has no 1252 byte: never a
// silent '?'.
std::optional<QByteArray> encode(QStringView text);
bool fits(QStringView text);
// The characters of text that 1252 cannot hold, each once, in order.
QStringList unencodable(QStringView text);

// Orders two texts as a WIN1252 column with its default (binary) collation
// does: by Windows-1252 byte value, the shorter text padded with blanks.
// Characters that 1252 cannot hold sort after every byte, by code unit.
int compare(QStringView a, QStringView b);

}  // namespace win1252
