// User login on the real main window, against a fresh demo suite database:
// the checks of BotOkSenha with their messages and focus, the two access
// rights, the keys of the panel, and what a successful login leaves behind.
#include "app/Credential.h"
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "app/LoginCheck.h"
#include "app/gui/LoginPanel.h"
#include "app/gui/WorkstationSession.h"
#include "data/DM.h"
#include "widgets/DBEdit.h"
#include "support/Users.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testapp::AppFixture;

using testusers::accessText;
using testusers::addUser;

class tst_Login : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { app.reset(); }

    void refusedAttempt_data();
    void refusedAttempt();
    void successfulLogin_data();
    void successfulLogin();
    void priceRightIsDecidedAtEveryAttempt();
    void userWithoutWorkstationEndsTheProgram();
    void smallAccentedLettersAreNotUpperCased();
    void enterMovesOnThenLogsIn();
    void cancelAndEscEndTheProgram_data();
    void cancelAndEscEndTheProgram();

private:
    void addStation(const QString& station, const QString& databaseName, const QString& user);
    void verifyStillAtLogin();

    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
};

void tst_Login::init()
{
    app = std::make_unique<AppFixture>();
    app->installSuiteDatabase();
    QVERIFY(app->startAndShow());
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    QVERIFY(w->activated());
    QVERIFY(!ui.PainelLogin->isHidden());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Login::addStation(const QString& station, const QString& databaseName, const QString& user)
{
    dm->SQLConnection1->execute(
        QStringLiteral("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values (?, ?, ?, ?)"),
        {station, databaseName, user, QStringLiteral("98765432000110")});
}

void tst_Login::verifyStillAtLogin()
{
    QVERIFY(w->isVisible());
    QVERIFY(!ui.PainelLogin->isHidden());
    QCOMPARE(w->escape().button(), ui.BotCancSenha);
    QVERIFY(!ui.BotFecharComp->isEnabled());
    QVERIFY(!ui.BotPesqcomp->isEnabled());
    QVERIFY(!ui.DBEdit1->isEnabled());
    QVERIFY(st->LoginUserName.isEmpty());
    QVERIFY(!dm->Usuarios->isActive());
}

void tst_Login::refusedAttempt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString longName = QStringLiteral("MARIA") + QString(32, QLatin1Char('X'));
    QTest::newRow("empty name") << "" << "1234" << "Não foi informado o Nome do Usuário." << "EditNome";
    QTest::newRow("unknown user") << "ANA" << "1234" << "Usuário ANA não autorizado" << "EditNome";
    QTest::newRow("wrong password") << "MARIA" << "4321" << "Senha incorreta. Tente novamente." << "EditSenhaU";
    QTest::newRow("another user's password") << "JOSE" << "1234" << "Senha incorreta. Tente novamente."
                                             << "EditSenhaU";
    // Seven characters encode to 14 letters; SENHA holds at most 12.
    QTest::newRow("password of 7") << "MARIA" << "1234567" << "Senha incorreta. Tente novamente."
                                   << "EditSenhaU";
    // Right password, but position 2 of ACESSO does not grant this system.
    QTest::newRow("right 2 missing") << "PEDRO" << "1111" << "Usuário PEDRO não autorizado" << "EditNome";
    // From 32 characters on the transform sees only length mod 32 of them:
    // this name would encode as MARIA.
    QTest::newRow("name aliasing a user") << longName << "1234"
                                          << QStringLiteral("Usuário ") + longName + QStringLiteral(" não autorizado")
                                          << "EditNome";
    QTest::newRow("password aliasing") << "MARIA" << QStringLiteral("1234") + QString(32, QLatin1Char('9'))
                                       << "Senha incorreta. Tente novamente." << "EditSenhaU";
    QTest::newRow("name outside 1252") << QStringLiteral("MARIA\u0141") << "1234"
                                       << kInvalidCharactersMessage << "EditNome";
    QTest::newRow("password outside 1252") << "MARIA" << QStringLiteral("12\u263A4")
                                           << kInvalidCharactersMessage << "EditSenhaU";
}

void tst_Login::refusedAttempt()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    app->loginAs(name, password);
    QCOMPARE(app->messages.texts(), QStringList{message});
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Information);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A failure changes nothing: the password stays, the panel stays.
    QCOMPARE(ui.EditSenhaU->text(), password);
    verifyStillAtLogin();
    QVERIFY(!st->PriceEditingAllowed);

    // Failed attempts are not limited: the next one is checked afresh.
    app->messages.clear();
    app->loginAs(QStringLiteral("MARIA"), QStringLiteral("1234"));
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelLogin->isHidden());
}

void tst_Login::successfulLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("priceRight");
    QTest::addColumn<QString>("station");

    QTest::newRow("MARIA") << "MARIA" << "1234" << "MARIA" << true << "01";
    QTest::newRow("typed in small letters") << "maria" << "1234" << "MARIA" << true << "01";
    QTest::newRow("JOSE, no price right") << "JOSE" << "4321" << "JOSE" << false << "02";
}

void tst_Login::successfulLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, userName);
    QFETCH(bool, priceRight);
    QFETCH(QString, station);

    QVERIFY(!ui.btn_Novo->isEnabled());
    app->loginAs(name, password);
    QCOMPARE(app->messages.texts(), QStringList());
    // The toolbar, held back while nobody was logged in, works now.
    QVERIFY(ui.btn_Novo->isEnabled());

    QCOMPARE(st->LoginUserName, userName);
    QCOMPARE(st->PriceEditingAllowed, priceRight);
    QCOMPARE(st->UserAccess, dm->SQLConnection1
                                ->select(QStringLiteral("select ACESSO from USUARIOS where USUARIO = ?"),
                                         {EncodeCredential(userName)})
                                .rows.value(0).value(0).toString());
    QCOMPARE(st->LoginStation, station);
    QCOMPARE(st->LoginCnpj, QStringLiteral("12345678000195"));
    QCOMPARE(w->windowTitle(), QStringLiteral("  CAD. DE PRODUTOS PRONTOS  -  Usuário: \"") + userName
                                   + QStringLiteral("\"   Estação: ") + station);

    // Browsing mode: panel gone, fields locked, browse buttons on.
    QVERIFY(ui.PainelLogin->isHidden());
    QVERIFY(ui.PainelComponentes->isVisible());
    QCOMPARE(ui.EditNome->text(), userName);
    QCOMPARE(ui.EditSenhaU->text(), QString());
    QVERIFY(!ui.DBEdit1->isEnabled());
    QVERIFY(!ui.DBEdit8->isEnabled());
    QVERIFY(!ui.NomeComponente->isEnabled());
    QVERIFY(ui.BotFecharComp->isEnabled());
    QVERIFY(ui.botgradecomp->isEnabled());
    QVERIFY(ui.BotPesqcomp->isEnabled());
    QVERIFY(!dm->Usuarios->isActive());
    QVERIFY(!dm->Estacoes->isActive());

    // Esc now presses "&Sair": the program ends and the station is free.
    QCOMPARE(ui.BotFecharComp->text(), QStringLiteral("&Sair"));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(dm->SQLConnection1
                 ->select(QStringLiteral("select EMUSO from ESTACOES where ESTACAO = ?"), {station})
                 .rows.value(0).value(0).toString(),
             QStringLiteral("N"));
}

void tst_Login::priceRightIsDecidedAtEveryAttempt()
{
    // BETO holds the price right but may not use the system; ANA may use it
    // with an ACESSO too short to reach position 24.
    addUser(*dm, QStringLiteral("BETO"), QStringLiteral("1"), accessText(u'B', false, true));
    addUser(*dm, QStringLiteral("ANA"), QStringLiteral("2"), accessText(u'A', true, false, 10));
    addStation(QStringLiteral("07"), QStringLiteral("C:\\borvante\\Interfac07\\dados.bd"), QStringLiteral("ANA"));

    app->loginAs(QStringLiteral("BETO"), QStringLiteral("1"));
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("Usuário BETO não autorizado")});
    // Taken from ACESSO before the right to use the system was checked.
    QVERIFY(st->PriceEditingAllowed);

    app->messages.clear();
    app->loginAs(QStringLiteral("ANA"), QStringLiteral("2"));
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelLogin->isHidden());
    QVERIFY(!st->PriceEditingAllowed);
}

void tst_Login::userWithoutWorkstationEndsTheProgram()
{
    addUser(*dm, QStringLiteral("LUIZ"), QStringLiteral("55"), accessText(u'L', true, true));

    app->loginAs(QStringLiteral("luiz"), QStringLiteral("55"));
    QCOMPARE(app->messages.texts(),
             (QStringList{WorkstationSession::noWorkstationMessage(QStringLiteral("LUIZ")),
                          QStringLiteral("Não foi identificada uma área de trabalho para o usuáro LUIZ")}));
    QVERIFY(!w->isVisible());
    QVERIFY(st->LoginStation.isEmpty());
}

void tst_Login::smallAccentedLettersAreNotUpperCased()
{
    // Stored under the encoding of JOãO: only a..z become capitals.
    addUser(*dm, QStringLiteral("JOãO"), QStringLiteral("77"), accessText(u'J', true, false));

    ui.EditNome->setFocus();
    ui.EditNome->setText(QStringLiteral("joão"));
    ui.EditSenhaU->setText(QStringLiteral("78"));
    QTest::mouseClick(ui.BotOkSenha, Qt::LeftButton);
    // Leaving the name field upper-cased it; the row was found, so only the
    // password is wrong.
    QCOMPARE(ui.EditNome->text(), QStringLiteral("JOãO"));
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("Senha incorreta. Tente novamente.")});

    // The same without leaving the field first: the check upper-cases too,
    // and the message shows the name as typed.
    app->messages.clear();
    ui.EditNome->setText(QStringLiteral("joão"));
    ui.BotOkSenha->click();
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("Senha incorreta. Tente novamente.")});
}

void tst_Login::enterMovesOnThenLogsIn()
{
    QLineEdit* name = ui.EditNome;
    QLineEdit* password = ui.EditSenhaU;
    QCOMPARE(QApplication::focusWidget(), name);

    QTest::keyClicks(name, QStringLiteral("maria"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), password);
    QCOMPARE(name->text(), QStringLiteral("MARIA"));
    QVERIFY(!ui.PainelLogin->isHidden());

    QTest::keyClicks(password, QStringLiteral("1234"));
    QTest::keyClick(password, Qt::Key_Enter);  // the keypad's Enter as well
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelLogin->isHidden());
    QCOMPARE(st->LoginUserName, QStringLiteral("MARIA"));
}

void tst_Login::cancelAndEscEndTheProgram_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Cancela") << false;
    QTest::newRow("Esc") << true;
}

void tst_Login::cancelAndEscEndTheProgram()
{
    QFETCH(bool, byEsc);
    QTest::keyClicks(ui.EditNome, QStringLiteral("MARIA"));
    if (byEsc)
        QTest::keyClick(ui.EditNome, Qt::Key_Escape);
    else
        QTest::mouseClick(ui.BotCancSenha, Qt::LeftButton);
    QVERIFY(ui.PainelLogin->isHidden());
    QVERIFY(!w->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(st->LoginUserName.isEmpty());
}

QTEST_MAIN(tst_Login)
#include "tst_login.moc"
