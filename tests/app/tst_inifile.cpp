// Start-up with a BORVANTE.INI that is there but cannot be read: the user is
// told so, with the file and the reason, not that it is missing.
#include "support/AppFixture.h"
#include "base/Settings.h"

#include <QDir>
#include <QtTest>

using testapp::AppFixture;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void unreadableIniStopsWithItsReason();
};

// A folder in the file's place fails for every user, root included.
void TestIniFile::unreadableIniStopsWithItsReason()
{
    AppFixture app;
    app.installSuiteDatabase();
    app.removeIni();
    const QString path = app.programFolder() + QStringLiteral("BORVANTE.INI");
    QVERIFY(QDir().mkpath(path));

    QVERIFY(!app.start());
    QVERIFY(app.startup()->exitCode() != 0);
    QCOMPARE(app.messages.boxes().size(), 1);
    QCOMPARE(app.messages.boxes().first().kind, Messages::Kind::Error);
    QCOMPARE(app.messages.lastText(),
             QStringLiteral("Não foi possível ler o arquivo BORVANTE.INI (%1): "
                            "existe uma pasta com esse nome no lugar do arquivo.")
                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    QVERIFY(!app.window());
    QVERIFY(!app.startup()->dm());
}

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
