#include "products/gui/ProductFields.h"

#include "base/Messages.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductScreenView.h"
#include "data/ClientDataset.h"
#include "base/TextRules.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/FieldLink.h"
#include "widgets/Keys.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

constexpr int kAbbreviationLength = 30;
constexpr int kRememberedNameLength = 70;

// The row the bound fields show, if there is one to write to.
bool hasCurrentRow(const ClientDataset* ds)
{
    return ds && ds->isActive() && (ds->state() != ClientDataset::Browse || !ds->isEmpty());
}

// Replaces the text of a bound edit by writing it into its field, so the row
// holds it at once and the control shows it. Unbound, only the control's text
// changes; without a row, nothing does. Errors propagate.
void replaceText(DBEdit* edit, const QString& text, bool alwaysEdit = false)
{
    ClientDataset* ds = edit->dataset();
    if (!ds || edit->dataField().isEmpty()) {
        edit->setText(text);
        return;
    }
    if (!hasCurrentRow(ds))
        return;
    if (alwaysEdit)
        ds->edit();
    if (ds->asString(edit->dataField()) != text) {
        ds->edit();
        ds->setValue(edit->dataField(), text);
    }
    // The field may have cut the text at its width: the control shows the field.
    edit->reset();
}

template <class Control>
void connectFocus(Control* c, ProductFields* self, void (ProductFields::*enter)(QWidget*),
                  void (ProductFields::*exit)(QWidget*))
{
    QObject::connect(c, &Control::entered, self, [self, c, enter] { (self->*enter)(c); });
    QObject::connect(c, &Control::exited, self, [self, c, exit] { (self->*exit)(c); });
}

}  // namespace

bool EnterAsTab(QWidget* field, const QKeyEvent* e)
{
    if (!widgets::isEnterKey(e))
        return false;
    widgets::focusNextControl(field);
    return true;
}

// ---------------------------------------------------------------------------

ProductFields::ProductFields(ProductScreenView& view, ProductScreenState& state, QObject* parent)
    : QObject(parent), m_view(view), m_state(state)
{
    setObjectName(QStringLiteral("ProductFields"));

    // Plain fields: colour and Enter as Tab. DBEdit4 is reached by a click only.
    for (DBEdit* e : {m_view.DBEdit4, m_view.DBEdit10, m_view.DBEdit25, m_view.DBEdit90}) {
        connectFocus(e, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        m_keyHandlers.insert(e, [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); });
    }
    connect(m_view.DBEdit4, &DBEdit::exited, this, &ProductFields::DBEdit4Exit);

    // Register and list fields: colours and Enter as Tab here; their checks
    // on leaving belong to the lookup panels and the list fields, which
    // connect to the same exits after these.
    for (DBEdit* e : {m_view.DBEdit13, m_view.DBEdit_Fabric, m_view.DBEdit16}) {
        connectFocus(e, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        m_keyHandlers.insert(e, [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); });
    }
    connect(m_view.DBEdit13, &DBEdit::entered, this, &ProductFields::DBEdit13Enter);
    for (DBComboBox* c : {m_view.DBComboBox6, m_view.DBComboBox4, m_view.DBCBLista, m_view.DBCBUnid}) {
        connectFocus(c, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        m_keyHandlers.insert(c, [this, c](QKeyEvent* k) { return FieldKeyPress(c, k); });
    }
    // The lookup combo handles its keys itself and keeps the normal colour
    // it is given at the first activation.

    // Fields governed by the price right. Their price computation on exit
    // comes with the price rules; the price group's lookup with the registers.
    for (DBEdit* e : {m_view.DBEdit14, m_view.DBEditComissao, m_view.DBEditBC, m_view.DBEdit11, m_view.DBEdit15, m_view.DBEdit2,
                      m_view.DBEdit17, m_view.DBEdit5, m_view.DBEdit8})
        connectFocus(e, this, &ProductFields::PriceFieldEnter, &ProductFields::PriceFieldExit);
    for (DBEdit* e : {m_view.DBEdit14, m_view.DBEditComissao, m_view.DBEditBC, m_view.DBEdit11, m_view.DBEdit15, m_view.DBEdit2,
                      m_view.DBEdit17})
        m_keyHandlers.insert(e, [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); });
    m_keyHandlers.insert(m_view.DBEdit5, [this](QKeyEvent* k) { return DBEdit5KeyPress(k); });
    // The sale price takes no keys of its own: it is reached by a click.
    m_view.DBEdit8->installEventFilter(this);

    // The two descriptions.
    connect(m_view.DBEdit1, &DBEdit::entered, this, &ProductFields::DBEdit1Enter);
    connect(m_view.DBEdit1, &DBEdit::exited, this, &ProductFields::DBEdit1Exit);
    m_keyHandlers.insert(m_view.DBEdit1, [this](QKeyEvent* k) { return DBEdit1KeyPress(k); });
    connect(m_view.DBEdit3, &DBEdit::entered, this, &ProductFields::DBEdit3Enter);
    connect(m_view.DBEdit3, &DBEdit::exited, this, &ProductFields::DBEdit3Exit);
    m_keyHandlers.insert(m_view.DBEdit3, [this](QKeyEvent* k) { return DBEdit3KeyPress(k); });
    // The descriptions end up in the SQL text of the suite's other programs,
    // where an apostrophe breaks the statement: refused however it comes in
    // (typed, pasted, dropped, composed by an input method).
    m_view.DBEdit1->setRefusedCharacters(QStringLiteral("'"), kApostropheMessage);
    m_view.DBEdit3->setRefusedCharacters(QStringLiteral("'"), kApostropheMessage);
    for (auto it = m_keyHandlers.keyBegin(); it != m_keyHandlers.keyEnd(); ++it)
        (*it)->installEventFilter(this);
}

ProductFields::~ProductFields() = default;

// --- every field -----------------------------------------------------------

void ProductFields::FieldEnter(QWidget* field)
{
    ProductScreenView::paintField(field, m_state.FocusedFieldColour);
}

void ProductFields::FieldExit(QWidget* field)
{
    ProductScreenView::paintField(field, m_state.NormalFieldColour);
}

bool ProductFields::FieldKeyPress(QWidget* field, QKeyEvent* e)
{
    return EnterAsTab(field, e);
}

// --- price right -----------------------------------------------------------

QWidget* ProductFields::priceBounceTarget(QWidget* field) const
{
    if (field == m_view.DBEdit14)
        return m_view.DBEdit_Fabric;
    if (field == m_view.DBEditComissao || field == m_view.DBEditBC || field == m_view.DBEdit11 || field == m_view.DBEdit15)
        return m_view.DBComboBox4;
    return m_view.dbedtDCB;  // DBEdit2, DBEdit17, DBEdit5, DBEdit8
}

void ProductFields::bounce(QWidget* field)
{
    QWidget* target = priceBounceTarget(field);
    // Leaving because of the bounce itself: the focus is already there.
    if (target && QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void ProductFields::PriceFieldEnter(QWidget* field)
{
    if (!m_state.PriceEditingAllowed) {
        bounce(field);
        return;
    }
    FieldEnter(field);
}

void ProductFields::PriceFieldExit(QWidget* field)
{
    if (!m_state.PriceEditingAllowed) {
        bounce(field);
        return;
    }
    FieldExit(field);
}

bool ProductFields::DBEdit5KeyPress(QKeyEvent* e)
{
    // Enter in the markup asks for the description; leaving the markup then
    // runs its price step as any exit does.
    if (!widgets::isEnterKey(e))
        return false;
    m_view.DBEdit1->setFocus(Qt::TabFocusReason);
    return true;
}

bool ProductFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto handler = m_keyHandlers.constFind(watched);
        if (handler != m_keyHandlers.cend() && (*handler)(static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (watched == m_view.DBEdit8 && !m_state.PriceEditingAllowed
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        bounce(m_view.DBEdit8);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// --- descriptions ----------------------------------------------------------

bool ProductFields::descriptionKeyPress(QWidget* field, QKeyEvent* e)
{
    if (widgets::isEnterKey(e)) {
        widgets::focusNextControl(field);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // The next exit from either description asks the window to close;
        // the key itself goes on to the field.
        m_state.EscCloseArmed = true;
    }
    return false;
}

bool ProductFields::DBEdit1KeyPress(QKeyEvent* e)
{
    return descriptionKeyPress(m_view.DBEdit1, e);
}

bool ProductFields::DBEdit3KeyPress(QKeyEvent* e)
{
    return descriptionKeyPress(m_view.DBEdit3, e);
}

void ProductFields::DBEdit1Enter()
{
    DBEdit* edit = m_view.DBEdit1;
    m_state.RenameCheckArmed = true;
    m_state.PreviousProductName = edit->text().left(kRememberedNameLength);
    ProductScreenView::paintField(edit, m_state.FocusedFieldColour);
    m_state.EscCloseArmed = false;
    if (!m_state.NormaliseDescriptionOnEnter)
        return;
    try {
        replaceText(edit, NormaliseDescription(edit->text()), true);
        edit->selectAll();
    } catch (const DatasetError&) {
        // No product to put into edit state (an empty or closed list): the
        // field simply keeps its text.
    }
}

void ProductFields::DBEdit1Exit()
{
    DBEdit* edit = m_view.DBEdit1;
    ProductScreenView::paintField(edit, m_state.NormalFieldColour);
    if (m_state.EscCloseArmed) {
        emit closeRequested();
        return;
    }
    m_state.NormaliseDescriptionOnEnter = true;
    replaceText(edit, NormaliseDescription(edit->text()));
}

void ProductFields::DBEdit3Enter()
{
    DBEdit* edit = m_view.DBEdit3;
    ProductScreenView::paintField(m_view.DBEdit1, m_state.FocusedFieldColour);
    edit->setMaxLength(kAbbreviationLength);
    if (edit->text().isEmpty())
        replaceText(edit, m_view.DBEdit1->text().left(kAbbreviationLength));
    else
        replaceText(edit, edit->text().left(kAbbreviationLength));
}

void ProductFields::DBEdit3Exit()
{
    DBEdit* edit = m_view.DBEdit3;
    replaceText(edit, edit->text().left(kAbbreviationLength));
    ProductScreenView::paintField(m_view.DBEdit1, m_state.NormalFieldColour);
    if (m_state.EscCloseArmed)
        emit closeRequested();
}

void ProductFields::DBEdit13Enter()
{
    // A generic name is given to a described product: without a description
    // the user is sent back to write one.
    // The focus passing through while the screen goes back to browsing is
    // no entry of the user's.
    if (!m_state.isEditing() || !m_view.DBEdit1->text().isEmpty())
        return;
    Messages::current().information(QStringLiteral("Favor digitar a Descrição do Produto."));
    m_state.NormaliseDescriptionOnEnter = false;
    m_view.DBEdit1->setReadOnly(false);
    m_view.DBEdit1->setFocus(Qt::OtherFocusReason);
}

void ProductFields::DBEdit4Exit()
{
    DBEdit* edit = m_view.DBEdit4;
    replaceText(edit, UpperAZ(edit->text()));
}
