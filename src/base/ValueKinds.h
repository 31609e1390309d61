#pragma once
// What kind of number a QVariant holds, as the Firebird layer (binding
// parameters) and the working copies (comparing and converting values) both
// need to tell it.
#include <QMetaType>

namespace valuekind {

// Every integer type, bool and the char types included.
inline bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

inline bool isFloating(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

}  // namespace valuekind
