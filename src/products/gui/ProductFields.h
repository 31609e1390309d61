#pragma once
// Behaviour shared by the fields of the product screen: the focus colours,
// Enter as Tab, the apostrophe and Esc rules of the two description fields,
// the bounce away from the price fields for users without the price right,
// and the small text rules applied when the description, the abbreviated
// description and the "Código Siproquim" are entered or left.
//
// The bar-code field dbedtDCB is handled with new product and edit mode
// (ProductEditing), not here.
#include <QObject>
#include <QHash>
#include <QString>
#include <functional>

class ProductScreenView;
struct ProductScreenState;
class QKeyEvent;
class QWidget;

// Enter (character 13, either Enter key) moves the focus on exactly as Tab
// would. True when the key was consumed. Screens that give a field key rules
// of their own call this for the Enter key.
bool EnterAsTab(QWidget* field, const QKeyEvent* e);

// The apostrophe refusal message of the description fields.
inline const QString kApostropheMessage = QStringLiteral("Favor não utilizar apóstrofos na descrição do produto");

class ProductFields : public QObject {
    Q_OBJECT
public:
    // Attaches the handlers to the product fields.
    ProductFields(ProductScreenView& view, ProductScreenState& state, QObject* parent = nullptr);
    ~ProductFields() override;

    // --- every field: focus colour and Enter as Tab ---
    void FieldEnter(QWidget* field);
    void FieldExit(QWidget* field);
    bool FieldKeyPress(QWidget* field, QKeyEvent* e);

    // --- fields governed by the price right ---
    // Without the right the focus moves at once to the field's target and
    // nothing else happens; with it they behave as every other field.
    void PriceFieldEnter(QWidget* field);
    void PriceFieldExit(QWidget* field);
    // Where the focus goes from a price-right field without the right.
    QWidget* priceBounceTarget(QWidget* field) const;
    bool DBEdit5KeyPress(QKeyEvent* e);  // Enter goes to the description

    // --- description ---
    void DBEdit1Enter();
    void DBEdit1Exit();
    bool DBEdit1KeyPress(QKeyEvent* e);

    // --- abbreviated description ---
    void DBEdit3Enter();
    void DBEdit3Exit();
    bool DBEdit3KeyPress(QKeyEvent* e);

    // --- generic name: asks for the description first ---
    void DBEdit13Enter();

    // --- "Código Siproquim" ---
    void DBEdit4Exit();

signals:
    // Esc in a description, then leaving it: the window is asked to close.
    void closeRequested();

protected:
    // The fields' keys, and clicks on the sale price without the price right.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool descriptionKeyPress(QWidget* field, QKeyEvent* e);
    void bounce(QWidget* field);

    ProductScreenView& m_view;
    ProductScreenState& m_state;
    // The key handler of each field that has one.
    QHash<QObject*, std::function<bool(QKeyEvent*)>> m_keyHandlers;
};
