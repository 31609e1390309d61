/*
 * Builds a lookup panel from a LookupPanelLayout: a title strip, a read-only grid with the
 * layout's columns, an optional hint under the grid, and the Ok, Cancela and Editar buttons. The
 * buttons are stacked one step apart, each with a wrapping label to its right. The lookuplayouts
 * functions hold the four layouts as function-local statics. LookupPanel later rewrites the
 * Cancela and Editar labels and shows the optional active-keys box only while editing.
 */
#include "registers/gui/LookupPanelView.h"

#include "widgets/DBGrid.h"
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QPushButton>

using namespace panelui;

namespace {

// A label beside a panel's button; wraps when its text is long, since the
// mode changes it to longer texts.
QLabel* besideButton(QPushButton* b, const char* name, const QString& text, int width)
{
    auto* l = new QLabel(b->parentWidget());
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect g = b->geometry();
    // For example, the manufacturers' Ok button at (8, 400, 96, 30) has right() 103, so its label
    // sits at x 112, y 398 and is 34 pixels high.
    l->setGeometry(g.right() + 9, g.y() - 2, width, g.height() + 4);
    return l;
}

}  // namespace

LookupPanelView::LookupPanelView(const LookupPanelLayout& layout, QWidget* parent) : widgets::OverlayPanel(parent)
{
    stylePanel(this, layout.panelName, layout.geometry);
    title = titleStrip(this, layout.titleName, QString::fromUtf8(layout.title));
    grid = control<DBGrid>(this, layout.gridName, layout.gridGeometry);
    // The grid is read-only here; LookupPanel makes it writable only in editing mode.
    grid->setReadOnly(true);
    for (const auto& c : layout.columns)
        grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width, c.bold);
    if (layout.hintName) {
        const QRect g = layout.gridGeometry;
        // The hint starts five pixels below the grid. With the grid at (8, 32, 316, 248), bottom()
        // is 279, so the hint spans y 284 to 317, just above the Ok button at 322.
        hint = label(this, layout.hintName, QString::fromUtf8(layout.hintText), g.x(), g.bottom() + 5, g.width(), 34);
        hint->setWordWrap(true);
    }
    QRect at = layout.okGeometry;
    // at starts at okGeometry and moves down by buttonStep after each button, so the order of the
    // three calls below sets the stacking.
    auto place = [&](const LookupPanelLayout::Button& b, const QString& caption, QLabel** beside) {
        QPushButton* button = panelui::button(this, b.name, caption, at);
        *beside = besideButton(button, b.labelName, QString::fromUtf8(b.labelText), layout.labelWidth);
        at.translate(0, layout.buttonStep);
        return button;
    };
    // For example, a step of 38 from y 322 puts Cancela at 360 and Editar at 398.
    ok = place(layout.ok, QStringLiteral("&Ok"), &okLabel);
    cancel = place(layout.cancel, QStringLiteral("&Cancela"), &cancelLabel);
    edit = place(layout.edit, QStringLiteral("&Editar"), &editLabel);

    // Of the four layouts, only the manufacturers' layout sets this flag. The box sits at fixed
    // coordinates and lists the Ins and Ctrl-Del keys.
    if (layout.activeKeysBox) {
        activeKeys = panel(this, "Panel5", QRect(422, 398, 320, 102));
        activeKeys->setFrameShadow(QFrame::Sunken);
        activeKeysTitle = label(activeKeys, "lbl_Panel5_Titulo", QStringLiteral("Teclas ativas:"), 8, 8);
        QFont bold = activeKeysTitle->font();
        bold.setBold(true);
        activeKeysTitle->setFont(bold);
        // The heading is resized to its bold text so that it is not clipped.
        activeKeysTitle->resize(activeKeysTitle->sizeHint());
        activeKeysIns = label(activeKeys, "lbl_Panel5_Ins",
                              QStringLiteral("<Ins>         Insere um novo registro na tabela de fabricantes"),
                              8, 30, 304, 32);
        activeKeysIns->setWordWrap(true);
        activeKeysCtrlDel =
            label(activeKeys, "lbl_Panel5_CtrlDel",
                  QStringLiteral("<Ctrl-Del>  Exclui o registro corrente da tabela de fabricantes"), 8, 64, 304, 32);
        activeKeysCtrlDel->setWordWrap(true);
    }
}

namespace lookuplayouts {

const LookupPanelLayout& manufacturers()
{
    // There are sixteen columns, and LookupPanel gives the ESTADO column the state pick list. Its
    // buttons step by 36: Ok at y 400, Cancela at 436 and Editar at 472.
    static const LookupPanelLayout layout{
        "Painel_Opcoes_de_Fabricantes", QRect(14, 11, 750, 508),
        "lbl_Painel_Opcoes_de_Fabricantes_Titulo", "Lista de Fabricantes",
        "DBGrid2", QRect(8, 32, 734, 358),
        {{"NOMEFANTASIA", "Nome Fantasia", 200}, {"NOME", "Razão Social", 200},
         {"CNPJ", "CNPJ", 120},                  {"IE", "Inscr. Estadual", 110},
         {"IM", "Inscr. Municipal", 110},        {"TEL", "Telefone", 100},
         {"FAX", "FAX", 100},                    {"ENDERECO", "ENDERECO", 200},
         {"COMPLEMENTO", "COMPLEMENTO", 150},    {"CIDADE", "CIDADE", 150},
         {"ESTADO", "ESTADO", 60},               {"CEP", "CEP", 80},
         {"E_MAIL", "E_MAIL", 180},              {"SITE", "SITE", 180},
         {"COMISSAO", "COMISSAO", 80},           {"PRAZO_PAGAMENTO", "PRAZO_PAGAMENTO", 120}},
        nullptr, nullptr,
        {"Bot_Ok_Fabric", "lbl_Bot_Ok_Fabric", "Usar o fabricante selecionado acima"},
        {"Bot_Cancela_Fabric", "Label24", "Abandonar seleção de fabricante"},
        {"BitBtn3", "Label25", "Editar a tabela de fabricantes"},
        QRect(8, 400, 96, 30), 36, 300, true};
    return layout;
}

const LookupPanelLayout& genericNames()
{
    // The label texts here are replaced by the config's texts once LookupPanel changes the mode.
    static const LookupPanelLayout layout{
        "Painel_Opcoes_de_Nomes_Cientificos", QRect(364, 115, 332, 436),
        "lbl_Painel_Opcoes_de_Nomes_Cientificos_Titulo", "Lista de Nomes Científicos",
        "DBGrid5", QRect(8, 32, 316, 248),
        {{"NOMECIENTIFICO", "Nome Cientifíco", 300, false}},
        "lbl_Painel_Opcoes_de_Nomes_Cientificos_Dica",
        "Tecle <Ins> para INCLUIR  novo nome e <Ctrl-Del> para EXCLUIR",
        {"BitBtn4", "lbl_BitBtn4", "Usar o Nome selecionado acima"},
        {"BitBtn5", "Label34", "Abandonar seleção"},
        {"BitBtn6", "Label35", "Editar a tabela de Nomes"},
        QRect(8, 322, 80, 30), 38, 226};
    return layout;
}

const LookupPanelLayout& priceGroups()
{
    static const LookupPanelLayout layout{
        "Painel_Opcoes_de_Grupos_de_Preco", QRect(51, 115, 332, 436),
        "lbl_Painel_Opcoes_de_Grupos_de_Preco_Titulo", "Lista de Grupos de Preço",
        "DBGrid6", QRect(8, 32, 316, 248),
        {{"GRUPOPRECO", "Grupo de Preço", 300, true}},
        "lbl_Painel_Opcoes_de_Grupos_de_Preco_Dica",
        "Tecle <Ins> para INCLUIR novo grupo e <Ctrl-Del> para EXCLUIR",
        {"BitBtn8", "lbl_BitBtn8", "Usar o Grupo Preço selecionado acima"},
        {"BitBtn9", "Label42", "Abandonar seleçao de Grupos de Preço"},
        {"BitBtn10", "Label43", "Editar a tabela de Grupos de Preço"},
        QRect(8, 322, 80, 30), 38, 226};
    return layout;
}

const LookupPanelLayout& families()
{
    // This layout has no hint strip, so nothing sits between the grid and the buttons.
    static const LookupPanelLayout layout{
        "Painel_Opcoes_de_Familias", QRect(47, 115, 332, 436),
        "lbl_Painel_Opcoes_de_Familias_Titulo", "Lista de Famílias",
        "DBGrid7", QRect(8, 32, 316, 248),
        {{"FAMILIA", "Família", 300, true}},
        nullptr, nullptr,
        {"BitBtn11", "lbl_BitBtn11", "Usar a Família selecionada acima"},
        {"BitBtn12", "Label49", "Abandonar seleçao de Família"},
        {"BitBtn13", "Label50", "Editar a tabela de Famílias"},
        QRect(8, 322, 80, 30), 38, 226};
    return layout;
}

}  // namespace lookuplayouts
