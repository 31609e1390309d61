// The product fields on the real main window, logged in on a fresh demo suite
// database and editing a product: focus colours, Enter as Tab, the apostrophe
// and Esc rules of the descriptions, their normalisation, the abbreviated
// description, the price right and "Código Siproquim".
#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "products/ProductList.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductFields.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/FieldLink.h"
#include "support/AppFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testapp::AppFixture;

namespace {
const QString kCode = QStringLiteral("007001");
// 41 characters long, so an empty abbreviation taken from it is cut to its first 30, which end in
// "gotas 2".
const QString kDescription = QStringLiteral("Dipirona sodica 500 mg gotas 20 ml frasco");
// The warning shown when a description is left while the Esc close request is armed.
const QString kCloseRefused = QStringLiteral("Salve ou Cancele as alterações realizadas.");
// Types text key by key, as a keyboard would; QTest::keyClicks takes ASCII only.
void typeText(QWidget* widget, const QString& text)
{
    // Qt::Key_unknown is passed as the key, and the character travels in the event's text, so
    // characters beyond ASCII arrive as typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

// There is no init slot: each test calls editProduct itself, because the login chosen decides the
// price right. cleanup drops the fixture.
class tst_ProductFields : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { app.reset(); }

    void enterActsAsTab_data();
    void enterActsAsTab();
    void apostropheIsRefused_data();
    void apostropheIsRefused();
    void pastedApostropheIsRefused();
    void escArmsTheCloseRequest();
    void descriptionNormalisedOnEnterAndExit_data();
    void descriptionNormalisedOnEnterAndExit();
    void abbreviatedDescription_data();
    void abbreviatedDescription();
    void priceRight_data();
    void priceRight();
    void salePriceClickWithoutPriceRight();
    void siproquimCodeUpperCased();
    void charactersOutsideWindows1252_data();
    void charactersOutsideWindows1252();

private:
    // Logs in and starts editing the test product with "Alterar".
    void editProduct(const QString& user, const QString& password, const QString& description = kDescription,
                     const QVariant& abbreviation = QVariant());
    QWidget* field(const QString& name) const;
    int colour(QWidget* field) const;
    QString stored(const QString& column) const;

    std::unique_ptr<AppFixture> app;
    FormNorvide* w = nullptr;
    testapp::WindowUi ui;
    TDM* dm = nullptr;
    ProductScreenState* st = nullptr;
    ClientDataset* products = nullptr;
};

// Inserts the test product with the given description and abbreviation (EXCIPIENTE4, null by
// default), lists only that product and presses Alterar. The helper fails unless edit mode opened
// with the browse toolbar hidden.
void tst_ProductFields::editProduct(const QString& user, const QString& password, const QString& description,
                                    const QVariant& abbreviation)
{
    app = std::make_unique<AppFixture>();
    QVERIFY2(app->startLoggedIn(user, password), qPrintable(app->messages.texts().join(u'\n')));
    w = app->window();
    ui = app->ui();
    dm = app->dm();
    st = app->state();
    products = dm->Componentes;

    dm->SQLConnection1->execute(
        // A cost, so that leaving the cost field computes the price instead of refusing it.
        QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, EXCIPIENTE4, REGMSMEDICAM, FORNECEDOR, "
                       "CUSTOUNITR, DIVISORUNID) values (?, ?, 'REV', ?, '1234', 'x', 10, 1)"),
        {kCode, description, abbreviation});
    app->startup()->productList()->reload(ProductSelects::oneCodeOrdered(kCode));
    QCOMPARE(products->recordCount(), 1);
    QTest::mouseClick(ui.btn_Alterar, Qt::LeftButton);
    QVERIFY(ui.DBEdit1->isEnabled());
    QVERIFY(ui.pnl_Cabecalho_Principal->isHidden());
}

QWidget* tst_ProductFields::field(const QString& name) const
{
    // A name missing from the window stops the run with qFatal, so a misspelt data row fails
    // instead of dereferencing null.
    QWidget* f = w->findChild<QWidget*>(name);
    if (!f)
        qFatal("no control %s", qPrintable(name));
    return f;
}

int tst_ProductFields::colour(QWidget* f) const
{
    // Converts the Base palette colour to the BGR integer form in which FocusedFieldColour and
    // NormalFieldColour are compared.
    return widgets::bgrFromColour(f->palette().color(QPalette::Base));
}

QString tst_ProductFields::stored(const QString& column) const
{
    // Reads the dataset's current value, so it shows what leaving a field wrote into the record
    // before any save.
    return products->asString(column);
}

void tst_ProductFields::enterActsAsTab_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The field left that ends with the normal colour, and the one that ends
    // with the focused colour.
    QTest::addColumn<QString>("painted");

    // DBEdit1 stays painted after moving to DBEdit3, because the abbreviation paints the
    // description rather than itself.
    QTest::newRow("description") << "DBEdit1" << "DBEdit3" << "DBEdit1";
    QTest::newRow("scientific name") << "DBEdit13" << "DBEdit14" << "DBEdit14";
    QTest::newRow("continuous-use combo") << "DBComboBox6" << "DBLookupComboBox3" << "DBLookupComboBox3";
    QTest::newRow("unit combo") << "DBCBUnid" << "DBEdit25" << "DBEdit25";
    QTest::newRow("minimum stock") << "DBEdit25" << "DBEdit90" << "DBEdit90";
    QTest::newRow("MS registration") << "DBEdit10" << "DBEditComissao" << "DBEditComissao";
    QTest::newRow("cost") << "DBEdit2" << "DBEdit17" << "DBEdit17";
    // Enter in the markup goes back to the description.
    QTest::newRow("markup") << "DBEdit5" << "DBEdit1" << "DBEdit1";
}

void tst_ProductFields::enterActsAsTab()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, painted);

    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    QWidget* start = field(from);
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);

    QCOMPARE(colour(field(painted)), st->FocusedFieldColour);
    // When the field left is also the painted one, it keeps the focused colour, so its normal
    // colour is not checked.
    if (from != painted)
        QCOMPARE(colour(start), st->NormalFieldColour);
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductFields::apostropheIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("afterLeaving");

    // Leaving normalises only the description, turning "ONeil" into "Oneil". The abbreviation
    // keeps "ONeil" as typed.
    QTest::newRow("description") << "DBEdit1" << "O'Neil" << "COMPONENTE" << "Oneil";
    QTest::newRow("abbreviated description") << "DBEdit3" << "O'Neil" << "EXCIPIENTE4" << "ONeil";
}

void tst_ProductFields::apostropheIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, afterLeaving);

    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    auto* edit = qobject_cast<DBEdit*>(field(name));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // The apostrophe key is swallowed at once, leaving ONeil, and one Information box is shown.
    QCOMPARE(edit->text(), QStringLiteral("ONeil"));
    QCOMPARE(app->messages.texts(), QStringList{kApostropheMessage});
    QCOMPARE(app->messages.boxes().first().kind, Messages::Kind::Information);

    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(stored(column), afterLeaving);
    QCOMPARE(edit->text(), afterLeaving);
    // Leaving does not show the message again; there is still only the one from typing.
    QCOMPARE(app->messages.texts().size(), 1);
}

void tst_ProductFields::pastedApostropheIsRefused()
{
    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    QGuiApplication::clipboard()->setText(QStringLiteral("O'Neil"));
    // Skips where the clipboard cannot hold the text, since the paste would then test nothing.
    if (QGuiApplication::clipboard()->text() != QLatin1String("O'Neil"))
        QSKIP("no clipboard on this platform");
    ui.DBEdit1->setFocus();
    // end(false) puts the cursor at the end with no selection, so the paste appends.
    ui.DBEdit1->end(false);
    QTest::keySequence(ui.DBEdit1, QKeySequence::Paste);
    // A paste containing an apostrophe is refused whole, not stripped, so the text is unchanged.
    QCOMPARE(ui.DBEdit1->text(), kDescription);
    QCOMPARE(app->messages.texts(), QStringList{kApostropheMessage});

    // Text without an apostrophe pastes as usual.
    QGuiApplication::clipboard()->setText(QStringLiteral(" ONeil"));
    QTest::keySequence(ui.DBEdit1, QKeySequence::Paste);
    QCOMPARE(ui.DBEdit1->text(), kDescription + QStringLiteral(" ONeil"));
    QCOMPARE(app->messages.texts().size(), 1);
}

void tst_ProductFields::escArmsTheCloseRequest()
{
    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    ui.DBEdit1->setFocus();
    // Esc in the description only sets EscCloseArmed. The warning comes when a description field
    // is left, and the window stays open.
    QTest::keyClick(ui.DBEdit1, Qt::Key_Escape);
    // The browse toolbar is hidden: Esc reaches the field and closes nothing.
    QVERIFY(st->EscCloseArmed);
    QVERIFY(w->isVisible());
    QCOMPARE(app->messages.texts(), QStringList());

    QTest::keyClick(ui.DBEdit1, Qt::Key_Tab);
    QCOMPARE(app->messages.texts(), QStringList{kCloseRefused});
    QCOMPARE(app->messages.boxes().last().kind, Messages::Kind::Warning);
    QCOMPARE(app->messages.boxes().last().caption, QStringLiteral("Fechar Cadatro de Produtos"));
    QVERIFY(w->isVisible());
    QVERIFY(ui.PainelComponentes->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.DBEdit3);

    // Still armed: leaving the abbreviated description asks again.
    QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
    QCOMPARE(app->messages.texts(), (QStringList{kCloseRefused, kCloseRefused}));

    // Entering the description again disarms it.
    ui.DBEdit1->setFocus();
    // Focusing DBEdit1 clears the flag at once, so the next two Tabs add no warning and the count
    // stays at 2.
    QVERIFY(!st->EscCloseArmed);
    QTest::keyClick(ui.DBEdit1, Qt::Key_Tab);
    QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
    QCOMPARE(app->messages.texts().size(), 2);
    QVERIFY(w->isVisible());
}

void tst_ProductFields::descriptionNormalisedOnEnterAndExit_data()
{
    QTest::addColumn<bool>("normaliseOnEnter");
    QTest::addColumn<QString>("onEntering");

    // Normalising keeps the first letter capital, lowers the rest and drops accents: "DIPIRONA
    // SÓDICA 500MG" becomes "Dipirona sodica 500mg".
    QTest::newRow("normalised on entering") << true << "Dipirona sodica 500mg";
    QTest::newRow("kept on entering") << false << "DIPIRONA SÓDICA 500MG";
}

void tst_ProductFields::descriptionNormalisedOnEnterAndExit()
{
    QFETCH(bool, normaliseOnEnter);
    QFETCH(QString, onEntering);

    const QString original = QStringLiteral("DIPIRONA SÓDICA 500MG");
    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"), original);
    // The flags are set directly so that each row starts from a known state rather than whatever
    // the login left.
    st->NormaliseDescriptionOnEnter = normaliseOnEnter;
    st->RenameCheckArmed = false;
    st->PreviousProductName.clear();

    ui.DBEdit1->setFocus();
    // Entering stores the old name and arms the rename check whichever way the flag is set. Only
    // the shown text depends on it.
    QCOMPARE(ui.DBEdit1->text(), onEntering);
    QCOMPARE(st->PreviousProductName, original);
    QVERIFY(st->RenameCheckArmed);
    QCOMPARE(colour(ui.DBEdit1), st->FocusedFieldColour);
    // When normalised on entering, the new text is written to the record, putting the dataset in
    // Edit, and selected so that typing replaces it.
    if (normaliseOnEnter) {
        QCOMPARE(ui.DBEdit1->selectedText(), onEntering);
        QCOMPARE(products->state(), ClientDataset::Edit);
        QCOMPARE(stored(QStringLiteral("COMPONENTE")), onEntering);
    }

    // Leaving normalises in both rows and turns NormaliseDescriptionOnEnter on, even where it was
    // off.
    QTest::keyClick(ui.DBEdit1, Qt::Key_Tab);
    QCOMPARE(stored(QStringLiteral("COMPONENTE")), QStringLiteral("Dipirona sodica 500mg"));
    QCOMPARE(ui.DBEdit1->text(), QStringLiteral("Dipirona sodica 500mg"));
    QVERIFY(st->NormaliseDescriptionOnEnter);
    QCOMPARE(colour(ui.DBEdit1), st->FocusedFieldColour);  // painted by the abbreviation
    // The description returns to the normal colour only when the abbreviation is left.
    QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
    QCOMPARE(colour(ui.DBEdit1), st->NormalFieldColour);
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductFields::abbreviatedDescription_data()
{
    QTest::addColumn<QVariant>("abbreviation");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty: the description's first 30") << QVariant() << "Dipirona sodica 500 mg gotas 2";
    // The first 30 characters of "Dipirona gotas frasco de vinte ml 500" end in "vinte".
    QTest::newRow("longer than 30: cut")
        << QVariant(QStringLiteral("Dipirona gotas frasco de vinte ml 500")) << "Dipirona gotas frasco de vinte";
    QTest::newRow("short: kept") << QVariant(QStringLiteral("Dipirona gotas")) << "Dipirona gotas";
}

void tst_ProductFields::abbreviatedDescription()
{
    QFETCH(QVariant, abbreviation);
    QFETCH(QString, expected);

    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"), kDescription, abbreviation);
    // Entering the abbreviation fills or cuts it to 30 characters, both in the field and in the
    // record.
    ui.DBEdit3->setFocus();
    QCOMPARE(ui.DBEdit3->text(), expected);
    QCOMPARE(stored(QStringLiteral("EXCIPIENTE4")), expected);
    QCOMPARE(ui.DBEdit3->maxLength(), 30);
    // The abbreviation paints the description, not itself.
    QCOMPARE(colour(ui.DBEdit1), st->FocusedFieldColour);
    QCOMPARE(colour(ui.DBEdit3), st->NormalFieldColour);

    // Typing is limited to 30 characters.
    ui.DBEdit3->end(false);
    // Thirty-one x's appended: none fit after a full 30, and after the 14 characters of "Dipirona
    // gotas" only 16 fit.
    QTest::keyClicks(ui.DBEdit3, QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"));
    QCOMPARE(ui.DBEdit3->text().size(), 30);
    QTest::keyClick(ui.DBEdit3, Qt::Key_Tab);
    QCOMPARE(stored(QStringLiteral("EXCIPIENTE4")).size(), 30);
    QCOMPARE(colour(ui.DBEdit1), st->NormalFieldColour);
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductFields::priceRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // Without the right the commission, discounts, price group and prices
    // send the focus on at once.
    QTest::newRow("no right: MS registration") << "JOSE" << "4321" << "DBEdit10" << int(Qt::Key_Tab) << "DBComboBox4";
    // Without the right, leaving the maximum stock skips the cost field that follows it and lands
    // on the bar code, with Tab and Enter alike.
    QTest::newRow("no right: maximum stock") << "JOSE" << "4321" << "DBEdit90" << int(Qt::Key_Tab) << "dbedtDCB";
    QTest::newRow("no right: maximum stock, Enter") << "JOSE" << "4321" << "DBEdit90" << int(Qt::Key_Return)
                                                    << "dbedtDCB";
    QTest::newRow("no right: scientific name") << "JOSE" << "4321" << "DBEdit13" << int(Qt::Key_Tab)
                                               << "DBEdit_Fabric";
    QTest::newRow("right: MS registration") << "MARIA" << "1234" << "DBEdit10" << int(Qt::Key_Tab)
                                            << "DBEditComissao";
    QTest::newRow("right: maximum stock") << "MARIA" << "1234" << "DBEdit90" << int(Qt::Key_Tab) << "DBEdit2";
    QTest::newRow("right: scientific name") << "MARIA" << "1234" << "DBEdit13" << int(Qt::Key_Tab) << "DBEdit14";
}

void tst_ProductFields::priceRight()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    editProduct(user, password);
    QWidget* start = field(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QCOMPARE(colour(field(to)), st->FocusedFieldColour);
    // The pass-through fields are checked only for the login without the right, since with the
    // right they are entered normally.
    if (!st->PriceEditingAllowed) {
        // The price fields passed through are never painted.
        for (const char* price : {"DBEditComissao", "DBEdit2", "DBEdit14"})
            QCOMPARE(colour(field(QLatin1String(price))), st->NormalFieldColour);
    }
    QCOMPARE(app->messages.texts(), QStringList());
}

void tst_ProductFields::salePriceClickWithoutPriceRight()
{
    // Without the price right, neither a click nor a double click on the sale price keeps the
    // focus there. It goes to the bar code field, and the price is never painted.
    editProduct(QStringLiteral("JOSE"), QStringLiteral("4321"));
    ui.DBEdit25->setFocus();
    QTest::mouseClick(ui.DBEdit8, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QTest::mouseDClick(ui.DBEdit8, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui.dbedtDCB);
    QCOMPARE(colour(ui.DBEdit8), st->NormalFieldColour);
}

void tst_ProductFields::siproquimCodeUpperCased()
{
    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    QTest::mouseClick(ui.DBEdit4, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui.DBEdit4);
    QCOMPARE(colour(ui.DBEdit4), st->FocusedFieldColour);
    ui.DBEdit4->selectAll();
    // typeText is needed because ç is not ASCII. The field upper-cases the ASCII letters and
    // leaves ç as typed, giving "AB-12ç" in FORNECEDOR.
    typeText(ui.DBEdit4, QStringLiteral("ab-12ç"));
    // Enter leaves the field like Tab, which writes the upper-cased text into the record and
    // restores the normal colour.
    QTest::keyClick(ui.DBEdit4, Qt::Key_Return);
    QVERIFY(!ui.DBEdit4->hasFocus());
    QCOMPARE(stored(QStringLiteral("FORNECEDOR")), QStringLiteral("AB-12ç"));
    QCOMPARE(ui.DBEdit4->text(), QStringLiteral("AB-12ç"));
    QCOMPARE(colour(ui.DBEdit4), st->NormalFieldColour);
}

void tst_ProductFields::charactersOutsideWindows1252_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Characters outside Windows-1252, such as Ł, ☺ and Ω, are dropped as they are typed, while é,
    // € and ç are in it and kept.
    QTest::newRow("description: Polish L refused") << "DBEdit1" << QStringLiteral("a\u0141b") << "ab";
    QTest::newRow("description: euro and accents kept") << "DBEdit1" << QStringLiteral("é€ç") << "é€ç";
    QTest::newRow("abbreviation: smiley refused") << "DBEdit3" << QStringLiteral("x\u263Ay") << "xy";
    QTest::newRow("MS registration: Greek refused") << "DBEdit10" << QStringLiteral("1\u03A92") << "12";
}

void tst_ProductFields::charactersOutsideWindows1252()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    editProduct(QStringLiteral("MARIA"), QStringLiteral("1234"));
    auto* edit = qobject_cast<DBEdit*>(field(name));
    edit->setFocus();
    edit->selectAll();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    // The refused characters are dropped silently, unlike the apostrophe, which shows a message.
    QCOMPARE(app->messages.texts(), QStringList());
}

QTEST_MAIN(tst_ProductFields)
#include "tst_productfields.moc"
