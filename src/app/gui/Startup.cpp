/*
 * Builds the program in a fixed order: create() makes the window, places the views in it, then
 * makes the two data modules, and attachControllers wires every controller to the views, the data
 * module and the shared ProductScreenState. The window's first activation runs FormActivate, which
 * lays out the panels, locks the product fields and shows the login panel. Its close request runs
 * FormClose, which refuses while a product is edited and otherwise ends the workstation session
 * and closes the datasets. The destructor takes everything down controllers first, data last.
 */
#include "app/gui/Startup.h"

#include "app/gui/FormNorvide.h"
#include "app/gui/LoginPanel.h"
#include "app/gui/LoginPanelView.h"
#include "app/gui/WorkstationSession.h"
#include "base/Messages.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "data/WriteThrough.h"
#include "fiscal/FiscalMirror.h"
#include "fiscal/gui/ExportPanel.h"
#include "fiscal/gui/ExportPanelView.h"
#include "fiscal/gui/FiscalPanel.h"
#include "fiscal/gui/FiscalPanelView.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/gui/DeletePasswordView.h"
#include "products/gui/ListFields.h"
#include "products/gui/NearestNamesView.h"
#include "products/gui/PriceFields.h"
#include "products/gui/PricePanelView.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductDeleting.h"
#include "products/gui/ProductEditing.h"
#include "products/gui/ProductFields.h"
#include "products/gui/ProductRefresh.h"
#include "products/gui/ProductSaving.h"
#include "products/gui/ProductScreenView.h"
#include "products/gui/ProductTableView.h"
#include "products/gui/SearchPanelView.h"
#include "products/gui/WaitPanelView.h"
#include "quality/gui/SpecificationsPanel.h"
#include "quality/gui/SpecificationsPanelView.h"
#include "registers/gui/LookupPanel.h"
#include "registers/gui/LookupPanelView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/FieldLink.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Startup::Startup(const QString& programFolder, const QString& workingFolder, const QStringList& arguments)
    : m_programFolder(programFolder), m_workingFolder(workingFolder), m_arguments(arguments)
{
    // Copied into the shared state as well, because the controllers get m_state rather than this
    // object; applyStartupCommandLine reads the arguments from there.
    m_state.workingFolder = workingFolder;
    m_state.StartupCommandLine = arguments;
}

Startup::~Startup()
{
    // The controllers go first, so that nothing of theirs runs on a window
    // being taken apart; the window is hidden before its controls go.
    m_fiscal.reset();
    m_specifications.reset();
    m_saving.reset();
    m_prices.reset();
    m_lookups.clear();
    m_listFields.reset();
    m_export.reset();
    m_deleting.reset();
    m_browser.reset();
    m_editing.reset();
    m_fields.reset();
    m_login.reset();
    m_session.reset();
    if (m_window)
        m_window->hide();
    m_window.reset();
    m_list.reset();
    m_dm2.reset();
    m_dm.reset();
}

// Each failure returns before anything later is built: IniMissing from the window sets exit code
// 1; ConnectionFailure from TDM2 sets 2 and drops the window and the TDM already made. An
// exception from TDM itself is not caught here.
bool Startup::create()
{
    try {
        m_window = std::make_unique<FormNorvide>(m_state, m_programFolder);
    } catch (const IniMissing& e) {
        Messages::current().error(e.message());
        m_exitCode = 1;
        return false;
    }
    // The views are placed before the data modules exist; only attachControllers binds them to
    // data.
    m_screens = PlaceScreens(*m_window);
    m_dm = std::make_unique<TDM>(m_state.settings, m_workingFolder);
    try {
        m_dm2 = std::make_unique<TDM2>(m_state.settings, m_workingFolder);
    } catch (const ConnectionFailure& failure) {
        Messages::current().error(failure.message());
        m_window.reset();
        m_dm.reset();
        m_exitCode = 2;
        return false;
    }
    // Controllers are attached only once both data modules exist; FormActivate later reads TDM2's
    // Listas for the list combo.
    attachControllers();
    // The operating manual window of the suite is not part of this program.
    return true;
}

// Every panel is a child of the product screen rather than of the window, so it lies over that
// screen and goes with it.
Screens PlaceScreens(QMainWindow& window)
{
    Screens s;
    s.product = new ProductScreenView(&window);
    window.setCentralWidget(s.product);
    QWidget* p = s.product;
    // Creation order is the default focus chain of the panels.
    s.login = new LoginPanelView(p);
    s.search = new SearchPanelView(p);
    s.nearest = new NearestNamesView(p);
    s.table = new ProductTableView(p);
    s.price = new PricePanelView(p);
    s.deletePassword = new DeletePasswordView(p);
    s.manufacturers = new LookupPanelView(lookuplayouts::manufacturers(), p);
    s.genericNames = new LookupPanelView(lookuplayouts::genericNames(), p);
    s.priceGroups = new LookupPanelView(lookuplayouts::priceGroups(), p);
    s.families = new LookupPanelView(lookuplayouts::families(), p);
    s.fiscal = new FiscalPanelView(p);
    s.exportPanel = new ExportPanelView(p);
    s.specifications = new SpecificationsPanelView(p);
    s.wait = new WaitPanelView(p);
    // Needs both the product screen and the search panel to be built first.
    s.product->setSearchEntry(s.search->NomeComponente);
    return s;
}

void Startup::attachControllers()
{
    FormNorvide* w = m_window.get();
    Screens& s = m_screens;
    s.product->bindTo(*m_dm);

    WriteThroughContext ctx;
    // A new register row takes the name typed in its product field.
    ctx.typedName = [s](const QString& clientDataset) {
        const ProductScreenView& v = *s.product;
        // Maps a register's client dataset name to the product field that holds its name; for
        // example "Fabric" gives DBEdit_Fabric's text, and any other name finds no field and
        // yields an empty string.
        const QHash<QString, DBEdit*> typedIn = {{QStringLiteral("Fabric"), v.DBEdit_Fabric},
                                                 {QStringLiteral("NomeCie"), v.DBEdit13},
                                                 {QStringLiteral("GrupoPreco"), v.DBEdit14},
                                                 {QStringLiteral("Familias"), v.DBEdit16}};
        const DBEdit* edit = typedIn.value(clientDataset);
        return edit ? edit->text() : QString();
    };
    // Moves the manufacturers grid to column 0 of its current row, so row 5, column 3 becomes row
    // 5, column 0; it does nothing without a grid, a model or a valid current cell.
    ctx.fabricInserted = [s] {
        DBGrid* grid = s.manufacturers->grid;
        if (grid && grid->model() && grid->currentIndex().isValid())
            grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 0));
    };
    // The lambdas keep this pointer and read the state at each call, so settings changed after
    // attaching are seen.
    ProductScreenState* state = &m_state;
    ctx.defaultMarkupPercent = [state] { return state->settings.defaultMarkupPercent; };
    // Copies the product into the fiscal data on each call; the dataset passed in is not used.
    ctx.fiscalMirror = [dm = m_dm.get()](ClientDataset&) { fiscal::MirrorProductToFiscal(*dm); };
    AttachWriteThrough(*m_dm, ctx);

    m_list = std::make_unique<ProductList>(*m_dm);
    // The refresh must be in place before the first activation: the command
    // line may open the product list.
    AttachProductRefresh(*m_dm, m_state, *s.product);
    // One bundle of shared references, from which the editing, browsing, price, saving and
    // deleting controllers are all built.
    const ProductScreen screen{*m_dm, m_state, *m_list, w->escape(), *s.product, *s.search, *s.nearest, *s.table};
    m_fields = std::make_unique<ProductFields>(*s.product, m_state);
    // The product fields' close request closes the window, as the exit button does.
    QObject::connect(m_fields.get(), &ProductFields::closeRequested, w, &QWidget::close);
    m_editing = std::make_unique<ProductEditing>(screen);
    m_browser = std::make_unique<ProductBrowser>(screen);
    FiscalPanelHost fiscalHost;
    ProductScreenView* product = s.product;
    fiscalHost.openButton = product->btn_DadosECF;
    fiscalHost.screen = product;
    fiscalHost.productFields = product->productFields();
    fiscalHost.fieldTexts = [product] {
        return fiscal::ProductFieldTexts{product->dbedtDCB->text(), product->DBEdit1->text(),
                                         product->DBCBUnid->currentText(), product->DBEdit8->text()};
    };
    // Any focus other than BarCode, Name or Unit goes to DBEdit2.
    fiscalHost.focusField = [product](fiscal::CheckFocus focus) {
        QWidget* field = focus == fiscal::CheckFocus::BarCode ? static_cast<QWidget*>(product->dbedtDCB)
                         : focus == fiscal::CheckFocus::Name  ? static_cast<QWidget*>(product->DBEdit1)
                         : focus == fiscal::CheckFocus::Unit  ? static_cast<QWidget*>(product->DBCBUnid)
                                                              : static_cast<QWidget*>(product->DBEdit2);
        field->setFocus();
    };
    // Read through the state at each call rather than copied when attaching.
    fiscalHost.fiscalProductColumns = [state] { return state->fiscalColumns(); };
    fiscalHost.settings = &m_state.settings;
    fiscalHost.workingFolder = m_state.workingFolder;
    m_fiscal = std::make_unique<FiscalPanel>(*s.fiscal, std::move(fiscalHost), *m_dm, *w->PopupMenu1,
                                             *w->ManualdeOperao1);
    m_prices = std::make_unique<PriceFields>(screen, *s.price);
    m_saving = std::make_unique<ProductSaving>(screen, *s.wait);

    // The registers' panels and the list fields, after the product fields so
    // that a field is painted before its check on leaving runs.
    ProductScreenView& v = *product;
    m_listFields = std::make_unique<ListFields>(v, m_state, *m_dm);
    // A field is checked when left while a product is edited; not when the
    // fields are being locked, nor when the editing is being undone.
    QWidget* undo = v.btn_Cancelar_Alt;
    // Compares with the widget that holds focus when the check runs, so leaving a field for the
    // cancel button skips the check.
    auto notUndoing = [undo, state] { return state->isEditing() && QApplication::focusWidget() != undo; };
    // The price groups field is checked only when the user may also edit prices.
    auto withPriceRight = [state, notUndoing] { return state->PriceEditingAllowed && notUndoing(); };
    m_lookups.push_back(std::make_unique<LookupPanel>(*s.manufacturers, lookupconfigs::manufacturers(), *m_dm,
                                                      LookupFields{v.DBEdit_Fabric, v.DBEdit16, v.DBEdit16, notUndoing}));
    m_lookups.push_back(std::make_unique<LookupPanel>(*s.genericNames, lookupconfigs::genericNames(), *m_dm,
                                                      LookupFields{v.DBEdit13, v.DBEdit14, v.DBEdit14, notUndoing}));
    m_lookups.push_back(std::make_unique<LookupPanel>(
        *s.priceGroups, lookupconfigs::priceGroups(), *m_dm,
        LookupFields{v.DBEdit14, v.DBEdit_Fabric, v.DBEdit14, withPriceRight}));
    m_lookups.push_back(std::make_unique<LookupPanel>(*s.families, lookupconfigs::families(), *m_dm,
                                                      LookupFields{v.DBEdit16, v.DBComboBox6, v.DBComboBox6, notUndoing}));
    m_deleting = std::make_unique<ProductDeleting>(screen, *s.deletePassword);
    ExportPanelHost exportHost;
    exportHost.openButton = product->BitBtn16;
    exportHost.product = [product] {
        return fiscal::ExportSource{product->DBEdit10->text(), product->DBEdit1->text(),
                                    product->DBEdit_Fabric->text(), product->dbedtDCB->text()};
    };
    exportHost.setScreenEnabled = [product](bool enabled) {
        // The whole browse toolbar: "&Novo", "&Excluir", "Alterar", "&Mostrar
        // Todos" and the navigator with the three browse buttons.
        enabled ? product->EnableBrowseButtons() : product->DisableBrowseButtons();
        product->pnl_Cabecalho_Principal->setEnabled(enabled);
    };
    m_export = std::make_unique<ExportPanel>(*s.exportPanel, *m_dm, exportHost);

    // Created before LoginPanel, which takes it by reference.
    m_session = std::make_unique<WorkstationSession>(*m_dm, m_state, *w, *s.login->EditNome, *w->Timer2);
    m_login = std::make_unique<LoginPanel>(*s.login, *s.product, m_state, *m_dm, *m_session, w->escape());
    QObject::connect(m_login.get(), &LoginPanel::closeRequested, w, &QWidget::close);

    SpecificationsPanel::Parts qc;
    qc.opener = product->BitBtn1;
    qc.productScreen = product;
    qc.refreshTimer = w->Timer1;
    qc.colourTimer = w->Timer3;
    qc.gridMenu = w->PopupMenu2;
    qc.deleteAction = w->Atualizar1;
    // Unlike the export panel's hook, this one leaves the header panel's enabled state alone.
    qc.setBrowseButtonsEnabled = [product](bool on) {
        on ? product->EnableBrowseButtons() : product->DisableBrowseButtons();
    };
    qc.programFolder = m_programFolder;
    m_specifications = std::make_unique<SpecificationsPanel>(*s.specifications, *m_dm, qc);

    QObject::connect(s.product->BotFecharComp, &QPushButton::clicked, w, [this] { BotFecharCompClick(); });
    QObject::connect(w, &FormNorvide::firstActivation, w, [this] { FormActivate(); });
    // The window asks FormClose before it closes; a false result keeps it open.
    w->setCloseRequestHandler([this] { return FormClose(); });
}

// Prepares the screen for the login. It loads the column lists and colours, positions the lookup
// panels and opens any product list the command line asks for. It then locks the fields and the
// toolbar and shows the login panel, with the focus on its name field.
void Startup::FormActivate()
{
    Screens& s = m_screens;
    ProductScreenView& view = *s.product;
    ProductScreenState& st = m_state;
    // 1
    if (st.settings.fiscalDatabasePath.isEmpty())
        view.btn_DadosECF->setEnabled(false);
    // 2
    st.FiscalProductColumns = FiscalProductColumns();
    st.LotInsertColumns = LotInsertColumns();
    // 3
    const FieldColours colours = ReadFieldColours(m_workingFolder);
    st.NormalFieldColour = colours.normal;
    st.FocusedFieldColour = colours.focused;
    // Every coloured field starts in the normal colour; in this method the focused colour is only
    // stored.
    for (QWidget* w : view.colouredFields())
        ProductScreenView::paintField(w, st.NormalFieldColour);
    // 4
    st.PriceChangeSnapshot.clear();
    st.NormaliseDescriptionOnEnter = true;
    // 5
    s.manufacturers->setGeometry(14, 11, 750, 508);
    // The lookup panels get fixed positions; the manufacturers panel covers most of the screen,
    // and the other three share one size.
    s.genericNames->setGeometry(364, 115, 332, 436);
    s.priceGroups->setGeometry(51, 115, 332, 436);
    s.families->setGeometry(47, 115, 332, 436);
    // No list yet: nothing to change or delete (the after-scroll of a list
    // opened by the command line decides again).
    view.btn_Alterar->setEnabled(false);
    view.BotApagarComp->setEnabled(false);
    // 6
    applyStartupCommandLine();
    // 7
    QPalette pal = view.palette();
    pal.setColor(QPalette::Window, widgets::colourFromBgr(st.ScreenColour));
    view.setPalette(pal);
    view.show();
    st.RecalcPriceOnSave = true;
    // 8
    view.LockProductFields();
    // 9
    fillUnitAndListCombos();
    // 10
    view.DisableBrowseButtons();
    // The login panel does not cover the toolbar: until a user is known, none
    // of its buttons may start anything (Novo would create a product).
    view.pnl_Cabecalho_Principal->setEnabled(false);
    // Locked a second time, after the command line has had its chance to open a list and the
    // combos are filled.
    view.LockProductFields();
    st.DeletePasswordPending = false;
    // 11
    s.login->setGeometry(152, 109, 331, 130);
    s.login->show();
    s.login->raise();
    if (s.login->EditNome->isEnabled() && s.login->EditNome->isVisible())
        s.login->EditNome->setFocus();
    // 12
    m_window->escape().setButton(s.login->BotCancSenha);
    // 13
    st.LotInsertPending = false;
    st.NewProductPending = false;
    st.EditCancelled = false;
    // 14
    m_dm->TipoRec->open();
    // 15
    bool whole = false;
    // A value that is not a whole number, or is not positive, falls back to 70: "abc", "12.5" or
    // "0" give 70, while "40" stays 40.
    const int maxLength = st.DescriptionMaxLength.toInt(&whole);
    if (!whole || maxLength <= 0)
        st.DescriptionMaxLength = QStringLiteral("70");
    view.DBEdit1->setMaxLength(st.DescriptionMaxLength.toInt());
    // With the fallback the label reads " (Máximo 70 caracteres)", matching DBEdit1's maximum
    // length.
    view.lblQdeCaracterDescProd->setText(QStringLiteral(" (Máximo ") + st.DescriptionMaxLength
                                         + QStringLiteral(" caracteres)"));
}

// With no arguments nothing opens. A first argument "3" opens Componentes with its default select
// and appends a row whose CODIGO is the second argument, or an empty string if there is none. Any
// other first argument reloads the list from anyGroupByCode with it. For example, {"3", "123"}
// starts a new row with CODIGO 123.
void Startup::applyStartupCommandLine()
{
    const QStringList& commandLine = m_state.StartupCommandLine;
    if (commandLine.isEmpty())
        return;
    if (commandLine.first() == QLatin1String("3")) {
        m_list->reload({TDM::defaultSelect(QStringLiteral("Componentes")), {}});
        m_dm->Componentes->append();
        m_dm->Componentes->setValue(QStringLiteral("CODIGO"), commandLine.value(1));
        return;
    }
    m_list->reload(ProductSelects::anyGroupByCode(commandLine.first()));
}

namespace {
// Every value of one column of a register, in its select's order; the
// register is opened for this and closed again.
QStringList columnValues(ClientDataset& ds, const QString& column)
{
    // Duplicates are kept, so the combo gets one item per row.
    QStringList values;
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.asString(column);
    ds.close();
    return values;
}
}  // namespace

// Units come from TDM and lists from TDM2; both combos are filled afresh each time this runs.
void Startup::fillUnitAndListCombos()
{
    m_screens.product->DBCBUnid->setItems(columnValues(*m_dm->Unidades, QStringLiteral("UNIDADE")));
    m_screens.product->DBCBLista->setItems(columnValues(*m_dm2->Listas, QStringLiteral("LISTA")));
}

void Startup::BotFecharCompClick()
{
    m_window->close();
}

// Refuses while a product is being edited, telling the user. Otherwise it ends the session,
// removes Em_Uso.txt from the working folder, unlocks the screen, closes three datasets and hides
// the product screen.
bool Startup::FormClose()
{
    ProductScreenView& view = *m_screens.product;
    // 1: a product is being edited
    if (m_state.isEditing()) {
        Messages::current().warning(QStringLiteral("Fechar Cadatro de Produtos"),
                                    QStringLiteral("Salve ou Cancele as alterações realizadas."));
        return false;
    }
    // The in-use mark is taken back only after the editing check, so a refused close leaves the
    // station marked; Em_Uso.txt is removed next, and a missing file is not treated as an error.
    if (m_session)
        m_session->endSession();
    // 2
    QFile::remove(QDir(m_workingFolder).filePath(QStringLiteral("Em_Uso.txt")));
    // 3
    view.EnableBrowseButtons();
    view.UnlockProductFields();
    // 4
    m_dm->Componentes->close();
    m_dm->ESTLOTE->close();
    m_dm->Ensaios->close();
    // 5
    view.hide();
    m_state.mode = ScreenMode::Closed;
    return true;
}
