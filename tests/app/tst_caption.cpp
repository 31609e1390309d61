// The main window's caption as the user sees it: the window's own title, the
// title its platform window carries, and, under an X server, the name the
// window manager is given. The platform appends an application display name
// to every caption when one is set, which must not happen.
#include "support/AppFixture.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

using testapp::AppFixture;

namespace {

const QString kStartCaption = QStringLiteral("Cadastro de Produtos de Revenda");

QString loggedInCaption(const ProductScreenState& st)
{
    return QStringLiteral("  CAD. DE PRODUTOS PRONTOS  -  Usuário: \"") + st.LoginUserName
           + QStringLiteral("\"   Estação: ") + st.LoginStation;
}

// xprop's quoted value with its escapes (\", \\, \ooo octal bytes) undone.
QString unquote(const QByteArray& quoted)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            if (i + 3 < quoted.size() && QByteArrayView("01234567").contains(quoted[i + 1])) {
                bytes += char(quoted.mid(i + 1, 3).toInt(nullptr, 8));
                i += 3;
            } else {
                bytes += quoted[++i];
            }
        } else {
            bytes += quoted[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// The name the X server holds for window, empty when it cannot be read.
QString nameOnX(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                         QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QString();
    const QByteArray out = xprop.readAllStandardOutput().trimmed();
    const qsizetype open = out.indexOf('"');
    if (open < 0 || !out.endsWith('"'))
        return QString();
    return unquote(out.mid(open + 1, out.size() - open - 2));
}

bool underX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

class TestCaption : public QObject {
    Q_OBJECT
private slots:
    void captionAtStartAndAfterLogin();
    void captionUnderAnXServer();
};

void TestCaption::captionAtStartAndAfterLogin()
{
    AppFixture app;
    app.installSuiteDatabase();
    QVERIFY(app.startAndShow());
    FormNorvide* w = app.window();
    // Message boxes still take the title as their caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), kApplicationTitle);

    QCOMPARE(w->windowTitle(), kStartCaption);
    QVERIFY(w->windowHandle());
    QCOMPARE(w->windowHandle()->title(), kStartCaption);
    if (underX())
        QTRY_COMPARE(nameOnX(*w), kStartCaption);

    QVERIFY(app.loginAs(testapp::kDemoUser, testapp::kDemoPassword));
    QCOMPARE(app.messages.texts(), QStringList());
    QVERIFY(!app.state()->LoginStation.isEmpty());
    const QString caption = loggedInCaption(*app.state());
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->windowHandle()->title(), caption);
    if (underX())
        QTRY_COMPARE(nameOnX(*w), caption);
}

// Offscreen the platform shows no caption at all, so the test above runs
// again as a child on its own Xvfb, where the platform writes the caption
// for the window manager as it does on a desktop.
void TestCaption::captionUnderAnXServer()
{
    if (underX())
        QSKIP("this run is the one under X");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("Xvfb or xprop is not installed");

    // -displayfd picks a free display and writes its number to stdout.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24")});
    QVERIFY2(server.waitForStarted(10000), qPrintable(server.errorString()));
    QByteArray display;
    QTRY_VERIFY_WITH_TIMEOUT((display += server.readAllStandardOutput()).contains('\n'), 20000);
    display = display.trimmed();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("captionAtStartAndAfterLogin")});
    const bool finished = child.waitForFinished(300000);
    const QByteArray output = child.readAll();
    server.terminate();
    server.waitForFinished(10000);
    QVERIFY2(finished, output.constData());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // The child must really have run under X, not skipped.
    QVERIFY2(output.contains("PASS   : TestCaption::captionAtStartAndAfterLogin()"), output.constData());
}

// The caption depends on the program's own application object.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestCaption test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_caption.moc"
