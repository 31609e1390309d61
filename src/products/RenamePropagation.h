#pragma once
// A product's new description carried into the thirteen tables of the suite
// that name a product by its description (formulas, lots, purchases, losses,
// synonyms...), one update per table, in the suite's order. Names match
// exactly (same case, same blanks); both names are bound parameters.
#include <QList>
#include <QString>
#include <functional>

class TDM;
namespace fb {
class Transaction;
}

namespace products {

struct RenameStep {
    QString caption;    // the wait panel's text while the step runs
    QString statement;  // the update, with ? for the new and then the old name
    QString table;
};

// The thirteen steps, in their order.
const QList<RenameStep>& RenameSteps();

// Runs the thirteen updates inside t, calling onStep with each step's caption
// before its statement. The first failing statement throws (fb::Error) and
// the rest do not run; t is left to the caller, who commits it together with
// the product's own change or rolls everything back.
void PropagateProductName(fb::Transaction& t, const QString& oldName, const QString& newName,
                          const std::function<void(const QString& caption)>& onStep = {});

// The caption of the wait panel around the steps.
inline const QString kWaitCaption = QStringLiteral("Por favor, aguarde...");

}  // namespace products
