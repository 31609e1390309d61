/*
 * Builds the login frame's title strip, the name and password fields with their labels, and the OK
 * and Cancel buttons, each at a fixed position on the frame.
 */
#include "app/gui/LoginPanelView.h"


#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace panelui;

LoginPanelView::LoginPanelView(QWidget* parent) : QFrame(parent)
{
    // Same rectangle that FormActivate sets again before it shows the panel.
    stylePanel(this, "PainelLogin", QRect(152, 109, 331, 130));
    QWidget* p = this;
    lbl_PainelLogin_Titulo = titleStrip(this, "lbl_PainelLogin_Titulo", QStringLiteral("Identificação do Usuário"));
    EditNome = control<QLineEdit>(p, "EditNome", QRect(76, 36, 236, 24));
    lbl_EditNome = label(p, "lbl_EditNome", QStringLiteral("Nome"), 16, 40, 56);
    lbl_EditNome->setBuddy(EditNome);
    EditSenhaU = control<MaskedLineEdit>(p, "EditSenhaU", QRect(76, 66, 120, 24));
    lbl_EditSenhaU = label(p, "lbl_EditSenhaU", QStringLiteral("Senha"), 16, 70, 56);
    lbl_EditSenhaU->setBuddy(EditSenhaU);
    BotOkSenha = button(p, "BotOkSenha", QStringLiteral("OK"), QRect(140, 96, 82, 28));
    // FormActivate makes this button the window's escape button, so Esc acts as Cancel.
    BotCancSenha = button(p, "BotCancSenha", QStringLiteral("Cancela"), QRect(230, 96, 82, 28));
}
