/*
 * Handles " Salvar" on the product screen. It first writes any pending text of the focused field
 * into the record, then gathers what the controls show into SaveInputs and runs ProductSave, with
 * the wait panel hooked in as a callback. The SaveOutcome then drives, in order, the active-state
 * options, the focus, the browse buttons and, only after a completed save, the switch to browsing
 * with locked fields and the browse toolbar.
 */
#include "products/gui/ProductSaving.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/ProductScreenState.h"
#include "products/SaveProduct.h"
#include "products/gui/ProductScreenView.h"
#include "products/gui/WaitPanelView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

ProductSaving::ProductSaving(const ProductScreen& screen, WaitPanelView& wait, QObject* parent)
    : QObject(parent), m_dm(screen.dm), m_state(screen.state), m_view(screen.view), m_wait(wait)
{
    setObjectName(QStringLiteral("ProductSaving"));
    connect(m_view.btn_Salvar, &QPushButton::clicked, this, &ProductSaving::btn_SalvarClick);
}

ProductSaving::~ProductSaving() = default;

// When a field entry inside this screen holds the focus and refuses to write its text into the
// record, the save stops before any input is read.
void ProductSaving::btn_SalvarClick()
{
    // Saved by its shortcut, the field being typed in still holds its text.
    if (auto* entry = dynamic_cast<widgets::FieldEntry*>(QApplication::focusWidget());
        entry && m_view.isAncestorOf(QApplication::focusWidget()) && !entry->updateRecord())
        return;

    // Inputs come from the controls' text, so the save sees what is on screen and not only what
    // the dataset holds.
    products::SaveInputs in;
    in.inactiveChecked = m_view.rb_Cadastro_Inativo->isChecked();
    in.barCodeText = m_view.dbedtDCB->text();
    in.descriptionText = m_view.DBEdit1->text();
    in.unitText = m_view.DBCBUnid->currentText();

    products::ProductSave save(m_dm, m_state, Messages::current());
    // The save operation only hands over a caption; showing it is left to the wait panel of this
    // screen.
    save.waitPanel = [this](const QString& caption) { m_wait.showCaption(caption); };
    const products::SaveOutcome out = save.run(in);

    // One of the two options is always checked from activeChecked, whatever the save decided about
    // the record's state.
    if (out.activeChecked)
        m_view.rb_Cadastro_Ativo->setChecked(true);
    else
        m_view.rb_Cadastro_Inativo->setChecked(true);

    QWidget* focus = nullptr;
    switch (out.focus) {
    case products::SaveFocus::BarCode: focus = m_view.dbedtDCB; break;
    case products::SaveFocus::Description: focus = m_view.DBEdit1; break;
    case products::SaveFocus::Unit: focus = m_view.DBCBUnid; break;
    case products::SaveFocus::UnitCost: focus = m_view.DBEdit2; break;
    case products::SaveFocus::None: break;
    }
    // A target that is disabled or hidden, as locked fields are, is left without the focus.
    if (focus && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);

    // The internal code DBEdit50 goes back to read-only whenever the browse buttons return.
    if (out.browseButtonsEnabled) {
        m_view.EnableBrowseButtons();
        m_view.DBEdit50->setReadOnly(true);
    }
    // Any end other than Saved leaves the mode, the field locks and the toolbars as they were.
    if (out.end != products::SaveEnd::Saved)
        return;
    // Browsing first: the focus that leaves the locked fields and the hidden
    // toolbar lands on fields whose entry rules are for editing only.
    m_state.mode = ScreenMode::Browsing;
    m_view.LockProductFields();
    m_view.showBrowseToolbar();
}
