/*
 * Builds the wanted-sale-price panel Panel6: three instruction lines and the entry Edit2, placed
 * at the same rectangle the price code uses when it opens the panel.
 */
#include "products/gui/PricePanelView.h"


#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QLineEdit>

using namespace panelui;

PricePanelView::PricePanelView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "Panel6", QRect(387, 438, 373, 86));
    QWidget* p = this;
    lbl_Panel6_Linha1 = label(p, "lbl_Panel6_Linha1", QStringLiteral("Digite o preço de venda"), 10, 12);
    lbl_Panel6_Linha2 = label(p, "lbl_Panel6_Linha2", QStringLiteral("desejado e tecle <enter> ou "), 10, 32);
    lbl_Panel6_Linha3 = label(p, "lbl_Panel6_Linha3", QStringLiteral("pressione <esc> para sair."), 10, 52);
    Edit2 = control<QLineEdit>(p, "Edit2", QRect(222, 30, 140, 26));
    // The first line's mnemonic, if any, moves the focus to the entry.
    lbl_Panel6_Linha1->setBuddy(Edit2);
}
