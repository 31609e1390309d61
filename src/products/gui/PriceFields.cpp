#include "products/gui/PriceFields.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/PriceRules.h"
#include "products/ProductScreenState.h"
#include "products/gui/PricePanelView.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/DBEdit.h"
#include "widgets/EscapeKey.h"
#include "widgets/FieldLink.h"
#include "widgets/Keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCost = QStringLiteral("CUSTOUNITR");
const QString kDivisor = QStringLiteral("DIVISORUNID");
const QString kMarkup = QStringLiteral("MULTIPLICADOR");
const QString kPrice = QStringLiteral("PRECOR");
constexpr int kCostTextLength = 30;
constexpr int kMarkupTextLength = 20;

void focusIfUsable(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

PriceFields::PriceFields(const ProductScreen& screen, PricePanelView& panel, QObject* parent)
    : QObject(parent), m_dm(screen.dm), m_state(screen.state), m_view(screen.view), m_escape(screen.escape),
      m_panel(panel)
{
    setObjectName(QStringLiteral("PriceFields"));
    connect(m_view.DBEdit2, &DBEdit::entered, this, &PriceFields::DBEdit2Enter);
    connect(m_view.DBEdit2, &DBEdit::exited, this, &PriceFields::DBEdit2Exit);
    connect(m_view.DBEdit17, &DBEdit::exited, this, &PriceFields::DBEdit17Exit);
    connect(m_view.DBEdit5, &DBEdit::entered, this, &PriceFields::DBEdit5Enter);
    connect(m_view.DBEdit5, &DBEdit::exited, this, &PriceFields::DBEdit5Exit);
    m_view.DBEdit8->installEventFilter(this);
    m_panel.Edit2->installEventFilter(this);
    // Connected after the editing controller: the row shown is the one edited.
    connect(m_view.btn_Alterar, &QPushButton::clicked, this, &PriceFields::takeTextsOnEnter);
    connect(m_view.btn_Novo, &QPushButton::clicked, this, &PriceFields::takeTextsOnEnter);
}

PriceFields::~PriceFields() = default;

bool PriceFields::hasProduct() const
{
    const ClientDataset& ds = *m_dm.Componentes;
    return ds.isActive() && (ds.state() != ClientDataset::Browse || !ds.isEmpty());
}

void PriceFields::takeTextsOnEnter()
{
    // Without this, a divisor changed before the cost field was ever entered
    // would compare the cost with a text left from another product and carry
    // an unchanged cost to the whole price group.
    CostTextOnEnter = CurrentText(*m_dm.Componentes, kCost).left(kCostTextLength);
    MarkupTextOnEnter = CurrentText(*m_dm.Componentes, kMarkup).left(kMarkupTextLength);
    // A "Desfazer" whose field was not a price field left its mark standing:
    // the first price field left in this editing would skip its price.
    m_state.EditCancelled = false;
}

void PriceFields::computeSalePrice(QWidget* next)
{
    if (products::ComputeSalePrice(*m_dm.Componentes, m_state))
        focusIfUsable(next);
}

void PriceFields::recordPriceGroupChange(const QString& field, const QString& textOnEnter)
{
    const ClientDataset& products = *m_dm.Componentes;
    // Texts compared as the field holds them, not as the control shows them
    // (the display format differs from the typed form).
    const bool aPriceIsEmpty = CurrentText(products, kCost).isEmpty() || CurrentText(products, kMarkup).isEmpty()
        || CurrentText(products, kPrice).isEmpty();
    products::RecordPriceGroupChange(products, CurrentText(products, field), textOnEnter, aPriceIsEmpty,
                                     m_view.DBEdit14->text(), m_state.PriceChangeSnapshot);
}

// --- cost ------------------------------------------------------------------

void PriceFields::DBEdit2Enter()
{
    if (!m_state.PriceEditingAllowed)
        return;
    CostTextOnEnter = CurrentText(*m_dm.Componentes, kCost).left(kCostTextLength);
}

void PriceFields::DBEdit2Exit()
{
    if (!m_state.PriceEditingAllowed || !hasProduct())
        return;
    // Undoing: the field is left to "Desfazer", which drops the cost anyway.
    if (m_state.EditCancelled) {
        m_state.EditCancelled = false;
        return;
    }
    if (!products::CostAcceptable(products::NumberOf(*m_dm.Componentes, kCost))) {
        Messages::current().information(products::kCostTooLowMessage);
        m_view.DBEdit2->setFocus(Qt::OtherFocusReason);
        return;
    }
    computeSalePrice(m_view.DBEdit17);
    recordPriceGroupChange(kCost, CostTextOnEnter);
    m_state.EditCancelled = false;
}

// --- divisor ---------------------------------------------------------------

void PriceFields::DBEdit17Exit()
{
    if (!m_state.PriceEditingAllowed || !hasProduct())
        return;
    ClientDataset& products = *m_dm.Componentes;
    if (!m_state.EditCancelled) {
        products.edit();
        if (products::NumberOf(products, kDivisor) < 1)
            products.setValue(kDivisor, 1);
        computeSalePrice(m_view.DBEdit5);
        recordPriceGroupChange(kCost, CostTextOnEnter);
    }
    m_state.EditCancelled = false;
}

// --- markup ----------------------------------------------------------------

void PriceFields::DBEdit5Enter()
{
    if (!m_state.PriceEditingAllowed)
        return;
    MarkupTextOnEnter = CurrentText(*m_dm.Componentes, kMarkup).left(kMarkupTextLength);
}

void PriceFields::DBEdit5Exit()
{
    if (!m_state.PriceEditingAllowed || !hasProduct())
        return;
    if (!m_state.EditCancelled) {
        // Enter in the markup asked for the description: that is where the
        // user goes; otherwise back to the bar code at the top.
        const bool toDescription = QApplication::focusWidget() == m_view.DBEdit1;
        computeSalePrice(toDescription ? nullptr : m_view.dbedtDCB);
        recordPriceGroupChange(kMarkup, MarkupTextOnEnter);
        ClientDataset& products = *m_dm.Componentes;
        if (products.state() != ClientDataset::Browse)
            products.post();  // a refused post is abandoned by the list's rule
    }
    m_state.EditCancelled = false;
}

// --- wanted sale price -----------------------------------------------------

void PriceFields::DBEdit8Click()
{
    m_panel.setGeometry(387, 438, 373, 86);
    m_panel.Edit2->setText(m_view.DBEdit8->text());
    m_panel.show();
    m_panel.raise();
    m_panel.Edit2->setFocus(Qt::OtherFocusReason);
}

void PriceFields::Edit2Enter()
{
    // Esc closes the panel, not the program.
    if (m_escape.button())
        m_escapeBefore = m_escape.button();
    m_escape.setButton(nullptr);
    m_state.EscCloseArmed = false;
}

bool PriceFields::Edit2KeyPress(QKeyEvent* e)
{
    if (widgets::isEnterKey(e)) {
        if (hasProduct())
            products::ApplyWantedPrice(*m_dm.Componentes, m_panel.Edit2->text(), Messages::current());
        m_view.dbedtDCB->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        m_panel.hide();
        m_view.dbedtDCB->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void PriceFields::Edit2Exit()
{
    m_panel.hide();
    m_escape.setButton(m_escapeBefore ? m_escapeBefore.data() : m_view.BotFecharComp);
}

bool PriceFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.DBEdit8 && m_state.PriceEditingAllowed
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        DBEdit8Click();
        return true;
    }
    if (watched == m_panel.Edit2) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return Edit2KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (!widgets::isWindowFocusReason(static_cast<QFocusEvent*>(event)->reason()))
                Edit2Enter();
            break;
        case QEvent::FocusOut:
            // A message box taking the focus does not leave the entry.
            if (!widgets::isWindowFocusReason(static_cast<QFocusEvent*>(event)->reason()))
                Edit2Exit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
