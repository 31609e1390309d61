/*
 * Builds the product table panel: a title strip, a read-only grid with ten product columns, a
 * label under the grid and a close button. The constructor only creates and places the widgets and
 * sets the grid's columns; no data source is bound here.
 */
#include "products/gui/ProductTableView.h"

#include "widgets/DBGrid.h"
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QPushButton>

using namespace panelui;

ProductTableView::ProductTableView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "pnlTabProdutos", QRect(8, 11, 754, 522));
    QWidget* p = this;
    lbl_pnlTabProdutos_Titulo = titleStrip(this, "lbl_pnlTabProdutos_Titulo",
                                           QStringLiteral("Tabela de Produtos de Revenda"), 26);
    GradeComponentes = control<DBGrid>(p, "GradeComponentes", QRect(8, 34, 738, 436));
    GradeComponentes->setReadOnly(true);
    struct Col { const char* field; const char* title; int width; };
    // Each entry gives the dataset field, the column title and the width in pixels. The ten widths
    // add up to 880 pixels, more than the grid's 738.
    const Col cols[] = {{"COMPONENTE", "Produto", 250},     {"CODIGO", "Código", 70},
                        {"CUSTOUNITR", "Custo R$", 70},     {"PRECOR", "Preço R$", 70},
                        {"QDEESTOQUE", "Estoque", 60},      {"UNID", "UNID", 40},
                        {"FABRICANTE", "FABRICANTE", 120},  {"MULTIPLICADOR", "% Acréscimo", 80},
                        {"ICMS", "ICMS", 50},               {"CONTROLADA", "Controlado", 70}};
    for (const Col& c : cols)
        GradeComponentes->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width, true);
    // Starts empty. It sits 10 pixels below the grid's bottom edge, since 34 + 436 = 470.
    Label39 = label(p, "Label39", QString(), 10, 480, 500, 20);
    BitBtn2 = button(p, "BitBtn2", QStringLiteral("&Fechar"), QRect(650, 478, 96, 32));
}
