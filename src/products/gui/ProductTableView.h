#pragma once
// The product table pnlTabProdutos: the whole list in a grid with type-to-find.
#include <QFrame>

class DBGrid;
class QLabel;
class QPushButton;

class ProductTableView : public QFrame {
    Q_OBJECT
public:
    explicit ProductTableView(QWidget* parent = nullptr);

    QLabel* lbl_pnlTabProdutos_Titulo = nullptr;
    DBGrid* GradeComponentes = nullptr;
    QLabel* Label39 = nullptr;  // text typed in the grid
    QPushButton* BitBtn2 = nullptr;
};
