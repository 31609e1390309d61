// " Salvar" on the real main window, logged in on a fresh demo suite
// database: a new product typed by keyboard and saved (the screen back to
// browsing, the one-row list emptied, its opening lot), a failed check
// keeping the edit state with the focus on the field, and a rename with
// Yes/Yes, with the wait panel gone afterwards whether the propagation
// succeeds or fails.
#include "base/Messages.h"
#include "data/DM.h"
#include "products/ProductSelects.h"
#include "products/SaveProduct.h"
#include "products/gui/WaitPanelView.h"
#include "support/AppFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {
const QString kCode = QStringLiteral("007001");
}  // namespace

class tst_SaveScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    // QtTest runs cleanup after every test function and every data row, so destroying the fixture
    // here means the next init starts again from a fresh logged-in window and a fresh database.
    void cleanup() { app.reset(); }

    void newProductByKeyboard();
    void failedCheckKeepsTheEditState();
    void renameOnTheScreen_data();
    void renameOnTheScreen();

private:
    void typeInto(QWidget* field, const QString& text);
    int count(const QString& sql, const QVariantList& params = {}) const;

    // Owns the whole application under test; ui and the raw pointers below point into it, so they
    // hold only between init and cleanup.
    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
};

void tst_SaveScreen::init()
{
    app = std::make_unique<AppFixture>();
    // On failure, the log shows the texts of every message the login raised, so the reason for a
    // failed start appears in the test output.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
    dm = app->dm();
    st = app->state();
}

// Checks that focus has really reached the field before typing, so a test fails where the screen's
// focus chain did not move as expected; keyClicks itself would type into the field even without
// focus.
void tst_SaveScreen::typeInto(QWidget* field, const QString& text)
{
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, text);
}

// Meant for count(*) queries: returns the first column of the first row as an int.
int tst_SaveScreen::count(const QString& sql, const QVariantList& params) const
{
    return dm->SQLConnection1->select(sql, params).rows.value(0).value(0).toInt();
}

void tst_SaveScreen::newProductByKeyboard()
{
    // Novo puts the screen in New mode with the focus on the bar code field, which is why the
    // first typeInto can wait for dbedtDCB.
    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    typeInto(ui.dbedtDCB, QStringLiteral("7890000000001"));
    // The code is read only after the bar code is typed, so the saved row can be found by it
    // later.
    const QString code = ui.DBEdit50->text();
    // Typing does not move focus between these fields, so each field gets setFocus before typeInto
    // checks it.
    ui.DBEdit1->setFocus();
    typeInto(ui.DBEdit1, QStringLiteral("ÁGUA OXIGENADA 10 VOLUMES"));
    ui.DBEdit2->setFocus();
    typeInto(ui.DBEdit2, QStringLiteral("4"));
    // Return on DBEdit2 moves focus to DBEdit17, and Return there moves it to DBEdit5; the
    // QTRY_COMPAREs check that chain.
    QTest::keyClick(ui.DBEdit2, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), ui.DBEdit17);
    // selectAll makes the typed text replace whatever the field already held, rather than append
    // to it.
    ui.DBEdit17->selectAll();
    QTest::keyClicks(ui.DBEdit17, QStringLiteral("2"));
    QTest::keyClick(ui.DBEdit17, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), ui.DBEdit5);
    ui.DBEdit5->selectAll();
    QTest::keyClicks(ui.DBEdit5, QStringLiteral("100"));
    QTest::keyClick(ui.DBEdit5, Qt::Key_Tab);
    // Checked right after Tab leaves DBEdit5, before saving.
    QCOMPARE(ui.DBEdit8->text(), QStringLiteral("4.00"));

    ui.btn_Salvar->setFocus();
    // Space on the focused button is the keyboard path to Salvar, not a mouse click.
    QTest::keyClick(ui.btn_Salvar, Qt::Key_Space);

    // An empty list means no box of any kind was shown during the save.
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.pnl_Cabecalho_Principal->isVisible());
    QVERIFY(!ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
    QVERIFY(!ui.DBEdit1->isEnabled());
    QCOMPARE(st->mode, ScreenMode::Browsing);
    // The new product was the only row of the list: the screen shows none.
    QCOMPARE(dm->Componentes->recordCount(), 0);
    const fb::Row row =
        dm->SQLConnection1
            ->select(QStringLiteral("select COMPONENTE, PRECOR, GRUPO, DCB from COMPONEN where CODIGO = ?"), {code})
            .rows.value(0);
    // Typed in upper case with an accent, the description is stored with the accent removed and
    // only its first letter upper-case.
    QCOMPARE(row.value(0).toString(), QStringLiteral("Agua oxigenada 10 volumes"));
    QCOMPARE(row.value(1).value<Decimal>().toDouble(), 4.0);
    // REV was never typed, so the group comes from the new product's defaults.
    QCOMPARE(row.value(2).toString(), QStringLiteral("REV"));
    QCOMPARE(row.value(3).toString(), QStringLiteral("7890000000001"));
    // Selling without a valid lot is allowed in this fixture: one opening lot.
    QCOMPARE(count(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), {code}), 1);
}

void tst_SaveScreen::failedCheckKeepsTheEditState()
{
    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    // Salvar with every field empty: the bar code check fails first.
    QTest::mouseClick(ui.btn_Salvar, Qt::LeftButton);

    QCOMPARE(app->messages.boxes().size(), 1);
    QCOMPARE(app->messages.boxes().first().caption, products::kCheckCaption);
    QCOMPARE(app->messages.lastText(), products::kBarCodeRequired);
    // The failed check returns focus to the bar code field it complained about.
    QTRY_COMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
    QVERIFY(ui.DBEdit1->isEnabled());
    QCOMPARE(st->mode, ScreenMode::New);
}

void tst_SaveScreen::renameOnTheScreen_data()
{
    // With breakTable, SINONIMO is dropped before saving, so propagating the rename fails partway.
    QTest::addColumn<bool>("breakTable");
    QTest::newRow("propagated") << false;
    QTest::newRow("a table missing") << true;
}

void tst_SaveScreen::renameOnTheScreen()
{
    QFETCH(bool, breakTable);
    // The product and a formula both named Dipirona give the rename something to propagate into
    // FORMULAS.
    dm->SQLConnection1->execute(
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, UNID, CUSTOUNITR, DIVISORUNID, "
                       "MULTIPLICADOR, PRECOR) values (?, 'Dipirona', 'REV', '789', 'un', 10, 1, 50, 15)"),
        {kCode});
    dm->SQLConnection1->execute(QStringLiteral("insert into FORMULAS (ID, FORMULA) values (90001, 'Dipirona')"));
    if (breakTable)
        dm->SQLConnection1->execute(QStringLiteral("drop table SINONIMO"));
    // Reloading the list with only kCode makes it the current record that Alterar edits.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(kCode));
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    ui.DBEdit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui.DBEdit1);
    ui.DBEdit1->selectAll();
    QTest::keyClicks(ui.DBEdit1, QStringLiteral("DIPIRONA SODICA"));
    // Queues a Yes for each of the two questions the rename asks; unexpectedQuestions then shows
    // whether any further question came.
    app->messages.answerNext(true);
    app->messages.answerNext(true);

    QTest::mouseClick(ui.btn_Salvar, Qt::LeftButton);

    const QString renamed = QStringLiteral("Dipirona sodica");
    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    // The wait panel must be hidden in both rows, after success as well as after the propagation
    // error.
    QVERIFY(app->startup()->screens().wait->isHidden());
    const int formulas = count(QStringLiteral("select count(*) from FORMULAS where FORMULA = ?"), {renamed});
    const QString stored = dm->SQLConnection1
                               ->select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {kCode})
                               .rows.value(0).value(0).toString();
    // On failure, neither FORMULAS nor COMPONEN holds the new name, and the screen stays in edit
    // mode with the typed name kept.
    if (breakTable) {
        QCOMPARE(app->messages.boxes().last().kind, Messages::Kind::Error);
        QCOMPARE(formulas, 0);
        QCOMPARE(stored, QStringLiteral("Dipirona"));
        QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
        QVERIFY(ui.DBEdit1->isEnabled());
        QCOMPARE(ui.DBEdit1->text(), renamed);
    } else {
        // The two texts are the two answered questions: no other box appeared.
        QCOMPARE(app->messages.texts().size(), 2);
        QCOMPARE(formulas, 1);
        QCOMPARE(stored, renamed);
        QVERIFY(ui.pnl_Cabecalho_Principal->isVisible());
    }
}

QTEST_MAIN(tst_SaveScreen)
#include "tst_savescreen.moc"
