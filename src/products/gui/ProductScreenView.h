#pragma once
// The product screen PainelComponentes: the browse toolbar and the edit
// toolbar in the same place, the product fields with their captions, the
// active-state options and the export button. The other panels of the
// screen are views of their own, placed over this one.
#include <QList>
#include <QWidget>

class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBNavigator;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TDM;

class ProductScreenView : public QWidget {
    Q_OBJECT
public:
    explicit ProductScreenView(QWidget* parent = nullptr);

    // Binds the fields, the unit-type lookup and the navigator to the product
    // list of the data module.
    void bindTo(TDM& dm);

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

    // The product fields in tab order.
    QList<QWidget*> productFields() const;
    // The fields that take the normal and focused colours.
    QList<QWidget*> colouredFields() const;

    // The search entry is locked and unlocked with the fields.
    void setSearchEntry(QWidget* entry) { m_searchEntry = entry; }

    // --- the screen helpers ---
    void LockProductFields();
    void UnlockProductFields();
    void DisableBrowseButtons();
    void EnableBrowseButtons();

    // The edit toolbar in the browse toolbar's place, and back.
    void showEditToolbar();
    void showBrowseToolbar();
    // The whole list shows the navigator; a filtered one "&Mostrar Todos".
    void showListMode(bool wholeList);

    // Paints a field's background (colour in the suite's encoding).
    static void paintField(QWidget* field, int bgrColour);

private:
    void setupToolbars();
    void setupProductFields();
    void setupTabOrder();

    QWidget* m_searchEntry = nullptr;
};
