/*
 * Builds the fixed 800×600 quality-control specifications panel: a title strip, a read-only
 * product name, a refresh tool button, a read-only two-column grid and two buttons. The background
 * is the Window role of the panel's palette, which setPanelColour writes and panelColour reads
 * back.
 */
#include "quality/gui/SpecificationsPanelView.h"

#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace panelui;

SpecificationsPanelView::SpecificationsPanelView(QWidget* parent) : widgets::OverlayPanel(parent)
{
    stylePanel(this, "PainelEspecificacoes", QRect(0, 0, 800, 600));
    setPanelColour(kCream);
    QWidget* p = this;
    lbl_PainelEspecificacoes_Titulo =
        titleStrip(this, "lbl_PainelEspecificacoes_Titulo",
                   QStringLiteral("Especificações para Controle de Qualidade"), 28);

    // The product name is read-only and shown in bold navy. ClickFocus keeps it out of the Tab
    // order, while a mouse click can still focus it to select the text.
    DBEdit_Produto_CQ = control<DBEdit>(p, "DBEdit_Produto_CQ", QRect(16, 44, 620, 26));
    DBEdit_Produto_CQ->setReadOnly(true);
    DBEdit_Produto_CQ->setFocusPolicy(Qt::ClickFocus);
    QFont bold = DBEdit_Produto_CQ->font();
    bold.setBold(true);
    DBEdit_Produto_CQ->setFont(bold);
    QPalette navy = DBEdit_Produto_CQ->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    DBEdit_Produto_CQ->setPalette(navy);

    DBNavigator2 = control<QToolButton>(p, "DBNavigator2", QRect(646, 44, 32, 26));
    DBNavigator2->setIcon(DBNavigator2->style()->standardIcon(QStyle::SP_BrowserReload));
    DBNavigator2->setToolTip(QStringLiteral("Atualizar"));

    DBGrid1 = control<DBGrid>(p, "DBGrid1", QRect(16, 80, 768, 456));
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(QStringLiteral("ENSAIO"), QStringLiteral("Ensaio"), 250);
    DBGrid1->addColumn(QStringLiteral("ESPECIFICACAO"), QStringLiteral("Especificação"), 500);

    // The two buttons end at x 784, which is the grid's right edge (16 + 768). The first button
    // ends at 572 + 100 = 672, leaving a 12-pixel gap before 684.
    BitBtn14 = button(p, "BitBtn14", QStringLiteral("Novo"), QRect(572, 550, 100, 34));
    BitBtn7 = button(p, "BitBtn7", QStringLiteral("Voltar"), QRect(684, 550, 100, 34));
}

void SpecificationsPanelView::setPanelColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

QColor SpecificationsPanelView::panelColour() const
{
    return palette().color(QPalette::Window);
}
