#pragma once
// Small builders shared by the panel views: every panel of the suite's screens
// is a raised frame with a navy title strip, plain-text labels, buttons and
// data-aware controls placed at fixed positions and named as the suite names
// them (objectName), so that each view is only a list of placements.
#include <QFrame>
#include <QLineEdit>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

// A line edit that keeps the real text and shows every character as "#",
// as the suite's password fields always have.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedLineEdit(QWidget* parent = nullptr);
};

namespace panelui {

// Gives a frame the look of a panel: raised, painting its own background (it
// covers the screen beneath it), named and placed; hidden unless told.
void stylePanel(QFrame* frame, const char* name, const QRect& geometry, bool hidden = true);
// A new panel frame styled as above.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool hidden = true);
// A title strip across the top of a panel: white bold text on navy.
QLabel* titleStrip(QFrame* panel, const char* name, const QString& text, int height = 24);
// A label; a width of -1 takes the text's own width.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int width = -1,
              int height = 17);
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// Puts a caption label above a control and makes the control its buddy.
QLabel* captionAbove(QWidget* control, const char* labelName, const QString& text);
template <class T>
T* control(QWidget* parent, const char* name, const QRect& geometry)
{
    T* t = new T(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(geometry);
    return t;
}

}  // namespace panelui
