/*
 * Checks, through Qt Test data rows, the helpers that turn configuration into places: the client
 * library path read from a folder file, the same path built per platform, the suite database
 * location from a server address, its resolution when no server is given, and the connection
 * failure text. Each _data method fills a table and its partner fetches one row at a time and
 * compares the helper's result. The file-based tests first write each row's bytes into a fresh
 * temporary directory.
 */
#include "data/Locations.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLocations : public QObject {
    Q_OBJECT
private slots:
    void clientLibraryFromFolderFile_data();
    void clientLibraryFromFolderFile();
    void missingFolderFileMeansDefaultLibrary();
    void clientLibraryForPlatform_data();
    void clientLibraryForPlatform();
    void suiteLocation_data();
    void suiteLocation();
    void resolveSuiteLocation_data();
    void resolveSuiteLocation();
    void connectionFailureMessage();
    void connectionFailureMessageWithoutAddress();
    void connectionFailureMessageCutAt207();
};

// Only the first line of the folder file counts. Its CR/LF end is dropped, a backslash is added
// unless the folder already ends with one, and GDS32.DLL follows. An empty first line or an empty
// file gives an empty name, just as a missing file does.
void TestLocations::clientLibraryFromFolderFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("library");

    QTest::newRow("folder") << QByteArray("D:\\Firebird\\bin\r\n") << "D:\\Firebird\\bin\\GDS32.DLL";
    QTest::newRow("folder with backslash")
        << QByteArray("D:\\Firebird\\bin\\\r\n") << "D:\\Firebird\\bin\\GDS32.DLL";
    QTest::newRow("no line end") << QByteArray("E:\\fb") << "E:\\fb\\GDS32.DLL";
    QTest::newRow("only the first line") << QByteArray("E:\\fb\nF:\\other\n") << "E:\\fb\\GDS32.DLL";
    QTest::newRow("empty first line") << QByteArray("\r\nE:\\fb\r\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // The row expects the file's bytes to be read as Windows-1252, not as UTF-8.
    QTest::newRow("Windows-1252 folder")
        << QByteArray("C:\\Aplica\xe7\xf5""es") << "C:\\Aplicações\\GDS32.DLL";
    // 100 characters at most for the folder, 109 for the whole name.
    QTest::newRow("folder of 99 characters")
        << QByteArray(99, 'a') << QString(99, u'a') + "\\GDS32.DLL";
    // Folder plus separator is held to 100 characters. 99 + 1 fits, but 100 + 1 loses the
    // backslash, giving 100 + 9 = 109 in all.
    QTest::newRow("folder of 100 characters loses its separator")
        << QByteArray(100, 'a') << QString(100, u'a') + "GDS32.DLL";
    // 150 characters are cut to the first 100, and the file name follows with no separator.
    QTest::newRow("first line longer than 100")
        << QByteArray(150, 'a') << QString(100, u'a') + "GDS32.DLL";
}

void TestLocations::clientLibraryFromFolderFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, library);

    // Each row gets its own temporary directory, removed when dir goes out of scope, so no row
    // sees another's file.
    QTemporaryDir dir;
    const QString path = dir.filePath(kClientFolderFile);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(ClientLibraryFromFolderFile(path), library);
}

void TestLocations::missingFolderFileMeansDefaultLibrary()
{
    QTemporaryDir dir;
    // With no file at all, both the library and the raw first line come back empty rather than
    // failing.
    QCOMPARE(ClientLibraryFromFolderFile(dir.filePath(kClientFolderFile)), QString());
    QCOMPARE(ReadClientFolderLine(dir.filePath(kClientFolderFile)), QString());
}

// This helper joins with '/' and picks the library name for the platform. A trailing slash or
// backslash is dropped first, so no separator is doubled.
void TestLocations::clientLibraryForPlatform_data()
{
    QTest::addColumn<QString>("folderLine");
    QTest::addColumn<QString>("library");
#if defined(Q_OS_WIN)
    QTest::newRow("folder") << "D:\\Firebird\\bin" << "D:\\Firebird\\bin/GDS32.DLL";
    QTest::newRow("folder with backslash") << "D:\\Firebird\\bin\\" << "D:\\Firebird\\bin/GDS32.DLL";
#elif defined(Q_OS_MACOS)
    QTest::newRow("folder") << "/opt/fb/lib" << "/opt/fb/lib/libfbclient.dylib";
#else
    QTest::newRow("folder") << "/opt/firebird/lib" << "/opt/firebird/lib/libfbclient.so.2";
    QTest::newRow("folder with slash") << "/opt/firebird/lib/" << "/opt/firebird/lib/libfbclient.so.2";
    QTest::newRow("folder with backslash")
        << "/opt/firebird/lib\\" << "/opt/firebird/lib/libfbclient.so.2";
    // The root folder keeps its single slash, giving /libfbclient.so.2.
    QTest::newRow("root") << "/" << "/libfbclient.so.2";
#endif
    // An empty folder line gives an empty path on every platform.
    QTest::newRow("no folder") << "" << "";
}

void TestLocations::clientLibraryForPlatform()
{
    QFETCH(QString, folderLine);
    QFETCH(QString, library);
    QCOMPARE(ClientLibraryPathForPlatform(folderLine), library);
}

// The location is the address, a colon and a fixed database path, cut to 90 characters. An empty
// address still keeps the colon.
void TestLocations::suiteLocation_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("location");
    QTest::newRow("address") << "192.168.0.10" << "192.168.0.10:C:\\borvante\\dados\\borvante.bd";
    QTest::newRow("empty address") << "" << ":C:\\borvante\\dados\\borvante.bd";
    // 60 characters of address + ":" + the 29-character path = 90.
    QTest::newRow("exactly 90")
        << QString(60, u's') << QString(60, u's') + ":C:\\borvante\\dados\\borvante.bd";
    // 61 + 1 + 29 = 91, so the last character of the path is dropped.
    QTest::newRow("cut at 90")
        << QString(61, u's') << QString(61, u's') + ":C:\\borvante\\dados\\borvante.b";
}

void TestLocations::suiteLocation()
{
    QFETCH(QString, address);
    QFETCH(QString, location);
    QCOMPARE(SuiteLocation(address), location);
    // The 90-character bound is checked on each row, not only on the one that is cut.
    QVERIFY(SuiteLocation(address).size() <= 90);
}

// Only a location that begins with a colon (no server) becomes a path under the given working
// folder, with forward slashes. An address before the colon, or a plain path, comes back
// unchanged.
void TestLocations::resolveSuiteLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("no server: embedded working copy")
        << ":C:\\borvante\\dados\\borvante.bd" << "/work/borv/dados/borvante.bd";
    QTest::newRow("server address kept")
        << "127.0.0.1:C:\\borvante\\dados\\borvante.bd" << "127.0.0.1:C:\\borvante\\dados\\borvante.bd";
    QTest::newRow("bare path kept") << "/data/borvante.fdb" << "/data/borvante.fdb";
}

void TestLocations::resolveSuiteLocation()
{
    QFETCH(QString, location);
    QFETCH(QString, resolved);
    QCOMPARE(ResolveSuiteLocation(location, "/work/borv"), resolved);
}

void TestLocations::connectionFailureMessage()
{
    // The text is matched exactly, including its \r\n, \r\r\n and \r separators and the doubled
    // space, so any change to the wording breaks this test.
    QCOMPARE(ConnectionFailureMessage("192.168.0.10", "EDatabaseError", "Unable to complete network request"),
             QString("Não foi possível fazer a conexão com o servidor.\r\n"
                     "Certique que o \"Ip: 192.168.0.10\" informado  no arquivo de configuração "
                     "BORVANTE.INI está correto.\r\r\n"
                     "Classe: EDatabaseError\rErro: Unable to complete network request"));
}

void TestLocations::connectionFailureMessageWithoutAddress()
{
    // With no address the quoted "Ip: " stays in, empty, and the class and error still close the
    // message.
    const QString message = ConnectionFailureMessage("", "fb::Error", "x");
    QVERIFY2(message.contains("\"Ip: \" informado  no"), qPrintable(message));
    QVERIFY(message.endsWith("\r\r\nClasse: fb::Error\rErro: x"));
}

void TestLocations::connectionFailureMessageCutAt207()
{
    // The head holds 70 characters before the address and 77 after it, so
    // an address of 60 characters fills the 207 exactly; longer ones cut it.
    const QString fits = ConnectionFailureMessage(QString(60, u'9'), "C", "E");
    QVERIFY(fits.endsWith("correto.\r\r\nClasse: C\rErro: E"));
    QCOMPARE(fits.size(), 207 + QString("C\rErro: E").size());

    // 70 + 68 + 77 = 215 is 8 over the 207. The 8 characters cut are exactly "Classe: ", so the
    // class name follows the blank line directly.
    const QString cut = ConnectionFailureMessage(QString(68, u'9'), "C", "E");
    QCOMPARE(cut.size(), 207 + QString("C\rErro: E").size());
    QVERIFY(cut.endsWith("correto.\r\r\nC\rErro: E"));
}

QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
