// Browsing products on the real main window, logged in on a fresh demo suite
// database: Mostrar Todos, the product table with its type-to-find, typed
// text and keys, closing the table, and its zebra rows.
#include "base/Messages.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductTable.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "support/AppFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <memory>

using testapp::AppFixture;

// Each test function gets a freshly logged-in main window from AppFixture in init; the raw
// pointers below all point into that fixture and are refilled there.
class tst_Browse : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the fixture after every test function and data row means no row sees the products,
    // searches or table state left by another.
    void cleanup() { app.reset(); }

    void showAll_data();
    void showAll();
    void tableOpensOnTheCurrentProduct();
    void typeToFind_data();
    void typeToFind();
    void typedTextKeys_data();
    void typedTextKeys();
    void closingTheTableShowsTheProductAlone_data();
    void closingTheTableShowsTheProductAlone();
    void zebraRows();
    void finderOnAListInAnotherOrder();

private:
    void search(const QString& text);
    void openTable();
    void addProduct(const QString& code, const QString& description, const QString& group = QStringLiteral("REV"));
    int resaleCount();
    QString current(const QString& field) const;
    QString atRow(int recNo, const QString& field) const;

    // Owns the running application; every other member is a view into it and is only valid between
    // init and cleanup.
    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    ProductBrowser* browser = nullptr;
    // The product dataset behind both the single-product view and the table; tests read and move
    // its current record directly as well as through widgets.
    ClientDataset* products = nullptr;
};

void tst_Browse::init()
{
    app = std::make_unique<AppFixture>();
    // On a failed login the failure text lists every message the fixture captured, so the reason
    // shows in the test log.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    browser = app->startup()->browser();
    QVERIFY(browser);
    products = dm->Componentes;
    // The table button must already be usable, since openTable and most tests start by clicking
    // it.
    QVERIFY(ui.botgradecomp->isEnabled());
}

void tst_Browse::search(const QString& text)
{
    // Clicks the search button, fills the search box and presses Return, as a user would.
    QTest::mouseClick(ui.BotPesqcomp, Qt::LeftButton);
    ui.NomeComponente->setText(text);
    QTest::keyClick(ui.NomeComponente, Qt::Key_Return);
    // A search that raises any message box fails the calling test here; even the "melatonina" row
    // of showAll, which finds nothing, must stay silent.
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Browse::openTable()
{
    QTest::mouseClick(ui.botgradecomp, Qt::LeftButton);
    // The grid must own focus once the table opens, or the keys later sent to it would not reach
    // the typed-text handling.
    QVERIFY(ui.pnlTabProdutos->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.GradeComponentes);
}

void tst_Browse::addProduct(const QString& code, const QString& description, const QString& group)
{
    // Inserts through the connection with no dataset refresh, so callers add products before any
    // list is loaded and the rows then appear in it.
    dm->SQLConnection1->execute(
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values (?, ?, ?)"),
        {code, description, group});
}

int tst_Browse::resaleCount()
{
    return dm->SQLConnection1
        ->select(QStringLiteral("select count(*) from COMPONEN where GRUPO in ('REV', 'REVI')"))
        .rows.value(0).value(0).toInt();
}

QString tst_Browse::current(const QString& field) const
{
    // Returns an empty string instead of reading a closed or empty dataset, so rows where nothing
    // is current compare cleanly.
    return products->isActive() && !products->isEmpty() ? products->value(field).toString() : QString();
}

QString tst_Browse::atRow(int recNo, const QString& field) const
{
    // Reads by one-based record number without moving the current record, so checks over the whole
    // list leave the selection where it was.
    return products->valueAt(recNo, products->fieldIndex(field)).toString();
}

void tst_Browse::showAll_data()
{
    QTest::addColumn<QString>("before");  // how the list is left before Mostrar Todos
    QTest::addColumn<QString>("currentCode");  // "": the first product

    // With no text the search is skipped and the product list stays closed.
    QTest::newRow("list closed") << "" << "";
    QTest::newRow("list empty") << "melatonina" << "";
    QTest::newRow("one product shown") << "7892868416313" << "000001";
    // The inactive product found by its description must still be current once the full list is
    // loaded.
    QTest::newRow("one inactive product shown") << "paracetamol 750 mg 20 comprimidos germed" << "000281";
}

void tst_Browse::showAll()
{
    QFETCH(QString, before);
    QFETCH(QString, currentCode);

    if (!before.isEmpty())
        search(before);
    // A search opens the dataset even when it finds nothing, while skipping it leaves the dataset
    // closed.
    QCOMPARE(products->isActive(), !before.isEmpty());
    QVERIFY(ui.DBNavigator1->isHidden());

    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(!ui.DBNavigator1->isHidden());
    QVERIFY(ui.btn_Acessar_Um_a_Um->isHidden());
    // The full list holds every REV and REVI product, inactive ones included.
    QCOMPARE(products->recordCount(), resaleCount());
    // When nothing was current beforehand, the full list starts on its first record; the loop
    // below then compares neighbouring descriptions as Latin-1 bytes, which orders uppercase
    // before lowercase.
    if (currentCode.isEmpty())
        QCOMPARE(products->recNo(), 1);
    else
        QCOMPARE(current(QStringLiteral("CODIGO")), currentCode);
    // In description order.
    for (int i = 2; i <= products->recordCount(); ++i)
        QVERIFY2(atRow(i - 1, QStringLiteral("COMPONENTE")).toLatin1() <= atRow(i, QStringLiteral("COMPONENTE")).toLatin1(),
                 qPrintable(atRow(i, QStringLiteral("COMPONENTE"))));
}

void tst_Browse::tableOpensOnTheCurrentProduct()
{
    // This barcode is expected to find product 000128.
    search(QStringLiteral("7894365402110"));
    QCOMPARE(current(QStringLiteral("CODIGO")), QStringLiteral("000128"));
    // After a search, Esc on the window is bound to the close button of the product view.
    QCOMPARE(w->escape().button(), ui.BotFecharComp);

    openTable();
    // The table panel's position and size are compared exactly.
    QCOMPARE(ui.pnlTabProdutos->geometry(), QRect(8, 11, 754, 522));
    QCOMPARE(products->recordCount(), resaleCount());
    // Opening the table loads the full list yet keeps the searched product current.
    QCOMPARE(current(QStringLiteral("CODIGO")), QStringLiteral("000128"));
    // The grid's row index is zero-based and recNo one-based, so record 5 sits in row 4.
    QCOMPARE(ui.GradeComponentes->currentIndex().row(), products->recNo() - 1);
    // The edit fields and the search box stay disabled for as long as the table is open.
    QVERIFY(!ui.DBEdit1->isEnabled());
    QVERIFY(!ui.DBEdit8->isEnabled());
    QVERIFY(!ui.NomeComponente->isEnabled());

    // Esc only clears the typed text: the window does not close.
    QTest::keyClicks(ui.GradeComponentes, QStringLiteral("ab"));
    // Label39 echoes what has been typed into the grid.
    QCOMPARE(ui.Label39->text(), QStringLiteral("ab"));
    QTest::keyClick(ui.GradeComponentes, Qt::Key_Escape);
    QCOMPARE(ui.Label39->text(), QString());
    QVERIFY(w->isVisible());
    QVERIFY(ui.pnlTabProdutos->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Browse::typeToFind_data()
{
    QTest::addColumn<QStringList>("added");  // resale products added, coded 900001...
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");       // the product then current; "": not moved

    // A text that only starts some descriptions moves nothing; as the later rows show, only a
    // whole description in the same letter case does.
    QTest::newRow("a start only") << QStringList() << "Dipirona" << "";
    QTest::newRow("small letters, no such product") << QStringList() << "dipirona" << "";
    QTest::newRow("small letters, exact") << QStringList{"dipirona"} << "dipirona" << "900001";
    // Letter case counts: DIPIRONA does not find the product added as dipirona.
    QTest::newRow("other letter case") << QStringList{"dipirona"} << "DIPIRONA" << "";
    QTest::newRow("whole, exact case") << QStringList{"Dipirona", "Dipirona gotas"} << "Dipirona" << "900001";
    // Only an added product starts with the typed text, and that is still not a match.
    QTest::newRow("prefix of an added one") << QStringList{"Dipirona gotas"} << "Dipirona" << "";
    QTest::newRow("first of a kind") << QStringList{"aaaa", "zzzz"} << "aaaa" << "900001";
    QTest::newRow("last of all") << QStringList{"aaaa", "zzzz"} << "zzzz" << "900002";
    // The database counts trailing blanks as nothing; the typed text does not.
    QTest::newRow("trailing blank") << QStringList{"Po de arroz", "Po de arroz "} << "Po de arroz " << "900002";
    // The blank-suffixed product is added first here, so 900002 is the one without it; both rows
    // land on 900002, showing the blank matters in both directions.
    QTest::newRow("without it") << QStringList{"Po de arroz ", "Po de arroz"} << "Po de arroz" << "900002";
    // Digits are left to the grid: never part of the typed text.
    QTest::newRow("digits ignored") << QStringList{"Vitamina e"} << "Vitamina 4e" << "900001";
    // Nor does the grid search for them on its own.
    QTest::newRow("digits and signs only") << QStringList{"3 Em 1 Shampoo"} << "3 " << "";
}

void tst_Browse::typeToFind()
{
    QFETCH(QStringList, added);
    QFETCH(QString, typed);
    QFETCH(QString, code);

    // Codes come from arg with width 5 and zero padding: i = 0 gives "9" + "00001", that is
    // 900001, and i = 1 gives 900002, the codes named in the data rows.
    for (int i = 0; i < added.size(); ++i)
        addProduct(QStringLiteral("9%1").arg(i + 1, 5, 10, QLatin1Char('0')), added[i]);
    // Start well away from every added product.
    search(QStringLiteral("7892868416313"));
    openTable();
    // Starting from the middle record gives a known place; rows that expect no move compare with
    // codeBefore.
    products->moveTo(products->recordCount() / 2);
    const QString codeBefore = current(QStringLiteral("CODIGO"));

    QTest::keyClicks(ui.GradeComponentes, typed);
    QString letters = typed;
    // The expected label keeps only ASCII letters and blanks: "Vitamina 4e" becomes "Vitamina e"
    // and "3 " becomes a single blank.
    letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z ]")));
    QCOMPARE(ui.Label39->text(), letters);
    QCOMPARE(browser->typedText(), letters);
    QCOMPARE(current(QStringLiteral("CODIGO")), code.isEmpty() ? codeBefore : code);
    // The grid's highlighted row must follow the dataset's current record after any move.
    QCOMPARE(ui.GradeComponentes->currentIndex().row(), products->recNo() - 1);
    QVERIFY(ui.pnlTabProdutos->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Browse::typedTextKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    QTest::newRow("Backspace, one character") << "a" << int(Qt::Key_Backspace) << "";
    // Backspace with nothing typed leaves the text empty.
    QTest::newRow("Backspace, nothing typed") << "" << int(Qt::Key_Backspace) << "";
    QTest::newRow("Backspace") << "abc" << int(Qt::Key_Backspace) << "ab";
    QTest::newRow("Delete") << "abc" << int(Qt::Key_Delete) << "ab";
    QTest::newRow("Delete, one character") << "x" << int(Qt::Key_Delete) << "";
    QTest::newRow("Esc") << "abc" << int(Qt::Key_Escape) << "";
    // The Down arrow is the grid's own key and leaves the typed text unchanged.
    QTest::newRow("a key the grid takes") << "abc" << int(Qt::Key_Down) << "abc";
}

void tst_Browse::typedTextKeys()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, after);

    openTable();
    // Cleared before the keys are sent, so the check at the end shows that they set it again, even
    // in the row where nothing is typed.
    st->TableKeyMark = false;
    QTest::keyClicks(ui.GradeComponentes, typed);
    QTest::keyClick(ui.GradeComponentes, Qt::Key(key));
    QCOMPARE(ui.Label39->text(), after);
    QCOMPARE(browser->typedText(), after);
    QVERIFY(st->TableKeyMark);
    // None of these keys closes the table, Esc included.
    QVERIFY(ui.pnlTabProdutos->isVisible());
}

void tst_Browse::closingTheTableShowsTheProductAlone_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Fechar") << false;
    QTest::newRow("Enter in the grid") << true;
}

void tst_Browse::closingTheTableShowsTheProductAlone()
{
    QFETCH(bool, byEnter);

    // A code with small letters is still found (the table's select compares
    // it upper-cased).
    addProduct(QStringLiteral("ab0001"), QStringLiteral("Aaa produto de teste"));
    openTable();
    // Opened from a closed list, the table starts on record 1.
    QCOMPARE(products->recNo(), 1);
    // While the table is open no button is bound to Esc, unlike after a search.
    QCOMPARE(w->escape().button(), nullptr);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui.GradeComponentes, Qt::Key_Down);
    // Four Down keys from record 1 land on record 5.
    QCOMPARE(products->recNo(), 5);
    const QString code = current(QStringLiteral("CODIGO"));
    const QString name = current(QStringLiteral("COMPONENTE"));

    // Enter in the grid and the Fechar button must leave the same state behind.
    if (byEnter)
        QTest::keyClick(ui.GradeComponentes, Qt::Key_Return);
    else
        QTest::mouseClick(ui.BitBtn2, Qt::LeftButton);

    QVERIFY(ui.pnlTabProdutos->isHidden());
    // Closing narrows the list to the current product alone.
    QCOMPARE(products->recordCount(), 1);
    QCOMPARE(current(QStringLiteral("CODIGO")), code);
    QVERIFY(ui.DBNavigator1->isHidden());
    QVERIFY(!ui.btn_Acessar_Um_a_Um->isHidden());
    QCOMPARE(w->escape().button(), ui.BotFecharComp);
    QVERIFY(ui.botgradecomp->isEnabled());
    // Focus returns to the table button, so the table can be opened again from the keyboard.
    QCOMPARE(QApplication::focusWidget(), ui.botgradecomp);

    // Mostrar Todos: every product again, the same one current.
    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QCOMPARE(products->recordCount(), resaleCount());
    QCOMPARE(current(QStringLiteral("CODIGO")), code);
    QCOMPARE(current(QStringLiteral("COMPONENTE")), name);

    // And the product whose code has small letters.
    openTable();
    // The added product is in the table because its group REV is part of the full list.
    QVERIFY(products->locate({QStringLiteral("CODIGO")}, {QStringLiteral("ab0001")}));
    QTest::mouseClick(ui.BitBtn2, Qt::LeftButton);
    QCOMPARE(products->recordCount(), 1);
    QCOMPARE(current(QStringLiteral("CODIGO")), QStringLiteral("ab0001"));
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_Browse::zebraRows()
{
    openTable();
    DBGrid* grid = ui.GradeComponentes;
    // Record 2 current; processEvents lets the grid repaint before it is grabbed.
    products->moveTo(2);
    QCoreApplication::processEvents();

    // Sampled at the right end of the "Código" cell, clear of the text.
    auto colourOf = [grid](const QImage& image, int row) {
        // Column 1 of the given model row; viewport coordinates are mapped to the grid because the
        // grabbed image is of the whole grid.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        return image.pixelColor(grid->viewport()->mapTo(grid, QPoint(cell.right() - 3, cell.center().y())));
    };
    const QColor tipBase = QToolTip::palette().color(QPalette::ToolTipBase);
    // Even records take the tooltip base colour and odd ones the grid's base; the current row is
    // this yellow on an even record and the palette highlight on an odd one, as the checks below
    // show.
    const QColor yellow(255, 255, 151);

    QImage image = grid->grab().toImage();
    QCOMPARE(colourOf(image, 1), yellow);                 // record 2, selected
    QCOMPARE(colourOf(image, 3), tipBase);                // record 4
    QCOMPARE(colourOf(image, 2), grid->palette().color(QPalette::Base));  // record 3
    QCOMPARE(colourOf(image, 0), grid->palette().color(QPalette::Base));  // record 1

    products->moveTo(3);
    QCoreApplication::processEvents();
    image = grid->grab().toImage();
    // Once no longer current, record 2 takes the same colour as record 4.
    QCOMPARE(colourOf(image, 1), tipBase);                // record 2, no longer selected
    QCOMPARE(colourOf(image, 2), grid->palette().color(QPalette::Highlight));  // record 3, selected

    // The text colours the rows are drawn with.
    QStyleOptionViewItem option;
    option.palette = grid->palette();
    // Called directly with the selected flag off and then on: unselected text keeps the grid's
    // text colour, while selected text takes the tooltip text colour.
    browser->GradeComponentesDrawColumnCell(4, false, option);
    QCOMPARE(option.palette.color(QPalette::Text), grid->palette().color(QPalette::Text));
    // Reset so the second call starts from the grid palette and not from the first call's changes.
    option.palette = grid->palette();
    browser->GradeComponentesDrawColumnCell(4, true, option);
    QCOMPARE(option.palette.color(QPalette::HighlightedText), QToolTip::palette().color(QPalette::ToolTipText));
}

void tst_Browse::finderOnAListInAnotherOrder()
{
    // CompNome is opened here with its own selects, apart from the product screen.
    ClientDataset* list = dm->CompNome;
    DescriptionFinder finder(list, QStringLiteral("COMPONENTE"));
    list->setCommandText(QStringLiteral("select CODIGO, COMPONENTE, GRUPO, UNID from COMPONEN order by CODIGO desc"));
    list->open();
    // Ordered by code, descending, so the finder must not treat the list as being in description
    // order.
    QVERIFY(!finder.listIsOrdered());
    // find returns a one-based record number, greater than 0 when a whole description matches.
    const int rec = finder.find(QStringLiteral("Dipirona Sodica 500 mg"));
    QVERIFY(rec > 0);
    QCOMPARE(list->valueAt(rec, list->fieldIndex(QStringLiteral("CODIGO"))).toString(), QStringLiteral("000001"));
    // A text that only starts a description gives 0.
    QCOMPARE(finder.find(QStringLiteral("Dipirona")), 0);
    QCOMPARE(list->recNo(), 1);  // the finder never moves the list

    list->close();
    list->setCommandText(QStringLiteral("select CODIGO, COMPONENTE, GRUPO, UNID from COMPONEN order by COMPONENTE"));
    list->open();
    // Ordered by description, the finder sees the list as ordered and finds the same record.
    QVERIFY(finder.listIsOrdered());
    QCOMPARE(list->valueAt(finder.find(QStringLiteral("Dipirona Sodica 500 mg")), list->fieldIndex(QStringLiteral("CODIGO")))
                 .toString(),
             QStringLiteral("000001"));
    // In the ordered case too, a different letter case finds nothing.
    QCOMPARE(finder.find(QStringLiteral("dipirona sodica 500 mg")), 0);
    list->close();
}

int main(int argc, char** argv)
{
    // The application's general error box reports what a handler let escape;
    // with scripted messages the tests see it as an error box.
    Application app(argc, argv);
    // main builds the Application itself instead of using QTEST_MAIN.
    tst_Browse test;
    // Lets QFINDTESTDATA resolve paths relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browse.moc"
