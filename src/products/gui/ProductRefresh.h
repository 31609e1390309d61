#pragma once
// What the product screen does each time another product becomes current:
// the data part (fiscal record, remembered name, stock total, lots) and then
// the active-state options and the buttons that need a product.
class ProductScreenView;
class TDM;
struct ProductScreenState;

// After-scroll of the product list. An error of the stock sum or of the lots
// propagates (the general error box shows it) and the screen part is not run.
void ComponentesAfterScroll(TDM& dm, ProductScreenState& state, ProductScreenView& view);

// Runs ComponentesAfterScroll after every scroll of the product list.
void AttachProductRefresh(TDM& dm, ProductScreenState& state, ProductScreenView& view);
