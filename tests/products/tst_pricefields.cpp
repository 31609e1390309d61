// The price fields on the real main window, logged in with the price right:
// the price computed and the focus moved on as each field is left, the cost
// bound, the wanted-price panel Panel6 with its keys, and the price-group
// change carried by " Salvar" but not after "Desfazer" or a divisor-only
// change.
#include "base/Messages.h"
#include "data/DM.h"
#include "products/PriceRules.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/SaveProduct.h"
#include "products/gui/PricePanelView.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {
// kCode and kOther are inserted by init with the same price group kGroup, so groupChangeOnSave can
// check whether a cost saved on kCode also reaches kOther.
const QString kCode = QStringLiteral("007001");
const QString kOther = QStringLiteral("007002");
const QString kGroup = QStringLiteral("Genéricos A");
}  // namespace

// Each slot runs on a fixture built by init and dropped by cleanup, so every test starts from a
// new login with both test products inserted again.
class tst_PriceFields : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { app.reset(); }

    void leavingEachField_data();
    void leavingEachField();
    void costBelowTheBound();
    void wantedPrice_data();
    void wantedPrice();
    void escClosesThePanel();
    void groupChangeOnSave_data();
    void groupChangeOnSave();

private:
    void edit(const QString& code = kCode);
    void type(DBEdit* field, const QString& text);
    double stored(const QString& column, const QString& code) const;

    // Owned here and reset in cleanup. ui, dm, st and panel are taken from it and are only usable
    // until that reset.
    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    PricePanelView* panel = nullptr;
};

// Logs in and checks the price right, which every test here needs for the price fields to be
// editable. It then inserts both products with cost 10, divisor 1, markup 50 and price 15, because
// 10 × (1 + 50/100) ÷ 1 = 15.
void tst_PriceFields::init()
{
    app = std::make_unique<AppFixture>();
    // When the login fails, the collected message texts become the failure text, so the reason
    // shows in the test log.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    QVERIFY(st->PriceEditingAllowed);
    panel = app->startup()->screens().price;
    for (const QString& code : {kCode, kOther})
        dm->SQLConnection1->execute(
            QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, UNID, CUSTOUNITR, DIVISORUNID, "
                           "MULTIPLICADOR, PRECOR, GRUPOPRECO) values (?, ?, 'REV', '7891234567890', 'un', 10, 1, 50, "
                           "15, ?)"),
            {code, QStringLiteral("Produto ") + code, kGroup});
}

// Narrows the product list to the one code, then presses Alterar. The enabled cost field DBEdit2
// shows that edit mode started.
void tst_PriceFields::edit(const QString& code)
{
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(code));
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    QVERIFY(ui.DBEdit2->isEnabled());
}

// Replaces a field's text as the user would, starting from the field.
void tst_PriceFields::type(DBEdit* field, const QString& text)
{
    // The focus is checked first because the computations under test run when the field is left,
    // and a field can only be left once it has been entered.
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    // Select-all plus Delete makes the typed text replace the old value instead of being appended.
    // An empty text leaves the field empty, which the "divisor empty" row relies on.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

double tst_PriceFields::stored(const QString& column, const QString& code) const
{
    // Reads through the application's connection, so it shows what the table holds rather than the
    // working copy being edited.
    return dm->SQLConnection1
        ->select(QStringLiteral("select ") + column + QStringLiteral(" from COMPONEN where CODIGO = ?"), {code})
        .rows.value(0).value(0).value<Decimal>().toDouble();
}

// Each row types into one field, presses Tab, and checks where the focus lands and what the price
// DBEdit8 and the divisor DBEdit17 show. The rows follow price = cost × (1 + markup/100) ÷ divisor
// from init's 10, 50 and 1: cost 20 gives 30.00, divisor 4 gives 15 ÷ 4 = 3.75, and markup −10
// gives 10 × 0.9 = 9.00.
void tst_PriceFields::leavingEachField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("priceShown");
    QTest::addColumn<QString>("divisorShown");

    QTest::newRow("cost 20") << "DBEdit2" << "20" << "DBEdit17" << "30.00" << "1";
    QTest::newRow("divisor 4") << "DBEdit17" << "4" << "DBEdit5" << "3.75" << "4";
    // A divisor of 0, or an empty one, is shown as 1, and the price is computed over 1, so it
    // stays 15.00.
    QTest::newRow("divisor 0 becomes 1") << "DBEdit17" << "0" << "DBEdit5" << "15.00" << "1";
    QTest::newRow("divisor empty becomes 1") << "DBEdit17" << "" << "DBEdit5" << "15.00" << "1";
    QTest::newRow("markup -10") << "DBEdit5" << "-10" << "dbedtDCB" << "9.00" << "1";
    // 10 × 1.3333 = 13.333, shown rounded to two places as 13.33.
    QTest::newRow("markup 33.33") << "DBEdit5" << "33.33" << "dbedtDCB" << "13.33" << "1";
    // Undone from the description, then edited again: the first price
    // field left still computes.
    QTest::newRow("cost after an undo") << "undo,DBEdit2" << "20" << "DBEdit17" << "30.00" << "1";
}

void tst_PriceFields::leavingEachField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, focusAfter);
    QFETCH(QString, priceShown);
    QFETCH(QString, divisorShown);
    edit();
    // The "undo," prefix cancels a first edit with Desfazer while the description has the focus,
    // then starts a new edit. This shows that a cancelled edit leaves the price computation
    // working.
    if (field.startsWith(QLatin1String("undo,"))) {
        field = field.mid(5);
        ui.DBEdit1->setFocus();
        QTest::mouseClick(ui.btn_Cancelar_Alt, Qt::LeftButton);
        edit();
    }
    // The field is found by object name, so the data rows can name the real widgets.
    auto* f = app->window()->findChild<DBEdit*>(field);
    QVERIFY(f);

    type(f, typed);
    QTest::keyClick(f, Qt::Key_Tab);

    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(ui.DBEdit8->text(), priceShown);
    QCOMPARE(ui.DBEdit17->text(), divisorShown);
    // The working copy holds it; the database not yet.
    QCOMPARE(stored(QStringLiteral("PRECOR"), kCode), 15.0);
}

// 0.00005 is below the lowest accepted cost, so the message appears, the focus goes back to the
// cost field and the price stays 15.00. QTRY_COMPARE waits because the focus may return only after
// the event loop runs.
void tst_PriceFields::costBelowTheBound()
{
    edit();
    type(ui.DBEdit2, QStringLiteral("0.00005"));
    QTest::keyClick(ui.DBEdit2, Qt::Key_Tab);

    QCOMPARE(app->messages.texts(), QStringList{products::kCostTooLowMessage});
    QTRY_COMPARE(QApplication::focusWidget(), ui.DBEdit2);
    QCOMPARE(ui.DBEdit8->text(), QStringLiteral("15.00"));

    // The bound itself is accepted.
    app->messages.clear();
    // 0.0001 itself passes, so the bound is inclusive.
    type(ui.DBEdit2, QStringLiteral("0.0001"));
    QTest::keyClick(ui.DBEdit2, Qt::Key_Tab);
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), ui.DBEdit17);
}

// The wanted price typed in Panel6 sets the markup so that the computed price comes out as typed.
// From cost 10, a price of 20 needs 10 × 2, a markup of 100. With divisor 4 it needs 20 × 4 = 80 =
// 10 × 8, a markup of 700. A text that is not a number gives the message and leaves markup 50 and
// price 15.
void tst_PriceFields::wantedPrice_data()
{
    QTest::addColumn<QString>("divisor");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("markupShown");
    QTest::addColumn<QString>("priceShown");

    QTest::newRow("20 over 10") << "1" << "20" << "" << "100.00" << "20.00";
    QTest::newRow("20 over 10 / 4") << "4" << "20" << "" << "700.00" << "20.00";
    QTest::newRow("abc") << "1" << "abc" << products::kInvalidWantedPriceMessage << "50.00" << "15.00";
}

void tst_PriceFields::wantedPrice()
{
    QFETCH(QString, divisor);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, markupShown);
    QFETCH(QString, priceShown);
    // The row's divisor is written before edit loads the product, and the price is reset to 15 so
    // that the panel always opens showing 15.
    dm->SQLConnection1->execute(QStringLiteral("update COMPONEN set DIVISORUNID = ?, PRECOR = 15 where CODIGO = ?"),
                                {divisor, kCode});
    edit();

    // A single click on the price opens the panel at a fixed place and gives its Edit2 the focus.
    QTest::mouseClick(ui.DBEdit8, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(387, 438, 373, 86));
    QCOMPARE(QApplication::focusWidget(), panel->Edit2);
    // The price as typed for editing: the click gave the field the focus.
    QCOMPARE(panel->Edit2->text(), QStringLiteral("15"));
    // Esc belongs to the panel now, not to "&Sair".
    QVERIFY(app->window()->escape().button() != ui.BotFecharComp);

    panel->Edit2->selectAll();
    QTest::keyClicks(panel->Edit2, entry);
    QTest::keyClick(panel->Edit2, Qt::Key_Return);

    // In every row, including the refused entry, Return hides the panel, sends the focus to the
    // bar code field, and gives Esc back to BotFecharComp.
    QCOMPARE(app->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QTRY_COMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QVERIFY(panel->isHidden());
    QCOMPARE(app->window()->escape().button(), ui.BotFecharComp);
    QCOMPARE(ui.DBEdit5->text(), markupShown);
    QCOMPARE(ui.DBEdit8->text(), priceShown);

    // Leaving the markup computes the price again: the wanted price stays.
    ui.DBEdit5->setFocus();
    // Recomputing gives the same price because the markup was derived to fit it: with divisor 4,
    // 10 × 8 ÷ 4 = 20.
    QTest::keyClick(ui.DBEdit5, Qt::Key_Tab);
    QCOMPARE(ui.DBEdit8->text(), priceShown);
}

// A double click opens the panel as well. Esc there drops the typed 99: the price stays 15.00, no
// message appears, and the focus goes to the bar code field.
void tst_PriceFields::escClosesThePanel()
{
    edit();
    QTest::mouseDClick(ui.DBEdit8, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QTest::keyClicks(panel->Edit2, QStringLiteral("99"));
    QTest::keyClick(panel->Edit2, Qt::Key_Escape);

    QVERIFY(panel->isHidden());
    QCOMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QCOMPARE(ui.DBEdit8->text(), QStringLiteral("15.00"));
    QCOMPARE(app->messages.texts(), QStringList());
    // The program is still there, editing.
    QVERIFY(app->window()->isVisible());
}

// otherCost is the cost kOther must hold after the save. It is 12 only when kCode's cost change
// was saved. It stays 10 when only the divisor changed, or when the cost change was undone and
// kOther was saved instead.
void tst_PriceFields::groupChangeOnSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("otherCost");
    QTest::newRow("cost changed and saved") << "cost" << 12.0;
    QTest::newRow("only the divisor changed") << "divisor" << 10.0;
    QTest::newRow("cost changed, undone, another saved") << "undo" << 10.0;
}

void tst_PriceFields::groupChangeOnSave()
{
    QFETCH(QString, how);
    QFETCH(double, otherCost);
    edit();
    if (how == QLatin1String("divisor")) {
        type(ui.DBEdit17, QStringLiteral("2"));
        QTest::keyClick(ui.DBEdit17, Qt::Key_Tab);
    } else {
        type(ui.DBEdit2, QStringLiteral("12"));
        QTest::keyClick(ui.DBEdit2, Qt::Key_Tab);
    }
    // Desfazer drops the cost typed on kCode. kOther is then changed only in DBEdit10 and saved,
    // so a cost carried over from the undone edit would show up on kOther.
    if (how == QLatin1String("undo")) {
        QTest::mouseClick(ui.btn_Cancelar_Alt, Qt::LeftButton);
        edit(kOther);
        type(ui.DBEdit10, QStringLiteral("999"));
    }
    QTest::mouseClick(ui.btn_Salvar, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    // The browse toolbar being visible again shows that the save ended edit mode.
    QVERIFY(ui.pnl_Cabecalho_Principal->isVisible());
    QCOMPARE(stored(QStringLiteral("CUSTOUNITR"), kOther), otherCost);
    // A divisor changed before the cost was ever entered is not carried.
    QCOMPARE(stored(QStringLiteral("DIVISORUNID"), kOther), 1.0);
    // kCode's own cost is 12 only in the row that saved it. In the undo row, the database still
    // holds 10.
    QCOMPARE(stored(QStringLiteral("CUSTOUNITR"), kCode), how == QLatin1String("cost") ? 12.0 : 10.0);
}

QTEST_MAIN(tst_PriceFields)
#include "tst_pricefields.moc"
