/*
 * Keeps Tab and Shift+Tab among the panel's own controls: from a focused descendant, the focus
 * chain is walked to the next visible, enabled descendant that takes Tab focus.
 */
#include "widgets/OverlayPanel.h"

#include <QApplication>

namespace widgets {

namespace {
bool takesTabFocus(const QWidget* w)
{
    return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}
}  // namespace

bool OverlayPanel::focusNextPrevChild(bool next)
{
    QWidget* start = QApplication::focusWidget();
    // Focus that is not inside the panel moves as QFrame would move it.
    if (!start || !isAncestorOf(start))
        return QFrame::focusNextPrevChild(next);
    for (QWidget* w = start;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return true;  // nothing else to go to: the focus stays
        if (isAncestorOf(w) && takesTabFocus(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

}  // namespace widgets
