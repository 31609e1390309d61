// The stand-in databases made from db/*.sql must hold every table and column
// of the dataset catalogue with the catalogue's types and widths: a select
// that runs here but not on a pharmacy's database (or the reverse) would go
// unnoticed by every other test.
#include "support/TestDb.h"
#include "data/Firebird.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace fb;

namespace {

// One column as the catalogue lists it: its name, its type written as the catalogue spells it
// (text(n), decimal(p,s) and so on), and whether it is a key. A key is checked below as a column
// that rejects NULL.
struct CatalogueColumn {
    QString name, type;
    bool key = false;
};

// One catalogue entry. It holds the client dataset's name, the table it reads, the database label
// that templateFor maps to a template, the default select, and the columns in the order that
// select returns them.
struct Dataset {
    QString clientDataset, table, database, select;
    QVector<CatalogueColumn> columns;
};

// Reads catalogue.json from the source tree into datasets, in file order; each index into the
// result is one data row of defaultSelectMatchesCatalogue. An unreadable file stops the whole run.
// Missing JSON keys give empty strings and false, not errors. Malformed JSON gives an empty array,
// which the size check in initTestCase then catches.
QVector<Dataset> loadCatalogue()
{
    QFile file(testdb::sourceDir() + QStringLiteral("/tests/data/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QVector<Dataset> datasets;
    const QJsonArray all = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        Dataset d{o.value("client_dataset").toString(), o.value("table").toString(),
                  o.value("database").toString(), o.value("default_select").toString(), {}};
        for (const QJsonValue& c : o.value("columns").toArray()) {
            const QJsonObject co = c.toObject();
            d.columns.append({co.value("name").toString(), co.value("type").toString(),
                              co.value("key").toBool()});
        }
        datasets.append(d);
    }
    return datasets;
}

// Maps the catalogue's database label to the template name that is passed to testdb::freshCopy.
// Any label not listed gives an empty string.
QString templateFor(const QString& database)
{
    if (database == QLatin1String("suite database"))
        return QStringLiteral("suite");
    if (database == QLatin1String("fiscal database"))
        return QStringLiteral("fiscal");
    // The manual database has no demo template, so the data function adds only an empty-database
    // row for its datasets.
    if (database == QLatin1String("manual database"))
        return QStringLiteral("tutorial");
    return {};
}

// Where a dataset declares a column differently from the table it reads, the
// table follows the dataset that writes the column. The search list of
// product names declares UNID 5 wide; the product record, which writes it,
// 4 wide (the width of a unit in UNIDADES).
QString tableType(const Dataset& d, const CatalogueColumn& c)
{
    if (d.clientDataset == QLatin1String("CompNome") && c.name == QLatin1String("UNID"))
        return QStringLiteral("text(4)");
    return c.type;
}

// Renders a column, as the client reports it, in the same words the catalogue uses, so the two
// sides compare as strings. Text keeps its length and Decimal only its scale. A type outside the
// listed cases becomes "other type N", which puts the enum's number into the failure message.
QString describe(const Column& c)
{
    switch (c.type) {
    case ColumnType::Text: return QStringLiteral("text(%1)").arg(c.length);
    // The "(32-bit)" note is part of the string, so the catalogue has to spell integer columns
    // exactly this way to match.
    case ColumnType::Integer: return QStringLiteral("integer (32-bit)");
    case ColumnType::Double: return QStringLiteral("double");
    case ColumnType::Decimal: return QStringLiteral("decimal(s=%1)").arg(c.scale);
    case ColumnType::Date: return QStringLiteral("date");
    case ColumnType::Timestamp: return QStringLiteral("timestamp");
    case ColumnType::Blob: return QStringLiteral("binary large object");
    default: return QStringLiteral("other type %1").arg(int(c.type));
    }
}

// The catalogue's decimal(p,s) is compared by its scale: the client reports
// the scale, and every precision in the catalogue fits the 64-bit storage.
QString expected(const QString& catalogueType)
{
    // The pattern is static, so it is compiled once for all rows. For example, "decimal(15,4)"
    // becomes "decimal(s=4)", which is what describe gives for a Decimal of scale 4. "decimal(15,
    // 4)" with a space, or any other type string, passes through unchanged.
    static const QRegularExpression decimal(QStringLiteral("^decimal\\((\\d+),(\\d+)\\)$"));
    const auto m = decimal.match(catalogueType);
    return m.hasMatch() ? QStringLiteral("decimal(s=%1)").arg(m.captured(2)) : catalogueType;
}

}  // namespace

// Each private slot is one schema test. initTestCase runs before any data function, so the
// catalogue is loaded by the time the data functions turn it into rows.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultSelectMatchesCatalogue_data();
    void defaultSelectMatchesCatalogue();
    void statementsOutsideTheCatalogueRun_data();
    void statementsOutsideTheCatalogueRun();
    void demoTextKeepsItsAccents();
    void soldProductsCannotBeEmptiedFromTheFiscalTable();

private:
    // Filled once by initTestCase; data rows refer to entries by index.
    QVector<Dataset> m_catalogue;
};

void TestSchema::initTestCase()
{
    testdb::ensureEnvironment();
    m_catalogue = loadCatalogue();
    // Pins the catalogue at fifteen datasets. A lost entry or a parse failure then stops the suite
    // here instead of quietly testing fewer tables.
    QCOMPARE(m_catalogue.size(), 15);
}

void TestSchema::defaultSelectMatchesCatalogue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("templateName");
    for (int i = 0; i < m_catalogue.size(); ++i) {
        const Dataset& d = m_catalogue[i];
        // Each dataset on the empty database and on the demo one: the demo
        // data must come back through the same columns.
        const QString name = templateFor(d.database);
        // Rows are named after the client dataset, e.g. "CompNome empty" and "CompNome demo".
        // Their templates are the mapped name and "demo-" followed by it.
        QTest::addRow("%s empty", qPrintable(d.clientDataset)) << i << name;
        if (name != QLatin1String("tutorial"))
            QTest::addRow("%s demo", qPrintable(d.clientDataset)) << i << (QStringLiteral("demo-") + name);
    }
}

void TestSchema::defaultSelectMatchesCatalogue()
{
    QFETCH(int, index);
    QFETCH(QString, templateName);
    const Dataset& d = m_catalogue[index];

    Attachment db;
    db.connect(testdb::freshCopy(templateName));
    Result r;
    try {
        // The default select runs with no parameters. If it fails, the row fails with the
        // statement text and the database's message, and QFAIL returns before the column checks.
        r = db.select(d.select);
    } catch (const Error& e) {
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(d.select, e.message())));
    }

    QStringList problems;
    // Mismatches are collected instead of failing at the first one, so a single run lists every
    // difference for a table.
    if (r.columns.size() != d.columns.size())
        problems << QStringLiteral("%1 columns instead of %2").arg(r.columns.size()).arg(d.columns.size());
    // Compares only the shorter list's length. A count difference is reported once above, and the
    // columns both sides share are still compared position by position.
    for (int i = 0; i < std::min<qsizetype>(r.columns.size(), d.columns.size()); ++i) {
        const Column& got = r.columns[i];
        const CatalogueColumn& want = d.columns[i];
        // Names are compared without regard to case, because Firebird reports unquoted identifiers
        // in upper case.
        if (got.name.compare(want.name, Qt::CaseInsensitive) != 0)
            problems << QStringLiteral("column %1 is %2, not %3").arg(i + 1).arg(got.name, want.name);
        // The expected side passes through tableType and then expected. For CompNome's UNID the
        // catalogue type becomes text(4); a catalogue decimal(18,2) becomes decimal(s=2). The
        // failure message still quotes the catalogue's type as written.
        if (describe(got) != expected(tableType(d, want)))
            problems << QStringLiteral("%1 is %2, not %3").arg(want.name, describe(got), want.type);
        if (want.key && got.nullable)
            problems << QStringLiteral("key column %1 accepts NULL").arg(want.name);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(d.table + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));
    // Only demo rows must return data; an empty result is correct on an empty template.
    if (templateName.startsWith(QLatin1String("demo-")))
        QVERIFY2(!r.rows.isEmpty(), qPrintable(d.table + QStringLiteral(" has no demo rows")));
}

// Tables and columns the module reaches with statements of its own rather
// than through a dataset. Values are bound, as the program binds them.
void TestSchema::statementsOutsideTheCatalogueRun_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");

    // The new name is longer than the old one and carries an accent. Each update therefore runs
    // with such a value bound to every listed column, not just against the column's name.
    const QString oldName = QStringLiteral("Dipirona Sodica 500 mg");
    const QString newName = QStringLiteral("Dipirona sódica 500 mg 10 comprimidos");
    const struct { const char* table; const char* column; } renamed[] = {
        {"Formulas", "Formula"}, {"compform", "componente"}, {"Compedid", "componente"},
        {"Movest", "descricao"}, {"estlote", "descricao"}, {"Compras", "componente"},
        {"CondEsp", "substancia"}, {"DCB", "descricao"}, {"incompat", "substancia"},
        {"itens", "descricao"}, {"itensass", "substancia"}, {"perdas", "componente"},
        {"sinonimo", "apelido"}};
    for (const auto& t : renamed) {
        // Each row is named after its table, e.g. "rename in Formulas" runs "Update Formulas set
        // Formula = ? where Formula = ?" with the new name first and the old name second.
        QTest::addRow("rename in %s", t.table)
            << QStringLiteral("demo-suite")
            << QStringLiteral("Update %1 set %2 = ? where %2 = ?").arg(t.table, t.column)
            << QVariantList{newName, oldName};
    }

    // The eight placeholders take the eight bound values in order: description, supplier, code,
    // unit, barcode, expiry date, laboratory and the controlled flag. Every other column gets a
    // literal or NULL.
    QTest::newRow("opening lot")
        << QStringLiteral("suite")
        << QStringLiteral("INSERT INTO ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, "
                          "SALDOCORRENTE, UNIDADE, CODIGOEAN,FABRICANTE, VALIDADE, SITUACAO, DENSIDADE, "
                          "FATORCORRECAO, LABORATORIO, CONTROLADA, PRECOCUSTO, PRECOVENDA, ESTOQUECUSTO, "
                          "ESTOQUEVENDA) VALUES (?, '-', ?, ?, 1000000, 1000000, ?, ?, '', ?, 'Estoque', 1, "
                          "1, ?, ?, NULL, NULL, NULL, NULL)")
        << QVariantList{QStringLiteral("Protetor solar fps 50 loção"), QStringLiteral("Laboratorio Matriz"),
                        QStringLiteral("000321"), QStringLiteral("un"), QStringLiteral("7891234567895"),
                        QDate(2036, 12, 12), QStringLiteral("Laboratorio Matriz"), QStringLiteral("Não")};
    // Sums SALDOCORRENTE for the product's lots whose VALIDADE is on or after the bound date,
    // skipping the three named LABORATORIO values. The date is bound as a QDate.
    QTest::newRow("valid-lot stock")
        << QStringLiteral("demo-suite")
        << QStringLiteral("Select sum(SALDOCORRENTE) EstoqueAtual from ESTLOTE where CODIGO = ? AND "
                          "VALIDADE >= ? and LABORATORIO <> 'EmTransito' and LABORATORIO <> 'Terceiros' "
                          "and LABORATORIO <> 'Controle Qualidade'")
        << QVariantList{QStringLiteral("000001"), QDate(2026, 1, 1)};
    QTest::newRow("laboratory of a store")
        << QStringLiteral("demo-suite")
        << QStringLiteral("Select LABORATORIO, LOJA from TABLAB where LOJA = ?")
        << QVariantList{QStringLiteral("12345678000195")};
    QTest::newRow("sale items of a product")
        << QStringLiteral("demo-suite")
        << QStringLiteral("select count(*) Total from itens where itens.codprod = ?")
        << QVariantList{QStringLiteral("000003")};
    QTest::newRow("registered medicine look-up")
        << QStringLiteral("demo-suite")
        << QStringLiteral("Select REGMS, PRODUTO from REGMS where REGMS = ?")
        << QVariantList{QStringLiteral("1234567890123")};
    // The values are bound as text as written, including the spaced registration number and the
    // trailing space after the product name.
    QTest::newRow("registered medicine insert")
        << QStringLiteral("suite")
        << QStringLiteral("Insert into REGMS (REGMS, PRODUTO, APRESENTACAO, FORNECEDOR, CNPJFORNECEDOR, "
                          "ANTIMICROBIANO) values (?, ?, ?, ?, ?, ?)")
        << QVariantList{QStringLiteral("1 2345 678 90"), QStringLiteral("Amoxicilina "),
                        QStringLiteral("500 mg 21 capsulas ems"), QStringLiteral("Ems"),
                        QStringLiteral("7891234567895"), QStringLiteral("S")};
    // The second key is bound as an int, not as text.
    QTest::newRow("specification link delete")
        << QStringLiteral("demo-suite")
        << QStringLiteral("Delete from ENSAIOS where CODIGOCOMP=? and CODIGOESPEC=?")
        << QVariantList{QStringLiteral("000005"), 2};
    // Both prices are bound as strings and the divisor and multiplier as ints. The extra spaces
    // are part of the statement text.
    QTest::newRow("price-group change")
        << QStringLiteral("demo-suite")
        << QStringLiteral("update COMPONEN set PrecoR          = ?, CustoUnitR      = ?, DIVISORUNID     = ?, "
                          "MULTIPLICADOR   = ? where GRUPOPRECO = ?")
        << QVariantList{QStringLiteral("9.99"), QStringLiteral("5.55"), 1, 80, QStringLiteral("Genéricos")};
    QTest::newRow("fiscal record created by the panel")
        << QStringLiteral("fiscal")
        << QStringLiteral("Insert into PRODUTO (ID, CODIGO_INTERNO, ID_UNIDADE_PRODUTO, IAT, ECF_ICMS_ST, "
                          "IPPT, CSOSN) Values (?, ?, '1', 'A', 'FF', 'T', '202')")
        << QVariantList{1, QStringLiteral("000001")};
    // Fourteen placeholders take the fourteen bound values in order, from ID 0 first to the NCM
    // code last. Every value except ID is bound as text.
    QTest::newRow("fiscal record of the migration")
        << QStringLiteral("fiscal")
        << QStringLiteral("Insert into PRODUTO (ID, id_unidade_produto, CODIGO_INTERNO, GTIN, NOME, DESCRICAO, "
                          "descricao_pdv, VALOR_VENDA, qtd_estoque, IAT, IPPT, TAXA_ICMS, CFOP, CST, CSOSN, "
                          "ECF_ICMS_ST, HASH_INCREMENTO, INTEGRADOR, ATIVO, CSOSN_SIMPLES, NCM) values (?, 1, "
                          "?,  ?,?, ?, ?, ?, ?, ?, ?, ?, '5102',?, '102',?,2 ,'N','S', '102', ?)")
        << QVariantList{0, QStringLiteral("000001"), QStringLiteral("SEM GTIN"),
                        QStringLiteral("DIPIRONA SODICA 500 MG"), QStringLiteral("DIPIRONA SODICA 500 MG"),
                        QStringLiteral("DIPIRONA SODICA 500 MG"), QStringLiteral("8.34"), QStringLiteral("1000"),
                        QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("000"),
                        QStringLiteral("18"), QStringLiteral("40129010")};
    // Has no parameters, so the select runs with an empty list.
    QTest::newRow("fiscal code lists")
        << QStringLiteral("demo-fiscal")
        << QStringLiteral("Select Distinct(CSOSN) as CSOSNS from PRODUTO where CSOSN is not NULL")
        << QVariantList{};
}

void TestSchema::statementsOutsideTheCatalogueRun()
{
    QFETCH(QString, templateName);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);

    Attachment db;
    db.connect(testdb::freshCopy(templateName));
    try {
        // Only the first word decides: any statement that does not begin with "select", in any
        // case, goes to execute. A row passes when its statement runs; results are not checked.
        if (sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            db.select(sql, params);
        else
            db.execute(sql, params);
    } catch (const Error& e) {
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(sql, e.message())));
    }
}

// The demo scripts are Windows-1252 files; a wrong encoding or a load through
// a pipe (which drops every byte above 127) would lose the accents silently.
void TestSchema::demoTextKeepsItsAccents()
{
    Attachment db;
    db.connect(testdb::freshCopy(QStringLiteral("demo-suite")));
    const Result r = db.select(QStringLiteral("select NOMEFANTASIA, octet_length(NOMEFANTASIA) from FABRIC "
                                              "where NOMEFANTASIA = ?"),
                               {QStringLiteral("Aché")});
    // The bound name must match exactly one row. Reading it back checks decoding. An octet length
    // of 4 for a 4-character name shows single-byte storage, where UTF-8 would take 5 bytes.
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("Aché"));
    QCOMPARE(r.rows[0][1].toLongLong(), 4LL);  // one byte per character

    const Result controlled = db.select(
        QStringLiteral("select count(*) from COMPONEN where CONTROLADA = ?"), {QStringLiteral("Não")});
    // A count above zero shows the demo data stores the accented flag value in the same form the
    // bound parameter carries.
    QVERIFY(controlled.rows[0][0].toLongLong() > 0);
}

void TestSchema::soldProductsCannotBeEmptiedFromTheFiscalTable()
{
    Attachment db;
    db.connect(testdb::freshCopy(QStringLiteral("demo-fiscal")));
    // While sale details refer to the products, the plain delete must fail, and the count that
    // follows shows no row was removed.
    QVERIFY_THROWS_EXCEPTION(Error, db.execute(QStringLiteral("Delete from PRODUTO")));
    QVERIFY(db.select(QStringLiteral("select count(*) from PRODUTO")).rows[0][0].toLongLong() > 0);

    // Deleting the sale details first lets the same delete empty the table. This shows the earlier
    // refusal came from those detail rows.
    db.execute(QStringLiteral("delete from ECF_VENDA_DETALHE"));
    db.execute(QStringLiteral("Delete from PRODUTO"));
    QCOMPARE(db.select(QStringLiteral("select count(*) from PRODUTO")).rows[0][0].toLongLong(), 0LL);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
