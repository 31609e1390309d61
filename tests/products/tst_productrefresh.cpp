// The current-product refresh on the real main window, logged in on a fresh
// demo suite database: the stock total from the lots, the active-state
// options, the remembered name, and the buttons that need a product.
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using testapp::AppFixture;

// Each slot runs against a new AppFixture that init builds and cleanup destroys, so products, lots
// and radio states never carry over from one test to the next.
class tst_ProductRefresh : public QObject {
    Q_OBJECT

private slots:
    // Starts the application logged in and caches pointers into it. If the login fails, QVERIFY2
    // stops the slot and prints every message the fixture collected.
    void init();
    // Destroying the fixture also destroys the window and data module, so w, dm, st and products
    // point at freed objects until the next init sets them again.
    void cleanup() { app.reset(); }

    void productBecomingCurrent_data();
    void productBecomingCurrent();
    void movingThroughTheListFollowsEachProduct();
    void emptyListLeavesTheProductButtonsOff();

private:
    void addProduct(const QString& code, const QString& name, const QString& group);
    void addLot(const QString& code, const QString& name, const QString& lot, const QString& balance,
                const QString& expiry, const QString& place);

    // Owns the running application; every raw pointer below is borrowed from it and is valid only
    // while it lives.
    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    ClientDataset* products = nullptr;
};

void tst_ProductRefresh::init()
{
    app = std::make_unique<AppFixture>();
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    products = dm->Componentes;
}

// Writes straight through the connection, bypassing the datasets. The stored QDEESTOQUE is always
// 999, so a refresh that reported the stored column instead of the lot sum would fail every
// comparison.
void tst_ProductRefresh::addProduct(const QString& code, const QString& name, const QString& group)
{
    dm->SQLConnection1->execute(
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, QDEESTOQUE) values (?, ?, ?, 999)"),
        {code, name, group});
}

// The balance is passed as text and the expiry is parsed as an ISO date. The supplier is a fixed
// literal.
void tst_ProductRefresh::addLot(const QString& code, const QString& name, const QString& lot,
                                const QString& balance, const QString& expiry, const QString& place)
{
    dm->SQLConnection1->execute(
        QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, VALIDADE, "
                       "LABORATORIO) values (?, ?, 'Fornecedor', ?, ?, ?, ?)"),
        {name, lot, code, balance, QDate::fromString(expiry, Qt::ISODate), place});
}

// Each lots entry is split on '|' into balance, expiry and place, which become addLot's last three
// arguments.
void tst_ProductRefresh::productBecomingCurrent_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("lots");  // balance|expiry|place
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("active");

    // Every lot counts, whatever its expiry or the place that holds it.
    QTest::newRow("two lots") << "REV" << QStringList{"10|2031-01-01|Almoxarifado", "5.5|2020-06-30|Terceiros"}
                              << 15.5 << true;
    // With no lots the total is 0, even though the stored column holds 999.
    QTest::newRow("no lots") << "REV" << QStringList{} << 0.0 << true;
    // A product in group REVI is expected to come up inactive, and its single lot still counts
    // toward the total.
    QTest::newRow("inactive product") << "REVI" << QStringList{"3|2030-01-01|EmTransito"} << 3.0 << false;
}

void tst_ProductRefresh::productBecomingCurrent()
{
    QFETCH(QString, group);
    QFETCH(QStringList, lots);
    QFETCH(double, total);
    QFETCH(bool, active);

    // The name is longer than 70 characters; only its first 70 are stored, and the remembered name
    // is compared against that same prefix.
    const QString code = QStringLiteral("007001");
    const QString name = QStringLiteral("Produto de teste do estoque por lote, com nome bem comprido, mais de 70");
    addProduct(code, name.left(70), group);
    int n = 0;
    for (const QString& lot : lots) {
        const QStringList parts = lot.split(QLatin1Char('|'));
        // Lots are named L1, L2 and so on, in the order the data row lists them.
        addLot(code, name.left(70), QStringLiteral("L%1").arg(++n), parts[0], parts[1], parts[2]);
    }
    // The opposite option is checked beforehand, so the refresh must set it.
    (active ? ui.rb_Cadastro_Inativo : ui.rb_Cadastro_Ativo)->setChecked(true);
    // The screen state flag also starts out wrong, so the refresh has to write it rather than
    // leave it as it was.
    st->ProductActive = !active;

    // Reloading with a one-code select makes that product current, and that is what runs the
    // refresh under test.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(code));
    QCOMPARE(products->recordCount(), 1);
    // For the "two lots" row the total is 10 + 5.5 = 15.5, taken from the lots and not from the
    // stored 999.
    QCOMPARE(products->value(QStringLiteral("QDEESTOQUE")).toDouble(), total);
    QCOMPARE(ui.rb_Cadastro_Ativo->isChecked(), active);
    QCOMPARE(ui.rb_Cadastro_Inativo->isChecked(), !active);
    QCOMPARE(st->ProductActive, active);
    QCOMPARE(st->PreviousProductName, name.left(70));
    QVERIFY(ui.btn_Alterar->isEnabled());
    QVERIFY(ui.BotApagarComp->isEnabled());
    // isHidden is true only when the widget itself was hidden, so this holds whether or not the
    // main window is on screen.
    QVERIFY(!ui.BitBtn16->isHidden());
    // The product's lots are loaded, and the total stays in the working copy.
    QCOMPARE(dm->ESTLOTE->recordCount(), int(lots.size()));
    // The stored column still reads 999 afterwards, which shows the refresh did not write the
    // computed total back.
    QCOMPARE(dm->SQLConnection1
                 ->select(QStringLiteral("select QDEESTOQUE from COMPONEN where CODIGO = ?"), {code})
                 .rows.value(0).value(0).toDouble(),
             999.0);
    // A refresh that succeeds shows no message box.
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductRefresh::movingThroughTheListFollowsEachProduct()
{
    addProduct(QStringLiteral("007101"), QStringLiteral("Zzz produto ativo"), QStringLiteral("REV"));
    addProduct(QStringLiteral("007102"), QStringLiteral("Zzz produto inativo"), QStringLiteral("REVI"));
    addLot(QStringLiteral("007101"), QStringLiteral("Zzz produto ativo"), QStringLiteral("A"), QStringLiteral("2"),
           QStringLiteral("2030-01-01"), QStringLiteral("Almoxarifado"));

    app->startup()->productList()->reload(ProductSelects::wholeList());
    // Locating another code moves the current record, and each move runs the refresh again.
    QVERIFY(products->locate({QStringLiteral("CODIGO")}, {QStringLiteral("007101")}));
    QVERIFY(ui.rb_Cadastro_Ativo->isChecked());
    QCOMPARE(st->PreviousProductName, QStringLiteral("Zzz produto ativo"));
    QCOMPARE(dm->ESTLOTE->recordCount(), 1);

    QVERIFY(products->locate({QStringLiteral("CODIGO")}, {QStringLiteral("007102")}));
    QVERIFY(ui.rb_Cadastro_Inativo->isChecked());
    QVERIFY(!st->ProductActive);
    QCOMPARE(st->PreviousProductName, QStringLiteral("Zzz produto inativo"));
    // The inactive product has no lots, so its total falls to 0 and the lots dataset follows it to
    // empty.
    QCOMPARE(products->value(QStringLiteral("QDEESTOQUE")).toDouble(), 0.0);
    QCOMPARE(dm->ESTLOTE->recordCount(), 0);
}

void tst_ProductRefresh::emptyListLeavesTheProductButtonsOff()
{
    // A product first, so the buttons start enabled.
    app->startup()->productList()->reload(ProductSelects::wholeList());
    // The whole list on the demo database leaves a product current, so the buttons start enabled.
    QVERIFY(ui.btn_Alterar->isEnabled());
    QVERIFY(!ui.BitBtn16->isHidden());

    // The code matches no row, so the refresh runs with no current product.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(QStringLiteral("no such code")));
    QVERIFY(products->isEmpty());
    QVERIFY(!ui.btn_Alterar->isEnabled());
    QVERIFY(!ui.BotApagarComp->isEnabled());
    QVERIFY(ui.BitBtn16->isHidden());
    // On an empty list the active option is the one left checked, and the remembered name is
    // cleared.
    QVERIFY(ui.rb_Cadastro_Ativo->isChecked());
    QVERIFY(st->PreviousProductName.isEmpty());
    QCOMPARE(app->messages.texts(), QStringList());
}

// QTEST_MAIN creates a full application object, which the widgets in the main window need.
QTEST_MAIN(tst_ProductRefresh)
#include "tst_productrefresh.moc"
