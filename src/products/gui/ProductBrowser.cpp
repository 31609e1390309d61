#include "products/gui/ProductBrowser.h"

#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductSelects.h"
#include "base/TextRules.h"
#include "products/gui/ProductTable.h"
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

const QString kDescription = QStringLiteral("COMPONENTE");
const QString kCode = QStringLiteral("CODIGO");
const QString kBarCode = QStringLiteral("DCB");

// Name list of the nearest descriptions: the resale products whose description
// starts with the searched name. The pattern is cast to a width that holds any
// escaped name the search can send, so a long entry finds nothing instead of
// failing.
const QString kNearestDescriptionsSql = QStringLiteral(
    "select CODIGO, COMPONENTE, GRUPO, UNID from COMPONEN where (GRUPO = 'REV' or GRUPO = 'REVI') and  "
    "UPPER(COMPONENTE) like cast(? as varchar(%1)) escape '\\' order by COMPONENTE");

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

bool isTableLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
}

int fieldWidth(const ClientDataset& ds, const QString& field)
{
    return ds.fieldDef(field).size;
}

}  // namespace

// --- shared helpers --------------------------------------------------------

void ReloadProductList(FormNorvide& window, const ProductSelect& select)
{
    ClientDataset* products = window.dm()->Componentes;
    products->close();
    products->setCommandText(select.sql, select.params);
    products->open();
}

void RememberCurrentProduct(FormNorvide& window)
{
    const ClientDataset& products = *window.dm()->Componentes;
    window.RememberedProductCode = CurrentText(products, kCode);
    window.RememberedProductName = CurrentText(products, kDescription);
}

void PositionOnDescription(FormNorvide& window, const QString& name)
{
    ClientDataset* products = window.dm()->Componentes;
    if (products->isActive())
        products->findNearest(kDescription, name);
}

QString StartsWithPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() * 2 + 1);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

// --- the browser -----------------------------------------------------------

ProductBrowser::ProductBrowser(FormNorvide& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ProductBrowser"));
    FormNorvideUi& ui = window.ui;
    TDM* dm = window.dm();
    m_products = dm->Componentes;
    m_names = dm->CompNome;
    m_finder = new DescriptionFinder(m_products, kDescription, this);

    ui.GradeComponentes->setDataSource(dm->dataSource(QStringLiteral("DS_Componentes")));
    ui.GradeCompNomes->setDataSource(dm->dataSource(QStringLiteral("DS_CompNome")));

    connect(ui.btn_Acessar_Um_a_Um, &QPushButton::clicked, this, &ProductBrowser::btn_Acessar_Um_a_UmClick);
    connect(ui.botgradecomp, &QPushButton::clicked, this, &ProductBrowser::botgradecompClick);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &ProductBrowser::BitBtn2Click);
    connect(ui.BotPesqcomp, &QPushButton::clicked, this, &ProductBrowser::BotPesqcompClick);
    connect(ui.btn_Confirma_Pesq, &QPushButton::clicked, this, &ProductBrowser::btn_Confirma_PesqClick);
    connect(ui.btn_Cancela_Pesq, &QPushButton::clicked, this, &ProductBrowser::btn_Cancela_PesqClick);
    connect(ui.AceitaComp, &QPushButton::clicked, this, &ProductBrowser::AceitaCompClick);
    connect(ui.AbandonaPesqComp, &QPushButton::clicked, this, &ProductBrowser::AbandonaPesqCompClick);

    ui.GradeComponentes->keyDownHook = [this](int key, Qt::KeyboardModifiers) {
        GradeComponentesKeyDown(key);
        return false;
    };
    ui.GradeComponentes->keyPressHook = [this](QKeyEvent* e) { return GradeComponentesKeyPress(keyChar(e)); };
    ui.GradeComponentes->rowStyleHook = [this](int recNo, bool selected, QStyleOptionViewItem& option) {
        GradeComponentesDrawColumnCell(recNo, selected, option);
    };

    // The database cannot hold what Windows-1252 cannot write, so the entry
    // refuses it as the product fields do.
    ui.NomeComponente->setValidator(new widgets::Text1252Validator(ui.NomeComponente));
    ui.NomeComponente->installEventFilter(this);
    // Enter and Esc act anywhere in the nearest-descriptions panel.
    ui.PainelPesqComp->installEventFilter(this);
    for (QWidget* w : ui.PainelPesqComp->findChildren<QWidget*>())
        w->installEventFilter(this);
}

ProductBrowser::~ProductBrowser() = default;

ProductBrowser* ProductBrowser::of(const FormNorvide& window)
{
    return window.findChild<ProductBrowser*>(QStringLiteral("ProductBrowser"), Qt::FindDirectChildrenOnly);
}

void AttachProductBrowser(FormNorvide& window)
{
    if (!window.dm() || ProductBrowser::of(window))
        return;
    new ProductBrowser(window);
}

bool ProductBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QChar key = keyChar(static_cast<QKeyEvent*>(event));
    if (watched == m_window.ui.NomeComponente)
        return NomeComponenteKeyPress(key);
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

void ProductBrowser::refreshProductListQuietly()
{
    try {
        m_products->refresh();
    } catch (...) {
        // A closed list, pending changes or an unreachable database: the
        // operation goes on with the list as it is.
    }
}

void ProductBrowser::setWholeListMode(bool whole)
{
    m_window.ui.DBNavigator1->setVisible(whole);
    m_window.ui.btn_Acessar_Um_a_Um->setVisible(!whole);
}

void ProductBrowser::showBrowseToolbar()
{
    FormNorvideUi& ui = m_window.ui;
    ui.pnl_Cabecalho_Alteracao_Alterar->hide();
    ui.pnl_Cabecalho_Principal->show();
}

// --- Mostrar Todos ---------------------------------------------------------

void ProductBrowser::btn_Acessar_Um_a_UmClick()
{
    refreshProductListQuietly();
    setWholeListMode(true);
    RememberCurrentProduct(m_window);
    ReloadProductList(m_window, ProductSelects::wholeList());
    PositionOnDescription(m_window, m_window.RememberedProductName);
}

// --- product table ---------------------------------------------------------

void ProductBrowser::botgradecompClick()
{
    FormNorvideUi& ui = m_window.ui;
    refreshProductListQuietly();
    RememberCurrentProduct(m_window);
    ReloadProductList(m_window, ProductSelects::wholeList());
    PositionOnDescription(m_window, m_window.RememberedProductName);
    // Esc in the grid only clears the typed text.
    m_window.setEscapeButton(nullptr);
    m_window.LockProductFields();
    ui.pnlTabProdutos->setGeometry(8, 11, 754, 522);
    ui.pnlTabProdutos->show();
    ui.pnlTabProdutos->raise();
    ui.GradeComponentes->setFocus();
}

void ProductBrowser::setTypedText(const QString& text)
{
    m_typed = text;
    m_window.ui.Label39->setText(text);
}

void ProductBrowser::GradeComponentesKeyDown(int key)
{
    m_window.TableKeyMark = true;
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
    if (recNo > 0 && recNo != m_products->recNo())
        m_products->moveTo(recNo);
}

void ProductBrowser::GradeComponentesDrawColumnCell(int recNo, bool selected, QStyleOptionViewItem& option)
{
    if (recNo % 2 != 0)
        return;
    const QPalette tip = QToolTip::palette();
    if (selected) {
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
    option.backgroundBrush = tip.color(QPalette::ToolTipBase);
    option.palette.setColor(QPalette::Text, m_window.ui.GradeComponentes->palette().color(QPalette::Text));
}

void ProductBrowser::BitBtn2Click()
{
    FormNorvideUi& ui = m_window.ui;
    // The code as the database upper-cases it, so that a code written with
    // small letters still finds its product.
    const QString code = UpperAZ(CurrentText(*m_products, kCode));
    ReloadProductList(m_window, ProductSelects::oneCodeFromTable(code));
    setWholeListMode(false);
    m_window.setEscapeButton(ui.BotFecharComp);
    ui.pnlTabProdutos->hide();
    ui.botgradecomp->setEnabled(true);
    ui.botgradecomp->setFocus();
}

// --- search ----------------------------------------------------------------

void ProductBrowser::BotPesqcompClick()
{
    FormNorvideUi& ui = m_window.ui;
    refreshProductListQuietly();
    ui.pnl_Cabecalho_Principal->setEnabled(false);
    setWholeListMode(false);
    ui.Painel_Pesquisa->setGeometry(0, 0, 800, 121);
    ui.Painel_Pesquisa->show();
    ui.Painel_Pesquisa->raise();
    ui.NomeComponente->setEnabled(true);
    ui.NomeComponente->setFocus();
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
    return false;
}

void ProductBrowser::btn_Cancela_PesqClick()
{
    m_window.ui.Painel_Pesquisa->hide();
    m_window.ui.pnl_Cabecalho_Principal->setEnabled(true);
}

void ProductBrowser::btn_Confirma_PesqClick()
{
    FormNorvideUi& ui = m_window.ui;
    const QString entry = ui.NomeComponente->text();
    if (entry.isEmpty()) {
        Messages::current().warning(QStringLiteral("Pesquisa Produto"),
                                    QStringLiteral("Preencha o campo \"Nome ou Código do Produto\" por favor."));
        ui.NomeComponente->setFocus();
        return;
    }
    ui.Painel_Pesquisa->hide();
    try {
        const char16_t first = entry.at(0).unicode();
        if (first >= '0' && first <= '9')
            searchByBarCode(entry);
        else
            searchByDescription();
    } catch (...) {
        // The general error box will tell what failed; the user gets the
        // entry back rather than a screen whose toolbar stays disabled.
        ui.PainelPesqComp->hide();
        ui.Painel_Pesquisa->show();
        ui.Painel_Pesquisa->raise();
        ui.NomeComponente->setFocus();
        throw;
    }
}

void ProductBrowser::searchByDescription()
{
    FormNorvideUi& ui = m_window.ui;
    const QString entry = NormaliseDescription(ui.NomeComponente->text());
    ui.NomeComponente->setText(entry);
    const QString name = UpperAZ(entry);

    bool found = false;
    Query& q = m_window.dm()->SQLQuery1;
    {
        QueryCloser closer{q};
        // No description is longer than its column: a longer name cannot
        // equal one (and the database would refuse it as a value).
        if (name.size() <= fieldWidth(*m_products, kDescription)) {
            auto lookUp = [&](const QString& sql, const QVariantList& params) {
                q.close();
                q.setSql(sql, params);
                q.open();
                return !q.isEmpty() && UpperAZ(q.value(kDescription).toString()) == name;
            };
            // Descriptions are saved normalised, so the entry's own form (or
            // the name in capitals) is looked for first through the
            // description index; only when neither is stored does the
            // look-up read every row for another letter case.
            found = lookUp(QStringLiteral("select COMPONENTE from COMPONEN where (COMPONENTE = ? or COMPONENTE = ?) "
                                          "and UPPER(COMPONENTE) = ?"),
                           {entry, name, name})
                    || lookUp(QStringLiteral("select COMPONENTE from COMPONEN where UPPER(COMPONENTE) = ?"), {name});
        }
        if (!found) {
            showNearestDescriptions(entry, name);
        } else {
            ReloadProductList(m_window, ProductSelects::oneDescription(name));
            setWholeListMode(false);
            ui.Painel_Pesquisa->hide();
            ui.PainelPesqComp->hide();
        }
    }
    ui.pnl_Cabecalho_Principal->setEnabled(true);
}

void ProductBrowser::showNearestDescriptions(const QString& entry, const QString& name)
{
    FormNorvideUi& ui = m_window.ui;
    // A name longer than the column cannot begin any description; its first
    // width + 1 characters already say so and keep the pattern bounded.
    const int width = fieldWidth(*m_names, kDescription) + 1;
    m_names->close();
    m_names->setCommandText(kNearestDescriptionsSql.arg(2 * width + 1), {StartsWithPattern(name.left(width))});
    m_names->open();
    m_names->findNearest(kDescription, entry);

    ui.PainelPesqComp->setGeometry(8, 61, 618, 373);
    ui.PainelPesqComp->show();
    ui.PainelPesqComp->raise();
    ui.GradeCompNomes->setFocus();
    if (m_names->recNo() > 0 && ui.GradeCompNomes->model()->columnCount() > 0) {
        const QModelIndex first = ui.GradeCompNomes->model()->index(m_names->recNo() - 1, 0);
        ui.GradeCompNomes->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ui.Painel_Pesquisa->hide();
}

void ProductBrowser::searchByBarCode(const QString& code)
{
    FormNorvideUi& ui = m_window.ui;
    Query& q = m_window.dm()->SQLQuery1;
    bool found = false;
    {
        QueryCloser closer{q};
        // A code longer than the column cannot be stored in it.
        if (code.size() <= fieldWidth(*m_products, kBarCode)) {
            q.close();
            q.setSql(QStringLiteral("select DCB from COMPONEN where DCB = ?"), {code});
            q.open();
            found = !q.isEmpty() && q.value(kBarCode).toString() == code;
        }
    }
    if (!found) {
        Messages::current().information(QStringLiteral("Código ") + code
                                        + QStringLiteral(" não encontrado no Cad. de Produtos."));
        ui.Painel_Pesquisa->show();
        ui.Painel_Pesquisa->raise();
        ui.NomeComponente->setFocus();
        return;
    }
    ReloadProductList(m_window, ProductSelects::oneBarCode(code));
    ui.Painel_Pesquisa->hide();
    ui.pnl_Cabecalho_Principal->setEnabled(true);
}

// --- nearest descriptions --------------------------------------------------

void ProductBrowser::AceitaCompClick()
{
    FormNorvideUi& ui = m_window.ui;
    const QString chosen = CurrentText(*m_names, kDescription);
    ReloadProductList(m_window, ProductSelects::oneDescription(UpperAZ(chosen)));
    m_names->close();
    ui.DBNavigator1->hide();
    showBrowseToolbar();
    ui.PainelPesqComp->hide();
}

void ProductBrowser::AbandonaPesqCompClick()
{
    FormNorvideUi& ui = m_window.ui;
    m_window.EnableBrowseButtons();
    m_names->close();
    ui.BotPesqcomp->show();
    ui.BotPesqcomp->setEnabled(true);
    ui.BotPesqcomp->setFocus();
    ui.PainelPesqComp->hide();
}
