// Deleting a product without a window, on fresh suite databases: the day's
// password, the two confirmations and what each answer leaves in the
// database, the deactivation of a product that has been sold, and a refused
// deletion that must leave the product's lots in place.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "data/WriteThrough.h"
#include "products/DeleteProduct.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/ProductSelects.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

using namespace products;

namespace {

// Db inserts both products; most tests act on kProduct and check that kOther is untouched.
const QString kProduct = QStringLiteral("000010");
const QString kOther = QStringLiteral("000011");
const QString kName = QStringLiteral("Paracetamol 750 mg 20 comprimidos");
// Built from kName, so the first question must quote the product's description exactly.
const QString kFirstQuestion =
    QStringLiteral("Processo irreversível. Tem certeza que deseja excluir o cadastro \"") + kName + QStringLiteral("\"?");
// This second box deletes on No: in confirmations, Yes then No deletes and Yes then Yes keeps the
// product.
const QString kSecondQuestion = QStringLiteral("Clique em \"NÃO\" para excluir o cadastro.");

// A data module on a fresh empty suite database holding two products with
// two lots each, the product list's after-scroll attached as the program
// attaches it (its stock-total post leaves a change pending, as on screen).
struct Db {
    Db()
    {
        // Each Db gets its own data module on a fresh copy of the suite database, so tests never
        // share rows.
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("suite")));
        AttachWriteThrough(*dm, {});
        // The data module is the connection's context object, so the handler is dropped together
        // with it.
        QObject::connect(dm->Componentes, &ClientDataset::afterScroll, dm.get(),
                         [d = dm.get()](ClientDataset&) { ComponentesAfterScrollData(*d, QString(), QString()); });
        // Inserted here so every test starts with exactly two products of two lots each.
        addProduct(kProduct, kName);
        addProduct(kOther, QStringLiteral("Dipirona 500 mg"));
    }

    void sql(const QString& statement, const QVariantList& params = {})
    {
        dm->SQLConnection1->execute(statement, params);
    }

    void addProduct(const QString& code, const QString& name)
    {
        sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values (?, ?, 'REV')"), {code, name});
        // Each product gets lots L1 and L2 with a current balance of 10, so lots() reads 2 until a
        // deletion removes them.
        for (const QString& lot : {QStringLiteral("L1"), QStringLiteral("L2")})
            sql(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, LABORATORIO) "
                               "values (?, ?, 'Forn', ?, 10, 'Almoxarifado')"),
                {name, lot, code});
    }

    void addSaleItems(const QString& code, int count)
    {
        // IDs come from nextItem, so repeated calls on one Db never reuse an ID: a first call with
        // count 3 inserts IDs 1, 2 and 3.
        for (int i = 0; i < count; ++i)
            sql(QStringLiteral("insert into itens (ID, CODPROD, DESCRICAO) values (?, ?, 'x')"),
                {nextItem++, code});
    }

    // A temporary ProductList reloads the data module's product list with the given select.
    void openList(const ProductSelect& select) { ProductList(*dm).reload(select); }

    // What the database holds, read through a connection of its own.
    QVariant stored(const QString& sqlText, const QVariantList& params = {}) const
    {
        // Rows written but not committed on SQLConnection1 are not visible here, so the counts
        // check what was committed.
        Connection second(QStringLiteral("second"));
        second.setLocation(dm->SQLConnection1->location());
        second.setParams(dm->SQLConnection1->params());
        // value(0) yields an invalid QVariant when no row comes back, which toInt turns into 0.
        return second.select(sqlText, params).rows.value(0).value(0);
    }
    int products(const QString& code) const
    {
        return stored(QStringLiteral("select count(*) from COMPONEN where CODIGO = ?"), {code}).toInt();
    }
    int lots(const QString& code) const
    {
        return stored(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), {code}).toInt();
    }

    std::unique_ptr<TDM> dm;
    // Next ID for the itens table; starts at 1 on each new Db.
    int nextItem = 1;
};

}  // namespace

class tst_Delete : public QObject {
    Q_OBJECT

private slots:
    // Clears scripted answers and captured boxes so each row starts with none.
    void init() { messages.clear(); }

    void password_data();
    void password();
    void passwordIsTheDaysNumberPlusAFixedOffset();

    void confirmations_data();
    void confirmations();
    void wrongPasswordChangesNothing_data();
    void wrongPasswordChangesNothing();
    void soldProductIsDeactivated();
    void refusedDeletionKeepsTheLots();
    void deletingTheOnlyProductOfAFilteredList();

private:
    // Enter with today's password while "&Excluir" waits for it.
    DeleteOutcome answer(Db& db, ProductScreenState& state, const QString& typed = QString());

    // Handed to AnswerDeletePassword; it supplies the queued Yes and No answers and records every
    // box shown.
    ScriptedMessages messages;
};

DeleteOutcome tst_Delete::answer(Db& db, ProductScreenState& state, const QString& typed)
{
    const QDate today = QDate::currentDate();
    // Set as if the delete action were waiting for the password; the tests check that answering
    // clears it.
    state.DeletePasswordPending = true;
    // A null typed text, the default, stands for today's correct password; any other text, such as
    // "senha", is passed as it is.
    return AnswerDeletePassword(*db.dm, state, typed.isNull() ? QString::number(DeletePasswordOfDay(today)) : typed,
                                today, messages);
}

// --- the day's password ------------------------------------------------------

void tst_Delete::password_data()
{
    QTest::addColumn<QDate>("passwordDay");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("accepted");

    // A fixed day so the expected results do not depend on when the tests run.
    const QDate day(2026, 12, 13);
    QTest::newRow("the same day") << day << "" << day << true;
    // Accepted in another year: the password depends on day and month only.
    QTest::newRow("the same day, another year") << day << "" << day.addYears(-3) << true;
    QTest::newRow("the next day") << day << "" << day.addDays(1) << false;
    QTest::newRow("the day before") << day << "" << day.addDays(-1) << false;
    // The 13th of the previous month has a different password from the 13th of December.
    QTest::newRow("the same day of the next month") << day.addMonths(-1) << "" << day << false;
    QTest::newRow("with a letter") << day << "a" << day << false;
    // An invalid date gives no number, so the typed text is the suffix alone.
    QTest::newRow("only letters") << QDate() << "abc" << day << false;
    QTest::newRow("empty") << QDate() << "" << day << false;
}

void tst_Delete::password()
{
    QFETCH(QDate, passwordDay);
    QFETCH(QString, suffix);
    QFETCH(QDate, today);
    QFETCH(bool, accepted);
    // For example, "with a letter" types the 13 December password followed by "a".
    const QString typed = (passwordDay.isValid() ? QString::number(DeletePasswordOfDay(passwordDay)) : QString()) + suffix;
    QCOMPARE(IsDeletePassword(typed, today), accepted);
}

void tst_Delete::passwordIsTheDaysNumberPlusAFixedOffset()
{
    // Day and month as the number ddmm: 13 December is 1312, 1 January 101.
    QCOMPARE(DeletePasswordOfDay(QDate(2026, 12, 13)) - DeletePasswordOfDay(QDate(2025, 1, 1)), 1312 - 101);
    // Subtracting two passwords cancels the offset and leaves the ddmm difference, here 3101 - 112
    // = 2989.
    QCOMPARE(DeletePasswordOfDay(QDate(2026, 1, 31)) - DeletePasswordOfDay(QDate(2026, 12, 1)), 3101 - 112);
    // A four-digit offset: no day's password is the number ddmm itself.
    const int offset = DeletePasswordOfDay(QDate(2026, 1, 1)) - 101;
    QVERIFY(offset >= 1000 && offset <= 9999);
}

// --- deleting ------------------------------------------------------------------

void tst_Delete::confirmations_data()
{
    QTest::addColumn<QList<bool>>("answers");   // Yes is true
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes, then No") << QList<bool>{true, false} << QStringList{kFirstQuestion, kSecondQuestion} << true;
    QTest::newRow("Yes, then Yes") << QList<bool>{true, true} << QStringList{kFirstQuestion, kSecondQuestion} << false;
    QTest::newRow("No") << QList<bool>{false} << QStringList{kFirstQuestion} << false;
}

void tst_Delete::confirmations()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, deleted);

    Db db;
    db.openList(ProductSelects::wholeList());
    // The deletion acts on the current record, so the product to delete is made current first.
    QVERIFY(db.dm->Componentes->locate({QStringLiteral("CODIGO")}, {kProduct}));
    // Answers are queued in the order the questions are asked.
    for (bool a : answers)
        messages.answerNext(a);
    ProductScreenState state;
    const DeleteOutcome out = answer(db, state);

    QCOMPARE(messages.texts(), questions);
    for (const ScriptedMessages::Box& box : messages.boxes())
        QCOMPARE(box.caption, QStringLiteral("Exclusão"));
    QCOMPARE(messages.unexpectedQuestions(), 0);
    QCOMPARE(out.answer, deleted ? DeleteAnswer::Deleted : DeleteAnswer::Declined);
    // The pending flag is cleared whichever way the questions are answered.
    QCOMPARE(state.DeletePasswordPending, false);
    QCOMPARE(db.products(kProduct), deleted ? 0 : 1);
    // The product's lots go with it when deleted and are all kept otherwise.
    QCOMPARE(db.lots(kProduct), deleted ? 0 : 2);
    // The other product and its lots are not touched.
    QCOMPARE(db.products(kOther), 1);
    QCOMPARE(db.lots(kOther), 2);
    // The list shows what the database holds.
    ClientDataset& list = *db.dm->Componentes;
    QCOMPARE(list.recordCount(), deleted ? 1 : 2);
    // After a deletion the reloaded list holds only kOther, which becomes current.
    QCOMPARE(list.asString(QStringLiteral("CODIGO")), deleted ? kOther : kProduct);
}

void tst_Delete::wrongPasswordChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    // Tomorrow's password, computed when the data rows are built.
    QTest::newRow("tomorrow's password") << QString::number(DeletePasswordOfDay(QDate::currentDate().addDays(1)));
    QTest::newRow("letters") << "senha";
}

void tst_Delete::wrongPasswordChangesNothing()
{
    QFETCH(QString, typed);
    Db db;
    db.openList(ProductSelects::oneCodeOrdered(kProduct));
    ProductScreenState state;
    const DeleteOutcome out = answer(db, state, typed);
    QCOMPARE(out.answer, DeleteAnswer::WrongPassword);
    // A wrong password shows exactly one message and asks no questions.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Senha incorreta")});
    QCOMPARE(state.DeletePasswordPending, false);
    QCOMPARE(db.products(kProduct), 1);
    QCOMPARE(db.lots(kProduct), 2);
}

void tst_Delete::soldProductIsDeactivated()
{
    Db db;
    // Three sale items refer to kProduct, which blocks its deletion.
    db.addSaleItems(kProduct, 3);
    db.openList(ProductSelects::oneCodeOrdered(kProduct));
    ProductScreenState state;
    const DeleteOutcome out = answer(db, state);

    QCOMPARE(out.answer, DeleteAnswer::Deactivated);
    // The count of sale items found is returned and also shown in the first warning.
    QCOMPARE(out.saleItems, 3);
    QCOMPARE(messages.boxes().size(), 2);
    QCOMPARE(messages.boxes()[0].kind, Messages::Kind::Warning);
    QCOMPARE(messages.boxes()[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(messages.boxes()[0].text, QStringLiteral("Foram encontrados 3 registro(s). O cadastro não pode ser excluído."));
    QCOMPARE(messages.boxes()[1].kind, Messages::Kind::Warning);
    QCOMPARE(messages.boxes()[1].caption, QStringLiteral("Atenção"));
    QCOMPARE(messages.boxes()[1].text, QStringLiteral("O cadastro foi desativado."));
    QCOMPARE(state.ProductActive, false);
    // Deactivation moves the product from group REV to REVI and keeps its lots.
    QCOMPARE(db.stored(QStringLiteral("select GRUPO from COMPONEN where CODIGO = ?"), {kProduct}).toString(),
             QStringLiteral("REVI"));
    QCOMPARE(db.lots(kProduct), 2);
    // No change may stay pending on the list after deactivation, even though its after-scroll
    // handler posts one.
    QVERIFY(!db.dm->Componentes->hasPendingChanges());
}

void tst_Delete::refusedDeletionKeepsTheLots()
{
    Db db;
    // The database refuses the product's own deletion, after the lots have
    // been deleted in the same transaction.
    db.sql(QStringLiteral("create exception E_KEEP 'Produto protegido'"));
    db.sql(QStringLiteral("create trigger KEEP_PRODUCT for COMPONEN before delete as begin "
                          "exception E_KEEP; end"));
    db.openList(ProductSelects::wholeList());
    QVERIFY(db.dm->Componentes->locate({QStringLiteral("CODIGO")}, {kOther}));
    // Yes then No, the answers that go on to delete.
    messages.answerNext(true);
    messages.answerNext(false);
    ProductScreenState state;
    // The database error must leave AnswerDeletePassword; QFAIL catches a normal return.
    try {
        answer(db, state);
        QFAIL("the refused deletion was not reported");
    } catch (const fb::Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("Produto protegido")), qPrintable(e.message()));
    }
    QCOMPARE(db.products(kOther), 1);
    // Both lots remain: their deletion was undone together with the refused product deletion.
    QCOMPARE(db.lots(kOther), 2);
    // The list stands on the product again, with nothing left pending.
    ClientDataset& list = *db.dm->Componentes;
    QCOMPARE(list.recordCount(), 2);
    QCOMPARE(list.asString(QStringLiteral("CODIGO")), kOther);
    // No DELETE is left in the dataset's generated update SQL.
    QVERIFY(!list.generatedUpdateSql().contains(QStringLiteral("DELETE")));
}

void tst_Delete::deletingTheOnlyProductOfAFilteredList()
{
    Db db;
    db.openList(ProductSelects::oneCodeOrdered(kProduct));
    // A one-product list also opens that product's lots.
    QVERIFY(db.dm->ESTLOTE->isActive());
    messages.answerNext(true);
    messages.answerNext(false);
    ProductScreenState state;
    QCOMPARE(answer(db, state).answer, DeleteAnswer::Deleted);
    QVERIFY(db.dm->Componentes->isActive());
    QVERIFY(db.dm->Componentes->isEmpty());
    // With the only product deleted, the product list stays open but empty and the lots dataset is
    // closed.
    QVERIFY(!db.dm->ESTLOTE->isActive());
    QCOMPARE(db.products(kProduct), 0);
    QCOMPARE(db.lots(kProduct), 0);
}

QTEST_MAIN(tst_Delete)
#include "tst_delete.moc"
