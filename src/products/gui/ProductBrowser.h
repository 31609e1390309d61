#pragma once
// Browsing and searching the resale products on the product screen: the whole
// list with its navigator ("&Mostrar Todos"), the product table with its
// type-to-find ("&Tabela"), and the search by description or bar code
// ("Pes&quisar") with the panel of nearest descriptions.
#include <QObject>
#include <QPointer>
#include <QString>

class ClientDataset;
class DescriptionFinder;
class FormNorvide;
class QKeyEvent;
class QStyleOptionViewItem;
struct ProductSelect;

// Reloads the product list with a select: close, set the select, open. The
// after-scroll of the list runs for the product that becomes current.
void ReloadProductList(FormNorvide& window, const ProductSelect& select);

// Takes the code and description of the current product into
// RememberedProductCode and RememberedProductName; both are emptied when the
// list is closed or holds no row.
void RememberCurrentProduct(FormNorvide& window);

// Moves the product list to the first product, in list order, whose
// description does not sort before name (the last one when every description
// does; the first one for an empty name). Nothing happens on a closed list.
void PositionOnDescription(FormNorvide& window, const QString& name);

// The LIKE pattern for "starts with text", with the pattern characters of
// text ('%', '_' and the escape itself) escaped by '\'.
QString StartsWithPattern(const QString& text);

class ProductBrowser : public QObject {
    Q_OBJECT
public:
    // Parented to the window; attaches the handlers to their controls and the
    // two grids to the product list and the name list.
    explicit ProductBrowser(FormNorvide& window);
    ~ProductBrowser() override;

    // The browser attached to a window (nullptr when none).
    static ProductBrowser* of(const FormNorvide& window);

    // --- handlers, named after control and event ---
    void btn_Acessar_Um_a_UmClick();  // "&Mostrar Todos"
    void botgradecompClick();         // "&Tabela"
    // Every key pressed in the table's grid; Backspace and Delete shorten the
    // typed text. Never consumes the key.
    void GradeComponentesKeyDown(int key);
    // Keys carrying a character; true when the key was consumed.
    bool GradeComponentesKeyPress(QChar key);
    // Zebra rows (recNo is 1-based).
    void GradeComponentesDrawColumnCell(int recNo, bool selected, QStyleOptionViewItem& option);
    void BitBtn2Click();              // "&Fechar" of the table
    void BotPesqcompClick();          // "Pes&quisar"
    // Esc cancels and Enter searches; true when the key was consumed.
    bool NomeComponenteKeyPress(QChar key);
    void btn_Confirma_PesqClick();    // "Localizar"
    void btn_Cancela_PesqClick();     // "Cancelar"
    void AceitaCompClick();           // "Enter" of the nearest descriptions
    void AbandonaPesqCompClick();     // "Esc" of the nearest descriptions

    // The characters typed in the table so far (shown in Label39).
    QString typedText() const { return m_typed; }

    // The colour of the selected even row of the table (a light yellow).
    static constexpr int kSelectedZebraColour = 9961471;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTypedText(const QString& text);
    void findTypedText();
    void searchByDescription();
    void showNearestDescriptions(const QString& entry, const QString& name);
    void searchByBarCode(const QString& code);
    void refreshProductListQuietly();
    void showBrowseToolbar();
    void setWholeListMode(bool whole);

    FormNorvide& m_window;
    ClientDataset* m_products = nullptr;
    ClientDataset* m_names = nullptr;
    DescriptionFinder* m_finder = nullptr;
    QString m_typed;
};

// Creates the window's product browser once (later calls do nothing). The
// window's data modules must be set.
void AttachProductBrowser(FormNorvide& window);
