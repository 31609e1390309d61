// Start-up order, first activation, command line and close request of the
// main window, on the real program against real databases.
#include "support/AppFixture.h"
#include "base/Settings.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using testapp::AppFixture;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void missingIniStopsBeforeAnything();
    void unreachableDatabase_data();
    void unreachableDatabase();
    void normalStartShowsLoginOverLockedScreen();
    void commandLine_data();
    void commandLine();
    void descriptionMaxLength_data();
    void descriptionMaxLength();
    void fiscalButtonFollowsFiscalPath();
    void fieldColoursFile_data();
    void fieldColoursFile();
    void badScreenColourKeepsLaterSettings();
    void closeRefusedWhileEditing();
    void closeDeletesInUseMarker_data();
    void closeDeletesInUseMarker();
};

void TestStartup::missingIniStopsBeforeAnything()
{
    AppFixture app;
    app.installSuiteDatabase();
    app.removeIni();
    QVERIFY(!app.start());
    QVERIFY(app.startup()->exitCode() != 0);
    QCOMPARE(app.messages.boxes().size(), 1);
    QCOMPARE(app.messages.boxes().first().kind, Messages::Kind::Error);
    QCOMPARE(app.messages.lastText(),
             QStringLiteral("Arquivo BORVANTE.INI não encontrado. Execute o programa Raruzuv.exe para criá-lo."));
    QVERIFY(!app.window());
    QVERIFY(!app.startup()->dm());
    QVERIFY(!app.startup()->dm2());
}

void TestStartup::unreachableDatabase_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("installDatabase");
    // No database file where the empty server part points.
    QTest::newRow("embedded file missing") << QString() << false;
    // A server address on which nothing listens.
    QTest::newRow("server refused") << QStringLiteral("127.0.0.1/1") << true;
}

void TestStartup::unreachableDatabase()
{
    QFETCH(QString, server);
    QFETCH(bool, installDatabase);
    AppFixture app;
    if (installDatabase)
        app.installSuiteDatabase();
    app.ini[IniLabel::CentralServerAddress] = server;
    QVERIFY(!app.start());
    const QString problem = app.unreachableDatabaseProblem(server);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestStartup::normalStartShowsLoginOverLockedScreen()
{
    AppFixture app;
    app.installSuiteDatabase();
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    QCOMPARE(QApplication::applicationName().isEmpty(), false);
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Produtos de Revenda"));
    QCOMPARE(w->size(), QSize(800, 600));
    QVERIFY(w->ui.PainelLogin->isVisible());
    QCOMPARE(w->ui.PainelLogin->geometry(), QRect(152, 109, 331, 130));
    QVERIFY(w->ui.PainelComponentes->isVisible());
    for (QWidget* field : w->ui.productFields())
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    QVERIFY(!w->ui.rb_Cadastro_Ativo->isEnabled());
    QVERIFY(!w->ui.BotFecharComp->isEnabled());
    QVERIFY(!w->ui.botgradecomp->isEnabled());
    QVERIFY(!w->ui.BotPesqcomp->isEnabled());
    // Nothing of the toolbar works before the login.
    QVERIFY(!w->ui.btn_Novo->isEnabled());
    QVERIFY(!w->ui.btn_Alterar->isEnabled());
    QVERIFY(!w->ui.BotApagarComp->isEnabled());
    QCOMPARE(w->escapeButton(), w->ui.BotCancSenha);
    QVERIFY(w->ui.EditNome->hasFocus());
    // The product list stays closed until the user opens it.
    QVERIFY(!w->dm()->Componentes->isActive());
    // Prescription types stay open for their lookup; units come from the table.
    QVERIFY(w->dm()->TipoRec->isActive());
    QVERIFY(w->ui.DBCBUnid->count() > 0);
    QVERIFY(w->ui.DBCBLista->count() > 0);
    QCOMPARE(w->FiscalProductColumns.split(QStringLiteral(", ")).size(), 59);
    QVERIFY(w->LotInsertColumns.contains(QStringLiteral("CODIGOEAN,FABRICANTE")));
    QVERIFY(app.messages.boxes().isEmpty());
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("code");
    // -1: the whole default list plus the appended row.
    QTest::newRow("3 and a code") << QStringList{"3", "000123"} << true << -1 << QStringLiteral("000123");
    QTest::newRow("3 alone") << QStringList{"3"} << true << -1 << QString();
    QTest::newRow("known code") << QStringList{"000005"} << false << 1 << QStringLiteral("000005");
    QTest::newRow("unknown code") << QStringList{"999999"} << false << 0 << QString();
    // Apostrophes in the argument are data, never SQL.
    QTest::newRow("code with apostrophe") << QStringList{"0' or '1'='1"} << false << 0 << QString();
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, inserting);
    QFETCH(int, rows);
    QFETCH(QString, code);
    AppFixture app;
    app.installSuiteDatabase();
    QVERIFY(app.startAndShow(arguments));
    ClientDataset* products = app.window()->dm()->Componentes;
    QVERIFY(products->isActive());
    QCOMPARE(products->state() == ClientDataset::Insert, inserting);
    if (rows >= 0)
        QCOMPARE(products->recordCount(), rows);
    else
        QVERIFY(products->recordCount() > 1);
    if (rows)
        QCOMPARE(products->asString(QStringLiteral("CODIGO")).trimmed(), code);
    // The login panel is still shown over the locked screen.
    QVERIFY(app.window()->ui.PainelLogin->isVisible());
    QVERIFY(!app.window()->ui.DBEdit1->isEnabled());
    QVERIFY(app.messages.boxes().isEmpty());
}

void TestStartup::descriptionMaxLength_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("length");
    QTest::newRow("45") << QStringLiteral("45") << 45;
    QTest::newRow("absent") << QString() << 70;
    QTest::newRow("not a number") << QStringLiteral("abc") << 70;
}

void TestStartup::descriptionMaxLength()
{
    QFETCH(QString, setting);
    QFETCH(int, length);
    AppFixture app;
    app.installSuiteDatabase();
    if (setting.isNull())
        app.ini.remove(IniLabel::DescriptionMaxLength);
    else
        app.ini[IniLabel::DescriptionMaxLength] = setting;
    QVERIFY(app.startAndShow());
    QCOMPARE(app.window()->ui.DBEdit1->maxLength(), length);
    QCOMPARE(app.window()->ui.lblQdeCaracterDescProd->text(),
             QStringLiteral(" (Máximo %1 caracteres)").arg(length));
}

void TestStartup::fiscalButtonFollowsFiscalPath()
{
    {
        AppFixture app;
        app.installSuiteDatabase();
        QVERIFY(app.startAndShow());
        QVERIFY(!app.window()->ui.btn_DadosECF->isEnabled());
    }
    {
        AppFixture app;
        app.installSuiteDatabase();
        app.installFiscalDatabase();
        QVERIFY(app.startAndShow());
        QVERIFY(app.window()->ui.btn_DadosECF->isEnabled());
    }
}

void TestStartup::fieldColoursFile_data()
{
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("focused");
    QTest::newRow("missing") << QByteArray() << 16777215 << 11075583;
    QTest::newRow("custom") << QByteArray("15794175\r\n65535\r\n") << 15794175 << 65535;
    QTest::newRow("one line") << QByteArray("15794175\r\n") << 15794175 << 11075583;
    QTest::newRow("garbage") << QByteArray("branco\r\namarelo\r\n") << 16777215 << 11075583;
}

void TestStartup::fieldColoursFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, normal);
    QFETCH(int, focused);
    AppFixture app;
    app.installSuiteDatabase();
    const QString file = QDir(app.workingFolder()).filePath(QStringLiteral("CorCampos.txt"));
    if (!content.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    QCOMPARE(w->NormalFieldColour, normal);
    QCOMPARE(w->FocusedFieldColour, focused);
    QCOMPARE(w->ui.DBEdit1->fieldColour(), normal);
    QCOMPARE(w->ui.dbedtDCB->fieldColour(), normal);
    // Whatever the file held, the login panel is reached.
    QVERIFY(w->ui.PainelLogin->isVisible());
    if (content.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                         Qt::SkipEmptyParts),
                 QStringList({"16777215", "11075583"}));
    }
}

void TestStartup::badScreenColourKeepsLaterSettings()
{
    AppFixture app;
    app.installSuiteDatabase();
    app.writeIniLines({
        testapp::iniLine(IniLabel::CentralServerAddress, QString()),
        testapp::iniLine(IniLabel::ScreenColour, QStringLiteral("cinza")),
        testapp::iniLine(IniLabel::DescriptionMaxLength, QStringLiteral("50")),
    });
    QVERIFY(app.startAndShow());
    QCOMPARE(app.window()->ScreenColour, 0);
    // The reader goes on after the bad line: the later setting is kept.
    QCOMPARE(app.window()->ui.DBEdit1->maxLength(), 50);
    QCOMPARE(app.messages.boxes().size(), 1);
    QVERIFY(app.messages.lastText().contains(QStringLiteral("cinza")));
}

void TestStartup::closeRefusedWhileEditing()
{
    AppFixture app;
    app.installSuiteDatabase();
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    // As the edit mode leaves the screen.
    w->ui.PainelLogin->hide();
    w->UnlockProductFields();
    w->ui.pnl_Cabecalho_Principal->hide();
    w->ui.pnl_Cabecalho_Alteracao_Alterar->show();
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(app.messages.boxes().size(), 1);
    QCOMPARE(app.messages.boxes().first().kind, Messages::Kind::Warning);
    QCOMPARE(app.messages.boxes().first().caption, QStringLiteral("Fechar Cadatro de Produtos"));
    QCOMPARE(app.messages.boxes().first().text, QStringLiteral("Salve ou Cancele as alterações realizadas."));
    QVERIFY(w->ui.DBEdit1->isEnabled());
}

void TestStartup::closeDeletesInUseMarker_data()
{
    QTest::addColumn<bool>("markerPresent");
    QTest::newRow("marker present") << true;
    QTest::newRow("marker absent") << false;
}

void TestStartup::closeDeletesInUseMarker()
{
    QFETCH(bool, markerPresent);
    AppFixture app;
    app.installSuiteDatabase();
    const QString marker = QDir(app.workingFolder()).filePath(QStringLiteral("Em_Uso.txt"));
    if (markerPresent) {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(app.startAndShow({"000005"}));
    FormNorvide* w = app.window();
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(marker));
    QVERIFY(!w->dm()->Componentes->isActive());
    QVERIFY(app.messages.boxes().isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
