#pragma once
// " Salvar" on the product screen: hands what the screen shows to the save
// operation, shows the wait panel while a new description goes to the
// suite's tables, and puts the options, the focus and the toolbars where the
// outcome says.
#include <QObject>

#include "products/gui/ProductScreen.h"

class WaitPanelView;

class ProductSaving : public QObject {
    Q_OBJECT
public:
    ProductSaving(const ProductScreen& screen, WaitPanelView& wait, QObject* parent = nullptr);
    ~ProductSaving() override;

    void btn_SalvarClick();

private:
    TDM& m_dm;
    ProductScreenState& m_state;
    ProductScreenView& m_view;
    WaitPanelView& m_wait;
};
