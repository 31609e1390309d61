// "Exportar p/ SNGPC" on the real main window, logged in on a fresh demo
// suite database: the panel pre-filled from the product shown, the buttons
// it holds back while open, and how each way of leaving it ends.
#include "app/gui/Application.h"
#include "base/Messages.h"
#include "data/DM.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "support/AppFixture.h"

#include <QTest>
#include <memory>

using testapp::AppFixture;

class tst_ExportPanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Destroying the fixture after each test drops the window and database, so the next init
    // starts from a fresh login.
    void cleanup() { app.reset(); }

    void opensPrefilled();
    void shortNameDoesNotOpen();
    void leaving_data();
    void leaving();

private:
    void show(const QString& code);
    void open();
    QList<QWidget*> heldBack() const;
    int regmsRows(const QString& regms) const;

    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
};

void tst_ExportPanel::init()
{
    app = std::make_unique<AppFixture>();
    // If login fails, the messages shown so far become the failure text.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
    dm = app->dm();
}

void tst_ExportPanel::show(const QString& code)
{
    // Reloads the product list filtered to one code. The code field must then show that code and
    // the export button must be visible.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(code));
    QCOMPARE(ui.DBEdit50->text(), code);
    QVERIFY(ui.BitBtn16->isVisible());
}

void tst_ExportPanel::open()
{
    // Clicks the export button; the panel must appear, or the test stops here.
    QTest::mouseClick(ui.BitBtn16, Qt::LeftButton);
    QVERIFY(ui.PainelExportarSNGPC->isVisible());
}

// The product screen's buttons that wait while the panel is open.
QList<QWidget*> tst_ExportPanel::heldBack() const
{
    return {ui.BotFecharComp, ui.botgradecomp, ui.BotPesqcomp,         ui.btn_Novo,
            ui.BotApagarComp, ui.btn_Alterar,  ui.btn_Acessar_Um_a_Um, ui.DBNavigator1};
}

int tst_ExportPanel::regmsRows(const QString& regms) const
{
    return dm->SQLConnection1->select(QStringLiteral("select count(*) from REGMS where REGMS = ?"), {regms})
        .rows.value(0).value(0).toInt();
}

void tst_ExportPanel::opensPrefilled()
{
    show(QStringLiteral("000076"));
    const QString name = ui.DBEdit1->text();
    const qsizetype blank = name.indexOf(u' ');
    QVERIFY(blank > 0);
    // The registration field is blanked, so an empty Edit3 shows that the number is taken from the
    // screen.
    ui.DBEdit10->setText(QString());  // no registration number on the screen
    open();

    QCOMPARE(ui.PainelExportarSNGPC->geometry(), QRect(3, 64, 778, 461));
    QCOMPARE(ui.Edit3->text(), QString());
    // Edit5 keeps the name up to and including its first blank; Edit6 gets the rest.
    QCOMPARE(ui.Edit5->text(), name.left(blank + 1));
    QCOMPARE(ui.Edit6->text(), name.mid(blank + 1));
    QCOMPARE(ui.Edit7->text(), ui.DBEdit_Fabric->text());
    QCOMPARE(ui.Edit8->text(), ui.dbedtDCB->text());
    QVERIFY(ui.RadioButton2->isChecked());
    // QTRY_COMPARE keeps polling, since focus may reach Edit3 only after the panel has been shown.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.Edit3));
    for (QWidget* b : heldBack())
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ExportPanel::shortNameDoesNotOpen()
{
    show(QStringLiteral("000076"));
    // Five characters is one short of the six the starting values need.
    ui.DBEdit1->setText(QStringLiteral("Abcde"));
    QTest::mouseClick(ui.BitBtn16, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("Selecione um produto antes de continuar.")});
    QVERIFY(!ui.PainelExportarSNGPC->isVisible());
    QVERIFY(ui.BotFecharComp->isEnabled());
}

void tst_ExportPanel::leaving_data()
{
    QTest::addColumn<QString>("regms");
    QTest::addColumn<QString>("apresentacao");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<int>("rowsAfter");

    const QString number = QStringLiteral("1000000000001");
    // A successful include closes the panel and writes one row.
    QTest::newRow("included") << number << "x" << false << "Inclusão realizada com sucesso!" << false << 1;
    // Cancelar closes the panel with no message and no row.
    QTest::newRow("Cancelar") << number << "x" << true << "" << false << 0;
    // A missing field keeps the panel open and the buttons held back.
    QTest::newRow("missing field") << number << "" << false
                                   << "Todos os campos são de preenchimento obrigatório para o SNGPC." << true << 0;
    QTest::newRow("12 characters") << "100000000000" << "x" << false << "Registro MS inválido! Favor corrigir."
                                   << true << 0;
}

void tst_ExportPanel::leaving()
{
    QFETCH(QString, regms);
    QFETCH(QString, apresentacao);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    QFETCH(bool, stillOpen);
    QFETCH(int, rowsAfter);

    show(QStringLiteral("000076"));
    open();
    ui.Edit3->setText(regms);
    ui.Edit6->setText(apresentacao);
    // BitBtn17 cancels the panel; BitBtn18 includes the entry.
    QTest::mouseClick(cancel ? ui.BitBtn17 : ui.BitBtn18, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(ui.PainelExportarSNGPC->isVisible(), stillOpen);
    for (QWidget* b : heldBack())
        if (b != ui.DBNavigator1)  // hidden on a filtered list
            QVERIFY2(b->isEnabled() != stillOpen, qPrintable(b->objectName()));
    QCOMPARE(regmsRows(regms), rowsAfter);
}

int main(int argc, char** argv)
{
    // The Application is built before the test object, so the fixture's windows have an
    // application to run in.
    Application app(argc, argv);
    tst_ExportPanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportpanel.moc"
