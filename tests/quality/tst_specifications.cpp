// The quality-control specifications of a product: the list operations on
// fresh demo suite databases (open, the database without the tables, Excluir,
// starting the editor), then the panel on the real window (opened from the
// edit toolbar, the header buttons, Voltar, Excluir from the grid's menu, the
// colour after Novo) and the stand-in editor adding a specification while the
// panel is open, in a process of its own on the same embedded database.
#include "base/Messages.h"
#include "base/Settings.h"
#include "data/DM.h"
#include "products/gui/ProductBrowser.h"
#include "quality/Specifications.h"
#include "quality/gui/SpecificationsPanelView.h"
#include "support/AppFixture.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {

// Expected ENSAIO column for product 000005, in list order; openListsOneProduct and
// refusedDeleteIsToldAndListKept compare it whole, and deleteRemovesOnlyTheLink takes its first
// four. "pH" comes after "Volume", so the expected order puts capitals before small letters.
const QStringList k000005Tests = {QStringLiteral("Aspecto"), QStringLiteral("Identificação"),
                                  QStringLiteral("Rotulagem"), QStringLiteral("Volume"), QStringLiteral("pH")};

// The texts of one column of the list, in its order.
QStringList column(const ClientDataset& list, const QString& field)
{
    // An inactive list gives an empty result, the same as an open list with no rows, so callers
    // that need to tell these apart check isActive() separately.
    QStringList values;
    if (!list.isActive())
        return values;
    // The field is looked up once, and each row is read by position through valueAt.
    const int c = list.fieldIndex(field);
    // Record numbers start at 1, so the loop runs from 1 to recordCount() inclusive; an open list
    // with no rows runs it zero times.
    for (int i = 1; i <= list.recordCount(); ++i)
        values << list.valueAt(i, c).toString();
    return values;
}

int count(Connection& c, const QString& sql, const QVariantList& params = {})
{
    // Reads the first column of the first row; QList::value gives a default QVariant when no row
    // comes back, so an empty result counts as 0, not an error.
    return c.select(sql, params).rows.value(0).value(0).toInt();
}

int links(Connection& c, const QString& product, int specification)
{
    // Counts the ENSAIOS rows that tie one product code to one specification code. The values are
    // bound as parameters, so codes with apostrophes need no quoting.
    return count(c, QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = ? and CODIGOESPEC = ?"),
                 {product, specification});
}

// A data module on a fresh copy of the demo suite database.
struct Db {
    // Each Db works on its own fresh copy of the demo suite database, so drops, triggers and
    // deletes in one test never reach the next.
    Db()
    {
        dm = std::make_unique<TDM>(SuiteSettings{}, testdb::tempDir());
        dm->SQLConnection1->setLocation(testdb::freshCopy(QStringLiteral("demo-suite")));
    }
    // The same connection the data module reads through, so statements run here change what its
    // lists see on their next open or refresh.
    Connection& suite() { return *dm->SQLConnection1; }
    std::unique_ptr<TDM> dm;
};

// Lets delete from ENSAIOS fail, as a database that refuses it would.
void refuseLinkDeletes(Connection& c)
{
    // The exception's text is what refusedDeleteIsToldAndListKept expects to find inside the error
    // box the failed delete raises.
    c.execute(QStringLiteral("create exception E_ENSAIOS 'Exclusão de ensaios bloqueada'"));
    // A before-delete trigger that raises the exception makes every delete from ENSAIOS fail,
    // while selects and inserts still work.
    c.execute(QStringLiteral("create trigger ENSAIOS_BD for ENSAIOS before delete as begin exception E_ENSAIOS; end"));
}

// Writes an editor stand-in in folder: a script that records how many
// arguments it got in $BORVANTE_DIR/started.txt.
void writeRecordingEditor(const QString& folder, bool executable = true)
{
    // The file takes the editor's name in the given folder, so the code under test finds it where
    // it looks for the real program.
    QFile f(QDir(folder).filePath(QStringLiteral("Roviveze.exe")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // "$#" is the number of arguments, so a "0" in started.txt shows the program was started with
    // no arguments.
    f.write("#!/bin/sh\necho \"$#\" > \"$BORVANTE_DIR/started.txt\"\n");
    f.close();
    // With only read and write for the owner, the file exists but cannot be run;
    // startingTheEditor's "cannot be started" row relies on this.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    QVERIFY(f.setPermissions(p));
}

QString readAll(const QString& path)
{
    QFile f(path);
    // An unopenable or not-yet-written file reads as an empty string, so QTRY_COMPARE keeps
    // polling until the script has run; trimmed() drops the newline echo adds.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Exact text expected when either ENSAIOS or ESPECIFICACOES is missing, with \r as the line
// separator.
const QString kOpenFailure = QStringLiteral(
    "---> ERRO tentando abrir a tabela \"ENSAIOS\". <---\r- SUGESTÃO: Execute o programa EXECSCRIPTQIR.EXE\r"
    "  para atualizar a estrutura do Banco de Dados.");
// Exact text expected when no editor file is present in the folder given.
const QString kEditorMissing = QStringLiteral(
    "Atenção: \"Roviveze.exe\" não encontrado, favor entrar em contato com o suporte técnico da QIR Sistemas");

}  // namespace

// The first group of tests calls the quality operations on a bare data module and reads boxes from
// the member recorder. The window group goes through AppFixture and reads app->messages.
class tst_Specifications : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with an empty recorder set as the current message sink, so it sees only the
    // boxes its own calls raised.
    void init() { messages.clear(); Messages::setCurrent(&messages); }
    void cleanup();

    // --- operations ---
    void openListsOneProduct_data();
    void openListsOneProduct();
    void openWithoutTheTablesIsTold_data();
    void openWithoutTheTablesIsTold();
    void deleteRemovesOnlyTheLink();
    void deleteOnAnEmptyListDeletesNothing();
    void refreshKeepsTheChosenRow();
    void refusedDeleteIsToldAndListKept();
    void startingTheEditor_data();
    void startingTheEditor();

    // --- the panel on the window ---
    void panelOpensOverTheEditedProduct();
    void panelOfANewProductUsesItsCode();
    void panelStaysShutWithoutTheTables();
    void excluirFromTheGridMenu();
    void novoGreysThePanelUntilTimer3();
    void novoStartsTheEditorFromTheProgramFolder();
    void editorAdditionIsListedWithin3Seconds();

private:
    // The program started, MARIA logged in.
    void login();
    // Logged in, the whole list, the product `code` current, in edit mode.
    void editProduct(const QString& code);

    // Collects the boxes raised by the quality operations in the first group of tests; login()
    // detaches it.
    ScriptedMessages messages;
    // Made only by login(), so the first group of tests runs without a window; cleanup() destroys
    // it after every test.
    std::unique_ptr<AppFixture> app;
    testapp::WindowUi ui;
};

void tst_Specifications::cleanup()
{
    // The fixture is destroyed before the sink is cleared, so no later test writes into this
    // test's recorder.
    app.reset();
    Messages::setCurrent(nullptr);
}

// ---------------------------------------------------------------------------

void tst_Specifications::openListsOneProduct_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("tests");

    // 000005 has five linked tests, listed in the order of k000005Tests.
    QTest::newRow("ordered by test") << "000005" << k000005Tests;
    QTest::newRow("no specifications") << "000002" << QStringList();
    // An apostrophe in the code must give an empty list with no message; no error may come from
    // the query text.
    QTest::newRow("apostrophe in the code") << "00'05" << QStringList();
    // A code longer than the column must also give an empty, active list and no message.
    QTest::newRow("code longer than the column") << "000005000005000005XX" << QStringList();
}

void tst_Specifications::openListsOneProduct()
{
    QFETCH(QString, code);
    QFETCH(QStringList, tests);
    Db db;
    QVERIFY(quality::OpenSpecifications(*db.dm, code));
    QCOMPARE(messages.texts(), QStringList());
    // Even when no rows come back the list must be open, because column() alone cannot tell an
    // empty list from a closed one.
    QVERIFY(db.dm->Ensaios->isActive());
    QCOMPARE(column(*db.dm->Ensaios, QStringLiteral("ENSAIO")), tests);
    // Every row must belong to the requested code. For the empty cases the loop runs zero times.
    for (const QString& product : column(*db.dm->Ensaios, QStringLiteral("CODIGOCOMP")))
        QCOMPARE(product, code);
}

void tst_Specifications::openWithoutTheTablesIsTold_data()
{
    QTest::addColumn<QString>("drop");
    QTest::newRow("no ENSAIOS") << "drop table ENSAIOS";
    QTest::newRow("no ESPECIFICACOES") << "drop table ESPECIFICACOES";
}

void tst_Specifications::openWithoutTheTablesIsTold()
{
    QFETCH(QString, drop);
    Db db;
    // Removes one of the two tables the open needs; each data row drops a different one.
    db.suite().execute(drop);
    // A list left open from another product must not survive the failure.
    QVERIFY(!quality::OpenSpecifications(*db.dm, QStringLiteral("000005")));
    // Exactly one box, carrying the full open-failure text.
    QCOMPARE(messages.texts(), QStringList{kOpenFailure});
    // The failure is reported with the Information kind, not Error.
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Information);
    QVERIFY(!db.dm->Ensaios->isActive());
}

void tst_Specifications::deleteRemovesOnlyTheLink()
{
    Db db;
    QVERIFY(quality::OpenSpecifications(*db.dm, QStringLiteral("000005")));
    ClientDataset& list = *db.dm->Ensaios;
    // The row to delete is chosen by name; its CODIGOESPEC of 6 is what the link counts below
    // check.
    QVERIFY(list.locate({QStringLiteral("ENSAIO")}, {QStringLiteral("pH")}));
    QCOMPARE(list.value(QStringLiteral("CODIGOESPEC")).toInt(), 6);

    // No confirmation box is expected: the outcome is Deleted, and the recorder stays empty.
    QCOMPARE(quality::DeleteCurrentSpecification(*db.dm), quality::DeleteOutcome::Deleted);
    QCOMPARE(messages.texts(), QStringList());
    // pH is last in the order, so removing it leaves the first four names of k000005Tests.
    QCOMPARE(column(list, QStringLiteral("ENSAIO")), k000005Tests.mid(0, 4));
    QCOMPARE(links(db.suite(), QStringLiteral("000005"), 6), 0);
    // Another product's link to the same specification, and the
    // specification itself, stay.
    QCOMPARE(links(db.suite(), QStringLiteral("000068"), 6), 1);
    QCOMPARE(count(db.suite(), QStringLiteral("select count(*) from ESPECIFICACOES where CODIGOESPEC = 6")), 1);
    // Five links before the delete, four after; only the one row for 000005 and 6 went.
    QCOMPARE(count(db.suite(), QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = '000005'")), 4);
}

void tst_Specifications::deleteOnAnEmptyListDeletesNothing()
{
    Db db;
    const int before = count(db.suite(), QStringLiteral("select count(*) from ENSAIOS"));
    // This first call happens before any open, while the list is still inactive.
    QCOMPARE(quality::DeleteCurrentSpecification(*db.dm), quality::DeleteOutcome::NothingToDelete);
    QVERIFY(quality::OpenSpecifications(*db.dm, QStringLiteral("000002")));
    // Second call, on an open list for 000002, which has no links; both calls must leave ENSAIOS
    // at its starting count.
    QCOMPARE(quality::DeleteCurrentSpecification(*db.dm), quality::DeleteOutcome::NothingToDelete);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(count(db.suite(), QStringLiteral("select count(*) from ENSAIOS")), before);
}

void tst_Specifications::refreshKeepsTheChosenRow()
{
    Db db;
    QVERIFY(quality::OpenSpecifications(*db.dm, QStringLiteral("000005")));
    ClientDataset& list = *db.dm->Ensaios;
    // Rotulagem is the third of five rows at this point.
    QVERIFY(list.locate({QStringLiteral("ENSAIO")}, {QStringLiteral("Rotulagem")}));
    // Another workstation adds a test that sorts first.
    db.suite().execute(QStringLiteral("insert into ESPECIFICACOES (CODIGOESPEC, ENSAIO, ESPECIFICACAO) "
                                      "values (13, 'Aparência', 'Pó fino')"));
    db.suite().execute(QStringLiteral("insert into ENSAIOS (CODIGOCOMP, CODIGOESPEC) values ('000005', 13)"));

    // The refresh must bring in the new row and leave the cursor on the same record, not at the
    // same position.
    QVERIFY(quality::RefreshSpecificationsQuietly(*db.dm));
    QCOMPARE(list.recordCount(), 6);
    QCOMPARE(list.asString(QStringLiteral("ENSAIO")), QStringLiteral("Rotulagem"));
    // So Excluir removes the row the user chose.
    QCOMPARE(quality::DeleteCurrentSpecification(*db.dm), quality::DeleteOutcome::Deleted);
    // The chosen Rotulagem link (specification 8) is gone, and the newly added link to 13 is still
    // there.
    QCOMPARE(links(db.suite(), QStringLiteral("000005"), 8), 0);
    QCOMPARE(links(db.suite(), QStringLiteral("000005"), 13), 1);
}

void tst_Specifications::refusedDeleteIsToldAndListKept()
{
    Db db;
    // The trigger is set before the open, so the list loads normally and only the delete fails.
    refuseLinkDeletes(db.suite());
    QVERIFY(quality::OpenSpecifications(*db.dm, QStringLiteral("000005")));
    QCOMPARE(quality::DeleteCurrentSpecification(*db.dm), quality::DeleteOutcome::Failed);
    // One box only, of Error kind, whose text includes the trigger's exception message.
    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY2(messages.lastText().contains(QStringLiteral("Exclusão de ensaios bloqueada")),
             qPrintable(messages.lastText()));
    // After the failure the list still shows all five rows, and the database still holds five
    // links.
    QCOMPARE(column(*db.dm->Ensaios, QStringLiteral("ENSAIO")), k000005Tests);
    QCOMPARE(count(db.suite(), QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = '000005'")), 5);
}

void tst_Specifications::startingTheEditor_data()
{
    // The outcome is stored as an int and compared through int(...) on both sides.
    QTest::addColumn<int>("file");  // 0 none, 1 executable, 2 not executable
    QTest::addColumn<bool>("trailingSeparator");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << 0 << true << int(quality::EditorStart::Missing) << kEditorMissing;
    QTest::newRow("started") << 1 << true << int(quality::EditorStart::Started) << QString();
    // With or without a trailing "/" the folder must lead to the same file and start it.
    QTest::newRow("started, folder without separator") << 1 << false << int(quality::EditorStart::Started) << QString();
    QTest::newRow("cannot be started")
        << 2 << true << int(quality::EditorStart::NotStarted)
        << QStringLiteral("Atenção: não foi possível iniciar \"Roviveze.exe\", favor entrar em contato com o "
                          "suporte técnico da QIR Sistemas");
}

void tst_Specifications::startingTheEditor()
{
    QFETCH(int, file);
    QFETCH(bool, trailingSeparator);
    QFETCH(int, outcome);
    QFETCH(QString, message);

    // program holds the editor file; working is where the script writes its mark, through the
    // BORVANTE_DIR variable.
    QTemporaryDir program, working;
    const QByteArray oldDir = qgetenv("BORVANTE_DIR");
    // Set before the start, so the started process receives it in its environment.
    qputenv("BORVANTE_DIR", working.path().toLocal8Bit());
    if (file)
        writeRecordingEditor(program.path(), file == 1);
    // Builds the folder with or without a trailing "/", as the data row asks.
    const QString folder = program.path() + (trailingSeparator ? QStringLiteral("/") : QString());

    const auto started = quality::StartSpecificationEditor(folder);
    // Put back right after the call. The child already has its copy, and later tests get the old
    // value again.
    qputenv("BORVANTE_DIR", oldDir);
    QCOMPARE(int(started), outcome);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const QString mark = QDir(working.path()).filePath(QStringLiteral("started.txt"));
    if (outcome == int(quality::EditorStart::Started))
        QTRY_COMPARE(readAll(mark), QStringLiteral("0"));  // no arguments
    else
        QVERIFY(!QFile::exists(mark));
}

// ---------------------------------------------------------------------------

void tst_Specifications::login()
{
    // Window tests read boxes from app->messages, so the recorder that init() installed is
    // detached first.
    Messages::setCurrent(nullptr);
    app = std::make_unique<AppFixture>();
    // On a failed login the fixture's messages become the failure text, so the reason shows in the
    // test output.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    ui = app->ui();
}

void tst_Specifications::editProduct(const QString& code)
{
    login();
    // QVERIFY inside login() returns only from login(), so a failed start is caught here before
    // app is used.
    if (QTest::currentTestFailed())
        return;
    // Calls the browser's handler directly, then puts the product list on the requested code.
    app->startup()->browser()->btn_Acessar_Um_a_UmClick();
    QVERIFY(app->dm()->Componentes->locate({QStringLiteral("CODIGO")}, {code}));
    // Alterar puts the window in edit mode, where BitBtn1, the button that opens the
    // specifications panel, is visible.
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    QVERIFY(app->state()->isEditing());
    QVERIFY(ui.BitBtn1->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Specifications::panelOpensOverTheEditedProduct()
{
    editProduct(QStringLiteral("000005"));
    // Same check after editProduct(), whose own QVERIFYs return only from the helper.
    if (QTest::currentTestFailed())
        return;
    // The product's name is read before opening, to check the panel's product field shows it.
    const QString name = app->dm()->Componentes->asString(QStringLiteral("COMPONENTE"));
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelEspecificacoes->isVisible());
    // The panel takes exactly the area of PainelComponentes, in that panel's own coordinates.
    QCOMPARE(ui.PainelEspecificacoes->geometry(), ui.PainelComponentes->rect());
    QCOMPARE(ui.DBEdit_Produto_CQ->text(), name);
    QCOMPARE(ui.DBGrid1->model()->rowCount(), 5);
    QCOMPARE(ui.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Aspecto"));
    QCOMPARE(ui.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Especificação"));
    // These header buttons are disabled while the panel is open and enabled again after Voltar.
    for (QPushButton* b : {ui.BotFecharComp, ui.botgradecomp, ui.BotPesqcomp})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(ui.Timer1->isActive());
    // Timer1 runs every 3000 ms while the panel is shown; editorAdditionIsListedWithin3Seconds
    // allows 500 ms over this period.
    QCOMPARE(ui.Timer1->interval(), 3000);

    // BitBtn7 closes the panel. The timer stops and the Ensaios list closes, but the product edit
    // stays open.
    QTest::mouseClick(ui.BitBtn7, Qt::LeftButton);
    QVERIFY(ui.PainelEspecificacoes->isHidden());
    for (QPushButton* b : {ui.BotFecharComp, ui.botgradecomp, ui.BotPesqcomp})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!ui.Timer1->isActive());
    QVERIFY(!app->dm()->Ensaios->isActive());
    // The product is still being edited underneath.
    QVERIFY(app->state()->isEditing());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Specifications::panelOfANewProductUsesItsCode()
{
    login();
    if (QTest::currentTestFailed())
        return;
    // Novo puts Componentes in Insert with a code already filled in, before anything is saved.
    QTest::mouseClick(ui.btn_Novo, Qt::LeftButton);
    QCOMPARE(app->dm()->Componentes->state(), ClientDataset::Insert);
    const QString code = app->dm()->Componentes->asString(QStringLiteral("CODIGO"));
    QVERIFY(!code.isEmpty());
    // A link to specification 9 is written straight into the database for the unsaved code. The
    // panel must list it, so it selects by the code of the row being inserted.
    app->dm()->SQLConnection1->execute(QStringLiteral("insert into ENSAIOS (CODIGOCOMP, CODIGOESPEC) values (?, 9)"),
                                       {code});

    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelEspecificacoes->isVisible());
    QCOMPARE(ui.DBGrid1->model()->rowCount(), 1);
    // Specification 9 shows in the grid as "Odor".
    QCOMPARE(ui.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Odor"));
    // The new row is still waiting for its save.
    QCOMPARE(app->dm()->Componentes->state(), ClientDataset::Insert);
}

void tst_Specifications::panelStaysShutWithoutTheTables()
{
    editProduct(QStringLiteral("000005"));
    if (QTest::currentTestFailed())
        return;
    // ENSAIOS is dropped after edit mode started, so only the panel's own open fails.
    app->dm()->SQLConnection1->execute(QStringLiteral("drop table ENSAIOS"));
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    // The same open-failure box as in the operation test. The panel stays hidden, Timer1 never
    // starts, and the edit header is still shown.
    QCOMPARE(app->messages.texts(), QStringList{kOpenFailure});
    QVERIFY(ui.PainelEspecificacoes->isHidden());
    QVERIFY(!ui.Timer1->isActive());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isVisible());
}

void tst_Specifications::excluirFromTheGridMenu()
{
    editProduct(QStringLiteral("000005"));
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    QAbstractItemModel* rows = ui.DBGrid1->model();
    // Selecting grid row 1 moves the Ensaios cursor to the second record, Identificação.
    ui.DBGrid1->setCurrentIndex(rows->index(1, 0));
    QCOMPARE(app->dm()->Ensaios->asString(QStringLiteral("ENSAIO")), QStringLiteral("Identificação"));

    // Triggering Atualizar1 deletes the current link without asking. Four rows remain, the link
    // from 000005 to 7 is gone, and specification 7 itself stays.
    ui.Atualizar1->trigger();
    QCOMPARE(app->messages.texts(), QStringList());  // no confirmation
    QCOMPARE(rows->rowCount(), 4);
    QCOMPARE(links(*app->dm()->SQLConnection1, QStringLiteral("000005"), 7), 0);
    QCOMPARE(count(*app->dm()->SQLConnection1,
                   QStringLiteral("select count(*) from ESPECIFICACOES where CODIGOESPEC = 7")), 1);
}

void tst_Specifications::novoGreysThePanelUntilTimer3()
{
    editProduct(QStringLiteral("000005"));
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    // The panel widget must be a SpecificationsPanelView, so its colour can be read.
    auto* view = qobject_cast<SpecificationsPanelView*>(ui.PainelEspecificacoes);
    QVERIFY(view);
    QCOMPARE(view->panelColour(), SpecificationsPanelView::kCream);

    // BitBtn14 is the Novo button. With no editor file in the program folder, the missing-editor
    // box appears.
    QTest::mouseClick(ui.BitBtn14, Qt::LeftButton);
    // No editor in the program's folder.
    QCOMPARE(app->messages.texts(), QStringList{kEditorMissing});
    // Once Novo is clicked the panel takes the palette's Button colour. Timer3, at 2000 ms, then
    // brings the cream colour back; the 3000 ms wait leaves a 1000 ms margin.
    QCOMPARE(view->panelColour(), QApplication::palette().color(QPalette::Button));
    QVERIFY(ui.Timer3->isActive());
    QCOMPARE(ui.Timer3->interval(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(view->panelColour(), SpecificationsPanelView::kCream, 3000);
    QVERIFY(ui.PainelEspecificacoes->isVisible());
}

void tst_Specifications::novoStartsTheEditorFromTheProgramFolder()
{
    editProduct(QStringLiteral("000005"));
    if (QTest::currentTestFailed())
        return;
    // The script goes into the fixture's program folder, where Novo looks for the editor.
    writeRecordingEditor(app->programFolder());
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    QTest::mouseClick(ui.BitBtn14, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    // The test expects the script's $BORVANTE_DIR to be the fixture's working folder, and a "0"
    // there means Novo started the editor with no arguments.
    QTRY_COMPARE(readAll(QDir(app->workingFolder()).filePath(QStringLiteral("started.txt"))), QStringLiteral("0"));
}

void tst_Specifications::editorAdditionIsListedWithin3Seconds()
{
    editProduct(QStringLiteral("000005"));
    if (QTest::currentTestFailed())
        return;
    // The editor beside the program, where it finds the same BORVANTE.INI.
    const QString editor = quality::EditorPath(app->programFolder());
    QVERIFY(QFile::copy(QStringLiteral(NORVIDE_ROVIVEZE), editor));
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    // The panel opens on the five demo links before the editor runs.
    QCOMPARE(ui.DBGrid1->model()->rowCount(), 5);

    // The program keeps the database open while the editor writes to it.
    const QStringList args = {QStringLiteral("--codigo"), QStringLiteral("000005"),
                              QStringLiteral("--ensaio"), QStringLiteral("Densidade"),
                              QStringLiteral("--especificacao"), QStringLiteral("Entre 1,02 e 1,05 g/ml a 20 °C")};
    QProcess run;
    // The editor runs as a separate process on the same database the window holds open. Up to 30
    // seconds are allowed, and on a non-zero exit its stderr becomes the failure text.
    run.start(editor, args);
    QVERIFY(run.waitForFinished(30000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());

    // Polling for up to 3500 ms: the 3000 ms Timer1 period plus 500 ms. The new row is expected
    // with no user action.
    QTRY_COMPARE_WITH_TIMEOUT(ui.DBGrid1->model()->rowCount(), 6, 3500);
    // "Densidade" falls between "Aspecto" and "Identificação", so the refreshed list keeps its
    // order by test name.
    QCOMPARE(column(*app->dm()->Ensaios, QStringLiteral("ENSAIO")),
             (QStringList{QStringLiteral("Aspecto"), QStringLiteral("Densidade"), QStringLiteral("Identificação"),
                          QStringLiteral("Rotulagem"), QStringLiteral("Volume"), QStringLiteral("pH")}));
    QVERIFY(app->dm()->Ensaios->locate({QStringLiteral("ENSAIO")}, {QStringLiteral("Densidade")}));
    QCOMPARE(app->dm()->Ensaios->asString(QStringLiteral("ESPECIFICACAO")), QStringLiteral("Entre 1,02 e 1,05 g/ml a 20 °C"));
    // The editor's new specification carries code 13.
    QCOMPARE(app->dm()->Ensaios->value(QStringLiteral("CODIGOESPEC")).toInt(), 13);

    // The same specification again, and for another product: linked, never
    // copied or doubled.
    run.start(editor, args);
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QStringList other = args;
    other[1] = QStringLiteral("000007");
    run.start(editor, other);
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    Connection& suite = *app->dm()->SQLConnection1;
    // Exactly one link per product to specification 13, so the repeat did not double the 000005
    // link.
    QCOMPARE(links(suite, QStringLiteral("000005"), 13), 1);
    QCOMPARE(links(suite, QStringLiteral("000007"), 13), 1);
    // The ESPECIFICACOES total stays at 13 over the three runs, so the later runs reused
    // specification 13 and added none.
    QCOMPARE(count(suite, QStringLiteral("select count(*) from ESPECIFICACOES")), 13);

    // An unknown product is refused and nothing is stored.
    other[1] = QStringLiteral("999999");
    // An unknown product code makes the editor exit with 1 and write no ENSAIOS row.
    run.start(editor, other);
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 1);
    QCOMPARE(count(suite, QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = '999999'")), 0);
    // None of the editor runs raised a box in the window.
    QCOMPARE(app->messages.texts(), QStringList());
}

QTEST_MAIN(tst_Specifications)
#include "tst_specifications.moc"
