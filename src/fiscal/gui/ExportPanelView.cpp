/*
 * Builds the export overlay's widgets at fixed geometry. The view has five line edits, each with a
 * caption placed above it, an Antimicrobiano group holding two radio buttons, and the include and
 * cancel buttons. Each control gets an object name equal to its member name. The view has no
 * behaviour of its own: ExportPanel fills the edits, reads them back, resets the radio and
 * connects both buttons.
 */
#include "fiscal/gui/ExportPanelView.h"


#include "widgets/PanelBuilder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace panelui;

ExportPanelView::ExportPanelView(QWidget* parent) : widgets::OverlayPanel(parent)
{
    // The rectangle matches the geometry ExportPanel sets each time it opens the panel.
    stylePanel(this, "PainelExportarSNGPC", QRect(3, 64, 778, 461));
    QWidget* p = this;
    lbl_PainelExportarSNGPC_Titulo =
        titleStrip(this, "lbl_PainelExportarSNGPC_Titulo",
                   QStringLiteral("Incluir na lista de medicamentos do SNGPC"), 28);

    Edit3 = control<QLineEdit>(p, "Edit3", QRect(20, 66, 180, 24));
    lbl_Edit3 = captionAbove(Edit3, "lbl_Edit3", QStringLiteral("Registro MS"));
    Edit5 = control<QLineEdit>(p, "Edit5", QRect(20, 120, 360, 24));
    lbl_Edit5 = captionAbove(Edit5, "lbl_Edit5", QStringLiteral("Produto"));
    Edit6 = control<QLineEdit>(p, "Edit6", QRect(20, 174, 736, 24));
    lbl_Edit6 = captionAbove(Edit6, "lbl_Edit6", QStringLiteral("Apresentação"));
    Edit7 = control<QLineEdit>(p, "Edit7", QRect(20, 228, 360, 24));
    lbl_Edit7 = captionAbove(Edit7, "lbl_Edit7", QStringLiteral("Fabricante"));
    Edit8 = control<QLineEdit>(p, "Edit8", QRect(400, 228, 220, 24));
    lbl_Edit8 = captionAbove(Edit8, "lbl_Edit8", QStringLiteral("Codigo de Barras"));

    grp_Antimicrobiano = control<QGroupBox>(p, "grp_Antimicrobiano", QRect(20, 270, 220, 60));
    grp_Antimicrobiano->setTitle(QStringLiteral("Antimicrobiano"));
    // Both radio buttons have the group box as parent, so Qt's auto-exclusivity lets only one of
    // them be checked.
    RadioButton1 = control<QRadioButton>(grp_Antimicrobiano, "RadioButton1", QRect(14, 26, 80, 22));
    RadioButton1->setText(QStringLiteral("Sim"));
    RadioButton2 = control<QRadioButton>(grp_Antimicrobiano, "RadioButton2", QRect(110, 26, 80, 22));
    RadioButton2->setText(QStringLiteral("Não"));
    // "Não" is the initial choice, and ExportPanel checks it again on every opening.
    RadioButton2->setChecked(true);

    // Include sits left of Cancel on the same baseline at the panel's bottom edge.
    BitBtn18 = button(p, "BitBtn18", QStringLiteral("Incluir na lista do SNGPC"), QRect(446, 410, 210, 34));
    BitBtn17 = button(p, "BitBtn17", QStringLiteral("Cancelar"), QRect(662, 410, 100, 34));
}
