/*
 * Gathers plain pointers to the main window's controls, so a test can reach each one by member
 * name and with its concrete type. The struct declares no destructor and no copy rules. Copies,
 * such as the one AppFixture::ui() returns by value, therefore share the same pointers, and the
 * struct deletes none of them. The only behaviour it adds is productFields(), which passes the
 * call on to the product view.
 */
#pragma once
// The controls of the main window, found by the names the suite gives them
// (objectName), for tests that drive the real window. Every name must be
// found: a missing one fails the test at once.
#include "app/gui/FormNorvide.h"
#include "app/gui/LoginPanelView.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/PanelBuilder.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace testapp {

struct WindowUi {
    // Leaves every pointer null. productFields() dereferences PainelComponentes, so it must not be
    // called on an object made this way.
    WindowUi() = default;
    // Explicit, so a QWidget never turns into a WindowUi through an implicit conversion.
    explicit WindowUi(QWidget& w);

    QWidget* window = nullptr;
    // The only member that productFields() reads; that call returns this view's own list
    // unchanged.
    ProductScreenView* PainelComponentes = nullptr;
    QFrame* pnl_Cabecalho_Principal = nullptr;
    QPushButton* btn_Alterar = nullptr;
    QPushButton* btn_Novo = nullptr;
    QPushButton* BotApagarComp = nullptr;
    QPushButton* BotPesqcomp = nullptr;
    // Typed as the widget library's DBNavigator, so a test can call that class's own members
    // rather than only the QWidget ones.
    DBNavigator* DBNavigator1 = nullptr;
    QPushButton* btn_Acessar_Um_a_Um = nullptr;
    QPushButton* botgradecomp = nullptr;
    QPushButton* BotFecharComp = nullptr;
    QFrame* pnl_Cabecalho_Alteracao_Alterar = nullptr;
    QPushButton* btn_Salvar = nullptr;
    QPushButton* btn_Cancelar_Alt = nullptr;
    QPushButton* btn_DadosECF = nullptr;
    QPushButton* BitBtn1 = nullptr;
    DBEdit* dbedtDCB = nullptr;
    DBEdit* DBEdit50 = nullptr;
    DBEdit* DBEdit4 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit3 = nullptr;
    DBEdit* DBEdit13 = nullptr;
    DBEdit* DBEdit14 = nullptr;
    DBEdit* DBEdit_Fabric = nullptr;
    DBEdit* DBEdit16 = nullptr;
    DBComboBox* DBComboBox6 = nullptr;
    DBLookupComboBox* DBLookupComboBox3 = nullptr;
    DBComboBox* DBComboBox4 = nullptr;
    DBComboBox* DBCBLista = nullptr;
    DBEdit* DBEdit10 = nullptr;
    DBEdit* DBEditComissao = nullptr;
    DBEdit* DBEditBC = nullptr;
    DBEdit* DBEdit11 = nullptr;
    DBEdit* DBEdit15 = nullptr;
    DBComboBox* DBCBUnid = nullptr;
    DBEdit* DBEdit25 = nullptr;
    DBEdit* DBEdit90 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    DBEdit* DBEdit17 = nullptr;
    DBEdit* DBEdit5 = nullptr;
    DBEdit* DBEdit8 = nullptr;
    // Each lbl_ member shares its suffix with a control declared above, e.g. lbl_DBEdit4 with
    // DBEdit4, so a test can check a label next to its control.
    QLabel* lbl_dbedtDCB = nullptr;
    QLabel* lbl_DBEdit50 = nullptr;
    QLabel* lbl_DBEdit4 = nullptr;
    QLabel* lbl_DBEdit1 = nullptr;
    QLabel* lblQdeCaracterDescProd = nullptr;
    QLabel* lbl_DBEdit3 = nullptr;
    QLabel* lbl_DBEdit3_Maximo = nullptr;
    QLabel* lbl_DBEdit13 = nullptr;
    QLabel* lbl_DBEdit14 = nullptr;
    QLabel* lbl_DBEdit_Fabric = nullptr;
    QLabel* lbl_DBEdit16 = nullptr;
    QLabel* lbl_DBComboBox6 = nullptr;
    QLabel* lbl_DBLookupComboBox3 = nullptr;
    QLabel* lbl_DBComboBox4 = nullptr;
    QLabel* lbl_DBCBLista = nullptr;
    QLabel* lbl_DBEdit10 = nullptr;
    QLabel* lbl_DBEditComissao = nullptr;
    QLabel* lbl_DBEditBC = nullptr;
    QLabel* lbl_DBEdit11 = nullptr;
    QLabel* lbl_DBEdit15 = nullptr;
    QLabel* lbl_DBCBUnid = nullptr;
    QLabel* lbl_DBEdit25 = nullptr;
    QLabel* lbl_DBEdit90 = nullptr;
    QLabel* lbl_DBEdit2 = nullptr;
    QLabel* lbl_DBEdit17 = nullptr;
    QLabel* lbl_DBEdit5 = nullptr;
    QLabel* lbl_DBEdit8 = nullptr;
    QRadioButton* rb_Cadastro_Ativo = nullptr;
    QRadioButton* rb_Cadastro_Inativo = nullptr;
    QPushButton* BitBtn16 = nullptr;
    QFrame* PainelLogin = nullptr;
    QLabel* lbl_PainelLogin_Titulo = nullptr;
    QLabel* lbl_EditNome = nullptr;
    QLineEdit* EditNome = nullptr;
    QLabel* lbl_EditSenhaU = nullptr;
    // Declared as MaskedLineEdit rather than QLineEdit, so text reaches it through that class's
    // handling.
    MaskedLineEdit* EditSenhaU = nullptr;
    QPushButton* BotOkSenha = nullptr;
    QPushButton* BotCancSenha = nullptr;
    QFrame* Painel_Pesquisa = nullptr;
    QLabel* lbl_Painel_Pesquisa_Titulo = nullptr;
    QLabel* lbl_NomeComponente = nullptr;
    QLineEdit* NomeComponente = nullptr;
    QPushButton* btn_Confirma_Pesq = nullptr;
    QPushButton* btn_Cancela_Pesq = nullptr;
    QFrame* PainelPesqComp = nullptr;
    QLabel* lbl_PainelPesqComp_Titulo = nullptr;
    DBGrid* GradeCompNomes = nullptr;
    QLabel* lbl_PainelPesqComp_Teclas = nullptr;
    QPushButton* AceitaComp = nullptr;
    QPushButton* AbandonaPesqComp = nullptr;
    QFrame* pnlTabProdutos = nullptr;
    QLabel* lbl_pnlTabProdutos_Titulo = nullptr;
    DBGrid* GradeComponentes = nullptr;
    QLabel* Label39 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* lbl_Panel6_Linha1 = nullptr;
    QLabel* lbl_Panel6_Linha2 = nullptr;
    QLabel* lbl_Panel6_Linha3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QFrame* PainelSenha = nullptr;
    QLabel* lbl_Edit1 = nullptr;
    MaskedLineEdit* Edit1 = nullptr;
    QFrame* Painel_Opcoes_de_Fabricantes = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Fabricantes_Titulo = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QPushButton* Bot_Ok_Fabric = nullptr;
    QPushButton* Bot_Cancela_Fabric = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLabel* lbl_Bot_Ok_Fabric = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* lbl_Panel5_Titulo = nullptr;
    QLabel* lbl_Panel5_Ins = nullptr;
    QLabel* lbl_Panel5_CtrlDel = nullptr;
    QFrame* Painel_Opcoes_de_Nomes_Cientificos = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Nomes_Cientificos_Titulo = nullptr;
    DBGrid* DBGrid5 = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Nomes_Cientificos_Dica = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QLabel* lbl_BitBtn4 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QFrame* Painel_Opcoes_de_Grupos_de_Preco = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Grupos_de_Preco_Titulo = nullptr;
    DBGrid* DBGrid6 = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Grupos_de_Preco_Dica = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QLabel* lbl_BitBtn8 = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* Label43 = nullptr;
    QFrame* Painel_Opcoes_de_Familias = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Familias_Titulo = nullptr;
    DBGrid* DBGrid7 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    QPushButton* BitBtn12 = nullptr;
    QPushButton* BitBtn13 = nullptr;
    QLabel* lbl_BitBtn11 = nullptr;
    QLabel* Label49 = nullptr;
    QLabel* Label50 = nullptr;
    QFrame* Painel_NFCe = nullptr;
    QLabel* lbl_Painel_NFCe_Titulo = nullptr;
    QLabel* lbl_DBEdit_DESCRICAO = nullptr;
    DBEdit* DBEdit_DESCRICAO = nullptr;
    QLabel* lbl_DBEdit_DESCRICAO_PDV = nullptr;
    DBEdit* DBEdit_DESCRICAO_PDV = nullptr;
    DBComboBox* DBCB_CSOSN = nullptr;
    DBComboBox* DBCB_CST = nullptr;
    DBComboBox* DBCB_CFOP = nullptr;
    DBEdit* DBEditNCM = nullptr;
    DBEdit* DBEdit_ICMS = nullptr;
    DBEdit* DBEdit_IMPOSTO = nullptr;
    DBEdit* DBEdit_IMPOSTO_ESTADUAL = nullptr;
    DBEdit* DBEdit_IPI = nullptr;
    DBEdit* DBEdit_ISSQN = nullptr;
    DBComboBox* DBCD_IAT = nullptr;
    DBComboBox* DBCB_IPPT = nullptr;
    DBComboBox* DBCB_COD_SIT_TRIB = nullptr;
    DBEdit* DBEdit_ALIQ_PIS = nullptr;
    DBEdit* DBEdit_CEST = nullptr;
    DBEdit* DBEdit_QDE_Estoque = nullptr;
    QLabel* lbl_DBCB_CSOSN = nullptr;
    QLabel* lbl_DBCB_CST = nullptr;
    QLabel* lbl_DBCB_CFOP = nullptr;
    QLabel* lbl_DBEditNCM = nullptr;
    QLabel* lbl_DBEdit_ICMS = nullptr;
    QLabel* lbl_DBEdit_IMPOSTO = nullptr;
    QLabel* lbl_DBEdit_IMPOSTO_ESTADUAL = nullptr;
    QLabel* lbl_DBEdit_IPI = nullptr;
    QLabel* lbl_DBEdit_ISSQN = nullptr;
    QLabel* lbl_DBCD_IAT = nullptr;
    QLabel* lbl_DBCB_IPPT = nullptr;
    QLabel* lbl_DBCB_COD_SIT_TRIB = nullptr;
    QLabel* lbl_DBEdit_ALIQ_PIS = nullptr;
    QLabel* lbl_DBEdit_CEST = nullptr;
    QLabel* lbl_DBEdit_QDE_Estoque = nullptr;
    QPushButton* BitBtn15 = nullptr;
    QPushButton* btn_Sair_pnl_ECF = nullptr;
    QFrame* PainelSenhaQIR = nullptr;
    QLabel* lbl_Edit4 = nullptr;
    MaskedLineEdit* Edit4 = nullptr;
    QFrame* pnl_Progresso_NCM = nullptr;
    // A test can read value(), minimum() and maximum() here to follow the window's progress.
    QProgressBar* Gauge1 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    QLabel* Label75 = nullptr;
    QFrame* PainelExportarSNGPC = nullptr;
    QLabel* lbl_PainelExportarSNGPC_Titulo = nullptr;
    QLabel* lbl_Edit3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* lbl_Edit5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* lbl_Edit6 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* lbl_Edit7 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* lbl_Edit8 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QGroupBox* grp_Antimicrobiano = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QPushButton* BitBtn17 = nullptr;
    QFrame* PainelEspecificacoes = nullptr;
    QLabel* lbl_PainelEspecificacoes_Titulo = nullptr;
    DBEdit* DBEdit_Produto_CQ = nullptr;
    QToolButton* DBNavigator2 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn14 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // QAction is not a widget, so it cannot be clicked with QTest mouse calls; a test fires it
    // with trigger().
    QAction* ManualdeOperao1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Atualizar1 = nullptr;
    // QTimer is not a widget either; through these pointers a test can check isActive(), or stop
    // or start a timer, instead of waiting for its timeout.
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;

    // The product fields in tab order.
    QList<QWidget*> productFields() const { return PainelComponentes->productFields(); }
};

}  // namespace testapp
