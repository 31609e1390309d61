/*
 * Computes and stores the sale price of the current product row, works a markup back from a wanted
 * price, and carries a price group's values to COMPONEN. SalePrice and MarkupForPrice are pure
 * arithmetic. ComputeSalePrice and ApplyWantedPrice read columns through NumberOf, write them
 * through PriceColumnValue and post the row. RecordPriceGroupChange fills a PriceSnapshot;
 * ApplyPriceGroupChange later runs the group update from it and then empties it.
 */
#include "products/PriceRules.h"

#include "base/Messages.h"
#include "data/ClientDataset.h"
#include "data/DM.h"
#include "data/ProductCodes.h"
#include "products/ProductScreenState.h"

#include <cmath>

namespace products {

namespace {

const QString kCost = QStringLiteral("CUSTOUNITR");
const QString kDivisor = QStringLiteral("DIVISORUNID");
const QString kMarkup = QStringLiteral("MULTIPLICADOR");
const QString kPrice = QStringLiteral("PRECOR");
const QString kCostCopy = QStringLiteral("CUSTOUNITUS");
const QString kPriceCopy = QStringLiteral("PRECOUS");
constexpr int kPriceGroupLength = 60;

// Indexes into PriceSnapshot::values; this is the snapshot's storage order, not the bind order of
// kGroupUpdate.
enum SnapshotValue { Divisor, Cost, Markup, Price };

// The statement keeps the suite's text; the values are bound, in this order:
// price, cost, divisor, markup, group.
const QString kGroupUpdate = QStringLiteral(
    "update COMPONEN set PrecoR          = ?, CustoUnitR      = ?, DIVISORUNID     = ?, MULTIPLICADOR   = ? "
    "where GRUPOPRECO = ?");

// A number as the suite writes it into SQL text: up to 15 significant
// digits, "." as the decimal point, never an exponent.
QString sqlNumber(double v)
{
    // With 'g', very small or very large values come out in exponent form (0.00001 gives "1e-05");
    // those are rewritten with 8 fixed places, then trailing zeros and a bare point are chopped:
    // "0.00001000" becomes "0.00001".
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', kPriceScale);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
    }
    return CommaToPoint(s);
}

bool isEditing(const ClientDataset& ds)
{
    // Both a changed row and a newly inserted row count as not yet posted.
    return ds.state() == ClientDataset::Edit || ds.state() == ClientDataset::Insert;
}

}  // namespace

double SalePrice(double cost, double divisor, double markup)
{
    // A divisor below 1, including 0, is ignored, so there is no division by zero. Cost 10,
    // divisor 0, markup 50 gives 150 × 10 / 100 = 15; with divisor 2 it gives 10 / 2 × 150 / 100 =
    // 7.5.
    if (divisor >= 1)
        return cost / divisor * (markup + 100) / 100;
    return (markup + 100) * cost / 100;
}

std::optional<double> MarkupForPrice(double price, double cost, double divisor)
{
    // Uses the same divisor rule as SalePrice. Price 15, cost 10, divisor 0 gives unitCost 10 and
    // markup (1.5 − 1) × 100 = 50.
    const double unitCost = divisor >= 1 ? cost / divisor : cost;
    if (unitCost == 0)
        return std::nullopt;
    const double markup = (price / unitCost - 1) * 100;
    if (!std::isfinite(markup))
        return std::nullopt;
    return markup;
}

Decimal PriceColumnValue(double v)
{
    return Decimal::fromDouble(v, kPriceScale);
}

double NumberOf(const ClientDataset& products, const QString& field)
{
    const QVariant v = products.value(field);
    if (!v.isValid())
        return 0;
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

bool ComputeSalePrice(ClientDataset& products, ProductScreenState& state)
{
    // Cleared before anything else, so a post that is abandoned leaves the switch off.
    state.RecalcPriceOnSave = false;
    products.edit();
    const double cost = NumberOf(products, kCost);
    const double price = SalePrice(cost, NumberOf(products, kDivisor), NumberOf(products, kMarkup));
    const Decimal stored = PriceColumnValue(price);
    products.setValue(kPrice, QVariant::fromValue(stored));
    products.setValue(kCostCopy, products.value(kCost));
    products.setValue(kPriceCopy, QVariant::fromValue(stored));
    products.post();
    // Abandoned by the list's post-error rule: the row stays as typed.
    if (isEditing(products))
        return false;
    // The row goes back into edit state so that the user keeps editing after the price is stored.
    products.edit();
    state.RecalcPriceOnSave = true;
    return true;
}

bool CostAcceptable(double cost)
{
    return cost >= kLowestCost;
}

bool RecordPriceGroupChange(const ClientDataset& products, const QString& fieldText, const QString& textOnEnter,
                            bool aPriceFieldIsEmpty, const QString& priceGroupText, PriceSnapshot& snapshot)
{
    // When the text is unchanged or a price field is empty, the snapshot keeps whatever it already
    // held.
    if (fieldText == textOnEnter || aPriceFieldIsEmpty)
        return false;
    snapshot.priceGroup = priceGroupText.left(kPriceGroupLength);
    snapshot.values[Divisor] = NumberOf(products, kDivisor);
    snapshot.values[Cost] = NumberOf(products, kCost);
    snapshot.values[Markup] = NumberOf(products, kMarkup);
    snapshot.values[Price] = NumberOf(products, kPrice);
    return true;
}

QString PriceGroupStatementText(const PriceSnapshot& snapshot)
{
    QString group = snapshot.priceGroup;
    // Quotes are doubled so the group stays inside its literal in the displayed text; the executed
    // statement binds the group instead.
    group.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("update COMPONEN set PrecoR          = ") + sqlNumber(snapshot.values[Price])
        + QStringLiteral(", CustoUnitR      = ") + sqlNumber(snapshot.values[Cost])
        + QStringLiteral(", DIVISORUNID     = ") + sqlNumber(snapshot.values[Divisor])
        + QStringLiteral(", MULTIPLICADOR   = ") + sqlNumber(snapshot.values[Markup])
        + QStringLiteral(" where GRUPOPRECO = '") + group + QLatin1Char('\'');
}

int ApplyPriceGroupChange(TDM& dm, PriceSnapshot& snapshot, Messages& messages)
{
    int changed = 0;
    // An empty group means nothing is pending; the snapshot is still cleared below.
    if (!snapshot.priceGroup.isEmpty()) {
        try {
            // The numbers go as the text the suite writes (15 significant
            // digits), brought to the columns' 8 places.
            QVariantList params;
            // The values are bound in kGroupUpdate's placeholder order. Passing each value through
            // sqlNumber makes the stored value match the shown statement; if the text cannot be
            // parsed, the value falls back to PriceColumnValue.
            for (int v : {Price, Cost, Divisor, Markup})
                params << QVariant::fromValue(
                    Decimal::parse(sqlNumber(snapshot.values[v])).value_or(PriceColumnValue(snapshot.values[v]))
                        .rescaled(kPriceScale));
            params << snapshot.priceGroup;
            changed = dm.SQLConnection1->execute(kGroupUpdate, params);
        } catch (const NorvideError&) {
            messages.information(kPriceGroupFailurePrefix + PriceGroupStatementText(snapshot));
        }
    }
    snapshot.clear();
    return changed;
}

bool ApplyWantedPrice(ClientDataset& products, const QString& entry, Messages& messages, const QLocale& locale)
{
    products.edit();
    const double cost = NumberOf(products, kCost);
    const ValueReading read = ReadValueText(entry, ValueShape{ValueKind::Double}, locale);
    std::optional<double> markup;
    // A failed read or an empty value leaves markup unset, exactly as a unit cost of 0 does.
    if (read.ok() && read.value.isValid())
        markup = MarkupForPrice(read.value.toDouble(), cost, NumberOf(products, kDivisor));
    if (!markup) {
        messages.information(kInvalidWantedPriceMessage);
        return false;
    }
    // The price is stored rounded to 8 places, while the markup is worked from the unrounded
    // entry.
    const Decimal price = PriceColumnValue(read.value.toDouble());
    products.setValue(kMarkup, QVariant::fromValue(PriceColumnValue(*markup)));
    products.setValue(kPrice, QVariant::fromValue(price));
    // The copy follows the price wherever the price comes from.
    products.setValue(kPriceCopy, QVariant::fromValue(price));
    products.post();
    return true;
}

}  // namespace products
