#pragma once
// The NFC-e panel's controller: "Dados NFCe" on the product screen opens it
// for the product being edited, "  Voltar" writes the record and closes it,
// and its fields' keys (Enter moves on; the fixed lists take no typing).
// It also runs the bulk migration from the panel's context menu: the access
// code, the generic tax codes and the progress.
#include "fiscal/FiscalRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class FiscalPanelView;
class QAction;
class QMenu;
class QKeyEvent;
class QPushButton;
class TDM;
struct SuiteSettings;

// What the panel needs of the product screen it is opened from, filled in by
// start-up so that this subsystem does not depend on the product screen.
struct FiscalPanelHost {
    QPushButton* openButton = nullptr;  // "Dados NFCe"
    QWidget* screen = nullptr;          // the product screen: it shares the context menu
    QList<QWidget*> productFields;      // unwritten text in them reaches the product first
    std::function<fiscal::ProductFieldTexts()> fieldTexts;
    std::function<void(fiscal::CheckFocus)> focusField;  // the field a failed check names
    std::function<QString()> fiscalProductColumns;       // the select list of the fiscal record
    const SuiteSettings* settings = nullptr;
    QString workingFolder;
};

class FiscalPanel : public QObject {
    Q_OBJECT
public:
    // Binds the panel's fields to the fiscal record and attaches the handlers.
    // popupMenu is the context menu of the panel and the product screen;
    // migrate its item that starts the migration.
    FiscalPanel(FiscalPanelView& view, FiscalPanelHost host, TDM& dm, QMenu& popupMenu, QAction& migrate,
                QObject* parent = nullptr);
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
    const FiscalPanelHost m_host;
    TDM& m_dm;
    QMenu& m_popup;
    QAction& m_migrate;
};
