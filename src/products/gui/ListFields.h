#pragma once
// The list fields of the product screen: the unit check on leaving the unit
// combo, the controlled rule on leaving the controlled combo, the skip of the
// list combo for products that are not controlled, and the two combos whose
// typed characters are discarded (continuous use and list).
#include <QObject>
#include <QVariant>

class ProductScreenView;
struct ProductScreenState;
class TDM;

class ListFields : public QObject {
    Q_OBJECT
public:
    ListFields(ProductScreenView& view, ProductScreenState& state, TDM& dm, QObject* parent = nullptr);
    ~ListFields() override;

    void DBCBUnidEnter();
    void DBCBUnidExit();
    void DBComboBox4Exit();
    void DBCBListaEnter();
    void DBCBListaChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductScreenView& m_view;
    ProductScreenState& m_state;
    TDM& m_dm;
    QVariant m_unitOnEnter;  // the product's unit when the unit combo was entered
    QVariant m_listOnEnter;  // the product's list when the list combo was entered
};
