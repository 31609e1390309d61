#include "fiscal/gui/FiscalPanel.h"

#include "data/DM.h"
#include "data/ProductData.h"
#include "fiscal/FiscalRecord.h"
#include "fiscal/gui/FiscalPanelView.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/FieldLink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool isEnterKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The control a key reached: an editable combo's line edit stands for its combo.
QWidget* fieldOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && qobject_cast<QLineEdit*>(w) && qobject_cast<DBComboBox*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

}  // namespace

FiscalPanel::FiscalPanel(FiscalPanelView& view, ProductScreenView& product, TDM& dm, ProductScreenState& state,
                         QObject* parent)
    : QObject(parent), m_view(view), m_product(product), m_dm(dm), m_state(state)
{
    setObjectName(QStringLiteral("FiscalPanel"));
    m_view.bindTo(dm);
    connect(m_product.btn_DadosECF, &QPushButton::clicked, this, &FiscalPanel::btn_DadosECFClick);
    connect(m_view.btn_Sair_pnl_ECF, &QPushButton::clicked, this, &FiscalPanel::btn_Sair_pnl_ECFClick);
    for (QWidget* field : m_view.taxFields()) {
        field->installEventFilter(this);
        if (auto* combo = qobject_cast<DBComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

FiscalPanel::~FiscalPanel() = default;

void FiscalPanel::btn_DadosECFClick()
{
    const fiscal::ProductFieldTexts fields{m_product.dbedtDCB->text(), m_product.DBEdit1->text(),
                                           m_product.DBCBUnid->currentText(), m_product.DBEdit8->text()};
    const QString columns =
        m_state.FiscalProductColumns.isEmpty() ? FiscalProductColumns() : m_state.FiscalProductColumns;
    const fiscal::FiscalOpenOutcome out =
        fiscal::OpenFiscalRecord(m_dm, m_state.settings, columns, fields, QLocale(), QDate::currentDate());

    switch (out.focus) {
    case fiscal::CheckFocus::BarCode:
        m_product.dbedtDCB->setFocus();
        return;
    case fiscal::CheckFocus::Name:
        m_product.DBEdit1->setFocus();
        return;
    case fiscal::CheckFocus::Unit:
        m_product.DBCBUnid->setFocus();
        return;
    case fiscal::CheckFocus::UnitCost:
        m_product.DBEdit2->setFocus();
        return;
    case fiscal::CheckFocus::None:
        break;
    }
    if (out.listsRebuilt) {
        // Kept until the program ends: later products are offered the codes
        // the point of sale already uses.
        m_view.DBCB_CFOP->setItems(out.cfops);
        m_view.DBCB_CSOSN->setItems(out.csosns);
        m_view.DBCB_CST->setItems(out.csts);
    }
    if (!out.show)
        return;
    if (QWidget* screen = m_view.parentWidget())
        m_view.setGeometry(screen->rect());
    m_view.show();
    m_view.raise();
    m_view.DBCB_CSOSN->setFocus();
}

void FiscalPanel::btn_Sair_pnl_ECFClick()
{
    fiscal::PostFiscalRecordQuietly(m_dm);
    m_view.hide();
    if (m_product.btn_DadosECF->isVisible())
        m_product.btn_DadosECF->setFocus();
}

bool FiscalPanel::fieldKeyPress(QWidget* field, QKeyEvent* e)
{
    if (field == m_view.DBEdit_QDE_Estoque)
        return false;
    if (field == m_view.DBEdit_CEST) {
        if (!isEnterKey(e))
            return false;
        m_view.DBCB_CSOSN->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (isEnterKey(e)) {
        widgets::focusNextControl(field);
        return true;
    }
    // The fixed lists are chosen from, never typed into: a typed character
    // would otherwise pick an item by its first letter.
    const bool fixedList = field == m_view.DBCD_IAT || field == m_view.DBCB_IPPT || field == m_view.DBCB_COD_SIT_TRIB;
    return fixedList && !e->text().isEmpty() && e->text().at(0).isPrint();
}

bool FiscalPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && fieldKeyPress(fieldOf(watched), static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
