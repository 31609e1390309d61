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

// Each test builds its own AppFixture on the stack, so databases, settings and files it installs
// are gone when the test returns.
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
    void closeRefusedWhileEditing_data();
    void closeRefusedWhileEditing();
    void closeDeletesInUseMarker_data();
    void closeDeletesInUseMarker();
};

void TestStartup::missingIniStopsBeforeAnything()
{
    AppFixture app;
    app.installSuiteDatabase();
    app.removeIni();
    // Without the settings file start-up fails with a non-zero exit code after exactly one Error
    // box, and creates neither window nor either data module.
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
    // The fixture reports any way the failure differs from what it expects; an empty text means
    // none, and the text is printed otherwise.
    const QString problem = app.unreachableDatabaseProblem(server);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// After a normal start the whole product screen is locked under the login panel and nothing is
// opened that the user has not asked for.
void TestStartup::normalStartShowsLoginOverLockedScreen()
{
    AppFixture app;
    app.installSuiteDatabase();
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    // Fetching ui, dm and st at the top gives every check below the same names; [[maybe_unused]]
    // keeps them quiet where unused.
    [[maybe_unused]] const testapp::WindowUi ui = app.ui();
    [[maybe_unused]] TDM* dm = app.dm();
    [[maybe_unused]] ProductScreenState* st = app.state();
    QCOMPARE(QApplication::applicationName().isEmpty(), false);
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Produtos de Revenda"));
    QCOMPARE(w->size(), QSize(800, 600));
    QVERIFY(ui.PainelLogin->isVisible());
    QCOMPARE(ui.PainelLogin->geometry(), QRect(152, 109, 331, 130));
    QVERIFY(ui.PainelComponentes->isVisible());
    for (QWidget* field : ui.productFields())
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    QVERIFY(!ui.rb_Cadastro_Ativo->isEnabled());
    QVERIFY(!ui.BotFecharComp->isEnabled());
    QVERIFY(!ui.botgradecomp->isEnabled());
    QVERIFY(!ui.BotPesqcomp->isEnabled());
    // Nothing of the toolbar works before the login.
    QVERIFY(!ui.btn_Novo->isEnabled());
    QVERIFY(!ui.btn_Alterar->isEnabled());
    QVERIFY(!ui.BotApagarComp->isEnabled());
    // Esc is bound to the login's cancel button while the login is up.
    QCOMPARE(w->escape().button(), ui.BotCancSenha);
    QVERIFY(ui.EditNome->hasFocus());
    // The product list stays closed until the user opens it.
    QVERIFY(!dm->Componentes->isActive());
    // Prescription types stay open for their lookup; units come from the table.
    QVERIFY(dm->TipoRec->isActive());
    QVERIFY(ui.DBCBUnid->count() > 0);
    QVERIFY(ui.DBCBLista->count() > 0);
    // The fiscal column list is joined with ", ", so splitting on it counts its 59 columns.
    QCOMPARE(st->FiscalProductColumns.split(QStringLiteral(", ")).size(), 59);
    QVERIFY(st->LotInsertColumns.contains(QStringLiteral("CODIGOEAN,FABRICANTE")));
    QVERIFY(app.messages.boxes().isEmpty());
}

// rows -1 means more than one row; a code column of empty means no code to compare.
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
    // Wider than the code column: no product has it, and nothing fails.
    QTest::newRow("code of 25 characters") << QStringList{QString(25, QLatin1Char('7'))} << false << 0 << QString();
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
    ClientDataset* products = app.dm()->Componentes;
    // The product list is open right after start-up, before any login.
    QVERIFY(products->isActive());
    QCOMPARE(products->state() == ClientDataset::Insert, inserting);
    if (rows >= 0)
        QCOMPARE(products->recordCount(), rows);
    else
        QVERIFY(products->recordCount() > 1);
    // Any row count other than zero, -1 included, compares the current row's trimmed code: "3
    // alone" has a new row with an empty code, "3 and a code" a new row with 000123.
    if (rows)
        QCOMPARE(products->asString(QStringLiteral("CODIGO")).trimmed(), code);
    // The login panel is still shown over the locked screen.
    QVERIFY(app.ui().PainelLogin->isVisible());
    QVERIFY(!app.ui().DBEdit1->isEnabled());
    QVERIFY(app.messages.boxes().isEmpty());
}

void TestStartup::descriptionMaxLength_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("length");
    QTest::newRow("45") << QStringLiteral("45") << 45;
    // Without the setting, or with a value that is not a number, the length falls back to 70.
    QTest::newRow("absent") << QString() << 70;
    QTest::newRow("not a number") << QStringLiteral("abc") << 70;
}

void TestStartup::descriptionMaxLength()
{
    QFETCH(QString, setting);
    QFETCH(int, length);
    AppFixture app;
    app.installSuiteDatabase();
    // A null QString marks the absent case, so the key is removed rather than set to an empty
    // value.
    if (setting.isNull())
        app.ini.remove(IniLabel::DescriptionMaxLength);
    else
        app.ini[IniLabel::DescriptionMaxLength] = setting;
    QVERIFY(app.startAndShow());
    QCOMPARE(app.ui().DBEdit1->maxLength(), length);
    // The label next to the description shows the same limit the field applies.
    QCOMPARE(app.ui().lblQdeCaracterDescProd->text(),
             QStringLiteral(" (Máximo %1 caracteres)").arg(length));
}

void TestStartup::fiscalButtonFollowsFiscalPath()
{
    {
        AppFixture app;
        app.installSuiteDatabase();
        QVERIFY(app.startAndShow());
        QVERIFY(!app.ui().btn_DadosECF->isEnabled());
    }
    {
        AppFixture app;
        app.installSuiteDatabase();
        app.installFiscalDatabase();
        QVERIFY(app.startAndShow());
        // The fiscal data button is enabled only where the fiscal database is installed.
        QVERIFY(app.ui().btn_DadosECF->isEnabled());
    }
}

void TestStartup::fieldColoursFile_data()
{
    // Each row gives the file content, then the normal and focused colours expected.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("focused");
    QTest::newRow("missing") << QByteArray() << 16777215 << 11075583;
    QTest::newRow("custom") << QByteArray("15794175\r\n65535\r\n") << 15794175 << 65535;
    // A file with one line sets the normal colour and keeps the default focused colour.
    QTest::newRow("one line") << QByteArray("15794175\r\n") << 15794175 << 11075583;
    // Lines that are not numbers leave both defaults.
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
    // The file is written before start-up, so the program reads it during start.
    if (!content.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    [[maybe_unused]] const testapp::WindowUi ui = app.ui();
    [[maybe_unused]] TDM* dm = app.dm();
    [[maybe_unused]] ProductScreenState* st = app.state();
    QCOMPARE(st->NormalFieldColour, normal);
    QCOMPARE(st->FocusedFieldColour, focused);
    QCOMPARE(ui.DBEdit1->fieldColour(), normal);
    QCOMPARE(ui.dbedtDCB->fieldColour(), normal);
    // Whatever the file held, the login panel is reached.
    QVERIFY(ui.PainelLogin->isVisible());
    // When no file existed, the program writes one holding the two defaults; lines are split on LF
    // with an optional CR before it.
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
    // The three settings are written in this order, so the bad colour comes before the description
    // length.
    app.writeIniLines({
        testapp::iniLine(IniLabel::CentralServerAddress, QString()),
        testapp::iniLine(IniLabel::ScreenColour, QStringLiteral("cinza")),
        testapp::iniLine(IniLabel::DescriptionMaxLength, QStringLiteral("50")),
    });
    QVERIFY(app.startAndShow());
    // A colour that is not a number leaves ScreenColour at 0 and raises one box naming the bad
    // value.
    QCOMPARE(app.state()->ScreenColour, 0);
    // The reader goes on after the bad line: the later setting is kept.
    QCOMPARE(app.ui().DBEdit1->maxLength(), 50);
    QCOMPARE(app.messages.boxes().size(), 1);
    QVERIFY(app.messages.lastText().contains(QStringLiteral("cinza")));
}

void TestStartup::closeRefusedWhileEditing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Alterar") << QStringLiteral("btn_Alterar");
    QTest::newRow("Novo") << QStringLiteral("btn_Novo");
}

void TestStartup::closeRefusedWhileEditing()
{
    QFETCH(QString, button);
    AppFixture app;
    // Starts already logged in, opens the product list, then puts it into edit or insert with the
    // button found by its object name.
    QVERIFY(app.startLoggedIn());
    FormNorvide* w = app.window();
    const testapp::WindowUi ui = app.ui();
    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(ui.DBEdit1->isEnabled());
    // While editing, a close request is refused with exactly one Warning box and the edit stays
    // open.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(app.messages.boxes().size(), 1);
    QCOMPARE(app.messages.boxes().first().kind, Messages::Kind::Warning);
    QCOMPARE(app.messages.boxes().first().caption, QStringLiteral("Fechar Cadatro de Produtos"));
    QCOMPARE(app.messages.boxes().first().text, QStringLiteral("Salve ou Cancele as alterações realizadas."));
    QVERIFY(ui.DBEdit1->isEnabled());
    // Undone, the same request closes the window.
    QTest::mouseClick(ui.btn_Cancelar_Alt, Qt::LeftButton);
    QVERIFY(w->close());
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
    // The code "000005" on the command line opens the product list, so closing must also close it.
    QVERIFY(app.startAndShow({"000005"}));
    FormNorvide* w = app.window();
    [[maybe_unused]] const testapp::WindowUi ui = app.ui();
    [[maybe_unused]] TDM* dm = app.dm();
    [[maybe_unused]] ProductScreenState* st = app.state();
    // Closing deletes the in-use marker when present, raises no box when it is absent, and closes
    // Componentes either way.
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(marker));
    QVERIFY(!dm->Componentes->isActive());
    QVERIFY(app.messages.boxes().isEmpty());
}

// QTEST_MAIN, since these tests show the real window and click its buttons.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
