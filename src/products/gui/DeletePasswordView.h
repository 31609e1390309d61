#pragma once
// The password of the day PainelSenha, asked before a product is deleted.
#include "widgets/PanelBuilder.h"

#include <QFrame>


class QLabel;

class DeletePasswordView : public QFrame {
    Q_OBJECT
public:
    explicit DeletePasswordView(QWidget* parent = nullptr);

    QLabel* lbl_Edit1 = nullptr;
    MaskedLineEdit* Edit1 = nullptr;
};
