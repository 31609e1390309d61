#pragma once
// The NFC-e panel's controller: "Dados NFCe" on the product screen opens it
// for the product being edited, "  Voltar" writes the record and closes it,
// and its fields' keys (Enter moves on; the fixed lists take no typing).
#include <QObject>

class FiscalPanelView;
class QKeyEvent;
class ProductScreenView;
class TDM;
struct ProductScreenState;

class FiscalPanel : public QObject {
    Q_OBJECT
public:
    // Binds the panel's fields to the fiscal record and attaches the handlers.
    FiscalPanel(FiscalPanelView& view, ProductScreenView& product, TDM& dm, ProductScreenState& state,
                QObject* parent = nullptr);
    ~FiscalPanel() override;

    void btn_DadosECFClick();      // "Dados NFCe"
    void btn_Sair_pnl_ECFClick();  // "  Voltar"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fieldKeyPress(QWidget* field, QKeyEvent* e);

    FiscalPanelView& m_view;
    ProductScreenView& m_product;
    TDM& m_dm;
    ProductScreenState& m_state;
};
