/*
 * Lays out the nearest-names panel at fixed positions. It holds a title strip, a read-only grid of
 * code, description, maker and supplier, a key hint line and Enter and Esc buttons. The view has
 * no behaviour of its own: its public members let the screen fill the grid and connect the
 * buttons.
 */
#include "products/gui/NearestNamesView.h"

#include "widgets/DBGrid.h"
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QPushButton>

using namespace panelui;

NearestNamesView::NearestNamesView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "PainelPesqComp", QRect(8, 61, 618, 373));
    QWidget* p = this;
    lbl_PainelPesqComp_Titulo =
        titleStrip(this, "lbl_PainelPesqComp_Titulo", QStringLiteral("Opções mais próximas"), 26);
    GradeCompNomes = control<DBGrid>(p, "GradeCompNomes", QRect(8, 34, 602, 286));
    // Read-only: rows are chosen in the grid, never edited there.
    GradeCompNomes->setReadOnly(true);
    GradeCompNomes->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 80);
    GradeCompNomes->addColumn(QStringLiteral("COMPONENTE"), QStringLiteral("COMPONENTE"), 300);
    // The name list does not carry these two; the columns stay empty.
    GradeCompNomes->addColumn(QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante"), 100);
    GradeCompNomes->addColumn(QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 100);
    lbl_PainelPesqComp_Teclas =
        label(p, "lbl_PainelPesqComp_Teclas",
              QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar"), 10, 336);
    AceitaComp = button(p, "AceitaComp", QStringLiteral("Enter"), QRect(436, 330, 84, 30));
    // This button ends at x 610 (526 + 84), the grid's right edge (8 + 602).
    AbandonaPesqComp = button(p, "AbandonaPesqComp", QStringLiteral("Esc"), QRect(526, 330, 84, 30));
}
