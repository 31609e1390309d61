// " Salvar" as an operation, on fresh suite databases, its questions
// answered by scripted boxes: the active-state questions, the four checks in
// their order, the description questions on all their paths, a failing
// propagation leaving every table and the product unchanged, the opening lot
// once, the save after keys typed in the product table, the price-group
// change and the list emptied when it held one product.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "products/NewProduct.h"
#include "products/PriceRules.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/ProductSelects.h"
#include "products/RenamePropagation.h"
#include "products/SaveProduct.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace products;

// Lets the two enums be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(products::SaveFocus)
Q_DECLARE_METATYPE(products::SaveEnd)

namespace {

// kNew is also the form the save is expected to turn a typed description into; see the "DIPIRONA
// SÓDICA" case in description.
const QString kOld = QStringLiteral("Dipirona");
const QString kNew = QStringLiteral("Dipirona sodica");
const QString kCode = QStringLiteral("000001");

// kRenameTables and kRenameColumns are parallel lists: the entries at the same index give one
// table and the column that holds the product name.
const QStringList kRenameTables = {"FORMULAS", "COMPFORM", "COMPEDID", "MOVEST",   "ESTLOTE", "COMPRAS", "CONDESP",
                                   "DCB",      "INCOMPAT", "ITENS",    "ITENSASS", "PERDAS",  "SINONIMO"};
const QStringList kRenameColumns = {"FORMULA",   "COMPONENTE", "COMPONENTE", "DESCRICAO", "DESCRICAO",
                                    "COMPONENTE", "SUBSTANCIA", "DESCRICAO",  "SUBSTANCIA", "DESCRICAO",
                                    "SUBSTANCIA", "COMPONENTE", "APELIDO"};

// Each test builds its own Db on a fresh copy of the suite database with write-through attached.
// RecalcPriceOnSave makes every save recompute the price from cost and markup. LoginCnpj matches
// the TABLAB row that openingLot inserts.
struct Db {
    Db()
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("suite")));
        AttachWriteThrough(*dm, WriteThroughContext{});
        state.RecalcPriceOnSave = true;
        state.LoginCnpj = QStringLiteral("12345678000199");
    }

    void execute(const QString& sql, const QVariantList& params = {}) { dm->SQLConnection1->execute(sql, params); }

    // A product that passes the four checks: price 15 from cost 10 + 50%.
    void addProduct(const QString& code, const QString& name, const QString& group = QStringLiteral("REV"),
                    const QString& priceGroup = QString())
    {
        // GRUPOPRECO is stored as null when no price group is given, so those products stay
        // outside any price-group change.
        execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, UNID, CUSTOUNITR, DIVISORUNID, "
                               "MULTIPLICADOR, PRECOR, GRUPOPRECO) values (?, ?, ?, '7891234567890', 'un', 10, 1, 50, "
                               "15, ?)"),
                {code, name, group, priceGroup.isEmpty() ? QVariant() : QVariant(priceGroup)});
    }

    // The list as the screen shows it once a product is current.
    ClientDataset& show(const ProductSelect& select = ProductSelects::wholeList(), const QString& code = kCode)
    {
        // Mirrors what the screen's refresh sets once a product is current: the remembered name,
        // the active flag (any group other than REVI), and Editing mode. The save reads all of
        // these.
        ProductList(*dm).reload(select);
        ClientDataset& products = *dm->Componentes;
        products.locate({QStringLiteral("CODIGO")}, {code});
        state.PreviousProductName = products.asString(QStringLiteral("COMPONENTE"));
        state.ProductActive = products.asString(QStringLiteral("GRUPO")) != QLatin1String("REVI");
        state.mode = ScreenMode::Editing;
        return products;
    }

    // Leaves the record in edit without posting it, as a typed field would.
    void set(const QString& field, const QVariant& v)
    {
        dm->Componentes->edit();
        dm->Componentes->setValue(field, v);
    }

    // The description field entered (the rename check armed) and left with a text.
    void typeDescription(const QString& text)
    {
        // Arming the check is what makes the save ask about the description; tests that must not
        // be asked clear the flag afterwards.
        state.RenameCheckArmed = true;
        set(QStringLiteral("COMPONENTE"), text);
    }

    // What the screen shows, read from the product's fields.
    SaveInputs inputs(bool inactiveChecked = false) const
    {
        // Texts are read from the current field values, and each test may override them. The fixed
        // day makes the opening lot's expiry predictable: openingLot expects ten years after it.
        const ClientDataset& p = *dm->Componentes;
        SaveInputs in;
        in.inactiveChecked = inactiveChecked;
        in.barCodeText = CurrentText(p, QStringLiteral("DCB"));
        in.descriptionText = CurrentText(p, QStringLiteral("COMPONENTE"));
        in.unitText = CurrentText(p, QStringLiteral("UNID"));
        in.today = QDate(2026, 3, 15);
        return in;
    }

    SaveOutcome save(const SaveInputs& in)
    {
        // A new ProductSave is built for each call. Its wait panel records every caption it is
        // given, and an empty caption marks the panel closing.
        ProductSave s(*dm, state, messages);
        s.waitPanel = [this](const QString& caption) { waitCaptions << caption; };
        return s.run(in);
    }
    SaveOutcome save(bool inactiveChecked = false) { return save(inputs(inactiveChecked)); }

    // Reads the committed row from the database, not the working copy, so pending changes do not
    // show here.
    QVariant stored(const QString& column, const QString& code = kCode)
    {
        return dm->SQLConnection1
            ->select(QStringLiteral("select ") + column + QStringLiteral(" from COMPONEN where CODIGO = ?"), {code})
            .rows.value(0)
            .value(0);
    }
    double storedNumber(const QString& column, const QString& code = kCode)
    {
        // Numeric columns come back as Decimal and are converted for comparison.
        return stored(column, code).value<Decimal>().toDouble();
    }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return dm->SQLConnection1->select(sql, params).rows.value(0).value(0).toInt();
    }

    // Puts one row holding the name into each of the thirteen tables. ESTLOTE needs its own column
    // list and is tied to kCode.
    void fillRenameTables(const QString& name)
    {
        for (int i = 0; i < kRenameTables.size(); ++i) {
            if (kRenameTables[i] == QLatin1String("ESTLOTE"))
                execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, CODIGO) "
                                       "values (?, 'L1', 'F', 'Almoxarifado', ?)"),
                        {name, kCode});
            else
                execute(QStringLiteral("insert into %1 (ID, %2) values (1, ?)").arg(kRenameTables[i], kRenameColumns[i]),
                        {name});
        }
    }
    // How many of the thirteen tables hold the name (a dropped one holds nothing).
    int tablesNaming(const QString& name, const QString& dropped = QString())
    {
        // Each table adds 0 or 1 (a bool compared above zero). The dropped table is skipped
        // because querying it would fail.
        int n = 0;
        for (int i = 0; i < kRenameTables.size(); ++i)
            if (kRenameTables[i] != dropped)
                n += count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(kRenameTables[i], kRenameColumns[i]),
                       {name}) > 0;
        return n;
    }

    std::unique_ptr<TDM> dm;
    ProductScreenState state;
    ScriptedMessages messages;
    QStringList waitCaptions;
};

}  // namespace

class tst_Save : public QObject {
    Q_OBJECT

private slots:
    // The checks fail in the order bar code, description, unit, price. Each row fixes the earlier
    // fields, so exactly the next check fails.
    void checks_data();
    void checks();
    void missingCodeDropsTheUnpostedChange();
    void activeState_data();
    void activeState();
    void description_data();
    void description();
    void failingPropagationWritesNothing();
    void refusedChangeIsShownAndKept();
    void openingLot_data();
    void openingLot();
    void tableKeysSkipTheFirstStepOnce();
    void priceGroupCarried_data();
    void priceGroupCarried();
    void listEmptiedWhenItHeldOneProduct_data();
    void listEmptiedWhenItHeldOneProduct();
};

// --- the four checks -------------------------------------------------------

void tst_Save::checks_data()
{
    QTest::addColumn<QString>("barCode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("message");
    QTest::addColumn<SaveFocus>("focus");

    // With everything empty, only the first check is reported: one box, with focus on the bar
    // code.
    QTest::newRow("all empty: the bar code only") << "" << "" << "" << QVariant() << kBarCodeRequired
                                                  << SaveFocus::BarCode;
    QTest::newRow("description") << "789" << "" << "" << QVariant() << kDescriptionRequired
                                 << SaveFocus::Description;
    // The price here is also 0, but the empty unit is reported first.
    QTest::newRow("unit") << "789" << "Dipirona" << "" << QVariant(0) << kUnitRequired << SaveFocus::Unit;
    // A null price, a zero price and a negative price all fail the same check, and focus goes to
    // the unit cost.
    QTest::newRow("no price") << "789" << "Dipirona" << "un" << QVariant() << kPriceRequired << SaveFocus::UnitCost;
    QTest::newRow("price 0") << "789" << "Dipirona" << "un" << QVariant(0) << kPriceRequired << SaveFocus::UnitCost;
    QTest::newRow("price -1") << "789" << "Dipirona" << "un" << QVariant(-1) << kPriceRequired
                              << SaveFocus::UnitCost;
}

void tst_Save::checks()
{
    QFETCH(QString, barCode);
    QFETCH(QString, description);
    QFETCH(QString, unit);
    QFETCH(QVariant, price);
    QFETCH(QString, message);
    QFETCH(SaveFocus, focus);
    Db db;
    db.addProduct(kCode, kOld);
    ClientDataset& products = db.show();
    // The cost change is posted so that the working copy has something pending; the check must
    // block it without writing.
    db.set(QStringLiteral("CUSTOUNITR"), 20);
    db.set(QStringLiteral("PRECOR"), price);
    products.post();
    // The texts come from SaveInputs, not from the fields, so the checks see what the screen shows
    // even though the record holds other values.
    SaveInputs in = db.inputs();
    in.barCodeText = barCode;
    in.descriptionText = description;
    in.unitText = unit;

    const SaveOutcome out = db.save(in);

    QCOMPARE(out.end, SaveEnd::CheckFailed);
    QCOMPARE(out.focus, focus);
    QCOMPARE(db.messages.boxes().size(), 1);
    QCOMPARE(db.messages.boxes().first().caption, kCheckCaption);
    QCOMPARE(db.messages.lastText(), message);
    // Nothing written; the change waits in the working copy.
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR")), 10.0);
    QVERIFY(products.hasPendingChanges());
}

void tst_Save::missingCodeDropsTheUnpostedChange()
{
    Db db;
    db.addProduct(kCode, kOld);
    ClientDataset& products = db.show();
    // A new record with no code. The save reports NoCode and drops the appended row, leaving
    // Browse state and only the loaded product.
    products.append();
    products.setValue(QStringLiteral("PRECOR"), 15);

    SaveInputs in = db.inputs();
    in.barCodeText = QStringLiteral("789");
    in.descriptionText = QStringLiteral("Novo");
    in.unitText = QStringLiteral("un");
    const SaveOutcome out = db.save(in);

    QCOMPARE(out.end, SaveEnd::NoCode);
    QCOMPARE(db.messages.texts(), QStringList{kNoCodeMessage});
    QCOMPARE(products.state(), ClientDataset::Browse);
    QCOMPARE(products.recordCount(), 1);
}

// --- active state ----------------------------------------------------------

void tst_Save::activeState_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("inactiveChecked");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("groupAfter");
    QTest::addColumn<bool>("activeChecked");

    // On an active product with the inactive option checked, the first question is the deactivate
    // question. Yes keeps the product active. No leads to a confirmation, and only a Yes there
    // stores REVI.
    const QStringList deactivate{kDeactivateQuestion};
    const QStringList deactivateBoth{kDeactivateQuestion, kDeactivateConfirm};
    QTest::newRow("deactivate: Yes keeps it active") << "REV" << true << QList<bool>{true} << deactivate
                                                     << kDeactivateCaption << "REV" << true;
    QTest::newRow("deactivate: No, Yes") << "REV" << true << QList<bool>{false, true} << deactivateBoth
                                         << kDeactivateCaption << "REVI" << false;
    QTest::newRow("deactivate: No, No") << "REV" << true << QList<bool>{false, false} << deactivateBoth
                                        << kDeactivateCaption << "REV" << true;
    // An inactive product with the active option left unchecked gets one question; Yes stores REV
    // and No keeps REVI.
    QTest::newRow("activate: Yes") << "REVI" << false << QList<bool>{true} << QStringList{kActivateQuestion}
                                   << kActivateCaption << "REV" << true;
    QTest::newRow("activate: No") << "REVI" << false << QList<bool>{false} << QStringList{kActivateQuestion}
                                  << kActivateCaption << "REVI" << false;
    // When the checked option agrees with the stored group, nothing is asked and the group is
    // saved unchanged.
    QTest::newRow("unchanged") << "REV" << false << QList<bool>{} << QStringList{} << "" << "REV" << true;
}

void tst_Save::activeState()
{
    QFETCH(QString, group);
    QFETCH(bool, inactiveChecked);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QString, caption);
    QFETCH(QString, groupAfter);
    QFETCH(bool, activeChecked);
    Db db;
    db.addProduct(kCode, kOld, group);
    // A second product is added so the list does not hold just the product being saved.
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    db.show();
    for (bool a : answers)
        db.messages.answerNext(a);

    const SaveOutcome out = db.save(inactiveChecked);

    QCOMPARE(db.messages.texts(), questions);
    QCOMPARE(db.messages.unexpectedQuestions(), 0);
    for (const auto& box : db.messages.boxes())
        QCOMPARE(box.caption, caption);
    QCOMPARE(out.end, SaveEnd::Saved);
    QCOMPARE(out.activeChecked, activeChecked);
    QCOMPARE(db.stored(QStringLiteral("GRUPO")).toString(), groupAfter);
    QCOMPARE(db.state.ProductActive, groupAfter == QLatin1String("REV"));

    // Saved again as the screen now shows it: nothing more is asked.
    db.messages.clear();
    // The next save passes the option the outcome says is now checked, so the state agrees with
    // the group and no question comes up.
    QCOMPARE(db.save(!out.activeChecked).end, SaveEnd::Saved);
    QCOMPARE(db.messages.texts(), QStringList());
    QCOMPARE(db.stored(QStringLiteral("GRUPO")).toString(), groupAfter);
}

// --- description change ----------------------------------------------------

void tst_Save::description_data()
{
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("productName");  // stored afterwards
    QTest::addColumn<int>("tablesRenamed");

    // The expected texts are built with the same helpers the save uses, with the old and new names
    // filled in.
    const QString same = SameProductQuestion(kOld, kNew);
    const QString propagate = PropagateQuestion(kOld, kNew);
    const QString keep = KeepOldNamesQuestion(kOld);
    // Answering No to the same-product question keeps the old name everywhere and shows the
    // refusal. The other changes are still saved.
    QTest::newRow("not the same product") << true << QList<bool>{false}
                                          << QStringList{same, RenameRefusedMessage(kOld, kNew)} << kOld << 0;
    QTest::newRow("Yes, Yes") << true << QList<bool>{true, true} << QStringList{same, propagate} << kNew << 13;
    // No to propagating and then Yes to keeping the old names renames only the product.
    QTest::newRow("Yes, No, Yes: here only") << true << QList<bool>{true, false, true}
                                             << QStringList{same, propagate, keep, kRenameHereOnly} << kNew << 0;
    // No to propagating and then No to keeping the old names renames all thirteen tables as well.
    QTest::newRow("Yes, No, No: everywhere") << true << QList<bool>{true, false, false}
                                             << QStringList{same, propagate, keep, kRenameEverywhere} << kNew << 13;
    // The description field was not entered again since the last question.
    QTest::newRow("not armed") << false << QList<bool>{} << QStringList{} << kNew << 0;
}

void tst_Save::description()
{
    QFETCH(bool, armed);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, productName);
    QFETCH(int, tablesRenamed);
    Db db;
    db.addProduct(kCode, kOld);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    db.fillRenameTables(kOld);
    db.show();
    // Typed as the user typed it; the save normalises it.
    db.typeDescription(QStringLiteral("DIPIRONA SÓDICA"));
    // Overrides the arming done by typeDescription for the "not armed" row.
    db.state.RenameCheckArmed = armed;
    // With the 50% markup, cost 20 gives the price of 30 checked below.
    db.set(QStringLiteral("CUSTOUNITR"), 20);
    for (bool a : answers)
        db.messages.answerNext(a);

    const SaveOutcome out = db.save();

    QCOMPARE(db.messages.texts(), boxes);
    QCOMPARE(db.messages.unexpectedQuestions(), 0);
    QCOMPARE(out.end, SaveEnd::Saved);
    // renamed is true only on the paths that updated all thirteen tables.
    QCOMPARE(out.renamed, tablesRenamed == 13);
    QCOMPARE(db.stored(QStringLiteral("COMPONENTE")).toString(), productName);
    QCOMPARE(db.tablesNaming(kNew), tablesRenamed);
    QCOMPARE(db.tablesNaming(kOld), 13 - tablesRenamed);
    // The other changes are saved whatever became of the description.
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR")), 20.0);
    QCOMPARE(db.storedNumber(QStringLiteral("PRECOR")), 30.0);
    QVERIFY(!db.state.RenameCheckArmed);
    if (tablesRenamed) {
        // The panel opens with kWaitCaption, shows each step's caption in step order, then closes
        // with an empty caption.
        QStringList expected{kWaitCaption};
        for (const RenameStep& s : RenameSteps())
            expected << s.caption;
        expected << QString();
        QCOMPARE(db.waitCaptions, expected);
    } else {
        QCOMPARE(db.waitCaptions, QStringList());
    }

    // Saved again without entering the description field: no question.
    db.messages.clear();
    // The save disarmed the check, so a save that does not touch the description field asks
    // nothing.
    QCOMPARE(db.save().end, SaveEnd::Saved);
    QCOMPARE(db.messages.texts(), QStringList());
}

void tst_Save::failingPropagationWritesNothing()
{
    Db db;
    db.addProduct(kCode, kOld);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    db.fillRenameTables(kOld);
    // SINONIMO is the last of the thirteen steps, so the failure comes after twelve tables were
    // updated in the transaction and shows whether they were rolled back.
    db.execute(QStringLiteral("drop table SINONIMO"));
    ClientDataset& products = db.show();
    db.typeDescription(kNew);
    db.set(QStringLiteral("CUSTOUNITR"), 20);
    db.messages.answerNext(true);
    db.messages.answerNext(true);

    const SaveOutcome out = db.save();

    QCOMPARE(out.end, SaveEnd::WriteFailed);
    // Two answered questions and then the error box that reports the failing table.
    QCOMPARE(db.messages.boxes().size(), 3);
    QCOMPARE(db.messages.boxes().last().kind, Messages::Kind::Error);
    QVERIFY2(db.messages.lastText().contains(QLatin1String("SINONIMO"), Qt::CaseInsensitive),
             qPrintable(db.messages.lastText()));
    // Not one of the twelve tables renamed, nor the product.
    QCOMPARE(db.tablesNaming(kOld, QStringLiteral("SINONIMO")), 12);
    QCOMPARE(db.stored(QStringLiteral("COMPONENTE")).toString(), kOld);
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR")), 10.0);
    // The wait panel went away; the changes wait for the next save, which
    // asks about the description again.
    QCOMPARE(db.waitCaptions.last(), QString());
    QVERIFY(products.hasPendingChanges());
    QCOMPARE(products.asString(QStringLiteral("COMPONENTE")), kNew);
    // The check stays armed, so the pending rename is asked about again on the next save.
    QVERIFY(db.state.RenameCheckArmed);
}

void tst_Save::refusedChangeIsShownAndKept()
{
    Db db;
    db.addProduct(kCode, kOld);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    ClientDataset& products = db.show();
    db.set(QStringLiteral("CUSTOUNITR"), 20);
    // Deleted on another workstation meanwhile.
    db.execute(QStringLiteral("delete from COMPONEN where CODIGO = ?"), {kCode});

    const SaveOutcome out = db.save();

    QCOMPARE(out.end, SaveEnd::WriteFailed);
    QCOMPARE(db.messages.boxes().size(), 1);
    QCOMPARE(db.messages.boxes().first().kind, Messages::Kind::Error);
    QCOMPARE(db.messages.lastText(), QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    QVERIFY(products.hasPendingChanges());
    // The working copy still holds both rows and the pending change.
    QCOMPARE(products.recordCount(), 2);
}

// --- opening lot -----------------------------------------------------------

void tst_Save::openingLot_data()
{
    QTest::addColumn<QString>("sellWithoutLot");
    QTest::addColumn<int>("lots");
    // The setting is compared without regard to case; any other value creates no lot.
    QTest::newRow("sim") << "sim" << 1;
    QTest::newRow("SIM") << "SIM" << 1;
    QTest::newRow("nao") << "nao" << 0;
}

void tst_Save::openingLot()
{
    QFETCH(QString, sellWithoutLot);
    QFETCH(int, lots);
    Db db;
    db.addProduct(kCode, kOld);
    // The lot's place is expected to come from this row, whose LOJA equals the LoginCnpj set in
    // Db.
    db.execute(QStringLiteral("insert into TABLAB (LABORATORIO, LOJA) values ('Loja Centro', '12345678000199')"));
    db.state.settings.sellWithoutValidLot = sellWithoutLot;
    // Appends a new product row to the working copy and returns its code.
    const NewProductOutcome created = StartNewProduct(*db.dm, db.messages);
    QVERIFY(created.created);
    // Marks the next save as the first save of a new product. With no previous name, there is no
    // description to ask about.
    db.state.NewProductPending = true;
    db.state.PreviousProductName.clear();
    db.set(QStringLiteral("COMPONENTE"), QStringLiteral("Agua oxigenada"));
    db.set(QStringLiteral("DCB"), QStringLiteral("7890000000001"));
    db.set(QStringLiteral("CUSTOUNITR"), 4);
    // Leaving the cost computed the price (the check comes before the save's own).
    QVERIFY(ComputeSalePrice(*db.dm->Componentes, db.state));

    const SaveOutcome first = db.save();
    QCOMPARE(first.end, SaveEnd::Saved);
    // The new product was the list's only row.
    QVERIFY(first.listEmptied);
    QCOMPARE(db.messages.texts(), QStringList());
    const QString lotCount = QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?");
    QCOMPARE(db.count(lotCount, {created.code}), lots);
    // No default markup in this data module: the price is the cost.
    QCOMPARE(db.storedNumber(QStringLiteral("PRECOR"), created.code), 4.0);
    if (lots) {
        const fb::Row lot = db.dm->SQLConnection1
                                ->select(QStringLiteral("select LOTE, LABORATORIO, SALDOCORRENTE, VALIDADE from "
                                                        "ESTLOTE where CODIGO = ?"),
                                         {created.code})
                                .rows.value(0);
        QCOMPARE(lot.value(0).toString(), QStringLiteral("-"));
        QCOMPARE(lot.value(1).toString(), QStringLiteral("Loja Centro"));
        // The opening lot holds a balance of 1000000, lot "-", and an expiry ten years after
        // SaveInputs::today.
        QCOMPARE(lot.value(2).value<Decimal>().toDouble(), 1000000.0);
        QCOMPARE(lot.value(3).toDate(), QDate(2036, 3, 15));
    }

    // The same product saved again later: no second lot.
    db.show(ProductSelects::wholeList(), created.code);
    db.set(QStringLiteral("CUSTOUNITR"), 5);
    QCOMPARE(db.save().end, SaveEnd::Saved);
    QCOMPARE(db.count(lotCount, {created.code}), lots);
}

// --- keys typed in the product table --------------------------------------

void tst_Save::tableKeysSkipTheFirstStepOnce()
{
    Db db;
    db.addProduct(kCode, kOld);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    db.show();
    // Disarmed, so the uppercase description is normalised without any question.
    db.state.RenameCheckArmed = false;
    db.set(QStringLiteral("CUSTOUNITR"), 20);
    db.set(QStringLiteral("COMPONENTE"), QStringLiteral("DIPIRONA"));
    // The mark makes the next save skip the price recomputation once and then clear itself.
    db.state.TableKeyMark = true;

    QCOMPARE(db.save().end, SaveEnd::Saved);
    // No recomputation; the description is still normalised.
    QCOMPARE(db.storedNumber(QStringLiteral("PRECOR")), 15.0);
    QCOMPARE(db.stored(QStringLiteral("COMPONENTE")).toString(), kOld);
    QVERIFY(!db.state.TableKeyMark);

    // Once only: the next save computes again.
    db.set(QStringLiteral("CUSTOUNITR"), 30);
    QCOMPARE(db.save().end, SaveEnd::Saved);
    // The mark is gone, so the price is recomputed: cost 30 times 1.5 gives 45.
    QCOMPARE(db.storedNumber(QStringLiteral("PRECOR")), 45.0);
}

// --- price group -----------------------------------------------------------

void tst_Save::priceGroupCarried_data()
{
    QTest::addColumn<bool>("recorded");  // a cost change was recorded (not undone)
    QTest::newRow("cost changed") << true;
    QTest::newRow("nothing recorded") << false;
}

void tst_Save::priceGroupCarried()
{
    QFETCH(bool, recorded);
    const QString group = QStringLiteral("Genéricos A");
    Db db;
    db.addProduct(kCode, kOld, QStringLiteral("REV"), group);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"), QStringLiteral("REV"), group);
    ClientDataset& products = db.show();
    db.set(QStringLiteral("CUSTOUNITR"), 12);
    // Recomputes this product's price from cost 12: 12 × 1.5 = 18.
    QVERIFY(ComputeSalePrice(products, db.state));
    if (recorded)
        RecordPriceGroupChange(products, QStringLiteral("12"), QStringLiteral("10"), false, group,
                               db.state.PriceChangeSnapshot);

    QCOMPARE(db.save().end, SaveEnd::Saved);
    QCOMPARE(db.messages.texts(), QStringList());
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR")), 12.0);
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR"), QStringLiteral("000002")), recorded ? 12.0 : 10.0);
    QCOMPARE(db.storedNumber(QStringLiteral("PRECOR"), QStringLiteral("000002")), recorded ? 18.0 : 15.0);
    // The save clears the snapshot's group, so the change is not carried again by a later save.
    QCOMPARE(db.state.PriceChangeSnapshot.priceGroup, QString());
}

// --- the list afterwards ---------------------------------------------------

void tst_Save::listEmptiedWhenItHeldOneProduct_data()
{
    QTest::addColumn<bool>("oneProduct");
    QTest::newRow("one product shown") << true;
    QTest::newRow("whole list") << false;
}

void tst_Save::listEmptiedWhenItHeldOneProduct()
{
    QFETCH(bool, oneProduct);
    Db db;
    db.addProduct(kCode, kOld);
    db.addProduct(QStringLiteral("000002"), QStringLiteral("Paracetamol"));
    // The one-code select lists only kCode; the whole list holds both products.
    ClientDataset& products =
        db.show(oneProduct ? ProductSelects::oneCodeOrdered(kCode) : ProductSelects::wholeList());
    db.set(QStringLiteral("CUSTOUNITR"), 20);

    const SaveOutcome out = db.save();

    QCOMPARE(out.end, SaveEnd::Saved);
    QCOMPARE(out.listEmptied, oneProduct);
    // A list that held one product is emptied after the save. The whole list keeps both rows, with
    // kCode still current.
    QCOMPARE(products.recordCount(), oneProduct ? 0 : 2);
    if (!oneProduct)
        QCOMPARE(products.asString(QStringLiteral("CODIGO")), kCode);
    QCOMPARE(db.storedNumber(QStringLiteral("CUSTOUNITR")), 20.0);
}

// Runs without a widget application, since these tests use only datasets and scripted message
// boxes.
QTEST_GUILESS_MAIN(tst_Save)
#include "tst_save.moc"
