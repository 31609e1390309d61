#pragma once
// What the product screen does each time another product becomes current:
// the data part (fiscal record, remembered name, stock total, lots) and then
// the active-state options and the buttons that need a product.
class FormNorvide;

// After-scroll of the product list. An error of the stock sum or of the lots
// propagates (the general error box shows it) and the screen part is not run.
void ComponentesAfterScroll(FormNorvide& window);

// Sets the product list's after-scroll to ComponentesAfterScroll. The
// window's data modules must be set.
void AttachProductRefresh(FormNorvide& window);
