#include "AppFixture.h"

#include "TestDb.h"
#include "app/Settings.h"
#include "app/gui/FormNorvide.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <stdexcept>

namespace testapp {

QString iniLine(const QString& label, const QString& value)
{
    return label.leftJustified(48, QLatin1Char(' '), true) + QLatin1Char(' ') + value;
}

AppFixture::AppFixture()
{
    testdb::ensureEnvironment();
    m_oldBorvanteDir = qgetenv("BORVANTE_DIR");
    qputenv("BORVANTE_DIR", workingFolder().toLocal8Bit());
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
    m_startup.reset();
    Messages::setCurrent(nullptr);
    if (m_oldBorvanteDir.isNull())
        qunsetenv("BORVANTE_DIR");
    else
        qputenv("BORVANTE_DIR", m_oldBorvanteDir);
}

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
    QStringEncoder enc("windows-1252");
    f.write(enc.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    m_iniWritten = true;
}

void AppFixture::removeIni()
{
    QFile::remove(QDir(m_program.path()).filePath(QStringLiteral("BORVANTE.INI")));
    m_iniWritten = true;
}

void AppFixture::installSuiteDatabase(const QString& templateName)
{
    const QString source = testdb::freshCopy(templateName);
    QDir(workingFolder()).mkpath(QStringLiteral("dados"));
    const QString target = QDir(workingFolder()).filePath(QStringLiteral("dados/borvante.bd"));
    QFile::remove(target);
    if (!QFile::rename(source, target) && !QFile::copy(source, target))
        throw std::runtime_error("cannot install the suite database");
}

QString AppFixture::installFiscalDatabase(const QString& templateName)
{
    const QString path = testdb::freshCopy(templateName);
    ini[IniLabel::FiscalDatabasePath] = path;
    return path;
}

bool AppFixture::start(const QStringList& arguments)
{
    if (!m_iniWritten)
        writeIni();
    m_startup = std::make_unique<Startup>(programFolder(), workingFolder(), arguments);
    return m_startup->create();
}

bool AppFixture::startAndShow(const QStringList& arguments)
{
    if (!start(arguments))
        return false;
    window()->show();
    window()->activateWindow();
    return QTest::qWaitForWindowActive(window());
}

FormNorvide* AppFixture::window() const { return m_startup ? m_startup->window() : nullptr; }

}  // namespace testapp
