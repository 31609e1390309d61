#pragma once
// What the product screen's controllers work with: the data module, the
// screen's state, the product list, the window's Esc button and the views of
// the product screen. Start-up builds it once; each controller takes the
// parts it needs.
class EscapeKey;
class NearestNamesView;
class ProductList;
class ProductScreenView;
class ProductTableView;
class SearchPanelView;
class TDM;
struct ProductScreenState;

struct ProductScreen {
    TDM& dm;
    ProductScreenState& state;
    ProductList& list;
    EscapeKey& escape;
    ProductScreenView& view;
    SearchPanelView& search;
    NearestNamesView& nearest;
    ProductTableView& table;
};
