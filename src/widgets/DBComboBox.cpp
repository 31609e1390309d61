#include "widgets/DBComboBox.h"

#include "app/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using widgets::FieldLink;

namespace {

bool isWindowReason(Qt::FocusReason r)
{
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

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), m_link(new FieldLink(this))
{
    setInsertPolicy(QComboBox::NoInsert);
    m_link->onRefresh = [this] { refreshFromField(); };
    m_link->isDirty = [this] { return m_dirty; };
    m_link->onUpdateRecord = [this] {
        QString error;
        if (!commit(&error)) {
            QTimer::singleShot(0, this, [this] { setFocus(); });
            throw DatasetError(error);
        }
    };
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!m_refreshing)
            m_dirty = true;
    });
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_inside && !m_refocusPending && now && now != this && !isAncestorOf(now)
            && now->window() == window())
            leave();
    });
}

DBComboBox::~DBComboBox() = default;

void DBComboBox::setDataSource(DataSource* ds) { m_link->setDataSource(ds); }
DataSource* DBComboBox::dataSource() const { return m_link->dataSource(); }
void DBComboBox::setDataField(const QString& field) { m_link->setDataField(field); }
QString DBComboBox::dataField() const { return m_link->dataField(); }
ClientDataset* DBComboBox::dataset() const { return m_link->dataset(); }

void DBComboBox::setItems(const QStringList& items)
{
    m_refreshing = true;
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
        lineEdit()->setValidator(new widgets::Text1252Validator(lineEdit()));
        widgets::paintFieldBackground(this, m_colour);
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
    int length = m_explicitMaxLength;
    if (length < 0) {
        const FieldDef* def = m_link->fieldDef();
        length = def && def->type == FieldType::Text && def->size > 0 ? def->size : 32767;
    }
    if (lineEdit()->maxLength() != length)
        lineEdit()->setMaxLength(length);
}

void DBComboBox::setFieldColour(int bgrColour)
{
    m_colour = bgrColour;
    widgets::paintFieldBackground(this, bgrColour);
}

void DBComboBox::refreshFromField()
{
    if (!m_link->isBound())
        return;
    m_refreshing = true;
    applyMaxLength();
    const QString text = widgets::keyText(m_link->value());
    const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(text);
    m_dirty = false;
    m_refreshing = false;
}

void DBComboBox::reset() { refreshFromField(); }

bool DBComboBox::commit(QString* error)
{
    if (!m_dirty)
        return true;
    if (!m_link->isBound() || !isEditable()) {
        m_dirty = false;
        return true;
    }
    if (!m_link->hasRow()) {
        refreshFromField();
        return true;
    }
    const FieldDef& def = *m_link->fieldDef();
    QVariant v;
    const QString text = currentText();
    if (!widgets::parseText(def, text, &v, error))
        return false;
    if (widgets::keyText(m_link->value()) != text)
        m_link->write(v);
    m_dirty = false;
    return true;
}

bool DBComboBox::updateRecord()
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
            const QString text = index >= 0 ? itemText(index) : currentText();
            QVariant v;
            if (!widgets::parseText(*def, text, &v, &error)) {
                Messages::current().error(error);
                return;
            }
            m_link->write(v);
            m_dirty = false;
        }
    } catch (const std::exception& e) {
        Messages::current().error(errorText(e));
        refreshFromField();
        return;
    }
    emit changed();
}

void DBComboBox::leave()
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
        m_inside = true;
        m_refocusPending = true;
        Messages::current().error(error);
        QTimer::singleShot(0, this, [this] {
            m_refocusPending = false;
            setFocus(Qt::OtherFocusReason);
            if (lineEdit())
                lineEdit()->selectAll();
        });
        return;
    }
    if (!m_dirty)
        refreshFromField();
    emit exited();
}

void DBComboBox::focusInEvent(QFocusEvent* e)
{
    const bool entering = !m_inside;
    m_inside = true;
    QComboBox::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (isWindowReason(e->reason()) || !m_inside || m_refocusPending)
        return;
    leave();
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (keyPressHook && keyPressHook(e)) {
        e->accept();
        return;
    }
    if (isEditable() && lineEdit() && !lineEdit()->isReadOnly() && widgets::isEditingKey(e)) {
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
    QComboBox::keyPressEvent(e);
}
