#pragma once
// The price fields of the product screen (users with the price right): the
// sale price recomputed and the focus moved on when the cost, divisor or
// markup is left, the cost check, the price-group change recorded, and the
// wanted-price panel Panel6 opened by a click on the sale price.
//
// Colours and the bounce for users without the right are ProductFields'.
#include <QObject>
#include <QPointer>
#include <QString>

#include "products/gui/ProductScreen.h"

class PricePanelView;
class QKeyEvent;
class QPushButton;
class QWidget;

class PriceFields : public QObject {
    Q_OBJECT
public:
    PriceFields(const ProductScreen& screen, PricePanelView& panel, QObject* parent = nullptr);
    ~PriceFields() override;

    // --- handlers, named after control and event ---
    void DBEdit2Enter();
    void DBEdit2Exit();
    void DBEdit17Exit();
    void DBEdit5Enter();
    void DBEdit5Exit();
    void DBEdit8Click();
    void Edit2Enter();
    bool Edit2KeyPress(QKeyEvent* e);  // true when consumed
    void Edit2Exit();

    // The cost and markup as they were when each field was last entered.
    QString CostTextOnEnter;    // 30
    QString MarkupTextOnEnter;  // 20

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasProduct() const;
    // ComputeSalePrice(next): the focus moves to next only when the price
    // was posted.
    void computeSalePrice(QWidget* next);
    void recordPriceGroupChange(const QString& field, const QString& textOnEnter);
    // An editing starts: the texts on entering belong to this product now.
    void takeTextsOnEnter();

    TDM& m_dm;
    ProductScreenState& m_state;
    ProductScreenView& m_view;
    EscapeKey& m_escape;
    PricePanelView& m_panel;
    QPointer<QPushButton> m_escapeBefore;
};
