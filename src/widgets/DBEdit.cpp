#include "widgets/DBEdit.h"

#include "app/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

using widgets::FieldLink;

namespace {

bool isWindowReason(Qt::FocusReason r)
{
    // A message box opening or a popup is not leaving the field.
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

QString errorText(const std::exception& e)
{
    if (auto* d = dynamic_cast<const DatasetError*>(&e))
        return d->message();
    if (auto* f = dynamic_cast<const fb::Error*>(&e))
        return f->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), m_link(new FieldLink(this))
{
    setValidator(new widgets::Text1252Validator(this));
    m_link->onRefresh = [this] { refreshFromField(); };
    m_link->isDirty = [this] { return m_dirty; };
    m_link->onUpdateRecord = [this] {
        QString error;
        if (!commit(&error)) {
            QTimer::singleShot(0, this, [this] {
                setFocus();
                selectAll();
            });
            throw DatasetError(error);
        }
    };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_dirty = true;
    });
    // Changes that bypass the keyboard (context-menu paste, drops) still
    // need an editable row.
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        try {
            ok = m_link->beginEdit();
        } catch (const std::exception& e) {
            Messages::current().error(errorText(e));
        }
        if (!ok) {
            widgets::refuseKey();
            refreshFromField();
        }
    });
    // The focus can move while the window is inactive (a handler sets it
    // while a message box is open); the field is left all the same.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_inside && !m_refocusPending && now && now != this && now->window() == window())
            leave();
    });
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(DataSource* ds) { m_link->setDataSource(ds); }
DataSource* DBEdit::dataSource() const { return m_link->dataSource(); }
void DBEdit::setDataField(const QString& field) { m_link->setDataField(field); }
QString DBEdit::dataField() const { return m_link->dataField(); }
ClientDataset* DBEdit::dataset() const { return m_link->dataset(); }

void DBEdit::setMaxLength(int length)
{
    m_explicitMaxLength = length;
    QLineEdit::setMaxLength(length);
}

void DBEdit::setFieldColour(int bgrColour)
{
    m_colour = bgrColour;
    widgets::paintFieldBackground(this, bgrColour);
}

void DBEdit::applyMaxLength()
{
    if (m_explicitMaxLength >= 0)
        return;
    const FieldDef* def = m_link->fieldDef();
    const int length = def && def->type == FieldType::Text && def->size > 0 ? def->size : 32767;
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

void DBEdit::reset() { refreshFromField(); }

bool DBEdit::commit(QString* error)
{
    if (!m_dirty)
        return true;
    if (!m_link->isBound()) {
        m_dirty = false;
        return true;
    }
    if (!m_link->hasRow()) {
        refreshFromField();
        return true;
    }
    const FieldDef& def = *m_link->fieldDef();
    QVariant v;
    if (!widgets::parseText(def, text(), &v, error))
        return false;
    // Retyping the same value is no change.
    if (widgets::editText(def, m_link->value()) != text())
        m_link->write(v);
    m_dirty = false;
    return true;
}

bool DBEdit::updateRecord()
{
    QString error;
    try {
        if (commit(&error))
            return true;
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    Messages::current().error(error);
    return false;
}

void DBEdit::leave()
{
    m_inside = false;
    QString error;
    bool ok = false;
    try {
        ok = commit(&error);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!ok) {
        // The field is not left: back to it, with its text kept for fixing.
        m_inside = true;
        m_refocusPending = true;
        Messages::current().error(error);
        QTimer::singleShot(0, this, [this] {
            m_refocusPending = false;
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    if (!m_dirty)
        refreshFromField();  // display text again
    emit exited();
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
    if (isWindowReason(e->reason()) || !m_inside || m_refocusPending)
        return;
    leave();
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    if (keyPressHook && keyPressHook(e)) {
        e->accept();
        return;
    }
    if (!isReadOnly() && widgets::isEditingKey(e)) {
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !fb::fitsIn1252(t)) {
            widgets::refuseKey();
            e->accept();
            return;
        }
        if (!m_link->beginEdit()) {
            widgets::refuseKey();
            e->accept();
            return;
        }
    }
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
