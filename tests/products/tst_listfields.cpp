// The list fields on the real main window, editing a product of a fresh demo
// suite database: the unit check, the combos that discard typed characters,
// the controlled rule and the list combo's skip, a list code too long for the
// product, and the prescription type stored as its code.
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ListFields.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>

using testapp::AppFixture;

namespace {
// The product editProduct inserts for each test, with the values listed where editProduct is
// declared.
const QString kCode = QStringLiteral("007001");
}

// There is no init: each test calls editProduct itself, because some need statements run on the
// database before login.
class tst_ListFields : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { app.reset(); }

    void unitCheck_data();
    void unitCheck();
    void unitAfterDesfazer();
    void typedCharactersDiscarded_data();
    void typedCharactersDiscarded();
    void controlledRule_data();
    void controlledRule();
    void listCodeTooLong();
    void prescriptionTypeStoredAsCode();

private:
    // Logs in (with extra statements run on the database first) and edits a
    // product with unit cx, list A1, prescription type 2, controlled Sim.
    void editProduct(const QStringList& setup = {});
    // Finds a control by object name anywhere under the main window. A missing name aborts the
    // whole run with qFatal instead of letting a test dereference null.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* c = app->window()->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Gives an empty string when no widget has focus.
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Reads the current record of the Componentes working copy, not the table, so posted but
    // unsaved changes show here.
    QString product(const char* column) const { return app->dm()->Componentes->asString(QLatin1String(column)); }
    // Each character goes as its own key event, with Key_unknown and the character as text, to
    // whatever has focus at that moment. A focus change while typing therefore sends the rest
    // elsewhere.
    void typeIntoFocus(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    std::unique_ptr<AppFixture> app;
};

void tst_ListFields::editProduct(const QStringList& setup)
{
    // A new fixture on every call; the suite database is installed before the setup statements so
    // they reach the file the program will open.
    app = std::make_unique<AppFixture>();
    app->installSuiteDatabase();
    if (!setup.isEmpty()) {
        // A separate connection writes the setup rows straight to the database file and is closed
        // before the program logs in.
        Connection c(QStringLiteral("setup"));
        c.setLocation(QDir(app->workingFolder()).filePath(QStringLiteral("dados/borvante.bd")));
        for (const QString& sql : setup)
            c.execute(sql);
        c.close();
    }
    // Login comes after the setup, so lists the program loads, such as the units, already include
    // the extra rows.
    QVERIFY2(app->startLoggedIn(), qPrintable(app->messages.texts().join(u'\n')));
    TDM* dm = app->dm();
    // Written with SQL through the program's connection, then the list is reloaded filtered to
    // this code so Componentes holds just this product, as checked next.
    dm->SQLConnection1->execute(
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, UNID_VENDA, LISTA, TIPORECEITA, "
                       "CONTROLADA, USOCONTINUO) values (?, 'Dipirona sodica 500 mg', 'REV', 'cx', 'cx', 'A1', '2', "
                       "'Sim', 'S')"),
        {kCode});
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(kCode));
    QCOMPARE(dm->Componentes->recordCount(), 1);
    // Alterar puts the screen into editing; the unit combo being enabled confirms it.
    QTest::mouseClick(control<QPushButton>("btn_Alterar"), Qt::LeftButton);
    QVERIFY(control("DBCBUnid")->isEnabled());
}

// --- unit -----------------------------------------------------------------------

void tst_ListFields::unitCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("unit");  // UNID and UNID_VENDA afterwards

    // Going by these rows, the typed text is lowered before the lookup and stored lowered: "CX"
    // becomes cx. "PC" is refused even though the setup row holds PC, because pc is not in the
    // register.
    QTest::newRow("capitals of a small unit") << "CX" << true << "cx";
    QTest::newRow("mixed letters") << "Fr" << true << "fr";
    QTest::newRow("as held") << "ml" << true << "ml";
    QTest::newRow("held only in capitals") << "PC" << false << "cx";
    QTest::newRow("not held") << "zz" << false << "cx";
    QTest::newRow("empty") << "" << false << "cx";
}

void tst_ListFields::unitCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, unit);

    editProduct({QStringLiteral("insert into UNIDADES (UNIDADE) values ('PC')")});
    auto* combo = control<DBComboBox>("DBCBUnid");
    combo->setFocus();
    // Selecting all makes typing replace the whole text; for the empty row, Delete clears it
    // instead.
    combo->lineEdit()->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(combo, Qt::Key_Delete);
    else
        typeIntoFocus(typed);
    // Leaving with Tab runs the unit check.
    QTest::keyClick(combo, Qt::Key_Tab);

    // Both columns end with the same value; a refusal leaves the cx from the insert.
    QCOMPARE(product("UNID"), unit);
    QCOMPARE(product("UNID_VENDA"), unit);
    if (accepted) {
        QCOMPARE(app->messages.texts(), QStringList());
        QCOMPARE(combo->currentText(), unit);
        QCOMPARE(focusName(), QStringLiteral("DBEdit25"));
    } else {
        QCOMPARE(app->messages.texts(), QStringList{products::kUnitNotInRegister});
        QCOMPARE(focusName(), QStringLiteral("DBCBUnid"));
        // The typed text stays to be put right.
        QCOMPARE(combo->currentText(), typed);
    }
    // The units register is not left open.
    QVERIFY(!app->dm()->Unidades->isActive());
}

// Typing an unknown unit and then clicking the cancel button must not raise the unit message. The
// edit is dropped and UNID keeps cx.
void tst_ListFields::unitAfterDesfazer()
{
    editProduct();
    auto* combo = control<DBComboBox>("DBCBUnid");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    typeIntoFocus(QStringLiteral("zz"));
    QTest::mouseClick(control<QPushButton>("btn_Cancelar_Alt"), Qt::LeftButton);
    QCOMPARE(app->messages.texts(), QStringList());
    QVERIFY(!combo->isEnabled());
    QCOMPARE(product("UNID"), QStringLiteral("cx"));
}

// --- combos that take no typing --------------------------------------------------

void tst_ListFields::typedCharactersDiscarded_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next");  // Enter moves here

    // In each row the typed text is made of characters the combo must ignore, and next is where
    // Enter sends focus.
    QTest::newRow("continuous use") << "DBComboBox6" << "USOCONTINUO" << "Nn" << "DBLookupComboBox3";
    QTest::newRow("list") << "DBCBLista" << "LISTA" << "C1b" << "DBEdit10";
}

void tst_ListFields::typedCharactersDiscarded()
{
    QFETCH(QString, combo);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, next);

    editProduct();
    auto* c = control<DBComboBox>(qPrintable(combo));
    c->setFocus();
    QCOMPARE(focusName(), combo);
    const QString before = product(qPrintable(column));
    typeIntoFocus(typed);
    // Typing changes neither the shown text nor the column.
    QCOMPARE(c->currentText(), before);
    QCOMPARE(product(qPrintable(column)), before);
    // The arrow keys still choose.
    QTest::keyClick(c, Qt::Key_Down);
    QVERIFY(product(qPrintable(column)) != before);
    QCOMPARE(product(qPrintable(column)), c->currentText());
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(focusName(), next);
}

// --- controlled -------------------------------------------------------------------

void tst_ListFields::controlledRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("controlled");

    // Sim in either case and a lone S count as controlled; Não, empty and any other text do not.
    QTest::newRow("Sim") << "Sim" << true;
    QTest::newRow("sim") << "sim" << true;
    QTest::newRow("S") << "S" << true;
    QTest::newRow("Não") << "Não" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other text") << "talvez" << false;
}

void tst_ListFields::controlledRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, controlled);

    editProduct();
    auto* combo = control<DBComboBox>("DBComboBox4");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(combo, Qt::Key_Delete);
    else
        typeIntoFocus(typed);
    QTest::keyClick(combo, Qt::Key_Tab);

    ClientDataset* products = app->dm()->Componentes;
    // Controlled keeps list A1 and prescription type 2 from the insert, and focus moves on to the
    // list combo.
    if (controlled) {
        QCOMPARE(product("LISTA"), QStringLiteral("A1"));
        QCOMPARE(product("TIPORECEITA"), QStringLiteral("2"));
        QCOMPARE(focusName(), QStringLiteral("DBCBLista"));
    } else {
        // Not controlled empties both LISTA and TIPORECEITA and leaves the list combo blank.
        QVERIFY(products->isNull(QStringLiteral("LISTA")));
        QVERIFY(products->isNull(QStringLiteral("TIPORECEITA")));
        // Posted to the working copy; the database has it only when saved.
        QCOMPARE(products->state(), ClientDataset::Browse);
        // One posted change is pending, and the table still holds A1 until it is saved.
        QCOMPARE(products->changeCount(), 1);
        QCOMPARE(app->dm()
                     ->SQLConnection1->select(QStringLiteral("select LISTA from COMPONEN where CODIGO = ?"), {kCode})
                     .rows.value(0)
                     .value(0)
                     .toString(),
                 QStringLiteral("A1"));
        // The list combo is skipped.
        QCOMPARE(focusName(), QStringLiteral("DBEdit10"));
        QCOMPARE(control<DBComboBox>("DBCBLista")->currentText(), QString());
    }
    // In both branches CONTROLADA holds exactly the text the combo ends with.
    QCOMPARE(product("CONTROLADA"), combo->currentText());
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ListFields::listCodeTooLong()
{
    // A list whose code is longer than the product's LISTA column allows, so the combo offers it
    // but must refuse it.
    editProduct({QStringLiteral("insert into LISTAS (LISTA, REGULAMENTACAO) values ('AB123', 'Lista longa')")});
    auto* combo = control<DBComboBox>("DBCBLista");
    QVERIFY(combo->findText(QStringLiteral("AB123")) >= 0);
    combo->setFocus();
    QCOMPARE(focusName(), QStringLiteral("DBCBLista"));
    // Choosing the long code is refused; the list chosen before stays.
    const int at = combo->findText(QStringLiteral("AB123"));
    // setCurrentIndex alone does not emit activated, so the test emits it by hand as a user's
    // choice would.
    combo->setCurrentIndex(at);
    emit combo->activated(at);
    // One message naming the refused code, and both the column and the combo go back to A1.
    QCOMPARE(app->messages.texts().size(), 1);
    QVERIFY(app->messages.lastText().contains(QStringLiteral("AB123")));
    QCOMPARE(product("LISTA"), QStringLiteral("A1"));
    QCOMPARE(combo->currentText(), QStringLiteral("A1"));
    // A code that fits is taken.
    const int c1 = combo->findText(QStringLiteral("C1"));
    combo->setCurrentIndex(c1);
    emit combo->activated(c1);
    QCOMPARE(product("LISTA"), QStringLiteral("C1"));
    // Still one message: choosing C1 raised none.
    QCOMPARE(app->messages.texts().size(), 1);
}

void tst_ListFields::prescriptionTypeStoredAsCode()
{
    editProduct();
    auto* combo = control<DBLookupComboBox>("DBLookupComboBox3");
    // The combo shows the description of the stored code 2.
    QCOMPARE(combo->currentText(), QStringLiteral("Receita de Controle Especial (2 vias)"));
    const int at = combo->findText(QStringLiteral("Receita de Antimicrobiano (2 vias)"));
    QVERIFY(at >= 0);
    combo->setFocus();
    combo->setCurrentIndex(at);
    emit combo->activated(at);
    const QVariant stored = app->dm()->Componentes->value(QStringLiteral("TIPORECEITA"));
    // The code is stored as a string, not as a number.
    QCOMPARE(stored.typeId(), QMetaType::QString);
    QCOMPARE(stored.toString(), QStringLiteral("8"));
}

QTEST_MAIN(tst_ListFields)
#include "tst_listfields.moc"
