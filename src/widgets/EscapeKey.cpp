/*
 * Clicks the Esc button only if enabled and visible within window.
 */
#include "widgets/EscapeKey.h"

bool EscapeKey::press(const QWidget* window)
{
    if (!m_button || !m_button->isEnabled() || m_button->isHidden() || !m_button->isVisibleTo(window))
        return false;
    m_button->click();
    return true;
}
