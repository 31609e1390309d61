#include "products/gui/ProductFields.h"

#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/ClientDataset.h"
#include "base/TextRules.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/FieldLink.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

constexpr int kAbbreviationLength = 30;
constexpr int kRememberedNameLength = 70;

bool isEnterKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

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
    if (!isEnterKey(e))
        return false;
    widgets::focusNextControl(field);
    return true;
}

// ---------------------------------------------------------------------------

ProductFields::ProductFields(FormNorvide& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ProductFields"));
    FormNorvideUi& ui = window.ui;

    // Plain fields: colour and Enter as Tab. DBEdit4 is reached by a click only.
    for (DBEdit* e : {ui.DBEdit4, ui.DBEdit10, ui.DBEdit25, ui.DBEdit90}) {
        connectFocus(e, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        e->keyPressHook = [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); };
    }
    connect(ui.DBEdit4, &DBEdit::exited, this, &ProductFields::DBEdit4Exit);

    // Register and list fields: their lookups and list checks on exit come
    // with the registers; until then they share the colours and Enter as Tab.
    for (DBEdit* e : {ui.DBEdit13, ui.DBEdit_Fabric, ui.DBEdit16}) {
        connectFocus(e, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        e->keyPressHook = [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); };
    }
    for (DBComboBox* c : {ui.DBComboBox6, ui.DBComboBox4, ui.DBCBLista, ui.DBCBUnid}) {
        connectFocus(c, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);
        c->keyPressHook = [this, c](QKeyEvent* k) { return FieldKeyPress(c, k); };
    }
    // The lookup combo handles its keys itself.
    connectFocus(ui.DBLookupComboBox3, this, &ProductFields::FieldEnter, &ProductFields::FieldExit);

    // Fields governed by the price right. Their price computation on exit
    // comes with the price rules; the price group's lookup with the registers.
    for (DBEdit* e : {ui.DBEdit14, ui.DBEditComissao, ui.DBEditBC, ui.DBEdit11, ui.DBEdit15, ui.DBEdit2,
                      ui.DBEdit17, ui.DBEdit5, ui.DBEdit8})
        connectFocus(e, this, &ProductFields::PriceFieldEnter, &ProductFields::PriceFieldExit);
    for (DBEdit* e : {ui.DBEdit14, ui.DBEditComissao, ui.DBEditBC, ui.DBEdit11, ui.DBEdit15, ui.DBEdit2,
                      ui.DBEdit17})
        e->keyPressHook = [this, e](QKeyEvent* k) { return FieldKeyPress(e, k); };
    ui.DBEdit5->keyPressHook = [this](QKeyEvent* k) { return DBEdit5KeyPress(k); };
    // The sale price takes no keys of its own: it is reached by a click.
    ui.DBEdit8->installEventFilter(this);

    // The two descriptions.
    connect(ui.DBEdit1, &DBEdit::entered, this, &ProductFields::DBEdit1Enter);
    connect(ui.DBEdit1, &DBEdit::exited, this, &ProductFields::DBEdit1Exit);
    ui.DBEdit1->keyPressHook = [this](QKeyEvent* k) { return DBEdit1KeyPress(k); };
    connect(ui.DBEdit3, &DBEdit::entered, this, &ProductFields::DBEdit3Enter);
    connect(ui.DBEdit3, &DBEdit::exited, this, &ProductFields::DBEdit3Exit);
    ui.DBEdit3->keyPressHook = [this](QKeyEvent* k) { return DBEdit3KeyPress(k); };
    // Apostrophes are refused as they are typed or pasted; dropped text
    // would slip past that check.
    ui.DBEdit1->setAcceptDrops(false);
    ui.DBEdit3->setAcceptDrops(false);
}

ProductFields::~ProductFields() = default;

ProductFields* ProductFields::of(const FormNorvide& window)
{
    return window.findChild<ProductFields*>(QStringLiteral("ProductFields"), Qt::FindDirectChildrenOnly);
}

void AttachProductFields(FormNorvide& window)
{
    if (!window.dm() || ProductFields::of(window))
        return;
    new ProductFields(window);
}

// --- every field -----------------------------------------------------------

void ProductFields::FieldEnter(QWidget* field)
{
    FormNorvide::paintField(field, m_window.FocusedFieldColour);
}

void ProductFields::FieldExit(QWidget* field)
{
    FormNorvide::paintField(field, m_window.NormalFieldColour);
}

bool ProductFields::FieldKeyPress(QWidget* field, QKeyEvent* e)
{
    return EnterAsTab(field, e);
}

// --- price right -----------------------------------------------------------

QWidget* ProductFields::priceBounceTarget(QWidget* field) const
{
    const FormNorvideUi& ui = m_window.ui;
    if (field == ui.DBEdit14)
        return ui.DBEdit_Fabric;
    if (field == ui.DBEditComissao || field == ui.DBEditBC || field == ui.DBEdit11 || field == ui.DBEdit15)
        return ui.DBComboBox4;
    return ui.dbedtDCB;  // DBEdit2, DBEdit17, DBEdit5, DBEdit8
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
    if (!m_window.PriceEditingAllowed) {
        bounce(field);
        return;
    }
    FieldEnter(field);
}

void ProductFields::PriceFieldExit(QWidget* field)
{
    if (!m_window.PriceEditingAllowed) {
        bounce(field);
        return;
    }
    FieldExit(field);
}

bool ProductFields::DBEdit5KeyPress(QKeyEvent* e)
{
    // Enter in the markup asks for the description; leaving the markup then
    // runs its price step as any exit does.
    if (!isEnterKey(e))
        return false;
    m_window.ui.DBEdit1->setFocus(Qt::TabFocusReason);
    return true;
}

bool ProductFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.ui.DBEdit8 && !m_window.PriceEditingAllowed
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        bounce(m_window.ui.DBEdit8);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// --- descriptions ----------------------------------------------------------

bool ProductFields::descriptionKeyPress(QWidget* field, QKeyEvent* e)
{
    // The descriptions end up in the SQL text of the suite's other programs,
    // where an apostrophe breaks the statement.
    const bool pastesApostrophe = e->matches(QKeySequence::Paste)
        && QGuiApplication::clipboard()->text().contains(QLatin1Char('\''));
    if (e->text() == QLatin1String("'") || pastesApostrophe) {
        Messages::current().information(kApostropheMessage);
        return true;
    }
    if (isEnterKey(e)) {
        widgets::focusNextControl(field);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // The next exit from either description asks the window to close;
        // the key itself goes on to the field.
        m_window.EscCloseArmed = true;
    }
    return false;
}

bool ProductFields::DBEdit1KeyPress(QKeyEvent* e)
{
    return descriptionKeyPress(m_window.ui.DBEdit1, e);
}

bool ProductFields::DBEdit3KeyPress(QKeyEvent* e)
{
    return descriptionKeyPress(m_window.ui.DBEdit3, e);
}

void ProductFields::DBEdit1Enter()
{
    DBEdit* edit = m_window.ui.DBEdit1;
    m_window.RenameCheckArmed = true;
    m_window.PreviousProductName = edit->text().left(kRememberedNameLength);
    FormNorvide::paintField(edit, m_window.FocusedFieldColour);
    m_window.EscCloseArmed = false;
    if (!m_window.NormaliseDescriptionOnEnter)
        return;
    try {
        replaceText(edit, NormaliseDescription(edit->text()), true);
        edit->selectAll();
    } catch (...) {
        // No product to put into edit state (an empty or closed list): the
        // field simply keeps its text.
    }
}

void ProductFields::DBEdit1Exit()
{
    DBEdit* edit = m_window.ui.DBEdit1;
    FormNorvide::paintField(edit, m_window.NormalFieldColour);
    if (m_window.EscCloseArmed) {
        m_window.close();
        return;
    }
    m_window.NormaliseDescriptionOnEnter = true;
    replaceText(edit, NormaliseDescription(edit->text()));
}

void ProductFields::DBEdit3Enter()
{
    DBEdit* edit = m_window.ui.DBEdit3;
    FormNorvide::paintField(m_window.ui.DBEdit1, m_window.FocusedFieldColour);
    edit->setMaxLength(kAbbreviationLength);
    if (edit->text().isEmpty())
        replaceText(edit, m_window.ui.DBEdit1->text().left(kAbbreviationLength));
    else
        replaceText(edit, edit->text().left(kAbbreviationLength));
}

void ProductFields::DBEdit3Exit()
{
    DBEdit* edit = m_window.ui.DBEdit3;
    replaceText(edit, edit->text().left(kAbbreviationLength));
    FormNorvide::paintField(m_window.ui.DBEdit1, m_window.NormalFieldColour);
    if (m_window.EscCloseArmed)
        m_window.close();
}

void ProductFields::DBEdit4Exit()
{
    DBEdit* edit = m_window.ui.DBEdit4;
    replaceText(edit, UpperAZ(edit->text()));
}
