#pragma once
// What the specification editor stores: a test and its specification in
// ESPECIFICACOES, linked to a product code in ENSAIOS. A specification that
// already exists word for word is linked again rather than copied, and a link
// the product already has is not doubled. Everything goes in one transaction.
#include <QString>

class Connection;

namespace roviveze {

struct AddOutcome {
    bool ok = false;
    int specificationCode = 0;
    bool newSpecification = false;  // a row was added to ESPECIFICACOES
    bool newLink = false;           // a row was added to ENSAIOS
    QString message;                // what the user is told
};

// Longest values the columns take.
constexpr int kProductCodeLength = 10;
constexpr int kTestLength = 100;
constexpr int kSpecificationLength = 250;

// The product's description in COMPONEN; empty when no product has the code.
QString ProductName(Connection& suite, const QString& productCode);

AddOutcome AddSpecification(Connection& suite, const QString& productCode, const QString& test,
                            const QString& specification);

}  // namespace roviveze
