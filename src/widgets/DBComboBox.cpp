/*
 * Binds a QComboBox to one field through FieldEntry. refreshFromField shows the field's value,
 * either as the matching item or, in an editable combo, as raw edit text. onActivated puts the row
 * into edit state, parses the chosen text and writes it to the field, then emits changed().
 * m_refreshing is held around every change the code makes itself, so that onActivated ignores any
 * activation those changes raise. setItems and setEditable both end with refreshFromField, so the
 * field's value is chosen again among the new items.
 */
#include "widgets/DBComboBox.h"

#include "base/Messages.h"
#include "widgets/FieldLink.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), FieldEntry(this)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] { noteTextChange(); });
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
}

DBComboBox::~DBComboBox() = default;

void DBComboBox::setItems(const QStringList& items)
{
    m_refreshing = true;
    // clear() empties an editable combo's edit text, so the typed text is kept here and put back
    // after the new items are added.
    const QString text = currentText();
    clear();
    addItems(items);
    if (isEditable())
        setEditText(text);
    m_refreshing = false;
    refreshFromField();
}

void DBComboBox::setEditable(bool editable)
{
    m_refreshing = true;
    QComboBox::setEditable(editable);
    if (editable) {
        // The line edit exists only once the combo is editable, so its validator and background
        // can be set only here.
        lineEdit()->setValidator(new widgets::Text1252Validator(lineEdit()));
        widgets::paintFieldBackground(this, fieldColour());
    }
    m_refreshing = false;
    refreshFromField();
}

void DBComboBox::setMaxLength(int length)
{
    m_explicitMaxLength = length;
    applyMaxLength();
}

void DBComboBox::applyMaxLength()
{
    if (!lineEdit())
        return;
    // A negative explicit length means none was set, and the field's textLimit applies;
    // setMaxLength(-1) therefore goes back to the field's width.
    const int length = m_explicitMaxLength >= 0 ? m_explicitMaxLength : m_link->textLimit();
    if (lineEdit()->maxLength() != length)
        lineEdit()->setMaxLength(length);
}

void DBComboBox::refreshFromField()
{
    if (!m_link->isBound())
        return;
    m_refreshing = true;
    applyMaxLength();
    const QString text = widgets::keyText(m_link->value());
    // An empty key selects no item, even if the list has an empty one. If an editable combo's
    // value, say "ABC", is not among the items, the index is -1 and the text is shown as typed.
    const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(text);
    m_dirty = false;
    m_refreshing = false;
}

QString DBComboBox::typedForm(const FieldDef&, const QVariant& value) const
{
    return widgets::keyText(value);
}

void DBComboBox::selectForFixing()
{
    if (lineEdit())
        lineEdit()->selectAll();
}

void DBComboBox::onActivated(int index)
{
    if (m_refreshing || !m_link->isBound())
        return;
    QString error;
    try {
        if (!m_link->beginEdit()) {
            widgets::refuseKey();
            refreshFromField();
            return;
        }
        if (const FieldDef* def = m_link->fieldDef()) {
            // Index -1 (no item) writes the typed text instead.
            const QString text = index >= 0 ? itemText(index) : currentText();
            QVariant v;
            if (!widgets::parseText(*def, text, &v, &error)) {
                Messages::current().error(error);
                // On a parse failure the field keeps its old value, the bad text stays in the
                // combo, and changed() is not emitted.
                return;
            }
            m_link->write(v);
            m_dirty = false;
        }
    } catch (const std::exception& e) {
        Messages::current().error(widgets::errorText(e));
        refreshFromField();
        return;
    }
    emit changed();
}

void DBComboBox::focusInEvent(QFocusEvent* e)
{
    // entered() is emitted only when the control goes from outside to inside.
    const bool entering = !m_inside;
    m_inside = true;
    QComboBox::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    leaveOnFocusOut(e);
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    // Only an editable, writable combo screens keys through refuseEditingKey; other key presses go
    // straight to QComboBox.
    if (isEditable() && lineEdit() && !lineEdit()->isReadOnly() && refuseEditingKey(e))
        return;
    QComboBox::keyPressEvent(e);
}
