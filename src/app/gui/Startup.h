#pragma once
// The program's start-up order (window, which reads BORVANTE.INI; DM; DM2)
// and its composition root: the one place that sees every subsystem. It
// places each subsystem's views in the window, builds and owns the
// controllers, and runs the window's first activation and close request.
#include "products/ProductScreenState.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class DeletePasswordView;
class ExportPanel;
class ExportPanelView;
class FiscalPanel;
class FiscalPanelView;
class FormNorvide;
class LoginPanel;
class ListFields;
class LoginPanelView;
class LookupPanel;
class LookupPanelView;
class NearestNamesView;
class PriceFields;
class PricePanelView;
class QMainWindow;
class ProductBrowser;
class ProductDeleting;
class ProductEditing;
class ProductFields;
class ProductSaving;
class ProductList;
class ProductScreenView;
class ProductTableView;
class SearchPanelView;
class SpecificationsPanel;
class SpecificationsPanelView;
class TDM;
class TDM2;
class WaitPanelView;
class WorkstationSession;

// The views placed in the window (owned by the window's widget tree).
struct Screens {
    ProductScreenView* product = nullptr;
    LoginPanelView* login = nullptr;
    SearchPanelView* search = nullptr;
    NearestNamesView* nearest = nullptr;
    ProductTableView* table = nullptr;
    PricePanelView* price = nullptr;
    DeletePasswordView* deletePassword = nullptr;
    LookupPanelView* manufacturers = nullptr;
    LookupPanelView* genericNames = nullptr;
    LookupPanelView* priceGroups = nullptr;
    LookupPanelView* families = nullptr;
    FiscalPanelView* fiscal = nullptr;
    ExportPanelView* exportPanel = nullptr;
    SpecificationsPanelView* specifications = nullptr;
    WaitPanelView* wait = nullptr;
};

// Places every subsystem's view in a window: the product screen as its
// central widget, the other panels over it (hidden).
Screens PlaceScreens(QMainWindow& window);

class Startup {
public:
    Startup(const QString& programFolder, const QString& workingFolder, const QStringList& arguments);
    ~Startup();

    // Creates the window and the data modules in order. On a failure the
    // user has been told, nothing more is created, and exitCode() is not 0.
    bool create();
    int exitCode() const { return m_exitCode; }

    FormNorvide* window() const { return m_window.get(); }
    TDM* dm() const { return m_dm.get(); }
    TDM2* dm2() const { return m_dm2.get(); }
    ProductScreenState& state() { return m_state; }
    const Screens& screens() const { return m_screens; }

    WorkstationSession* session() const { return m_session.get(); }
    LoginPanel* loginPanel() const { return m_login.get(); }
    ProductBrowser* browser() const { return m_browser.get(); }
    ProductEditing* editing() const { return m_editing.get(); }
    ProductFields* fields() const { return m_fields.get(); }
    ProductList* productList() const { return m_list.get(); }
    SpecificationsPanel* specifications() const { return m_specifications.get(); }
    PriceFields* prices() const { return m_prices.get(); }
    ListFields* listFields() const { return m_listFields.get(); }
    // The four lookup panels' controllers: manufacturers, generic names,
    // price groups, families.
    const std::vector<std::unique_ptr<LookupPanel>>& lookups() const { return m_lookups; }

    // The window's first activation (FormActivate), in its fifteen steps.
    void FormActivate();
    // The window's close request (FormClose): false refuses it.
    bool FormClose();
    // "&Sair".
    void BotFecharCompClick();

private:
    void attachControllers();
    void applyStartupCommandLine();
    void fillUnitAndListCombos();

    QString m_programFolder, m_workingFolder;
    QStringList m_arguments;
    int m_exitCode = 0;
    ProductScreenState m_state;
    Screens m_screens;
    // Destroyed in reverse order: the controllers before the window they
    // listen to, the window before the data it shows.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDM2> m_dm2;
    std::unique_ptr<FormNorvide> m_window;
    std::unique_ptr<ProductList> m_list;
    std::unique_ptr<WorkstationSession> m_session;
    std::unique_ptr<LoginPanel> m_login;
    std::unique_ptr<ProductFields> m_fields;
    std::unique_ptr<ProductEditing> m_editing;
    std::unique_ptr<ProductBrowser> m_browser;
    std::unique_ptr<FiscalPanel> m_fiscal;
    std::unique_ptr<SpecificationsPanel> m_specifications;
    std::unique_ptr<PriceFields> m_prices;
    std::unique_ptr<ProductSaving> m_saving;
    std::unique_ptr<ListFields> m_listFields;
    std::vector<std::unique_ptr<LookupPanel>> m_lookups;
    std::unique_ptr<ProductDeleting> m_deleting;
    std::unique_ptr<ExportPanel> m_export;
};
