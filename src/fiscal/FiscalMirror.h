#pragma once
// The product's values that its fiscal record carries (name, short
// description, bar code, sale price, active state), and the mirror that
// copies them after every post of the product.
#include "base/Decimal.h"

#include <QString>

class ClientDataset;
class TDM;

namespace fiscal {

// What the fiscal record receives from the product, in the form its columns
// hold it (texts cut at their widths, the price at six decimals).
struct MirroredValues {
    QString gtin;         // DCB
    QString nome;         // COMPONENTE (also DESCRICAO)
    QString descricao;    // COMPONENTE
    QString descricaoPdv; // EXCIPIENTE4
    Decimal valorVenda;   // PRECOR; an empty price is 0
    QString ativo;        // "N" for group "REVI" exactly, else "S"
};

// The values of the current row of the product list.
MirroredValues ProductMirroredValues(const ClientDataset& componentes);

// Writes the values into the record (in edit state): GTIN, DESCRICAO,
// DESCRICAO_PDV, NOME, VALOR_VENDA, and ATIVO when withActive.
void SetMirroredValues(ClientDataset& produto, const MirroredValues& v, bool withActive);

// Whether the record already holds every mirrored value.
bool FiscalRecordMatches(const ClientDataset& produto, const MirroredValues& v);

// The mirror, run after every post of the product list: when dm.Produto holds
// the fiscal row of the current product (same CODIGO_INTERNO) and any
// mirrored value differs, the values are set and the record posted, which
// writes it through. A product without a fiscal row is skipped: rows are made
// only by the NFC-e panel and the bulk migration. A record already up to date
// is left alone, so browsing writes nothing to the point of sale. Errors
// propagate; the product list's rule swallows them.
void MirrorProductToFiscal(TDM& dm);

}  // namespace fiscal
