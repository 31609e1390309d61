#pragma once
// The wait panel PainelAguarde: shown while a long statement series runs,
// its caption telling which step is under way.
#include <QFrame>

class QLabel;

class WaitPanelView : public QFrame {
    Q_OBJECT
public:
    explicit WaitPanelView(QWidget* parent = nullptr);

    // Shows the panel with a caption and paints it at once (the work that
    // follows keeps the event loop busy); an empty caption hides it.
    void showCaption(const QString& caption);

    QLabel* lbl_Aguarde = nullptr;
};
