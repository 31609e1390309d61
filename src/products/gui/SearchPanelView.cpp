/*
 * Builds the search panel: a title strip with the instructions, one entry for a product name or
 * bar code with its caption, and the Localizar and Cancelar buttons. Only the layout is set here;
 * no signals are connected.
 */
#include "products/gui/SearchPanelView.h"


#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace panelui;

SearchPanelView::SearchPanelView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "Painel_Pesquisa", QRect(0, 0, 800, 121));
    QWidget* p = this;
    lbl_Painel_Pesquisa_Titulo =
        titleStrip(this, "lbl_Painel_Pesquisa_Titulo",
                   QStringLiteral("PESQUISA:  Digite o código ou o nome do produto e tecle <ENTER>"), 26);
    NomeComponente = control<QLineEdit>(p, "NomeComponente", QRect(16, 62, 520, 26));
    lbl_NomeComponente = label(p, "lbl_NomeComponente", QStringLiteral("Nome ou Código de Barras do Produto"),
                               16, 42);
    lbl_NomeComponente->setBuddy(NomeComponente);
    // The buttons start right of the entry's edge at 536 (16 + 520). Each is 104 wide, so a
    // 10-pixel gap separates them (552 + 104 = 656, then 666).
    btn_Confirma_Pesq = button(p, "btn_Confirma_Pesq", QStringLiteral("Localizar"), QRect(552, 60, 104, 30));
    btn_Cancela_Pesq = button(p, "btn_Cancela_Pesq", QStringLiteral("Cancelar"), QRect(666, 60, 104, 30));
}
