// The product operations without a window, on fresh suite databases: the
// search decision and what it loads, the nearest descriptions, Mostrar
// Todos, the next free product code, the values of a new product and the
// code a row takes from its bar code.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "products/NewProduct.h"
#include "products/ProductSearch.h"
#include "support/TestDb.h"
#include "widgets/DBEdit.h"

#include <QTest>
#include <memory>

using namespace products;

// Registers the two enums with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// them as data columns.
Q_DECLARE_METATYPE(products::SearchKind)
Q_DECLARE_METATYPE(products::BarCodeCodeKind)

namespace {

// A data module on a fresh copy of a suite template, with its rules attached
// as the program attaches them; the markup is the setting's.
struct Db {
    // Each Db opens its own data module on a fresh copy of the named template, so rows one test
    // inserts never reach another. The markup default of 60 is what the rules read through
    // defaultMarkupPercent; newProduct also passes 0.
    explicit Db(const QString& templateName, double markup = 60)
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(templateName));
        WriteThroughContext ctx;
        // The lambda captures markup by value, so the callback still holds the right number after
        // the constructor has returned.
        ctx.defaultMarkupPercent = [markup] { return markup; };
        AttachWriteThrough(*dm, ctx);
    }

    // Inserts through the connection and not through Componentes, so the list shows the row only
    // once it is reloaded. A null barCode stores a NULL DCB and not an empty string. The
    // description is "Produto " plus the code, e.g. "Produto 000123".
    void addProduct(const QString& code, const QString& group = QStringLiteral("REV"),
                    const QString& barCode = QString())
    {
        dm->SQLConnection1->execute(
            QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB) values (?, ?, ?, ?)"),
            {code, QStringLiteral("Produto ") + code, group, barCode.isNull() ? QVariant() : QVariant(barCode)});
    }

    // Walks record numbers 1 up to recordCount and reads CODIGO by field index. A closed dataset
    // gives an empty list, so a closed list and an empty one compare alike.
    QStringList listCodes() const
    {
        QStringList codes;
        const ClientDataset& products = *dm->Componentes;
        if (!products.isActive())
            return codes;
        for (int i = 1; i <= products.recordCount(); ++i)
            codes << products.valueAt(i, products.fieldIndex(QStringLiteral("CODIGO"))).toString();
        return codes;
    }

    // Reads a field of the current Componentes row. The tests use it on CODIGO to see where the
    // cursor stands.
    QString current(const QString& field) const { return CurrentText(*dm->Componentes, field); }

    // Counts, straight from the table, the resale products (groups REV and REVI) whose upper-cased
    // description begins with name. The name goes in as a parameter and STARTING WITH compares a
    // plain prefix, so quotes, % and _ match only themselves. With no result row the count reads
    // as 0.
    int resaleCountStartingWith(const QString& name)
    {
        return dm->SQLConnection1
            ->select(QStringLiteral("select count(*) from COMPONEN where (GRUPO = 'REV' or GRUPO = 'REVI') and "
                                    "UPPER(COMPONENTE) starting with ?"),
                     {name})
            .rows.value(0).value(0).toInt();
    }

    std::unique_ptr<TDM> dm;
};

// Common start of the text NextFreeProductCode gives when it cannot form a code. Each row appends
// the reason after it.
const QString kCannotFormCode = QStringLiteral("Não foi possível determinar o próximo código de produto: ");

}  // namespace

// One private slot per test. Each _data slot feeds its rows to the test slot of the same name.
class tst_ProductOps : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so texts() holds only the messages of
    // the current row.
    void init() { messages.clear(); }

    void search_data();
    void search();
    void emptyEntryIsRefused();
    void nearestDescriptionTaken_data();
    void nearestDescriptionTaken();
    void nearestDescriptionsLeft();
    void showAll_data();
    void showAll();
    void boundControlsShowTheReloadedList();

    void nextFreeCode_data();
    void nextFreeCode();
    void newProduct_data();
    void newProduct();
    void newProductRefused();
    void codeFromBarCode_data();
    void codeFromBarCode();

private:
    // Records each message box an operation shows, with its kind, caption and text, so that no
    // window is needed.
    ScriptedMessages messages;
};

// --- search ----------------------------------------------------------------

void tst_ProductOps::search_data()
{
    // typed is what the user enters. entryAfter is the entry as the search leaves it: a
    // description gets its first letter upper-cased ("dipirona" becomes "Dipirona") and a bar code
    // stays as typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SearchKind>("kind");
    QTest::addColumn<QString>("entryAfter");
    // Found: the codes the list then holds. NearestNames: the description
    // CompNome stands on ("" for an empty list).
    QTest::addColumn<QStringList>("codes");
    // Empty in every row whose kind is not NearestNames.
    QTest::addColumn<QString>("nearest");

    const auto found = SearchKind::Found;
    const auto nearest = SearchKind::NearestNames;
    const auto notFound = SearchKind::BarCodeNotFound;

    // An exact match ignores letter case, and the list then holds just that product.
    QTest::newRow("exact, any case") << "DIPIRONA SODICA 500 MG" << found << "Dipirona sodica 500 mg"
                                     << QStringList{"000001"} << "";
    QTest::newRow("exact, with %") << "soro fisiologico 0,9% 250 ml farmax" << found
                                   << "Soro fisiologico 0,9% 250 ml farmax" << QStringList{"000128"} << "";
    // The accented entry finds the unaccented description, and the entry left behind loses its
    // accents as well.
    QTest::newRow("accents removed first") << QStringLiteral("DIPIRONA SÓDICA 500 MG") << found
                                           << "Dipirona sodica 500 mg" << QStringList{"000001"} << "";
    // Found among the products of another group: the resale list is empty.
    QTest::newRow("another group only") << "melatonina" << found << "Melatonina" << QStringList() << "";

    // No description equals "vitamina c", so the search falls back to the resale names that begin
    // with it, and CompNome stands on the given description.
    QTest::newRow("vitamina c") << "vitamina c" << nearest << "Vitamina C" << QStringList()
                                << "Vitamina C 1 g efervescente 10 comprimidos cimed";
    QTest::newRow("dipirona") << "dipirona" << nearest << "Dipirona" << QStringList() << "Dipirona Sodica 500 mg";
    QTest::newRow("starts with, with %") << "hidratante corporal ureia 10%" << nearest
                                         << "Hidratante corporal ureia 10%" << QStringList()
                                         << "Hidratante corporal ureia 10% 200 ml davene";
    // Pattern characters mean themselves; quotes reach the database as text.
    QTest::newRow("% inside") << "alcool%gel" << nearest << "Alcool%gel" << QStringList() << "";
    // As with %, the _ is matched literally, so nothing begins with it and the nearest list is
    // empty.
    QTest::newRow("_ inside") << "alcool_em" << nearest << "Alcool_em" << QStringList() << "";
    // The backslash is kept as typed in the entry and matches no description.
    QTest::newRow("backslash") << "alcool\\" << nearest << "Alcool\\" << QStringList() << "";
    QTest::newRow("begins nothing") << "zzz nada" << nearest << "Zzz nada" << QStringList() << "";
    // The quotes reach the database as text, so nothing matches and CompNome stays empty, not
    // every row.
    QTest::newRow("injection") << "x' or '1'='1" << nearest << "X' or '1'='1" << QStringList() << "";
    // 90 letters, capitalised to a "D" followed by 89 letters. search() expects no nearest names
    // at all for a name longer than 70 characters.
    QTest::newRow("longer than a description") << QString(90, QLatin1Char('d')) << nearest
                                               << "D" + QString(89, QLatin1Char('d')) << QStringList() << "";

    // Whenever the first character is a digit, the entry is looked up as a bar code (DCB) and left
    // unchanged.
    QTest::newRow("bar code") << "7892868416313" << found << "7892868416313" << QStringList{"000001"} << "";
    QTest::newRow("unknown bar code") << "7890000000000" << notFound << "7890000000000" << QStringList() << "";
    // Text that starts with a digit is still searched as a bar code, so a description-like entry
    // is reported as an unknown bar code.
    QTest::newRow("a digit first is always a bar code") << "3 Em 1 Shampoo" << notFound << "3 Em 1 Shampoo"
                                                        << QStringList() << "";
    // The quotes again reach the database as text, and the bar code search finds nothing.
    QTest::newRow("bar code injection") << "1' or '1'='1" << notFound << "1' or '1'='1" << QStringList() << "";
    // A number longer than any bar code gives the ordinary not-found message and no error.
    QTest::newRow("longer than a bar code") << "789286841631300000001" << notFound << "789286841631300000001"
                                            << QStringList() << "";
}

void tst_ProductOps::search()
{
    QFETCH(QString, typed);
    QFETCH(SearchKind, kind);
    QFETCH(QString, entryAfter);
    QFETCH(QStringList, codes);
    QFETCH(QString, nearest);

    // The demo-suite template holds the demo products that the rows name.
    Db db(QStringLiteral("demo-suite"));
    TDM& dm = *db.dm;
    // The whole list on a known product, to see whether the search changes it.
    ShowAllProducts(dm);
    // Row 20 rather than row 1, so a cursor that stays put can be told apart from one reset to the
    // first row.
    dm.Componentes->moveTo(20);
    const QStringList before = db.listCodes();
    const QString codeBefore = db.current(QStringLiteral("CODIGO"));

    const SearchOutcome out = SearchProducts(dm, typed, messages);
    QCOMPARE(out.kind, kind);
    QCOMPARE(out.entry, entryAfter);
    // The outcome must report a bar code search exactly when the first character is a digit. No
    // row types an empty entry, so at(0) always exists here.
    const bool byBarCode = typed.at(0).isDigit();
    QCOMPARE(out.byBarCode, byBarCode);
    // The search may use SQLQuery1 along the way but must leave it closed.
    QVERIFY(!dm.SQLQuery1.isActive());

    switch (kind) {
    case SearchKind::Found:
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(db.listCodes(), codes);
        // The list was reloaded with the very select the outcome reports, parameters included.
        QCOMPARE(dm.Componentes->commandParams(), out.select.params);
        // A description search selects by the upper-cased, accent-free entry. For the accented row
        // this is "DIPIRONA SODICA 500 MG".
        QCOMPARE(out.select.sql, byBarCode ? ProductSelects::oneBarCode(typed).sql
                                           : ProductSelects::oneDescription(entryAfter.toUpper()).sql);
        // A found search leaves the nearest-names dataset closed.
        QVERIFY(!dm.CompNome->isActive());
        QVERIFY(out.browseToolbarEnabled);
        QVERIFY(!out.searchPanelOpen);
        QVERIFY(out.filteredMode);
        break;
    case SearchKind::NearestNames: {
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(out.focus, SearchFocus::NearestNames);
        QVERIFY(out.browseToolbarEnabled);
        QVERIFY(!out.searchPanelOpen);
        // Every resale product starting with the name, the list untouched.
        ClientDataset& names = *dm.CompNome;
        QVERIFY(names.isActive());
        const QString name = entryAfter.toUpper();
        // Up to 70 characters, CompNome must hold as many rows as the table has resale names
        // starting with the entry. Past 70 it must be empty.
        QCOMPARE(names.recordCount(), name.size() <= 70 ? db.resaleCountStartingWith(name) : 0);
        QCOMPARE(CurrentText(names, QStringLiteral("COMPONENTE")), nearest);
        // nearestRecNo tells the caller which CompNome record to show as chosen.
        QCOMPARE(out.nearestRecNo, names.recNo());
        // Offering nearest names leaves the product list alone: same codes, same current product.
        QCOMPARE(db.listCodes(), before);
        QCOMPARE(db.current(QStringLiteral("CODIGO")), codeBefore);
        break;
    }
    // Reached by BarCodeNotFound, the only other kind the rows use.
    default:
        QCOMPARE(messages.texts(), QStringList{BarCodeNotFoundMessage(typed)});
        // An information box, not a warning, unlike the empty-entry case.
        QCOMPARE(messages.boxes().first().kind, Messages::Kind::Information);
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Código ") + typed + QStringLiteral(" não encontrado no Cad. de Produtos."));
        QCOMPARE(out.focus, SearchFocus::SearchEntry);
        QVERIFY(out.searchPanelOpen);
        QVERIFY(!out.browseToolbarEnabled);
        QCOMPARE(db.listCodes(), before);
        QCOMPARE(db.current(QStringLiteral("CODIGO")), codeBefore);
        break;
    }
}

// The empty entry is refused before any query runs. Componentes stays closed because Db never
// opened it.
void tst_ProductOps::emptyEntryIsRefused()
{
    Db db(QStringLiteral("demo-suite"));
    const SearchOutcome out = SearchProducts(*db.dm, QString(), messages);
    QCOMPARE(out.kind, SearchKind::EmptyEntry);
    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Warning);
    QCOMPARE(messages.boxes().first().caption, QStringLiteral("Pesquisa Produto"));
    QCOMPARE(messages.lastText(), QStringLiteral("Preencha o campo \"Nome ou Código do Produto\" por favor."));
    QCOMPARE(out.focus, SearchFocus::SearchEntry);
    QVERIFY(out.searchPanelOpen);
    QVERIFY(!out.browseToolbarEnabled);
    QVERIFY(!db.dm->Componentes->isActive());
}

void tst_ProductOps::nearestDescriptionTaken_data()
{
    // How many rows the user moves down the nearest names before taking one.
    QTest::addColumn<int>("rowsDown");
    QTest::newRow("the nearest") << 0;
    QTest::newRow("two rows further") << 2;
}

void tst_ProductOps::nearestDescriptionTaken()
{
    QFETCH(int, rowsDown);
    Db db(QStringLiteral("demo-suite"));
    TDM& dm = *db.dm;
    // "dipirona" equals no description exactly, so the search must offer nearest names first.
    QCOMPARE(SearchProducts(dm, QStringLiteral("dipirona"), messages).kind, SearchKind::NearestNames);
    for (int i = 0; i < rowsDown; ++i)
        dm.CompNome->next();
    const QString chosen = CurrentText(*dm.CompNome, QStringLiteral("COMPONENTE"));

    // Selects by the chosen description upper-cased and closes CompNome.
    const ProductSelect select = TakeNearestDescription(dm);
    QCOMPARE(select.params, QVariantList{chosen.toUpper()});
    QVERIFY(!dm.CompNome->isActive());
    // Every product described as chosen, whatever the letter case.
    QVERIFY(dm.Componentes->recordCount() >= 1);
    // The check upper-cases both sides because the select matches regardless of case.
    for (int i = 1; i <= dm.Componentes->recordCount(); ++i)
        QCOMPARE(dm.Componentes->valueAt(i, dm.Componentes->fieldIndex(QStringLiteral("COMPONENTE")))
                     .toString().toUpper(),
                 chosen.toUpper());
    QCOMPARE(messages.texts(), QStringList());
}

// Leaving the nearest names closes CompNome and keeps Componentes as it was: same row count, still
// on row 42.
void tst_ProductOps::nearestDescriptionsLeft()
{
    Db db(QStringLiteral("demo-suite"));
    TDM& dm = *db.dm;
    ShowAllProducts(dm);
    dm.Componentes->moveTo(42);
    const QString codeBefore = db.current(QStringLiteral("CODIGO"));
    const int countBefore = dm.Componentes->recordCount();

    SearchProducts(dm, QStringLiteral("dipirona"), messages);
    LeaveNearestDescriptions(dm);
    QVERIFY(!dm.CompNome->isActive());
    QCOMPARE(dm.Componentes->recordCount(), countBefore);
    QCOMPARE(db.current(QStringLiteral("CODIGO")), codeBefore);
}

void tst_ProductOps::showAll_data()
{
    // How the list stands before: "closed", "empty" or a bar code searched.
    QTest::addColumn<QString>("before");
    // The code ShowAllProducts remembers and returns to.
    QTest::addColumn<QString>("currentAfter");  // "" for the first product

    QTest::newRow("one product shown") << "7892868416313" << "000001";
    // With no current product nothing is remembered, and the whole list opens on its first row.
    QTest::newRow("empty list") << "empty" << "";
    QTest::newRow("closed list") << "closed" << "";
}

void tst_ProductOps::showAll()
{
    QFETCH(QString, before);
    QFETCH(QString, currentAfter);
    Db db(QStringLiteral("demo-suite"));
    TDM& dm = *db.dm;
    // Sets the starting state: an empty select, the closed list Db leaves, or a search that must
    // find its product.
    if (before == QLatin1String("empty"))
        ProductList(dm).reload(ProductSelects::emptyList());
    else if (before != QLatin1String("closed"))
        QCOMPARE(SearchProducts(dm, before, messages).kind, SearchKind::Found);

    // ShowAllProducts returns what was current before the reload, with an empty code when nothing
    // was.
    const RememberedProduct remembered = ShowAllProducts(dm);
    QCOMPARE(remembered.code, currentAfter);
    // The whole list means every resale product, counted here from the table itself.
    const int resale = dm.SQLConnection1
                           ->select(QStringLiteral("select count(*) from COMPONEN where GRUPO in ('REV', 'REVI')"))
                           .rows.value(0).value(0).toInt();
    QCOMPARE(dm.Componentes->recordCount(), resale);
    QCOMPARE(dm.Componentes->commandText(), ProductSelects::wholeList().sql);
    if (currentAfter.isEmpty())
        QCOMPARE(dm.Componentes->recNo(), 1);
    else
        QCOMPARE(db.current(QStringLiteral("CODIGO")), currentAfter);
}

void tst_ProductOps::boundControlsShowTheReloadedList()
{
    // The reloads hold the bound controls back; once done they must show the
    // product that is current, or nothing for an empty list.
    Db db(QStringLiteral("demo-suite"));
    TDM& dm = *db.dm;
    // A DBEdit bound to COMPONENTE of DS_Componentes shows the description of whichever
    // Componentes row is current.
    DBEdit name;
    name.setDataSource(dm.dataSource(QStringLiteral("DS_Componentes")));
    name.setDataField(QStringLiteral("COMPONENTE"));

    SearchProducts(dm, QStringLiteral("7892868416313"), messages);
    QCOMPARE(name.text(), QStringLiteral("Dipirona Sodica 500 mg"));
    ShowAllProducts(dm);
    QCOMPARE(db.current(QStringLiteral("CODIGO")), QStringLiteral("000001"));
    QCOMPARE(name.text(), QStringLiteral("Dipirona Sodica 500 mg"));
    // Melatonina exists only in another group, so the resale list loads empty and the edit must
    // clear.
    SearchProducts(dm, QStringLiteral("melatonina"), messages);
    QVERIFY(dm.Componentes->isEmpty());
    QCOMPARE(name.text(), QString());
    // After the reloads the list must not leave its controls disabled.
    QVERIFY(!dm.Componentes->controlsDisabled());
}

// --- next code, new product, bar code ---------------------------------------

void tst_ProductOps::nextFreeCode_data()
{
    // A "CODE/GROUP" entry is inserted with that group. A plain "CODE" goes into REV.
    QTest::addColumn<QStringList>("existing");  // "CODE" or "CODE/GROUP"
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    // The reason text that follows kCannotFormCode; empty when a code is formed.
    QTest::addColumn<QString>("problem");  // after the common start

    // With no codes at all, numbering starts at 000001.
    QTest::newRow("empty table") << QStringList() << true << "000001" << "" << "";
    // The highest code plus one, keeping its width: 000123 gives 000124.
    QTest::newRow("plain numbers") << QStringList{"000122", "000123"} << true << "000124" << "" << "";
    // "AB0123" sorts after "000123", so it is the highest. The prefix AB is kept and 0123 becomes
    // 0124.
    QTest::newRow("prefix sorts last") << QStringList{"000123", "AB0123"} << true << "AB0124" << "AB" << "";
    // 009999 plus one is 10000, padded back to six digits as 010000.
    QTest::newRow("more digits") << QStringList{"009999"} << true << "010000" << "" << "";
    // 9999 plus one needs five digits, so the code grows to AB10000 instead of wrapping.
    QTest::newRow("prefix, more digits") << QStringList{"AB9999"} << true << "AB10000" << "AB" << "";
    // 000500 is the highest code even though it is in group MP, so the next is 000501.
    QTest::newRow("every group counts") << QStringList{"000010", "000500/MP"} << true << "000501" << "" << "";
    // "9" sorts after "000010": its next, 000010, is taken and skipped.
    QTest::newRow("taken codes skipped") << QStringList{"000010", "9"} << true << "000011" << "" << "";
    // "ABC" sorts above "000001" and has no digits, so no code is formed and no prefix is
    // reported.
    QTest::newRow("not a number") << QStringList{"000001", "ABC"} << false << "" << ""
                                  << "o maior código cadastrado (\"ABC\") não é numérico.";
    // A prefix with no digits after it is refused like any other non-numeric code.
    QTest::newRow("prefix only") << QStringList{"ZZ"} << false << "" << ""
                                 << "o maior código cadastrado (\"ZZ\") não é numérico.";
    // The nines roll over to a 1 followed by one more digit than before. The code is refused as
    // too long, and the prefix AB is still reported.
    QTest::newRow("too long for the column") << QStringList{"AB999999999999999999"} << false << "" << "AB"
                                             << "o código seguinte (\"AB1000000000000000000\") não cabe no "
                                                "campo de código.";
}

void tst_ProductOps::nextFreeCode()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, ok);
    QFETCH(QString, code);
    QFETCH(QString, prefix);
    QFETCH(QString, problem);

    Db db(QStringLiteral("suite"));
    for (const QString& e : existing)
        db.addProduct(e.section(u'/', 0, 0), e.contains(u'/') ? e.section(u'/', 1) : QStringLiteral("REV"));

    const NextCodeResult next = NextFreeProductCode(*db.dm);
    QCOMPARE(next.ok, ok);
    QCOMPARE(next.code, code);
    QCOMPARE(next.prefix, prefix);
    QCOMPARE(next.problem, problem.isEmpty() ? QString() : kCannotFormCode + problem);
    // The helper query must be closed again whether or not a code was formed.
    QVERIFY(!db.dm->SQLQuery1.isActive());
}

void tst_ProductOps::newProduct_data()
{
    QTest::addColumn<double>("markup");
    QTest::newRow("markup 60") << 60.0;
    // With the setting at 0, MULTIPLICADOR must take 0 as given.
    QTest::newRow("no markup setting") << 0.0;
}

void tst_ProductOps::newProduct()
{
    QFETCH(double, markup);
    Db db(QStringLiteral("demo-suite"), markup);
    TDM& dm = *db.dm;
    ClientDataset& products = *dm.Componentes;
    // A bar code search first, so that product 000001 is current and must be the one remembered.
    QCOMPARE(SearchProducts(dm, QStringLiteral("7892868416313"), messages).kind, SearchKind::Found);
    const QString highest = dm.SQLConnection1->select(QStringLiteral("select max(CODIGO) from COMPONEN"))
                                .rows.value(0).value(0).toString();
    // The highest code plus one, zero-padded to six digits; for example, a highest of 000128 gives
    // 000129.
    const QString expectedCode = QStringLiteral("%1").arg(highest.toInt() + 1, 6, 10, QLatin1Char('0'));

    const NewProductOutcome out = StartNewProduct(dm, messages);
    QVERIFY(out.created);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(out.code, expectedCode);
    QCOMPARE(out.prefix, QString());
    QCOMPARE(out.focus, NewProductFocus::BarCode);
    // remembered holds the product that was current before the insert began.
    QCOMPARE(out.remembered.code, QStringLiteral("000001"));
    QCOMPARE(out.remembered.name, QStringLiteral("Dipirona Sodica 500 mg"));

    // One row, the new one, being inserted with the starting values.
    QCOMPARE(products.state(), ClientDataset::Insert);
    QCOMPARE(products.recordCount(), 1);
    QCOMPARE(products.asString(QStringLiteral("CODIGO")), expectedCode);
    // MULTIPLICADOR is read back as text and compared as a number with the markup handed to Db.
    QCOMPARE(products.asString(QStringLiteral("MULTIPLICADOR")).toDouble(), markup);
    const QList<std::pair<QString, double>> numbers = {
        {"DENSIDADE", 0}, {"DIVISORUNID", 1}, {"FATORCORRECAO", 1}, {"FATORDILUICAO", 1}};
    for (const auto& [column, value] : numbers) {
        // QVERIFY2 names the column when the check fails.
        QVERIFY2(!products.isNull(column), qPrintable(column));
        QCOMPARE(products.asString(column).toDouble(), value);
    }
    const QList<std::pair<QString, QString>> texts = {
        {"GRUPO", "REV"},  {"UNID", "un"},        {"UNID_VENDA", "un"},    {"USAR_FORMPRECO", "S"},
        {"GRUPOF", "N"},   {"USOCONTINUO", "N"}, {"USAEXCIPIENTE", "S"}, {"CONTROLADA", QStringLiteral("Não")},
    };
    for (const auto& [column, value] : texts)
        QCOMPARE(products.asString(column), value);
    // The description and PRECOR stay null for the user to fill in.
    QVERIFY(products.isNull(QStringLiteral("COMPONENTE")));
    QVERIFY(products.isNull(QStringLiteral("PRECOR")));

    // The database takes the row as it stands.
    products.setValue(QStringLiteral("COMPONENTE"), QStringLiteral("Produto novo"));
    // post ends the insert. applyUpdates returns the number of failed rows, so 0 means the
    // database accepted the row.
    products.post();
    QCOMPARE(products.applyUpdates(ClientDataset::StopAtFirstError), 0);
    // Reads through the connection, so the check sees the stored row and not the dataset's copy.
    const fb::Result stored = dm.SQLConnection1->select(
        QStringLiteral("select GRUPO, UNID, CONTROLADA, DIVISORUNID from COMPONEN where CODIGO = ?"), {expectedCode});
    QCOMPARE(stored.rows.size(), 1);
    QCOMPARE(stored.rows.first().value(0).toString(), QStringLiteral("REV"));
    QCOMPARE(stored.rows.first().value(1).toString(), QStringLiteral("un"));
    QCOMPARE(stored.rows.first().value(2).toString(), QStringLiteral("Não"));
}

void tst_ProductOps::newProductRefused()
{
    Db db(QStringLiteral("suite"));
    TDM& dm = *db.dm;
    // "XYZ" sorts above "000001", so the highest code is not numeric and no next code can be
    // formed.
    db.addProduct(QStringLiteral("000001"));
    db.addProduct(QStringLiteral("XYZ"));
    ShowAllProducts(dm);
    const QStringList before = db.listCodes();

    const NewProductOutcome out = StartNewProduct(dm, messages);
    QVERIFY(!out.created);
    // Refused, so there is no field to put the focus in.
    QCOMPARE(out.focus, NewProductFocus::None);
    QCOMPARE(messages.texts(),
             QStringList{kCannotFormCode + QStringLiteral("o maior código cadastrado (\"XYZ\") não é numérico.")});
    // The outcome carries the same text the message box showed.
    QCOMPARE(out.message, messages.lastText());
    // Nothing was created: the list is as it was.
    QCOMPARE(dm.Componentes->state(), ClientDataset::Browse);
    // The list keeps exactly the codes it had before.
    QCOMPARE(db.listCodes(), before);
}

void tst_ProductOps::codeFromBarCode_data()
{
    QTest::addColumn<QStringList>("existing");  // codes in COMPONEN
    // The part before '/' is stored in DCB and the part after it in CODIGO; each is set only when
    // non-empty.
    QTest::addColumn<QString>("row");           // "none": no current row, else "BARCODE/CODE"
    QTest::addColumn<BarCodeCodeKind>("kind");
    QTest::addColumn<QString>("code");          // CODIGO of the row afterwards

    // Here the highest code is 000123.
    const QStringList some{"000122", "000123"};
    // A row with a bar code and no code takes the bar code as its CODIGO.
    QTest::newRow("bar code becomes the code") << some << "7891234567895/" << BarCodeCodeKind::FromBarCode
                                               << "7891234567895";
    // A code already on the row is kept, even when there is a bar code.
    QTest::newRow("row with a code keeps it") << some << "7891234567895/000050" << BarCodeCodeKind::Unchanged
                                              << "000050";
    // With no bar code, the row takes the code after the highest, 000124. In the next row "789"
    // sorts above "000123", so the next free code is 000790.
    QTest::newRow("no bar code: next free") << some << "/" << BarCodeCodeKind::NextFree << "000124";
    // Another product's code already: the next free code instead.
    QTest::newRow("bar code taken as a code") << QStringList{"000122", "000123", "789"} << "789/"
                                              << BarCodeCodeKind::NextFree << "000790";
    // The highest code "ABC" is not numeric, so the request is refused and CODIGO stays empty.
    QTest::newRow("no next code") << QStringList{"ABC"} << "/" << BarCodeCodeKind::Refused << "";
    // With no current row there is nothing to set, and the outcome is Unchanged.
    QTest::newRow("no current row") << some << "none" << BarCodeCodeKind::Unchanged << "";
}

void tst_ProductOps::codeFromBarCode()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, row);
    QFETCH(BarCodeCodeKind, kind);
    QFETCH(QString, code);

    Db db(QStringLiteral("suite"));
    TDM& dm = *db.dm;
    for (const QString& e : existing)
        db.addProduct(e);
    ClientDataset& products = *dm.Componentes;
    // The list is emptied so the inserted row is the only one and is the current row.
    ProductList(dm).reload(ProductSelects::emptyList());
    if (row != QLatin1String("none")) {
        products.insert();
        if (!row.section(u'/', 0, 0).isEmpty())
            products.setValue(QStringLiteral("DCB"), row.section(u'/', 0, 0));
        if (!row.section(u'/', 1).isEmpty())
            products.setValue(QStringLiteral("CODIGO"), row.section(u'/', 1));
    }

    // Works on the current Componentes row only.
    const BarCodeCodeOutcome out = ProductCodeFromBarCode(dm, messages);
    QCOMPARE(out.kind, kind);
    QCOMPARE(db.current(QStringLiteral("CODIGO")), code);
    // out.code is checked only for the kinds that set a code.
    if (kind == BarCodeCodeKind::FromBarCode || kind == BarCodeCodeKind::NextFree)
        QCOMPARE(out.code, code);
    if (kind == BarCodeCodeKind::Refused) {
        QCOMPARE(messages.texts(),
                 QStringList{kCannotFormCode + QStringLiteral("o maior código cadastrado (\"ABC\") não é numérico.")});
        QCOMPARE(out.message, messages.lastText());
    } else {
        QCOMPARE(messages.texts(), QStringList());
    }
}

// Generates main, which runs every private slot with init before each. The moc output included
// below supplies the Q_OBJECT parts of this class.
QTEST_MAIN(tst_ProductOps)
#include "tst_productops.moc"
