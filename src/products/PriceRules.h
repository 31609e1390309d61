#pragma once
// The sale price of a resale product: computed from the unit cost, the unit
// divisor and the markup, or the markup worked back from a wanted price; and
// a cost or markup change carried to every product of the same price group
// when the product is saved. No widgets: the screen passes the texts its
// fields show and moves the focus itself.
//
// Arithmetic is in double precision, as the suite computes it. The result
// reaches the 8 decimal places of the price columns rounded half away from
// zero at the ninth place (Decimal::fromDouble), so a price like 3.9999,
// which a double holds as 3.99989999..., is stored as 3.99990000.
#include "base/Decimal.h"

#include <QLocale>
#include <QString>
#include <optional>

class ClientDataset;
class Messages;
class TDM;
struct PriceSnapshot;
struct ProductScreenState;

namespace products {

// Places after the point of the price columns.
constexpr int kPriceScale = 8;

// cost / divisor × (markup + 100) / 100 when the divisor is at least 1,
// else (markup + 100) × cost / 100; evaluated in that order.
double SalePrice(double cost, double divisor, double markup);
// The markup that makes SalePrice give price; nullopt when the cost of one
// sale unit is 0 (or the result is not a finite number).
std::optional<double> MarkupForPrice(double price, double cost, double divisor);
// A computed value as the price columns hold it.
Decimal PriceColumnValue(double v);

// A product column read as a number; NULL reads as 0.
double NumberOf(const ClientDataset& products, const QString& field);

// ComputeSalePrice without its focus move: clears RecalcPriceOnSave, puts the
// current product into edit state, stores PRECOR and the copies CUSTOUNITUS
// and PRECOUS, posts the row (working copy only) and puts it into edit state
// again, then sets RecalcPriceOnSave. False when the post was abandoned by
// the list's post-error rule: the row keeps its values in edit state and
// RecalcPriceOnSave stays cleared. Other errors propagate.
bool ComputeSalePrice(ClientDataset& products, ProductScreenState& state);

// The cost check on leaving the cost field.
constexpr double kLowestCost = 0.0001;
inline const QString kCostTooLowMessage = QStringLiteral(
    "Atenção: O campo \"Custo Unitário\" não pode ser menor que R$ 0,0001. Favor Corrigir!!!");
bool CostAcceptable(double cost);

// RecordPriceGroupChange: when the field's text differs from its text on
// entering and none of the cost, markup and sale-price fields shows an empty
// text, the snapshot takes the price group's text (cut to 60 characters) and
// the product's divisor, cost, markup and price. True when it was taken.
bool RecordPriceGroupChange(const ClientDataset& products, const QString& fieldText, const QString& textOnEnter,
                            bool aPriceFieldIsEmpty, const QString& priceGroupText, PriceSnapshot& snapshot);

// The group update with its values written in, as the failure message and
// the suite's reports show it.
QString PriceGroupStatementText(const PriceSnapshot& snapshot);
inline const QString kPriceGroupFailurePrefix = QStringLiteral("Erro 1. SQL: ");

// ApplyPriceGroupChange: a pending snapshot is written to every row of
// COMPONEN in its price group, of any product group, in one statement; a
// failure is shown as "Erro 1. SQL: " and the statement. The snapshot is
// emptied in every case. Returns the number of rows changed (0 when nothing
// was pending or the statement failed).
int ApplyPriceGroupChange(TDM& dm, PriceSnapshot& snapshot, Messages& messages);

// The wanted sale price typed into Edit2: the entry read with the locale's
// decimal separator becomes PRECOR and the markup is worked back from it;
// the row is posted. An entry that is not a number, or a cost of 0, shows
// the message below and changes nothing further. True when applied.
inline const QString kInvalidWantedPriceMessage =
    QStringLiteral("Valor inválido. Experimente mudar o símbolo separador de fração.");
bool ApplyWantedPrice(ClientDataset& products, const QString& entry, Messages& messages,
                      const QLocale& locale = QLocale());

}  // namespace products
