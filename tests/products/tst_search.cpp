// Searching products on the real main window, logged in on a fresh demo
// suite database: the search entry, the search by description and by bar
// code, the panel of nearest descriptions, and typed text that carries SQL
// or pattern characters.
#include "base/Messages.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/gui/ProductBrowser.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "support/AppFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testapp::AppFixture;

class tst_Search : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Destroys the fixture after each test function and data row, so every search starts from the
    // state init builds.
    void cleanup() { app.reset(); }

    void emptyEntryIsRefused();
    void entryKeysAndCancel();
    void descriptionSearch_data();
    void descriptionSearch();
    void barCodeSearch_data();
    void barCodeSearch();
    void nearestDescriptionTaken_data();
    void nearestDescriptionTaken();
    void nearestDescriptionsLeft_data();
    void nearestDescriptionsLeft();

private:
    void search(const QString& text);
    void showAll();
    // Resale products whose upper-cased description starts with name, asked
    // without any pattern characters.
    int resaleCountStartingWith(const QString& name);
    // Codes of every record in the product list, in list order; empty when the list is not open.
    QStringList productCodes();
    QString current(const QString& field) const;
    void verifyFilteredMode();

    std::unique_ptr<AppFixture> app;
    // All these pointers point into app and are reset by init for each test.
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    ClientDataset* products = nullptr;
    ClientDataset* names = nullptr;
};

void tst_Search::init()
{
    app = std::make_unique<AppFixture>();
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    products = dm->Componentes;
    names = dm->CompNome;
    // Every test starts with a search, so the search button must be enabled right after login.
    QVERIFY(ui.BotPesqcomp->isEnabled());
}

void tst_Search::search(const QString& text)
{
    // Opens the entry panel, which must take focus on NomeComponente at once.
    QTest::mouseClick(ui.BotPesqcomp, Qt::LeftButton);
    QVERIFY(ui.Painel_Pesquisa->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.NomeComponente);
    // setText puts the text in whole without key events, and Return then runs the search, the same
    // as Localizar.
    ui.NomeComponente->setText(text);
    QTest::keyClick(ui.NomeComponente, Qt::Key_Return);
}

void tst_Search::showAll()
{
    // Mostrar Todos is at hand whenever the navigator is not.
    QVERIFY(!ui.btn_Acessar_Um_a_Um->isHidden());
    QTest::mouseClick(ui.btn_Acessar_Um_a_Um, Qt::LeftButton);
    QVERIFY(products->isActive());
}

int tst_Search::resaleCountStartingWith(const QString& name)
{
    // The parameter is bound and STARTING WITH takes no wildcards, so %, _ and backslash in name
    // match only themselves; the count is independent of the screen's own query.
    const fb::Result r = dm->SQLConnection1->select(
        QStringLiteral("select count(*) from COMPONEN where (GRUPO = 'REV' or GRUPO = 'REVI') and "
                       "UPPER(COMPONENTE) starting with ?"),
        {name});
    return r.rows.value(0).value(0).toInt();
}

QStringList tst_Search::productCodes()
{
    QStringList codes;
    if (!products->isActive())
        return codes;
    // Record positions are 1-based, from 1 to recordCount inclusive.
    for (int i = 1; i <= products->recordCount(); ++i)
        codes << products->valueAt(i, products->fieldIndex(QStringLiteral("CODIGO"))).toString();
    return codes;
}

QString tst_Search::current(const QString& field) const
{
    // Returns an empty string on a closed or empty list, so comparisons work before anything is
    // loaded.
    return products->isActive() && !products->isEmpty() ? products->value(field).toString() : QString();
}

void tst_Search::verifyFilteredMode()
{
    QVERIFY(ui.DBNavigator1->isHidden());
    QVERIFY(!ui.btn_Acessar_Um_a_Um->isHidden());
    QVERIFY(ui.Painel_Pesquisa->isHidden());
    QVERIFY(ui.PainelPesqComp->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Principal->isEnabled());
    QVERIFY(ui.BotPesqcomp->isEnabled());
}

void tst_Search::emptyEntryIsRefused()
{
    // An empty entry gets a warning, and the panel stays open with the toolbar disabled and no
    // list loaded.
    search(QString());
    QCOMPARE(app->messages.boxes().size(), 1);
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Warning);
    QCOMPARE(app->messages.boxes().first().caption, QStringLiteral("Pesquisa Produto"));
    QCOMPARE(app->messages.lastText(), QStringLiteral("Preencha o campo \"Nome ou Código do Produto\" por favor."));
    QVERIFY(ui.Painel_Pesquisa->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.NomeComponente);
    QVERIFY(!ui.pnl_Cabecalho_Principal->isEnabled());
    QVERIFY(!products->isActive());
}

void tst_Search::entryKeysAndCancel()
{
    showAll();
    // Moving to record 7 gives a known current record to check that cancelling leaves it
    // unchanged.
    products->moveTo(7);
    const QString code = current(QStringLiteral("CODIGO"));
    const int count = products->recordCount();

    QTest::mouseClick(ui.BotPesqcomp, Qt::LeftButton);
    QVERIFY(!ui.pnl_Cabecalho_Principal->isEnabled());
    QVERIFY(ui.DBNavigator1->isHidden());
    QVERIFY(!ui.btn_Acessar_Um_a_Um->isHidden());
    // While the entry is open, the toolbar header is disabled and the panel sits at the window's
    // top left.
    QCOMPARE(ui.Painel_Pesquisa->geometry(), QRect(0, 0, 800, 121));
    QVERIFY(ui.NomeComponente->isEnabled());
    QTest::keyClicks(ui.NomeComponente, QStringLiteral("vitamina"));
    QTest::keyClick(ui.NomeComponente, Qt::Key_Escape);

    // Esc cancels: nothing searched, the window stays, the list is as it was.
    QVERIFY(w->isVisible());
    QVERIFY(ui.Painel_Pesquisa->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Principal->isEnabled());
    QVERIFY(!names->isActive());
    QCOMPARE(products->recordCount(), count);
    QCOMPARE(current(QStringLiteral("CODIGO")), code);
    QCOMPARE(app->messages.texts(), QStringList());

    // The entry keeps the previous text; Cancelar does what Esc did.
    QTest::mouseClick(ui.BotPesqcomp, Qt::LeftButton);
    // Reopening the entry shows the text left there before Esc.
    QCOMPARE(ui.NomeComponente->text(), QStringLiteral("vitamina"));
    QTest::mouseClick(ui.btn_Cancela_Pesq, Qt::LeftButton);
    QVERIFY(ui.Painel_Pesquisa->isHidden());
    QVERIFY(ui.pnl_Cabecalho_Principal->isEnabled());
    QCOMPARE(current(QStringLiteral("CODIGO")), code);

    // Localizar does what Enter does.
    QTest::mouseClick(ui.BotPesqcomp, Qt::LeftButton);
    // A text starting with a digit takes the bar code path, which finds product 000001.
    ui.NomeComponente->setText(QStringLiteral("7892868416313"));
    QTest::mouseClick(ui.btn_Confirma_Pesq, Qt::LeftButton);
    QCOMPARE(productCodes(), QStringList{QStringLiteral("000001")});
}

void tst_Search::descriptionSearch_data()
{
    QTest::addColumn<QString>("typed");
    // entryAfter is the entry's text after the search: accents removed, first letter upper-case,
    // the rest lower-case, e.g. "O'Neil" becomes "O'neil".
    QTest::addColumn<QString>("entryAfter");
    // Found: the codes the product list then holds. Not found (the nearest
    // descriptions open): the description they open on, "" for none.
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("nearest");

    // An exact description match ignores letter case.
    QTest::newRow("exact, any case") << "DIPIRONA SODICA 500 MG" << "Dipirona sodica 500 mg" << true
                                     << QStringList{"000001"} << "";
    // The % here is part of the exact description, so that row is found.
    QTest::newRow("exact, with %") << "soro fisiologico 0,9% 250 ml farmax"
                                   << "Soro fisiologico 0,9% 250 ml farmax" << true << QStringList{"000128"}
                                   << "";
    QTest::newRow("accents removed first") << QStringLiteral("DIPIRONA SÓDICA 500 MG") << "Dipirona sodica 500 mg"
                                           << true << QStringList{"000001"} << "";
    // Found among the products of another group: the resale list is empty.
    QTest::newRow("another group only") << "melatonina" << "Melatonina" << true << QStringList() << "";

    // No exact match: the nearest descriptions open on the first resale product starting with the
    // text.
    QTest::newRow("vitamina c") << "vitamina c" << "Vitamina C" << false << QStringList()
                                << "Vitamina C 1 g efervescente 10 comprimidos cimed";
    QTest::newRow("dipirona") << "dipirona" << "Dipirona" << false << QStringList() << "Dipirona Sodica 500 mg";
    QTest::newRow("starts with, with %") << "hidratante corporal ureia 10%" << "Hidratante corporal ureia 10%"
                                         << false << QStringList() << "Hidratante corporal ureia 10% 200 ml davene";
    // Pattern characters mean themselves.
    QTest::newRow("% inside") << "alcool%gel" << "Alcool%gel" << false << QStringList() << "";
    QTest::newRow("_ inside") << "alcool_em" << "Alcool_em" << false << QStringList() << "";
    QTest::newRow("backslash") << "alcool\\" << "Alcool\\" << false << QStringList() << "";
    QTest::newRow("begins nothing") << "zzz nada" << "Zzz nada" << false << QStringList() << "";
    // Typed quotes reach the database as text.
    QTest::newRow("apostrophe") << "O'Neil" << "O'neil" << false << QStringList() << "";
    QTest::newRow("injection") << "x' or '1'='1" << "X' or '1'='1" << false << QStringList() << "";
    QTest::newRow("injection, exact form") << "a' or UPPER(COMPONENTE) like '%" << "A' or upper(componente) like '%"
                                           << false << QStringList() << "";
    // Ninety characters: the entry keeps all of them, and since 90 is over 70 the nearest list is
    // expected empty without querying.
    QTest::newRow("longer than a description") << QString(90, QLatin1Char('d')) << "D" + QString(89, QLatin1Char('d'))
                                               << false << QStringList() << "";
}

void tst_Search::descriptionSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, entryAfter);
    QFETCH(bool, found);
    QFETCH(QStringList, codes);
    QFETCH(QString, nearest);

    // Start from the whole list on a known product, to see whether it changes.
    showAll();
    // Record 20 of the full list is the reference that must survive a search that finds nothing.
    products->moveTo(20);
    const QString codeBefore = current(QStringLiteral("CODIGO"));
    const int countBefore = products->recordCount();

    search(typed);
    // Not a single box: no error from the database either.
    QCOMPARE(app->messages.texts(), QStringList());
    QCOMPARE(ui.NomeComponente->text(), entryAfter);
    // The search's working query must not be left open in either outcome.
    QVERIFY(!dm->SQLQuery1.isActive());

    if (found) {
        verifyFilteredMode();
        QCOMPARE(productCodes(), codes);
        QVERIFY(!names->isActive());
        return;
    }

    // The nearest descriptions: every resale product starting with the name,
    // the list of products untouched.
    QVERIFY(ui.PainelPesqComp->isVisible());
    QCOMPARE(ui.PainelPesqComp->geometry(), QRect(8, 61, 618, 373));
    QVERIFY(ui.Painel_Pesquisa->isHidden());
    QCOMPARE(QApplication::focusWidget(), ui.GradeCompNomes);
    QVERIFY(names->isActive());
    const QString name = entryAfter.toUpper();
    // A name longer than 70 characters yields no rows; otherwise the rows are exactly the resale
    // products that resaleCountStartingWith counts.
    QCOMPARE(names->recordCount(), name.size() <= 70 ? resaleCountStartingWith(name) : 0);
    for (int i = 1; i <= names->recordCount(); ++i)
        QVERIFY(names->valueAt(i, names->fieldIndex(QStringLiteral("COMPONENTE"))).toString().toUpper().startsWith(name));
    // The list opens on its first record, whose description must equal nearest.
    QCOMPARE(names->isEmpty() ? QString() : names->value(QStringLiteral("COMPONENTE")).toString(), nearest);
    if (!names->isEmpty())
        QCOMPARE(ui.GradeCompNomes->currentIndex().row(), names->recNo() - 1);
    // Not finding a description leaves the product list and its current record as they were.
    QCOMPARE(products->recordCount(), countBefore);
    QCOMPARE(current(QStringLiteral("CODIGO")), codeBefore);
}

void tst_Search::barCodeSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");  // empty: not found

    QTest::newRow("found") << "7892868416313" << QStringList{"000001"};
    QTest::newRow("unknown") << "7890000000000" << QStringList();
    // A first character that is a digit sends the whole text to the bar code search, so this
    // description is not found.
    QTest::newRow("a digit first is always a bar code") << "3 Em 1 Shampoo" << QStringList();
    QTest::newRow("injection") << "1' or '1'='1" << QStringList();
    // Longer than any bar code, so no product matches it.
    QTest::newRow("longer than a bar code") << "789286841631300000001" << QStringList();
}

void tst_Search::barCodeSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);

    search(typed);
    if (!codes.isEmpty()) {
        QCOMPARE(app->messages.texts(), QStringList());
        verifyFilteredMode();
        QCOMPARE(productCodes(), codes);
        return;
    }
    // Each failed bar code gets exactly one message, quoting the text as typed.
    QCOMPARE(app->messages.texts(),
             QStringList{QStringLiteral("Código ") + typed + QStringLiteral(" não encontrado no Cad. de Produtos.")});
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Information);
    // The entry comes back as typed; the toolbar waits for a search or Cancelar.
    QVERIFY(ui.Painel_Pesquisa->isVisible());
    QCOMPARE(ui.NomeComponente->text(), typed);
    QVERIFY(!ui.pnl_Cabecalho_Principal->isEnabled());
    QVERIFY(!products->isActive());
    QVERIFY(!dm->SQLQuery1.isActive());

    // Esc closes the entry that stayed open and re-enables the toolbar.
    QTest::keyClick(ui.NomeComponente, Qt::Key_Escape);
    QVERIFY(ui.pnl_Cabecalho_Principal->isEnabled());
}

void tst_Search::nearestDescriptionTaken_data()
{
    // rowsDown Down keys move through the nearest list before a choice is made with Return (byKey)
    // or with the AceitaComp button.
    QTest::addColumn<int>("rowsDown");
    QTest::addColumn<bool>("byKey");

    QTest::newRow("Enter on the nearest") << 0 << true;
    QTest::newRow("Enter two rows further") << 2 << true;
    QTest::newRow("Enter button") << 1 << false;
}

void tst_Search::nearestDescriptionTaken()
{
    QFETCH(int, rowsDown);
    QFETCH(bool, byKey);

    search(QStringLiteral("dipirona"));
    QVERIFY(ui.PainelPesqComp->isVisible());
    QCOMPARE(names->value(QStringLiteral("COMPONENTE")).toString(), QStringLiteral("Dipirona Sodica 500 mg"));
    for (int i = 0; i < rowsDown; ++i)
        QTest::keyClick(ui.GradeCompNomes, Qt::Key_Down);
    const QString chosen = names->value(QStringLiteral("COMPONENTE")).toString();
    // The list opens on record 1, so rowsDown Down keys land on record rowsDown + 1; two rows down
    // is record 3.
    QCOMPARE(names->recNo(), rowsDown + 1);

    if (byKey)
        QTest::keyClick(ui.GradeCompNomes, Qt::Key_Return);
    else
        QTest::mouseClick(ui.AceitaComp, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(ui.PainelPesqComp->isHidden());
    QVERIFY(!names->isActive());
    verifyFilteredMode();
    QVERIFY(ui.pnl_Cabecalho_Principal->isVisible());
    QVERIFY(ui.pnl_Cabecalho_Alteracao_Alterar->isHidden());
    // Every product described as chosen, whatever the letter case.
    QVERIFY(products->recordCount() >= 1);
    for (int i = 1; i <= products->recordCount(); ++i)
        QCOMPARE(products->valueAt(i, products->fieldIndex(QStringLiteral("COMPONENTE"))).toString().toUpper(),
                 chosen.toUpper());
    QCOMPARE(current(QStringLiteral("COMPONENTE")), chosen);
}

void tst_Search::nearestDescriptionsLeft_data()
{
    // Leaving the nearest list either by the Esc key or by the AbandonaPesqComp button.
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Esc") << true;
    QTest::newRow("Esc button") << false;
}

void tst_Search::nearestDescriptionsLeft()
{
    QFETCH(bool, byKey);

    showAll();
    // Record 42 of the full list is the reference that must survive leaving the nearest list.
    products->moveTo(42);
    const QString codeBefore = current(QStringLiteral("CODIGO"));
    const int countBefore = products->recordCount();

    search(QStringLiteral("dipirona"));
    QVERIFY(ui.PainelPesqComp->isVisible());
    if (byKey)
        QTest::keyClick(ui.GradeCompNomes, Qt::Key_Escape);
    else
        QTest::mouseClick(ui.AbandonaPesqComp, Qt::LeftButton);

    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(w->isVisible());
    QVERIFY(ui.PainelPesqComp->isHidden());
    QVERIFY(!names->isActive());
    QVERIFY(ui.BotPesqcomp->isVisible());
    QVERIFY(ui.BotPesqcomp->isEnabled());
    // Leaving the nearest list puts the focus back on the search button, with the other toolbar
    // buttons still enabled.
    QCOMPARE(QApplication::focusWidget(), ui.BotPesqcomp);
    QVERIFY(ui.botgradecomp->isEnabled());
    QVERIFY(ui.BotFecharComp->isEnabled());
    QCOMPARE(products->recordCount(), countBefore);
    QCOMPARE(current(QStringLiteral("CODIGO")), codeBefore);
}

int main(int argc, char** argv)
{
    // The application's general error box reports what a handler let escape;
    // with scripted messages the tests see it as an error box.
    Application app(argc, argv);
    tst_Search test;
    // Needed because main is written by hand instead of with QTEST_MAIN.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_search.moc"
