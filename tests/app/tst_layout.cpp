// The main window's layout: every control where the screens and their
// handlers expect it, captioned as the users know it, in the right tab order,
// and drawn without clipped captions or controls on top of each other.
#include "app/gui/FormNorvide.h"
#include "app/gui/Startup.h"
#include "support/AppFixture.h"
#include "support/WindowUi.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each data row is keyed by a widget's objectName used as the data tag, and every test looks that
// widget up in one window built once in initTestCase. changingLabelsFitEveryText and
// maskedEntryShowsHashes restore what they change before checking, so a failing row leaves the
// layout as it was for the rows after it.
class tst_Layout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void productField_data();
    void productField();
    void tabOrderFollowsTheFieldTable();

    void panel_data();
    void panel();
    void editToolbarTakesTheBrowseToolbarsPlace();

    void caption_data();
    void caption();
    void gridColumns_data();
    void gridColumns();

    void panelIsTidy_data();
    void panelIsTidy();
    void changingLabelsFitEveryText_data();
    void changingLabelsFitEveryText();

    void maskedEntryShowsHashes_data();
    void maskedEntryShowsHashes();

    void screenshot();

private:
    // Searches every descendant of the window recursively; null when the name is absent or the
    // object is not a T.
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        return m_window->findChild<T*>(name);
    }

    // initTestCase only writes the INI through it; no database is installed for these tests.
    testapp::AppFixture m_app;
    // Given to the window's constructor and left as default-constructed.
    ProductScreenState m_state;
    // Null until initTestCase; deleted in cleanupTestCase.
    FormNorvide* m_window = nullptr;
    // Typed pointers to the window's named widgets, taken after the screens are placed.
    testapp::WindowUi m_ui;
};

namespace {

// Removes every "&", so a mnemonic marker adds no width: "Pes&quisar" is measured as "Pesquisar".
QString plainText(const QString& caption)
{
    QString s = caption;
    return s.remove(QLatin1Char('&'));
}

// The caption label attached to a control (its buddy), wherever it is.
QLabel* captionOf(QWidget* control)
{
    // Only direct children of the control's parent are searched, so a caption must share the
    // control's parent; the first label whose buddy is the control wins.
    const auto labels = control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* l : labels)
        if (l->buddy() == control)
            return l;
    return nullptr;
}

// The text a user reads on an object: a label, a button, a box or a menu item.
QString captionText(QObject* o)
{
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    // Anything else yields a marker naming its class, so a row aimed at the wrong kind of object
    // fails with a readable difference.
    return QStringLiteral("<no caption: %1>").arg(QString::fromLatin1(o->metaObject()->className()));
}

}  // namespace

// The window is built and shown with no data; waiting until it is active lets the focus and key
// tests act on it.
void tst_Layout::initTestCase()
{
    // The layout alone: the window and its views, no data behind them.
    m_app.writeIni();
    m_window = new FormNorvide(m_state, m_app.programFolder());
    // Runs before WindowUi is built so the views' widgets exist when it is taken from the window.
    PlaceScreens(*m_window);
    m_ui = testapp::WindowUi(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_Layout::cleanupTestCase()
{
    delete m_window;
}

// One row per product-screen control, tagged with its objectName; an empty hint means no tooltip,
// and tabStop and enabled give the expected focus policy bit and enabled state.
void tst_Layout::productField_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLength");  // -1: not a typing limit of the layout
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<bool>("enabled");

    const QString automatic = QStringLiteral("Este campo será preenchido automaticamente pelo sistema");
    const QString maxDiscount =
        QStringLiteral("Desconto percentual máximo que poderá ser oferecido pelo vendedor");
    // Returns QTest::newRow's stream so each row reads as row(name) followed by its columns.
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("dbedtDCB") << "DBEdit" << "Código de Barras" << 15 << "Registro MS" << true << true;
    // The internal code is filled automatically and shown disabled, so there is no typing limit to
    // check.
    row("DBEdit50") << "DBEdit" << "Cód. Interno" << -1 << automatic << true << false;
    // Enabled but not a tab stop: Tab skips it while the focus chain still holds it.
    row("DBEdit4") << "DBEdit" << "Código Siproquim" << 25 << automatic << false << true;
    row("DBEdit1") << "DBEdit" << "Descrição do Produto" << 70 << "" << true << true;
    row("DBEdit3") << "DBEdit" << "Descrição abreviada" << 30 << "" << true << true;
    row("DBEdit13") << "DBEdit" << "Nome Genérico ou Similar" << 40 << "" << true << true;
    row("DBEdit14") << "DBEdit" << "Grupo Preço" << 60 << automatic << true << true;
    row("DBEdit_Fabric") << "DBEdit" << "Fabricante" << 40 << "" << true << true;
    row("DBEdit16") << "DBEdit" << "Família" << 30 << automatic << true << true;
    row("DBComboBox6") << "DBComboBox" << "Uso Contínuo?" << -1 << "" << true << true;
    row("DBLookupComboBox3") << "DBLookupComboBox" << "Tipo Receita" << -1 << "" << true << true;
    row("DBComboBox4") << "DBComboBox" << "Controlado?" << -1 << "" << true << true;
    row("DBCBLista") << "DBComboBox" << "Lista" << -1 << "" << true << true;
    row("DBEdit10") << "DBEdit" << "Registro MS" << 15 << "Registro MS" << true << true;
    row("DBEditComissao") << "DBEdit" << "Comissão (%)" << -1
                          << "Comissão percentual a ser paga ao vendedor" << true << true;
    row("DBEditBC") << "DBEdit" << "Comissão (R$)" << -1
                    << "Valor fixo em R$ que será pago ao vendedor além da comissão %" << true << true;
    row("DBEdit11") << "DBEdit" << "Desc. max. (%)" << -1 << maxDiscount << true << true;
    row("DBEdit15") << "DBEdit" << "Desc. Promoc. (%)" << -1 << maxDiscount << true << true;
    row("DBCBUnid") << "DBComboBox" << "Unid. Estoque" << -1 << "" << true << true;
    row("DBEdit25") << "DBEdit" << "Estoq. Mínimo" << -1 << "" << true << true;
    row("DBEdit90") << "DBEdit" << "Estoq. Máximo" << -1 << "" << true << true;
    row("DBEdit2") << "DBEdit" << "Custo Unit. R$" << -1 << "" << true << true;
    row("DBEdit17") << "DBEdit" << "Divisor Unid." << -1 << "" << true << true;
    row("DBEdit5") << "DBEdit" << "% Acresc. p/ venda" << -1 << "" << true << true;
    // The sale price is the other field that Tab skips.
    row("DBEdit8") << "DBEdit" << "Valor Unit. Venda R$" << -1 << "" << false << true;
}

void tst_Layout::productField()
{
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    QFETCH(QString, hint);
    QFETCH(bool, tabStop);
    QFETCH(bool, enabled);

    // The data tag doubles as the objectName, as in every row of productField_data.
    QWidget* w = find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    // Every product field must be a direct child of the product screen, which captionOf relies on
    // when it looks for the buddy among siblings.
    QCOMPARE(w->parentWidget(), m_ui.PainelComponentes);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QCOMPARE(w->toolTip(), hint);
    // Only the TabFocus bit is compared, so a policy such as StrongFocus counts as a tab stop.
    QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), tabStop);
    QCOMPARE(w->isEnabled(), enabled);
    // -1 skips the limit check; a row with a limit must be a QLineEdit or the test fails.
    if (maxLength >= 0) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), maxLength);
    }

    // The caption sits just above the control, starting where it starts, or
    // on its row to its left.
    QLabel* label = captionOf(w);
    QVERIFY2(label, "no caption label with this control as buddy");
    QCOMPARE(label->text(), caption);
    const QRect l = label->geometry();
    const QRect c = w->geometry();
    // Above: the label ends above the control, at most 8 pixels higher, with equal left edges. A
    // label placed by captionAbove for a control at y=100 ends at 98, a gap of 2.
    const bool above = l.bottom() < c.top() && c.top() - l.bottom() <= 8 && l.left() == c.left();
    // Beside: the label ends at most 12 pixels before the control and its vertical centre falls
    // within the control's height.
    const bool left = l.right() < c.left() && c.left() - l.right() <= 12 && l.center().y() >= c.top() &&
                      l.center().y() <= c.bottom();
    QVERIFY2(above || left, qPrintable(QStringLiteral("caption at %1,%2 is not beside the control at %3,%4")
                                           .arg(l.x()).arg(l.y()).arg(c.x()).arg(c.y())));
}

// Checks the order twice, once along the widget focus chain and once by pressing Tab, because
// disabled and non-tab-stop fields belong to the first order but not the second.
void tst_Layout::tabOrderFollowsTheFieldTable()
{
    // The same order as the rows of productField_data.
    const QStringList expected = {
        "dbedtDCB", "DBEdit50",       "DBEdit4",  "DBEdit1",  "DBEdit3",  "DBEdit13",          "DBEdit14",
        "DBEdit_Fabric", "DBEdit16",  "DBComboBox6", "DBLookupComboBox3", "DBComboBox4",     "DBCBLista",
        "DBEdit10", "DBEditComissao", "DBEditBC", "DBEdit11", "DBEdit15", "DBCBUnid",          "DBEdit25",
        "DBEdit90", "DBEdit2",        "DBEdit17", "DBEdit5",  "DBEdit8"};
    // A missing field fails here by name rather than later as a null pointer in the walks.
    QList<QWidget*> fields;
    for (const QString& name : expected) {
        fields << find(name);
        QVERIFY2(fields.last(), qPrintable(name));
    }

    // The focus chain holds the fields in the table's order, non-tab-stops included
    // (Enter moves along the same chain).
    QStringList chain;
    // From the first field the chain is followed, recording each field the first time it is met
    // and passing over other widgets; the 2000-step guard ends the walk if the chain loops without
    // reaching every field.
    QWidget* w = m_ui.dbedtDCB;
    for (int guard = 0; guard < 2000 && chain.size() < fields.size(); ++guard) {
        if (fields.contains(w) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);

    // Tab walks the enabled tab stops in that order.
    QStringList walkable;
    for (QWidget* f : fields)
        if (f->isEnabled() && (f->focusPolicy() & Qt::TabFocus))
            walkable << f->objectName();
    // Focus is put on the first field directly; QTRY waits until it has settled before any Tab is
    // pressed.
    m_ui.dbedtDCB->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_ui.dbedtDCB));
    QStringList walked{m_ui.dbedtDCB->objectName()};
    for (int i = 1; i < walkable.size(); ++i) {
        // The key goes to whatever holds the focus now, which may be a combo's inner line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        // Climbs from an inner widget to the field that owns it; when no ancestor is a field the
        // entry names the focused widget, or "none", so the mismatch shows where Tab went.
        while (f && !fields.contains(f))  // an editable combo's own line edit
            f = f->parentWidget();
        walked << (f ? f->objectName() : QStringLiteral("<outside the fields: %1>")
                                              .arg(QApplication::focusWidget()
                                                       ? QApplication::focusWidget()->objectName()
                                                       : QStringLiteral("none")));
    }
    // walkable has one entry per enabled tab stop and Tab was pressed one time fewer, starting
    // from dbedtDCB, which its row marks as enabled and a tab stop.
    QCOMPARE(walked, walkable);
}

// Rows give each panel's parent by objectName, its exact geometry in parent coordinates when
// fixed, and whether it shows at start-up.
void tst_Layout::panel_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");  // null: place not fixed
    QTest::addColumn<bool>("visible");

    const QString screen = QStringLiteral("PainelComponentes");
    // Only the product screen and the browse toolbar show at start; every other panel starts
    // hidden.
    QTest::newRow("PainelComponentes") << "FormNorvide" << QRect(0, 0, 800, 600) << true;
    QTest::newRow("pnl_Cabecalho_Principal") << screen << QRect() << true;
    QTest::newRow("pnl_Cabecalho_Alteracao_Alterar") << screen << QRect() << false;
    QTest::newRow("PainelLogin") << screen << QRect(152, 109, 331, 130) << false;
    QTest::newRow("Painel_Pesquisa") << screen << QRect(0, 0, 800, 121) << false;
    QTest::newRow("PainelPesqComp") << screen << QRect(8, 61, 618, 373) << false;
    QTest::newRow("pnlTabProdutos") << screen << QRect(8, 11, 754, 522) << false;
    QTest::newRow("Panel6") << screen << QRect(387, 438, 373, 86) << false;
    QTest::newRow("PainelSenha") << screen << QRect(10, 75, 203, 48) << false;
    QTest::newRow("Painel_Opcoes_de_Fabricantes") << screen << QRect(14, 11, 750, 508) << false;
    QTest::newRow("Painel_Opcoes_de_Nomes_Cientificos") << screen << QRect(364, 115, 332, 436) << false;
    QTest::newRow("Painel_Opcoes_de_Grupos_de_Preco") << screen << QRect(51, 115, 332, 436) << false;
    QTest::newRow("Painel_Opcoes_de_Familias") << screen << QRect(47, 115, 332, 436) << false;
    // Some panels sit inside other panels rather than on the product screen, so their expected
    // parent differs.
    QTest::newRow("Panel5") << "Painel_Opcoes_de_Fabricantes" << QRect() << false;
    QTest::newRow("Painel_NFCe") << screen << QRect(0, 0, 800, 600) << false;
    QTest::newRow("pnl_Progresso_NCM") << "Painel_NFCe" << QRect() << false;
    QTest::newRow("PainelSenhaQIR") << "Painel_NFCe" << QRect(169, 136, 272, 122) << false;
    QTest::newRow("PainelExportarSNGPC") << screen << QRect(3, 64, 778, 461) << false;
    QTest::newRow("PainelEspecificacoes") << screen << QRect(0, 0, 800, 600) << false;
}

void tst_Layout::panel()
{
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);

    // isVisible below also depends on ancestors: a panel inside a hidden panel reads as not
    // visible.
    QWidget* p = find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(p);
    QVERIFY(p->parentWidget());
    QCOMPARE(p->parentWidget()->objectName(), parentName);
    // A null QRect skips the geometry check for panels whose place this table does not fix.
    if (!geometry.isNull())
        QCOMPARE(p->geometry(), geometry);
    QCOMPARE(p->isVisible(), visible);
    // A panel shown over the product screen must hide what lies beneath it.
    QVERIFY(p->autoFillBackground());
}

// Both toolbars start at the window's top-left corner with equal heights, so switching between
// browse and edit swaps one for the other in the same place.
void tst_Layout::editToolbarTakesTheBrowseToolbarsPlace()
{
    const QRect browse = m_ui.pnl_Cabecalho_Principal->geometry();
    const QRect edit = m_ui.pnl_Cabecalho_Alteracao_Alterar->geometry();
    QCOMPARE(browse.topLeft(), QPoint(0, 0));
    QCOMPARE(edit.topLeft(), browse.topLeft());
    QCOMPARE(edit.height(), browse.height());
    QCOMPARE(edit.width(), 780);
    // Nothing of the product screen hides under either toolbar.
    for (QWidget* f : m_ui.productFields())
        QVERIFY2(f->y() >= browse.bottom(), qPrintable(f->objectName()));
    // The navigator and "Mostrar Todos" share one place; one of them shows at a time.
    QCOMPARE(m_ui.DBNavigator1->geometry(), m_ui.btn_Acessar_Um_a_Um->geometry());
    // Exactly one of the two is hidden; isHidden reads each widget's own hidden flag, so the
    // result does not depend on whether their parent shows.
    QVERIFY(m_ui.DBNavigator1->isHidden() != m_ui.btn_Acessar_Um_a_Um->isHidden());
}

// Rows name an object, its direct parent's objectName and its exact caption, "&" markers and
// leading spaces included.
void tst_Layout::caption_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("text");

    // Parent names are taken as Latin-1 and captions as UTF-8 before the row is built.
    auto row = [](const char* name, const char* parent, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(parent) << QString::fromUtf8(text);
    };
    // Toolbars.
    row("btn_Alterar", "pnl_Cabecalho_Principal", "Alterar");
    row("btn_Novo", "pnl_Cabecalho_Principal", "&Novo");
    row("BotApagarComp", "pnl_Cabecalho_Principal", "&Excluir");
    row("BotPesqcomp", "pnl_Cabecalho_Principal", "Pes&quisar");
    row("BotFecharComp", "pnl_Cabecalho_Principal", "&Sair");
    row("btn_Acessar_Um_a_Um", "pnl_Cabecalho_Principal", "&Mostrar Todos");
    row("botgradecomp", "pnl_Cabecalho_Principal", "&Tabela");
    // The leading space is part of the expected caption and is compared exactly.
    row("btn_Salvar", "pnl_Cabecalho_Alteracao_Alterar", " Salvar");
    row("btn_Cancelar_Alt", "pnl_Cabecalho_Alteracao_Alterar", "Desfazer");
    row("btn_DadosECF", "pnl_Cabecalho_Alteracao_Alterar", "Dados NFCe");
    row("BitBtn1", "pnl_Cabecalho_Alteracao_Alterar", "Especificações para C.Q.");
    // Product screen.
    row("lblQdeCaracterDescProd", "PainelComponentes", "(Máximo 70 caracteres)");
    row("lbl_DBEdit3_Maximo", "PainelComponentes", "(Máx. 30 caract.)");
    row("rb_Cadastro_Ativo", "PainelComponentes", "Cadastro Ativo");
    row("rb_Cadastro_Inativo", "PainelComponentes", "Cadastro Inativo");
    row("BitBtn16", "PainelComponentes", "Exportar p/ SNGPC");
    // Login.
    row("lbl_PainelLogin_Titulo", "PainelLogin", "Identificação do Usuário");
    row("lbl_EditNome", "PainelLogin", "Nome");
    row("lbl_EditSenhaU", "PainelLogin", "Senha");
    row("BotOkSenha", "PainelLogin", "OK");
    row("BotCancSenha", "PainelLogin", "Cancela");
    // Search, nearest descriptions, product table.
    row("lbl_Painel_Pesquisa_Titulo", "Painel_Pesquisa",
        "PESQUISA:  Digite o código ou o nome do produto e tecle <ENTER>");
    row("lbl_NomeComponente", "Painel_Pesquisa", "Nome ou Código de Barras do Produto");
    row("btn_Confirma_Pesq", "Painel_Pesquisa", "Localizar");
    row("btn_Cancela_Pesq", "Painel_Pesquisa", "Cancelar");
    row("lbl_PainelPesqComp_Titulo", "PainelPesqComp", "Opções mais próximas");
    row("lbl_PainelPesqComp_Teclas", "PainelPesqComp", "Tecle  ENTER  para confirmar ou   ESC   para cancelar");
    row("AceitaComp", "PainelPesqComp", "Enter");
    row("AbandonaPesqComp", "PainelPesqComp", "Esc");
    row("lbl_pnlTabProdutos_Titulo", "pnlTabProdutos", "Tabela de Produtos de Revenda");
    // This label is expected to start with an empty caption.
    row("Label39", "pnlTabProdutos", "");
    row("BitBtn2", "pnlTabProdutos", "&Fechar");
    // Wanted price and deletion password.
    row("lbl_Panel6_Linha1", "Panel6", "Digite o preço de venda");
    row("lbl_Panel6_Linha2", "Panel6", "desejado e tecle <enter> ou ");
    row("lbl_Panel6_Linha3", "Panel6", "pressione <esc> para sair.");
    row("lbl_Edit1", "PainelSenha", "Senha");
    // Lookup panels.
    row("lbl_Painel_Opcoes_de_Fabricantes_Titulo", "Painel_Opcoes_de_Fabricantes", "Lista de Fabricantes");
    row("Bot_Ok_Fabric", "Painel_Opcoes_de_Fabricantes", "&Ok");
    row("Bot_Cancela_Fabric", "Painel_Opcoes_de_Fabricantes", "&Cancela");
    row("BitBtn3", "Painel_Opcoes_de_Fabricantes", "&Editar");
    row("lbl_Bot_Ok_Fabric", "Painel_Opcoes_de_Fabricantes", "Usar o fabricante selecionado acima");
    row("Label24", "Painel_Opcoes_de_Fabricantes", "Abandonar seleção de fabricante");
    row("Label25", "Painel_Opcoes_de_Fabricantes", "Editar a tabela de fabricantes");
    row("lbl_Panel5_Titulo", "Panel5", "Teclas ativas:");
    row("lbl_Panel5_Ins", "Panel5", "<Ins>         Insere um novo registro na tabela de fabricantes");
    row("lbl_Panel5_CtrlDel", "Panel5", "<Ctrl-Del>  Exclui o registro corrente da tabela de fabricantes");
    row("lbl_Painel_Opcoes_de_Nomes_Cientificos_Titulo", "Painel_Opcoes_de_Nomes_Cientificos",
        "Lista de Nomes Científicos");
    row("lbl_Painel_Opcoes_de_Nomes_Cientificos_Dica", "Painel_Opcoes_de_Nomes_Cientificos",
        "Tecle <Ins> para INCLUIR  novo nome e <Ctrl-Del> para EXCLUIR");
    row("BitBtn4", "Painel_Opcoes_de_Nomes_Cientificos", "&Ok");
    row("BitBtn5", "Painel_Opcoes_de_Nomes_Cientificos", "&Cancela");
    row("BitBtn6", "Painel_Opcoes_de_Nomes_Cientificos", "&Editar");
    row("lbl_BitBtn4", "Painel_Opcoes_de_Nomes_Cientificos", "Usar o Nome selecionado acima");
    row("Label34", "Painel_Opcoes_de_Nomes_Cientificos", "Abandonar seleção");
    row("Label35", "Painel_Opcoes_de_Nomes_Cientificos", "Editar a tabela de Nomes");
    row("lbl_Painel_Opcoes_de_Grupos_de_Preco_Titulo", "Painel_Opcoes_de_Grupos_de_Preco",
        "Lista de Grupos de Preço");
    row("lbl_Painel_Opcoes_de_Grupos_de_Preco_Dica", "Painel_Opcoes_de_Grupos_de_Preco",
        "Tecle <Ins> para INCLUIR novo grupo e <Ctrl-Del> para EXCLUIR");
    row("BitBtn8", "Painel_Opcoes_de_Grupos_de_Preco", "&Ok");
    row("BitBtn9", "Painel_Opcoes_de_Grupos_de_Preco", "&Cancela");
    row("BitBtn10", "Painel_Opcoes_de_Grupos_de_Preco", "&Editar");
    row("lbl_BitBtn8", "Painel_Opcoes_de_Grupos_de_Preco", "Usar o Grupo Preço selecionado acima");
    row("Label42", "Painel_Opcoes_de_Grupos_de_Preco", "Abandonar seleçao de Grupos de Preço");
    row("Label43", "Painel_Opcoes_de_Grupos_de_Preco", "Editar a tabela de Grupos de Preço");
    row("lbl_Painel_Opcoes_de_Familias_Titulo", "Painel_Opcoes_de_Familias", "Lista de Famílias");
    row("BitBtn11", "Painel_Opcoes_de_Familias", "&Ok");
    row("BitBtn12", "Painel_Opcoes_de_Familias", "&Cancela");
    row("BitBtn13", "Painel_Opcoes_de_Familias", "&Editar");
    row("lbl_BitBtn11", "Painel_Opcoes_de_Familias", "Usar a Família selecionada acima");
    row("Label49", "Painel_Opcoes_de_Familias", "Abandonar seleçao de Família");
    row("Label50", "Painel_Opcoes_de_Familias", "Editar a tabela de Famílias");
    // Fiscal panel.
    row("lbl_Painel_NFCe_Titulo", "Painel_NFCe", "Dados complementares para emissão da NFC-e");
    row("lbl_DBCB_CSOSN", "Painel_NFCe", "CSOSN");
    row("lbl_DBCB_CST", "Painel_NFCe", "CST/ICMS");
    row("lbl_DBCB_CFOP", "Painel_NFCe", "CFOP");
    row("lbl_DBEditNCM", "Painel_NFCe", "NCM");
    row("lbl_DBEdit_ICMS", "Painel_NFCe", "ICMS");
    row("lbl_DBEdit_IMPOSTO", "Painel_NFCe", "Aliq. Nacional");
    row("lbl_DBEdit_IMPOSTO_ESTADUAL", "Painel_NFCe", "ALIQ. Estadual");
    row("lbl_DBEdit_IPI", "Painel_NFCe", "IPI");
    row("lbl_DBEdit_ISSQN", "Painel_NFCe", "ISSQN");
    row("lbl_DBCD_IAT", "Painel_NFCe", "IAT");
    row("lbl_DBCB_IPPT", "Painel_NFCe", "IPPT");
    row("lbl_DBCB_COD_SIT_TRIB", "Painel_NFCe", "Cod. Sit. Trib.");
    row("lbl_DBEdit_ALIQ_PIS", "Painel_NFCe", "PIS Aliq.");
    row("lbl_DBEdit_CEST", "Painel_NFCe", "CEST");
    row("lbl_DBEdit_QDE_Estoque", "Painel_NFCe", "Saldo (Estoque)");
    row("lbl_DBEdit_DESCRICAO", "Painel_NFCe", "Descriçao do produto");
    row("lbl_DBEdit_DESCRICAO_PDV", "Painel_NFCe", "Descriçao abreviada");
    row("BitBtn15", "Painel_NFCe", "Padrão p/ o Simples Nacional");
    row("btn_Sair_pnl_ECF", "Painel_NFCe", "  Voltar");
    row("lbl_Edit4", "PainelSenhaQIR", "Senha");
    // Controlled-product export.
    row("lbl_PainelExportarSNGPC_Titulo", "PainelExportarSNGPC", "Incluir na lista de medicamentos do SNGPC");
    row("lbl_Edit3", "PainelExportarSNGPC", "Registro MS");
    row("lbl_Edit5", "PainelExportarSNGPC", "Produto");
    row("lbl_Edit6", "PainelExportarSNGPC", "Apresentação");
    row("lbl_Edit7", "PainelExportarSNGPC", "Fabricante");
    row("lbl_Edit8", "PainelExportarSNGPC", "Codigo de Barras");
    row("grp_Antimicrobiano", "PainelExportarSNGPC", "Antimicrobiano");
    row("RadioButton1", "grp_Antimicrobiano", "Sim");
    row("RadioButton2", "grp_Antimicrobiano", "Não");
    row("BitBtn18", "PainelExportarSNGPC", "Incluir na lista do SNGPC");
    row("BitBtn17", "PainelExportarSNGPC", "Cancelar");
    // Quality-control specifications.
    row("lbl_PainelEspecificacoes_Titulo", "PainelEspecificacoes", "Especificações para Controle de Qualidade");
    row("BitBtn14", "PainelEspecificacoes", "Novo");
    row("BitBtn7", "PainelEspecificacoes", "Voltar");
    // Context menus.
    row("ManualdeOperao1", "PopupMenu1", "Migrar todos os produtos para o TALVEXA com as aliquotas dessa tela");
    row("Atualizar1", "PopupMenu2", "Excluir");
}

void tst_Layout::caption()
{
    QFETCH(QString, parentName);
    QFETCH(QString, text);

    // Looked up as QObject so actions, which are not widgets, are found as well.
    QObject* o = m_window->findChild<QObject*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(o);
    // QObject::parent gives a widget's direct parent and an action's owning menu, so one check
    // serves both.
    QVERIFY(o->parent());
    QCOMPARE(o->parent()->objectName(), parentName);
    QCOMPARE(captionText(o), text);
}

// Expected header titles in column order; the lists are compared whole, so the column count must
// match too.
void tst_Layout::gridColumns_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("GradeComponentes") << QStringList{"Produto", "Código", "Custo R$", "Preço R$", "Estoque",
                                                     "UNID", "FABRICANTE", "% Acréscimo", "ICMS", "Controlado"};
    QTest::newRow("GradeCompNomes") << QStringList{"CODIGO", "COMPONENTE", "Fabricante", "Fornecedor"};
    QTest::newRow("DBGrid2") << QStringList{"Nome Fantasia", "Razão Social", "CNPJ", "Inscr. Estadual",
                                            "Inscr. Municipal", "Telefone", "FAX", "ENDERECO", "COMPLEMENTO",
                                            "CIDADE", "ESTADO", "CEP", "E_MAIL", "SITE", "COMISSAO",
                                            "PRAZO_PAGAMENTO"};
    QTest::newRow("DBGrid5") << QStringList{"Nome Cientifíco"};
    QTest::newRow("DBGrid6") << QStringList{"Grupo de Preço"};
    QTest::newRow("DBGrid7") << QStringList{"Família"};
    QTest::newRow("DBGrid1") << QStringList{"Ensaio", "Especificação"};
}

void tst_Layout::gridColumns()
{
    QFETCH(QStringList, titles);
    auto* grid = find<DBGrid>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(grid);
    QStringList shown;
    // Titles are read from the grid's model, as the horizontal header data of each column.
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        shown << grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(shown, titles);
    // Each grid listed here must be read-only.
    QVERIFY(grid->isReadOnly());
}

// Each tagged container is checked over its direct children; the int column exists only because a
// data row needs a column.
void tst_Layout::panelIsTidy_data()
{
    QTest::addColumn<int>("unused");
    for (const char* name : {"PainelComponentes", "pnl_Cabecalho_Principal", "pnl_Cabecalho_Alteracao_Alterar",
                             "PainelLogin", "Painel_Pesquisa", "PainelPesqComp", "pnlTabProdutos", "Panel6",
                             "PainelSenha", "Painel_Opcoes_de_Fabricantes", "Panel5",
                             "Painel_Opcoes_de_Nomes_Cientificos", "Painel_Opcoes_de_Grupos_de_Preco",
                             "Painel_Opcoes_de_Familias", "Painel_NFCe", "PainelSenhaQIR", "pnl_Progresso_NCM",
                             "PainelExportarSNGPC", "grp_Antimicrobiano", "PainelEspecificacoes"})
        QTest::newRow(name) << 0;
}

// Every control that the panel shows lies inside it, on no other control,
// and shows its whole caption.
void tst_Layout::panelIsTidy()
{
    QWidget* p = find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(p);
    // Controls that the handlers show now and then count as shown.
    const QList<QWidget*> shownAtTimes = {m_ui.BitBtn16, m_ui.Gauge1, m_ui.Gauge2, m_ui.Panel5};
    QList<QWidget*> shown;
    // Direct children only: a nested panel is checked as one rectangle here and its contents under
    // its own row; children that are windows are skipped since they are not placed inside the
    // panel.
    for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((!c->isHidden() || shownAtTimes.contains(c)) && !c->isWindow())
            shown << c;
    QVERIFY(!shown.isEmpty());

    for (QWidget* c : shown) {
        const QString name = c->objectName();
        QVERIFY2(!name.isEmpty(), c->metaObject()->className());
        // A rectangle passed to QRect::contains must lie wholly inside, here the panel's own rect
        // in its coordinates.
        QVERIFY2(p->rect().contains(c->geometry()), qPrintable(name + QStringLiteral(" leaves its panel")));
        if (auto* l = qobject_cast<QLabel*>(c)) {
            // A word-wrapped label must fit its wrapped height; any other must fit its text width
            // and one line of its font.
            if (l->wordWrap())
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(name));
            else
                QVERIFY2(l->sizeHint().width() <= l->width() && l->fontMetrics().height() <= l->height(),
                         qPrintable(name + QStringLiteral(" clips its caption")));
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            // Push buttons are measured by their text without "&" plus 12 pixels of margin; other
            // buttons, such as radio buttons, use their size hint, which includes the indicator.
            const int need = qobject_cast<QPushButton*>(b)
                                 ? b->fontMetrics().horizontalAdvance(plainText(b->text())) + 12
                                 : b->sizeHint().width();
            QVERIFY2(need <= b->width(), qPrintable(name + QStringLiteral(" clips its caption")));
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            // The title plus 16 pixels must fit the box's width.
            QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width(), qPrintable(name));
        }
    }
    // Each pair of shown children is compared once; rectangles that only meet at an edge share no
    // area and do not count as overlapping.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                     qPrintable(shown[i]->objectName() + QStringLiteral(" overlaps ") + shown[j]->objectName()));
}

// Tags read "label: text", which keeps them unique for labels listed with several texts and lets
// the test recover the objectName.
void tst_Layout::changingLabelsFitEveryText_data()
{
    QTest::addColumn<QString>("text");
    auto row = [](const char* label, const char* text) {
        QTest::addRow("%s: %s", label, text) << QString::fromUtf8(text);
    };
    row("lblQdeCaracterDescProd", " (Máximo 70 caracteres)");
    row("lblQdeCaracterDescProd", " (Máximo 250 caracteres)");
    row("Label24", "Abandonar alterações da tabela de fabricantes");
    row("Label25", "Salvar alterações da tabela de fabricantes");
    for (const char* t : {"Abandonar alterações da Tab. de Nomes Científ.", "Abandonar alteração Tab. de Nomes",
                          "Abandonar seleção do Nome Científico", "Abandonar seleção de Nome Científico"})
        row("Label34", t);
    for (const char* t : {"Salvar alterações Tab. de Nomes Científicos", "Salvar alteração da Tab. de Nomes",
                          "Editar a tabela de Nomes Cientificos", "Editar a tabela de Nomes Científicos",
                          "Editar a tabela de Nomes Cientif."})
        row("Label35", t);
    for (const char* t : {"Abandonar alterações Tab. Grupos Preço", "Abandonar alterações Tab. Grupos de Preço",
                          "Abandonar seleção do Grupo de Preço", "Abandonar seleção de Grupos de Preço"})
        row("Label42", t);
    for (const char* t : {"Salvar alterações Tab. Grupos de Preço", "Salvar alterações da Tab. Grupos de Preço"})
        row("Label43", t);
    for (const char* t : {"Abandonar alterações Tab. Famílias", "Abandonar seleção da Famílias"})
        row("Label49", t);
    for (const char* t : {"Salvar alterações Tab. Famílias", "Salvar alterações da Tab. Famílias"})
        row("Label50", t);
}

// The handlers change these captions at run time; the longest must still show whole.
void tst_Layout::changingLabelsFitEveryText()
{
    QFETCH(QString, text);
    // Takes the name before the first ":" of the tag; none of the texts holds a colon.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(':'), 0, 0);
    auto* l = find<QLabel>(name);
    QVERIFY(l);
    // The original text goes back before the check, so a failing row leaves the label as the
    // layout set it.
    const QString before = l->text();
    l->setText(text);
    const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                    : l->sizeHint().width() <= l->width();
    l->setText(before);
    QVERIFY(fits);
}

// Rows pair a masked edit's objectName with the panel that must show for it to take keys.
void tst_Layout::maskedEntryShowsHashes_data()
{
    QTest::addColumn<QString>("panelName");
    QTest::newRow("EditSenhaU") << "PainelLogin";
    QTest::newRow("Edit1") << "PainelSenha";
    QTest::newRow("Edit4") << "Painel_NFCe";
}

void tst_Layout::maskedEntryShowsHashes()
{
    QFETCH(QString, panelName);
    QWidget* p = find(panelName);
    auto* e = find<QLineEdit>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(p && e);
    // Both the panel and the edit's own parent are shown, since a hidden widget cannot take the
    // focus or receive the typed keys.
    p->show();
    e->parentWidget()->show();
    e->setFocus(Qt::OtherFocusReason);
    // The typed text holds a space and a "#", so text and display differ character by character:
    // five characters typed must show five "#".
    QTest::keyClicks(e, QStringLiteral("aB 1#"));
    // Values are read and the panel hidden again before comparing, so a failure does not leave it
    // open for later tests.
    const QString text = e->text(), shown = e->displayText();
    e->clear();
    e->parentWidget()->hide();
    p->hide();
    QCOMPARE(text, QStringLiteral("aB 1#"));
    QCOMPARE(shown, QStringLiteral("#####"));
}

// For people: NORVIDE_SCREENSHOT=<file.png> saves the product screen there and
// each panel beside it (<file>_<panel>.png).
void tst_Layout::screenshot()
{
    // Off unless the variable is set; the path may end in .png or not.
    const QString target = qEnvironmentVariable("NORVIDE_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("set NORVIDE_SCREENSHOT to a .png path to save screenshots");
    // chopped(4) drops ".png", so "shot.png" gives the base "shot".
    const QString base = target.endsWith(QLatin1String(".png")) ? target.chopped(4) : target;

    // BitBtn16 starts hidden; it is shown for the pictures and hidden again at the end.
    m_ui.BitBtn16->show();
    QVERIFY(m_window->grab().save(base + QStringLiteral(".png")));
    const QList<QWidget*> panels = {
        m_ui.pnl_Cabecalho_Alteracao_Alterar, m_ui.PainelLogin, m_ui.Painel_Pesquisa, m_ui.PainelPesqComp,
        m_ui.pnlTabProdutos, m_ui.Panel6, m_ui.PainelSenha, m_ui.Painel_Opcoes_de_Fabricantes,
        m_ui.Painel_Opcoes_de_Nomes_Cientificos, m_ui.Painel_Opcoes_de_Grupos_de_Preco,
        m_ui.Painel_Opcoes_de_Familias, m_ui.Painel_NFCe, m_ui.PainelExportarSNGPC, m_ui.PainelEspecificacoes};
    // Each panel is shown and raised with any inner parts that start hidden, grabbed, then hidden
    // again, so each picture holds the screen with that panel alone.
    for (QWidget* p : panels) {
        QList<QWidget*> extra;
        if (p == m_ui.Painel_Opcoes_de_Fabricantes)
            extra << m_ui.Panel5;
        if (p == m_ui.Painel_NFCe)
            extra << m_ui.PainelSenhaQIR << m_ui.Gauge1 << m_ui.Gauge2;
        p->show();
        p->raise();
        for (QWidget* e : extra)
            e->show();
        // The panel's objectName is appended to the base: "shot" and PainelLogin give
        // "shot_PainelLogin.png".
        QVERIFY(m_window->grab().save(base + QLatin1Char('_') + p->objectName() + QStringLiteral(".png")));
        for (QWidget* e : extra)
            e->hide();
        p->hide();
    }
    m_ui.BitBtn16->hide();
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(tst_Layout)
#include "tst_layout.moc"
