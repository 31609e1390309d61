// Panels of the product screen: search, nearest descriptions, product table,
// wanted price, deletion password and the four lookup panels.
#include "app/gui/FormNorvideUi.h"

#include "widgets/DBGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formnorvide_ui;

namespace {

// A label beside a lookup panel's button; wraps when its text is long, since
// the mode changes it to longer texts.
QLabel* besideButton(QPushButton* b, const char* name, const QString& text, int width)
{
    // The label is parented to the button's parent, not to the button, so it shares the button's
    // panel coordinates; the button must already have its parent.
    auto* l = new QLabel(b->parentWidget());
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect g = b->geometry();
    // QRect::right() is x+width-1. For Bot_Ok_Fabric at (8,400,96,30): right() is 103, so the
    // label lands at x=112, y=398, 300 wide, 34 high, with 2 px above and below the button for a
    // second wrapped line.
    l->setGeometry(g.right() + 9, g.y() - 2, width, g.height() + 4);
    return l;
}

}  // namespace

void FormNorvideUi::setupSearchPanels()
{
    // Like every panel() here, it starts hidden because the hidden argument defaults to true; it
    // spans the full 800 px across the top.
    Painel_Pesquisa = panel(PainelComponentes, "Painel_Pesquisa", QRect(0, 0, 800, 121));
    // p is the parent for the current panel's controls and is reassigned before each following
    // panel.
    QWidget* p = Painel_Pesquisa;
    lbl_Painel_Pesquisa_Titulo =
        titleStrip(Painel_Pesquisa, "lbl_Painel_Pesquisa_Titulo",
                   QStringLiteral("PESQUISA:  Digite o código ou o nome do produto e tecle <ENTER>"), 26);
    NomeComponente = control<QLineEdit>(p, "NomeComponente", QRect(16, 62, 520, 26));
    lbl_NomeComponente = label(p, "lbl_NomeComponente", QStringLiteral("Nome ou Código de Barras do Produto"),
                               16, 42);
    // The buddy ties the caption to the edit; the caption has no & mnemonic, so no shortcut key
    // comes of it.
    lbl_NomeComponente->setBuddy(NomeComponente);
    // Buttons at y=60, 30 high, centre on the 26-high edit at y=62: both middles are at 75.
    btn_Confirma_Pesq = button(p, "btn_Confirma_Pesq", QStringLiteral("Localizar"), QRect(552, 60, 104, 30));
    btn_Cancela_Pesq = button(p, "btn_Cancela_Pesq", QStringLiteral("Cancelar"), QRect(666, 60, 104, 30));

    // This panel overlaps the search panel (y 61 against 0..121); both start hidden, so which one
    // shows is decided outside this setup.
    PainelPesqComp = panel(PainelComponentes, "PainelPesqComp", QRect(8, 61, 618, 373));
    p = PainelPesqComp;
    lbl_PainelPesqComp_Titulo =
        titleStrip(PainelPesqComp, "lbl_PainelPesqComp_Titulo", QStringLiteral("Opções mais próximas"), 26);
    // 8 px margins on the 618-wide panel; the four columns below take 80+300+100+100 = 580 of the
    // grid's 602 px.
    GradeCompNomes = control<DBGrid>(p, "GradeCompNomes", QRect(8, 34, 602, 286));
    GradeCompNomes->setReadOnly(true);
    GradeCompNomes->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 80);
    GradeCompNomes->addColumn(QStringLiteral("COMPONENTE"), QStringLiteral("COMPONENTE"), 300);
    // The name list does not carry these two; the columns stay empty.
    GradeCompNomes->addColumn(QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante"), 100);
    GradeCompNomes->addColumn(QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 100);
    lbl_PainelPesqComp_Teclas =
        label(p, "lbl_PainelPesqComp_Teclas",
              QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar"), 10, 336);
    AceitaComp = button(p, "AceitaComp", QStringLiteral("Enter"), QRect(436, 330, 84, 30));
    // The Esc button ends at 526+84 = 610, the grid's right edge.
    AbandonaPesqComp = button(p, "AbandonaPesqComp", QStringLiteral("Esc"), QRect(526, 330, 84, 30));

    pnlTabProdutos = panel(PainelComponentes, "pnlTabProdutos", QRect(8, 11, 754, 522));
    p = pnlTabProdutos;
    lbl_pnlTabProdutos_Titulo = titleStrip(pnlTabProdutos, "lbl_pnlTabProdutos_Titulo",
                                           QStringLiteral("Tabela de Produtos de Revenda"), 26);
    // The ten columns below add up to 880 px, more than this grid's 738 px width.
    GradeComponentes = control<DBGrid>(p, "GradeComponentes", QRect(8, 34, 738, 436));
    GradeComponentes->setReadOnly(true);
    // Field names are ASCII and go through fromLatin1; titles such as "Código" carry accents, so
    // they go through fromUtf8.
    struct Col { const char* field; const char* title; int width; };
    const Col cols[] = {{"COMPONENTE", "Produto", 250},     {"CODIGO", "Código", 70},
                        {"CUSTOUNITR", "Custo R$", 70},     {"PRECOR", "Preço R$", 70},
                        {"QDEESTOQUE", "Estoque", 60},      {"UNID", "UNID", 40},
                        {"FABRICANTE", "FABRICANTE", 120},  {"MULTIPLICADOR", "% Acréscimo", 80},
                        {"ICMS", "ICMS", 50},               {"CONTROLADA", "Controlado", 70}};
    for (const Col& c : cols)
        GradeComponentes->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width, true);
    // Starts empty; 500 px wide from x=10, it ends before BitBtn2 at x=650.
    Label39 = label(p, "Label39", QString(), 10, 480, 500, 20);
    // The & makes Alt+F this button's shortcut.
    BitBtn2 = button(p, "BitBtn2", QStringLiteral("&Fechar"), QRect(650, 478, 96, 32));
}

void FormNorvideUi::setupPricePanels()
{
    Panel6 = panel(PainelComponentes, "Panel6", QRect(387, 438, 373, 86));
    QWidget* p = Panel6;
    // One sentence split over three labels at y 12, 32 and 52, 20 px apart, each 17 high by
    // default.
    lbl_Panel6_Linha1 = label(p, "lbl_Panel6_Linha1", QStringLiteral("Digite o preço de venda"), 10, 12);
    lbl_Panel6_Linha2 = label(p, "lbl_Panel6_Linha2", QStringLiteral("desejado e tecle <enter> ou "), 10, 32);
    lbl_Panel6_Linha3 = label(p, "lbl_Panel6_Linha3", QStringLiteral("pressione <esc> para sair."), 10, 52);
    // At y=30 and 26 high, the edit sits level with the middle line (32..49).
    Edit2 = control<QLineEdit>(p, "Edit2", QRect(222, 30, 140, 26));
    lbl_Panel6_Linha1->setBuddy(Edit2);

    // A small 203x48 panel with no title strip: just a caption and the masked edit.
    PainelSenha = panel(PainelComponentes, "PainelSenha", QRect(10, 75, 203, 48));
    p = PainelSenha;
    Edit1 = control<MaskedLineEdit>(p, "Edit1", QRect(62, 12, 130, 24));
    // Fixed width 46: from x=12 it ends at 58, 4 px before the edit at x=62.
    lbl_Edit1 = label(p, "lbl_Edit1", QStringLiteral("Senha"), 12, 16, 46);
    lbl_Edit1->setBuddy(Edit1);
}

void FormNorvideUi::setupLookupPanels()
{
    // Manufacturers: the whole register row in a wide grid.
    Painel_Opcoes_de_Fabricantes = panel(PainelComponentes, "Painel_Opcoes_de_Fabricantes",
                                         QRect(14, 11, 750, 508));
    QWidget* p = Painel_Opcoes_de_Fabricantes;
    lbl_Painel_Opcoes_de_Fabricantes_Titulo =
        titleStrip(Painel_Opcoes_de_Fabricantes, "lbl_Painel_Opcoes_de_Fabricantes_Titulo",
                   QStringLiteral("Lista de Fabricantes"));
    // The sixteen columns total 2140 px in a 734 px grid; unlike the product table they pass no
    // fourth argument, so addColumn's default applies.
    DBGrid2 = control<DBGrid>(p, "DBGrid2", QRect(8, 32, 734, 358));
    DBGrid2->setReadOnly(true);
    struct Col { const char* field; const char* title; int width; };
    const Col fabricCols[] = {
        {"NOMEFANTASIA", "Nome Fantasia", 200}, {"NOME", "Razão Social", 200},
        {"CNPJ", "CNPJ", 120},                  {"IE", "Inscr. Estadual", 110},
        {"IM", "Inscr. Municipal", 110},        {"TEL", "Telefone", 100},
        {"FAX", "FAX", 100},                    {"ENDERECO", "ENDERECO", 200},
        {"COMPLEMENTO", "COMPLEMENTO", 150},    {"CIDADE", "CIDADE", 150},
        {"ESTADO", "ESTADO", 60},               {"CEP", "CEP", 80},
        {"E_MAIL", "E_MAIL", 180},              {"SITE", "SITE", 180},
        {"COMISSAO", "COMISSAO", 80},           {"PRAZO_PAGAMENTO", "PRAZO_PAGAMENTO", 120}};
    for (const Col& c : fabricCols)
        DBGrid2->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    // The three buttons are stacked 36 px apart (y 400, 436, 472), each with a 300-wide label
    // starting at x=112.
    Bot_Ok_Fabric = button(p, "Bot_Ok_Fabric", QStringLiteral("&Ok"), QRect(8, 400, 96, 30));
    lbl_Bot_Ok_Fabric = besideButton(Bot_Ok_Fabric, "lbl_Bot_Ok_Fabric",
                                     QStringLiteral("Usar o fabricante selecionado acima"), 300);
    Bot_Cancela_Fabric = button(p, "Bot_Cancela_Fabric", QStringLiteral("&Cancela"), QRect(8, 436, 96, 30));
    Label24 = besideButton(Bot_Cancela_Fabric, "Label24", QStringLiteral("Abandonar seleção de fabricante"), 300);
    BitBtn3 = button(p, "BitBtn3", QStringLiteral("&Editar"), QRect(8, 472, 96, 30));
    Label25 = besideButton(BitBtn3, "Label25", QStringLiteral("Editar a tabela de fabricantes"), 300);

    // A child of the manufacturer panel, not of PainelComponentes, so it is hidden along with that
    // panel; x=422 clears the label column ending at 412. It also starts hidden.
    Panel5 = panel(p, "Panel5", QRect(422, 398, 320, 102));
    // Sunken, against the raised shadow the other panels get.
    Panel5->setFrameShadow(QFrame::Sunken);
    lbl_Panel5_Titulo = label(Panel5, "lbl_Panel5_Titulo", QStringLiteral("Teclas ativas:"), 8, 8);
    QFont bold = lbl_Panel5_Titulo->font();
    bold.setBold(true);
    lbl_Panel5_Titulo->setFont(bold);
    // label() sized the label to its text before the bold font was set; resizing to sizeHint
    // afterwards keeps the wider bold text from being clipped.
    lbl_Panel5_Titulo->resize(lbl_Panel5_Titulo->sizeHint());
    // 304 wide from x=8 ends at 312 inside the 320-wide Panel5; 32 high leaves room for the
    // wrapped second line.
    lbl_Panel5_Ins = label(Panel5, "lbl_Panel5_Ins",
                           QStringLiteral("<Ins>         Insere um novo registro na tabela de fabricantes"),
                           8, 30, 304, 32);
    lbl_Panel5_Ins->setWordWrap(true);
    lbl_Panel5_CtrlDel = label(Panel5, "lbl_Panel5_CtrlDel",
                               QStringLiteral("<Ctrl-Del>  Exclui o registro corrente da tabela de fabricantes"),
                               8, 64, 304, 32);
    lbl_Panel5_CtrlDel->setWordWrap(true);

    // The three one-column registers share one shape.
    struct Small {
        // Pointer-to-member fields let one loop write the created widgets into this struct's named
        // members, and each name string becomes the matching objectName.
        QFrame** panel; const char* panelName; const char* title;
        QLabel** titleLabel; const char* titleName;
        DBGrid** grid; const char* gridName; const char* field; const char* columnTitle; bool bold;
        QLabel** hint; const char* hintName; const char* hintText;
        QPushButton** ok; const char* okName; QLabel** okLabel; const char* okLabelName; const char* okText;
        QPushButton** cancel; const char* cancelName; QLabel** cancelLabel; const char* cancelLabelName;
        const char* cancelText;
        QPushButton** edit; const char* editName; QLabel** editLabel; const char* editLabelName;
        const char* editText;
        QRect geometry;
    };
    // All three are 332x436 at y=115 and overlap one another; being hidden at start, at most what
    // the window shows is seen.
    const Small smalls[] = {
        {&Painel_Opcoes_de_Nomes_Cientificos, "Painel_Opcoes_de_Nomes_Cientificos", "Lista de Nomes Científicos",
         &lbl_Painel_Opcoes_de_Nomes_Cientificos_Titulo, "lbl_Painel_Opcoes_de_Nomes_Cientificos_Titulo",
         &DBGrid5, "DBGrid5", "NOMECIENTIFICO", "Nome Cientifíco", false,
         &lbl_Painel_Opcoes_de_Nomes_Cientificos_Dica, "lbl_Painel_Opcoes_de_Nomes_Cientificos_Dica",
         "Tecle <Ins> para INCLUIR  novo nome e <Ctrl-Del> para EXCLUIR",
         &BitBtn4, "BitBtn4", &lbl_BitBtn4, "lbl_BitBtn4", "Usar o Nome selecionado acima",
         &BitBtn5, "BitBtn5", &Label34, "Label34", "Abandonar seleção",
         &BitBtn6, "BitBtn6", &Label35, "Label35", "Editar a tabela de Nomes",
         QRect(364, 115, 332, 436)},
        {&Painel_Opcoes_de_Grupos_de_Preco, "Painel_Opcoes_de_Grupos_de_Preco", "Lista de Grupos de Preço",
         &lbl_Painel_Opcoes_de_Grupos_de_Preco_Titulo, "lbl_Painel_Opcoes_de_Grupos_de_Preco_Titulo",
         &DBGrid6, "DBGrid6", "GRUPOPRECO", "Grupo de Preço", true,
         &lbl_Painel_Opcoes_de_Grupos_de_Preco_Dica, "lbl_Painel_Opcoes_de_Grupos_de_Preco_Dica",
         "Tecle <Ins> para INCLUIR novo grupo e <Ctrl-Del> para EXCLUIR",
         &BitBtn8, "BitBtn8", &lbl_BitBtn8, "lbl_BitBtn8", "Usar o Grupo Preço selecionado acima",
         &BitBtn9, "BitBtn9", &Label42, "Label42", "Abandonar seleçao de Grupos de Preço",
         &BitBtn10, "BitBtn10", &Label43, "Label43", "Editar a tabela de Grupos de Preço",
         QRect(51, 115, 332, 436)},
        {&Painel_Opcoes_de_Familias, "Painel_Opcoes_de_Familias", "Lista de Famílias",
         &lbl_Painel_Opcoes_de_Familias_Titulo, "lbl_Painel_Opcoes_de_Familias_Titulo",
         &DBGrid7, "DBGrid7", "FAMILIA", "Família", true,
         nullptr, nullptr, nullptr,
         &BitBtn11, "BitBtn11", &lbl_BitBtn11, "lbl_BitBtn11", "Usar a Família selecionada acima",
         &BitBtn12, "BitBtn12", &Label49, "Label49", "Abandonar seleçao de Família",
         &BitBtn13, "BitBtn13", &Label50, "Label50", "Editar a tabela de Famílias",
         QRect(47, 115, 332, 436)},
    };
    for (const Small& s : smalls) {
        // f holds the new panel for the calls below while the same pointer is stored through
        // s.panel.
        QFrame* f = *s.panel = panel(PainelComponentes, s.panelName, s.geometry);
        *s.titleLabel = titleStrip(f, s.titleName, QString::fromUtf8(s.title));
        *s.grid = control<DBGrid>(f, s.gridName, QRect(8, 32, 316, 248));
        (*s.grid)->setReadOnly(true);
        (*s.grid)->addColumn(QString::fromLatin1(s.field), QString::fromUtf8(s.columnTitle), 300, s.bold);
        // Families pass nullptr for the hint, so that panel has no hint label and the gap between
        // y 284 and 322 stays empty.
        if (s.hint) {
            *s.hint = label(f, s.hintName, QString::fromUtf8(s.hintText), 8, 284, 316, 34);
            (*s.hint)->setWordWrap(true);
        }
        *s.ok = button(f, s.okName, QStringLiteral("&Ok"), QRect(8, 322, 80, 30));
        *s.okLabel = besideButton(*s.ok, s.okLabelName, QString::fromUtf8(s.okText), 226);
        *s.cancel = button(f, s.cancelName, QStringLiteral("&Cancela"), QRect(8, 360, 80, 30));
        *s.cancelLabel = besideButton(*s.cancel, s.cancelLabelName, QString::fromUtf8(s.cancelText), 226);
        *s.edit = button(f, s.editName, QStringLiteral("&Editar"), QRect(8, 398, 80, 30));
        *s.editLabel = besideButton(*s.edit, s.editLabelName, QString::fromUtf8(s.editText), 226);
    }
}
