#pragma once
// "&Excluir" of the product screen and the password panel PainelSenha it
// opens: Enter in the entry answers the password, and the product is deleted
// with its lots, or deactivated when it has been sold.
#include "products/gui/ProductScreen.h"

#include <QObject>

class DeletePasswordView;
class QKeyEvent;

class ProductDeleting : public QObject {
    Q_OBJECT
public:
    ProductDeleting(const ProductScreen& screen, DeletePasswordView& panel, QObject* parent = nullptr);

    // --- handlers, named after control and event ---
    void BotApagarCompClick();         // "&Excluir": asks for the password
    bool Edit1KeyPress(QKeyEvent* e);  // true when consumed (Enter)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answerPassword();

    TDM& m_dm;
    ProductScreenState& m_state;
    ProductList& m_list;
    ProductScreenView& m_view;
    DeletePasswordView& m_panel;
};
