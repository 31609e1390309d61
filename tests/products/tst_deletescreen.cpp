// "&Excluir" on the real main window, logged in on a fresh demo suite
// database: the password panel and what it locks, Enter answering it, the
// deletion and the deactivation as the screen shows them, and a deletion the
// database refuses reaching the general error box with the screen usable.
#include "app/gui/Application.h"
#include "base/Messages.h"
#include "data/DM.h"
#include "products/DeleteProduct.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "support/AppFixture.h"

#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {
// The product every test but soldProductShownInactive acts on; answers() and
// refusedDeletionLeavesTheScreenUsable count its ESTLOTE rows before typing and compare the count
// afterwards.
const QString kWithLots = QStringLiteral("000076");  // two lots, never sold
// Used only by soldProductShownInactive, where the password is right but the product is
// deactivated instead of deleted, with the count of 3 quoted in the first message.
const QString kSold = QStringLiteral("000003");      // three sale items
}  // namespace

// Each test gets its own AppFixture from init, released again in cleanup. So the deletions and the
// trigger one test makes live only as long as that fixture.
class tst_DeleteScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the fixture here destroys the window and the data module, so ui and dm must not be
    // used after this runs.
    void cleanup() { app.reset(); }

    void excluirAsksForThePassword();
    void answers_data();
    void answers();
    void soldProductShownInactive();
    void refusedDeletionLeavesTheScreenUsable();

private:
    void show(const QString& code);
    void typePassword(const QString& typed);
    int count(const QString& sql, const QString& code) const;
    void expectBrowsing();

    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
    // Taken from the fixture in init and never deleted here; it is only valid while app holds the
    // fixture.
    TDM* dm = nullptr;
};

void tst_DeleteScreen::init()
{
    app = std::make_unique<AppFixture>();
    // On a failed login the texts of every box shown so far become the failure message.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
    dm = app->dm();
}

void tst_DeleteScreen::show(const QString& code)
{
    // Filters the list to the one code, then checks that the screen shows it and offers Excluir
    // before the test goes on.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(code));
    QCOMPARE(ui.DBEdit50->text(), code);
    QVERIFY(ui.BotApagarComp->isEnabled());
}

void tst_DeleteScreen::typePassword(const QString& typed)
{
    // Repeats the opening steps of excluirAsksForThePassword and ends with Return, which answers
    // the panel. Any Yes/No answers the following questions need must be queued with answerNext
    // before calling this.
    QTest::mouseClick(ui.BotApagarComp, Qt::LeftButton);
    QVERIFY(ui.PainelSenha->isVisible());
    // Polls instead of comparing once, since focus may only reach the entry after pending events
    // are processed.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.Edit1));
    QTest::keyClicks(ui.Edit1, typed);
    QTest::keyClick(ui.Edit1, Qt::Key_Return);
}

int tst_DeleteScreen::count(const QString& sql, const QString& code) const
{
    // The sql must have exactly one placeholder, which is bound to code, and its first column of
    // the first row is read as an int.
    return dm->SQLConnection1->select(sql, {code}).rows.value(0).value(0).toInt();
}

// Back to browsing: the panel gone, its entry empty, the browse buttons
// usable, the product fields locked.
void tst_DeleteScreen::expectBrowsing()
{
    QVERIFY(!ui.PainelSenha->isVisible());
    QCOMPARE(ui.Edit1->text(), QString());
    for (QWidget* b : {static_cast<QWidget*>(ui.BotFecharComp), static_cast<QWidget*>(ui.botgradecomp),
                       static_cast<QWidget*>(ui.BotPesqcomp), static_cast<QWidget*>(ui.btn_Novo)})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!ui.DBEdit1->isEnabled());
}

void tst_DeleteScreen::excluirAsksForThePassword()
{
    show(kWithLots);
    QTest::mouseClick(ui.BotApagarComp, Qt::LeftButton);
    QVERIFY(ui.PainelSenha->isVisible());
    // The panel's exact position and size are pinned, so moving it on the form fails here.
    QCOMPARE(ui.PainelSenha->geometry(), QRect(10, 75, 203, 48));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.Edit1));
    QCOMPARE(ui.Edit1->echoMode(), QLineEdit::Password);
    // This locked list includes btn_Alterar, which expectBrowsing does not check afterwards.
    for (QWidget* b : {static_cast<QWidget*>(ui.BotFecharComp), static_cast<QWidget*>(ui.botgradecomp),
                       static_cast<QWidget*>(ui.BotPesqcomp), static_cast<QWidget*>(ui.btn_Alterar),
                       static_cast<QWidget*>(ui.btn_Novo)})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!ui.DBEdit1->isEnabled());
    // Esc does not leave the entry; only Enter answers.
    QTest::keyClick(ui.Edit1, Qt::Key_Escape);
    QVERIFY(ui.PainelSenha->isVisible());
    // Esc neither closes the main window nor shows any box.
    QVERIFY(app->window()->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_DeleteScreen::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<bool>("deleted");

    // The password is worked out from a date, so tomorrow's number gives a second, wrong password
    // that still has the right form.
    const QString today = QString::number(products::DeletePasswordOfDay(QDate::currentDate()));
    const QString tomorrow = QString::number(products::DeletePasswordOfDay(QDate::currentDate().addDays(1)));
    const QString second = QStringLiteral("Clique em \"NÃO\" para excluir o cadastro.");
    // Answers are used in queue order: Yes to the first question, then the second answer decides.
    // Going by the second question's text, No deletes and Yes keeps the product, as the two rows'
    // deleted flags show.
    QTest::newRow("today's password, Yes then No") << today << QList<bool>{true, false} << second << true;
    QTest::newRow("today's password, Yes then Yes") << today << QList<bool>{true, true} << second << false;
    // A wrong password asks no questions, so nothing is queued and the only box is the "Senha
    // incorreta" one.
    QTest::newRow("tomorrow's password") << tomorrow << QList<bool>{} << "Senha incorreta" << false;
    QTest::newRow("letters") << "abcd" << QList<bool>{} << "Senha incorreta" << false;
}

void tst_DeleteScreen::answers()
{
    QFETCH(QString, typed);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, lastMessage);
    QFETCH(bool, deleted);

    show(kWithLots);
    const int lotsBefore = count(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), kWithLots);
    QVERIFY(lotsBefore > 0);
    // Queued before typing, because Return raises the questions at once.
    for (bool a : answers)
        app->messages.answerNext(a);
    typePassword(typed);

    QCOMPARE(app->messages.lastText(), lastMessage);
    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    // When deleted, the product row and all its lots are gone; otherwise both counts are as
    // before.
    QCOMPARE(count(QStringLiteral("select count(*) from COMPONEN where CODIGO = ?"), kWithLots), deleted ? 0 : 1);
    QCOMPARE(count(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), kWithLots),
             deleted ? 0 : lotsBefore);
    expectBrowsing();
    // The filtered list held only this product: the screen is left without one.
    QCOMPARE(ui.DBEdit50->text(), deleted ? QString() : kWithLots);
    // With no product left, Excluir turns off and the lots dataset is closed.
    QCOMPARE(ui.BotApagarComp->isEnabled(), !deleted);
    QCOMPARE(dm->ESTLOTE->isActive(), !deleted);
}

void tst_DeleteScreen::soldProductShownInactive()
{
    show(kSold);
    QVERIFY(ui.rb_Cadastro_Ativo->isChecked());
    // No answers are queued: for a sold product only the two messages appear, and no question is
    // asked.
    typePassword(QString::number(products::DeletePasswordOfDay(QDate::currentDate())));

    QCOMPARE(app->messages.texts(),
             (QStringList{QStringLiteral("Foram encontrados 3 registro(s). O cadastro não pode ser excluído."),
                          QStringLiteral("O cadastro foi desativado.")}));
    QVERIFY(ui.rb_Cadastro_Inativo->isChecked());
    // The deactivation shows on the radio buttons and in the screen state.
    QCOMPARE(app->state()->ProductActive, false);
    // GRUPO is read straight from the table, so the deactivation is checked as written and not
    // only as shown.
    QCOMPARE(dm->SQLConnection1->select(QStringLiteral("select GRUPO from COMPONEN where CODIGO = ?"), {kSold})
                 .rows.value(0).value(0).toString(),
             QStringLiteral("REVI"));
    expectBrowsing();
}

void tst_DeleteScreen::refusedDeletionLeavesTheScreenUsable()
{
    // The exception and the before-delete trigger make any delete from COMPONEN fail with the text
    // 'Produto protegido'. They are created before the product is shown.
    dm->SQLConnection1->execute(QStringLiteral("create exception E_KEEP 'Produto protegido'"));
    dm->SQLConnection1->execute(
        QStringLiteral("create trigger KEEP_PRODUCT for COMPONEN before delete as begin exception E_KEEP; end"));
    show(kWithLots);
    const int lotsBefore = count(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), kWithLots);
    // The same answers as the deleting row of answers(), so the deletion really is attempted.
    app->messages.answerNext(true);
    app->messages.answerNext(false);
    typePassword(QString::number(products::DeletePasswordOfDay(QDate::currentDate())));

    QCOMPARE(app->messages.boxes().last().kind, Messages::Kind::Error);
    QVERIFY2(app->messages.lastText().contains(QStringLiteral("Produto protegido")), qPrintable(app->messages.lastText()));
    // The lots survive as well, so a refused product delete takes nothing with it.
    QCOMPARE(count(QStringLiteral("select count(*) from ESTLOTE where CODIGO = ?"), kWithLots), lotsBefore);
    QCOMPARE(count(QStringLiteral("select count(*) from COMPONEN where CODIGO = ?"), kWithLots), 1);
    // The product stays on the screen, unlike a deletion that goes through.
    QCOMPARE(ui.DBEdit50->text(), kWithLots);
    expectBrowsing();
}

// Builds the program's own Application instead of using QTEST_MAIN, then runs every slot of one
// test object with qExec.
int main(int argc, char** argv)
{
    // A refused deletion reaches the general error box, as in the program.
    Application app(argc, argv);
    tst_DeleteScreen test;
    // Records this source file's directory for QFINDTESTDATA lookups.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deletescreen.moc"
