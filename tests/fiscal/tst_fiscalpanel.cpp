// The NFC-e panel on the real main window, logged in on the demo databases:
// "Dados NFCe" opening it over the product screen for the product being
// edited, its lists, its keys, and "  Voltar" writing what was typed; the
// bulk migration started from the context menu with its access code.
#include "base/Messages.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {
// kName is inserted as the product's COMPONENTE and is expected back in the panel's description,
// in PRODUTO.NOME and, after the migration, in upper case.
const QString kCode = QStringLiteral("900001");
const QString kName = QStringLiteral("Pomada Cicatrizante 30 g");
}  // namespace

// Each test function builds its own AppFixture through editProduct, so every test starts from a
// fresh login and a freshly installed fiscal database.
class tst_FiscalPanel : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and after every data row, so the next editProduct never finds
    // the previous window or databases still alive.
    void cleanup() { app.reset(); }

    void opensOverTheScreenWithTheListsOfProduto();
    void enterMovesOnAndTheFixedListsTakeNoTyping();
    void voltarWritesWhatWasTyped_data();
    void voltarWritesWhatWasTyped();
    void aFailedCheckKeepsThePanelClosed();
    void aBarCodeTypedReachesTheRecord();
    void savingCarriesTheNewNameToTheRecord();

    void migrationAsksTheAccessCodeInsideThePanel();
    void accessCode_data();
    void accessCode();
    void genericSetMigratedAndTheRecordReadAgain();

private:
    // Logs in, adds the product (bar code as given) and edits it.
    void editProduct(const QVariant& barCode = QStringLiteral("7890000000017"));
    // Fails the test if any message box came up while opening. The focus is awaited with
    // QTRY_COMPARE because it reaches the CSOSN list only once queued events have run.
    void openPanel();
    // Reads one column of the PRODUTO row whose CODIGO_INTERNO is kCode. With no such row,
    // rows.value(0) yields an empty list and .value(0) an invalid QVariant, which
    // aFailedCheckKeepsThePanelClosed relies on.
    QVariant fiscalValue(const QString& column);
    fb::Result fiscalSelect(const QString& sql)
    {
        // Each call opens its own attachment to the fiscal database, apart from the application's
        // data module connections.
        fb::Attachment fiscal;
        fiscal.connect(fiscalPath);
        return fiscal.select(sql);
    }
    void fiscalExecute(const QString& sql)
    {
        fb::Attachment fiscal;
        fiscal.connect(fiscalPath);
        fiscal.execute(sql);
    }
    void typeAccessCode(const QString& code)
    {
        // Edit4 keeps earlier text between openings, as migrationAsksTheAccessCodeInsideThePanel
        // shows, so it is cleared before typing; Return submits the code.
        ui.Edit4->clear();
        QTest::keyClicks(ui.Edit4, code);
        press(ui.Edit4, Qt::Key_Return);
    }
    void press(QWidget* w, Qt::Key key)
    {
        // Processing events after the key lets focus moves and handlers queued by the key finish
        // before the caller checks anything.
        QTest::keyClick(w, key);
        QApplication::processEvents();
    }

    // Held by pointer so cleanup can destroy it between tests; ui is a copy of its widget handles,
    // refreshed in editProduct.
    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
    QString fiscalPath;
};

void tst_FiscalPanel::editProduct(const QVariant& barCode)
{
    // installFiscalDatabase must run before startLoggedIn, and its returned path is kept for the
    // fiscal helpers.
    app = std::make_unique<AppFixture>();
    fiscalPath = app->installFiscalDatabase();
    // On a failed login, the collected message texts become the failure message.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
    TDM* dm = app->dm();
    // DCB carries the bar code, so a null barCode leaves it empty and the panel's first check
    // fails. EXCIPIENTE4 is what the panel shows as the point-of-sale description.
    dm->SQLConnection1->execute(
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, DCB, PRECOR, EXCIPIENTE4) "
                       "values (?, ?, 'REV', 'cx', ?, 12.5, 'POMADA CICATR')"),
        {kCode, kName, barCode});
    // The list is reloaded on this one code, so Componentes holds exactly one record and "Alterar"
    // edits the new product.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(kCode));
    QCOMPARE(dm->Componentes->recordCount(), 1);
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    QVERIFY(ui.btn_DadosECF->isVisible());
    QVERIFY(ui.btn_DadosECF->isEnabled());
}

void tst_FiscalPanel::openPanel()
{
    QTest::mouseClick(ui.btn_DadosECF, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.Painel_NFCe->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.DBCB_CSOSN));
}

QVariant tst_FiscalPanel::fiscalValue(const QString& column)
{
    fb::Attachment fiscal;
    fiscal.connect(fiscalPath);
    return fiscal.select(QStringLiteral("select ") + column + QStringLiteral(" from PRODUTO where CODIGO_INTERNO = ?"),
                         {kCode})
        .rows.value(0)
        .value(0);
}

void tst_FiscalPanel::opensOverTheScreenWithTheListsOfProduto()
{
    editProduct();
    openPanel();

    // The panel covers the whole product screen: its geometry in the parent equals the screen's
    // own rect, at the origin and at the same size.
    QCOMPARE(ui.Painel_NFCe->geometry(), ui.PainelComponentes->rect());
    QCOMPARE(ui.DBEdit_DESCRICAO->text(), kName);
    QCOMPARE(ui.DBEdit_DESCRICAO_PDV->text(), "POMADA CICATR");
    QCOMPARE(ui.DBCD_IAT->currentText(), "A");
    // "A" and "FF" are the IAT and situation codes that a newly created fiscal row carries.
    QCOMPARE(ui.DBCB_COD_SIT_TRIB->currentText(), "FF");
    // The demo point of sale uses "500"; the new row brings "202". The
    // initial codes are no longer offered.
    QStringList csosns;
    // The items are sorted before comparing because only the set of codes offered is checked, not
    // their order.
    for (int i = 0; i < ui.DBCB_CSOSN->count(); ++i)
        csosns << ui.DBCB_CSOSN->itemText(i);
    std::sort(csosns.begin(), csosns.end());
    QCOMPARE(csosns, (QStringList{"202", "500"}));
    QCOMPARE(ui.DBCB_CSOSN->currentText(), "202");
    // Opening the panel has already written the row, with the product's name as NOME.
    QCOMPARE(fiscalValue("NOME").toString(), kName);
}

void tst_FiscalPanel::enterMovesOnAndTheFixedListsTakeNoTyping()
{
    editProduct();
    openPanel();

    // The order in which Return moves the focus, wrapping from the last field back to the first.
    const QList<QWidget*> order = {ui.DBCB_CSOSN, ui.DBCB_CST,        ui.DBCB_CFOP,         ui.DBEditNCM,
                                   ui.DBEdit_ICMS, ui.DBEdit_IMPOSTO, ui.DBEdit_IMPOSTO_ESTADUAL, ui.DBEdit_IPI,
                                   ui.DBEdit_ISSQN, ui.DBCD_IAT,      ui.DBCB_IPPT,         ui.DBCB_COD_SIT_TRIB,
                                   ui.DBEdit_ALIQ_PIS, ui.DBEdit_CEST};
    // Starts at index 1 because openPanel leaves the focus on order[0]. On the three fixed lists,
    // typing letters must leave the selection unchanged.
    for (int i = 1; i < order.size(); ++i) {
        press(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), order[i]);
        if (order[i] == ui.DBCD_IAT || order[i] == ui.DBCB_IPPT || order[i] == ui.DBCB_COD_SIT_TRIB) {
            auto* list = static_cast<QComboBox*>(order[i]);
            const QString before = list->currentText();
            QTest::keyClicks(list, "TPNI");
            QCOMPARE(list->currentText(), before);
        }
    }
    // From CEST back to the first field.
    press(ui.DBEdit_CEST, Qt::Key_Enter);
    // Key_Enter (keypad) wraps just as Return does.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.DBCB_CSOSN));
}

void tst_FiscalPanel::voltarWritesWhatWasTyped_data()
{
    // Both ways of leaving the panel must write the fields typed.
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Voltar") << false;
    QTest::newRow("Esc in a field") << true;
}

void tst_FiscalPanel::voltarWritesWhatWasTyped()
{
    QFETCH(bool, byEsc);
    editProduct();
    openPanel();

    ui.DBEditNCM->setFocus();
    // Return after NCM moves the focus to the ICMS field, so "18" goes there.
    QTest::keyClicks(ui.DBEditNCM, "30049099");
    press(ui.DBEditNCM, Qt::Key_Return);
    QTest::keyClicks(ui.DBEdit_ICMS, "18");
    if (byEsc)
        press(ui.DBEdit_ICMS, Qt::Key_Escape);
    else
        QTest::mouseClick(ui.btn_Sair_pnl_ECF, Qt::LeftButton);

    QVERIFY(!ui.Painel_NFCe->isVisible());
    QVERIFY(app->window()->isVisible());
    QVERIFY(ui.btn_Salvar->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
    // TAXA_ICMS is compared as a number, so the text form of the stored value does not matter.
    QCOMPARE(fiscalValue("NCM").toString(), "30049099");
    QCOMPARE(fiscalValue("TAXA_ICMS").toString().toDouble(), 18.0);
}

void tst_FiscalPanel::aFailedCheckKeepsThePanelClosed()
{
    // With no bar code, the check fails before any fiscal row is written, so fiscalValue("ID")
    // stays invalid and the focus goes back to the bar code field.
    editProduct(QVariant());
    QTest::mouseClick(ui.btn_DadosECF, Qt::LeftButton);

    QCOMPARE(app->messages.boxes().size(), 1);
    QCOMPARE(app->messages.boxes()[0].caption, "Dados ECF");
    QCOMPARE(app->messages.boxes()[0].text,
             QStringLiteral("O preenchimento do campo \"CÓDIGO DE BARRAS\" é obrigatório."));
    QVERIFY(!ui.Painel_NFCe->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.dbedtDCB));
    QVERIFY(!fiscalValue("ID").isValid());
}

void tst_FiscalPanel::aBarCodeTypedReachesTheRecord()
{
    editProduct(QVariant());
    // Typed while the window was not active (a message box just closed,
    // without a window manager to activate it again): the control never
    // saw the focus come or go, so it still holds the text unwritten.
    QTest::keyClicks(ui.dbedtDCB, "7896422510021");
    // isDirty shows the typed text has not reached the dataset yet. The panel button must carry it
    // over before checking, or the bar code check would fail and GTIN would stay empty.
    QVERIFY(ui.dbedtDCB->isDirty());
    QTest::mouseClick(ui.btn_DadosECF, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.Painel_NFCe->isVisible());
    QCOMPARE(fiscalValue("GTIN").toString(), "7896422510021");
}

void tst_FiscalPanel::savingCarriesTheNewNameToTheRecord()
{
    // NCM is typed without Return and the panel is left through Voltar, so the value written on
    // leaving must survive the later save.
    editProduct();
    openPanel();
    ui.DBEditNCM->setFocus();
    QTest::keyClicks(ui.DBEditNCM, "30049099");
    QTest::mouseClick(ui.btn_Sair_pnl_ECF, Qt::LeftButton);

    ui.DBEdit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.DBEdit1));
    ui.DBEdit1->selectAll();
    QTest::keyClicks(ui.DBEdit1, QStringLiteral("POMADA CICATRIZANTE 50 G"));
    // Two Yes answers are queued for the questions the save asks. unexpectedQuestions then shows
    // that no further question came.
    app->messages.answerNext(true);
    app->messages.answerNext(true);
    QTest::mouseClick(ui.btn_Salvar, Qt::LeftButton);

    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    QVERIFY(ui.pnl_Cabecalho_Principal->isVisible());
    const QString stored = app->dm()
                               ->SQLConnection1
                               ->select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {kCode})
                               .rows.value(0).value(0).toString();
    // Only checks that the save changed the stored name; the fiscal NOME and DESCRICAO must match
    // whatever COMPONENTE became.
    QVERIFY(stored != kName);
    QCOMPARE(fiscalValue("NOME").toString(), stored);
    QCOMPARE(fiscalValue("DESCRICAO").toString(), stored);
    QCOMPARE(fiscalValue("NCM").toString(), "30049099");
}

// --- the migration ----------------------------------------------------------

void tst_FiscalPanel::migrationAsksTheAccessCodeInsideThePanel()
{
    // The migration starts with the panel still closed.
    editProduct();
    QVERIFY(!ui.Painel_NFCe->isVisible());

    // From the product screen: the panel opens first.
    ui.ManualdeOperao1->trigger();

    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.Painel_NFCe->isVisible());
    QVERIFY(ui.PainelSenhaQIR->isVisible());
    // The access-code panel sits at a fixed place inside the NFC-e panel.
    QCOMPARE(ui.PainelSenhaQIR->geometry(), QRect(169, 136, 272, 122));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.Edit4));
    // Esc gives up; the text typed stays for the next time.
    QTest::keyClicks(ui.Edit4, "abc");
    press(ui.Edit4, Qt::Key_Escape);
    QVERIFY(!ui.PainelSenhaQIR->isVisible());
    QVERIFY(ui.Painel_NFCe->isVisible());
    ui.ManualdeOperao1->trigger();
    QCOMPARE(ui.Edit4->text(), "abc");
    // The field masks its text, one "#" for each of the three characters kept.
    QCOMPARE(ui.Edit4->displayText(), "###");
}

void tst_FiscalPanel::accessCode_data()
{
    QTest::addColumn<QString>("typed");
    // The accepted code differs from "wrong code" in one character and is also accepted in lower
    // case, so the comparison ignores case.
    QTest::addColumn<int>("answer");  // -1: no question expected; 0 No; 1 Yes
    QTest::addColumn<bool>("migrated");

    QTest::newRow("wrong code") << "QMZ507317" << -1 << false;
    QTest::newRow("lower case, No") << "qmz507316" << 0 << false;
    QTest::newRow("lower case, Yes") << "qmz507316" << 1 << true;
}

void tst_FiscalPanel::accessCode()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, migrated);

    editProduct();
    // Each migration test empties ECF_VENDA_DETALHE before the migration runs.
    fiscalExecute(QStringLiteral("delete from ECF_VENDA_DETALHE"));
    openPanel();
    // Counted after openPanel, which has already created this product's row.
    const int rowsBefore = fiscalSelect(QStringLiteral("select count(*) from PRODUTO")).rows[0][0].toInt();
    ui.ManualdeOperao1->trigger();
    // The answer is queued before typing because the Yes/No question comes while Return is
    // handled.
    if (answer >= 0)
        app->messages.answerNext(answer == 1);

    typeAccessCode(typed);

    QVERIFY(!ui.PainelSenhaQIR->isVisible());
    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    const QStringList texts = app->messages.texts();
    if (answer < 0) {
        QCOMPARE(texts.last(), "Senha incorreta.");
    } else {
        // When migrated, "SUCESSO!" follows the question, so the question is second from last
        // (size - 2); otherwise it is the last box (size - 1).
        QCOMPARE(app->messages.boxes()[texts.size() - (migrated ? 2 : 1)].kind, Messages::Kind::YesNo);
        QVERIFY(texts.contains(QStringLiteral(
            "ATENÇÃO: Os dados atuais da tabela de PRODUTOS do Talvexa serão apagados e a tabela será recarregada "
            "com aliquotas genéricas. Tem certeza que deseja continuar?")));
    }
    // The demo database's active resale products replace the rows there were.
    const int active = app->dm()
                           ->SQLConnection1->select(QStringLiteral("select count(*) from COMPONEN where GRUPO = 'REV'"))
                           .rows[0][0]
                           .toInt();
    const int rowsAfter = fiscalSelect(QStringLiteral("select count(*) from PRODUTO")).rows[0][0].toInt();
    // A migration rebuilds PRODUTO with one row for each 'REV' product in COMPONEN; a wrong code
    // or No leaves the count as it was.
    QCOMPARE(rowsAfter, migrated ? active : rowsBefore);
    if (migrated) {
        QCOMPARE(texts.last(), "SUCESSO!");
        // The progress gauges are hidden again once the migration ends, and InsProduto.txt is left
        // in the working folder.
        QVERIFY(!ui.Gauge1->isVisible());
        QVERIFY(!ui.Gauge2->isVisible());
        QVERIFY(QFile::exists(QDir(app->workingFolder()).filePath("InsProduto.txt")));
    }
}

void tst_FiscalPanel::genericSetMigratedAndTheRecordReadAgain()
{
    editProduct();
    fiscalExecute(QStringLiteral("delete from ECF_VENDA_DETALHE"));
    openPanel();
    // Read after openPanel, so this is the ID of the row the panel created.
    const int oldId = fiscalValue("ID").toInt();
    // BitBtn15 fills the panel with the generic set, shown here by the NCM 40129010 and the CST
    // 000.
    QTest::mouseClick(ui.BitBtn15, Qt::LeftButton);
    QCOMPARE(ui.DBEditNCM->text(), "40129010");
    QCOMPARE(ui.DBCB_CST->currentText(), "000");

    ui.ManualdeOperao1->trigger();
    app->messages.answerNext(true);
    typeAccessCode("QMZ507316");
    QCOMPARE(app->messages.texts().last(), "SUCESSO!");

    // The migration replaces the row under a new ID, while NCM and CST keep the generic set and
    // IPPT, ECF_ICMS_ST and TAXA_ICMS take the values checked below.
    const int newId = fiscalValue("ID").toInt();
    QVERIFY(newId != oldId);
    QCOMPARE(fiscalValue("NCM").toString(), "40129010");
    QCOMPARE(fiscalValue("CST").toString(), "000");
    QCOMPARE(fiscalValue("IPPT").toString(), "1");
    QCOMPARE(fiscalValue("ECF_ICMS_ST").toString(), "18");
    QCOMPARE(fiscalValue("TAXA_ICMS").toString().toDouble(), 18.0);
    // The panel shows the product's new row, and leaving it writes nothing
    // under the id the product had before.
    QCOMPARE(app->dm()->Produto->value("ID").toInt(), newId);
    // The description comes back in upper case from the migrated row.
    QCOMPARE(ui.DBEdit_DESCRICAO->text(), kName.toUpper());
    const fb::Result before = fiscalSelect(QStringLiteral("select * from PRODUTO order by ID"));
    QTest::mouseClick(ui.btn_Sair_pnl_ECF, Qt::LeftButton);
    // Comparing every column of every row, ordered by ID, shows that Voltar wrote nothing at all.
    QCOMPARE(fiscalSelect(QStringLiteral("select * from PRODUTO order by ID")).rows, before.rows);
}

QTEST_MAIN(tst_FiscalPanel)
#include "tst_fiscalpanel.moc"
