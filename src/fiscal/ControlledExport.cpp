/*
 * Builds a REGMS entry from the product on screen, checks it, refuses a registration already
 * listed and inserts the row through the shared SQLQuery1, reporting each outcome through
 * Messages. ExportStartingValues fills the panel; IncludeInRegms receives what the panel then
 * holds, and RegmsInsertText only renders the statement for the failure message.
 */
#include "fiscal/ControlledExport.h"

#include "base/Messages.h"
#include "data/DM.h"

namespace fiscal {

namespace {

const QString kInsert = QStringLiteral(
    "Insert into REGMS (REGMS, PRODUTO, APRESENTACAO, FORNECEDOR, CNPJFORNECEDOR, ANTIMICROBIANO) values (%1)");

// A registration number of the ministry has exactly this many characters.
constexpr int kRegistrationLength = 13;
// A shorter name means no product is on the screen.
constexpr int kShortestProductName = 6;

QString antimicrobialFlag(const RegmsEntry& e)
{
    return e.antimicrobial ? QStringLiteral("S") : QStringLiteral("N");
}

QString sqlText(QString value)
{
    // Each apostrophe is doubled and the whole value wrapped in quotes: O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

std::optional<RegmsEntry> ExportStartingValues(const ExportSource& product, Messages& messages)
{
    if (product.name.size() < kShortestProductName) {
        messages.information(QStringLiteral("Selecione um produto antes de continuar."));
        return std::nullopt;
    }
    RegmsEntry e;
    e.regms = product.registration;
    // For "DIPIRONA 500MG" the blank is at index 8: Produto becomes "DIPIRONA " and Apresentação
    // "500MG". A name with no blank leaves Apresentação empty, which IncludeInRegms then refuses
    // as a missing field.
    const qsizetype blank = product.name.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        e.produto = product.name;
    } else {
        e.produto = product.name.left(blank + 1);
        e.apresentacao = product.name.mid(blank + 1);
    }
    e.fornecedor = product.manufacturer;
    e.cnpj = product.barCode;
    return e;
}

QString RegmsInsertText(const RegmsEntry& e)
{
    const QStringList values = {sqlText(e.regms),      sqlText(e.produto), sqlText(e.apresentacao),
                                sqlText(e.fornecedor), sqlText(e.cnpj),    sqlText(antimicrobialFlag(e))};
    return kInsert.arg(values.join(QStringLiteral(", ")));
}

ExportResult IncludeInRegms(TDM& dm, const RegmsEntry& e, Messages& messages)
{
    // Emptiness is checked before the length, so an empty registration is reported as a missing
    // field, not as an invalid one.
    if (e.regms.isEmpty() || e.produto.isEmpty() || e.apresentacao.isEmpty() || e.fornecedor.isEmpty()
        || e.cnpj.isEmpty()) {
        messages.information(QStringLiteral("Todos os campos são de preenchimento obrigatório para o SNGPC."));
        return ExportResult::MissingFields;
    }
    if (e.regms.size() != kRegistrationLength) {
        messages.information(QStringLiteral("Registro MS inválido! Favor corrigir."));
        return ExportResult::InvalidRegistration;
    }

    Query& q = dm.SQLQuery1;
    QueryCloser closer{q};
    q.setSql(QStringLiteral("Select REGMS, PRODUTO from REGMS where REGMS = ?"), {e.regms});
    q.open();
    // A row counts as a duplicate only when its REGMS text equals the entry's exactly.
    if (q.value(QStringLiteral("REGMS")).toString() == e.regms) {
        messages.information(
            QStringLiteral("O REGISTRO MS informado já consta na Relação de Produtos Industrializados."));
        return ExportResult::AlreadyListed;
    }
    // The duplicate check is closed before the same query takes the insert text.
    q.close();

    // Bound values: an apostrophe in a name is written like any character.
    q.setSql(kInsert.arg(QStringLiteral("?, ?, ?, ?, ?, ?")),
             {e.regms, e.produto, e.apresentacao, e.fornecedor, e.cnpj, antimicrobialFlag(e)});
    try {
        // Only fb::Error becomes the Failed result; other errors propagate.
        q.execSql();
    } catch (const fb::Error&) {
        messages.information(QStringLiteral("Erro: Não foi possível fazer a inclusão.\r"
                                            "Erro tentando executar o seguinte comando: \r")
                             + RegmsInsertText(e));
        return ExportResult::Failed;
    }
    messages.information(QStringLiteral("Inclusão realizada com sucesso!"));
    return ExportResult::Inserted;
}

}  // namespace fiscal
