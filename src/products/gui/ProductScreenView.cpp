/*
 * Builds the product screen's widgets in code: two toolbars that share the top strip (browse and
 * edit), seven rows of data-aware product fields with captions above them, the active-state
 * options and the export button. The constructor only lays out, colours and orders the controls;
 * bindTo later ties each field to a column of DS_Componentes and the prescription-type lookup to
 * DS_TiposReceita. The remaining methods move the screen between browsing and editing by locking
 * or unlocking the fields, toggling the browse buttons and swapping the toolbars. productFields is
 * the one list that the combo palette loop, the tab order and both lock methods walk.
 */
#include "products/gui/ProductScreenView.h"

#include "data/DM.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"
#include "widgets/PanelBuilder.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace panelui;

namespace {

// Both toolbars use this height; showEditToolbar copies the browse toolbar's height, so the two
// always fill the same strip.
constexpr int kToolbarHeight = 48;
// Each row starts 54 px after the last and its control starts 17 px below the row top, so a 24 px
// control leaves 13 px under it. For example, 62 + 17 + 24 = 103, against the next row's 116.
constexpr int kFieldHeight = 24;
// Top of the caption of each row of product fields; the control sits 17 px lower.
constexpr int kRow[] = {62, 116, 170, 224, 278, 332, 386};

// row is an index into kRow, 0 to 6, with no bounds check. DBEdit50 at fieldAt(160, 0, 110) gets
// QRect(160, 79, 110, 24).
QRect fieldAt(int x, int row, int width)
{
    return QRect(x, kRow[row] + 17, width, kFieldHeight);
}

// Tooltip shared by DBEdit50, DBEdit4, DBEdit14 and DBEdit16.
const QString kAutomaticHint = QStringLiteral("Este campo será preenchido automaticamente pelo sistema");

// Browsing shows the product in locked fields: their text must stay
// readable on the screen colour, not fade into it.
void keepLockedFieldsReadable(QWidget* w)
{
    // Only the Disabled group changes, so enabled fields keep the style's colours. Set on the
    // view, it reaches every child that does not set these roles itself.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    w->setPalette(pal);
}

}  // namespace

ProductScreenView::ProductScreenView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PainelComponentes"));
    setAutoFillBackground(true);
    // Applied before any child exists, so every field and caption built next inherits the darker
    // disabled text.
    keepLockedFieldsReadable(this);
    // Creation order is the default focus chain; setupTabOrder fixes the fields.
    setupToolbars();
    setupProductFields();
    // Non-editable combos draw their text in ButtonText, which the view's palette leaves at the
    // style's disabled shade, so each one gets its own darker disabled ButtonText. DBComboBox4 and
    // DBCBUnid are made editable before this loop and are skipped.
    for (QWidget* field : productFields()) {
        // List-only combos draw their text as button text.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable()) {
            QPalette pal = combo->palette();
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x30, 0x30, 0x30));
            combo->setPalette(pal);
        }
    }
    // Runs last, because every widget in the chain must already exist.
    setupTabOrder();
}

void ProductScreenView::setupToolbars()
{
    // The browse toolbar spans 800 px. The 780 px edit toolbar built below is laid over it only
    // when showEditToolbar runs.
    pnl_Cabecalho_Principal =
        panel(this, "pnl_Cabecalho_Principal", QRect(0, 0, 800, kToolbarHeight), false);
    QWidget* p = pnl_Cabecalho_Principal;
    btn_Alterar = button(p, "btn_Alterar", QStringLiteral("Alterar"), QRect(8, 8, 84, 32));
    btn_Novo = button(p, "btn_Novo", QStringLiteral("&Novo"), QRect(96, 8, 84, 32));
    BotApagarComp = button(p, "BotApagarComp", QStringLiteral("&Excluir"), QRect(184, 8, 84, 32));
    BotPesqcomp = button(p, "BotPesqcomp", QStringLiteral("Pes&quisar"), QRect(272, 8, 96, 32));
    // The navigator (whole list) and "Mostrar Todos" (filtered list) share one place.
    DBNavigator1 = control<DBNavigator>(p, "DBNavigator1", QRect(376, 8, 136, 32));
    // Same rectangle as the navigator. With the navigator hidden at once, this button is the
    // visible one until showListMode is called.
    btn_Acessar_Um_a_Um =
        button(p, "btn_Acessar_Um_a_Um", QStringLiteral("&Mostrar Todos"), QRect(376, 8, 136, 32));
    DBNavigator1->hide();
    botgradecomp = button(p, "botgradecomp", QStringLiteral("&Tabela"), QRect(520, 8, 84, 32));
    BotFecharComp = button(p, "BotFecharComp", QStringLiteral("&Sair"), QRect(704, 8, 84, 32));

    // Shown in the browse toolbar's place while a product is edited.
    pnl_Cabecalho_Alteracao_Alterar = panel(this, "pnl_Cabecalho_Alteracao_Alterar",
                                            QRect(0, 0, 780, kToolbarHeight));
    // The edit buttons are children of this panel, so hiding or showing it carries them along.
    p = pnl_Cabecalho_Alteracao_Alterar;
    btn_Salvar = button(p, "btn_Salvar", QStringLiteral(" Salvar"), QRect(8, 8, 96, 32));
    btn_Cancelar_Alt = button(p, "btn_Cancelar_Alt", QStringLiteral("Desfazer"), QRect(108, 8, 96, 32));
    btn_DadosECF = button(p, "btn_DadosECF", QStringLiteral("Dados NFCe"), QRect(208, 8, 110, 32));
    BitBtn1 = button(p, "BitBtn1", QStringLiteral("Especificações para C.Q."), QRect(322, 8, 190, 32));
}

void ProductScreenView::setupProductFields()
{
    QWidget* p = this;

    // A maxLength of 0 keeps the control's default limit and an empty hint sets no tooltip;
    // dbedtDCB, for example, gets a limit of 15 and a tooltip.
    auto edit = [&](const char* name, const QRect& g, int maxLength, const QString& hint) {
        DBEdit* e = control<DBEdit>(p, name, g);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (!hint.isEmpty())
            e->setToolTip(hint);
        return e;
    };

    // Row 1: codes, and the active state on the right.
    dbedtDCB = edit("dbedtDCB", fieldAt(10, 0, 140), 15, QStringLiteral("Registro MS"));
    lbl_dbedtDCB = captionAbove(dbedtDCB, "lbl_dbedtDCB", QStringLiteral("Código de Barras"));
    DBEdit50 = edit("DBEdit50", fieldAt(160, 0, 110), 0, kAutomaticHint);
    DBEdit50->setEnabled(false);  // the internal code is never typed
    lbl_DBEdit50 = captionAbove(DBEdit50, "lbl_DBEdit50", QStringLiteral("Cód. Interno"));
    DBEdit4 = edit("DBEdit4", fieldAt(280, 0, 200), 25, kAutomaticHint);
    // Click focus only, so Tab never stops on the Siproquim code.
    DBEdit4->setFocusPolicy(Qt::ClickFocus);
    lbl_DBEdit4 = captionAbove(DBEdit4, "lbl_DBEdit4", QStringLiteral("Código Siproquim"));

    // Row 2: descriptions.
    DBEdit1 = edit("DBEdit1", fieldAt(10, 1, 500), 70, QString());
    lbl_DBEdit1 = captionAbove(DBEdit1, "lbl_DBEdit1", QStringLiteral("Descrição do Produto"));
    // The caption is fixed to its text width so that the length note can start 4 px past its right
    // edge, on the caption line kRow[1].
    lbl_DBEdit1->setFixedWidth(lbl_DBEdit1->sizeHint().width());
    // Wide enough for any configured length ("Máximo 999 caracteres").
    lblQdeCaracterDescProd = label(p, "lblQdeCaracterDescProd", QStringLiteral("(Máximo 70 caracteres)"),
                                   lbl_DBEdit1->geometry().right() + 4, kRow[1], 180, 16);
    // The 30-character limit matches what DBEdit3Enter sets again each time the field is entered.
    DBEdit3 = edit("DBEdit3", fieldAt(530, 1, 250), 30, QString());
    lbl_DBEdit3 = captionAbove(DBEdit3, "lbl_DBEdit3", QStringLiteral("Descrição abreviada"));
    lbl_DBEdit3->setFixedWidth(lbl_DBEdit3->sizeHint().width());
    lbl_DBEdit3_Maximo = label(p, "lbl_DBEdit3_Maximo", QStringLiteral("(Máx. 30 caract.)"),
                               lbl_DBEdit3->geometry().right() + 4, kRow[1], -1, 16);

    // Row 3: registers looked up by name.
    DBEdit13 = edit("DBEdit13", fieldAt(10, 2, 250), 40, QString());
    lbl_DBEdit13 = captionAbove(DBEdit13, "lbl_DBEdit13", QStringLiteral("Nome Genérico ou Similar"));
    DBEdit14 = edit("DBEdit14", fieldAt(270, 2, 250), 60, kAutomaticHint);
    lbl_DBEdit14 = captionAbove(DBEdit14, "lbl_DBEdit14", QStringLiteral("Grupo Preço"));
    DBEdit_Fabric = edit("DBEdit_Fabric", fieldAt(530, 2, 250), 40, QString());
    lbl_DBEdit_Fabric = captionAbove(DBEdit_Fabric, "lbl_DBEdit_Fabric", QStringLiteral("Fabricante"));

    // Row 4: family, lists and the MS registration.
    DBEdit16 = edit("DBEdit16", fieldAt(10, 3, 200), 30, kAutomaticHint);
    lbl_DBEdit16 = captionAbove(DBEdit16, "lbl_DBEdit16", QStringLiteral("Família"));
    DBComboBox6 = control<DBComboBox>(p, "DBComboBox6", fieldAt(220, 3, 95));
    DBComboBox6->setItems({QStringLiteral("S"), QStringLiteral("N")});
    DBComboBox6->setCurrentIndex(-1);  // nothing chosen until a product is shown
    lbl_DBComboBox6 = captionAbove(DBComboBox6, "lbl_DBComboBox6", QStringLiteral("Uso Contínuo?"));
    DBLookupComboBox3 = control<DBLookupComboBox>(p, "DBLookupComboBox3", fieldAt(325, 3, 150));
    lbl_DBLookupComboBox3 =
        captionAbove(DBLookupComboBox3, "lbl_DBLookupComboBox3", QStringLiteral("Tipo Receita"));
    DBComboBox4 = control<DBComboBox>(p, "DBComboBox4", fieldAt(485, 3, 80));
    // Editable, so the disabled ButtonText palette in the constructor is not applied to it.
    DBComboBox4->setEditable(true);
    DBComboBox4->setItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    lbl_DBComboBox4 = captionAbove(DBComboBox4, "lbl_DBComboBox4", QStringLiteral("Controlado?"));
    DBCBLista = control<DBComboBox>(p, "DBCBLista", fieldAt(575, 3, 65));
    lbl_DBCBLista = captionAbove(DBCBLista, "lbl_DBCBLista", QStringLiteral("Lista"));
    DBEdit10 = edit("DBEdit10", fieldAt(650, 3, 130), 15, QStringLiteral("Registro MS"));
    lbl_DBEdit10 = captionAbove(DBEdit10, "lbl_DBEdit10", QStringLiteral("Registro MS"));

    // Row 5: commission and discounts.
    DBEditComissao = edit("DBEditComissao", fieldAt(10, 4, 110), 0,
                          QStringLiteral("Comissão percentual a ser paga ao vendedor"));
    lbl_DBEditComissao = captionAbove(DBEditComissao, "lbl_DBEditComissao", QStringLiteral("Comissão (%)"));
    DBEditBC = edit("DBEditBC", fieldAt(130, 4, 110), 0,
                    QStringLiteral("Valor fixo em R$ que será pago ao vendedor além da comissão %"));
    lbl_DBEditBC = captionAbove(DBEditBC, "lbl_DBEditBC", QStringLiteral("Comissão (R$)"));
    const QString maxDiscountHint =
        QStringLiteral("Desconto percentual máximo que poderá ser oferecido pelo vendedor");
    DBEdit11 = edit("DBEdit11", fieldAt(250, 4, 110), 0, maxDiscountHint);
    lbl_DBEdit11 = captionAbove(DBEdit11, "lbl_DBEdit11", QStringLiteral("Desc. max. (%)"));
    DBEdit15 = edit("DBEdit15", fieldAt(370, 4, 120), 0, maxDiscountHint);
    lbl_DBEdit15 = captionAbove(DBEdit15, "lbl_DBEdit15", QStringLiteral("Desc. Promoc. (%)"));

    // Row 6: stock.
    DBCBUnid = control<DBComboBox>(p, "DBCBUnid", fieldAt(10, 5, 110));
    // Editable like DBComboBox4, so it also keeps the default disabled ButtonText.
    DBCBUnid->setEditable(true);
    lbl_DBCBUnid = captionAbove(DBCBUnid, "lbl_DBCBUnid", QStringLiteral("Unid. Estoque"));
    DBEdit25 = edit("DBEdit25", fieldAt(130, 5, 110), 0, QString());
    lbl_DBEdit25 = captionAbove(DBEdit25, "lbl_DBEdit25", QStringLiteral("Estoq. Mínimo"));
    DBEdit90 = edit("DBEdit90", fieldAt(250, 5, 110), 0, QString());
    lbl_DBEdit90 = captionAbove(DBEdit90, "lbl_DBEdit90", QStringLiteral("Estoq. Máximo"));

    // Row 7: price. The wanted-price panel opens just below the sale price.
    DBEdit2 = edit("DBEdit2", fieldAt(10, 6, 130), 0, QString());
    lbl_DBEdit2 = captionAbove(DBEdit2, "lbl_DBEdit2", QStringLiteral("Custo Unit. R$"));
    DBEdit17 = edit("DBEdit17", fieldAt(150, 6, 100), 0, QString());
    lbl_DBEdit17 = captionAbove(DBEdit17, "lbl_DBEdit17", QStringLiteral("Divisor Unid."));
    DBEdit5 = edit("DBEdit5", fieldAt(260, 6, 120), 0, QString());
    lbl_DBEdit5 = captionAbove(DBEdit5, "lbl_DBEdit5", QStringLiteral("% Acresc. p/ venda"));
    DBEdit8 = edit("DBEdit8", fieldAt(390, 6, 150), 0, QString());
    DBEdit8->setFocusPolicy(Qt::ClickFocus);  // reached by a click, never by Tab
    lbl_DBEdit8 = captionAbove(DBEdit8, "lbl_DBEdit8", QStringLiteral("Valor Unit. Venda R$"));

    // The options sit outside productFields, so both lock methods enable and disable them by name.
    rb_Cadastro_Ativo = control<QRadioButton>(p, "rb_Cadastro_Ativo", QRect(630, 60, 150, 20));
    rb_Cadastro_Ativo->setText(QStringLiteral("Cadastro Ativo"));
    rb_Cadastro_Inativo = control<QRadioButton>(p, "rb_Cadastro_Inativo", QRect(630, 82, 150, 20));
    rb_Cadastro_Inativo->setText(QStringLiteral("Cadastro Inativo"));

    // Shown only while the list holds a product.
    BitBtn16 = button(p, "BitBtn16", QStringLiteral("Exportar p/ SNGPC"), QRect(630, 346, 150, 30));
    // Hidden at start; ComponentesAfterScroll shows it only while the list has rows.
    BitBtn16->hide();
}

QList<QWidget*> ProductScreenView::productFields() const
{
    // This order is the Tab order of the fields and the set that locking covers. DBEdit50 is
    // included, which is why UnlockProductFields leaves it out by hand.
    return {dbedtDCB,    DBEdit50,    DBEdit4,        DBEdit1,  DBEdit3,  DBEdit13,          DBEdit14,
            DBEdit_Fabric, DBEdit16,  DBComboBox6,    DBLookupComboBox3,  DBComboBox4,       DBCBLista,
            DBEdit10,    DBEditComissao, DBEditBC,    DBEdit11, DBEdit15, DBCBUnid,          DBEdit25,
            DBEdit90,    DBEdit2,     DBEdit17,       DBEdit5,  DBEdit8};
}

void ProductScreenView::setupTabOrder()
{
    // Toolbars first, then the product fields in their order, then the
    // remaining controls of the product screen.
    QList<QWidget*> chain = {btn_Alterar, btn_Novo,        BotApagarComp, BotPesqcomp,
                             DBNavigator1, btn_Acessar_Um_a_Um, botgradecomp, BotFecharComp,
                             btn_Salvar,  btn_Cancelar_Alt, btn_DadosECF,  BitBtn1};
    chain += productFields();
    chain += {rb_Cadastro_Ativo, rb_Cadastro_Inativo, BitBtn16};
    // Chains each pair in turn: n widgets make n - 1 calls, the first linking btn_Alterar to
    // btn_Novo.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void ProductScreenView::bindTo(TDM& dm)
{
    // The edits, the combos and the navigator all share this one source, so moving through it
    // changes every field together.
    DataSource* products = dm.dataSource(QStringLiteral("DS_Componentes"));
    // With the four combos and the lookup below, these twenty edits cover all 25 entries of
    // productFields.
    const struct { DBEdit* edit; const char* field; } edits[] = {
        {dbedtDCB, "DCB"}, {DBEdit50, "CODIGO"}, {DBEdit4, "FORNECEDOR"},
        {DBEdit1, "COMPONENTE"}, {DBEdit3, "EXCIPIENTE4"}, {DBEdit13, "NOMECIENTIFICO"},
        {DBEdit14, "GRUPOPRECO"}, {DBEdit_Fabric, "FABRICANTE"}, {DBEdit16, "FAMILIA"},
        {DBEdit10, "REGMSMEDICAM"}, {DBEditComissao, "COMISSAO"}, {DBEditBC, "BC"},
        {DBEdit11, "DESCONTO"}, {DBEdit15, "DENSIDADE"}, {DBEdit25, "ESTOQUECRITICO"},
        {DBEdit90, "ESTOQUEMAXIMO"}, {DBEdit2, "CUSTOUNITR"}, {DBEdit17, "DIVISORUNID"},
        {DBEdit5, "MULTIPLICADOR"}, {DBEdit8, "PRECOR"},
    };
    for (const auto& e : edits) {
        e.edit->setDataSource(products);
        e.edit->setDataField(QString::fromLatin1(e.field));
    }
    const struct { DBComboBox* combo; const char* field; } combos[] = {
        {DBComboBox6, "USOCONTINUO"}, {DBComboBox4, "CONTROLADA"},
        {DBCBLista, "LISTA"}, {DBCBUnid, "UNID"},
    };
    for (const auto& c : combos) {
        c.combo->setDataSource(products);
        c.combo->setDataField(QString::fromLatin1(c.field));
    }
    DBLookupComboBox3->setDataSource(products);
    DBLookupComboBox3->setDataField(QStringLiteral("TIPORECEITA"));
    // Unlike the other fields, the lookup also gets a second source for its list, with CODIGO as
    // key field and DESCRICAO as list field.
    DBLookupComboBox3->setListSource(dm.dataSource(QStringLiteral("DS_TiposReceita")));
    DBLookupComboBox3->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox3->setListField(QStringLiteral("DESCRICAO"));
    DBNavigator1->setDataSource(products);
}

void ProductScreenView::paintField(QWidget* field, int bgrColour)
{
    // Dispatches on the concrete class so each data-aware control sets its own colour. Any other
    // widget falls back to paintFieldBackground, and the colour value is passed through unchanged.
    if (auto* edit = qobject_cast<DBEdit*>(field))
        edit->setFieldColour(bgrColour);
    else if (auto* combo = qobject_cast<DBComboBox*>(field))
        combo->setFieldColour(bgrColour);
    else if (auto* lookup = qobject_cast<DBLookupComboBox*>(field))
        lookup->setFieldColour(bgrColour);
    else
        widgets::paintFieldBackground(field, bgrColour);
}

void ProductScreenView::LockProductFields()
{
    // The palette set in the constructor keeps the locked fields' text readable. When
    // m_searchEntry is null, only the screen's own controls change.
    for (QWidget* w : productFields())
        w->setEnabled(false);
    if (m_searchEntry)
        m_searchEntry->setEnabled(false);
    rb_Cadastro_Ativo->setEnabled(false);
    rb_Cadastro_Inativo->setEnabled(false);
}

void ProductScreenView::UnlockProductFields()
{
    // DBEdit50 stays disabled even while editing, since the internal code is never typed.
    for (QWidget* w : productFields())
        w->setEnabled(w != DBEdit50);
    if (m_searchEntry)
        m_searchEntry->setEnabled(true);
    rb_Cadastro_Ativo->setEnabled(true);
    rb_Cadastro_Inativo->setEnabled(true);
}

void ProductScreenView::DisableBrowseButtons()
{
    // Only "&Sair", "&Tabela" and "Pes&quisar" change here; "Alterar", "&Novo", "&Excluir" and the
    // list controls are left as they are.
    BotFecharComp->setEnabled(false);
    botgradecomp->setEnabled(false);
    BotPesqcomp->setEnabled(false);
}

void ProductScreenView::EnableBrowseButtons()
{
    BotFecharComp->setEnabled(true);
    botgradecomp->setEnabled(true);
    BotPesqcomp->setEnabled(true);
}

void ProductScreenView::showEditToolbar()
{
    // Each time it is shown, the edit toolbar takes the browse toolbar's top and height and is
    // raised over it before the browse toolbar is hidden.
    pnl_Cabecalho_Alteracao_Alterar->setGeometry(0, pnl_Cabecalho_Principal->y(), 780,
                                                 pnl_Cabecalho_Principal->height());
    pnl_Cabecalho_Alteracao_Alterar->show();
    pnl_Cabecalho_Alteracao_Alterar->raise();
    pnl_Cabecalho_Principal->hide();
}

void ProductScreenView::showBrowseToolbar()
{
    // The reverse of showEditToolbar; the geometry is left as it is.
    pnl_Cabecalho_Alteracao_Alterar->hide();
    pnl_Cabecalho_Principal->show();
}

void ProductScreenView::showListMode(bool wholeList)
{
    DBNavigator1->setVisible(wholeList);
    btn_Acessar_Um_a_Um->setVisible(!wholeList);
}

QList<QWidget*> ProductScreenView::colouredFields() const
{
    // A list separate from productFields: its 22 entries leave out DBEdit4, DBEdit3 and DBEdit17,
    // and dbedtDCB comes last instead of first.
    return {DBEdit50,    DBEdit1,     DBEdit13,        DBEdit14,       DBEdit16,          DBEdit10,
            DBEdit_Fabric, DBComboBox6, DBEditComissao, DBEditBC,       DBEdit11,          DBEdit15,
            DBComboBox4, DBCBLista,   DBLookupComboBox3, DBCBUnid,     DBEdit25,          DBEdit90,
            DBEdit2,     DBEdit5,     DBEdit8,         dbedtDCB};
}
