/*
 * Builds the client library path and the suite database location from workstation settings. The
 * folder line read from the client folder file feeds either the suite's GDS32.DLL rule or a
 * per-platform library name. Results are cut at fixed lengths.
 */
#include "data/Locations.h"

#include <QFile>
#include <QFileInfo>
#include "base/Win1252.h"

QString ReadClientFolderLine(const QString& caminhoGdsPath)
{
    QFile file(caminhoGdsPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Only the first 4096 bytes are read, and the line ends at the first CR or LF.
    QString text = win1252::decode(file.read(4096));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            text.truncate(i);
            break;
        }
    }
    return text.left(100);
}

QString ClientLibraryFromFolderFile(const QString& caminhoGdsPath)
{
    QString folder = ReadClientFolderLine(caminhoGdsPath);
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(u'\\'))
        folder = (folder + u'\\').left(100);
    return (folder + QStringLiteral("GDS32.DLL")).left(109);
}

QString ClientLibraryPathForPlatform(const QString& folderLine)
{
    if (folderLine.isEmpty())
        return QString();
    QString folder = folderLine;
    // At least one character is kept, so "/" stays "/", while "C:\fb\\" becomes "C:\fb/".
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
#if defined(Q_OS_WIN)
    const QString fbclient = folder + QStringLiteral("fbclient.dll");
    // GDS32.DLL is returned without checking that it exists.
    return QFileInfo::exists(fbclient) ? fbclient : folder + QStringLiteral("GDS32.DLL");
#elif defined(Q_OS_MACOS)
    return folder + QStringLiteral("libfbclient.dylib");
#else
    return folder + QStringLiteral("libfbclient.so.2");
#endif
}

QString SuiteLocation(const QString& centralServerAddress)
{
    return (centralServerAddress + u':' + kSuiteDatabasePath).left(90);
}

QString ResolveSuiteLocation(const QString& location, const QString& workingFolder)
{
    // The path after the colon is ignored.
    if (location.startsWith(u':'))
        return workingFolder + QStringLiteral("/dados/borvante.bd");
    return location;
}

QString ConnectionFailureMessage(const QString& centralServerAddress, const QString& errorClass,
                                 const QString& errorText)
{
    // The head is held in 207 characters: a long address cuts it short.
    const QString head = QStringLiteral("Não foi possível fazer a conexão com o servidor.")
                       + QStringLiteral("\r\n") + QStringLiteral("Certique que o ") + u'"'
                       + QStringLiteral("Ip: ") + centralServerAddress + u'"'
                       + QStringLiteral(" informado  no arquivo de configuração BORVANTE.INI está correto.")
                       + QStringLiteral("\r\r\n") + QStringLiteral("Classe: ");
    // The class and text are appended after the cut, unshortened.
    return head.left(207) + errorClass + u'\r' + QStringLiteral("Erro: ") + errorText;
}
