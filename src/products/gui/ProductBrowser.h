#pragma once
// Browsing and searching the resale products on the product screen: the whole
// list with its navigator ("&Mostrar Todos"), the product table with its
// type-to-find ("&Tabela"), and the search by description or bar code
// ("Pes&quisar") with the panel of nearest descriptions.
#include <QObject>
#include <QPointer>
#include <QString>

#include "products/ProductScreenState.h"
#include "products/gui/ProductScreen.h"

class ClientDataset;
class DescriptionFinder;
class QKeyEvent;
class QStyleOptionViewItem;

class ProductBrowser : public QObject {
    Q_OBJECT
public:
    // Attaches the handlers to their controls and the two grids to the
    // product list and the name list.
    explicit ProductBrowser(const ProductScreen& screen, QObject* parent = nullptr);
    ~ProductBrowser() override;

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
    void showNearestDescriptions(int recNo);
    void setListMode(ListMode mode);
    bool tableKeyPress(QKeyEvent* e);

    TDM& m_dm;
    ProductScreenState& m_state;
    ProductList& m_list;
    EscapeKey& m_escape;
    ProductScreenView& m_view;
    SearchPanelView& m_search;
    NearestNamesView& m_nearest;
    ProductTableView& m_table;
    ClientDataset* m_products = nullptr;
    DescriptionFinder* m_finder = nullptr;
    QString m_typed;
};

