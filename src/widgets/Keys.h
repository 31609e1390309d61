#pragma once
// Key tests the screens share.
#include <QKeyEvent>

namespace widgets {

// Enter on the main keyboard or on the keypad: the suite treats both alike.
inline bool isEnterKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace widgets
