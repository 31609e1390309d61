#pragma once
// The bulk fiscal migration, without a screen: PRODUTO of the point of sale
// emptied and reloaded from every active resale product, with the tax codes
// of the NFC-e panel, and a report of the products that could not be
// written. Boxes go through Messages::current().
#include <QString>
#include <QVariant>
#include <functional>

class ClientDataset;
class TDM;

namespace fiscal {

// The access code of the migration (compared in capitals).
bool IsMigrationAccessCode(const QString& typed);

inline const QString kWrongAccessCode = QStringLiteral("Senha incorreta.");
inline const QString kMigrationQuestion = QStringLiteral(
    "ATENÇÃO: Os dados atuais da tabela de PRODUTOS do Talvexa serão apagados e a tabela será recarregada com "
    "aliquotas genéricas. Tem certeza que deseja continuar?");
inline const QString kMigrationSuccess = QStringLiteral("SUCESSO!");
inline const QString kCannotEmptyProduto = QStringLiteral(
    "Não foi possível esvaziar a tabela PRODUTO. Provavelmente já foram realizadas vendas usando códigos existentes "
    "nessa tabela. Sugestão: Esvaziar manualmente a tabela ECF_VENDA_DETALHE no banco de dados TALVEXA e tentar "
    "novamente.");
inline const QString kReportFileName = QStringLiteral("InsProduto.txt");

// "Foram encontrados {n} erros durante a migração." and where to look.
QString MigrationErrorsMessage(int failures);

// "Padrão p/ o Simples Nacional": puts the fiscal record in edit state and
// gives it the generic tax codes; they are written when it is next posted.
void ApplySimplesNacionalDefaults(ClientDataset& produto);

// The panel's values every product receives, as the panel shows them. A
// number left empty is written as NULL.
struct MigrationValues {
    QString cst;      // first 3 characters
    QString ncm;      // up to 20
    QString iat;      // up to 10
    QString ippt;     // up to 10
    QString st;       // ECF_ICMS_ST, up to 10
    QVariant icms;    // TAXA_ICMS: Decimal, or NULL
    QVariant stock;   // QTD_ESTOQUE: Decimal, or NULL
};

// The values of the fiscal record shown in the panel (all empty when none
// is loaded).
MigrationValues MigrationValuesFromRecord(const ClientDataset& produto);

// One product's row, as written and as the report shows it.
struct MigrationRow {
    int id = 0;
    QString code, gtin, nome, pdv;
    QString price;  // two decimals, "." as separator
};

// The statement as the report shows it, values written in (texts quoted).
QString MigrationStatementText(const MigrationRow& row, const MigrationValues& v);

struct MigrationProgress {
    int total = 0;
    int inserted = 0;
    int failed = 0;
    QString failedName;  // the product that just failed; "" after a success
};

struct MigrationOutcome {
    bool started = false;   // PRODUTO could be emptied
    int total = 0;
    int inserted = 0;
    int failed = 0;
    QString lastFailedName;
};

// Runs the migration: rewrites the report at reportPath with its header
// (a file that cannot be written throws NorvideError before anything else),
// empties PRODUTO and inserts every product of group "REV", in one
// transaction of the fiscal database, so the point of sale sees the old table
// until the new one is complete. A product whose insert fails is undone alone,
// reported and skipped; its id goes to the next one. progress, when given, is
// called after each product. Ends with "SUCESSO!" or the count of failures.
MigrationOutcome MigrateFiscalProducts(TDM& dm, const QString& reportPath, const MigrationValues& values,
                                       const std::function<void(const MigrationProgress&)>& progress = {});

}  // namespace fiscal
