#include "widgets/DBEdit.h"

#include "base/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), FieldEntry(this)
{
    setValidator(new widgets::Text1252Validator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { noteTextChange(); });
    // Changes that bypass the keyboard (context-menu paste, drops) still
    // need an editable row.
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        try {
            ok = m_link->beginEdit();
        } catch (const std::exception& e) {
            Messages::current().error(widgets::errorText(e));
        }
        if (!ok) {
            widgets::refuseKey();
            refreshFromField();
        }
    });
}

DBEdit::~DBEdit() = default;

void DBEdit::setMaxLength(int length)
{
    m_explicitMaxLength = length;
    QLineEdit::setMaxLength(length);
}

void DBEdit::applyMaxLength()
{
    if (m_explicitMaxLength >= 0)
        return;
    const int length = m_link->textLimit();
    if (maxLength() != length)
        QLineEdit::setMaxLength(length);
}

void DBEdit::refreshFromField()
{
    if (!m_link->isBound())
        return;
    m_refreshing = true;
    applyMaxLength();
    QString text;
    if (m_link->hasRow()) {
        if (m_inside)
            text = widgets::editText(*m_link->fieldDef(), m_link->value());
        else
            text = dataset()->displayText(dataField());
    }
    if (text != this->text())
        setText(text);
    m_dirty = false;
    m_refreshing = false;
}

QString DBEdit::typedForm(const FieldDef& def, const QVariant& value) const
{
    return widgets::editText(def, value);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    // The editable text must be in place before the base class selects it
    // and before the screen's enter handler sees it.
    const bool entering = !m_inside;
    if (entering) {
        m_inside = true;
        if (!m_dirty)
            refreshFromField();
    }
    QLineEdit::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    leaveOnFocusOut(e);
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    if (hookTakes(e) || (!isReadOnly() && refuseEditingKey(e)))
        return;
    QLineEdit::keyPressEvent(e);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!isReadOnly() && !e->commitString().isEmpty()) {
        if (!fb::fitsIn1252(e->commitString()) || !m_link->beginEdit()) {
            widgets::refuseKey();
            e->setCommitString(QString());
        }
    }
    QLineEdit::inputMethodEvent(e);
}
