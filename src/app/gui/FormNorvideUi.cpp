// Main window shell: the product screen, its two toolbars, the product fields,
// the login panel, menus, timers and the tab order. The other panels are built
// in FormNorvideUiPanels.cpp and FormNorvideUiFiscal.cpp.
#include "app/gui/FormNorvideUi.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Used for the login password field EditSenhaU; nothing else in this file changes its echo mode or
// its character.
MaskedLineEdit::MaskedLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Password echo keeps text() as typed; the style sheet swaps the platform's
    // bullet for the "#" that the suite has always shown.
    setEchoMode(QLineEdit::Password);
    // 35 is the character code of '#', which is the form this style property takes.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
}

namespace formnorvide_ui {

// Creates a raised Panel frame with a 2-pixel line at the given geometry, which is relative to the
// parent. When hidden is true, the frame is hidden before it is returned, so the caller decides
// when it appears.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool hidden)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setLineWidth(2);
    // A panel covers the product screen beneath it.
    f->setAutoFillBackground(true);
    f->setGeometry(geometry);
    if (hidden)
        f->hide();
    return f;
}

// Spans the panel's inner width inside its frame border with a bold white caption on navy, of the
// given height. For example, a 331-px panel with a 2-px frame gets a 327-px strip at (2, 2). The
// panel's final width must already be set, because the strip does not follow later resizes.
QLabel* titleStrip(QFrame* panel, const char* name, const QString& text, int height)
{
    const int inset = panel->frameWidth();
    auto* l = new QLabel(panel);
    l->setObjectName(QString::fromLatin1(name));
    // Captions such as "tecle <ENTER>" are text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    l->setGeometry(inset, inset, panel->width() - 2 * inset, height);
    return l;
}

// A negative width sizes the label to its text's size hint (lbl_DBEdit3_Maximo passes -1). The
// height is always used as given.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
              int height)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    if (width < 0)
        width = l->sizeHint().width();
    l->setGeometry(x, y, width, height);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// Places the caption 16 px high and 17 px above the control, which leaves one pixel clear. Its
// width is the control's width, or the text's width when that is longer. For example, a field at
// (10, 79) gets its caption at (10, 62), which is the kRow[0] value. The control must already have
// its parent and geometry, and it becomes the caption's buddy.
QLabel* captionAbove(QWidget* control, const char* labelName, const QString& text)
{
    auto* l = new QLabel(control->parentWidget());
    l->setObjectName(QString::fromLatin1(labelName));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    const QRect g = control->geometry();
    l->setGeometry(g.x(), g.y() - 17, std::max(g.width(), l->sizeHint().width()), 16);
    l->setBuddy(control);
    return l;
}

}  // namespace formnorvide_ui

using namespace formnorvide_ui;

namespace {

// Height of both toolbar panels; both sit at the top of the central widget, at y 0.
constexpr int kToolbarHeight = 48;
constexpr int kFieldHeight = 24;
// Top of the caption of each row of product fields; the control sits 17 px lower.
constexpr int kRow[] = {62, 116, 170, 224, 278, 332, 386};

// row is an index into kRow, 0 to 6. For example, fieldAt(10, 2, 250) is a 250x24 box at (10,
// 187), because 170 + 17 = 187.
QRect fieldAt(int x, int row, int width)
{
    return QRect(x, kRow[row] + 17, width, kFieldHeight);
}

const QString kAutomaticHint = QStringLiteral("Este campo será preenchido automaticamente pelo sistema");

}  // namespace

// Builds the whole widget tree on w. The order of the calls below matters: a sibling created later
// lies above an earlier one, the caption helpers need geometries already set, and setupTabOrder
// needs every control it chains to exist.
void FormNorvideUi::setupUi(QMainWindow* w)
{
    window = w;
    // Keeps a name the window already has; only an unnamed window gets the default.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("FormNorvide"));
    w->setWindowTitle(QStringLiteral("Cadastro de Produtos de Revenda"));
    w->resize(800, 600);

    // Every panel and field is a child of this central widget, so their geometries are relative to
    // it rather than to the window frame.
    PainelComponentes = new QWidget(w);
    PainelComponentes->setObjectName(QStringLiteral("PainelComponentes"));
    PainelComponentes->setAutoFillBackground(true);
    w->setCentralWidget(PainelComponentes);

    // Creation order is the default focus chain; setupTabOrder fixes the fields.
    setupToolbars();
    setupProductFields();
    setupLogin();
    setupSearchPanels();
    setupPricePanels();
    setupLookupPanels();
    setupFiscalPanel();
    setupExportPanel();
    setupSpecificationsPanel();
    setupMenusAndTimers();
    setupTabOrder();
}

void FormNorvideUi::setupToolbars()
{
    // The browse toolbar is created visible on purpose, by passing false.
    pnl_Cabecalho_Principal =
        panel(PainelComponentes, "pnl_Cabecalho_Principal", QRect(0, 0, 800, kToolbarHeight), false);
    QWidget* p = pnl_Cabecalho_Principal;
    btn_Alterar = button(p, "btn_Alterar", QStringLiteral("Alterar"), QRect(8, 8, 84, 32));
    // & marks the Alt mnemonic letter, for example Alt+N for Novo; btn_Alterar has none.
    btn_Novo = button(p, "btn_Novo", QStringLiteral("&Novo"), QRect(96, 8, 84, 32));
    BotApagarComp = button(p, "BotApagarComp", QStringLiteral("&Excluir"), QRect(184, 8, 84, 32));
    BotPesqcomp = button(p, "BotPesqcomp", QStringLiteral("Pes&quisar"), QRect(272, 8, 96, 32));
    // The navigator (whole list) and "Mostrar Todos" (filtered list) share one place.
    DBNavigator1 = control<DBNavigator>(p, "DBNavigator1", QRect(376, 8, 136, 32));
    // Has the same geometry as DBNavigator1, which is hidden next, so at start only this button
    // shows in that place.
    btn_Acessar_Um_a_Um =
        button(p, "btn_Acessar_Um_a_Um", QStringLiteral("&Mostrar Todos"), QRect(376, 8, 136, 32));
    DBNavigator1->hide();
    botgradecomp = button(p, "botgradecomp", QStringLiteral("&Tabela"), QRect(520, 8, 84, 32));
    BotFecharComp = button(p, "BotFecharComp", QStringLiteral("&Sair"), QRect(704, 8, 84, 32));

    // Shown in the browse toolbar's place while a product is edited.
    pnl_Cabecalho_Alteracao_Alterar = panel(PainelComponentes, "pnl_Cabecalho_Alteracao_Alterar",
                                            QRect(0, 0, 780, kToolbarHeight));
    p = pnl_Cabecalho_Alteracao_Alterar;
    btn_Salvar = button(p, "btn_Salvar", QStringLiteral(" Salvar"), QRect(8, 8, 96, 32));
    btn_Cancelar_Alt = button(p, "btn_Cancelar_Alt", QStringLiteral("Desfazer"), QRect(108, 8, 96, 32));
    btn_DadosECF = button(p, "btn_DadosECF", QStringLiteral("Dados NFCe"), QRect(208, 8, 110, 32));
    BitBtn1 = button(p, "BitBtn1", QStringLiteral("Especificações para C.Q."), QRect(322, 8, 190, 32));
}

void FormNorvideUi::setupProductFields()
{
    QWidget* p = PainelComponentes;

    // Builds one DBEdit. A maxLength of 0 leaves the editor's own limit, and an empty hint sets no
    // tool tip.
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
    // Click focus keeps the automatically filled Siproquim code out of Tab traversal, while the
    // mouse can still put the cursor in it.
    DBEdit4->setFocusPolicy(Qt::ClickFocus);
    lbl_DBEdit4 = captionAbove(DBEdit4, "lbl_DBEdit4", QStringLiteral("Código Siproquim"));

    // Row 2: descriptions.
    DBEdit1 = edit("DBEdit1", fieldAt(10, 1, 500), 70, QString());
    lbl_DBEdit1 = captionAbove(DBEdit1, "lbl_DBEdit1", QStringLiteral("Descrição do Produto"));
    // captionAbove made this caption as wide as the 500-px field; fixing it to its text width lets
    // the length note start 4 px after the text instead of after the field.
    lbl_DBEdit1->setFixedWidth(lbl_DBEdit1->sizeHint().width());
    // Wide enough for any configured length ("Máximo 999 caracteres").
    lblQdeCaracterDescProd = label(p, "lblQdeCaracterDescProd", QStringLiteral("(Máximo 70 caracteres)"),
                                   lbl_DBEdit1->geometry().right() + 4, kRow[1], 180, 16);
    DBEdit3 = edit("DBEdit3", fieldAt(530, 1, 250), 30, QString());
    lbl_DBEdit3 = captionAbove(DBEdit3, "lbl_DBEdit3", QStringLiteral("Descrição abreviada"));
    lbl_DBEdit3->setFixedWidth(lbl_DBEdit3->sizeHint().width());
    // Width -1 sizes this note to its own text, unlike the description note's fixed 180 px.
    lbl_DBEdit3_Maximo = label(p, "lbl_DBEdit3_Maximo", QStringLiteral("(Máx. 30 caract.)"),
                               lbl_DBEdit3->geometry().right() + 4, kRow[1], -1, 16);

    // Row 3: registers looked up by name.
    DBEdit13 = edit("DBEdit13", fieldAt(10, 2, 250), 40, QString());
    lbl_DBEdit13 = captionAbove(DBEdit13, "lbl_DBEdit13", QStringLiteral("Nome Genérico ou Similar"));
    // Carries the automatic hint but, unlike DBEdit50, stays enabled and reachable by Tab.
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

    // The two radio buttons share one parent and are auto-exclusive, so checking one clears the
    // other.
    rb_Cadastro_Ativo = control<QRadioButton>(p, "rb_Cadastro_Ativo", QRect(630, 60, 150, 20));
    rb_Cadastro_Ativo->setText(QStringLiteral("Cadastro Ativo"));
    rb_Cadastro_Inativo = control<QRadioButton>(p, "rb_Cadastro_Inativo", QRect(630, 82, 150, 20));
    rb_Cadastro_Inativo->setText(QStringLiteral("Cadastro Inativo"));

    // Shown only while the list holds a product.
    BitBtn16 = button(p, "BitBtn16", QStringLiteral("Exportar p/ SNGPC"), QRect(630, 346, 150, 30));
    BitBtn16->hide();
}

void FormNorvideUi::setupLogin()
{
    PainelLogin = panel(PainelComponentes, "PainelLogin", QRect(152, 109, 331, 130));
    QWidget* p = PainelLogin;
    lbl_PainelLogin_Titulo =
        titleStrip(PainelLogin, "lbl_PainelLogin_Titulo", QStringLiteral("Identificação do Usuário"));
    EditNome = control<QLineEdit>(p, "EditNome", QRect(76, 36, 236, 24));
    lbl_EditNome = label(p, "lbl_EditNome", QStringLiteral("Nome"), 16, 40, 56);
    lbl_EditNome->setBuddy(EditNome);
    EditSenhaU = control<MaskedLineEdit>(p, "EditSenhaU", QRect(76, 66, 120, 24));
    lbl_EditSenhaU = label(p, "lbl_EditSenhaU", QStringLiteral("Senha"), 16, 70, 56);
    lbl_EditSenhaU->setBuddy(EditSenhaU);
    BotOkSenha = button(p, "BotOkSenha", QStringLiteral("OK"), QRect(140, 96, 82, 28));
    BotCancSenha = button(p, "BotCancSenha", QStringLiteral("Cancela"), QRect(230, 96, 82, 28));
}

void FormNorvideUi::setupMenusAndTimers()
{
    // Parented to the window, so the menus and timers are deleted with it; none of the timers is
    // started here.
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ManualdeOperao1 = PopupMenu1->addAction(
        QStringLiteral("Migrar todos os produtos para o TALVEXA com as aliquotas dessa tela"));
    ManualdeOperao1->setObjectName(QStringLiteral("ManualdeOperao1"));

    PopupMenu2 = new QMenu(window);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Atualizar1 = PopupMenu2->addAction(QStringLiteral("Excluir"));
    Atualizar1->setObjectName(QStringLiteral("Atualizar1"));

    auto timer = [&](const char* name, int ms) {
        auto* t = new QTimer(window);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    // Intervals are in milliseconds: 3 s, 60 s and 2 s.
    Timer1 = timer("Timer1", 3000);
    Timer2 = timer("Timer2", 60000);
    Timer3 = timer("Timer3", 2000);
}

// Lists the product fields row by row, in the order setupTabOrder chains them. Fields that Tab
// cannot enter stay in the list: DBEdit50 is disabled, and DBEdit4 and DBEdit8 take click focus
// only.
QList<QWidget*> FormNorvideUi::productFields() const
{
    return {dbedtDCB,    DBEdit50,    DBEdit4,        DBEdit1,  DBEdit3,  DBEdit13,          DBEdit14,
            DBEdit_Fabric, DBEdit16,  DBComboBox6,    DBLookupComboBox3,  DBComboBox4,       DBCBLista,
            DBEdit10,    DBEditComissao, DBEditBC,    DBEdit11, DBEdit15, DBCBUnid,          DBEdit25,
            DBEdit90,    DBEdit2,     DBEdit17,       DBEdit5,  DBEdit8};
}

void FormNorvideUi::setupTabOrder()
{
    // Toolbars first, then the product fields in their order, then the
    // remaining controls of the product screen.
    QList<QWidget*> chain = {btn_Alterar, btn_Novo,        BotApagarComp, BotPesqcomp,
                             DBNavigator1, btn_Acessar_Um_a_Um, botgradecomp, BotFecharComp,
                             btn_Salvar,  btn_Cancelar_Alt, btn_DadosECF,  BitBtn1};
    chain += productFields();
    chain += {rb_Cadastro_Ativo, rb_Cadastro_Inativo, BitBtn16};
    // Links each neighbouring pair, so n controls need n − 1 calls: 12 toolbar controls, 25 fields
    // and 3 more give 40 controls and 39 calls. Tab skips any control that is hidden, disabled or
    // not tab-focusable at the moment it is pressed.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
