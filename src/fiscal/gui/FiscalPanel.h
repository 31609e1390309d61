#pragma once
// The NFC-e panel's controller: "Dados NFCe" on the product screen opens it
// for the product being edited, "  Voltar" writes the record and closes it,
// and its fields' keys (Enter moves on; the fixed lists take no typing).
// It also runs the bulk migration from the panel's context menu: the access
// code, the generic tax codes and the progress.
#include <QObject>

class FiscalPanelView;
class QAction;
class QMenu;
class QKeyEvent;
class ProductScreenView;
class TDM;
struct ProductScreenState;

class FiscalPanel : public QObject {
    Q_OBJECT
public:
    // Binds the panel's fields to the fiscal record and attaches the handlers.
    // popupMenu is the context menu of the panel and the product screen;
    // migrate its item that starts the migration.
    FiscalPanel(FiscalPanelView& view, ProductScreenView& product, TDM& dm, ProductScreenState& state,
                QMenu& popupMenu, QAction& migrate, QObject* parent = nullptr);
    ~FiscalPanel() override;

    void btn_DadosECFClick();      // "Dados NFCe"
    void btn_Sair_pnl_ECFClick();  // "  Voltar"
    void ManualdeOperao1Click();   // the migration's menu item
    bool Edit4KeyPress(QKeyEvent* e);  // the access code; true when consumed
    void BitBtn15Click();          // "Padrão p/ o Simples Nacional"
    void MigrateFiscalProducts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fieldKeyPress(QWidget* field, QKeyEvent* e);

    FiscalPanelView& m_view;
    ProductScreenView& m_product;
    TDM& m_dm;
    ProductScreenState& m_state;
    QMenu& m_popup;
    QAction& m_migrate;
};
