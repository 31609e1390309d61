#pragma once
// Windows-1252 helpers shared by the Firebird layer and the working copies.
#include <QString>
#include <QStringView>

namespace fbtext {

// Decodes n Windows-1252 bytes without intermediate buffers.
QString decode(const char* bytes, qsizetype n);

// Orders two texts as a WIN1252 column with its default (binary) collation
// does: by Windows-1252 byte value, the shorter text padded with blanks.
// Characters that 1252 cannot hold sort after every byte, by code unit.
int compare(QStringView a, QStringView b);

}  // namespace fbtext
