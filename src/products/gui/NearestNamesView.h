#pragma once
// The nearest descriptions PainelPesqComp: the products whose description starts
// with a searched name that no product has exactly.
#include <QFrame>

class DBGrid;
class QLabel;
class QPushButton;

class NearestNamesView : public QFrame {
    Q_OBJECT
public:
    explicit NearestNamesView(QWidget* parent = nullptr);

    QLabel* lbl_PainelPesqComp_Titulo = nullptr;
    DBGrid* GradeCompNomes = nullptr;
    QLabel* lbl_PainelPesqComp_Teclas = nullptr;
    QPushButton* AceitaComp = nullptr;
    QPushButton* AbandonaPesqComp = nullptr;
};
