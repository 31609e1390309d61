/*
 * Builds the delete-password panel: a masked edit beside its "Senha" label, with the edit set as
 * the label's buddy.
 */
#include "products/gui/DeletePasswordView.h"


#include "widgets/PanelBuilder.h"

#include <QLabel>

using namespace panelui;

DeletePasswordView::DeletePasswordView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "PainelSenha", QRect(10, 75, 203, 48));
    QWidget* p = this;
    Edit1 = control<MaskedLineEdit>(p, "Edit1", QRect(62, 12, 130, 24));
    lbl_Edit1 = label(p, "lbl_Edit1", QStringLiteral("Senha"), 12, 16, 46);
    lbl_Edit1->setBuddy(Edit1);
}
