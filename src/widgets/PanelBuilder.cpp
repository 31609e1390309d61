/*
 * Builds the pieces the panel views place by hand: each helper creates a widget under the given
 * parent, sets its objectName from a Latin-1 name and gives it a fixed geometry, with no layout
 * manager involved. Labels get plain-text format, so a caption's angle brackets show as typed.
 * captionAbove takes its label's place from the control's current geometry and parent, so the
 * control must already be placed.
 */
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

MaskedLineEdit::MaskedLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Password echo keeps text() as typed; the style sheet swaps the platform's
    // bullet for the "#" that the suite has always shown.
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
}

namespace panelui {

void stylePanel(QFrame* f, const char* name, const QRect& geometry, bool hidden)
{
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setLineWidth(2);
    // A panel covers the product screen beneath it.
    f->setAutoFillBackground(true);
    f->setGeometry(geometry);
    if (hidden)
        f->hide();
}

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool hidden)
{
    auto* f = new QFrame(parent);
    stylePanel(f, name, geometry, hidden);
    return f;
}

QLabel* titleStrip(QFrame* panel, const char* name, const QString& text, int height)
{
    // Inset by the frame's border on every side so the strip covers the interior but not the
    // raised edge; the width is read from the panel at call time, so the panel needs its geometry
    // first.
    const int inset = panel->frameWidth();
    auto* l = new QLabel(panel);
    l->setObjectName(QString::fromLatin1(name));
    // Captions such as "tecle <ENTER>" are text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    l->setGeometry(inset, inset, panel->width() - 2 * inset, height);
    return l;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
              int height)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    if (width < 0)
        width = l->sizeHint().width();
    l->setGeometry(x, y, width, height);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QLabel* captionAbove(QWidget* control, const char* labelName, const QString& text)
{
    auto* l = new QLabel(control->parentWidget());
    l->setObjectName(QString::fromLatin1(labelName));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    const QRect g = control->geometry();
    // The label sits 17 pixels above the control and is 16 high: a control at y=100 gets a label
    // covering y=83 to 98, one pixel clear of it, and at least as wide as the control.
    l->setGeometry(g.x(), g.y() - 17, std::max(g.width(), l->sizeHint().width()), 16);
    l->setBuddy(control);
    return l;
}

}  // namespace panelui
