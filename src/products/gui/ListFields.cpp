/*
 * Wires the product screen's list combos to checks on the current row of Componentes. Entering the
 * unit or list combo records the row's value. Leaving or changing the combo checks the new value
 * and, when it is refused, writes the recorded value back. An event filter on DBComboBox6 and
 * DBCBLista swallows printable keys, so those two can only be chosen from their lists. The exit
 * handlers act only while the screen state is editing and a current row exists.
 */
#include "products/gui/ListFields.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/ListFields.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

bool hasCurrentRow(const ClientDataset& ds)
{
    // A closed dataset, or one whose recNo is not positive, counts as having no current row.
    return ds.isActive() && ds.recNo() > 0;
}

QVariant currentValue(const ClientDataset& ds, const QString& field)
{
    // With no row this returns an invalid QVariant. Compared later with a real value, it differs.
    return hasCurrentRow(ds) ? ds.value(field) : QVariant();
}

}  // namespace

ListFields::ListFields(ProductScreenView& view, ProductScreenState& state, TDM& dm, QObject* parent)
    : QObject(parent), m_view(view), m_state(state), m_dm(dm)
{
    setObjectName(QStringLiteral("ListFields"));
    connect(m_view.DBCBUnid, &DBComboBox::entered, this, &ListFields::DBCBUnidEnter);
    connect(m_view.DBCBUnid, &DBComboBox::exited, this, &ListFields::DBCBUnidExit);
    connect(m_view.DBComboBox4, &DBComboBox::exited, this, &ListFields::DBComboBox4Exit);
    connect(m_view.DBCBLista, &DBComboBox::entered, this, &ListFields::DBCBListaEnter);
    connect(m_view.DBCBLista, &DBComboBox::changed, this, &ListFields::DBCBListaChange);
    m_view.DBComboBox6->installEventFilter(this);
    m_view.DBCBLista->installEventFilter(this);
}

ListFields::~ListFields() = default;

void ListFields::DBCBUnidEnter()
{
    m_unitOnEnter = currentValue(*m_dm.Componentes, QStringLiteral("UNID"));
}

void ListFields::DBCBUnidExit()
{
    // In browse mode, leaving the combo checks nothing.
    if (!m_state.isEditing())
        return;
    // Leaving because the editing is being undone checks nothing.
    if (m_state.EditCancelled || QApplication::focusWidget() == m_view.btn_Cancelar_Alt) {
        m_state.EditCancelled = false;
        return;
    }
    ClientDataset& products = *m_dm.Componentes;
    if (!hasCurrentRow(products))
        return;
    DBComboBox* combo = m_view.DBCBUnid;
    const QString typed = combo->currentText();
    // CheckUnit may show its own messages through Messages::current().
    const products::UnitCheck check = products::CheckUnit(m_dm, products, typed, Messages::current());
    if (check.accepted) {
        // The accepted unit is written back as CheckUnit returns it, which can differ from the
        // typed text.
        combo->setEditText(check.unit);
        // Focus moves on only when DBEdit25 can take it. Otherwise it stays where the user sent
        // it.
        if (m_view.DBEdit25->isEnabled() && m_view.DBEdit25->isVisible())
            m_view.DBEdit25->setFocus(Qt::OtherFocusReason);
        m_state.EditCancelled = false;
        return;
    }
    // The refused text came into the row on leaving: the unit goes back to
    // what it was, and the text stays in the combo to be put right.
    if (products.state() != ClientDataset::Browse
        && products.value(QStringLiteral("UNID")) != m_unitOnEnter) {
        products.setValue(QStringLiteral("UNID"), m_unitOnEnter);
        combo->reset();
    }
    combo->setFocus(Qt::OtherFocusReason);
    combo->setEditText(typed);
}

void ListFields::DBComboBox4Exit()
{
    ClientDataset& products = *m_dm.Componentes;
    // This does nothing without a current row or outside editing.
    if (!hasCurrentRow(products) || !m_state.isEditing())
        return;
    products::ApplyControlledRule(products, m_view.DBComboBox4->currentText());
}

void ListFields::DBCBListaEnter()
{
    m_listOnEnter = currentValue(*m_dm.Componentes, QStringLiteral("LISTA"));
    // For a product that is not controlled, focus jumps on to DBEdit10, so the list combo is
    // skipped.
    if (!products::IsControlled(m_view.DBComboBox4->currentText()))
        m_view.DBEdit10->setFocus(Qt::TabFocusReason);
}

void ListFields::DBCBListaChange()
{
    ClientDataset& products = *m_dm.Componentes;
    const QString code = m_view.DBCBLista->currentText();
    const QString problem = products::ListCodeProblem(products, code);
    if (problem.isEmpty()) {
        // An accepted code becomes the value a later refusal falls back to.
        m_listOnEnter = currentValue(products, QStringLiteral("LISTA"));
        return;
    }
    // The choice was written cut at the column's width: the list chosen
    // before comes back.
    if (products.state() != ClientDataset::Browse)
        products.setValue(QStringLiteral("LISTA"), m_listOnEnter);
    // The reset comes after setValue, so the combo shows the restored list before the message
    // appears.
    m_view.DBCBLista->reset();
    Messages::current().information(problem);
}

bool ListFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_view.DBComboBox6 || watched == m_view.DBCBLista)) {
        // Chosen from the list only: a typed character is discarded (a
        // combo would otherwise jump to the entry it starts).
        const auto* e = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl, Alt or Meta pass through, so shortcuts still work.
        const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // A plain "A" is swallowed. Arrows, Enter and Esc carry empty or non-printable text and
        // pass through.
        if (!command && !e->text().isEmpty() && e->text().at(0).isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
