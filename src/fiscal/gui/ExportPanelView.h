#pragma once
// The export of a controlled product to the suite's list REGMS.
#include "widgets/OverlayPanel.h"
#include <QFrame>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ExportPanelView : public widgets::OverlayPanel {
    Q_OBJECT
public:
    explicit ExportPanelView(QWidget* parent = nullptr);

    QLabel* lbl_PainelExportarSNGPC_Titulo = nullptr;
    QLabel* lbl_Edit3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* lbl_Edit5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* lbl_Edit6 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* lbl_Edit7 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* lbl_Edit8 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QGroupBox* grp_Antimicrobiano = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Sim"
    QRadioButton* RadioButton2 = nullptr;  // "Não"
    QPushButton* BitBtn18 = nullptr;       // "Incluir na lista do SNGPC"
    QPushButton* BitBtn17 = nullptr;       // "Cancelar"

};
