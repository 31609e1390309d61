/*
 * Lets the user browse and search the resale products: show the whole list, pick from a table by
 * typing a description, or search by description or bar code, with a panel of nearest
 * descriptions. Every handler works on the shared Componentes dataset held by the data module and
 * on state shared with the other screen controllers: the list mode, the remembered product and the
 * Esc button. Key presses reach the handlers through one event filter installed on the table grid,
 * the search entry and the nearest-descriptions panel. Each panel is shown by raising it over the
 * screen and is hidden again when its choice is made or abandoned.
 */
#include "products/gui/ProductBrowser.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/ProductSelects.h"
#include "base/TextRules.h"
#include "products/ProductList.h"
#include "products/ProductSearch.h"
#include "products/gui/NearestNamesView.h"
#include "products/gui/ProductScreenView.h"
#include "products/gui/ProductTable.h"
#include "products/gui/ProductTableView.h"
#include "products/gui/SearchPanelView.h"
#include "widgets/EscapeKey.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace {

// Field names in the product dataset: the description searched by the typed text, and the code
// used to reload one product.
const QString kDescription = QStringLiteral("COMPONENTE");
const QString kCode = QStringLiteral("CODIGO");

// Turns a key into one character so the handlers can compare plain characters. Enter, Esc and
// Backspace get their control characters whatever text the platform attaches. Other keys give the
// first character of their text, or a null character when they carry none.
QChar keyChar(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    default:
        return e->text().isEmpty() ? QChar() : e->text().at(0);
    }
}

// Only ASCII letters and space extend the typed text. Digits, punctuation and accented letters do
// not, so they never start a search.
bool isTableLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
}

}  // namespace

// --- the browser -----------------------------------------------------------

ProductBrowser::ProductBrowser(const ProductScreen& screen, QObject* parent)
    : QObject(parent), m_dm(screen.dm), m_state(screen.state), m_list(screen.list), m_escape(screen.escape),
      m_view(screen.view), m_search(screen.search), m_nearest(screen.nearest), m_table(screen.table)
{
    setObjectName(QStringLiteral("ProductBrowser"));
    TDM* dm = &m_dm;
    m_products = dm->Componentes;
    // The finder searches the description field of the same dataset the grid shows, and moves that
    // dataset by record number.
    m_finder = new DescriptionFinder(m_products, kDescription, this);

    m_table.GradeComponentes->setDataSource(dm->dataSource(QStringLiteral("DS_Componentes")));
    m_nearest.GradeCompNomes->setDataSource(dm->dataSource(QStringLiteral("DS_CompNome")));

    connect(m_view.btn_Acessar_Um_a_Um, &QPushButton::clicked, this, &ProductBrowser::btn_Acessar_Um_a_UmClick);
    connect(m_view.botgradecomp, &QPushButton::clicked, this, &ProductBrowser::botgradecompClick);
    connect(m_table.BitBtn2, &QPushButton::clicked, this, &ProductBrowser::BitBtn2Click);
    connect(m_view.BotPesqcomp, &QPushButton::clicked, this, &ProductBrowser::BotPesqcompClick);
    connect(m_search.btn_Confirma_Pesq, &QPushButton::clicked, this, &ProductBrowser::btn_Confirma_PesqClick);
    connect(m_search.btn_Cancela_Pesq, &QPushButton::clicked, this, &ProductBrowser::btn_Cancela_PesqClick);
    connect(m_nearest.AceitaComp, &QPushButton::clicked, this, &ProductBrowser::AceitaCompClick);
    connect(m_nearest.AbandonaPesqComp, &QPushButton::clicked, this, &ProductBrowser::AbandonaPesqCompClick);

    m_table.GradeComponentes->installEventFilter(this);
    // The grid asks this hook for each row's colours, and the zebra is painted here.
    m_table.GradeComponentes->rowStyleHook = [this](int recNo, bool selected, QStyleOptionViewItem& option) {
        GradeComponentesDrawColumnCell(recNo, selected, option);
    };

    // The database cannot hold what Windows-1252 cannot write, so the entry
    // refuses it as the product fields do.
    m_search.NomeComponente->setValidator(new widgets::Text1252Validator(m_search.NomeComponente));
    m_search.NomeComponente->installEventFilter(this);
    // Enter and Esc act anywhere in the nearest-descriptions panel.
    m_nearest.installEventFilter(this);
    // The filter goes on every child that exists now, so Enter or Esc works whichever child of the
    // panel has the focus.
    for (QWidget* w : m_nearest.findChildren<QWidget*>())
        w->installEventFilter(this);
}

ProductBrowser::~ProductBrowser() = default;

bool ProductBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled here. Focus and mouse events pass untouched.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (watched == m_table.GradeComponentes)
        return tableKeyPress(keyEvent);
    const QChar key = keyChar(keyEvent);
    if (watched == m_search.NomeComponente)
        return NomeComponenteKeyPress(key);
    // Any other watched object is the nearest-descriptions panel or one of its children: Enter
    // accepts the highlighted description and Esc leaves the panel.
    if (key == QLatin1Char('\r')) {
        AceitaCompClick();
        return true;
    }
    if (key == QChar(27)) {
        AbandonaPesqCompClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ProductBrowser::setListMode(ListMode mode)
{
    // The mode is kept in the shared state because "Desfazer" reloads the whole list or one code
    // depending on it.
    m_state.listMode = mode;
    m_view.showListMode(mode == ListMode::Whole);
}

bool ProductBrowser::tableKeyPress(QKeyEvent* e)
{
    // Every key first (it may shorten the typed text), then the keys that
    // carry a character.
    GradeComponentesKeyDown(e->key());
    // A key without text, such as an arrow or Page Down, goes straight to the grid. Backspace
    // carries a control character that GradeComponentesKeyPress does not consume, so the grid
    // still receives it.
    return !e->text().isEmpty() && GradeComponentesKeyPress(keyChar(e));
}

// --- Mostrar Todos ---------------------------------------------------------

void ProductBrowser::btn_Acessar_Um_a_UmClick()
{
    setListMode(ListMode::Whole);
    // The outcome of ShowAllProducts is kept through remember, so a later undo can return to the
    // product it names.
    m_state.remember(products::ShowAllProducts(m_dm));
}

// --- product table ---------------------------------------------------------

void ProductBrowser::botgradecompClick()
{
    m_state.remember(products::ShowAllProducts(m_dm));
    // Esc in the grid only clears the typed text.
    m_escape.setButton(nullptr);
    // The product fields stay locked while the table covers the screen.
    m_view.LockProductFields();
    m_table.setGeometry(8, 11, 754, 522);
    m_table.show();
    m_table.raise();
    m_table.GradeComponentes->setFocus();
}

void ProductBrowser::setTypedText(const QString& text)
{
    m_typed = text;
    // Label39 echoes the typed text, so the user can see what is being searched.
    m_table.Label39->setText(text);
}

void ProductBrowser::GradeComponentesKeyDown(int key)
{
    // The mark is set for every key in the grid, including keys the handlers below ignore.
    m_state.TableKeyMark = true;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        setTypedText(m_typed.size() < 2 ? QString() : m_typed.left(m_typed.size() - 1));
}

bool ProductBrowser::GradeComponentesKeyPress(QChar key)
{
    if (key == QChar(27)) {
        setTypedText(QString());
        return true;
    }
    if (isTableLetter(key)) {
        // Each letter extends the text and searches again at once. For example, typing "P", then
        // "A", then "O" searches "P", "PA" and "PAO" in turn.
        setTypedText(m_typed + key);
        findTypedText();
        return true;
    }
    if (key == QLatin1Char('\r')) {
        BitBtn2Click();
        return true;
    }
    // Other keys are the grid's: it moves with the arrows and pages, but a
    // character of its own must not jump to a row (the view's type-ahead).
    return key.isPrint();
}

void ProductBrowser::findTypedText()
{
    if (!m_products->isActive())
        return;
    // Only the whole description moves the list: a text that merely begins
    // one leaves the current product where it is.
    const int recNo = m_finder->find(m_typed);
    // A result of zero or less means no description matched. A match on the current row causes no
    // move.
    if (recNo > 0 && recNo != m_products->recNo())
        m_products->moveTo(recNo);
}

void ProductBrowser::GradeComponentesDrawColumnCell(int recNo, bool selected, QStyleOptionViewItem& option)
{
    // Rows are 1-based, so rows 1, 3, 5 and so on keep the grid's own colours. Only rows 2, 4, 6
    // and so on are tinted.
    if (recNo % 2 != 0)
        return;
    const QPalette tip = QToolTip::palette();
    if (selected) {
        // The selected-zebra value is stored in BGR order, and colourFromBgr turns it into a
        // QColor.
        const QColor yellow = widgets::colourFromBgr(kSelectedZebraColour);
        const QColor text = tip.color(QPalette::ToolTipText);
        option.backgroundBrush = yellow;
        option.palette.setColor(QPalette::Text, text);
        // Set here as well: the grid carries the text colour over to the
        // selection only when it differs from the normal one.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            option.palette.setColor(g, QPalette::Highlight, yellow);
            option.palette.setColor(g, QPalette::HighlightedText, text);
        }
        return;
    }
    // An unselected even row takes the tooltip background, with the grid's normal text colour.
    option.backgroundBrush = tip.color(QPalette::ToolTipBase);
    option.palette.setColor(QPalette::Text, m_table.GradeComponentes->palette().color(QPalette::Text));
}

void ProductBrowser::BitBtn2Click()
{
    // The code as the database upper-cases it, so that a code written with
    // small letters still finds its product.
    const QString code = UpperAZ(CurrentText(*m_products, kCode));
    // The list is reloaded with only the product chosen in the table, so the screen then shows it
    // in filtered mode.
    m_list.reload(ProductSelects::oneCodeFromTable(code));
    setListMode(ListMode::Filtered);
    // Esc was cleared when the table opened. From here on it closes the screen again.
    m_escape.setButton(m_view.BotFecharComp);
    m_table.hide();
    m_view.botgradecomp->setEnabled(true);
    m_view.botgradecomp->setFocus();
}

// --- search ----------------------------------------------------------------

void ProductBrowser::BotPesqcompClick()
{
    m_list.refreshQuietly();
    // The header toolbar stays disabled until the search ends in a result, a cancel, or an outcome
    // that re-enables it.
    m_view.pnl_Cabecalho_Principal->setEnabled(false);
    setListMode(ListMode::Filtered);
    m_search.setGeometry(0, 0, 800, 121);
    m_search.show();
    m_search.raise();
    m_search.NomeComponente->setEnabled(true);
    m_search.NomeComponente->setFocus();
}

bool ProductBrowser::NomeComponenteKeyPress(QChar key)
{
    if (key == QChar(27)) {
        btn_Cancela_PesqClick();
        return true;
    }
    if (key == QLatin1Char('\r')) {
        btn_Confirma_PesqClick();
        return true;
    }
    // Other keys are left to the entry, whose validator filters them.
    return false;
}

void ProductBrowser::btn_Cancela_PesqClick()
{
    m_search.hide();
    // The list mode stays Filtered, as BotPesqcompClick set it.
    m_view.pnl_Cabecalho_Principal->setEnabled(true);
}

void ProductBrowser::btn_Confirma_PesqClick()
{
    const QString entry = m_search.NomeComponente->text();
    // An empty entry keeps the panel open, so the user can type again.
    if (!entry.isEmpty())
        m_search.hide();
    products::SearchOutcome out;
    try {
        out = products::SearchProducts(m_dm, entry, Messages::current());
    } catch (...) {
        // Whatever failed, the general error box tells it (rethrown below); the user gets the
        // entry back rather than a screen whose toolbar stays disabled.
        m_nearest.hide();
        m_search.show();
        m_search.raise();
        m_search.NomeComponente->setFocus();
        throw;
    }
    if (out.entry != entry)
        m_search.NomeComponente->setText(out.entry);
    switch (out.kind) {
    // These two outcomes return before the toolbar check at the end, so the header toolbar stays
    // disabled while the search panel is up again.
    case products::SearchKind::EmptyEntry:
        m_search.NomeComponente->setFocus();
        return;
    case products::SearchKind::BarCodeNotFound:
        m_search.show();
        m_search.raise();
        m_search.NomeComponente->setFocus();
        return;
    case products::SearchKind::Found:
        if (out.filteredMode)
            setListMode(ListMode::Filtered);
        m_search.hide();
        m_nearest.hide();
        break;
    case products::SearchKind::NearestNames:
        showNearestDescriptions(out.nearestRecNo);
        break;
    }
    // This is reached only for Found and NearestNames, and the outcome decides whether the header
    // toolbar is enabled again.
    if (out.browseToolbarEnabled)
        m_view.pnl_Cabecalho_Principal->setEnabled(true);
}

void ProductBrowser::showNearestDescriptions(int recNo)
{
    m_nearest.setGeometry(8, 61, 618, 373);
    m_nearest.show();
    m_nearest.raise();
    m_nearest.GradeCompNomes->setFocus();
    // The record number is 1-based and the model row is 0-based, so record 3 selects row 2. The
    // grid needs at least one column for a valid index.
    if (recNo > 0 && m_nearest.GradeCompNomes->model()->columnCount() > 0) {
        const QModelIndex first = m_nearest.GradeCompNomes->model()->index(recNo - 1, 0);
        m_nearest.GradeCompNomes->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_search.hide();
}

// --- nearest descriptions --------------------------------------------------

void ProductBrowser::AceitaCompClick()
{
    products::TakeNearestDescription(m_dm);
    // The chosen product alone: the navigator of the whole list goes.
    m_view.DBNavigator1->hide();
    // The mode goes into the shared state directly, and the toolbar shown comes from
    // showBrowseToolbar.
    m_state.listMode = ListMode::Filtered;
    m_view.showBrowseToolbar();
    m_nearest.hide();
}

void ProductBrowser::AbandonaPesqCompClick()
{
    // Leaving the nearest descriptions puts the browse buttons back and returns the focus to
    // "Pes&quisar", ready for another search.
    m_view.EnableBrowseButtons();
    products::LeaveNearestDescriptions(m_dm);
    m_view.BotPesqcomp->show();
    m_view.BotPesqcomp->setEnabled(true);
    m_view.BotPesqcomp->setFocus();
    m_nearest.hide();
}
