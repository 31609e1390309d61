// New product and edit mode on the real main window, logged in on a fresh
// demo suite database: "&Novo" with its code and starting values, the code
// that cannot be formed, "Alterar", "Desfazer" (nothing reaches the database)
// and the bar-code field.
#include "base/Messages.h"
#include "base/Settings.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductEditing.h"
#include "widgets/DBEdit.h"
#include "widgets/DBNavigator.h"
#include "support/AppFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using testapp::AppFixture;

namespace {
const QString kDefaultMarkup = QStringLiteral("75");
}  // namespace

class tst_ProductEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { app.reset(); }

    void newProduct_data();
    void newProduct();
    void unusableHighestCodeCreatesNothing_data();
    void unusableHighestCodeCreatesNothing();
    void newThenUndoRestoresTheList_data();
    void newThenUndoRestoresTheList();
    void changeThenUndoWritesNothing();
    void leavingTheBarCodeFillsAnEmptyCode_data();
    void leavingTheBarCodeFillsAnEmptyCode();
    void escOnABlankRecord_data();
    void escOnABlankRecord();

private:
    void sql(const QString& statement, const QVariantList& params = {});
    QVariant stored(const QString& column, const QString& code) const;
    int productCount() const;
    void pressNew();

    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    ProductBrowser* browser = nullptr;
    ClientDataset* products = nullptr;
};

// products is the dataset behind the product screen. browser is checked for null because several
// tests call its click handlers directly.
void tst_ProductEditing::init()
{
    app = std::make_unique<AppFixture>();
    // Not the fixture's usual 60: a new product's markup must come from here.
    app->ini[IniLabel::DefaultMarkupPercent] = kDefaultMarkup;
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    products = dm->Componentes;
    browser = app->startup()->browser();
    QVERIFY(browser);
    QVERIFY(st->PriceEditingAllowed);
}

void tst_ProductEditing::sql(const QString& statement, const QVariantList& params)
{
    dm->SQLConnection1->execute(statement, params);
}

// What the database holds, read through a connection of its own.
QVariant tst_ProductEditing::stored(const QString& column, const QString& code) const
{
    // Location and parameters are copied from the application's connection, so this second
    // connection opens the same database without going through the application's connection or
    // dataset.
    Connection second(QStringLiteral("second"));
    second.setLocation(dm->SQLConnection1->location());
    second.setParams(dm->SQLConnection1->params());
    return second.select(QStringLiteral("select ") + column + QStringLiteral(" from COMPONEN where CODIGO = ?"), {code})
        .rows.value(0)
        .value(0);
}

// Counts rows in the table itself, unlike products->recordCount, which counts the dataset's rows.
// Tests compare the count before and after to show that nothing was inserted.
int tst_ProductEditing::productCount() const
{
    return dm->SQLConnection1->select(QStringLiteral("select count(*) from COMPONEN")).rows.value(0).value(0).toInt();
}

// Shared start for tests that need a new record. QTRY_COMPARE waits for the bar code field
// because, as newProduct shows, Novo first focuses the description and moves on after a pause.
void tst_ProductEditing::pressNew()
{
    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(products->state(), ClientDataset::Insert);
    QTRY_COMPARE(QApplication::focusWidget(), ui.dbedtDCB);
}

// The new code is the highest CODIGO in text order plus one, keeping its width and any letter
// prefix: 000123 gives 000124, and AB0123 gives AB0124, because letters sort above digits.
void tst_ProductEditing::newProduct_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("code");

    const QString onlyUpTo123 = QStringLiteral("delete from COMPONEN where CODIGO > '000123'");
    QTest::newRow("after 000123") << QStringList{onlyUpTo123} << "000124";
    QTest::newRow("after AB0123")
        << QStringList{QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('AB0123', 'x', 'REV')")}
        << "AB0124";
    // 9 is the highest code in text order; 000010 to 000123 are taken.
    QTest::newRow("next codes already taken")
        << QStringList{onlyUpTo123,
                       QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('9', 'x', 'REV')")}
        << "000124";
    // With no product at all, the first code is 000001, six digits wide.
    QTest::newRow("empty register") << QStringList{QStringLiteral("delete from COMPONEN")} << "000001";
}

void tst_ProductEditing::newProduct()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, code);
    for (const QString& s : setup)
        sql(s);
    // Counted after the setup statements, so the final comparison sees only what Novo did.
    const int before = productCount();

    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    // The description first; the bar code after a short pause.
    QCOMPARE(QApplication::focusWidget(), ui.DBEdit1);

    // While inserting, the dataset holds just the new row.
    QCOMPARE(products->state(), ClientDataset::Insert);
    QCOMPARE(products->recordCount(), 1);
    QCOMPARE(products->asString(QStringLiteral("CODIGO")), code);
    QCOMPARE(ui.DBEdit50->text(), code);
    QCOMPARE(products->asString(QStringLiteral("GRUPO")), QStringLiteral("REV"));
    QCOMPARE(products->asString(QStringLiteral("UNID")), QStringLiteral("un"));
    QCOMPARE(products->asString(QStringLiteral("UNID_VENDA")), QStringLiteral("un"));
    QCOMPARE(products->value(QStringLiteral("DIVISORUNID")).value<Decimal>().toDouble(), 1.0);
    QCOMPARE(products->value(QStringLiteral("DENSIDADE")).value<Decimal>().toDouble(), 0.0);
    QCOMPARE(products->value(QStringLiteral("MULTIPLICADOR")).value<Decimal>().toDouble(), kDefaultMarkup.toDouble());
    QCOMPARE(products->asString(QStringLiteral("CONTROLADA")), QStringLiteral("Não"));
    QCOMPARE(products->asString(QStringLiteral("USOCONTINUO")), QStringLiteral("N"));
    QCOMPARE(products->asString(QStringLiteral("USAR_FORMPRECO")), QStringLiteral("S"));
    QCOMPARE(products->asString(QStringLiteral("USAEXCIPIENTE")), QStringLiteral("S"));
    QCOMPARE(products->asString(QStringLiteral("GRUPOF")), QStringLiteral("N"));
    QVERIFY(products->asString(QStringLiteral("COMPONENTE")).isEmpty());
    // NewProductPending stays set until the row is saved or undone; newThenUndoRestoresTheList
    // checks that undo clears it.
    QVERIFY(st->NewProductPending);
    QVERIFY(ui.rb_Cadastro_Ativo->isChecked());

    // Edit mode: fields unlocked but the code, edit toolbar in the browse
    // toolbar's place.
    QVERIFY(ui.DBEdit1->isEnabled());
    QVERIFY(ui.DBEdit2->isEnabled());
    QVERIFY(ui.rb_Cadastro_Inativo->isEnabled());
    // The code field stays disabled and read-only. Its value comes from Novo, or from the bar code
    // when that field is left.
    QVERIFY(!ui.DBEdit50->isEnabled());
    QVERIFY(ui.DBEdit50->isReadOnly());
    QVERIFY(ui.pnl_Cabecalho_Principal->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
    // The edit toolbar takes the browse toolbar's row at the full width of 780.
    QCOMPARE(ui.pnl_Cabecalho_Alteracao_Alterar->geometry(),
             QRect(0, ui.pnl_Cabecalho_Principal->y(), 780, ui.pnl_Cabecalho_Principal->height()));

    QTRY_COMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QVERIFY(!ui.dbedtDCB->isReadOnly());
    // Nothing is written until the save.
    QCOMPARE(productCount(), before);
}

void tst_ProductEditing::unusableHighestCodeCreatesNothing_data()
{
    QTest::addColumn<QString>("highest");

    // Each value is inserted so that it becomes the highest CODIGO, and none of them can be
    // counted up.
    QTest::newRow("letters") << "ZZZ";
    QTest::newRow("prefix without a number") << "ZZ";
    QTest::newRow("digits and letters") << "1A2B3C";
}

void tst_ProductEditing::unusableHighestCodeCreatesNothing()
{
    QFETCH(QString, highest);
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values (?, 'x', 'OUT')"), {highest});
    // Opens the whole list and moves to row 3, so the test can show that a refused Novo keeps both
    // the position and the row count.
    browser->btn_Acessar_Um_a_UmClick();
    products->moveTo(3);
    const QString current = products->asString(QStringLiteral("CODIGO"));
    const int rows = products->recordCount();
    const int before = productCount();

    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    // The message quotes the highest code, so the user can see which code blocks numbering.
    QCOMPARE(app->messages.texts(),
             QStringList{QStringLiteral("Não foi possível determinar o próximo código de produto: o maior código "
                                        "cadastrado (\"")
                         + highest + QStringLiteral("\") não é numérico.")});
    // Refusal leaves everything as before Novo: Browse state, the same rows and record, no pending
    // product, the browse toolbar shown, and the table unchanged.
    QCOMPARE(products->state(), ClientDataset::Browse);
    QCOMPARE(products->recordCount(), rows);
    QCOMPARE(products->asString(QStringLiteral("CODIGO")), current);
    QVERIFY(!st->NewProductPending);
    QVERIFY(!ui.pnl_Cabecalho_Principal->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isHidden());
    QVERIFY(!ui.DBEdit1->isEnabled());
    QCOMPARE(productCount(), before);
}

void tst_ProductEditing::newThenUndoRestoresTheList_data()
{
    // false narrows the list to the current product through the grid and BitBtn2, leaving one row.
    QTest::addColumn<bool>("wholeList");
    QTest::newRow("whole list") << true;
    QTest::newRow("one product, from the table") << false;
}

void tst_ProductEditing::newThenUndoRestoresTheList()
{
    QFETCH(bool, wholeList);
    browser->btn_Acessar_Um_a_UmClick();
    const int all = products->recordCount();
    products->moveTo(5);
    const QString code = products->asString(QStringLiteral("CODIGO"));
    const QString name = products->asString(QStringLiteral("COMPONENTE"));
    if (!wholeList) {
        browser->botgradecompClick();
        browser->BitBtn2Click();
        QCOMPARE(products->recordCount(), 1);
    }
    const int before = productCount();

    pressNew();
    // A bar code and a description are typed so that the undone row has content that could be left
    // behind.
    QTest::keyClicks(ui.dbedtDCB, QStringLiteral("7890000000001"));
    ui.DBEdit1->setFocus();
    QTest::keyClicks(ui.DBEdit1, QStringLiteral("Produto novo desfeito"));
    QTest::keyClick(ui.DBEdit1, Qt::Key_Tab);
    QTest::mouseClick(ui.btn_Cancelar_Alt, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(products->state(), ClientDataset::Browse);
    // Undo restores the list as it was before Novo, either all rows or the one-product list, along
    // with the product that was current.
    QCOMPARE(products->recordCount(), wholeList ? all : 1);
    QCOMPARE(products->asString(QStringLiteral("CODIGO")), code);
    QCOMPARE(ui.DBEdit1->text(), name);
    // DBNavigator1 is hidden exactly when the list holds a single product.
    QCOMPARE(ui.DBNavigator1->isHidden(), !wholeList);
    QVERIFY(!ui.pnl_Cabecalho_Principal->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isHidden());
    QVERIFY(!ui.DBEdit1->isEnabled());
    QVERIFY(ui.btn_Alterar->isEnabled());
    // The undone product leaves nothing behind for the next save.
    QVERIFY(!st->NewProductPending);
    // locate by the typed bar code finds nothing: the new row is gone from the dataset as well as
    // from the table.
    QVERIFY(!products->locate({QStringLiteral("DCB")}, {QStringLiteral("7890000000001")}));
    QCOMPARE(productCount(), before);
}

void tst_ProductEditing::changeThenUndoWritesNothing()
{
    browser->btn_Acessar_Um_a_UmClick();
    products->moveTo(7);
    const QString code = products->asString(QStringLiteral("CODIGO"));
    const QVariant cost = stored(QStringLiteral("CUSTOUNITR"), code);
    const QString costShown = ui.DBEdit2->text();
    QVERIFY(!costShown.isEmpty());

    // Alterar stores the current code and the Ativo choice in the screen state before editing
    // starts.
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    QCOMPARE(st->RememberedProductCode, code);
    QVERIFY(st->RememberedActiveChoice);
    QVERIFY(ui.DBEdit2->isEnabled());
    QVERIFY(!ui.DBEdit50->isEnabled());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());

    ui.DBEdit2->setFocus();
    ui.DBEdit2->selectAll();
    QTest::keyClicks(ui.DBEdit2, QStringLiteral("99.5"));
    QTest::keyClick(ui.DBEdit2, Qt::Key_Tab);
    ui.rb_Cadastro_Inativo->setChecked(true);
    // Leaving a price field posts the product to the working copy.
    products->post();
    // After the post, the working copy holds 99.5 with pending changes, so Desfazer has to discard
    // a posted change and not just a field edit.
    QCOMPARE(products->value(QStringLiteral("CUSTOUNITR")).value<Decimal>().toDouble(), 99.5);
    QVERIFY(products->hasPendingChanges());

    // After Desfazer, the shown cost, the Ativo choice and the stored cost all hold their earlier
    // values, and GRUPO is untouched.
    QTest::mouseClick(ui.btn_Cancelar_Alt, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(products->asString(QStringLiteral("CODIGO")), code);
    QCOMPARE(ui.DBEdit2->text(), costShown);
    QVERIFY(ui.rb_Cadastro_Ativo->isChecked());
    QVERIFY(!ui.DBEdit2->isEnabled());
    QCOMPARE(stored(QStringLiteral("CUSTOUNITR"), code), cost);
    QCOMPARE(stored(QStringLiteral("GRUPO"), code).toString(), QStringLiteral("REV"));
}

void tst_ProductEditing::leavingTheBarCodeFillsAnEmptyCode_data()
{
    QTest::addColumn<bool>("emptyCode");
    QTest::addColumn<QString>("barCode");
    // Rows: an empty code takes the bar code. With no bar code, it takes the next number. A bar
    // code equal to an existing product's code 000005 is not used, so the next number is taken. A
    // code already present is kept.
    QTest::addColumn<QString>("code");  // "next": the next free product number

    QTest::newRow("bar code copied") << true << "7891234567895" << "7891234567895";
    QTest::newRow("no bar code: next number") << true << "" << "next";
    QTest::newRow("bar code another product's code: next number") << true << "000005" << "next";
    QTest::newRow("code already there: kept") << false << "7891234567895" << "next";
}

void tst_ProductEditing::leavingTheBarCodeFillsAnEmptyCode()
{
    QFETCH(bool, emptyCode);
    QFETCH(QString, barCode);
    QFETCH(QString, code);

    pressNew();
    // Read before the code is cleared, so next holds the code Novo formed, which an empty code
    // falls back to.
    const QString next = products->asString(QStringLiteral("CODIGO"));
    if (code == QLatin1String("next"))
        code = next;
    if (emptyCode) {
        // Clearing CODIGO in the dataset also empties DBEdit50, which shows the field follows the
        // dataset.
        products->setValue(QStringLiteral("CODIGO"), QVariant());
        QVERIFY(ui.DBEdit50->text().isEmpty());
    }
    QTest::keyClicks(ui.dbedtDCB, barCode);
    // Return leaves the bar code field, which fills the code, and moves the focus to the
    // description.
    QTest::keyClick(ui.dbedtDCB, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.DBEdit1);
    QCOMPARE(products->asString(QStringLiteral("CODIGO")), code);
    QCOMPARE(ui.DBEdit50->text(), code);
    QCOMPARE(products->asString(QStringLiteral("DCB")), barCode);
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductEditing::escOnABlankRecord_data()
{
    QTest::addColumn<bool>("emptyCode");
    QTest::addColumn<bool>("answer");

    QTest::newRow("blank, Yes: the row goes") << true << true;
    QTest::newRow("blank, No: back to the bar code") << true << false;
    QTest::newRow("with a code: no question") << false << false;
}

void tst_ProductEditing::escOnABlankRecord()
{
    QFETCH(bool, emptyCode);
    QFETCH(bool, answer);

    pressNew();
    if (emptyCode)
        products->setValue(QStringLiteral("CODIGO"), QVariant());
    // The reply is set before Esc because the Yes/No question is asked during the key press.
    // unexpectedQuestions later confirms that no other question came.
    app->messages.answerNext(answer);
    QTest::keyClick(ui.dbedtDCB, Qt::Key_Escape);

    // With a code, Esc asks nothing and the insert goes on. With an empty code, Yes drops the row
    // (Browse, zero rows) and No keeps inserting.
    if (!emptyCode) {
        QCOMPARE(app->messages.texts(), QStringList());
        QCOMPARE(products->state(), ClientDataset::Insert);
    } else {
        QCOMPARE(app->messages.texts(), QStringList{kBlankRecordQuestion});
        QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::YesNo);
        QCOMPARE(products->state(), answer ? ClientDataset::Browse : ClientDataset::Insert);
        QCOMPARE(products->recordCount(), answer ? 0 : 1);
    }
    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    // Esc never reaches the window: the edit stays on screen.
    QVERIFY(w->isVisible());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
    // In every row, the focus stays on the bar code field.
    QCOMPARE(QApplication::focusWidget(), ui.dbedtDCB);
}

QTEST_MAIN(tst_ProductEditing)
#include "tst_productediting.moc"
