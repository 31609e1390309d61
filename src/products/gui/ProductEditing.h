#pragma once
// New product and edit mode of the product screen: "&Novo", "Alterar",
// "Desfazer", the two toolbars, and the bar-code field dbedtDCB, the first
// field of a product and the place several operations return the focus to.
#include <QObject>
#include <QString>

#include "products/gui/ProductScreen.h"

class QKeyEvent;

inline const QString kBlankRecordQuestion =
    QStringLiteral("Os campos \"Código\" e \"Descrição\" estão em branco,\rDeseja cancelar esse registro?");

class ProductEditing : public QObject {
    Q_OBJECT
public:
    // Attaches the handlers to their controls.
    explicit ProductEditing(const ProductScreen& screen, QObject* parent = nullptr);
    ~ProductEditing() override;

    // --- handlers, named after control and event ---
    void btn_NovoClick();           // "&Novo"
    void btn_AlterarClick();        // "Alterar"
    void btn_Cancelar_AltClick();   // "Desfazer"
    void dbedtDCBEnter();
    bool dbedtDCBKeyPress(QKeyEvent* e);  // true when consumed
    void dbedtDCBExit();

    // Milliseconds "&Novo" waits before giving the bar code the focus.
    static constexpr int kBarCodeFocusDelay = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDM& m_dm;
    ProductScreenState& m_state;
    ProductList& m_list;
    ProductScreenView& m_view;
};
