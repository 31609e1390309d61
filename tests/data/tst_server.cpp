// The suite database shared through a Firebird server on 127.0.0.1 (started
// by the CTest fixture fbserver with db/start-server): the suite's fixed
// Windows locations reach the server's files through its aliases.
#include "support/AppFixture.h"
#include "support/TestDb.h"
#include "base/Settings.h"
#include "app/gui/FormNorvide.h"
#include "data/Connection.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/Locations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using testapp::AppFixture;

namespace {

const int kPort = NORVIDE_SERVER_PORT;
const QString kServer = QStringLiteral("127.0.0.1/%1").arg(kPort);
const QString kFiscalPath = QStringLiteral("C:\\TALVEXA\\Banco\\PAFECF.FDB");

QString onServer(const QString& path) { return kServer + u':' + path; }

// "TCPv4" when the attachment goes through the server, empty when embedded.
QString protocolOf(const fb::Result& r) { return r.rows.value(0).value(0).toString().trimmed(); }
const QString kProtocolSql = QStringLiteral(
    "select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection");

// Connects; the database's own words on failure, "" on success.
QString connectTo(fb::Attachment& att, const QString& location)
{
    try {
        att.connect(location);
        return QString();
    } catch (const fb::Error& e) {
        return location + QStringLiteral(": ") + e.message();
    }
}

// Runs one of the server scripts of db/; "" on success, its output otherwise.
QString runServerScript(const QString& script, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(NORVIDE_SOURCE_DIR "/db/") + script, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return script + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
    return QString();
}

// Stopping the server and starting it again on the same files, as when the
// central server is restarted under the workstations.
const QString kServerDir = QStringLiteral(NORVIDE_SERVER_DIR);
const QString kServerRoot = kServerDir + QStringLiteral("/fbroot");

QString stopServer()
{
    return runServerScript(QStringLiteral("stop-server"), {QStringLiteral("--fbroot"), kServerRoot});
}

QString startServer()
{
    return runServerScript(QStringLiteral("start-server"),
                           {QStringLiteral("--fbroot"), kServerRoot, QStringLiteral("--port"), QString::number(kPort),
                            QStringLiteral("--alias-db"), kServerDir + QStringLiteral("/borvante.fdb"),
                            QStringLiteral("--fiscal-db"), kServerDir + QStringLiteral("/pafecf.fdb")});
}

// Starts the server again when a test stopped it and ended early.
struct ServerBack {
    ~ServerBack() { startServer(); }
};

QString productName(fb::Transaction& tx, const QString& code)
{
    const fb::Result r = tx.select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {code});
    return r.rows.value(0).value(0).toString().trimmed();
}

}  // namespace

class TestServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aliasMapsFixedLocation_data();
    void aliasMapsFixedLocation();
    void startupConnectsThroughServer();
    void committedChangeSeenByOtherAttachment();
    void wrongPortStopsWithConnectionMessage();
    void lostConnectionIsRemadeOnNextAction_data();
    void lostConnectionIsRemadeOnNextAction();
};

void TestServer::initTestCase()
{
    testdb::ensureEnvironment();
}

void TestServer::aliasMapsFixedLocation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("suite") << kSuiteDatabasePath
                           << QStringLiteral("select NOMECIENTIFICO from COMPONEN where CODIGO = ?")
                           << QStringLiteral("Dipirona Sódica");
    QTest::newRow("fiscal") << kFiscalPath
                            << QStringLiteral("select NOME from PRODUTO where CODIGO_INTERNO = ?")
                            << QStringLiteral("Dipirona Sodica 500 mg");
}

void TestServer::aliasMapsFixedLocation()
{
    QFETCH(QString, path);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    fb::Attachment att;
    const QString error = connectTo(att, onServer(path));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(protocolOf(att.select(kProtocolSql)), QStringLiteral("TCPv4"));
    QCOMPARE(att.connectionCharset(), QStringLiteral("WIN1252"));
    const fb::Result r = att.select(sql, {QStringLiteral("000001")});
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows.first().first().toString().trimmed(), expected);
}

void TestServer::startupConnectsThroughServer()
{
    AppFixture app;
    app.ini[IniLabel::CentralServerAddress] = kServer;
    // No local copy: whatever opens, opens through the server.
    QVERIFY(!QFile::exists(QDir(app.workingFolder()).filePath(QStringLiteral("dados/borvante.bd"))));
    QVERIFY(app.startAndShow());
    QVERIFY(app.messages.boxes().isEmpty());
    QVERIFY(app.ui().PainelLogin->isVisible());

    const QString location = onServer(kSuiteDatabasePath);
    TDM2* dm2 = app.startup()->dm2();
    QCOMPARE(dm2->SQLConnection1->location(), location);
    QVERIFY(dm2->SQLConnection1->isConnected());
    QCOMPARE(protocolOf(dm2->SQLConnection1->select(kProtocolSql)), QStringLiteral("TCPv4"));

    TDM* dm = app.startup()->dm();
    QCOMPARE(dm->SQLConnection1->location(), location);
    dm->Componentes->open();
    QVERIFY(dm->Componentes->recordCount() > 0);
    QCOMPARE(protocolOf(dm->SQLConnection1->select(kProtocolSql)), QStringLiteral("TCPv4"));
}

void TestServer::committedChangeSeenByOtherAttachment()
{
    const QString location = onServer(kSuiteDatabasePath);
    const QString code = QStringLiteral("000002");
    fb::Attachment writer, reader;
    for (fb::Attachment* att : {&writer, &reader}) {
        const QString error = connectTo(*att, location);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    fb::Transaction readerTx = reader.begin();
    const QString before = productName(readerTx, code);
    QVERIFY(!before.isEmpty());
    // Accented, so that the text crosses the wire in both directions as
    // Windows-1252; alternating keeps a second run of this test meaningful.
    const QString changed = before == QStringLiteral("Ácido ascórbico 500 mg")
                                ? QStringLiteral("Pomada de calêndula 30 g")
                                : QStringLiteral("Ácido ascórbico 500 mg");

    fb::Transaction writerTx = writer.begin();
    QCOMPARE(writerTx.execute(QStringLiteral("update COMPONEN set COMPONENTE = ? where CODIGO = ?"), {changed, code}), 1);
    // Not committed yet: the reader keeps the committed version, without waiting.
    QCOMPARE(productName(readerTx, code), before);
    writerTx.commit();
    // Read-committed: the reader's next select, in the same transaction, sees it.
    QCOMPARE(productName(readerTx, code), changed);
    readerTx.commit();
}

void TestServer::wrongPortStopsWithConnectionMessage()
{
    AppFixture app;
    const QString address = QStringLiteral("127.0.0.1/%1").arg(kPort + 1);
    app.ini[IniLabel::CentralServerAddress] = address;
    QVERIFY(!app.start());
    const QString problem = app.unreachableDatabaseProblem(address);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

enum FirstAction { CommitPending, ChangeInPending, QueryOnConnection, ReplacePendingTransaction };

void TestServer::lostConnectionIsRemadeOnNextAction_data()
{
    QTest::addColumn<int>("firstAction");
    QTest::newRow("commit of the pending change") << int(CommitPending);
    QTest::newRow("another change in the pending transaction") << int(ChangeInPending);
    QTest::newRow("query on the connection") << int(QueryOnConnection);
    QTest::newRow("pending transaction replaced, then a query") << int(ReplacePendingTransaction);
}

void TestServer::lostConnectionIsRemadeOnNextAction()
{
    QFETCH(int, firstAction);
    const QString code = QStringLiteral("000003");
    const QString nameSql = QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?");
    const QString lotSql = QStringLiteral("select count(*) from ESTLOTE where LOTE = 'PERDIDO'");

    Connection connection(QStringLiteral("IBConnection"));
    connection.setLocation(onServer(kSuiteDatabasePath));
    const QString before = connection.select(nameSql, {code}).rows.value(0).value(0).toString();
    QVERIFY(!before.isEmpty());

    // A change of two statements, not committed when the server goes away.
    fb::Transaction tx = connection.attachment().begin();
    QCOMPARE(tx.execute(QStringLiteral("update COMPONEN set COMPONENTE = ? where CODIGO = ?"),
                        {QStringLiteral("Meio gravado"), code}),
             1);
    tx.execute(QStringLiteral("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOCORRENTE, LABORATORIO) "
                              "values ('Meio gravado', 'PERDIDO', 'Fornecedor', ?, 1, 'Almoxarifado')"),
               {code});

    // Begun beforehand: no attachment can be made while the server is away.
    fb::Attachment spare;
    const QString error = connectTo(spare, onServer(kSuiteDatabasePath));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    fb::Transaction replacement = spare.begin();

    ServerBack serverBack;
    QString problem = stopServer();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QString told;
    try {
        switch (firstAction) {
        case CommitPending:
            tx.commit();
            break;
        case ChangeInPending:
            tx.execute(QStringLiteral("delete from ESTLOTE where LOTE = 'PERDIDO'"));
            break;
        case QueryOnConnection:
            connection.select(lotSql);
            break;
        case ReplacePendingTransaction:
            // The client lets the rollback of a transaction on a lost
            // connection pass; the query after it finds the loss.
            tx = std::move(replacement);
            connection.select(lotSql);
            break;
        }
    } catch (const fb::Error& e) {
        QVERIFY(e.connectionLost());
        told = e.message();
    }
    QCOMPARE(told, fb::kConnectionLostMessage);
    // The dead attachment is dropped with its transaction and statements.
    QVERIFY(!connection.isConnected());
    if (firstAction != ReplacePendingTransaction)
        QVERIFY(!tx.isActive());

    // While the server is still away, each action says the same.
    try {
        connection.select(lotSql);
        QFAIL("a query went through while the server was stopped");
    } catch (const fb::Error& e) {
        QCOMPARE(e.message(), fb::kConnectionLostMessage);
    }

    problem = startServer();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The next action attaches again and finds nothing of the change.
    QCOMPARE(connection.select(nameSql, {code}).rows.value(0).value(0).toString(), before);
    QCOMPARE(connection.select(lotSql).rows.value(0).value(0).toLongLong(), 0);
    QVERIFY(connection.isConnected());
    QCOMPARE(protocolOf(connection.select(kProtocolSql)), QStringLiteral("TCPv4"));
}

QTEST_MAIN(TestServer)
#include "tst_server.moc"
