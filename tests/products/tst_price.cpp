// Price computation without a window, on fresh suite databases: the two
// formulas and what the working copy then holds, the cost bound, the markup
// worked back from a wanted price, and a cost or markup change carried to a
// price group.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "products/PriceRules.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/ProductSelects.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace products;

namespace {

// A name with an accent, used as the price group and repeated in the expected SQL text of
// groupChangeRefused.
const QString kGroupA = QStringLiteral("Genéricos A");

// Each Db builds its own data module on a fresh copy of the suite database in a temporary folder.
// The location is set before AttachWriteThrough is called.
struct Db {
    Db()
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("suite")));
        AttachWriteThrough(*dm, WriteThroughContext{});
    }

    // An empty priceGroup is written as NULL, so rows without a price group hold null GRUPOPRECO.
    // group defaults to REV.
    void addProduct(const QString& code, const QString& name, const QVariant& cost, const QVariant& divisor,
                    const QVariant& markup, const QString& priceGroup = QString(),
                    const QString& group = QStringLiteral("REV"))
    {
        dm->SQLConnection1->execute(
            QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, CUSTOUNITR, DIVISORUNID, MULTIPLICADOR, "
                           "GRUPOPRECO) values (?, ?, ?, ?, ?, ?, ?)"),
            {code, name, group, cost, divisor, markup, priceGroup.isEmpty() ? QVariant() : QVariant(priceGroup)});
    }

    // Loads the whole list into Componentes through a ProductList that lives only for this call,
    // and hands back that dataset.
    ClientDataset& openList()
    {
        ProductList(*dm).reload(ProductSelects::wholeList());
        return *dm->Componentes;
    }

    // A column as the database holds it, as text ("15.00000000").
    QString stored(const QString& column, const QString& code)
    {
        // Only the code is bound; column is pasted into the SQL text.
        const QVariant v = dm->SQLConnection1
                               ->select(QStringLiteral("select ") + column
                                            + QStringLiteral(" from COMPONEN where CODIGO = ?"),
                                        {code})
                               .rows.value(0)
                               .value(0);
        // A NULL column gives an empty string, so comparing with QString() checks the database
        // holds nothing there.
        return v.isValid() ? v.value<Decimal>().toString() : QString();
    }

    std::unique_ptr<TDM> dm;
};

// The same text form as Db::stored, read from the dataset's current record.
QString decimalText(const ClientDataset& ds, const QString& field)
{
    const QVariant v = ds.value(field);
    return v.isValid() ? v.value<Decimal>().toString() : QString();
}

}  // namespace

// messages is installed as the current message sink once and emptied before each test. cleanup
// puts back the C locale that salePrice changes.
class tst_Price : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Messages::setCurrent(&messages); }
    void init() { messages.clear(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void salePrice_data();
    void salePrice();
    void refusedPostLeavesTheRecomputationArmedOff();
    void costBound_data();
    void costBound();
    void wantedPrice_data();
    void wantedPrice();
    void groupChange_data();
    void groupChange();
    void groupChangeRefused();

private:
    ScriptedMessages messages;
};

// --- the two formulas ------------------------------------------------------

void tst_Price::salePrice_data()
{
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("divisor");
    QTest::addColumn<QVariant>("markup");
    QTest::addColumn<QString>("price");   // as the column holds it
    QTest::addColumn<QString>("shown");   // with a comma locale

    // price = cost / divisor × (1 + markup / 100): 10 / 4 = 2.5, and 2.5 × 1.5 = 3.75.
    QTest::newRow("10 / 1 + 50%") << QVariant(10) << QVariant(1) << QVariant(50) << "15.00000000" << "15,00";
    QTest::newRow("10 / 4 + 50%") << QVariant(10) << QVariant(4) << QVariant(50) << "3.75000000" << "3,75";
    // A divisor of 0, empty or below 1 counts as 1: 10 × 1.5 = 15.
    QTest::newRow("divisor 0") << QVariant(10) << QVariant(0) << QVariant(50) << "15.00000000" << "15,00";
    QTest::newRow("divisor empty") << QVariant(10) << QVariant() << QVariant(50) << "15.00000000" << "15,00";
    QTest::newRow("divisor below 1") << QVariant(10) << QVariant(0.5) << QVariant(50) << "15.00000000" << "15,00";
    QTest::newRow("markup 0") << QVariant(10) << QVariant(1) << QVariant(0) << "10.00000000" << "10,00";
    // A negative markup lowers the price: 10 × 0.9 = 9.
    QTest::newRow("markup -10") << QVariant(10) << QVariant(1) << QVariant(-10) << "9.00000000" << "9,00";
    // A double holds 3.9999 as 3.99989999...: rounded at the ninth place,
    // not cut, and never to fewer than 8 places.
    QTest::newRow("3 + 33.33%") << QVariant(3) << QVariant(1) << QVariant(33.33) << "3.99990000" << "4,00";
    // 1 / 3 kept to 8 places.
    QTest::newRow("a third") << QVariant(1) << QVariant(3) << QVariant(0) << "0.33333333" << "0,33";
    // Empty cost and markup count as zero, giving 0.
    QTest::newRow("nothing filled") << QVariant() << QVariant() << QVariant() << "0.00000000" << "0,00";
}

void tst_Price::salePrice()
{
    QFETCH(QVariant, cost);
    QFETCH(QVariant, divisor);
    QFETCH(QVariant, markup);
    QFETCH(QString, price);
    QFETCH(QString, shown);
    // With a Brazilian default locale, displayText shows a comma and two places.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Db db;
    db.addProduct(QStringLiteral("000001"), QStringLiteral("Dipirona"), cost, divisor, markup);
    ClientDataset& products = db.openList();
    ProductScreenState state;

    QVERIFY(ComputeSalePrice(products, state));

    QCOMPARE(decimalText(products, QStringLiteral("PRECOR")), price);
    // The US price and cost columns mirror PRECOR and CUSTOUNITR.
    QCOMPARE(decimalText(products, QStringLiteral("PRECOUS")), price);
    QCOMPARE(products.value(QStringLiteral("CUSTOUNITUS")), products.value(QStringLiteral("CUSTOUNITR")));
    QCOMPARE(products.displayText(QStringLiteral("PRECOR")), shown);
    // A successful computation turns on the recomputation on save.
    QVERIFY(state.RecalcPriceOnSave);
    // Posted to the working copy and back in edit state; nothing written.
    QCOMPARE(products.state(), ClientDataset::Edit);
    QVERIFY(products.hasPendingChanges());
    // The table's PRECOR stays NULL, as addProduct never set it.
    QCOMPARE(db.stored(QStringLiteral("PRECOR"), QStringLiteral("000001")), QString());
}

void tst_Price::refusedPostLeavesTheRecomputationArmedOff()
{
    Db db;
    db.addProduct(QStringLiteral("000001"), QStringLiteral("Dipirona"), 10, 1, 50);
    ClientDataset& products = db.openList();
    // A rule refusing the post, as a failing before-post would.
    QObject guard;
    QObject::connect(&products, &ClientDataset::beforePost, &guard,
                     [](ClientDataset&) { throw DatasetError(QStringLiteral("recusado")); });
    ProductScreenState state;
    // Set beforehand to show that a refused post turns it off.
    state.RecalcPriceOnSave = true;

    // It returns false, turns the flag off, leaves the dataset in Edit and shows no message.
    QVERIFY(!ComputeSalePrice(products, state));
    QVERIFY(!state.RecalcPriceOnSave);
    QCOMPARE(products.state(), ClientDataset::Edit);
    QCOMPARE(messages.texts(), QStringList());
}

// --- the cost bound --------------------------------------------------------

void tst_Price::costBound_data()
{
    QTest::addColumn<double>("cost");
    QTest::addColumn<bool>("accepted");
    // The bound lies between 0.00005 (refused) and 0.0001 (accepted); zero and negative costs are
    // refused.
    QTest::newRow("0.00005") << 0.00005 << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("-1") << -1.0 << false;
    QTest::newRow("0.0001") << 0.0001 << true;
    QTest::newRow("10") << 10.0 << true;
}

void tst_Price::costBound()
{
    QFETCH(double, cost);
    QFETCH(bool, accepted);
    QCOMPARE(CostAcceptable(cost), accepted);
}

// --- wanted price ----------------------------------------------------------

void tst_Price::wantedPrice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("divisor");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("markup");  // "" when refused
    QTest::addColumn<QString>("price");

    // markup = (price × divisor / cost − 1) × 100: 20 × 4 / 10 = 8, giving 700; a divisor of 0
    // counts as 1, giving 100.
    QTest::newRow("20 over 10") << "pt_BR" << QVariant(10) << QVariant(1) << "20" << "100.00000000"
                                << "20.00000000";
    QTest::newRow("20 over 10 / 4") << "pt_BR" << QVariant(10) << QVariant(4) << "20" << "700.00000000"
                                    << "20.00000000";
    QTest::newRow("divisor 0") << "pt_BR" << QVariant(10) << QVariant(0) << "20" << "100.00000000" << "20.00000000";
    // The locale passed to ApplyWantedPrice decides the separator: "12,5" under pt_BR and "12.5"
    // under en_US both give 12.5, then 12.5 / 10 = 1.25, a markup of 25.
    QTest::newRow("comma locale") << "pt_BR" << QVariant(10) << QVariant(1) << "12,5" << "25.00000000"
                                  << "12.50000000";
    QTest::newRow("point locale") << "en_US" << QVariant(10) << QVariant(1) << "12.5" << "25.00000000"
                                  << "12.50000000";
    // Unreadable or empty entries and a zero or missing cost are refused with
    // kInvalidWantedPriceMessage.
    QTest::newRow("abc") << "pt_BR" << QVariant(10) << QVariant(1) << "abc" << "" << "";
    QTest::newRow("empty") << "pt_BR" << QVariant(10) << QVariant(1) << "" << "" << "";
    QTest::newRow("cost 0") << "pt_BR" << QVariant(0) << QVariant(1) << "20" << "" << "";
    QTest::newRow("no cost") << "pt_BR" << QVariant() << QVariant(1) << "20" << "" << "";
}

void tst_Price::wantedPrice()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, cost);
    QFETCH(QVariant, divisor);
    QFETCH(QString, entry);
    QFETCH(QString, markup);
    QFETCH(QString, price);
    Db db;
    db.addProduct(QStringLiteral("000001"), QStringLiteral("Dipirona"), cost, divisor, 50);
    ClientDataset& products = db.openList();
    const QString markupBefore = decimalText(products, QStringLiteral("MULTIPLICADOR"));
    const QString priceBefore = decimalText(products, QStringLiteral("PRECOR"));

    const bool applied = ApplyWantedPrice(products, entry, messages, QLocale(locale));

    if (markup.isEmpty()) {
        QVERIFY(!applied);
        QCOMPARE(messages.texts(), QStringList{kInvalidWantedPriceMessage});
        QCOMPARE(decimalText(products, QStringLiteral("MULTIPLICADOR")), markupBefore);
        QCOMPARE(decimalText(products, QStringLiteral("PRECOR")), priceBefore);
        // A refusal leaves both markup and price as read before the call.
        return;
    }
    QVERIFY(applied);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(decimalText(products, QStringLiteral("MULTIPLICADOR")), markup);
    QCOMPARE(decimalText(products, QStringLiteral("PRECOR")), price);
    // Computing the price again from the markup gives the wanted price back.
    ProductScreenState state;
    // Computing again from the worked-back markup gives the same price back.
    QVERIFY(ComputeSalePrice(products, state));
    QCOMPARE(decimalText(products, QStringLiteral("PRECOR")), price);
}

// --- price group -----------------------------------------------------------

void tst_Price::groupChange_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("costOnEnter");  // the cost as it was when the field was entered
    QTest::addColumn<bool>("carried");

    // costOnEnter "12" equals the stored cost of 12, so nothing is recorded. An empty group stores
    // NULL GRUPOPRECO, so nothing is carried even though the cost differs.
    QTest::newRow("cost 10 to 12") << kGroupA << "10" << true;
    QTest::newRow("cost unchanged") << kGroupA << "12" << false;
    QTest::newRow("no price group") << "" << "10" << false;
    // A quote in the group name must not stop the update.
    QTest::newRow("group with an apostrophe") << "D'Or Linha" << "10" << true;
}

void tst_Price::groupChange()
{
    QFETCH(QString, group);
    QFETCH(QString, costOnEnter);
    QFETCH(bool, carried);
    Db db;
    // Cost 12, divisor 4, markup 50 give 12 / 4 × 1.5 = 4.5, the price the other members receive.
    db.addProduct(QStringLiteral("000001"), QStringLiteral("Dipirona"), 12, 4, 50, group);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"), 5, 1, 30, group);
    // Another product group, same price group: the update takes it too.
    db.addProduct(QStringLiteral("900001"), QStringLiteral("Dipirona base"), 7, 1, 20, group,
                  QStringLiteral("MP"));
    // A different price group; its cost must stay 1.
    db.addProduct(QStringLiteral("000003"), QStringLiteral("Outro grupo"), 1, 1, 1, QStringLiteral("Similares"));
    ClientDataset& products = db.openList();
    // Positions on 000001 before computing, since the list holds all four products.
    QVERIFY(products.locate({QStringLiteral("CODIGO")}, {QStringLiteral("000001")}));
    ProductScreenState state;
    QVERIFY(ComputeSalePrice(products, state));

    // Going by the rows, recorded depends only on the cost differing from costOnEnter. The
    // empty-group row records yet carries nothing.
    const bool recorded = RecordPriceGroupChange(products, CurrentText(products, QStringLiteral("CUSTOUNITR")),
                                                 costOnEnter, false, group, state.PriceChangeSnapshot);
    QCOMPARE(recorded, costOnEnter != QLatin1String("12"));
    const int changed = ApplyPriceGroupChange(*db.dm, state.PriceChangeSnapshot, messages);

    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(state.PriceChangeSnapshot.priceGroup, QString());
    // 3 counts the updated rows of the price group, 000001 itself among them.
    QCOMPARE(changed, carried ? 3 : 0);
    for (const QString code : {QStringLiteral("000002"), QStringLiteral("900001")}) {
        QCOMPARE(db.stored(QStringLiteral("PRECOR"), code), carried ? QStringLiteral("4.50000000") : QString());
        // Compared as numbers, because the stored text carries 8 places.
        QCOMPARE(db.stored(QStringLiteral("CUSTOUNITR"), code).toDouble() == 12, carried);
        QCOMPARE(db.stored(QStringLiteral("DIVISORUNID"), code).toDouble() == 4, carried);
        QCOMPARE(db.stored(QStringLiteral("MULTIPLICADOR"), code).toDouble() == 50, carried);
    }
    // The product in the other price group keeps its cost.
    QCOMPARE(db.stored(QStringLiteral("CUSTOUNITR"), QStringLiteral("000003")), QStringLiteral("1.00000000"));
}

void tst_Price::groupChangeRefused()
{
    Db db;
    db.addProduct(QStringLiteral("000001"), QStringLiteral("Dipirona"), 10, 1, 50, kGroupA);
    // The exception and the before-update trigger make any update on COMPONEN fail.
    db.dm->SQLConnection1->execute(QStringLiteral("create exception E_GRUPO 'grupo bloqueado'"));
    db.dm->SQLConnection1->execute(QStringLiteral(
        "create trigger T_GRUPO for COMPONEN before update as begin exception E_GRUPO; end"));
    PriceSnapshot snapshot;
    snapshot.priceGroup = kGroupA;
    snapshot.values[0] = 1;      // divisor
    snapshot.values[1] = 10;     // cost
    snapshot.values[2] = 33.33;  // markup
    snapshot.values[3] = 13.333; // price

    // A failed update gives 0 rows.
    QCOMPARE(ApplyPriceGroupChange(*db.dm, snapshot, messages), 0);

    // The message carries the full update text, with the snapshot values as given and the group
    // quoted. Its spacing must match exactly.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Erro 1. SQL: update COMPONEN set PrecoR          = 13.333, "
                                        "CustoUnitR      = 10, DIVISORUNID     = 1, MULTIPLICADOR   = 33.33 "
                                        "where GRUPOPRECO = 'Genéricos A'")});
    // Even after a failure the snapshot is emptied: no group and a zero cost.
    QCOMPARE(snapshot.priceGroup, QString());
    QCOMPARE(snapshot.values[1], 0.0);
}

// Runs without a window.
QTEST_GUILESS_MAIN(tst_Price)
#include "tst_price.moc"
