#pragma once
// " Salvar" without a window: the active-state questions, the four checks,
// the description normalised and the price recomputed, the questions about
// a changed description, the opening lot of a new product, the price-group
// change, and the product's changes written to COMPONEN. Boxes go through
// the Messages given; the screen passes what its fields and options show and
// acts on the outcome (focus, options, toolbars).
//
// A changed description carried to the suite's other tables is written in
// one transaction with the product's own changes: either every table and the
// product take the new description, or none does.
#include <QDate>
#include <QString>
#include <functional>

class Messages;
class TDM;
struct ProductScreenState;

namespace products {

// What the product screen shows when " Salvar" is pressed.
struct SaveInputs {
    bool inactiveChecked = false;  // "Cadastro Inativo" (else "Cadastro Ativo")
    QString barCodeText;           // dbedtDCB
    QString descriptionText;       // DBEdit1
    QString unitText;              // the unit combo DBCBUnid
    QDate today = QDate::currentDate();  // the opening lot's expiry counts from it
};

// The field a failed check sends the user to.
enum class SaveFocus { None, BarCode, Description, Unit, UnitCost };

enum class SaveEnd {
    CheckFailed,   // a required field: the screen stays in its edit state
    NoCode,        // "Código Interno não informado.": unposted changes dropped
    WriteFailed,   // the database refused: shown; nothing of the save written
    Saved,         // the screen goes back to browsing
};

struct SaveOutcome {
    SaveEnd end = SaveEnd::CheckFailed;
    SaveFocus focus = SaveFocus::None;
    bool activeChecked = true;       // the option to check after the active-state step
    bool browseButtonsEnabled = false;  // the save got past the description step
    bool renamed = false;            // the new description went to the thirteen tables
    bool listEmptied = false;        // the list held one row: it now holds none
};

inline const QString kCheckCaption = QStringLiteral("Dados ECF");
inline const QString kBarCodeRequired =
    QStringLiteral("O preenchimento do campo \"CÓDIGO DE BARRAS\" é obrigatório.");
inline const QString kDescriptionRequired =
    QStringLiteral("O preenchimento do campo \"DESCRIÇÃO DO PRODUTO\" é obrigatório.");
inline const QString kUnitRequired = QStringLiteral("O preenchimento do campo \"UNID. ESTOQ.\" é obrigatório.");
inline const QString kPriceRequired =
    QStringLiteral("O campo \"VALOR UNITÁRIO DE VENDA\" não pode ser igual ou inferiror a zero.");
inline const QString kNoCodeMessage = QStringLiteral("Código Interno não informado.");

inline const QString kDeactivateCaption = QStringLiteral("Desativar Cadastro");
inline const QString kDeactivateQuestion = QStringLiteral("Clique em \"NÃO\" para desativar o cadastro");
inline const QString kDeactivateConfirm =
    QStringLiteral("O cadastro não ficará disponível para movimentação. \r           CONFIRMAR MESMO ASSIM?");
inline const QString kActivateCaption = QStringLiteral("Ativar Cadastro");
inline const QString kActivateQuestion = QStringLiteral("Confirmar a ativação do cadastro?");

// The description questions and messages, with the names written in.
QString SameProductQuestion(const QString& oldName, const QString& newName);
QString RenameRefusedMessage(const QString& oldName, const QString& newName);
QString PropagateQuestion(const QString& oldName, const QString& newName);
QString KeepOldNamesQuestion(const QString& oldName);
inline const QString kRenameHereOnly =
    QStringLiteral("A alteração da descrição do componentes será feita somente aqui no cadastro de DM.Componentes.");
inline const QString kRenameEverywhere =
    QStringLiteral("A alteração da descrição do componente será feita em todos os arquivos.");

class ProductSave {
public:
    ProductSave(TDM& dm, ProductScreenState& state, Messages& messages);

    // The wait panel: called with its caption when it is to be shown, with
    // each step's caption, and with an empty text when it is to be hidden.
    std::function<void(const QString& caption)> waitPanel;

    SaveOutcome run(const SaveInputs& in);

private:
    void settleActiveState(bool inactiveChecked, SaveOutcome& out);
    bool checksPass(const SaveInputs& in, SaveOutcome& out);
    // Whether the new description is to go to the thirteen tables.
    bool askAboutDescription();
    bool writeProduct(bool propagate, const QString& oldName);

    TDM& m_dm;
    ProductScreenState& m_state;
    Messages& m_messages;
    bool m_written = false;  // the product's changes reached the database
};

}  // namespace products
