#pragma once
// The window's Esc button: the suite's screens name one button that the Esc
// key presses when no control took the key. Screens change it as panels come
// and go; the window asks it when an Esc reaches it.
#include <QPointer>
#include <QPushButton>

class EscapeKey {
public:
    // The button Esc presses (none: nullptr).
    void setButton(QPushButton* button) { m_button = button; }
    QPushButton* button() const { return m_button; }

    // Presses the button when it could take the focus (enabled and shown
    // within window); true when it was pressed.
    bool press(const QWidget* window);

private:
    QPointer<QPushButton> m_button;
};
