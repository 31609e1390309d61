// The login check without a window, on a fresh demo suite database: every
// refusal with its message and field, the rights read from ACESSO, and the
// protections against names and passwords the suite's transform cannot tell
// apart or store.
#include "app/Credential.h"
#include "app/LoginCheck.h"
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "support/Users.h"
#include "support/TestDb.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(LoginField)

using testusers::accessText;
using testusers::addUser;

class tst_LoginCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { messages.clear(); }

    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void priceRightIsReadBeforeTheRightToUseTheSystem();

private:
    void verifyUsersLeftClosed();

    std::unique_ptr<TDM> dm;
    ScriptedMessages messages;
};

void tst_LoginCheck::initTestCase()
{
    dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
    dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("demo-suite")));
    // BETO holds the price right but may not use the system; ANA may use it
    // with an ACESSO too short to reach position 24; JOãO is stored as only
    // a..z are upper-cased.
    addUser(*dm, QStringLiteral("BETO"), QStringLiteral("1"), accessText(u'B', false, true));
    addUser(*dm, QStringLiteral("ANA"), QStringLiteral("2"), accessText(u'A', true, false, 10));
    addUser(*dm, QStringLiteral("JOãO"), QStringLiteral("77"), accessText(u'J', true, false));
    // Right 2 of a name whose first character is ÿ wraps round to 2.
    addUser(*dm, QStringLiteral("ÿVO"), QStringLiteral("3"), QStringLiteral("X") + QChar(char16_t(2)));
}

void tst_LoginCheck::verifyUsersLeftClosed()
{
    QVERIFY(!dm->Usuarios->isActive());
    QCOMPARE(dm->Usuarios->commandText(), TDM::defaultSelect(QStringLiteral("Usuarios")));
}

void tst_LoginCheck::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<LoginField>("focus");
    QTest::addColumn<bool>("rightsRead");  // ACESSO was read (right 2 missing)

    const auto name = LoginField::Name;
    const auto password = LoginField::Password;
    const QString longName = QStringLiteral("MARIA") + QString(32, QLatin1Char('X'));

    QTest::newRow("empty name") << "" << "1234" << "Não foi informado o Nome do Usuário." << name << false;
    QTest::newRow("unknown user") << "ana maria" << "1234" << "Usuário ana maria não autorizado" << name << false;
    QTest::newRow("wrong password") << "MARIA" << "4321" << "Senha incorreta. Tente novamente." << password
                                    << false;
    QTest::newRow("empty password") << "MARIA" << "" << "Senha incorreta. Tente novamente." << password << false;
    QTest::newRow("another user's password") << "JOSE" << "1234" << "Senha incorreta. Tente novamente."
                                             << password << false;
    // Seven characters encode to 14 letters; SENHA holds at most 12.
    QTest::newRow("password of 7") << "MARIA" << "1234567" << "Senha incorreta. Tente novamente." << password
                                   << false;
    // Right password, but position 2 of ACESSO does not grant this system.
    QTest::newRow("right 2 missing") << "pedro" << "1111" << "Usuário pedro não autorizado" << name << true;
    // From 32 characters on the transform sees only length mod 32 of them:
    // this name and this password would encode as MARIA's.
    QTest::newRow("name aliasing a user") << longName << "1234"
                                          << QStringLiteral("Usuário ") + longName + QStringLiteral(" não autorizado")
                                          << name << false;
    QTest::newRow("password aliasing") << "MARIA" << QStringLiteral("1234") + QString(32, QLatin1Char('9'))
                                       << "Senha incorreta. Tente novamente." << password << false;
    // Sixteen characters and more encode to more letters than USUARIO holds.
    QTest::newRow("name of 16") << "MARIAMARIAMARIAM" << "1234"
                                << "Usuário MARIAMARIAMARIAM não autorizado" << name << false;
    QTest::newRow("name of 64") << QString(64, QLatin1Char('A')) << ""
                                << QStringLiteral("Usuário ") + QString(64, QLatin1Char('A'))
                                       + QStringLiteral(" não autorizado")
                                << name << false;
    QTest::newRow("name outside 1252") << QStringLiteral("MARIA\u0141") << "1234"
                                       << QStringLiteral("O nome ou a senha contém caracteres inválidos.") << name
                                       << false;
    QTest::newRow("password outside 1252") << "MARIA" << QStringLiteral("12\u263A4")
                                           << QStringLiteral("O nome ou a senha contém caracteres inválidos.")
                                           << password << false;
    QTest::newRow("small accented letter kept") << QStringLiteral("joão") << "78"
                                                << "Senha incorreta. Tente novamente." << password << false;
}

void tst_LoginCheck::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(LoginField, focus);
    QFETCH(bool, rightsRead);

    const LoginOutcome out = CheckLogin(*dm, name, password, messages);
    QVERIFY(!out.accepted);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Information);
    QCOMPARE(out.message, message);
    QCOMPARE(out.focus, focus);
    QCOMPARE(out.rightsRead, rightsRead);
    QVERIFY(out.userName.isEmpty());
    verifyUsersLeftClosed();
}

void tst_LoginCheck::accepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("priceRight");

    QTest::newRow("MARIA") << "MARIA" << "1234" << "MARIA" << true;
    QTest::newRow("typed in small letters") << "maria" << "1234" << "MARIA" << true;
    QTest::newRow("JOSE, no price right") << "JOSE" << "4321" << "JOSE" << false;
    QTest::newRow("ACESSO too short for prices") << "ana" << "2" << "ANA" << false;
    QTest::newRow("only a..z upper-cased") << QStringLiteral("joão") << "77" << QStringLiteral("JOãO") << false;
    QTest::newRow("right wraps round 256") << QStringLiteral("ÿvo") << "3" << QStringLiteral("ÿVO") << false;
}

void tst_LoginCheck::accepted()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, userName);
    QFETCH(bool, priceRight);

    const LoginOutcome out = CheckLogin(*dm, name, password, messages);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(out.accepted);
    QVERIFY(out.rightsRead);
    QCOMPARE(out.focus, LoginField::None);
    QCOMPARE(out.userName, userName);
    QCOMPARE(out.priceEditingAllowed, priceRight);
    QCOMPARE(out.userAccess, dm->SQLConnection1
                                 ->select(QStringLiteral("select ACESSO from USUARIOS where USUARIO = ?"),
                                          {EncodeCredential(userName)})
                                 .rows.value(0).value(0).toString());
    verifyUsersLeftClosed();
}

void tst_LoginCheck::priceRightIsReadBeforeTheRightToUseTheSystem()
{
    // Refused for the system, but the rights were read and stand.
    const LoginOutcome out = CheckLogin(*dm, QStringLiteral("BETO"), QStringLiteral("1"), messages);
    QVERIFY(!out.accepted);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Usuário BETO não autorizado")});
    QVERIFY(out.rightsRead);
    QVERIFY(out.priceEditingAllowed);
    QCOMPARE(out.userAccess, accessText(u'B', false, true));
}

QTEST_GUILESS_MAIN(tst_LoginCheck)
#include "tst_logincheck.moc"
