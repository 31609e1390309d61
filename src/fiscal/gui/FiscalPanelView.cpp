/*
 * Builds the NFC-e panel as an 800×600 overlay: read-only product descriptions at the top, a
 * five-column grid of fifteen tax fields, two buttons, a progress area for the migration and the
 * access-code box placed over the grid. The constructor only creates and lays out widgets, and
 * bindTo must be called afterwards to attach every field to the DS_Produto data source. taxFields
 * returns the same fifteen fields in the order they are placed, and the constructor uses that
 * order for the tab chain.
 */
#include "fiscal/gui/FiscalPanelView.h"

#include "data/DM.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/PanelBuilder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace panelui;

FiscalPanelView::FiscalPanelView(QWidget* parent) : widgets::OverlayPanel(parent)
{
    stylePanel(this, "Painel_NFCe", QRect(0, 0, 800, 600));
    QWidget* p = this;
    lbl_Painel_NFCe_Titulo = titleStrip(this, "lbl_Painel_NFCe_Titulo",
                                        QStringLiteral("Dados complementares para emissão da NFC-e"), 28);

    // What the point of sale will show; filled from the product, not typed here.
    DBEdit_DESCRICAO = control<DBEdit>(p, "DBEdit_DESCRICAO", QRect(20, 64, 480, 24));
    lbl_DBEdit_DESCRICAO = captionAbove(DBEdit_DESCRICAO, "lbl_DBEdit_DESCRICAO",
                                        QStringLiteral("Descriçao do produto"));
    DBEdit_DESCRICAO_PDV = control<DBEdit>(p, "DBEdit_DESCRICAO_PDV", QRect(520, 64, 260, 24));
    lbl_DBEdit_DESCRICAO_PDV = captionAbove(DBEdit_DESCRICAO_PDV, "lbl_DBEdit_DESCRICAO_PDV",
                                            QStringLiteral("Descriçao abreviada"));
    // Read-only and taking focus only by click, so Tab never stops on them; they are also left out
    // of the tab chain built at the end of the constructor.
    for (DBEdit* e : {DBEdit_DESCRICAO, DBEdit_DESCRICAO_PDV}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }

    // The tax fields, five to a row, in their tab order.
    const int colX[] = {20, 175, 330, 485, 640};
    const int rowY[] = {128, 182, 236};
    // Maps a field's index in tab order to its cell: column i % 5, row i / 5. Index 7 (IPI) gives
    // x 330, the third column, and y 182, the second row. Indices 0 to 14 fill the three rows
    // exactly, so a sixteenth field would need a fourth entry in rowY.
    auto at = [&](int i) { return QRect(colX[i % 5], rowY[i / 5], 140, 24); };
    // Editable combos accept a typed value as well as the listed ones, while the others can only
    // take a value from their fixed list. Items are set first and the index is cleared afterwards,
    // so a new combo shows no choice even when its list is not empty.
    auto combo = [&](int i, const char* name, bool editable, const QStringList& items) {
        auto* c = control<DBComboBox>(p, name, at(i));
        if (editable)
            c->setEditable(true);
        c->setItems(items);
        c->setCurrentIndex(-1);  // nothing chosen until a record is shown
        return c;
    };
    auto edit = [&](int i, const char* name) { return control<DBEdit>(p, name, at(i)); };
    // When a hint is given, it becomes the caption's tooltip and spells out the abbreviation the
    // caption shows.
    auto caption = [](QWidget* c, const char* name, const QString& text, const QString& hint = {}) {
        QLabel* l = captionAbove(c, name, text);
        if (!hint.isEmpty())
            l->setToolTip(hint);
        return l;
    };

    // The leading empty item lets the user choose no CSOSN at all; the CST list below starts the
    // same way.
    DBCB_CSOSN = combo(0, "DBCB_CSOSN", true,
                       {QString(), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                        QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                        QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                        QStringLiteral("900")});
    lbl_DBCB_CSOSN = caption(DBCB_CSOSN, "lbl_DBCB_CSOSN", QStringLiteral("CSOSN"),
                             QStringLiteral("Código de Situação da Operação do Simples Nacional"));
    DBCB_CST = combo(1, "DBCB_CST", true,
                     {QString(), QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("030"),
                      QStringLiteral("040"), QStringLiteral("041"), QStringLiteral("050"),
                      QStringLiteral("051"), QStringLiteral("060"), QStringLiteral("070"),
                      QStringLiteral("090")});
    lbl_DBCB_CST = caption(DBCB_CST, "lbl_DBCB_CST", QStringLiteral("CST/ICMS"),
                           QStringLiteral("Origem / Tributação pelo ICMS"));
    // With no items, CFOP can only be entered by typing, which is why this combo is editable.
    DBCB_CFOP = combo(2, "DBCB_CFOP", true, {});
    lbl_DBCB_CFOP = caption(DBCB_CFOP, "lbl_DBCB_CFOP", QStringLiteral("CFOP"));
    DBEditNCM = edit(3, "DBEditNCM");
    lbl_DBEditNCM = caption(DBEditNCM, "lbl_DBEditNCM", QStringLiteral("NCM"));
    DBEdit_ICMS = edit(4, "DBEdit_ICMS");
    lbl_DBEdit_ICMS = caption(DBEdit_ICMS, "lbl_DBEdit_ICMS", QStringLiteral("ICMS"));
    DBEdit_IMPOSTO = edit(5, "DBEdit_IMPOSTO");
    lbl_DBEdit_IMPOSTO = caption(DBEdit_IMPOSTO, "lbl_DBEdit_IMPOSTO", QStringLiteral("Aliq. Nacional"));
    DBEdit_IMPOSTO_ESTADUAL = edit(6, "DBEdit_IMPOSTO_ESTADUAL");
    lbl_DBEdit_IMPOSTO_ESTADUAL =
        caption(DBEdit_IMPOSTO_ESTADUAL, "lbl_DBEdit_IMPOSTO_ESTADUAL", QStringLiteral("ALIQ. Estadual"));
    DBEdit_IPI = edit(7, "DBEdit_IPI");
    lbl_DBEdit_IPI = caption(DBEdit_IPI, "lbl_DBEdit_IPI", QStringLiteral("IPI"));
    DBEdit_ISSQN = edit(8, "DBEdit_ISSQN");
    lbl_DBEdit_ISSQN = caption(DBEdit_ISSQN, "lbl_DBEdit_ISSQN", QStringLiteral("ISSQN"));
    // IAT, IPPT and the situation-code combo are not editable and have no empty item, so only the
    // listed values can be picked.
    DBCD_IAT = combo(9, "DBCD_IAT", false, {QStringLiteral("A"), QStringLiteral("T")});
    lbl_DBCD_IAT = caption(DBCD_IAT, "lbl_DBCD_IAT", QStringLiteral("IAT"),
                           QStringLiteral("Indicador de Arredondamento ou Trucamento"));
    DBCB_IPPT = combo(10, "DBCB_IPPT", false, {QStringLiteral("T"), QStringLiteral("P")});
    lbl_DBCB_IPPT = caption(DBCB_IPPT, "lbl_DBCB_IPPT", QStringLiteral("IPPT"),
                            QStringLiteral("Mercadoria de Produção Própria ou de Terceiros"));
    DBCB_COD_SIT_TRIB = combo(11, "DBCB_COD_SIT_TRIB", false,
                              {QStringLiteral("II"), QStringLiteral("FF"), QStringLiteral("NI"),
                               QStringLiteral("T")});
    lbl_DBCB_COD_SIT_TRIB = caption(DBCB_COD_SIT_TRIB, "lbl_DBCB_COD_SIT_TRIB",
                                    QStringLiteral("Cod. Sit. Trib."),
                                    QStringLiteral("Código de Situação Tributária"));
    DBEdit_ALIQ_PIS = edit(12, "DBEdit_ALIQ_PIS");
    lbl_DBEdit_ALIQ_PIS = caption(DBEdit_ALIQ_PIS, "lbl_DBEdit_ALIQ_PIS", QStringLiteral("PIS Aliq."),
                                  QStringLiteral("Aliquota do PIS"));
    DBEdit_CEST = edit(13, "DBEdit_CEST");
    lbl_DBEdit_CEST = caption(DBEdit_CEST, "lbl_DBEdit_CEST", QStringLiteral("CEST"),
                              QStringLiteral("Código Especifico de Substituição Tributária"));
    DBEdit_QDE_Estoque = edit(14, "DBEdit_QDE_Estoque");
    lbl_DBEdit_QDE_Estoque = caption(DBEdit_QDE_Estoque, "lbl_DBEdit_QDE_Estoque", QStringLiteral("Saldo (Estoque)"));

    // Both buttons sit below the third grid row, which ends at y 260, and they are appended to the
    // tab chain after the fifteen fields.
    BitBtn15 = button(p, "BitBtn15", QStringLiteral("Padrão p/ o Simples Nacional"), QRect(20, 284, 240, 34));
    btn_Sair_pnl_ECF = button(p, "btn_Sair_pnl_ECF", QStringLiteral("  Voltar"), QRect(676, 552, 104, 34));

    // Migration progress: inserted (green) and failed (red) products, and the
    // name of the last product that failed. The gauges show only while it runs.
    pnl_Progresso_NCM = panel(p, "pnl_Progresso_NCM", QRect(20, 340, 760, 96), false);
    // The frame is removed, so only the gauges and the failure label inside it are visible.
    pnl_Progresso_NCM->setFrameShape(QFrame::NoFrame);
    Gauge1 = control<QProgressBar>(pnl_Progresso_NCM, "Gauge1", QRect(0, 0, 400, 22));
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #00a000; }"));
    Gauge2 = control<QProgressBar>(pnl_Progresso_NCM, "Gauge2", QRect(0, 30, 400, 22));
    Gauge2->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #d00000; }"));
    for (QProgressBar* g : {Gauge1, Gauge2}) {
        // With range 0–100 and the %p% format, each gauge shows its value as a percentage; both
        // start at 0.
        g->setRange(0, 100);
        g->setValue(0);
        g->setFormat(QStringLiteral("%p%"));
        g->hide();
    }
    Label75 = label(pnl_Progresso_NCM, "Label75", QString(), 0, 64, 760, 20);
    // The colour is set on the WindowText role because that is the role a QLabel draws its text
    // with.
    QPalette red = Label75->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label75->setPalette(red);

    // Access code of the migration, over the fiscal fields.
    PainelSenhaQIR = panel(p, "PainelSenhaQIR", QRect(169, 136, 272, 122));
    Edit4 = control<MaskedLineEdit>(PainelSenhaQIR, "Edit4", QRect(76, 48, 170, 26));
    lbl_Edit4 = label(PainelSenhaQIR, "lbl_Edit4", QStringLiteral("Senha"), 22, 52, 50);
    lbl_Edit4->setBuddy(Edit4);

    // Chains Tab through the fifteen fields in grid order, then BitBtn15, then Voltar. Each call
    // links one widget to the next, so the 17 widgets need 16 calls.
    QList<QWidget*> chain = taxFields();
    chain += {BitBtn15, btn_Sair_pnl_ECF};
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QList<QWidget*> FiscalPanelView::taxFields() const
{
    // Must list the fields in the same order as the indices they were given in the constructor's
    // grid. Positions follow those indices while the tab chain follows this list, so if the two
    // disagree, Tab jumps around the grid.
    return {DBCB_CSOSN, DBCB_CST,        DBCB_CFOP, DBEditNCM,         DBEdit_ICMS,     DBEdit_IMPOSTO,
            DBEdit_IMPOSTO_ESTADUAL, DBEdit_IPI, DBEdit_ISSQN, DBCD_IAT, DBCB_IPPT, DBCB_COD_SIT_TRIB,
            DBEdit_ALIQ_PIS, DBEdit_CEST, DBEdit_QDE_Estoque};
}

void FiscalPanelView::bindTo(TDM& dm)
{
    // Every field, including the read-only descriptions, follows the current row of this single
    // data source, so all of them change together when the record moves.
    DataSource* record = dm.dataSource(QStringLiteral("DS_Produto"));
    // Widget names do not always match their columns: DBEdit_ICMS is bound to TAXA_ICMS and
    // DBEdit_QDE_Estoque to QTD_ESTOQUE. This table is where the mapping can be checked.
    const struct { DBEdit* edit; const char* field; } edits[] = {
        {DBEdit_DESCRICAO, "DESCRICAO"}, {DBEdit_DESCRICAO_PDV, "DESCRICAO_PDV"}, {DBEditNCM, "NCM"},
        {DBEdit_ICMS, "TAXA_ICMS"}, {DBEdit_IMPOSTO, "IMPOSTO"}, {DBEdit_IMPOSTO_ESTADUAL, "IMPOSTO_ESTADUAL"},
        {DBEdit_IPI, "TAXA_IPI"}, {DBEdit_ISSQN, "TAXA_ISSQN"}, {DBEdit_ALIQ_PIS, "PIS_ALIQUOTA"},
        {DBEdit_CEST, "CEST"}, {DBEdit_QDE_Estoque, "QTD_ESTOQUE"},
    };
    for (const auto& e : edits) {
        e.edit->setDataSource(record);
        e.edit->setDataField(QString::fromLatin1(e.field));
    }
    // DBCB_COD_SIT_TRIB is bound to the ECF_ICMS_ST column, not to a column named after the combo.
    const struct { DBComboBox* combo; const char* field; } combos[] = {
        {DBCB_CSOSN, "CSOSN"}, {DBCB_CST, "CST"}, {DBCB_CFOP, "CFOP"},
        {DBCD_IAT, "IAT"}, {DBCB_IPPT, "IPPT"}, {DBCB_COD_SIT_TRIB, "ECF_ICMS_ST"},
    };
    for (const auto& c : combos) {
        c.combo->setDataSource(record);
        c.combo->setDataField(QString::fromLatin1(c.field));
    }
}
