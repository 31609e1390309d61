/*
 * Sets up a full application start for GUI tests and undoes it afterwards. The constructor points
 * BORVANTE_DIR at a temporary working folder, fills the ini map with default settings and installs
 * the scripted message sink; the destructor restores both. Tests edit the ini map and may install
 * a suite or fiscal database, then call start, startAndShow or startLoggedIn. The ini file is
 * written from the map at the first start unless a test has already written or removed it. After
 * startup the fixture exposes the window, data module and product screen state, which are null
 * until a start, and checks the error box raised when the server cannot be reached.
 */
#include "AppFixture.h"

#include "TestDb.h"
#include "base/Settings.h"
#include "app/gui/FormNorvide.h"
#include "app/gui/LoginPanelView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <stdexcept>

namespace testapp {

// Pads or cuts the label to exactly 48 characters, then adds a space, so every value starts in
// column 50; a 10-character label gets 38 blanks.
QString iniLine(const QString& label, const QString& value)
{
    return label.leftJustified(48, QLatin1Char(' '), true) + QLatin1Char(' ') + value;
}

AppFixture::AppFixture()
{
    testdb::ensureEnvironment();
    // Tests close the window (Sair, Cancela, a user without a workstation);
    // that must not end the test run.
    QApplication::setQuitOnLastWindowClosed(false);
    // The old value is kept for the destructor; a null value means the variable was unset and is
    // removed again.
    m_oldBorvanteDir = qgetenv("BORVANTE_DIR");
    qputenv("BORVANTE_DIR", workingFolder().toLocal8Bit());
    // Default settings for every start; tests change entries here before the ini is written.
    ini = {
        {IniLabel::CentralServerAddress, QString()},
        {IniLabel::ScreenColour, QStringLiteral("12632256")},
        {IniLabel::SellWithoutValidLot, QStringLiteral("SIM")},
        {IniLabel::DescriptionMaxLength, QStringLiteral("70")},
        {IniLabel::DefaultMarkupPercent, QStringLiteral("60")},
    };
    Messages::setCurrent(&messages);
}

AppFixture::~AppFixture()
{
    // Releasing the started application first lets its teardown still run with the scripted sink
    // and the test's environment in place.
    m_startup.reset();
    Messages::setCurrent(nullptr);
    if (m_oldBorvanteDir.isNull())
        qunsetenv("BORVANTE_DIR");
    else
        qputenv("BORVANTE_DIR", m_oldBorvanteDir);
}

// The program folder carries a trailing slash; the working folder does not.
QString AppFixture::programFolder() const { return m_program.path() + QLatin1Char('/'); }
QString AppFixture::workingFolder() const { return m_working.path(); }

void AppFixture::writeIni()
{
    QStringList lines;
    // Other modules' settings share the file; they must be ignored.
    lines << iniLine(QStringLiteral("IMPRIMIR REQUISICAO NA TELA DE VENDAS..........:"), QStringLiteral("SIM"));
    for (auto it = ini.constBegin(); it != ini.constEnd(); ++it)
        lines << iniLine(it.key(), it.value());
    writeIniLines(lines);
}

void AppFixture::writeIniLines(const QStringList& lines)
{
    QFile f(QDir(m_program.path()).filePath(QStringLiteral("BORVANTE.INI")));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write BORVANTE.INI");
    // The file is written in windows-1252 with CRLF endings, the last line included.
    QStringEncoder enc("windows-1252");
    f.write(enc.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // Marks the ini as supplied so start does not rewrite it from the map.
    m_iniWritten = true;
}

void AppFixture::removeIni()
{
    QFile::remove(QDir(m_program.path()).filePath(QStringLiteral("BORVANTE.INI")));
    // Also sets the flag, so a later start runs with no ini file at all.
    m_iniWritten = true;
}

void AppFixture::installSuiteDatabase(const QString& templateName)
{
    const QString source = testdb::freshCopy(templateName);
    QDir(workingFolder()).mkpath(QStringLiteral("dados"));
    const QString target = QDir(workingFolder()).filePath(QStringLiteral("dados/borvante.bd"));
    // The target is removed first because rename does not overwrite; when rename still fails, a
    // copy is tried.
    QFile::remove(target);
    if (!QFile::rename(source, target) && !QFile::copy(source, target))
        throw std::runtime_error("cannot install the suite database");
}

QString AppFixture::installFiscalDatabase(const QString& templateName)
{
    const QString path = testdb::freshCopy(templateName);
    // Only the map gets the path; it reaches the file only if the ini is written afterwards, so
    // call this before start or writeIni.
    ini[IniLabel::FiscalDatabasePath] = path;
    return path;
}

bool AppFixture::start(const QStringList& arguments)
{
    if (!m_iniWritten)
        writeIni();
    // Any earlier startup is replaced and released.
    m_startup = std::make_unique<Startup>(programFolder(), workingFolder(), arguments);
    return m_startup->create();
}

bool AppFixture::startAndShow(const QStringList& arguments)
{
    if (!start(arguments))
        return false;
    window()->show();
    window()->activateWindow();
    // Result is whether the window became active within QTest's default wait.
    return QTest::qWaitForWindowActive(window());
}

bool AppFixture::loginAs(const QString& name, const QString& password)
{
    if (!window())
        return false;
    const LoginPanelView& login = *m_startup->screens().login;
    login.EditNome->setText(name);
    login.EditSenhaU->setText(password);
    QTest::mouseClick(login.BotOkSenha, Qt::LeftButton);
    // Login counts as successful when the panel is hidden after the click on OK.
    return login.isHidden();
}

bool AppFixture::startLoggedIn(const QString& name, const QString& password)
{
    // A database already installed in the working folder is kept.
    if (!QFile::exists(QDir(workingFolder()).filePath(QStringLiteral("dados/borvante.bd"))))
        installSuiteDatabase();
    // Also fails if any message box appeared during startup or login.
    return startAndShow() && loginAs(name, password) && messages.boxes().isEmpty();
}

// Returns an empty string when the failed start matches the unreachable-server outcome, otherwise
// a short reason naming the first condition not met.
QString AppFixture::unreachableDatabaseProblem(const QString& address) const
{
    if (!m_startup)
        return QStringLiteral("not started");
    if (m_startup->exitCode() == 0)
        return QStringLiteral("exit code 0");
    if (window())
        return QStringLiteral("a window was created");
    if (messages.boxes().size() != 1 || messages.boxes().first().kind != Messages::Kind::Error)
        return QStringLiteral("not one error box: ") + messages.texts().join(QStringLiteral(" | "));
    // The expected prefix reproduces the message exactly, including its mixed line endings.
    const QString expected = QStringLiteral("Não foi possível fazer a conexão com o servidor.\r\nCertique que o \"Ip: ")
                             + address
                             + QStringLiteral("\" informado  no arquivo de configuração BORVANTE.INI está correto."
                                              "\r\r\nClasse: ");
    const QString text = messages.lastText();
    if (!text.startsWith(expected))
        return QStringLiteral("unexpected text: ") + text;
    // The database's own words follow "Erro: ".
    if (!text.contains(QStringLiteral("\rErro: "))
        || text.section(QStringLiteral("\rErro: "), 1).trimmed().isEmpty())
        return QStringLiteral("no words of the database: ") + text;
    return QString();
}

FormNorvide* AppFixture::window() const { return m_startup ? m_startup->window() : nullptr; }

// Dereferences window without a check, so call it only after a successful start.
WindowUi AppFixture::ui() const { return WindowUi(*window()); }
TDM* AppFixture::dm() const { return m_startup ? m_startup->dm() : nullptr; }
ProductScreenState* AppFixture::state() const { return m_startup ? &m_startup->state() : nullptr; }

}  // namespace testapp
