#pragma once
// Layout of the main window FormNorvide: every panel and control, named,
// captioned and placed. No behaviour lives here; the window's handlers find
// the controls through this struct (or by objectName).
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QString>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;

// A line edit that keeps the real text and shows every character as "#",
// as the suite's password fields always have.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedLineEdit(QWidget* parent = nullptr);
};

struct FormNorvideUi {
    QMainWindow* window = nullptr;

    // Product screen: fills the client area and holds everything else.
    QWidget* PainelComponentes = nullptr;

    // Browse toolbar.
    QFrame* pnl_Cabecalho_Principal = nullptr;
    QPushButton* btn_Alterar = nullptr;
    QPushButton* btn_Novo = nullptr;
    QPushButton* BotApagarComp = nullptr;
    QPushButton* BotPesqcomp = nullptr;
    DBNavigator* DBNavigator1 = nullptr;
    QPushButton* btn_Acessar_Um_a_Um = nullptr;  // same place as DBNavigator1
    QPushButton* botgradecomp = nullptr;
    QPushButton* BotFecharComp = nullptr;

    // Edit-mode toolbar (shown at the browse toolbar's place).
    QFrame* pnl_Cabecalho_Alteracao_Alterar = nullptr;
    QPushButton* btn_Salvar = nullptr;
    QPushButton* btn_Cancelar_Alt = nullptr;
    QPushButton* btn_DadosECF = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Product fields, in tab order, each with its caption label lbl_<name>.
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
    QPushButton* BitBtn16 = nullptr;  // "Exportar p/ SNGPC"

    // Login.
    QFrame* PainelLogin = nullptr;
    QLabel* lbl_PainelLogin_Titulo = nullptr;
    QLabel* lbl_EditNome = nullptr;
    QLineEdit* EditNome = nullptr;
    QLabel* lbl_EditSenhaU = nullptr;
    MaskedLineEdit* EditSenhaU = nullptr;
    QPushButton* BotOkSenha = nullptr;
    QPushButton* BotCancSenha = nullptr;

    // Search entry.
    QFrame* Painel_Pesquisa = nullptr;
    QLabel* lbl_Painel_Pesquisa_Titulo = nullptr;
    QLabel* lbl_NomeComponente = nullptr;
    QLineEdit* NomeComponente = nullptr;
    QPushButton* btn_Confirma_Pesq = nullptr;
    QPushButton* btn_Cancela_Pesq = nullptr;

    // Nearest descriptions.
    QFrame* PainelPesqComp = nullptr;
    QLabel* lbl_PainelPesqComp_Titulo = nullptr;
    DBGrid* GradeCompNomes = nullptr;
    QLabel* lbl_PainelPesqComp_Teclas = nullptr;
    QPushButton* AceitaComp = nullptr;
    QPushButton* AbandonaPesqComp = nullptr;

    // Product table.
    QFrame* pnlTabProdutos = nullptr;
    QLabel* lbl_pnlTabProdutos_Titulo = nullptr;
    DBGrid* GradeComponentes = nullptr;
    QLabel* Label39 = nullptr;  // text typed in the grid
    QPushButton* BitBtn2 = nullptr;

    // Wanted sale price.
    QFrame* Panel6 = nullptr;
    QLabel* lbl_Panel6_Linha1 = nullptr;
    QLabel* lbl_Panel6_Linha2 = nullptr;
    QLabel* lbl_Panel6_Linha3 = nullptr;
    QLineEdit* Edit2 = nullptr;

    // Deletion password.
    QFrame* PainelSenha = nullptr;
    QLabel* lbl_Edit1 = nullptr;
    MaskedLineEdit* Edit1 = nullptr;

    // Lookup panels: manufacturers.
    QFrame* Painel_Opcoes_de_Fabricantes = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Fabricantes_Titulo = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QPushButton* Bot_Ok_Fabric = nullptr;
    QPushButton* Bot_Cancela_Fabric = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLabel* lbl_Bot_Ok_Fabric = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QFrame* Panel5 = nullptr;  // active keys, editing mode only
    QLabel* lbl_Panel5_Titulo = nullptr;
    QLabel* lbl_Panel5_Ins = nullptr;
    QLabel* lbl_Panel5_CtrlDel = nullptr;

    // Lookup panels: scientific names.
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

    // Lookup panels: price groups.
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

    // Lookup panels: families.
    QFrame* Painel_Opcoes_de_Familias = nullptr;
    QLabel* lbl_Painel_Opcoes_de_Familias_Titulo = nullptr;
    DBGrid* DBGrid7 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    QPushButton* BitBtn12 = nullptr;
    QPushButton* BitBtn13 = nullptr;
    QLabel* lbl_BitBtn11 = nullptr;
    QLabel* Label49 = nullptr;
    QLabel* Label50 = nullptr;

    // Fiscal (NFC-e) panel, with the migration's access code and progress.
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
    QPushButton* BitBtn15 = nullptr;  // "Padrão p/ o Simples Nacional"
    QPushButton* btn_Sair_pnl_ECF = nullptr;
    QFrame* PainelSenhaQIR = nullptr;
    QLabel* lbl_Edit4 = nullptr;
    MaskedLineEdit* Edit4 = nullptr;
    QFrame* pnl_Progresso_NCM = nullptr;
    QProgressBar* Gauge1 = nullptr;  // inserted products
    QProgressBar* Gauge2 = nullptr;  // failed products
    QLabel* Label75 = nullptr;       // name of the last failed product

    // Controlled-product export.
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
    QRadioButton* RadioButton1 = nullptr;  // "Sim"
    QRadioButton* RadioButton2 = nullptr;  // "Não"
    QPushButton* BitBtn18 = nullptr;       // "Incluir na lista do SNGPC"
    QPushButton* BitBtn17 = nullptr;       // "Cancelar"

    // Quality-control specifications.
    QFrame* PainelEspecificacoes = nullptr;
    QLabel* lbl_PainelEspecificacoes_Titulo = nullptr;
    DBEdit* DBEdit_Produto_CQ = nullptr;
    // The list needs only a refresh, which the data navigator does not offer.
    QToolButton* DBNavigator2 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn14 = nullptr;  // "Novo"
    QPushButton* BitBtn7 = nullptr;   // "Voltar"

    // Context menus.
    QMenu* PopupMenu1 = nullptr;
    QAction* ManualdeOperao1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Atualizar1 = nullptr;

    // Timers (created stopped; the window starts them).
    QTimer* Timer1 = nullptr;  // specifications refresh, 3 s
    QTimer* Timer2 = nullptr;  // last-activity mark, 60 s
    QTimer* Timer3 = nullptr;  // specifications colour restore, 2 s

    void setupUi(QMainWindow* w);

    // The product fields in tab order.
    QList<QWidget*> productFields() const;

private:
    void setupToolbars();
    void setupProductFields();
    void setupLogin();
    void setupSearchPanels();
    void setupPricePanels();
    void setupLookupPanels();
    void setupFiscalPanel();
    void setupExportPanel();
    void setupSpecificationsPanel();
    void setupMenusAndTimers();
    void setupTabOrder();
};

// Small builders shared by the FormNorvideUi*.cpp files.
namespace formnorvide_ui {
// A panel: raised frame that paints its own background, hidden unless told.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, bool hidden = true);
// A title strip across the top of a panel: white bold text on navy.
QLabel* titleStrip(QFrame* panel, const char* name, const QString& text, int height = 24);
// A label; a width of -1 takes the text's own width.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int width = -1,
              int height = 17);
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// Puts a caption label above a control and makes the control its buddy.
QLabel* captionAbove(QWidget* control, const char* labelName, const QString& text);
template <class T>
T* control(QWidget* parent, const char* name, const QRect& geometry)
{
    T* t = new T(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(geometry);
    return t;
}
}  // namespace formnorvide_ui
