#pragma once
// The quality-control specifications of a product PainelEspecificacoes.
#include "widgets/OverlayPanel.h"
#include <QColor>
#include <QFrame>

class DBEdit;
class DBGrid;
class QLabel;
class QPushButton;
class QToolButton;

class SpecificationsPanelView : public widgets::OverlayPanel {
    Q_OBJECT
public:
    explicit SpecificationsPanelView(QWidget* parent = nullptr);

    // The panel's own background ($F0FBFF in the suite's BGR notation).
    static inline const QColor kCream = QColor(255, 251, 240);
    void setPanelColour(const QColor& colour);
    QColor panelColour() const;

    QLabel* lbl_PainelEspecificacoes_Titulo = nullptr;
    DBEdit* DBEdit_Produto_CQ = nullptr;
    // The list needs only a refresh, which the data navigator does not offer.
    QToolButton* DBNavigator2 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn14 = nullptr;  // "Novo"
    QPushButton* BitBtn7 = nullptr;   // "Voltar"
};
