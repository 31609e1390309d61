#pragma once
// The NFC-e panel Painel_NFCe: the product's record in the fiscal point of
// sale, with the bulk migration's access code and progress.
#include "widgets/OverlayPanel.h"
#include "widgets/PanelBuilder.h"

#include <QFrame>

class DBComboBox;
class DBEdit;

class QLabel;
class QProgressBar;
class QPushButton;
class TDM;

class FiscalPanelView : public widgets::OverlayPanel {
    Q_OBJECT
public:
    explicit FiscalPanelView(QWidget* parent = nullptr);

    // Binds the fields to the fiscal record (DS_Produto).
    void bindTo(TDM& dm);
    // The tax fields in tab order (CSOSN to "Saldo (Estoque)").
    QList<QWidget*> taxFields() const;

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
};
