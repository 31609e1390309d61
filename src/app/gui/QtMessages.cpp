/*
 * Implements the Messages interface with modal QMessageBox dialogs. Every public method passes its
 * icon, caption, buttons and its default and escape buttons to one helper, which shows the box and
 * returns the button pressed. The yes/no and OK/cancel forms compare that result with their
 * affirmative button to give a bool.
 */
#include "app/gui/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString applicationCaption()
{
    // Caption used by the methods that take no caption of their own.
    return QGuiApplication::applicationDisplayName();
}

// Texts are shown exactly as given: a product name with "<" must not turn
// into markup.
int run(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
        QMessageBox::StandardButton escapeButton)
{
    // With no parent set, the box is parented to the active window; if there is none either, it
    // has no parent.
    QMessageBox box(icon, caption, text, buttons, parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // Pressing Esc, or closing the box by its title bar, yields this button.
    box.setEscapeButton(escapeButton);
    // Only Yes, No and Cancel get Portuguese texts; OK keeps the text Qt gives it.
    for (QAbstractButton* b : box.buttons()) {
        switch (box.standardButton(b)) {
        case QMessageBox::Yes: b->setText(QStringLiteral("&Sim")); break;
        case QMessageBox::No: b->setText(QStringLiteral("&Não")); break;
        case QMessageBox::Cancel: b->setText(QStringLiteral("Cancelar")); break;
        default: break;
        }
    }
    return box.exec();
}

}  // namespace

void QtMessages::information(const QString& text)
{
    run(m_parent, QMessageBox::Information, applicationCaption(), text, QMessageBox::Ok,
        QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessages::warning(const QString& caption, const QString& text)
{
    run(m_parent, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok,
        QMessageBox::Ok);
}

void QtMessages::error(const QString& text)
{
    run(m_parent, QMessageBox::Critical, applicationCaption(), text, QMessageBox::Ok,
        QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessages::yesNo(const QString& text, bool defaultYes)
{
    // Esc answers No, so dismissing the box returns false whatever defaultYes says.
    return run(m_parent, QMessageBox::Question, applicationCaption(), text,
               QMessageBox::Yes | QMessageBox::No, defaultYes ? QMessageBox::Yes : QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}

bool QtMessages::question(const QString& caption, const QString& text, bool defaultYes)
{
    return run(m_parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool QtMessages::okCancel(const QString& text)
{
    // OK is the default; Esc gives Cancel and so false.
    return run(m_parent, QMessageBox::Question, applicationCaption(), text,
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel)
        == QMessageBox::Ok;
}
