// The data-aware controls on real widgets (offscreen) over a working copy of
// a real embedded database, plus the message boxes and the general error box.
#include "support/TestDb.h"

#include "base/Messages.h"
#include "app/gui/Application.h"
#include "app/gui/QtMessages.h"
#include "data/ClientDataset.h"
#include "data/Connection.h"
#include "data/Firebird.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"
#include "widgets/OverlayPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Parses Latin-1 text into a Decimal and dereferences the result without a check, so every caller
// must pass text that parses; here it is only given literals such as "1234.5" and "-0.5".
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Builds a Text field definition whose size is the width the edits take as their default maximum
// length; for example, UNID with size 4 gives a DBEdit maxLength of 4 and cuts "frasco" to "fras".
FieldDef textField(const char* name, int size, bool key = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = FieldType::Text;
    f.size = size;
    f.key = key;
    return f;
}

// Builds a Decimal field with precision 15 and scale 8; the tests rescale read values to 8 places
// so that "12,5" typed in pt_BR compares as "12.50000000".
FieldDef decimalField(const char* name, const char* format)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = FieldType::Decimal;
    f.precision = 15;
    f.scale = 8;
    f.displayFormat = QString::fromLatin1(format);
    return f;
}

FieldDef doubleField(const char* name, const char* format)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = FieldType::Double;
    f.displayFormat = QString::fromLatin1(format);
    return f;
}

// Types text one character at a time, as a keyboard would; unlike
// QTest::keyClicks it takes characters outside Latin-1.
void typeText(QWidget* w, const QString& text)
{
    // Iterates over UTF-16 units, so a character outside the basic plane would be sent as two
    // separate events.
    for (QChar c : text) {
        // Only ASCII letters and digits get a real key code, which is the uppercase code point;
        // for example, 'x' becomes Qt::Key_X. Every other character goes as Key_unknown and
        // reaches the widget only through the event text.
        const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128
                                ? Qt::Key(QChar(c).toUpper().unicode())
                                : Qt::Key_unknown;
        // The event text carries the actual character, lowercase or accented, which is what the
        // edit inserts and what its 1252 filter judges.
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

// Sets the default locale for one test and puts back the C locale on destruction, so even a
// failing check that returns early does not leave pt_BR for the next test.
struct LocaleGuard {
    explicit LocaleGuard(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

// A window with the controls under test and a plain edit to move the focus to.
struct Screen {
    // Owns every control added through the layout, so they are destroyed with the screen at the
    // end of each test.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // Kept as the last widget in the layout, it is the focus target whose focus-in makes the
    // control under test lose focus and write its text.
    QLineEdit* other = new QLineEdit(&window);

    Screen() { layout->addWidget(other); }
    template <class W>
    W* add(W* w)
    {
        // Inserts just before the last item so that `other` stays at the bottom; controls appear
        // in the order they were added.
        layout->insertWidget(layout->count() - 1, w);
        return w;
    }
    // A control bound to a field, placed on the screen.
    template <class W>
    W* bound(DataSource* source, const QString& field)
    {
        // The control is parented to the window by the layout insertion, so the raw pointer
        // returned needs no deletion.
        W* w = add(new W);
        w->setDataSource(source);
        w->setDataField(field);
        return w;
    }
    // Focus-driven checks need an active window, because focus-in and focus-out events are not
    // delivered to widgets of an inactive one; callers wrap this in QVERIFY.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

}  // namespace

// Each slot runs between init and cleanup, which give it a freshly opened product dataset and a
// cleared message recorder; the shared connection lives for the whole run.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editShowsDisplayTextAndEditText_data();
    void editShowsDisplayTextAndEditText();
    void typingPutsTheRowIntoEditState();
    void typingIsRefusedWithoutARow();
    void textReachesTheFieldBeforeTheExitHandler();
    void numberIsParsedWithTheLocaleSeparator_data();
    void numberIsParsedWithTheLocaleSeparator();
    void invalidNumberIsReportedAndKeepsTheFocus();
    void controlAndWorkingCopyReadTextAlike_data();
    void controlAndWorkingCopyReadTextAlike();
    void textReachesTheFieldWhenTheRowIsPosted();
    void invalidNumberStopsThePost();
    void charactersOutside1252AreRefused_data();
    void charactersOutside1252AreRefused();
    void lengthFollowsTheFieldUnlessSet();
    void editFollowsTheDataset();
    void fieldColourPaintsTheBase_data();
    void fieldColourPaintsTheBase();

    void comboWritesTheChosenItem();
    void editableComboWritesTypedTextOnExit();
    void lookupShowsTheListFieldAndStoresTheKey();

    void gridFollowsTheDatasetAndMovesIt();
    void gridHasBoldTitlesAndKeyHooks();
    void gridPaintsOnlyWhatIsVisible();
    void tabStaysInsideAnOverlay_data();
    void tabStaysInsideAnOverlay();
    void navigatorMovesAndFollowsTheEnds();

    void generalErrorBoxCatchesHandlerErrors_data();
    void generalErrorBoxCatchesHandlerErrors();
    void runGuardedShowsTheError();
    void messageBoxesShowPlainTextAndDefaults_data();
    void messageBoxesShowPlainTextAndDefaults();

private:
    std::unique_ptr<ClientDataset> productList(const QString& sql);

    // Path of the working copy that the shared connection opens.
    QString m_path;
    std::unique_ptr<Connection> m_conn;
    // Rebuilt and reopened in init for every test, so unposted edits or a closed state never carry
    // over to the next test.
    std::unique_ptr<ClientDataset> m_ds;
    std::unique_ptr<DataSource> m_source;
    // Installed as the current message sink in init; tests read its recorded boxes and texts
    // instead of seeing real dialogs.
    ScriptedMessages m_messages;
};

// Selects only the three 'REV' rows inserted at start, ordered by name, so recNo 1, 2 and 3 are
// Aspirina, Buscopan and Cataflan.
static const char* kProductSelect =
    "select CODIGO, COMPONENTE, CUSTOUNITR, QDEESTOQUE, TIPORECEITA, CONTROLADA, UNID "
    "from COMPONEN where GRUPO = 'REV' order by COMPONENTE";

void TestWidgets::initTestCase()
{
    m_path = testdb::freshCopy(QStringLiteral("suite"));
    m_conn = std::make_unique<Connection>(QStringLiteral("SQLConnection1"));
    m_conn->setLocation(m_path);
    const QString insert = QStringLiteral(
        "insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, CUSTOUNITR, QDEESTOQUE, TIPORECEITA, "
        "CONTROLADA, UNID) values (?, ?, 'REV', ?, ?, ?, ?, ?)");
    // Row 1: cost 1234.5 and stock 1234567 feed the grouping cases, TIPORECEITA "2" feeds the
    // lookup, and CONTROLADA "Não" is the first combo item.
    m_conn->execute(insert, {QStringLiteral("000001"), QStringLiteral("Aspirina 500 mg"),
                             QVariant::fromValue(dec("1234.5")), 1234567.0, QStringLiteral("2"),
                             QStringLiteral("Não"), QStringLiteral("cx")});
    // Row 2 has a negative cost below one and a zero stock, the cases for "-0,50" and "0".
    m_conn->execute(insert, {QStringLiteral("000002"), QStringLiteral("Buscopan gotas"),
                             QVariant::fromValue(dec("-0.5")), 0.0, QStringLiteral("1"),
                             QStringLiteral("Sim"), QStringLiteral("fr")});
    // Row 3 leaves TIPORECEITA and CONTROLADA null, which gives the empty edit text and the index
    // -1 seen in the combo and lookup tests.
    m_conn->execute(insert, {QStringLiteral("000003"), QStringLiteral("Cataflan 50 mg"),
                             QVariant::fromValue(dec("1000000")), 12.4, QVariant(), QVariant(),
                             QStringLiteral("cx")});
    const QString tiporec = QStringLiteral("insert into TIPOREC (CODIGO, DESCRICAO) values (?, ?)");
    // Codes 1 to 3; ordered by DESCRICAO, the lookup list becomes Notificação amarela (3), Receita
    // azul (2), Receita branca (1).
    m_conn->execute(tiporec, {1, QStringLiteral("Receita branca")});
    m_conn->execute(tiporec, {2, QStringLiteral("Receita azul")});
    m_conn->execute(tiporec, {3, QStringLiteral("Notificação amarela")});
}

void TestWidgets::cleanupTestCase()
{
    // Released in dependency order: the source refers to the dataset and the dataset to the
    // connection through raw pointers.
    m_source.reset();
    m_ds.reset();
    m_conn.reset();
}

std::unique_ptr<ClientDataset> TestWidgets::productList(const QString& sql)
{
    // Builds the field definitions by hand, so the widget tests depend on the widths, scales and
    // formats given here rather than on the table.
    auto ds = std::make_unique<ClientDataset>(QStringLiteral("Componentes"));
    ds->setConnection(m_conn.get());
    ds->setTableName(QStringLiteral("COMPONEN"));
    ds->setFieldDefs({textField("CODIGO", 20, true), textField("COMPONENTE", 70),
                      decimalField("CUSTOUNITR", "#,###,##0.00"),
                      doubleField("QDEESTOQUE", "#,###,##0"), textField("TIPORECEITA", 5),
                      textField("CONTROLADA", 3), textField("UNID", 4)});
    ds->setCommandText(sql);
    return ds;
}

void TestWidgets::init()
{
    // Routes every message the code under test raises to the recorder, so no real dialog blocks an
    // offscreen test.
    Messages::setCurrent(&m_messages);
    m_messages.clear();
    m_ds = productList(QString::fromLatin1(kProductSelect));
    m_ds->open();
    m_source = std::make_unique<DataSource>(QStringLiteral("DS_Componentes"), m_ds.get());
}

void TestWidgets::cleanup()
{
    // Fails the test if the recorder counted any question it had no scripted answer for.
    QCOMPARE(m_messages.unexpectedQuestions(), 0);
    m_source.reset();
    m_ds.reset();
    // Cleared only after the dataset is gone, so nothing released during teardown can reach a
    // dangling recorder.
    Messages::setCurrent(nullptr);
}

// --- edits ------------------------------------------------------------------

void TestWidgets::editShowsDisplayTextAndEditText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("editing");

    // Display uses the field format with grouping and two decimals ("1.234,50"), while the edit
    // text drops the grouping and the padding ("1234,5").
    QTest::newRow("pt_BR decimal") << "pt_BR" << 1 << "CUSTOUNITR" << "1.234,50" << "1234,5";
    QTest::newRow("C decimal") << "C" << 1 << "CUSTOUNITR" << "1,234.50" << "1234.5";
    QTest::newRow("en_US decimal") << "en_US" << 1 << "CUSTOUNITR" << "1,234.50" << "1234.5";
    QTest::newRow("pt_BR negative below one") << "pt_BR" << 2 << "CUSTOUNITR" << "-0,50" << "-0,5";
    // The edit text of a whole Decimal carries no decimal part: 1000000 shows as "1000000", not
    // "1000000,00".
    QTest::newRow("pt_BR millions") << "pt_BR" << 3 << "CUSTOUNITR" << "1.000.000,00" << "1000000";
    QTest::newRow("pt_BR double, no decimals") << "pt_BR" << 1 << "QDEESTOQUE" << "1.234.567" << "1234567";
    // The format rounds 12.4 to "12" for display, but editing must show the full stored value so
    // that leaving does not lose the .4.
    QTest::newRow("pt_BR double rounded") << "pt_BR" << 3 << "QDEESTOQUE" << "12" << "12,4";
    QTest::newRow("pt_BR zero") << "pt_BR" << 2 << "QDEESTOQUE" << "0" << "0";
    QTest::newRow("text") << "pt_BR" << 1 << "COMPONENTE" << "Aspirina 500 mg" << "Aspirina 500 mg";
    // A null field shows as empty text both in display and in editing.
    QTest::newRow("null text") << "pt_BR" << 3 << "CONTROLADA" << "" << "";
}

void TestWidgets::editShowsDisplayTextAndEditText()
{
    QFETCH(QString, locale);
    QFETCH(int, recNo);
    QFETCH(QString, field);
    QFETCH(QString, display);
    QFETCH(QString, editing);
    LocaleGuard guard(locale);

    Screen s;
    auto* edit = s.add(new DBEdit);
    edit->setDataSource(m_source.get());
    edit->setDataField(field);
    // Moved before showing so that the control's first paint already reflects the chosen row.
    m_ds->moveTo(recNo);
    QVERIFY(s.show());
    // Starting with focus elsewhere makes the first check see the display form.
    s.other->setFocus();
    QCOMPARE(edit->text(), display);

    QString seenOnEnter;
    // Captures the text when `entered` fires, proving that the edit form is already in place by
    // then.
    connect(edit, &DBEdit::entered, edit, [&] { seenOnEnter = edit->text(); });
    edit->setFocus();
    QCOMPARE(seenOnEnter, editing);
    QCOMPARE(edit->text(), editing);
    s.other->setFocus();
    QCOMPARE(edit->text(), display);
    // Entering and leaving without typing must not put the row into Edit.
    QCOMPARE(m_ds->state(), ClientDataset::Browse);  // looking is not changing
}

void TestWidgets::typingPutsTheRowIntoEditState()
{
    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());
    edit->setFocus();
    QCOMPARE(m_ds->state(), ClientDataset::Browse);
    // A key that changes no text keeps the row in Browse; only a real change starts editing.
    QTest::keyClick(edit, Qt::Key_End);
    QCOMPARE(m_ds->state(), ClientDataset::Browse);  // moving the cursor changes nothing
    QTest::keyClick(edit, Qt::Key_X);
    // The first changing keystroke moves the dataset into Edit at once, before anything is written
    // to the field.
    QCOMPARE(m_ds->state(), ClientDataset::Edit);
    QCOMPARE(edit->text(), QStringLiteral("Aspirina 500 mgx"));
}

void TestWidgets::typingIsRefusedWithoutARow()
{
    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());

    // With the dataset closed there is no row, so the keystrokes must be discarded and the state
    // stays Inactive.
    m_ds->close();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(m_ds->state(), ClientDataset::Inactive);

    // Open but empty.
    s.other->setFocus();
    // Selects no rows, as the isEmpty check confirms, to try an open dataset with no current row.
    m_ds->setCommandText(QStringLiteral(
        "select CODIGO, COMPONENTE, CUSTOUNITR, QDEESTOQUE, TIPORECEITA, CONTROLADA, UNID "
        "from COMPONEN where CODIGO is null"));
    m_ds->open();
    QVERIFY(m_ds->isEmpty());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(m_ds->state(), ClientDataset::Browse);

    // A new row may be typed into.
    m_ds->append();
    QTest::keyClicks(edit, QStringLiteral("Novo"));
    // Leaving the edit writes its text into the appended row.
    s.other->setFocus();
    QCOMPARE(m_ds->value(QStringLiteral("COMPONENTE")).toString(), QStringLiteral("Novo"));
}

void TestWidgets::textReachesTheFieldBeforeTheExitHandler()
{
    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());

    QStringList seen;
    // The exit handler reads the field, so it shows whether the text was written before `exited`
    // fired.
    connect(edit, &DBEdit::exited, edit,
            [&] { seen << m_ds->value(QStringLiteral("COMPONENTE")).toString(); });
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Aspirina C"));
    // While focus stays, the typed text lives only in the control; the field still holds the old
    // name.
    QCOMPARE(m_ds->value(QStringLiteral("COMPONENTE")).toString(), QStringLiteral("Aspirina 500 mg"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(seen, QStringList{QStringLiteral("Aspirina C")});
    // After the write on exit, the control holds nothing unwritten.
    QVERIFY(!edit->isDirty());
}

void TestWidgets::numberIsParsedWithTheLocaleSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");

    // The comma is the decimal separator in pt_BR: "12,5" is stored as 12.5, shown as "12,50".
    QTest::newRow("pt_BR comma") << "pt_BR" << "12,5" << "12.50000000" << "12,50";
    QTest::newRow("C point") << "C" << "12.5" << "12.50000000" << "12.50";
    QTest::newRow("pt_BR negative") << "pt_BR" << "-3,25" << "-3.25000000" << "-3,25";
    QTest::newRow("pt_BR whole") << "pt_BR" << "7" << "7.00000000" << "7,00";
}

void TestWidgets::numberIsParsedWithTheLocaleSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, display);
    LocaleGuard guard(locale);

    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("CUSTOUNITR"));
    QVERIFY(s.show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    s.other->setFocus();
    QVERIFY(m_messages.boxes().isEmpty());
    // Rescaling to 8 places compares the stored value independently of how many digits it was
    // parsed with.
    QCOMPARE(m_ds->value(QStringLiteral("CUSTOUNITR")).value<Decimal>().rescaled(8).toString(), stored);
    QCOMPARE(edit->text(), display);
}

void TestWidgets::invalidNumberIsReportedAndKeepsTheFocus()
{
    LocaleGuard guard(QStringLiteral("pt_BR"));
    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("CUSTOUNITR"));
    QVERIFY(s.show());
    int exits = 0;
    connect(edit, &DBEdit::exited, edit, [&] { ++exits; });

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Tab with invalid text shows exactly one message, raises no exit handler, and leaves the
    // field unchanged.
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("'abc' não é um valor numérico válido")});
    QCOMPARE(exits, 0);
    // Polled, because the control may take focus back after the Tab has been processed.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    // The refused text stays in the control for correction, while the field keeps 1234.5.
    QCOMPARE(m_ds->value(QStringLiteral("CUSTOUNITR")).value<Decimal>(), dec("1234.5"));

    // A point is the group separator here: refused, never read as 1,5 or 15.
    m_messages.clear();
    edit->selectAll();
    // In pt_BR the point is only a group separator, and "1.5" is not a valid grouping.
    QTest::keyClicks(edit, QStringLiteral("1.5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("'1.5' não é um valor numérico válido")});
    QTRY_VERIFY(edit->hasFocus());

    // Fixed, it goes through and the exit handler finally runs.
    m_messages.clear();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1,5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(m_messages.boxes().isEmpty());
    // The exit handler runs only once, after the first valid exit; the two refused tries did not
    // count.
    QCOMPARE(exits, 1);
    QCOMPARE(m_ds->value(QStringLiteral("CUSTOUNITR")).value<Decimal>(), dec("1.5"));
}

void TestWidgets::controlAndWorkingCopyReadTextAlike_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Either the value as the `stored` lambda prints it, or "!" followed by the messages joined
    // with '|'.
    QTest::addColumn<QString>("outcome");  // the value stored, or "!" and the message

    QTest::newRow("decimal comma") << "CUSTOUNITR" << "1,5" << "1.50000000";
    // Full groups of three before the comma are accepted: "1.234,56" becomes 1234.56.
    QTest::newRow("decimal grouped") << "CUSTOUNITR" << "1.234,56" << "1234.56000000";
    QTest::newRow("decimal point alone") << "CUSTOUNITR" << "1.5" << "!'1.5' não é um valor numérico válido";
    // A single group with no decimal part is also refused, so "1.500" is read neither as 1.5 nor
    // as 1500.
    QTest::newRow("decimal one group alone") << "CUSTOUNITR" << "1.500" << "!'1.500' não é um valor numérico válido";
    QTest::newRow("decimal letters") << "CUSTOUNITR" << "1,5x" << "!'1,5x' não é um valor numérico válido";
    QTest::newRow("double grouped") << "QDEESTOQUE" << "1.234,5" << "1234.5";
    QTest::newRow("double point alone") << "QDEESTOQUE" << "2.5" << "!'2.5' não é um valor numérico válido";
}

// Fault: the working copy read "1.5" as 15 where the control refused it.
void TestWidgets::controlAndWorkingCopyReadTextAlike()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    LocaleGuard guard(QStringLiteral("pt_BR"));
    // Prints Decimals at scale 8 and doubles with 17 significant digits, so 1234.5 from either
    // type matches its expected text exactly.
    auto stored = [&](const QVariant& v) {
        return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().rescaled(8).toString()
                                                              : QString::number(v.toDouble(), 'g', 17);
    };

    // Typed into the control, then leaving it.
    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), field);
    QVERIFY(s.show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Taken after Tab: either the field value that was written or the messages shown.
    const QString byControl = m_messages.boxes().isEmpty() ? stored(m_ds->value(field))
                                                           : QLatin1Char('!') + m_messages.texts().join(QLatin1Char('|'));
    QCOMPARE(byControl, outcome);

    // Given as text to the working copy, on another row.
    m_ds->cancel();
    // Uses row 2 so that the working-copy path is checked on a record the control never touched.
    m_ds->moveTo(2);
    m_ds->edit();
    QString byWorkingCopy;
    try {
        // Text given to setValue must go through the same parsing as the control; a refusal is
        // thrown as DatasetError.
        m_ds->setValue(field, typed);
        byWorkingCopy = stored(m_ds->value(field));
    } catch (const DatasetError& e) {
        byWorkingCopy = QLatin1Char('!') + e.message();
    }
    QCOMPARE(byWorkingCopy, outcome);
    m_ds->cancel();
}

void TestWidgets::textReachesTheFieldWhenTheRowIsPosted()
{
    Screen s;
    auto* name = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Aspirina Prevent"));
    // Posting while focus is still in the edit must first pull in the pending control text.
    m_ds->post();  // the focus never left the field
    QCOMPARE(m_ds->state(), ClientDataset::Browse);
    QCOMPARE(m_ds->value(QStringLiteral("COMPONENTE")).toString(), QStringLiteral("Aspirina Prevent"));
    // The post reaches the working copy only; the change stays pending there.
    QVERIFY(m_ds->hasPendingChanges());
}

void TestWidgets::invalidNumberStopsThePost()
{
    Screen s;
    auto* cost = s.bound<DBEdit>(m_source.get(), QStringLiteral("CUSTOUNITR"));
    QVERIFY(s.show());
    cost->setFocus();
    cost->selectAll();
    QTest::keyClicks(cost, QStringLiteral("x1"));
    try {
        // The post must refuse the control's pending invalid text with the same message the
        // control would show.
        m_ds->post();
        QFAIL("post went through with an invalid number");
    } catch (const DatasetError& e) {
        QCOMPARE(e.message(), QStringLiteral("'x1' não é um valor numérico válido"));
    }
    // After the refusal the row stays in Edit with nothing posted, so the user can correct it.
    QCOMPARE(m_ds->state(), ClientDataset::Edit);
    QVERIFY(!m_ds->hasPendingChanges());
}

void TestWidgets::charactersOutside1252AreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Accents, ç, € and º all exist in Windows-1252, so every character is kept.
    QTest::newRow("accents and euro fit") << QStringLiteral("Pó ç € º") << QStringLiteral("Pó ç € º");
    // Ł and ź have no 1252 code, so only "ód" survives from "Łódź".
    QTest::newRow("Polish ł refused") << QStringLiteral("Łódź") << QStringLiteral("ód");
    QTest::newRow("CJK refused") << QStringLiteral("a中b") << QStringLiteral("ab");
    QTest::newRow("check mark refused") << QStringLiteral("ok ✓") << QStringLiteral("ok ");
}

void TestWidgets::charactersOutside1252AreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    Screen s;
    auto* edit = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());
    edit->setFocus();
    edit->clear();
    typeText(edit, typed);
    QCOMPARE(edit->text(), expected);
    // Nor through the clipboard.
    edit->selectAll();
    // Inserting over a selection simulates a paste; Ω is refused and the selected text is not
    // replaced either, so the text stays as before.
    edit->insert(QStringLiteral("Ω"));
    QCOMPARE(edit->text(), expected);
    s.other->setFocus();
    QCOMPARE(m_ds->value(QStringLiteral("COMPONENTE")).toString(), expected);
}

void TestWidgets::lengthFollowsTheFieldUnlessSet()
{
    Screen s;
    auto* code = s.bound<DBEdit>(m_source.get(), QStringLiteral("UNID"));
    auto* name = s.add(new DBEdit);
    // An explicit limit set before binding is kept in place of the field's width (70 for
    // COMPONENTE).
    name->setMaxLength(10);
    name->setDataSource(m_source.get());
    name->setDataField(QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());

    QCOMPARE(code->maxLength(), 4);
    QCOMPARE(name->maxLength(), 10);
    code->setFocus();
    code->selectAll();
    // Keystrokes past the UNID width of 4 are dropped, so "frasco" becomes "fras".
    QTest::keyClicks(code, QStringLiteral("frasco"));
    QCOMPARE(code->text(), QStringLiteral("fras"));
    s.other->setFocus();
    QCOMPARE(m_ds->value(QStringLiteral("UNID")).toString(), QStringLiteral("fras"));
    // Cancel before moving so the move does not post the shortened unit.
    m_ds->cancel();
    m_ds->next();
    QCOMPARE(name->maxLength(), 10);  // an explicit limit survives moving
}

void TestWidgets::editFollowsTheDataset()
{
    Screen s;
    auto* a = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    // Two controls on the same field show how one sees another's write.
    auto* b = s.bound<DBEdit>(m_source.get(), QStringLiteral("COMPONENTE"));
    QVERIFY(s.show());

    m_ds->last();
    QCOMPARE(a->text(), QStringLiteral("Cataflan 50 mg"));
    m_ds->edit();
    m_ds->setValue(QStringLiteral("COMPONENTE"), QStringLiteral("Cataflan"));
    // A value set directly on the dataset appears in bound controls at once.
    QCOMPARE(a->text(), QStringLiteral("Cataflan"));

    // Typing in one shows in the other once written.
    a->setFocus();
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("Diclofenaco"));
    // While `a` keeps focus, its text is not yet written, so `b` still shows the old value.
    QCOMPARE(b->text(), QStringLiteral("Cataflan"));
    // Focusing `b` takes focus from `a`, which writes its text; `b` then shows the written value.
    b->setFocus();
    QCOMPARE(b->text(), QStringLiteral("Diclofenaco"));

    // Cancel shows the row as it was; closing empties the controls.
    m_ds->cancel();
    QCOMPARE(a->text(), QStringLiteral("Cataflan 50 mg"));
    m_ds->close();
    // Closing leaves no row, so bound edits show empty text.
    QCOMPARE(a->text(), QString());
}

void TestWidgets::fieldColourPaintsTheBase_data()
{
    // Colour given as an int with red in the lowest byte and blue in the highest, as the last two
    // rows show.
    QTest::addColumn<int>("bgr");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white") << 16777215 << QColor(255, 255, 255);
    QTest::newRow("light yellow") << 11075583 << QColor(255, 255, 168);
    QTest::newRow("red in the lowest byte") << 0x0000FF << QColor(255, 0, 0);
    QTest::newRow("blue in the highest") << 0xFF0000 << QColor(0, 0, 255);
}

void TestWidgets::fieldColourPaintsTheBase()
{
    QFETCH(int, bgr);
    QFETCH(QColor, colour);
    DBEdit edit;
    DBComboBox combo;
    // Made editable so the combo has a line edit whose base colour can be checked as well.
    combo.setEditable(true);
    DBLookupComboBox lookup;
    edit.setFieldColour(bgr);
    combo.setFieldColour(bgr);
    lookup.setFieldColour(bgr);
    QCOMPARE(edit.fieldColour(), bgr);
    QCOMPARE(edit.palette().color(QPalette::Base), colour);
    QCOMPARE(combo.palette().color(QPalette::Base), colour);
    QCOMPARE(combo.lineEdit()->palette().color(QPalette::Base), colour);
    // The lookup paints its face with the Button role, not Base.
    QCOMPARE(lookup.palette().color(QPalette::Button), colour);
}

// --- combos -----------------------------------------------------------------

void TestWidgets::comboWritesTheChosenItem()
{
    Screen s;
    auto* combo = s.add(new DBComboBox);
    // Items are set before binding so the field value can be matched to an index.
    combo->setItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    combo->setDataSource(m_source.get());
    combo->setDataField(QStringLiteral("CONTROLADA"));
    QVERIFY(s.show());

    QCOMPARE(combo->currentText(), QStringLiteral("Não"));
    m_ds->next();
    QCOMPARE(combo->currentText(), QStringLiteral("Sim"));
    // Row 3 has a null CONTROLADA: no item matches and the index is -1.
    m_ds->next();  // NULL: nothing chosen
    QCOMPARE(combo->currentIndex(), -1);

    int changes = 0;
    connect(combo, &DBComboBox::changed, combo, [&] { ++changes; });
    combo->setFocus();
    // From index -1, Down picks an item; the combo writes it at once, putting the row into Edit
    // and firing `changed` once.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(m_ds->state(), ClientDataset::Edit);
    QCOMPARE(m_ds->value(QStringLiteral("CONTROLADA")).toString(), combo->currentText());
    QVERIFY(!combo->currentText().isEmpty());
    QCOMPARE(changes, 1);
}

void TestWidgets::editableComboWritesTypedTextOnExit()
{
    Screen s;
    auto* unit = s.add(new DBComboBox);
    unit->setEditable(true);
    unit->setItems({QStringLiteral("cx"), QStringLiteral("fr"), QStringLiteral("un")});
    unit->setDataSource(m_source.get());
    unit->setDataField(QStringLiteral("UNID"));
    QVERIFY(s.show());
    QCOMPARE(unit->currentText(), QStringLiteral("cx"));

    QString seenOnExit;
    connect(unit, &DBComboBox::exited, unit,
            [&] { seenOnExit = m_ds->value(QStringLiteral("UNID")).toString(); });
    unit->setFocus();
    unit->lineEdit()->selectAll();
    // The fifth typed character is dropped by the UNID width of 4; typing alone already puts the
    // row into Edit.
    QTest::keyClicks(unit, QStringLiteral("CXAB1"));
    QCOMPARE(unit->currentText(), QStringLiteral("CXAB"));  // the field's width
    QCOMPARE(m_ds->state(), ClientDataset::Edit);
    QTest::keyClick(unit, Qt::Key_Tab);
    // The exit handler sees the typed text in the field, so the write happens before `exited`.
    QCOMPARE(seenOnExit, QStringLiteral("CXAB"));
}

void TestWidgets::lookupShowsTheListFieldAndStoresTheKey()
{
    // Declared before the screen so it is destroyed after the lookup that refers to its source.
    ClientDataset types(QStringLiteral("TipoRec"));
    types.setConnection(m_conn.get());
    types.setTableName(QStringLiteral("TIPOREC"));
    FieldDef code;
    code.name = QStringLiteral("CODIGO");
    code.type = FieldType::Integer;
    code.key = true;
    // CODIGO is an Integer key here, while the product's TIPORECEITA is text, so the lookup must
    // match "2" to 2.
    types.setFieldDefs({code, textField("DESCRICAO", 80)});
    types.setCommandText(QStringLiteral("select CODIGO, DESCRICAO from TIPOREC order by DESCRICAO"));
    types.open();
    DataSource typesSource(QStringLiteral("DS_TipoRec"), &types);

    Screen s;
    auto* lookup = s.add(new DBLookupComboBox);
    lookup->setDataSource(m_source.get());
    lookup->setDataField(QStringLiteral("TIPORECEITA"));
    lookup->setListSource(&typesSource);
    lookup->setKeyField(QStringLiteral("CODIGO"));
    lookup->setListField(QStringLiteral("DESCRICAO"));
    QVERIFY(s.show());

    // Items follow the list dataset's DESCRICAO order, starting with Notificação amarela.
    QCOMPARE(lookup->count(), 3);
    QCOMPARE(lookup->itemText(0), QStringLiteral("Notificação amarela"));
    QCOMPARE(lookup->currentText(), QStringLiteral("Receita azul"));  // TIPORECEITA "2"
    m_ds->next();
    QCOMPARE(lookup->currentText(), QStringLiteral("Receita branca"));
    m_ds->next();
    QCOMPARE(lookup->currentIndex(), -1);
    // Filling the list and matching rows must leave the list dataset's cursor on its first row.
    QCOMPARE(types.recNo(), 1);  // listing did not move the list

    lookup->setFocus();
    lookup->setCurrentIndex(0);
    // Emitted by hand, standing in for the user's choice of the first item (code 3).
    emit lookup->activated(0);
    QCOMPARE(m_ds->state(), ClientDataset::Edit);
    // The key 3 is stored as the text "3", since TIPORECEITA is a Text field.
    QCOMPARE(m_ds->value(QStringLiteral("TIPORECEITA")).toString(), QStringLiteral("3"));
    QCOMPARE(lookup->keyValue().toInt(), 3);
}

// --- grid and navigator -----------------------------------------------------

void TestWidgets::gridFollowsTheDatasetAndMovesIt()
{
    Screen s;
    auto* grid = s.add(new DBGrid);
    // The arguments are field, title, width, and whether the title is bold, as the header checks
    // in the next test show.
    grid->addColumn(QStringLiteral("COMPONENTE"), QStringLiteral("Produto"), 200, true);
    grid->addColumn(QStringLiteral("CUSTOUNITR"), QStringLiteral("Custo R$"), 80, true);
    grid->setDataSource(m_source.get());
    QVERIFY(s.show());

    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->currentIndex().row(), 0);
    m_ds->moveTo(3);
    // Grid rows are zero-based while recNo starts at 1: recNo 3 is row 2.
    QCOMPARE(grid->currentIndex().row(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(2, {}));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(m_ds->recNo(), 2);
    // Setting the current cell, even in another column, moves the dataset to that row.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QCOMPARE(m_ds->recNo(), 1);
    QCOMPARE(m_ds->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000001"));

    // The cells show the display text; a change of the current row shows at once.
    LocaleGuard guard(QStringLiteral("C"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("1,234.50"));
    m_ds->edit();
    m_ds->setValue(QStringLiteral("COMPONENTE"), QStringLiteral("Aspirina"));
    // An unposted value on the current row appears in the grid at once.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Aspirina"));

    // Reopening on fewer rows.
    m_ds->cancel();
    m_ds->close();
    // A closed dataset shows no rows.
    QCOMPARE(grid->model()->rowCount(), 0);
    m_ds->setCommandText(QStringLiteral(
        "select CODIGO, COMPONENTE, CUSTOUNITR, QDEESTOQUE, TIPORECEITA, CONTROLADA, UNID "
        "from COMPONEN where CODIGO = ?"), {QStringLiteral("000002")});
    m_ds->open();
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Buscopan gotas"));
    // After reopening, the current row is again the first.
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestWidgets::gridHasBoldTitlesAndKeyHooks()
{
    Screen s;
    auto* grid = s.add(new DBGrid);
    grid->addColumn(QStringLiteral("COMPONENTE"), QStringLiteral("Produto"), 200, true);
    // An empty title falls back to the field name, and false leaves it in normal weight.
    grid->addColumn(QStringLiteral("UNID"), QString(), 40, false);
    // Read-only removes ItemIsEditable from the cells.
    grid->setReadOnly(true);
    grid->setDataSource(m_source.get());
    QVERIFY(s.show());

    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Produto"));
    QVERIFY(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("UNID"));
    QVERIFY(!grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(grid->columnWidth(0), 200);
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));

    // The arrow moves the working copy with the grid.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(m_ds->recNo(), 2);
}

void TestWidgets::gridPaintsOnlyWhatIsVisible()
{
    // A big list: the grid must neither copy nor visit every row.
    const int rows = 100000;
    // Inserts rows under group 'BIG', with codes and names zero-padded so that name order equals
    // insertion order, and costs of i/100.
    m_conn->execute(QStringLiteral(
        "execute block as declare i integer = 0; begin "
        "while (i < 100000) do begin "
        "insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, CUSTOUNITR) "
        "values ('B' || lpad(:i, 6, '0'), 'Produto ' || lpad(:i, 6, '0'), 'BIG', :i / 100.0); "
        "i = i + 1; end end"));
    auto big = productList(QStringLiteral(
        "select CODIGO, COMPONENTE, CUSTOUNITR, QDEESTOQUE, TIPORECEITA, CONTROLADA, UNID "
        "from COMPONEN where GRUPO = 'BIG' order by COMPONENTE"));
    big->open();
    DataSource source(QStringLiteral("DS_Big"), big.get());
    QCOMPARE(big->recordCount(), rows);

    Screen s;
    auto* grid = s.add(new DBGrid);
    grid->addColumn(QStringLiteral("COMPONENTE"), QStringLiteral("Produto"), 200, true);
    grid->addColumn(QStringLiteral("CUSTOUNITR"), QStringLiteral("Custo R$"), 80, true);
    QSet<int> painted;
    QList<bool> selectedOfLast;
    // Called for each row the grid paints, with the 1-based recNo; even rows get a yellow
    // background, lighter when selected.
    grid->rowStyleHook = [&](int recNo, bool selected, QStyleOptionViewItem& option) {
        painted.insert(recNo);
        if (recNo % 2 == 0)
            option.backgroundBrush = selected ? QColor(255, 255, 151) : QColor(Qt::yellow);
        if (recNo == rows)
            selectedOfLast << selected;
    };
    // A 300-pixel-high window leaves room for only a few rows, which bounds how many are painted.
    s.window.resize(400, 300);
    QElapsedTimer timer;
    timer.start();
    grid->setDataSource(&source);
    QVERIFY(s.show());
    // grab forces a full paint now, once at the top and once after jumping to the last row.
    grid->grab();
    big->last();
    grid->grab();
    // Binding, showing, the jump and two paints over 100000 rows must take less than five seconds.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));

    QCOMPARE(grid->currentIndex().row(), rows - 1);
    QVERIFY(painted.contains(1));
    QVERIFY(painted.contains(rows));
    // Only the first and the last screens were painted, so far fewer than 200 distinct rows were
    // visited.
    QVERIFY2(painted.size() < 200, qPrintable(QString::number(painted.size())));
    // The last row was painted as selected after the jump.
    QVERIFY(!selectedOfLast.isEmpty() && selectedOfLast.last());
    // Removes the BIG rows from the shared database so later tests see only the fixture rows.
    m_conn->execute(QStringLiteral("delete from COMPONEN where GRUPO = 'BIG'"));
}

void TestWidgets::navigatorMovesAndFollowsTheEnds()
{
    Screen s;
    auto* nav = s.add(new DBNavigator);
    nav->setDataSource(m_source.get());
    QVERIFY(s.show());

    // Buttons are found by object name and must carry these tooltips.
    const struct { const char* name; const char* hint; } buttons[] = {
        {"nbFirst", "Primeiro cadastro"}, {"nbPrior", "Cadastro anterior"},
        {"nbNext", "Próximo cadastro"}, {"nbLast", "Último cadastro"}};
    for (const auto& b : buttons) {
        auto* button = nav->findChild<QToolButton*>(QString::fromLatin1(b.name));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QString::fromUtf8(b.hint));
    }
    // Four 0/1 digits for First, Prior, Next and Last, so "0011" means only Next and Last are
    // enabled.
    auto enabled = [&] {
        return QString::fromLatin1("%1%2%3%4")
            .arg(nav->nbFirst()->isEnabled()).arg(nav->nbPrior()->isEnabled())
            .arg(nav->nbNext()->isEnabled()).arg(nav->nbLast()->isEnabled());
    };
    // On the first row, moving back is impossible, so First and Prior are off.
    QCOMPARE(enabled(), QStringLiteral("0011"));  // at the first row after opening
    QTest::mouseClick(nav->nbLast(), Qt::LeftButton);
    QCOMPARE(m_ds->recNo(), 3);
    QCOMPARE(enabled(), QStringLiteral("1100"));
    QTest::mouseClick(nav->nbPrior(), Qt::LeftButton);
    QCOMPARE(m_ds->recNo(), 2);
    QTest::mouseClick(nav->nbFirst(), Qt::LeftButton);
    QCOMPARE(m_ds->recNo(), 1);
    QCOMPARE(enabled(), QStringLiteral("0011"));
    QTest::mouseClick(nav->nbNext(), Qt::LeftButton);
    QCOMPARE(m_ds->recNo(), 2);
    m_ds->close();
    // With no row, every button is disabled.
    QCOMPARE(enabled(), QStringLiteral("0000"));
}

// --- message boxes and the general error box ---------------------------------

void TestWidgets::generalErrorBoxCatchesHandlerErrors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // Each kind is a different exception type; the box must show a text containing the expected
    // fragment.
    QTest::newRow("database") << 0 << "violation of PRIMARY or UNIQUE KEY";
    QTest::newRow("dataset") << 1 << "Campo obrigatório";
    QTest::newRow("standard") << 2 << "algo falhou";
}

void TestWidgets::generalErrorBoxCatchesHandlerErrors()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The general error box depends on the program's Application object being the running one, as
    // main sets up.
    QVERIFY(qobject_cast<Application*>(qApp));

    Screen s;
    auto* button = s.add(new QPushButton(QStringLiteral("Salvar")));
    int after = 0;
    connect(button, &QPushButton::clicked, button, [&] {
        switch (kind) {
        case 0:  // a real one from the database: the same code twice
            // TIPOREC already holds code 1, so the database rejects this insert with a key
            // violation.
            m_conn->execute(QStringLiteral("insert into TIPOREC (CODIGO) values (?)"), {1});
            break;
        case 1:
            throw DatasetError(QStringLiteral("Campo obrigatório"));
        default:
            throw std::runtime_error("algo falhou");
        }
        // Counts only if the handler finished, so zero proves that the exception stopped it.
        ++after;
    });
    QVERIFY(s.show());
    QTest::mouseClick(button, Qt::LeftButton);
    // The error reaches the user as exactly one Error box instead of ending the program.
    QCOMPARE(m_messages.boxes().size(), 1);
    QCOMPARE(m_messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY2(m_messages.lastText().contains(expected), qPrintable(m_messages.lastText()));
    QCOMPARE(after, 0);

    // The program goes on: the same window still answers.
    QTest::keyClicks(s.other, QStringLiteral("ok"));
    QCOMPARE(s.other->text(), QStringLiteral("ok"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_messages.boxes().size(), 2);
}

void TestWidgets::runGuardedShowsTheError()
{
    // Returns true when the function finishes without error, and false after showing the error in
    // a box.
    QVERIFY(Application::runGuarded([] {}));
    QVERIFY(m_messages.boxes().isEmpty());
    QVERIFY(!Application::runGuarded([] { throw fb::Error(QStringLiteral("sem conexão")); }));
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("sem conexão")});

    // A timer's handler is guarded by the event delivery itself.
    QTimer::singleShot(0, [] { throw DatasetError(QStringLiteral("do temporizador")); });
    // Polled until the timer fires on a later turn of the event loop; it adds the second box.
    QTRY_COMPARE(m_messages.boxes().size(), 2);
    QCOMPARE(m_messages.lastText(), QStringLiteral("do temporizador"));
}

void TestWidgets::messageBoxesShowPlainTextAndDefaults_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QMessageBox::Icon>("icon");

    const QString app = QStringLiteral("NORVIDE - Cadastro de Produtos de Revenda");
    QTest::newRow("information") << 0 << int(Qt::Key_Return) << true << app << QMessageBox::Information;
    QTest::newRow("warning") << 1 << int(Qt::Key_Return) << true << "Pesquisa Produto" << QMessageBox::Warning;
    QTest::newRow("error") << 2 << int(Qt::Key_Return) << true << app << QMessageBox::Critical;
    // The second argument chooses the default button: true makes Enter answer Yes.
    QTest::newRow("yes/no, Enter takes default Yes") << 3 << int(Qt::Key_Return) << true << app << QMessageBox::Question;
    QTest::newRow("yes/no, Enter takes default No") << 4 << int(Qt::Key_Return) << false << app << QMessageBox::Question;
    // Escape answers No even when Yes is the default.
    QTest::newRow("yes/no, Esc is No") << 3 << int(Qt::Key_Escape) << false << app << QMessageBox::Question;
    QTest::newRow("ok/cancel, Enter is OK") << 5 << int(Qt::Key_Return) << true << app << QMessageBox::Question;
    QTest::newRow("ok/cancel, Esc cancels") << 5 << int(Qt::Key_Escape) << false << app << QMessageBox::Question;
}

void TestWidgets::messageBoxesShowPlainTextAndDefaults()
{
    QFETCH(int, call);
    QFETCH(int, key);
    QFETCH(bool, expected);
    QFETCH(QString, caption);
    QFETCH(QMessageBox::Icon, icon);

    // This display name is the caption expected for every box except the warning, which has its
    // own title.
    qApp->setApplicationDisplayName(QStringLiteral("NORVIDE - Cadastro de Produtos de Revenda"));
    // The quotes and <b> tags must come out literally, which only plain-text format guarantees.
    const QString text = QStringLiteral("Preencha o campo \"Nome <b>ou</b> Código\" por favor.");
    QtMessages boxes;
    QString shownText, shownCaption;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Runs once the box's own modal loop is turning; it waits until the box is the active modal
    // widget, records what it shows, and presses the key that closes it.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        shownText = box->text();
        shownCaption = box->windowTitle();
        format = box->textFormat();
        shownIcon = box->icon();
        QTest::keyClick(box, Qt::Key(key));
    });
    bool answer = true;
    // Each case opens a modal box whose answer comes only from the key pressed inside the timer.
    switch (call) {
    case 0: boxes.information(text); break;
    case 1: boxes.warning(QStringLiteral("Pesquisa Produto"), text); break;
    case 2: boxes.error(text); break;
    case 3: answer = boxes.yesNo(text, true); break;
    case 4: answer = boxes.yesNo(text, false); break;
    default: answer = boxes.okCancel(text); break;
    }
    QCOMPARE(answer, expected);
    QCOMPARE(shownText, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownIcon, icon);
}

// The general error box needs the program's own application object.
int main(int argc, char** argv)
{
    // Built before the test object so that the program's own application, with its general error
    // box, drives every test.
    Application app(argc, argv);
    TestWidgets test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

void TestWidgets::tabStaysInsideAnOverlay_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Tab from the overlay's last control wraps to its first instead of leaving the panel.
    QTest::newRow("Tab from the last control goes round") << "ok" << int(Qt::Key_Tab) << "first";
    QTest::newRow("Shift+Tab from the first goes round") << "first" << int(Qt::Key_Backtab) << "ok";
    // The disabled edit between "first" and "ok" is skipped.
    QTest::newRow("Tab inside skips a disabled control") << "first" << int(Qt::Key_Tab) << "ok";
    // Outside the overlay, Tab follows the window's own chain.
    QTest::newRow("Tab behind the overlay is the window's") << "behindA" << int(Qt::Key_Tab) << "behindB";
}

void TestWidgets::tabStaysInsideAnOverlay()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    // Fields of a screen, and a panel over them whose controls sit between
    // them in the window's focus chain, as the product screen's panels do.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Gives each widget an object name so that the data rows can name the start and the expected
    // target.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    layout->addWidget(named(new QLineEdit, "behindA"));
    auto* overlay = new widgets::OverlayPanel;
    auto* inner = new QVBoxLayout(overlay);
    inner->addWidget(named(new QLineEdit, "first"));
    auto* disabled = named(new QLineEdit, "disabled");
    // Disabled so that Tab inside the overlay must skip it.
    disabled->setEnabled(false);
    inner->addWidget(disabled);
    inner->addWidget(named(new QPushButton(QStringLiteral("Ok")), "ok"));
    layout->addWidget(overlay);
    layout->addWidget(named(new QLineEdit, "behindB"));
    // Places behindB right after behindA in the window's focus chain, which is what the last data
    // row expects.
    QWidget::setTabOrder(window.findChild<QWidget*>(QStringLiteral("behindA")),
                         window.findChild<QWidget*>(QStringLiteral("behindB")));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget* start = window.findChild<QWidget*>(from);
    start->setFocus();
    // Backtab is sent with Shift held, as a keyboard sends Shift+Tab.
    QTest::keyClick(start, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // Compared by object name, which each data row gives as the expected target.
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

#include "tst_widgets.moc"
