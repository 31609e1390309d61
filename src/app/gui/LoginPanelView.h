/*
 * Declares the login frame; its child widgets are public so that Startup can hand EditNome to the
 * workstation session and BotCancSenha to the escape handling.
 */
#pragma once
// The login panel PainelLogin: the suite's user name and password.
#include "widgets/PanelBuilder.h"

#include <QFrame>


class QLabel;
class QLineEdit;
class QPushButton;

class LoginPanelView : public QFrame {
    Q_OBJECT
public:
    explicit LoginPanelView(QWidget* parent = nullptr);

    QLabel* lbl_PainelLogin_Titulo = nullptr;
    QLabel* lbl_EditNome = nullptr;
    QLineEdit* EditNome = nullptr;
    QLabel* lbl_EditSenhaU = nullptr;
    MaskedLineEdit* EditSenhaU = nullptr;
    QPushButton* BotOkSenha = nullptr;
    QPushButton* BotCancSenha = nullptr;
};
