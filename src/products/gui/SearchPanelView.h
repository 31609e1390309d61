#pragma once
// The search entry Painel_Pesquisa: a description or a bar code to look for.
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

class SearchPanelView : public QFrame {
    Q_OBJECT
public:
    explicit SearchPanelView(QWidget* parent = nullptr);

    QLabel* lbl_Painel_Pesquisa_Titulo = nullptr;
    QLabel* lbl_NomeComponente = nullptr;
    QLineEdit* NomeComponente = nullptr;
    QPushButton* btn_Confirma_Pesq = nullptr;
    QPushButton* btn_Cancela_Pesq = nullptr;
};
