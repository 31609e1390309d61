// The controlled-product export without a window, on fresh suite databases:
// the panel's starting values taken from a product, the checks of
// "Incluir na lista do SNGPC" and what REGMS holds afterwards.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "fiscal/ControlledExport.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace fiscal;

// Registered so that the result enum and the entry struct can serve as data-table columns in
// include_data.
Q_DECLARE_METATYPE(fiscal::ExportResult)
Q_DECLARE_METATYPE(fiscal::RegmsEntry)

namespace {

// The message texts are compared exactly, so accents and punctuation must match what the export
// shows.
const QString kMissing = QStringLiteral("Todos os campos são de preenchimento obrigatório para o SNGPC.");
const QString kInvalid = QStringLiteral("Registro MS inválido! Favor corrigir.");
const QString kListed = QStringLiteral("O REGISTRO MS informado já consta na Relação de Produtos Industrializados.");
const QString kDone = QStringLiteral("Inclusão realizada com sucesso!");
const QString kListedNumber = QStringLiteral("1552739845970");  // in the demo's REGMS

// Every field is filled and the default number has 13 characters. Tests change or clear one field
// at a time from here.
RegmsEntry complete(const QString& regms = QStringLiteral("1234567890123"))
{
    RegmsEntry e;
    e.regms = regms;
    e.produto = QStringLiteral("Clonazepam ");
    e.apresentacao = QStringLiteral("2 mg 30 comprimidos");
    e.fornecedor = QStringLiteral("Roche");
    e.cnpj = QStringLiteral("7896226500164");
    return e;
}

}  // namespace

class tst_Export : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. It clears the messages and rebuilds the TDM on a fresh demo database,
    // so a row inserted by one data row never affects the next.
    void init();

    void startingValues_data();
    void startingValues();
    void include_data();
    void include();
    void failedInsertShowsTheStatement();

private:
    QStringList stored(const QString& regms) const;
    int rows() const;

    std::unique_ptr<TDM> dm;
    ScriptedMessages messages;
};

void tst_Export::init()
{
    messages.clear();
    dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
    dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("demo-suite")));
}

// The row of REGMS with this number, read through a connection of its own.
QStringList tst_Export::stored(const QString& regms) const
{
    Connection second(QStringLiteral("second"));
    // Location and parameters are copied from the TDM's connection, so both read the same
    // database.
    second.setLocation(dm->SQLConnection1->location());
    second.setParams(dm->SQLConnection1->params());
    const fb::Row row = second
                            .select(QStringLiteral("select REGMS, PRODUTO, APRESENTACAO, FORNECEDOR, CNPJFORNECEDOR, "
                                                   "ANTIMICROBIANO from REGMS where REGMS = ?"),
                                    {regms})
                            .rows.value(0);
    QStringList values;
    for (const QVariant& v : row)
        values << v.toString();
    return values;
}

int tst_Export::rows() const
{
    // Counts through the TDM's own connection. The counts before and after a call show whether
    // exactly one row was added.
    return dm->SQLConnection1->select(QStringLiteral("select count(*) from REGMS")).rows.value(0).value(0).toInt();
}

// --- opening ---------------------------------------------------------------------

void tst_Export::startingValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<QString>("apresentacao");

    // The name splits at its first blank. The blank stays with produto, and every later blank, the
    // doubled one included, stays in apresentacao.
    QTest::newRow("several words") << "Clonazepam 2 mg  30 comprimidos" << true << "Clonazepam "
                                   << "2 mg  30 comprimidos";
    QTest::newRow("one word") << "Clonazepam" << true << "Clonazepam" << "";
    // A trailing blank gives produto "Clonazepam " and leaves apresentacao empty.
    QTest::newRow("blank at the end") << "Clonazepam " << true << "Clonazepam " << "";
    // Six characters is the shortest name that opens. "Ab cd", with five, is refused just like no
    // product.
    QTest::newRow("six characters") << "Ab cde" << true << "Ab " << "cde";
    QTest::newRow("five characters") << "Ab cd" << false << "" << "";
    QTest::newRow("no product") << "" << false << "" << "";
}

void tst_Export::startingValues()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    QFETCH(QString, produto);
    QFETCH(QString, apresentacao);

    const ExportSource product{QStringLiteral("1234567890123"), name, QStringLiteral("Roche"),
                               QStringLiteral("7896226500164")};
    const std::optional<RegmsEntry> e = ExportStartingValues(product, messages);
    QCOMPARE(e.has_value(), opens);
    if (!opens) {
        // A refused product shows exactly one message and returns no entry.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Selecione um produto antes de continuar.")});
        return;
    }
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(e->regms, product.registration);
    QCOMPARE(e->produto, produto);
    QCOMPARE(e->apresentacao, apresentacao);
    QCOMPARE(e->fornecedor, product.manufacturer);
    QCOMPARE(e->cnpj, product.barCode);
    // antimicrobial always starts false, whatever the product.
    QCOMPARE(e->antimicrobial, false);
}

// --- including -----------------------------------------------------------------

void tst_Export::include_data()
{
    QTest::addColumn<RegmsEntry>("entry");
    QTest::addColumn<ExportResult>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("antimicrobiano");  // as written; "" when nothing is

    const auto missing = ExportResult::MissingFields;
    RegmsEntry e = complete();
    // An antimicrobial flag of false is written as N; true is written as S.
    QTest::newRow("Antimicrobiano Não") << e << ExportResult::Inserted << kDone << "N";
    e.antimicrobial = true;
    QTest::newRow("Antimicrobiano Sim") << e << ExportResult::Inserted << kDone << "S";

    // Length counts blanks, so thirteen characters including two blanks is a valid number.
    QTest::newRow("13 characters with blanks")
        << complete(QStringLiteral("1234 5678 901")) << ExportResult::Inserted << kDone << "N";
    e = complete();
    // Apostrophes are stored and read back exactly as typed.
    e.produto = QStringLiteral("D'Aquino ");
    e.fornecedor = QStringLiteral("Laborat'orio");
    QTest::newRow("apostrophes are written as typed") << e << ExportResult::Inserted << kDone << "N";

    // Any length other than 13 is refused as invalid, and no row is written.
    QTest::newRow("12 characters") << complete(QStringLiteral("123456789012")) << ExportResult::InvalidRegistration
                                   << kInvalid << "";
    QTest::newRow("14 characters") << complete(QStringLiteral("12345678901234"))
                                   << ExportResult::InvalidRegistration << kInvalid << "";
    // A number already in REGMS is refused. include also checks that its row stays unchanged.
    QTest::newRow("already listed") << complete(kListedNumber) << ExportResult::AlreadyListed << kListed << "";

    e = complete(QString());
    QTest::newRow("no Registro MS") << e << missing << kMissing << "";
    e = complete();
    e.produto.clear();
    QTest::newRow("no Produto") << e << missing << kMissing << "";
    e = complete();
    e.apresentacao.clear();
    QTest::newRow("no Apresentação (a one-word name)") << e << missing << kMissing << "";
    e = complete();
    e.fornecedor.clear();
    QTest::newRow("no Fabricante") << e << missing << kMissing << "";
    e = complete();
    e.cnpj.clear();
    QTest::newRow("no Codigo de Barras") << e << missing << kMissing << "";
    // Blanks are characters: the field is filled.
    e.cnpj = QStringLiteral(" ");
    QTest::newRow("Codigo de Barras of one blank") << e << ExportResult::Inserted << kDone << "N";
}

void tst_Export::include()
{
    QFETCH(RegmsEntry, entry);
    QFETCH(ExportResult, result);
    QFETCH(QString, message);
    QFETCH(QString, antimicrobiano);

    // The count and the listed row are read first. This lets include show that a refused entry
    // writes nothing and that no entry alters the listed row.
    const int before = rows();
    const QStringList listedBefore = stored(kListedNumber);
    QCOMPARE(IncludeInRegms(*dm, entry, messages), result);
    // Every outcome, success included, shows exactly one message.
    QCOMPARE(messages.texts(), QStringList{message});

    const bool inserted = result == ExportResult::Inserted;
    QCOMPARE(rows(), before + (inserted ? 1 : 0));
    QCOMPARE(stored(kListedNumber), listedBefore);
    if (inserted)
        QCOMPARE(stored(entry.regms), (QStringList{entry.regms, entry.produto, entry.apresentacao, entry.fornecedor,
                                                  entry.cnpj, antimicrobiano}));
    // The query must be closed after the call on every path.
    QVERIFY(!dm->SQLQuery1.isActive());
}

void tst_Export::failedInsertShowsTheStatement()
{
    RegmsEntry e = complete();
    // Longer than the column FORNECEDOR holds.
    e.fornecedor = QStringLiteral("Laboratório D'Aquino Indústria Farmacêutica Ltda");
    const int before = rows();
    QCOMPARE(IncludeInRegms(*dm, e, messages), ExportResult::Failed);
    QCOMPARE(rows(), before);
    // The message carries the whole insert with the apostrophe doubled ('D''Aquino'), and its
    // parts are separated by CR alone.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Erro: Não foi possível fazer a inclusão.\rErro tentando executar o seguinte "
                                        "comando: \rInsert into REGMS (REGMS, PRODUTO, APRESENTACAO, FORNECEDOR, "
                                        "CNPJFORNECEDOR, ANTIMICROBIANO) values ('1234567890123', 'Clonazepam ', "
                                        "'2 mg 30 comprimidos', 'Laboratório D''Aquino Indústria Farmacêutica Ltda', "
                                        "'7896226500164', 'N')")});
}

QTEST_MAIN(tst_Export)
#include "tst_export.moc"
