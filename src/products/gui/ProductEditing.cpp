#include "products/gui/ProductEditing.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "data/ProductCodes.h"
#include "data/ProductData.h"
#include "products/ProductSelects.h"
#include "products/NewProduct.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductFields.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/DBEdit.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

bool hasCurrentRow(const ClientDataset& ds)
{
    return ds.isActive() && (ds.state() != ClientDataset::Browse || !ds.isEmpty());
}

}  // namespace

ProductEditing::ProductEditing(const ProductScreen& screen, QObject* parent)
    : QObject(parent), m_dm(screen.dm), m_state(screen.state), m_list(screen.list), m_view(screen.view)
{
    setObjectName(QStringLiteral("ProductEditing"));
    connect(m_view.btn_Novo, &QPushButton::clicked, this, &ProductEditing::btn_NovoClick);
    connect(m_view.btn_Alterar, &QPushButton::clicked, this, &ProductEditing::btn_AlterarClick);
    connect(m_view.btn_Cancelar_Alt, &QPushButton::clicked, this, &ProductEditing::btn_Cancelar_AltClick);
    // A click on "Desfazer" must not take the focus first: the field being
    // edited is left inside the handler, once the exit checks know to stand
    // down. The button is still reached with Tab.
    m_view.btn_Cancelar_Alt->setFocusPolicy(Qt::TabFocus);

    connect(m_view.dbedtDCB, &DBEdit::entered, this, &ProductEditing::dbedtDCBEnter);
    connect(m_view.dbedtDCB, &DBEdit::exited, this, &ProductEditing::dbedtDCBExit);
    m_view.dbedtDCB->installEventFilter(this);
}

bool ProductEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.dbedtDCB && event->type() == QEvent::KeyPress
        && dbedtDCBKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

ProductEditing::~ProductEditing() = default;


// --- Novo ------------------------------------------------------------------

void ProductEditing::btn_NovoClick()
{
    // 1, 2, 5 to 7: the code first (when none can be formed, nothing is
    // created), the product current before remembered, the new row with its
    // code and starting values.
    const products::NewProductOutcome out = products::StartNewProduct(m_dm, Messages::current());
    m_state.ProductCodePrefix = out.prefix;
    if (!out.created)
        return;
    m_state.remember(out.remembered);
    m_state.NewProductPending = true;
    m_state.mode = ScreenMode::New;
    // 3
    if (!m_view.DBEdit1->isEnabled())
        m_view.DBEdit1->setEnabled(true);
    m_view.DBEdit1->setFocus(Qt::OtherFocusReason);
    // 4
    m_view.DBEdit50->setReadOnly(true);
    // 8
    m_view.UnlockProductFields();
    m_view.rb_Cadastro_Ativo->setChecked(true);
    // 9
    m_view.showEditToolbar();
    // 10
    m_view.dbedtDCB->setEnabled(true);
    m_view.dbedtDCB->setReadOnly(false);
    QTimer::singleShot(kBarCodeFocusDelay, this, [this] {
        DBEdit* barCode = m_view.dbedtDCB;
        if (barCode->isEnabled() && barCode->isVisible())
            barCode->setFocus(Qt::OtherFocusReason);
    });
}

// --- Alterar ---------------------------------------------------------------

void ProductEditing::btn_AlterarClick()
{
    ClientDataset& products = *m_dm.Componentes;
    // 1
    m_state.remember(m_list.current());
    m_state.RememberedActiveChoice = products.isActive() ? m_view.rb_Cadastro_Ativo->isChecked() : true;
    // 2: pending changes or an unreachable database: the editing starts on
    // the values shown.
    m_list.refreshQuietly();
    // 3
    m_view.UnlockProductFields();
    // 4
    m_view.showEditToolbar();
    m_state.mode = ScreenMode::Editing;
}

// --- Desfazer --------------------------------------------------------------

void ProductEditing::btn_Cancelar_AltClick()
{
    ClientDataset& products = *m_dm.Componentes;

    // 1
    m_view.DBEdit50->setReadOnly(true);
    m_state.EditCancelled = true;
    // An Esc pressed in a description asked to close on its next exit; undoing
    // is the answer to that, not closing the program.
    m_state.EscCloseArmed = false;
    // The field being edited is left now, while its exit checks stand down.
    m_view.btn_Cancelar_Alt->setFocus(Qt::OtherFocusReason);
    // A new product that is undone must not leave its opening lot to the
    // next save of another product.
    m_state.NewProductPending = false;
    // 2
    m_view.LockProductFields();
    // 3
    if (m_state.RememberedActiveChoice)
        m_view.rb_Cadastro_Ativo->setChecked(true);
    else
        m_view.rb_Cadastro_Inativo->setChecked(true);
    // 4
    products.cancel();
    m_state.PriceChangeSnapshot.clear();
    // 5: reloading drops every change posted to the working copy
    if (!m_state.RememberedProductCode.isEmpty()) {
        const bool wholeList = m_state.listMode == ListMode::Whole;
        m_list.reload(wholeList ? ProductSelects::wholeList()
                                : ProductSelects::oneCodeOrdered(m_state.RememberedProductCode));
        m_list.positionOnDescription(m_state.RememberedProductName);
    } else if (!products.isActive()) {
        // 6
        products.open();
    } else {
        // Nothing to reload by: the posted changes are dropped in place.
        products.cancelUpdates();
    }
    // 7
    m_view.showBrowseToolbar();
    m_state.mode = ScreenMode::Browsing;
}

// --- bar code --------------------------------------------------------------

void ProductEditing::dbedtDCBEnter()
{
    ProductScreenView::paintField(m_view.dbedtDCB, m_state.FocusedFieldColour);
}

bool ProductEditing::dbedtDCBKeyPress(QKeyEvent* e)
{
    if (EnterAsTab(m_view.dbedtDCB, e))
        return true;
    if (e->key() != Qt::Key_Escape)
        return false;
    if (m_view.DBEdit1->text().isEmpty() && m_view.DBEdit50->text().isEmpty()) {
        if (Messages::current().yesNo(kBlankRecordQuestion, false)) {
            ClientDataset& products = *m_dm.Componentes;
            if (hasCurrentRow(products)) {
                products.edit();
                products.remove();
            }
        } else {
            m_view.dbedtDCB->setFocus(Qt::OtherFocusReason);
        }
    }
    return true;
}

void ProductEditing::dbedtDCBExit()
{
    ProductScreenView::paintField(m_view.dbedtDCB, m_state.NormalFieldColour);
    m_state.EditCancelled = false;
    const products::BarCodeCodeOutcome out = products::ProductCodeFromBarCode(m_dm, Messages::current());
    if (out.kind == products::BarCodeCodeKind::NextFree || out.kind == products::BarCodeCodeKind::Refused)
        m_state.ProductCodePrefix = out.prefix;
}
