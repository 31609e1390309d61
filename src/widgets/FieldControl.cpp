/*
 * Implements the link plumbing shared by bound controls and the typed-entry logic of FieldEntry.
 * Each control owns a FieldLink whose refresh hook redraws it. FieldEntry adds hooks so the link
 * can ask whether text is unwritten and can force a commit when the record is updated. Typed text
 * is committed when the control is left, which is detected by focus-out events and by the
 * application's focus-change signal. A failed commit sends the focus back with the text selected.
 */
#include "widgets/FieldControl.h"

#include "base/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace widgets {

FieldControl::FieldControl(QWidget* self) : m_link(new FieldLink(self)), m_self(self)
{
    m_link->onRefresh = [this] { refreshFromField(); };
}

// The link goes first: nothing may call back into a control half destroyed.
FieldControl::~FieldControl() { delete m_link; }

void FieldControl::setDataSource(DataSource* ds) { m_link->setDataSource(ds); }
DataSource* FieldControl::dataSource() const { return m_link->dataSource(); }
void FieldControl::setDataField(const QString& field) { m_link->setDataField(field); }
QString FieldControl::dataField() const { return m_link->dataField(); }
ClientDataset* FieldControl::dataset() const { return m_link->dataset(); }

void FieldControl::setFieldColour(int bgrColour)
{
    m_colour = bgrColour;
    paintFieldBackground(m_self, bgrColour);
}

// ---------------------------------------------------------------------------

FieldEntry::FieldEntry(QWidget* self) : FieldControl(self)
{
    m_link->isDirty = [this] { return m_dirty; };
    m_link->onUpdateRecord = [this] {
        QString error;
        if (!commit(&error)) {
            // The focus returns on a later event-loop pass, after the throw has unwound, and the
            // throw makes the update that asked for the commit fail with the parse error.
            QTimer::singleShot(0, widget(), [this] {
                widget()->setFocus();
                selectForFixing();
            });
            throw DatasetError(error);
        }
    };
    // The focus can move while the window is inactive (a handler sets it
    // while a message box is open); the control is left all the same.
    m_focusWatch = QObject::connect(
        qApp, &QApplication::focusChanged, self, [this](QWidget*, QWidget* now) {
            QWidget* w = widget();
            // Only a move to another widget of the same window, neither this control nor inside
            // it, counts as leaving, and not while a refocus is pending.
            if (m_inside && !m_refocusPending && now && now != w && !w->isAncestorOf(now)
                && now->window() == w->window())
                leave();
        });
}

// Disconnected here because this part is destroyed before the QWidget that is the connection's
// context.
FieldEntry::~FieldEntry() { QObject::disconnect(m_focusWatch); }

void FieldEntry::noteTextChange()
{
    if (!m_refreshing)
        m_dirty = true;
}

bool FieldEntry::commit(QString* error)
{
    if (!m_dirty)
        return true;
    if (!m_link->isBound() || !takesTyping()) {
        m_dirty = false;
        return true;
    }
    // Without a row there is nowhere to write, so the typed text is replaced by the field's
    // display.
    if (!m_link->hasRow()) {
        refreshFromField();
        return true;
    }
    const FieldDef& def = *m_link->fieldDef();
    const QString text = typedText();
    QVariant v;
    if (!parseText(def, text, &v, error))
        return false;
    // Retyping the same value is no change.
    if (typedForm(def, m_link->value()) != text)
        m_link->write(v);
    m_dirty = false;
    return true;
}

bool FieldEntry::updateRecord()
{
    QString error;
    try {
        if (commit(&error))
            return true;
    } catch (const fb::Error& e) {
        error = e.message();
    } catch (const NorvideError& e) {
        error = e.message();
    }
    Messages::current().error(error);
    return false;
}

void FieldEntry::leave()
{
    // Cleared before committing, so the focus watch cannot start another leave while this one
    // runs.
    m_inside = false;
    QString error;
    bool ok = false;
    try {
        ok = commit(&error);
    } catch (const fb::Error& e) {
        error = e.message();
    } catch (const NorvideError& e) {
        error = e.message();
    }
    if (!ok) {
        // The control is not left: back to it, with its text kept for fixing.
        m_inside = true;
        m_refocusPending = true;
        Messages::current().error(error);
        QTimer::singleShot(0, widget(), [this] {
            m_refocusPending = false;
            widget()->setFocus(Qt::OtherFocusReason);
            selectForFixing();
        });
        return;
    }
    if (!m_dirty)
        refreshFromField();  // display text again
    emitExited();
}

void FieldEntry::leaveOnFocusOut(const QFocusEvent* e)
{
    // Losing the focus to window activation or a popup does not count as leaving the control.
    if (isWindowFocusReason(e->reason()) || !m_inside || m_refocusPending)
        return;
    leave();
}

bool FieldEntry::refuseEditingKey(QKeyEvent* e)
{
    if (!isEditingKey(e))
        return false;
    const QString t = e->text();
    // Keys without text or with a control character are let through; printable text must pass
    // fb::fitsIn1252. beginEdit must also succeed, and it fails only for a bound control with no
    // row.
    const bool storable = t.isEmpty() || !t.at(0).isPrint() || fb::fitsIn1252(t);
    if (storable && m_link->beginEdit())
        return false;
    refuseKey();
    e->accept();
    return true;
}

}  // namespace widgets
