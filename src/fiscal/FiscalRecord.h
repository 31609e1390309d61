#pragma once
// The product's record in the fiscal point of sale (PRODUTO of the TALVEXA
// database), without a screen: the checks before the NFC-e panel opens, the
// row found or created, the valid-lot stock, and the lists the panel offers.
// Boxes go through Messages::current(); the record itself is dm.Produto.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

class TDM;
struct SuiteSettings;

namespace fiscal {

// The texts the product screen shows in the four fields checked before the
// panel opens, as the user sees them.
struct ProductFieldTexts {
    QString barCode;    // dbedtDCB
    QString name;       // DBEdit1
    QString unit;       // DBCBUnid
    QString salePrice;  // DBEdit8, in the screen's locale
};

// Where the product screen puts the focus after a failed check.
enum class CheckFocus { None, BarCode, Name, Unit, UnitCost };

struct FiscalOpenOutcome {
    bool show = false;      // the panel is shown, dm.Produto in edit state
    bool created = false;   // the row did not exist and was inserted
    CheckFocus focus = CheckFocus::None;
    // Rebuilt from PRODUTO when the row was created (the panel's editable
    // lists take them); untouched otherwise.
    bool listsRebuilt = false;
    QStringList cfops, csosns, csts;
};

inline const QString kFiscalCheckCaption = QStringLiteral("Dados ECF");
inline const QString kBarCodeRequired =
    QStringLiteral("O preenchimento do campo \"CÓDIGO DE BARRAS\" é obrigatório.");
inline const QString kNameRequired =
    QStringLiteral("O preenchimento do campo \"DESCRIÇÃO DO PRODUTO\" é obrigatório.");
inline const QString kUnitRequired = QStringLiteral("O preenchimento do campo \"UNID. ESTOQ.\" é obrigatório.");
inline const QString kPriceNotPositive =
    QStringLiteral("O campo \"VALOR UNITÁRIO DE VENDA\" não pode ser igual ou menor que zero.");
inline const QString kFiscalTableUnavailable =
    QStringLiteral("Não foi possível abrir a tabela de produtos do emissor de NFC-e.\r"
                   "Favor verificar se o sistema Ostrelim está instalado corretamente.");
inline const QString kFiscalInsertNotFound =
    QStringLiteral("Erro tentando incluir um novo registro na tabela de Produtos do módulo fiscal.");
inline const QString kFiscalSystemDisabled =
    QStringLiteral("É necessário habilitar o sistema de ECF. Entre em contato com o suporte técnico por favor!");

// What the user is told when the record could not be completed after it was
// loaded: names the fiscal database when a fiscal system is configured.
QString FiscalAccessFailureMessage(const SuiteSettings& settings);

// The four checks, in order. The first that fails shows its warning and
// returns its focus; CheckFocus::None when all pass. The sale price must be a
// number (read in locale) greater than zero.
CheckFocus CheckFieldsForFiscalPanel(const ProductFieldTexts& fields, const QLocale& locale);

// Stock of a product in its lots that may be sold: lots expiring today or
// later, not in transit, at third parties or in quality control. 0 when no
// lot qualifies. Errors propagate.
double ValidLotStock(TDM& dm, const QString& code, const QDate& today);

// "Dados NFCe": checks the fields, then finds the fiscal row of the current
// product of dm.Componentes (CODIGO exactly as stored) or creates it (highest
// ID plus 1, the defaults, the product's values, the valid-lot stock), and
// leaves it in dm.Produto in edit state. Errors reading the highest id or
// inserting the row propagate (the general error box shows them); every other
// failure is told here and the outcome says not to show the panel.
FiscalOpenOutcome OpenFiscalRecord(TDM& dm, const SuiteSettings& settings, const QString& fiscalProductColumns,
                                   const ProductFieldTexts& fields, const QLocale& locale, const QDate& today);

// "  Voltar": posts the fiscal record (written through at once); any error is
// ignored, the record stays as it is.
void PostFiscalRecordQuietly(TDM& dm);

}  // namespace fiscal
