// A bound edit that refuses some characters (the product descriptions refuse
// the apostrophe): every way the user can bring text into it, on a real
// widget over a working copy of a real embedded database.
#include "support/TestDb.h"

#include "base/Messages.h"
#include "data/ClientDataset.h"
#include "data/Connection.h"
#include "widgets/DBEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QString kMessage = QStringLiteral("Favor não utilizar apóstrofos na descrição do produto");

FieldDef textField(const char* name, int size, bool key = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = FieldType::Text;
    f.size = size;
    f.key = key;
    return f;
}

enum class Path {
    Typed,            // the key of each character
    CtrlV,
    ShiftInsert,
    ContextMenu,      // the edit's own menu, item Paste
    MiddleClick,      // the selection clipboard
    Drop,             // a move from another program
    InputMethod,      // a dead key's preedit, then the commit
};

}  // namespace

Q_DECLARE_METATYPE(Path)

class TestRefusedChars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyWayIn_data();
    void everyWayIn();

private:
    // Brings text into the edit the way path does; the end of the text is
    // where it goes. False when this platform lacks the way.
    bool bringIn(DBEdit* edit, Path path, const QString& text, QDropEvent** drop);

    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<ClientDataset> m_ds;
    std::unique_ptr<DataSource> m_source;
    ScriptedMessages m_messages;
};

void TestRefusedChars::initTestCase()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("SQLConnection1"));
    m_conn->setLocation(testdb::freshCopy(QStringLiteral("suite")));
    const QString insert = QStringLiteral(
        "insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values (?, ?, 'REV')");
    m_conn->execute(insert, {QStringLiteral("000001"), QStringLiteral("Aspirina 500 mg")});
    // Written before the refusal existed.
    m_conn->execute(insert, {QStringLiteral("000002"), QStringLiteral("Agua D'Ouro")});
}

void TestRefusedChars::cleanupTestCase()
{
    m_conn.reset();
}

void TestRefusedChars::init()
{
    Messages::setCurrent(&m_messages);
    m_messages.clear();
    m_ds = std::make_unique<ClientDataset>(QStringLiteral("Componentes"));
    m_ds->setConnection(m_conn.get());
    m_ds->setTableName(QStringLiteral("COMPONEN"));
    m_ds->setFieldDefs({textField("CODIGO", 20, true), textField("COMPONENTE", 70)});
    m_ds->setCommandText(QStringLiteral(
        "select CODIGO, COMPONENTE from COMPONEN where GRUPO = 'REV' order by CODIGO"));
    m_ds->open();
    m_source = std::make_unique<DataSource>(QStringLiteral("DS_Componentes"), m_ds.get());
}

void TestRefusedChars::cleanup()
{
    QCOMPARE(m_messages.unexpectedQuestions(), 0);
    m_source.reset();
    m_ds.reset();
    Messages::setCurrent(nullptr);
}

bool TestRefusedChars::bringIn(DBEdit* edit, Path path, const QString& text, QDropEvent** drop)
{
    const QPoint end(edit->width() - 2, edit->height() / 2);
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (path) {
    case Path::Typed:
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        return true;
    case Path::CtrlV:
        clipboard->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Path::ShiftInsert:
        clipboard->setText(text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Path::ContextMenu: {
        clipboard->setText(text);
        QContextMenuEvent event(QContextMenuEvent::Mouse, end, edit->mapToGlobal(end));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        QTest::keyClick(menu, Qt::Key_P);  // "&Paste"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    case Path::MiddleClick:
        if (!clipboard->supportsSelection())
            return false;
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, end);
        return true;
    case Path::Drop: {
        // As a drag does it: entering makes the edit the target of the drop.
        auto* data = new QMimeData;
        data->setText(text);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(end, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(end, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        *drop = new QDropEvent(QPointF(end), actions, data, Qt::LeftButton, Qt::NoModifier);
        (*drop)->setDropAction(Qt::MoveAction);
        QApplication::sendEvent(edit, *drop);
        return enter.isAccepted();
    }
    case Path::InputMethod: {
        // A dead key first shows its accent as preedit text, then commits.
        QInputMethodEvent preedit(QStringLiteral("'"), {});
        QApplication::sendEvent(edit, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        return true;
    }
    }
    return false;
}

void TestRefusedChars::everyWayIn_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    const struct { const char* name; Path path; } paths[] = {
        {"typed", Path::Typed},
        {"Ctrl+V", Path::CtrlV},
        {"Shift+Insert", Path::ShiftInsert},
        {"context menu", Path::ContextMenu},
        {"middle click", Path::MiddleClick},
        {"drop", Path::Drop},
        {"input method", Path::InputMethod},
    };
    for (const auto& p : paths) {
        // The same way with harmless text shows the way really inserts.
        QTest::addRow("%s, accepted", p.name) << p.path << 1 << QStringLiteral("xá") << false;
        QTest::addRow("%s, apostrophe", p.name) << p.path << 1 << QStringLiteral("'") << true;
        // Several at once are one attempt: one message. (Typing is one
        // attempt per key.)
        if (p.path != Path::Typed)
            QTest::addRow("%s, a'b'c", p.name) << p.path << 1 << QStringLiteral("a'b'c") << true;
        // An apostrophe already stored does not block other text.
        QTest::addRow("%s, beside a stored one", p.name) << p.path << 2 << QStringLiteral("s") << false;
        QTest::addRow("%s, another beside a stored one", p.name)
            << p.path << 2 << QStringLiteral("'") << true;
    }
}

void TestRefusedChars::everyWayIn()
{
    QFETCH(Path, path);
    QFETCH(int, recNo);
    QFETCH(QString, text);
    QFETCH(bool, refused);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new DBEdit;
    auto* other = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->setDataSource(m_source.get());
    edit->setDataField(QStringLiteral("COMPONENTE"));
    edit->setRefusedCharacters(QStringLiteral("'"), kMessage);
    m_ds->moveTo(recNo);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->end(false);
    const QString before = edit->text();

    QDropEvent* dropEvent = nullptr;
    const bool brought = bringIn(edit, path, text, &dropEvent);
    const std::unique_ptr<QDropEvent> drop(dropEvent);
    const std::unique_ptr<const QMimeData> dropped(drop ? drop->mimeData() : nullptr);
    if (!brought)
        QSKIP("this platform does not offer this way in");

    if (refused) {
        QCOMPARE(edit->text(), before);
        QCOMPARE(m_messages.texts(), QStringList{kMessage});
        QCOMPARE(m_ds->state(), ClientDataset::Browse);
        if (drop)  // a move must leave the text where it came from
            QVERIFY(!drop->isAccepted() || drop->dropAction() == Qt::IgnoreAction);
    } else {
        QCOMPARE(edit->text(), before + text);
        QCOMPARE(m_messages.texts(), QStringList());
    }
    other->setFocus();
    QCOMPARE(m_ds->value(QStringLiteral("COMPONENTE")).toString(), edit->text());
    QCOMPARE(m_messages.boxes().size(), refused ? 1 : 0);
}

QTEST_MAIN(TestRefusedChars)
#include "tst_refusedchars.moc"
