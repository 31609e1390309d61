#include "products/gui/ProductEditing.h"

#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "data/ProductCodes.h"
#include "data/ProductData.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductFields.h"
#include "widgets/DBEdit.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString kCode = QStringLiteral("CODIGO");
const QString kBarCode = QStringLiteral("DCB");

// Width of COMPONEN.CODIGO: a longer code would be cut and could repeat one.
constexpr int kCodeWidth = 20;
// A highest code can be followed by codes other products already hold (a
// shorter code sorts after longer ones in text order); this many are tried.
constexpr int kFreeCodeAttempts = 1000;

QString cannotFormCode(const QString& reason)
{
    return QStringLiteral("Não foi possível determinar o próximo código de produto: ") + reason;
}

bool codeInUse(TDM& dm, const QString& code)
{
    const fb::Result r =
        dm.SQLConnection1->select(QStringLiteral("select count(*) from COMPONEN where CODIGO = ?"), {code});
    return r.rows.value(0).value(0).toLongLong() > 0;
}

bool hasCurrentRow(const ClientDataset& ds)
{
    return ds.isActive() && (ds.state() != ClientDataset::Browse || !ds.isEmpty());
}

}  // namespace

NextCodeResult NextFreeProductCode(TDM& dm)
{
    NextCodeResult result;
    HighestCode highest = NextProductNumber(dm);
    if (!highest.ok) {
        if (highest.found) {
            result.problem = cannotFormCode(QStringLiteral("o maior código cadastrado (\"") + highest.text
                                            + QStringLiteral("\") não é numérico."));
            return result;
        }
        // No product at all: the register starts at 000001.
        highest = HighestCode{true, 0, QString()};
    }
    qint64 n = highest.number;
    for (int attempt = 0; attempt < kFreeCodeAttempts; ++attempt) {
        const QString code = FormatProductCode(++n, highest.prefix);
        if (code.size() > kCodeWidth) {
            result.problem = cannotFormCode(QStringLiteral("o código seguinte (\"") + code
                                            + QStringLiteral("\") não cabe no campo de código."));
            return result;
        }
        if (!codeInUse(dm, code)) {
            result.ok = true;
            result.code = code;
            result.prefix = highest.prefix;
            return result;
        }
    }
    result.problem = cannotFormCode(QStringLiteral("não há código livre após o maior código cadastrado."));
    return result;
}

// ---------------------------------------------------------------------------

ProductEditing::ProductEditing(FormNorvide& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ProductEditing"));
    FormNorvideUi& ui = window.ui;
    connect(ui.btn_Novo, &QPushButton::clicked, this, &ProductEditing::btn_NovoClick);
    connect(ui.btn_Alterar, &QPushButton::clicked, this, &ProductEditing::btn_AlterarClick);
    connect(ui.btn_Cancelar_Alt, &QPushButton::clicked, this, &ProductEditing::btn_Cancelar_AltClick);
    // A click on "Desfazer" must not take the focus first: the field being
    // edited is left inside the handler, once the exit checks know to stand
    // down. The button is still reached with Tab.
    ui.btn_Cancelar_Alt->setFocusPolicy(Qt::TabFocus);

    connect(ui.dbedtDCB, &DBEdit::entered, this, &ProductEditing::dbedtDCBEnter);
    connect(ui.dbedtDCB, &DBEdit::exited, this, &ProductEditing::dbedtDCBExit);
    ui.dbedtDCB->keyPressHook = [this](QKeyEvent* e) { return dbedtDCBKeyPress(e); };
}

ProductEditing::~ProductEditing() = default;

ProductEditing* ProductEditing::of(const FormNorvide& window)
{
    return window.findChild<ProductEditing*>(QStringLiteral("ProductEditing"), Qt::FindDirectChildrenOnly);
}

void AttachProductEditing(FormNorvide& window)
{
    if (!window.dm() || ProductEditing::of(window))
        return;
    new ProductEditing(window);
}

// --- toolbars --------------------------------------------------------------

void ProductEditing::showEditToolbar()
{
    QFrame* browse = m_window.ui.pnl_Cabecalho_Principal;
    QFrame* edit = m_window.ui.pnl_Cabecalho_Alteracao_Alterar;
    edit->setGeometry(0, browse->y(), 780, browse->height());
    edit->show();
    edit->raise();
    browse->hide();
}

void ProductEditing::showBrowseToolbar()
{
    m_window.ui.pnl_Cabecalho_Principal->show();
    m_window.ui.pnl_Cabecalho_Alteracao_Alterar->hide();
}

// --- Novo ------------------------------------------------------------------

void ProductEditing::btn_NovoClick()
{
    FormNorvideUi& ui = m_window.ui;
    TDM& dm = *m_window.dm();
    ClientDataset& products = *dm.Componentes;

    // The code first: when none can be formed, nothing is created.
    const NextCodeResult next = NextFreeProductCode(dm);
    m_window.ProductCodePrefix = next.prefix;
    if (!next.ok) {
        Messages::current().information(next.problem);
        return;
    }

    // 1
    RememberCurrentProduct(m_window);
    // 2
    ReloadProductList(m_window, ProductSelects::emptyList());
    products.insert();
    // 3
    if (!ui.DBEdit1->isEnabled())
        ui.DBEdit1->setEnabled(true);
    ui.DBEdit1->setFocus(Qt::OtherFocusReason);
    // 4
    ui.DBEdit50->setReadOnly(true);
    // 5
    products.edit();
    products.setValue(kCode, next.code);
    // 6
    m_window.NewProductPending = true;
    // 7 (MULTIPLICADOR came from the list's after-insert rule)
    products.setValue(QStringLiteral("DENSIDADE"), 0);
    products.setValue(QStringLiteral("DIVISORUNID"), 1);
    products.setValue(QStringLiteral("GRUPO"), QStringLiteral("REV"));
    products.setValue(QStringLiteral("UNID"), QStringLiteral("un"));
    products.setValue(QStringLiteral("UNID_VENDA"), QStringLiteral("un"));
    products.setValue(QStringLiteral("USAR_FORMPRECO"), QStringLiteral("S"));
    products.setValue(QStringLiteral("FATORCORRECAO"), 1);
    products.setValue(QStringLiteral("FATORDILUICAO"), 1);
    products.setValue(QStringLiteral("GRUPOF"), QStringLiteral("N"));
    products.setValue(QStringLiteral("USOCONTINUO"), QStringLiteral("N"));
    products.setValue(QStringLiteral("USAEXCIPIENTE"), QStringLiteral("S"));
    products.setValue(QStringLiteral("CONTROLADA"), QStringLiteral("Não"));
    // 8
    m_window.UnlockProductFields();
    ui.rb_Cadastro_Ativo->setChecked(true);
    // 9
    showEditToolbar();
    // 10
    ui.dbedtDCB->setEnabled(true);
    ui.dbedtDCB->setReadOnly(false);
    QTimer::singleShot(kBarCodeFocusDelay, this, [this] {
        DBEdit* barCode = m_window.ui.dbedtDCB;
        if (barCode->isEnabled() && barCode->isVisible())
            barCode->setFocus(Qt::OtherFocusReason);
    });
}

// --- Alterar ---------------------------------------------------------------

void ProductEditing::btn_AlterarClick()
{
    ClientDataset& products = *m_window.dm()->Componentes;
    // 1
    RememberCurrentProduct(m_window);
    m_window.RememberedActiveChoice = products.isActive() ? m_window.ui.rb_Cadastro_Ativo->isChecked() : true;
    // 2
    try {
        products.refresh();
    } catch (...) {
        // Pending changes or an unreachable database: the editing starts on
        // the values shown.
    }
    // 3
    m_window.UnlockProductFields();
    // 4
    showEditToolbar();
}

// --- Desfazer --------------------------------------------------------------

void ProductEditing::btn_Cancelar_AltClick()
{
    FormNorvideUi& ui = m_window.ui;
    ClientDataset& products = *m_window.dm()->Componentes;

    // 1
    ui.DBEdit50->setReadOnly(true);
    m_window.EditCancelled = true;
    // An Esc pressed in a description asked to close on its next exit; undoing
    // is the answer to that, not closing the program.
    m_window.EscCloseArmed = false;
    // The field being edited is left now, while its exit checks stand down.
    ui.btn_Cancelar_Alt->setFocus(Qt::OtherFocusReason);
    // A new product that is undone must not leave its opening lot to the
    // next save of another product.
    m_window.NewProductPending = false;
    // 2
    m_window.LockProductFields();
    // 3
    if (m_window.RememberedActiveChoice)
        ui.rb_Cadastro_Ativo->setChecked(true);
    else
        ui.rb_Cadastro_Inativo->setChecked(true);
    // 4
    products.cancel();
    m_window.PriceChangeSnapshot.clear();
    // 5: reloading drops every change posted to the working copy
    if (!m_window.RememberedProductCode.isEmpty()) {
        const bool wholeList = !ui.DBNavigator1->isHidden();
        ReloadProductList(m_window, wholeList ? ProductSelects::wholeList()
                                              : ProductSelects::oneCodeOrdered(m_window.RememberedProductCode));
        PositionOnDescription(m_window, m_window.RememberedProductName);
    } else if (!products.isActive()) {
        // 6
        products.open();
    } else {
        // Nothing to reload by: the posted changes are dropped in place.
        products.cancelUpdates();
    }
    // 7
    showBrowseToolbar();
}

// --- bar code --------------------------------------------------------------

void ProductEditing::dbedtDCBEnter()
{
    FormNorvide::paintField(m_window.ui.dbedtDCB, m_window.FocusedFieldColour);
}

bool ProductEditing::dbedtDCBKeyPress(QKeyEvent* e)
{
    FormNorvideUi& ui = m_window.ui;
    if (EnterAsTab(ui.dbedtDCB, e))
        return true;
    if (e->key() != Qt::Key_Escape)
        return false;
    if (ui.DBEdit1->text().isEmpty() && ui.DBEdit50->text().isEmpty()) {
        if (Messages::current().yesNo(kBlankRecordQuestion, false)) {
            ClientDataset& products = *m_window.dm()->Componentes;
            if (hasCurrentRow(products)) {
                products.edit();
                products.remove();
            }
        } else {
            ui.dbedtDCB->setFocus(Qt::OtherFocusReason);
        }
    }
    return true;
}

void ProductEditing::dbedtDCBExit()
{
    FormNorvide::paintField(m_window.ui.dbedtDCB, m_window.NormalFieldColour);
    m_window.EditCancelled = false;

    TDM& dm = *m_window.dm();
    ClientDataset& products = *dm.Componentes;
    if (!hasCurrentRow(products))
        return;
    const QString barCode = products.asString(kBarCode);
    if (!products.asString(kCode).isEmpty())
        return;

    // The bar code becomes the internal code, unless another product holds
    // that code already: then, as for a row without bar code, the next free
    // product number, so that no two products share a code.
    QString code;
    if (!barCode.isEmpty() && !codeInUse(dm, barCode)) {
        code = barCode;
    } else {
        const NextCodeResult next = NextFreeProductCode(dm);
        if (!next.ok) {
            Messages::current().information(next.problem);
            return;
        }
        m_window.ProductCodePrefix = next.prefix;
        code = next.code;
    }
    products.edit();
    products.setValue(kCode, code);
}
