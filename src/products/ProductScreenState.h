#pragma once
// The run-wide state of the product screen, held apart from its widgets: the
// session (settings, user, workstation, rights, colours), the screen's mode
// and list mode, and the switches that carry a decision from one handler to
// the next. Handlers branch on this, never on which widgets are visible.
#include "base/Settings.h"
#include "data/ProductData.h"
#include "products/ProductList.h"

#include <QString>
#include <QStringList>

// Where the product screen stands.
enum class ScreenMode {
    Closed,    // no user logged in yet, or the window is closing
    Browsing,  // fields locked, the browse toolbar up
    Editing,   // "Alterar": an existing product's fields unlocked
    New,       // "&Novo": a new product being filled in
};

// Which product list the browse toolbar shows.
enum class ListMode {
    Filtered,  // one product or one search's result: "&Mostrar Todos" is offered
    Whole,     // every resale product: the navigator is shown
};

// Values captured when a price field changes.
struct PriceSnapshot {
    QString priceGroup;  // up to 60 characters
    double values[4] = {0, 0, 0, 0};
    void clear() { *this = PriceSnapshot(); }
};

struct ProductScreenState {
    // --- session ---
    SuiteSettings settings;
    QString workingFolder;
    QStringList StartupCommandLine;
    bool PriceEditingAllowed = false;
    int NormalFieldColour = 16777215;
    int FocusedFieldColour = 11075583;
    int ScreenColour = 0;
    QString LoginUserName;  // 60
    QString LoginStation;   // 2
    QString LoginCnpj;      // 14
    QString UserAccess;     // 100
    QString DescriptionMaxLength;

    // --- modes ---
    ScreenMode mode = ScreenMode::Closed;
    ListMode listMode = ListMode::Filtered;
    // A product's fields are open for changes ("Alterar" or "&Novo").
    bool isEditing() const { return mode == ScreenMode::Editing || mode == ScreenMode::New; }

    // --- switches between handlers ---
    bool NewProductPending = false;
    bool EditCancelled = false;
    bool DeletePasswordPending = false;
    bool RenameCheckArmed = false;
    bool NormaliseDescriptionOnEnter = false;
    bool RecalcPriceOnSave = false;
    bool LotInsertPending = false;
    bool EscCloseArmed = false;
    PriceSnapshot PriceChangeSnapshot;
    QString FiscalProductColumns;
    QString LotInsertColumns;
    // The column list is stored at the first activation; a list opened before
    // that (never in practice) still gets a usable select.
    QString fiscalColumns() const
    {
        return FiscalProductColumns.isEmpty() ? ::FiscalProductColumns() : FiscalProductColumns;
    }

    // --- the product list ---
    // Remembered before the list is reloaded.
    QString RememberedProductCode;
    QString RememberedProductName;
    void remember(const RememberedProduct& p)
    {
        RememberedProductCode = p.code;
        RememberedProductName = p.name;
    }
    bool RememberedActiveChoice = true;
    bool TableKeyMark = false;
    // The current product as it was when it became current.
    QString PreviousProductName;  // 70
    bool ProductActive = true;
    QString ProductCodePrefix;    // 2
};
