// The four lookup panels on the real main window, logged in on a fresh demo
// suite database and editing a product: the mode machine (keys and buttons
// against captions, labels, Ok, the grid, the panel, the focus and the rows
// stored), new rows with the typed name and the next code, the manufacturers'
// column walk and name columns, Enter that saves and chooses, the price-group
// panel's Ok on an empty register, and the price right.
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "support/AppFixture.h"
#include "support/Users.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {

// The product every test inserts and edits.
const QString kCode = QStringLiteral("007001");
// Already in the capitalised form the fields turn typed text into;
// insertCarriesTypedNameAndNextCode types it in small letters and expects this.
const QString kTyped = QStringLiteral("Nome Novo Teste");

// One panel as the tests see it: its controls by name, its table, and where
// the focus goes.
struct PanelNames {
    // The product field whose exit opens the panel when the typed text is not in the register.
    const char* field;
    const char* panel;
    const char* grid;
    const char* ok;
    const char* cancel;
    const char* edit;
    const char* cancelLabel;
    const char* editLabel;
    // The register table that rows() and the SQL checks read directly.
    const char* table;
    // The key column of the register; new rows are expected to take its highest value plus one.
    const char* code;
    // The register's name column: the one that takes the typed text, and that a plain choice takes
    // from the first row in name order.
    const char* name;
    // The Componentes column a choice writes into.
    const char* productColumn;
    // Where the focus is expected after Enter chooses a row, and after Ok chooses. They differ
    // only for price groups, where Enter moves on to DBEdit_Fabric and Ok goes back to DBEdit14.
    const char* afterEnter;
    const char* afterOk;
};

// Indexed 0 to 3: manufacturers, names, price groups, families. The test data's panel column,
// labelsOf and the dataset list in modeMachine use the same order. The fields follow the Tab order
// DBEdit13, DBEdit14, DBEdit_Fabric, DBEdit16, DBComboBox6.
const PanelNames kPanels[] = {
    {"DBEdit_Fabric", "Painel_Opcoes_de_Fabricantes", "DBGrid2", "Bot_Ok_Fabric", "Bot_Cancela_Fabric", "BitBtn3",
     "Label24", "Label25", "FABRIC", "CODIGO", "NOMEFANTASIA", "FABRICANTE", "DBEdit16", "DBEdit16"},
    {"DBEdit13", "Painel_Opcoes_de_Nomes_Cientificos", "DBGrid5", "BitBtn4", "BitBtn5", "BitBtn6", "Label34",
     "Label35", "NOMECIE", "CODIGONOMECIE", "NOMECIENTIFICO", "NOMECIENTIFICO", "DBEdit14", "DBEdit14"},
    {"DBEdit14", "Painel_Opcoes_de_Grupos_de_Preco", "DBGrid6", "BitBtn8", "BitBtn9", "BitBtn10", "Label42",
     "Label43", "GRUPOPRE", "CODIGO", "GRUPOPRECO", "GRUPOPRECO", "DBEdit_Fabric", "DBEdit14"},
    {"DBEdit16", "Painel_Opcoes_de_Familias", "DBGrid7", "BitBtn11", "BitBtn12", "BitBtn13", "Label49", "Label50",
     "FAMILIAS", "CODIGO", "FAMILIA", "FAMILIA", "DBComboBox6", "DBComboBox6"},
};

// The labels beside Cancela and Editar, by panel and by the step that
// reached them.
struct Labels {
    QString cancel, edit;
};
// The manufacturers' panel has two label pairs only: "ins" and "editar" give the editing pair, and
// every other step gives the opening pair. The other panels look up the step directly, and an
// unknown step gives empty labels through QHash::value.
Labels labelsOf(int panel, const QString& state)
{
    static const QHash<QString, Labels> manufacturers = {
        {"start", {"Abandonar seleção de fabricante", "Editar a tabela de fabricantes"}},
        {"editing", {"Abandonar alterações da tabela de fabricantes", "Salvar alterações da tabela de fabricantes"}},
    };
    static const QHash<QString, Labels> names = {
        {"start", {"Abandonar seleção", "Editar a tabela de Nomes"}},
        {"ins", {"Abandonar alterações da Tab. de Nomes Científ.", "Salvar alterações Tab. de Nomes Científicos"}},
        {"editar", {"Abandonar alteração Tab. de Nomes", "Salvar alteração da Tab. de Nomes"}},
        {"saved", {"Abandonar seleção do Nome Científico", "Editar a tabela de Nomes Cientificos"}},
        {"cancelled", {"Abandonar seleção de Nome Científico", "Editar a tabela de Nomes Científicos"}},
        {"escaped", {"Abandonar seleção de Nome Científico", "Editar a tabela de Nomes Cientif."}},
    };
    static const QHash<QString, Labels> priceGroups = {
        {"start", {"Abandonar seleçao de Grupos de Preço", "Editar a tabela de Grupos de Preço"}},
        {"ins", {"Abandonar alterações Tab. Grupos Preço", "Salvar alterações Tab. Grupos de Preço"}},
        {"editar", {"Abandonar alterações Tab. Grupos de Preço", "Salvar alterações da Tab. Grupos de Preço"}},
        {"saved", {"Abandonar seleção do Grupo de Preço", "Editar a tabela de Grupos de Preço"}},
        {"cancelled", {"Abandonar seleção de Grupos de Preço", "Editar a tabela de Grupos de Preço"}},
        {"escaped", {"Abandonar seleção de Grupos de Preço", "Editar a tabela de Grupos de Preço"}},
    };
    static const QHash<QString, Labels> families = {
        {"start", {"Abandonar seleçao de Família", "Editar a tabela de Famílias"}},
        {"ins", {"Abandonar alterações Tab. Famílias", "Salvar alterações Tab. Famílias"}},
        {"editar", {"Abandonar alterações Tab. Famílias", "Salvar alterações da Tab. Famílias"}},
        {"saved", {"Abandonar seleção da Famílias", "Editar a tabela de Famílias"}},
        {"cancelled", {"Abandonar seleção de Família", "Editar a tabela de Famílias"}},
        {"escaped", {"Abandonar seleção de Família", "Editar a tabela de Famílias"}},
    };
    if (panel == 0) {
        const bool editing = state == QLatin1String("ins") || state == QLatin1String("editar");
        return manufacturers.value(editing ? QStringLiteral("editing") : QStringLiteral("start"));
    }
    // Index 0 is null because panel 0 has already returned above.
    const QHash<QString, Labels>* all[] = {nullptr, &names, &priceGroups, &families};
    return all[panel]->value(state);
}

}  // namespace

class tst_LookupPanels : public QObject {
    Q_OBJECT

private slots:
    // Each test builds its own fixture in editProduct(), and this destroys it, window and all.
    void cleanup() { app.reset(); }

    void modeMachine_data();
    void modeMachine();
    void insertCarriesTypedNameAndNextCode_data();
    void insertCarriesTypedNameAndNextCode();
    void typedInCellsIsStored_data();
    void typedInCellsIsStored();
    void manufacturerColumns();
    void manufacturerStatePickList();
    void apostropheNameFoundAndStored();
    void emptyRegisterEnterStoresTheRow();
    void priceGroupOkOnEmptyRegisterStoresNothing();
    void noPriceRightNeverReachesPriceGroups();
    void leavingEmptyOrHeldOpensNothing_data();
    void leavingEmptyOrHeldOpensNothing();
    void refusedRowKeepsPanelEditing();
    void undoingChecksNothing();
    void escAfterTypedCellShowsTheCurrentRow();
    void genericNameAsksForDescription();

private:
    // MARIA with 1234 is the default login; noPriceRightNeverReachesPriceGroups logs in as JOSE,
    // who has no price-editing right.
    void editProduct(const QString& user = QStringLiteral("MARIA"), const QString& password = QStringLiteral("1234"));
    // Types `text` into the panel's product field and leaves it with Tab.
    void leaveWith(const PanelNames& p, const QString& text);
    void act(const PanelNames& p, const QString& step);
    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* c = app->window()->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    int rows(const PanelNames& p) const;
    QString focusName() const;
    QString product(const char* column) const { return app->dm()->Componentes->asString(QLatin1String(column)); }
    // Types text into whatever has the focus (a grid cell's editor once it opens).
    void typeIntoFocus(const QString& text);

    std::unique_ptr<AppFixture> app;
};

void tst_LookupPanels::editProduct(const QString& user, const QString& password)
{
    app = std::make_unique<AppFixture>();
    QVERIFY2(app->startLoggedIn(user, password), qPrintable(app->messages.texts().join(u'\n')));
    TDM* dm = app->dm();
    // The product starts with no manufacturer, name, price group or family, so every lookup field
    // begins empty.
    dm->SQLConnection1->execute(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID) "
                                               "values (?, 'Dipirona sodica 500 mg', 'REV', 'cx')"),
                                {kCode});
    // The list holds this one product only, and the check after it requires exactly one record.
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(kCode));
    QCOMPARE(dm->Componentes->recordCount(), 1);
    QTest::mouseClick(control<QPushButton>("btn_Alterar"), Qt::LeftButton);
    // DBEdit1 enabled shows that Alterar put the window into edit mode.
    QVERIFY(control("DBEdit1")->isEnabled());
}

void tst_LookupPanels::leaveWith(const PanelNames& p, const QString& text)
{
    auto* field = control<QLineEdit>(p.field);
    field->setFocus();
    // Focus can only be set on an active window, so this catches a window that did not come to the
    // front.
    QVERIFY(field->hasFocus());
    // The whole text is selected, so typing replaces it and Delete clears it.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeIntoFocus(text);
    // Tab leaving the field is what makes it look the text up and maybe open the panel.
    QTest::keyClick(field, Qt::Key_Tab);
}

void tst_LookupPanels::typeIntoFocus(const QString& text)
{
    // The focus widget is read again for each character. If the first key opens a grid cell's
    // editor, the remaining keys go to that editor.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void tst_LookupPanels::act(const PanelNames& p, const QString& step)
{
    // Key steps go to whatever holds the focus when the step starts; button steps click the
    // panel's own buttons.
    QWidget* focus = QApplication::focusWidget();
    if (step == QLatin1String("Ins"))
        QTest::keyClick(focus, Qt::Key_Insert);
    else if (step == QLatin1String("CtrlDel"))
        QTest::keyClick(focus, Qt::Key_Delete, Qt::ControlModifier);
    else if (step == QLatin1String("Enter"))
        QTest::keyClick(focus, Qt::Key_Return);
    else if (step == QLatin1String("Esc"))
        QTest::keyClick(focus, Qt::Key_Escape);
    else if (step == QLatin1String("Ok"))
        QTest::mouseClick(control<QPushButton>(p.ok), Qt::LeftButton);
    else if (step == QLatin1String("Cancela"))
        QTest::mouseClick(control<QPushButton>(p.cancel), Qt::LeftButton);
    else if (step == QLatin1String("Editar"))
        QTest::mouseClick(control<QPushButton>(p.edit), Qt::LeftButton);
    else if (step == QLatin1String("Tab"))
        QTest::keyClick(focus, Qt::Key_Tab);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    // Enter from a cell editor acts once the cell is stored.
    QCoreApplication::processEvents();
}

int tst_LookupPanels::rows(const PanelNames& p) const
{
    // Counts stored rows through SQL, so a row still being inserted in the grid is not counted.
    return app->dm()
        ->SQLConnection1->select(QStringLiteral("select count(*) from %1").arg(QLatin1String(p.table)))
        .rows.value(0)
        .value(0)
        .toInt();
}

QString tst_LookupPanels::focusName() const
{
    QWidget* f = QApplication::focusWidget();
    // With no focus widget the result is an empty name, which matches none of the expected names.
    return f ? f->objectName() : QString();
}

// --- the mode machine ---------------------------------------------------------

void tst_LookupPanels::modeMachine_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("steps");    // after the panel opened on kTyped
    QTest::addColumn<QList<bool>>("answers");  // to "Delete record?"
    QTest::addColumn<bool>("editing");         // the mode: Editar reads "&Salvar", Ok off, grid writable
    QTest::addColumn<QString>("labels");       // the step that set the labels ("start" at first opening)
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("focus");        // "grid", "field", "enter", "ok" or a name
    QTest::addColumn<int>("added");            // rows stored in the register
    QTest::addColumn<QString>("chosen");       // the product column afterwards ("*": the first row's name)

    // For each of the four panels the same rows are added, plus one extra row for the
    // manufacturers' panel, whose Enter walks columns.
    const char* tags[] = {"manufacturers", "names", "price groups", "families"};
    for (int i = 0; i < 4; ++i) {
        const bool others = i != 0;
        auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", tags[i], what); };
        using L = QList<bool>;
        // Right after leaving the field with kTyped the panel is open in selection mode with the
        // grid focused, nothing is stored, and the product keeps the typed text.
        row("opened") << i << QStringList{} << L{} << false << "start" << true << "grid" << 0 << kTyped;
        // Editar opens editing; pressed a second time it acts as Salvar.
        row("Editar") << i << QStringList{"Editar"} << L{} << true << "editar" << true << "grid" << 0 << kTyped;
        row("Editar, Salvar") << i << QStringList{"Editar", "Editar"} << L{} << false << "saved" << true << "grid"
                              << 0 << kTyped;
        row("Editar, Cancela") << i << QStringList{"Editar", "Cancela"} << L{} << false << "cancelled" << true
                               << "grid" << 0 << kTyped;
        row("Editar, Esc") << i << QStringList{"Editar", "Esc"} << L{} << false << "escaped" << true << "grid" << 0
                           << kTyped;
        // Ins enters editing with the "ins" labels; the row is not stored until it is posted.
        row("Ins") << i << QStringList{"Ins"} << L{} << true << "ins" << true << "grid" << 0 << kTyped;
        row("Ins, Esc: the unposted row goes")
            << i << QStringList{"Ins", "Esc"} << L{} << false << "escaped" << true << "grid" << 0 << kTyped;
        row("Ins, Cancela") << i << QStringList{"Ins", "Cancela"} << L{} << false << "cancelled" << true << "grid"
                            << 0 << kTyped;
        // Editar while inserting acts as Salvar: one row is stored and the panel goes back to
        // selection.
        row("Ins, Salvar") << i << QStringList{"Ins", "Editar"} << L{} << false << "saved" << true << "grid" << 1
                           << kTyped;
        // A second Ins posts the first row and starts another, so one row is stored and editing
        // goes on.
        row("Ins, Ins: the first row is posted")
            << i << QStringList{"Ins", "Ins"} << L{} << true << "ins" << true << "grid" << 1 << kTyped;
        // Ctrl+Del in selection mode asks nothing and deletes nothing.
        row("Ctrl+Del in selection deletes nothing")
            << i << QStringList{"CtrlDel"} << L{} << false << "start" << true << "grid" << 0 << kTyped;
        // The row is stored by Ins then Salvar, and Editar edits again. Ctrl+Del asks one
        // question: yes removes the row (0 added), no keeps it (1 added). The panel stays in
        // editing either way.
        row("Ins, Salvar, Editar, Ctrl+Del, OK")
            << i << QStringList{"Ins", "Editar", "Editar", "CtrlDel"} << L{true} << true << "editar" << true
            << "grid" << 0 << kTyped;
        row("Ins, Salvar, Editar, Ctrl+Del, Cancel")
            << i << QStringList{"Ins", "Editar", "Editar", "CtrlDel"} << L{false} << true << "editar" << true
            << "grid" << 1 << kTyped;
        // Esc and Cancela close the panel and return the focus to the field; the product keeps
        // kTyped.
        row("Esc abandons") << i << QStringList{"Esc"} << L{} << false << "start" << false << "field" << 0 << kTyped;
        row("Cancela abandons") << i << QStringList{"Cancela"} << L{} << false << "start" << false << "field" << 0
                                << kTyped;
        // Enter and Ok choose the current row, which is the first in name order, and move the
        // focus to afterEnter or afterOk.
        row("Enter chooses") << i << QStringList{"Enter"} << L{} << false << "start" << false << "enter" << 0
                             << "*";
        row("Ok chooses") << i << QStringList{"Ok"} << L{} << false << "start" << false << "ok" << 0 << "*";
        // Ok is disabled while editing, so clicking it changes nothing.
        row("Ok is off while editing")
            << i << QStringList{"Editar", "Ok"} << L{} << true << "editar" << true << "grid" << 0 << kTyped;
        if (others)
            row("Ins, Enter: saves and chooses")
                << i << QStringList{"Ins", "Enter"} << L{} << false << "saved" << false << "enter" << 1 << kTyped;
        else {
            // On the manufacturers' panel Enter moves to the next column instead, and Esc after
            // two Enters drops the unposted row.
            row("Ins, Enter: next column") << i << QStringList{"Ins", "Enter"} << L{} << true << "ins" << true
                                           << "grid" << 0 << kTyped;
            row("Ins, Enter, Enter, Esc") << i << QStringList{"Ins", "Enter", "Enter", "Esc"} << L{} << false
                                          << "escaped" << true << "grid" << 0 << kTyped;
        }
        // Tab from the field after Esc opens the panel again, since the text is still not in the
        // register.
        row("Esc, Tab: opens again") << i << QStringList{"Esc", "Tab"} << L{} << false << "start" << true << "grid"
                                     << 0 << kTyped;
    }
}

void tst_LookupPanels::modeMachine()
{
    QFETCH(int, panel);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, editing);
    QFETCH(QString, labels);
    QFETCH(bool, visible);
    QFETCH(QString, focus);
    QFETCH(int, added);
    QFETCH(QString, chosen);

    const PanelNames& p = kPanels[panel];
    editProduct();
    // The stored count before any step; added is measured against it.
    const int before = rows(p);
    // The first row of the register in name order: what a plain choice takes.
    const QString first = app->dm()
                              ->SQLConnection1
                              ->select(QStringLiteral("select first 1 %1 from %2 order by %1")
                                           .arg(QLatin1String(p.name), QLatin1String(p.table)))
                              .rows.value(0)
                              .value(0)
                              .toString();
    // Leaving the field with kTyped must open the panel and put the focus on its grid before the
    // steps start.
    leaveWith(p, kTyped);
    QVERIFY(control(p.panel)->isVisible());
    QCOMPARE(focusName(), QLatin1String(p.grid));

    // Answers are queued first, so the delete question met during the steps takes them in order.
    for (bool a : answers)
        app->messages.answerNext(a);
    for (const QString& step : steps)
        act(p, step);

    auto* grid = control<DBGrid>(p.grid);
    QCOMPARE(control<QPushButton>(p.edit)->text(), editing ? QStringLiteral("&Salvar") : QStringLiteral("&Editar"));
    // Ok is enabled exactly when the panel is not editing, and the grid is writable exactly when
    // it is.
    QCOMPARE(control<QPushButton>(p.ok)->isEnabled(), !editing);
    QCOMPARE(!grid->isReadOnly(), editing);
    if (panel == 0)
        QCOMPARE(control("Panel5")->isVisible(), editing && visible);
    const Labels expected = labelsOf(panel, labels);
    QCOMPARE(control<QLabel>(p.cancelLabel)->text(), expected.cancel);
    QCOMPARE(control<QLabel>(p.editLabel)->text(), expected.edit);
    QCOMPARE(control(p.panel)->isVisible(), visible);
    if (visible) {
        // The line shown as current is the row a choice takes.
        QCOMPARE(grid->currentIndex().row() + 1, grid->dataset()->recNo());
        QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
    }
    // Maps the symbolic focus of the data row to a control name; any other text is taken as a name
    // itself.
    const QString focusExpected = focus == QLatin1String("grid")    ? QLatin1String(p.grid)
                                  : focus == QLatin1String("field") ? QLatin1String(p.field)
                                  : focus == QLatin1String("enter") ? QLatin1String(p.afterEnter)
                                  : focus == QLatin1String("ok")    ? QLatin1String(p.afterOk)
                                                                    : focus;
    QCOMPARE(focusName(), focusExpected);
    QCOMPARE(rows(p), before + added);
    QCOMPARE(product(p.productColumn), chosen == QLatin1String("*") ? first : chosen);
    // Only the delete question was asked.
    QCOMPARE(app->messages.unexpectedQuestions(), 0);
    // The number of boxes must equal the number of answers queued, so each answer went to a delete
    // question.
    QCOMPARE(app->messages.boxes().size(), answers.size());
    // The register is open exactly while the panel is shown.
    const char* datasets[] = {"Fabric", "NomeCie", "GrupoPreco", "Familias"};
    QCOMPARE(app->dm()->dataset(QLatin1String(datasets[panel]))->isActive(), visible);
}

// --- new rows -------------------------------------------------------------------

void tst_LookupPanels::insertCarriesTypedNameAndNextCode_data()
{
    QTest::addColumn<int>("panel");
    QTest::newRow("manufacturers") << 0;
    QTest::newRow("names") << 1;
    QTest::newRow("price groups") << 2;
    QTest::newRow("families") << 3;
}

void tst_LookupPanels::insertCarriesTypedNameAndNextCode()
{
    QFETCH(int, panel);
    const PanelNames& p = kPanels[panel];
    editProduct();
    // The register's current highest code; max over an empty table comes back null and reads as 0.
    const int highest = app->dm()
                            ->SQLConnection1
                            ->select(QStringLiteral("select max(%1) from %2")
                                         .arg(QLatin1String(p.code), QLatin1String(p.table)))
                            .rows.value(0)
                            .value(0)
                            .toInt();
    // Typed in small letters: the field and the new row take the capitalised form.
    leaveWith(p, QStringLiteral("nome novo teste"));
    QCOMPARE(control<QLineEdit>(p.field)->text(), kTyped);
    act(p, QStringLiteral("Ins"));
    ClientDataset* reg = control<DBGrid>(p.grid)->dataset();
    QCOMPARE(reg->state(), ClientDataset::Insert);
    QCOMPARE(reg->asString(QLatin1String(p.name)), kTyped);
    // The new row's code is the highest plus one: if the highest code were 41, the row would carry
    // 42.
    QCOMPARE(reg->value(QLatin1String(p.code)).toInt(), highest + 1);
    // Salvar then Enter (manufacturers) or Enter alone stores and chooses it.
    if (panel == 0) {
        act(p, QStringLiteral("Editar"));
        act(p, QStringLiteral("Enter"));
    } else {
        act(p, QStringLiteral("Enter"));
    }
    // The choice writes the typed name into the product, and the row with code highest + 1 holds
    // that name in the table.
    QCOMPARE(product(p.productColumn), kTyped);
    const auto stored = app->dm()->SQLConnection1->select(
        QStringLiteral("select %1 from %2 where %3 = ?").arg(QLatin1String(p.name), QLatin1String(p.table),
                                                              QLatin1String(p.code)),
        {highest + 1});
    QCOMPARE(stored.rows.value(0).value(0).toString(), kTyped);
    QVERIFY(!control(p.panel)->isVisible());
    QCOMPARE(focusName(), QLatin1String(p.afterEnter));
    // The name is held now: leaving the field again opens nothing.
    leaveWith(p, kTyped);
    QVERIFY(!control(p.panel)->isVisible());
    QCOMPARE(app->messages.boxes().size(), 0);
}

void tst_LookupPanels::typedInCellsIsStored_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("confirm");  // "Enter" or "Editar" (Salvar)
    QTest::addColumn<QString>("stored");

    // Enter capitalises the cell of price groups and families; generic names
    // are capitalised before every post, whatever stores them.
    QTest::newRow("names, Enter") << 1 << "Enter" << "Outro Nome";
    QTest::newRow("names, Salvar") << 1 << "Editar" << "Outro Nome";
    QTest::newRow("price groups, Enter") << 2 << "Enter" << "Outro Nome";
    QTest::newRow("price groups, Salvar") << 2 << "Editar" << "Outro Nome";
    QTest::newRow("families, Enter") << 3 << "Enter" << "Outro Nome";
    // Salvar on the families' panel stores the cell just as typed; every other case stores "Outro
    // Nome".
    QTest::newRow("families, Salvar: as typed") << 3 << "Editar" << "outro nome";
    // Esc in the cell drops the typing and the inserted row.
    QTest::newRow("names, Esc") << 1 << "Esc" << "";
    // Esc leaves no stored row, and the empty expected value matches the default value read from a
    // result with no rows.
    QTest::newRow("families, Esc") << 3 << "Esc" << "";
}

void tst_LookupPanels::typedInCellsIsStored()
{
    QFETCH(int, panel);
    QFETCH(QString, confirm);
    QFETCH(QString, stored);
    const PanelNames& p = kPanels[panel];
    editProduct();
    leaveWith(p, kTyped);
    act(p, QStringLiteral("Ins"));
    // Typing over the cell opens its editor; Enter stores it.
    typeIntoFocus(QStringLiteral("outro nome"));
    // The focus leaving the grid shows that typing opened the cell's editor.
    QVERIFY(focusName() != QLatin1String(p.grid));
    act(p, confirm);
    // upper() in the query finds the row whatever its case, so both "Outro Nome" and "outro nome"
    // are counted.
    const auto names = app->dm()->SQLConnection1->select(
        QStringLiteral("select %1 from %2 where upper(%1) = 'OUTRO NOME'").arg(QLatin1String(p.name),
                                                                             QLatin1String(p.table)));
    QCOMPARE(names.rows.size(), stored.isEmpty() ? 0 : 1);
    QCOMPARE(names.rows.value(0).value(0).toString(), stored);
    // After Esc the panel stays open in selection mode with the dataset browsing, and the focus is
    // back on the grid.
    if (confirm == QLatin1String("Esc")) {
        QVERIFY(control(p.panel)->isVisible());
        QCOMPARE(control<QPushButton>(p.edit)->text(), QStringLiteral("&Editar"));
        QCOMPARE(control<DBGrid>(p.grid)->dataset()->state(), ClientDataset::Browse);
        QCOMPARE(focusName(), QLatin1String(p.grid));
    } else if (confirm == QLatin1String("Enter")) {
        QCOMPARE(product(p.productColumn), stored);
        QVERIFY(!control(p.panel)->isVisible());
    } else {
        // Salvar stores but leaves the panel open, with Editar's caption back.
        QVERIFY(control(p.panel)->isVisible());
        QCOMPARE(control<QPushButton>(p.edit)->text(), QStringLiteral("&Editar"));
    }
}

void tst_LookupPanels::manufacturerColumns()
{
    const PanelNames& p = kPanels[0];
    editProduct();
    leaveWith(p, QStringLiteral("laboratorio x"));
    act(p, QStringLiteral("Ins"));
    auto* grid = control<DBGrid>(p.grid);
    // Ins starts the new manufacturer row in column 0.
    QCOMPARE(grid->currentIndex().column(), 0);
    // Enter walks the 16 columns and wraps round to the first.
    for (int column = 1; column <= 16; ++column) {
        act(p, QStringLiteral("Enter"));
        QCOMPARE(grid->currentIndex().column(), column % 16);
        if (column == 1) {
            // Leaving the trade name filled the empty company name.
            QCOMPARE(grid->dataset()->asString(QStringLiteral("NOME")), QStringLiteral("Laboratorio X"));
        }
    }
    QVERIFY(control(p.panel)->isVisible());
    // A company name typed in small letters is stored capitalised on leaving
    // its column; the trade name then leaves it as it is.
    act(p, QStringLiteral("Enter"));
    QCOMPARE(grid->currentIndex().column(), 1);
    typeIntoFocus(QStringLiteral("laboratorio x industria s.a"));
    act(p, QStringLiteral("Enter"));
    // Leaving the column stores it capitalised, with "s.a" turned into "S/A".
    QCOMPARE(grid->dataset()->asString(QStringLiteral("NOME")), QStringLiteral("Laboratorio X Industria S/A"));
    // Passing through the trade-name column and leaving it must not overwrite a company name that
    // is already filled.
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 0));
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 2));
    QCOMPARE(grid->dataset()->asString(QStringLiteral("NOME")), QStringLiteral("Laboratorio X Industria S/A"));
    act(p, QStringLiteral("Editar"));  // Salvar
    act(p, QStringLiteral("Enter"));   // chooses
    // The choice takes the trade name, not the company name, and the focus moves to DBEdit16, the
    // manufacturers' afterEnter.
    QCOMPARE(product("FABRICANTE"), QStringLiteral("Laboratorio X"));
    const auto row = app->dm()->SQLConnection1->select(
        QStringLiteral("select NOME, CODIGO from FABRIC where NOMEFANTASIA = 'Laboratorio X'"));
    QCOMPARE(row.rows.size(), 1);
    QCOMPARE(row.rows.value(0).value(0).toString(), QStringLiteral("Laboratorio X Industria S/A"));
    QCOMPARE(focusName(), QStringLiteral("DBEdit16"));

    // In selection mode moving between columns changes nothing.
    leaveWith(p, QStringLiteral("Mais Um"));
    const QString tradeName = grid->dataset()->asString(QStringLiteral("NOMEFANTASIA"));
    grid->setCurrentIndex(grid->model()->index(0, 1));
    grid->setCurrentIndex(grid->model()->index(0, 3));
    // Moving between columns outside editing leaves the dataset browsing and the trade name
    // untouched.
    QCOMPARE(grid->dataset()->state(), ClientDataset::Browse);
    QCOMPARE(grid->dataset()->asString(QStringLiteral("NOMEFANTASIA")), tradeName);
}

void tst_LookupPanels::manufacturerStatePickList()
{
    const PanelNames& p = kPanels[0];
    editProduct();
    leaveWith(p, QStringLiteral("Laboratorio Y"));
    act(p, QStringLiteral("Ins"));
    auto* grid = control<DBGrid>(p.grid);
    // Ten Enters from column 0 reach column 10, whose header is ESTADO.
    for (int i = 0; i < 10; ++i)
        act(p, QStringLiteral("Enter"));
    QCOMPARE(grid->model()->headerData(grid->currentIndex().column(), Qt::Horizontal).toString(),
             QStringLiteral("ESTADO"));
    typeIntoFocus(QStringLiteral("S"));
    QComboBox* pick = nullptr;
    // The focus may sit on a child of the cell's combo box, so the search climbs the parents until
    // it finds a QComboBox.
    for (QWidget* w = QApplication::focusWidget(); w && !pick; w = w->parentWidget())
        pick = qobject_cast<QComboBox*>(w);
    QVERIFY(pick);
    QStringList states;
    for (int i = 0; i < pick->count(); ++i)
        states << pick->itemText(i);
    // The pick list holds the 27 codes in exactly this order.
    QCOMPARE(states.join(u' '), QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RO RN RR "
                                               "RS SC SE SP TO"));
    // "S" then "P" makes SP; Enter stores it and moves to column 11, and Salvar writes it to
    // FABRIC.
    typeIntoFocus(QStringLiteral("P"));
    act(p, QStringLiteral("Enter"));
    QCOMPARE(grid->currentIndex().column(), 11);
    QCOMPARE(grid->dataset()->asString(QStringLiteral("ESTADO")), QStringLiteral("SP"));
    act(p, QStringLiteral("Editar"));
    QCOMPARE(app->dm()
                 ->SQLConnection1
                 ->select(QStringLiteral("select ESTADO from FABRIC where NOMEFANTASIA = 'Laboratorio Y'"))
                 .rows.value(0)
                 .value(0)
                 .toString(),
             QStringLiteral("SP"));
}

void tst_LookupPanels::apostropheNameFoundAndStored()
{
    const PanelNames& p = kPanels[1];
    editProduct();
    // The apostrophe checks that both the lookup on leaving and the stored row handle a quote in
    // the text.
    const QString name = QStringLiteral("D'avila Teste");
    leaveWith(p, name);
    QVERIFY(control(p.panel)->isVisible());
    act(p, QStringLiteral("Ins"));
    act(p, QStringLiteral("Enter"));
    QCOMPARE(product("NOMECIENTIFICO"), name);
    const auto stored = app->dm()->SQLConnection1->select(
        QStringLiteral("select count(*) from NOMECIE where NOMECIENTIFICO = ?"), {name});
    // Counted with a bound parameter, so the quote needs no escaping here.
    QCOMPARE(stored.rows.value(0).value(0).toInt(), 1);
    // Found now: no panel.
    leaveWith(p, name);
    // Now that it is found, leaving the field opens no panel and raises no box.
    QVERIFY(!control(p.panel)->isVisible());
    QCOMPARE(app->messages.boxes().size(), 0);
}

void tst_LookupPanels::emptyRegisterEnterStoresTheRow()
{
    const PanelNames& p = kPanels[1];
    editProduct();
    // With the register emptied, leaving the field opens the panel holding one row that already
    // carries the typed name, while the caption still reads &Editar.
    app->dm()->SQLConnection1->execute(QStringLiteral("delete from NOMECIE"));
    leaveWith(p, kTyped);
    QVERIFY(control(p.panel)->isVisible());
    ClientDataset* reg = control<DBGrid>(p.grid)->dataset();
    QCOMPARE(reg->recordCount(), 1);
    QCOMPARE(reg->asString(QStringLiteral("NOMECIENTIFICO")), kTyped);
    QCOMPARE(control<QPushButton>(p.edit)->text(), QStringLiteral("&Editar"));
    // Enter chooses that row and stores it, leaving exactly one row in NOMECIE.
    act(p, QStringLiteral("Enter"));
    QCOMPARE(product("NOMECIENTIFICO"), kTyped);
    QCOMPARE(rows(p), 1);
}

void tst_LookupPanels::priceGroupOkOnEmptyRegisterStoresNothing()
{
    const PanelNames& p = kPanels[2];
    editProduct();
    app->dm()->SQLConnection1->execute(QStringLiteral("delete from GRUPOPRE"));
    leaveWith(p, kTyped);
    QVERIFY(control(p.panel)->isVisible());
    // On an empty price-group register Ok writes the typed name into the product but stores no
    // row; the focus goes to DBEdit14, the afterOk.
    act(p, QStringLiteral("Ok"));
    QCOMPARE(product("GRUPOPRECO"), kTyped);
    QCOMPARE(rows(p), 0);
    QCOMPARE(focusName(), QStringLiteral("DBEdit14"));
    QVERIFY(!control(p.panel)->isVisible());
    // The next exit opens the panel again, on a new row with the name.
    act(p, QStringLiteral("Tab"));
    QVERIFY(control(p.panel)->isVisible());
    ClientDataset* reg = control<DBGrid>(p.grid)->dataset();
    QCOMPARE(reg->recordCount(), 1);
    QCOMPARE(reg->state(), ClientDataset::Insert);
    QCOMPARE(reg->asString(QStringLiteral("GRUPOPRECO")), kTyped);
}

void tst_LookupPanels::noPriceRightNeverReachesPriceGroups()
{
    editProduct(QStringLiteral("JOSE"), QStringLiteral("4321"));
    // JOSE's session has no price-editing right.
    QVERIFY(!app->state()->PriceEditingAllowed);
    // A price group the register does not hold.
    app->dm()->Componentes->edit();
    // A price group the register does not hold; with the right, leaving DBEdit14 would open its
    // panel.
    app->dm()->Componentes->setValue(QStringLiteral("GRUPOPRECO"), QStringLiteral("Grupo Inexistente"));
    auto* names = control<QLineEdit>("DBEdit13");
    names->setFocus();
    // Tab from DBEdit13 skips DBEdit14 and lands on DBEdit_Fabric.
    QTest::keyClick(names, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("DBEdit_Fabric"));
    // Even a direct setFocus on DBEdit14 leaves the focus on DBEdit_Fabric. The panel never opens,
    // its dataset stays closed, and the product value is kept.
    control("DBEdit14")->setFocus();
    QCOMPARE(focusName(), QStringLiteral("DBEdit_Fabric"));
    QVERIFY(!control("Painel_Opcoes_de_Grupos_de_Preco")->isVisible());
    QVERIFY(!app->dm()->GrupoPreco->isActive());
    QCOMPARE(product("GRUPOPRECO"), QStringLiteral("Grupo Inexistente"));
}

void tst_LookupPanels::leavingEmptyOrHeldOpensNothing_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("manufacturer empty") << 0 << "" << "";
    QTest::newRow("manufacturer held") << 0 << "Medley" << "Medley";
    // Text in other letters matches a held row, and the field takes the register's spelling.
    QTest::newRow("manufacturer in other letters") << 0 << "MEDLEY" << "Medley";
    QTest::newRow("name empty") << 1 << "" << "";
    // The small-letter name is stored capitalised, with no panel.
    QTest::newRow("name in other letters") << 1 << "paracetamol" << "Paracetamol";
    QTest::newRow("price group held") << 2 << "Similares" << "Similares";
    QTest::newRow("family empty") << 3 << "" << "";
}

void tst_LookupPanels::leavingEmptyOrHeldOpensNothing()
{
    QFETCH(int, panel);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const PanelNames& p = kPanels[panel];
    editProduct();
    leaveWith(p, typed);
    QVERIFY(!control(p.panel)->isVisible());
    QCOMPARE(product(p.productColumn), stored);
    QCOMPARE(app->messages.boxes().size(), 0);
}

void tst_LookupPanels::refusedRowKeepsPanelEditing()
{
    // Another workstation stores a row with the same code meanwhile.
    const PanelNames& p = kPanels[3];
    editProduct();
    leaveWith(p, kTyped);
    act(p, QStringLiteral("Ins"));
    // The code the new row took, reused just below for a row written straight into the database.
    const int code = control<DBGrid>(p.grid)->dataset()->value(QStringLiteral("CODIGO")).toInt();
    app->dm()->SQLConnection1->execute(QStringLiteral("insert into FAMILIAS (CODIGO, FAMILIA) values (?, 'Outra')"),
                                       {code});
    // Posting the row now fails. One Error box appears, the panel stays open and editing with
    // &Salvar, and the focus stays on the grid.
    act(p, QStringLiteral("Enter"));
    QCOMPARE(app->messages.boxes().size(), 1);
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY(control(p.panel)->isVisible());
    QCOMPARE(control<QPushButton>(p.edit)->text(), QStringLiteral("&Salvar"));
    // Nothing chosen and nothing stored under the typed name.
    QCOMPARE(focusName(), QLatin1String(p.grid));
    QCOMPARE(app->dm()
                 ->SQLConnection1->select(QStringLiteral("select count(*) from FAMILIAS where FAMILIA = ?"), {kTyped})
                 .rows.value(0)
                 .value(0)
                 .toInt(),
             0);
}

void tst_LookupPanels::undoingChecksNothing()
{
    const PanelNames& p = kPanels[0];
    editProduct();
    auto* field = control<QLineEdit>(p.field);
    field->setFocus();
    // The unknown name is typed but the field is never left by Tab.
    typeIntoFocus(QStringLiteral("Desconhecido"));
    // The click on btn_Cancelar_Alt takes the focus from the field, yet cancelling must not look
    // the name up. No panel opens, Fabric stays closed, edit mode ends, and the manufacturer stays
    // empty.
    QTest::mouseClick(control<QPushButton>("btn_Cancelar_Alt"), Qt::LeftButton);
    QVERIFY(!control(p.panel)->isVisible());
    QVERIFY(!app->dm()->Fabric->isActive());
    QVERIFY(!field->isEnabled());
    QCOMPARE(product(p.productColumn), QString());
    QCOMPARE(app->messages.boxes().size(), 0);
}

void tst_LookupPanels::escAfterTypedCellShowsTheCurrentRow()
{
    const PanelNames& p = kPanels[0];
    editProduct();
    leaveWith(p, QStringLiteral("Farma Segunda"));
    auto* grid = control<DBGrid>(p.grid);
    ClientDataset* reg = grid->dataset();
    // The trade name of the row current when the panel opened; Esc must come back to it.
    const QString first = reg->asString(QStringLiteral("NOMEFANTASIA"));
    act(p, QStringLiteral("Ins"));
    act(p, QStringLiteral("Enter"));
    act(p, QStringLiteral("Enter"));
    // Two Enters reach column 2, and the typed value is stored on the next Enter, which moves to
    // column 3.
    typeIntoFocus(QStringLiteral("12.345"));
    act(p, QStringLiteral("Enter"));
    QCOMPARE(grid->currentIndex().column(), 3);
    // Esc drops the whole inserted row. The dataset browses again on the first row, and the grid's
    // current and selected row match recNo().
    act(p, QStringLiteral("Esc"));
    QCOMPARE(reg->state(), ClientDataset::Browse);
    QCOMPARE(reg->asString(QStringLiteral("NOMEFANTASIA")), first);
    QCOMPARE(grid->currentIndex().row() + 1, reg->recNo());
    QVERIFY(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
    // Enter after Esc chooses the row shown, so the product takes that first trade name.
    act(p, QStringLiteral("Enter"));
    QCOMPARE(product("FABRICANTE"), first);
}

void tst_LookupPanels::genericNameAsksForDescription()
{
    editProduct();
    app->dm()->Componentes->edit();
    // The product description is emptied before the focus reaches the names field.
    app->dm()->Componentes->setValue(QStringLiteral("COMPONENTE"), QString());
    control("DBEdit13")->setFocus();
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("Favor digitar a Descrição do Produto.")});
    // Entering DBEdit13 without a description gives this single box and sends the focus back to
    // DBEdit1, still writable.
    QCOMPARE(focusName(), QStringLiteral("DBEdit1"));
    QVERIFY(!control<QLineEdit>("DBEdit1")->isReadOnly());
}

QTEST_MAIN(tst_LookupPanels)
#include "tst_lookuppanels.moc"
