/*
 * Checks and stores one test specification for a product. ProductName reads a description and
 * doubles as the existence check for AddSpecification, which validates the inputs, then inside one
 * transaction reuses or creates an ESPECIFICACOES row and links it through ENSAIOS. Every outcome,
 * including failure, comes back as an AddOutcome message rather than an exception.
 */
#include "roviveze/SpecificationStore.h"

#include "data/Connection.h"

namespace roviveze {

QString ProductName(Connection& suite, const QString& productCode)
{
    const fb::Result r = suite.select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"),
                                      {productCode});
    // Only the first row is read; an empty description is indistinguishable from a missing product
    // to callers.
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
}

AddOutcome AddSpecification(Connection& suite, const QString& productCode, const QString& test,
                            const QString& specification)
{
    AddOutcome out;
    const QString code = productCode.trimmed();
    const QString name = test.trimmed();
    const QString text = specification.trimmed();
    // Blank fields are reported before lengths, and lengths are measured after trimming, so "  A1
    // " counts as 2 characters.
    if (code.isEmpty() || name.isEmpty() || text.isEmpty()) {
        out.message = QStringLiteral("Informe o código do produto, o ensaio e a especificação.");
        return out;
    }
    if (code.size() > kProductCodeLength || name.size() > kTestLength || text.size() > kSpecificationLength) {
        out.message = QStringLiteral("Código do produto até %1 caracteres, ensaio até %2 e especificação até %3.")
                          .arg(kProductCodeLength).arg(kTestLength).arg(kSpecificationLength);
        return out;
    }
    try {
        // This lookup runs on the connection, outside the transaction begun below.
        if (ProductName(suite, code).isEmpty()) {
            out.message = QStringLiteral("Produto %1 não encontrado.").arg(code);
            return out;
        }
        fb::Transaction t = suite.attachment().begin();
        // Matching is on the trimmed text; if duplicates exist, the lowest code is reused.
        const fb::Result same = t.select(
            QStringLiteral("select first 1 CODIGOESPEC from ESPECIFICACOES where ENSAIO = ? and ESPECIFICACAO = ? "
                           "order by CODIGOESPEC"),
            {name, text});
        if (!same.rows.isEmpty()) {
            out.specificationCode = same.rows.first().value(0).toInt();
        } else {
            // The next code is read just before it is used, as the suite does.
            out.specificationCode =
                t.select(QStringLiteral("select coalesce(max(CODIGOESPEC), 0) + 1 from ESPECIFICACOES"))
                    .rows.first().value(0).toInt();
            t.execute(QStringLiteral("insert into ESPECIFICACOES (CODIGOESPEC, ENSAIO, ESPECIFICACAO) values (?, ?, ?)"),
                      {out.specificationCode, name, text});
            out.newSpecification = true;
        }
        const int links = t.select(QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = ? and CODIGOESPEC = ?"),
                                   {code, out.specificationCode})
                              .rows.first().value(0).toInt();
        // An existing link is left alone, so repeating the same entry changes nothing and still
        // succeeds.
        if (links == 0) {
            t.execute(QStringLiteral("insert into ENSAIOS (CODIGOCOMP, CODIGOESPEC) values (?, ?)"),
                      {code, out.specificationCode});
            out.newLink = true;
        }
        // Nothing is committed unless both steps finished; an exception here returns the error
        // text with ok still false.
        t.commit();
    } catch (const NorvideError& e) {
        out.message = QStringLiteral("Não foi possível gravar a especificação:\n") + e.message();
        return out;
    }
    // ok is true both for a new link and for one that already existed; only the message differs.
    out.ok = true;
    out.message = out.newLink ? QStringLiteral("Especificação gravada para o produto %1.").arg(code)
                              : QStringLiteral("O produto %1 já tem essa especificação.").arg(code);
    return out;
}

}  // namespace roviveze
