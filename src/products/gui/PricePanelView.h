#pragma once
// The wanted sale price Panel6: a price typed to have the markup computed back.
#include <QFrame>

class QLabel;
class QLineEdit;

class PricePanelView : public QFrame {
    Q_OBJECT
public:
    explicit PricePanelView(QWidget* parent = nullptr);

    QLabel* lbl_Panel6_Linha1 = nullptr;
    QLabel* lbl_Panel6_Linha2 = nullptr;
    QLabel* lbl_Panel6_Linha3 = nullptr;
    QLineEdit* Edit2 = nullptr;
};
