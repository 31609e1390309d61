// A register change the database rejects: the change stays pending, the
// refresh that follows fails, and that failure reaches the general error box
// while the program goes on.
#include "base/Messages.h"
#include "base/Settings.h"
#include "app/gui/Application.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestErrorBox : public QObject {
    Q_OBJECT
private slots:
    void rejectedRegisterPost_data();
    void rejectedRegisterPost();
};

void TestErrorBox::rejectedRegisterPost_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("codeField");
    QTest::addColumn<QString>("nameField");
    QTest::newRow("families") << "Familias" << "CODIGO" << "FAMILIA";
    QTest::newRow("price groups") << "GrupoPreco" << "CODIGO" << "GRUPOPRECO";
    QTest::newRow("scientific names") << "NomeCie" << "CODIGONOMECIE" << "NOMECIENTIFICO";
    QTest::newRow("manufacturers") << "Fabric" << "CODIGO" << "NOMEFANTASIA";
}

void TestErrorBox::rejectedRegisterPost()
{
    QFETCH(QString, dataset);
    QFETCH(QString, codeField);
    QFETCH(QString, nameField);

    QTemporaryDir working;
    QDir(working.path()).mkpath(QStringLiteral("dados"));
    QVERIFY(QFile::copy(testdb::freshCopy(QStringLiteral("demo-suite")),
                        QDir(working.path()).filePath(QStringLiteral("dados/borvante.bd"))));
    SuiteSettings settings;
    TDM dm(settings, working.path());
    AttachWriteThrough(dm, {});
    ScriptedMessages messages;
    Messages::setCurrent(&messages);

    ClientDataset* ds = dm.dataset(dataset);
    ds->open();
    const QVariant takenCode = ds->value(codeField);
    QVERIFY(takenCode.isValid());

    // The user's action, as a button would run it: a new row that takes a
    // code another workstation has already used.
    QPushButton button;
    connect(&button, &QPushButton::clicked, [&] {
        ds->append();
        ds->setValue(codeField, takenCode);
        ds->setValue(nameField, QStringLiteral("Registro Recusado"));
        ds->post();
    });
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes().first().kind, Messages::Kind::Error);
    QVERIFY(!messages.lastText().isEmpty());
    // The rejected change is still pending, with the values typed.
    QCOMPARE(ds->changeCount(), 1);
    QCOMPARE(ds->asString(nameField).trimmed(), QStringLiteral("Registro Recusado"));
    // Nothing reached the database.
    const fb::Result stored = dm.SQLConnection1->select(
        QStringLiteral("select count(*) from %1 where %2 = ?").arg(ds->tableName(), nameField),
        {QStringLiteral("Registro Recusado")});
    QCOMPARE(stored.rows.first().first().toInt(), 0);
    // The program goes on: the next action runs normally.
    bool ran = false;
    QPushButton next;
    connect(&next, &QPushButton::clicked, [&] { ran = true; });
    QTest::mouseClick(&next, Qt::LeftButton);
    QVERIFY(ran);
    Messages::setCurrent(nullptr);
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
