// The suite database shared through a Firebird server on 127.0.0.1 (started
// by the CTest fixture fbserver with db/start-server): the suite's fixed
// Windows locations reach the server's files through its aliases.
#include "support/AppFixture.h"
#include "support/TestDb.h"
#include "base/Settings.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "data/Firebird.h"
#include "data/Locations.h"

#include <QDir>
#include <QFile>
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

QTEST_MAIN(TestServer)
#include "tst_server.moc"
