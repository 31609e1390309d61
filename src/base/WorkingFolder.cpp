/*
 * Locates the suite's working folder and writes or formats the workstation's activity stamp.
 * WorkingFile builds every working path on WorkingFolder, and WriteLastActivity writes through
 * QSaveFile so the stamp file is swapped in whole.
 */
#include "base/WorkingFolder.h"

#include <QDir>
#include <QSaveFile>

QString WorkingFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/borvante");
#else
    QString folder = qEnvironmentVariable("BORVANTE_DIR");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/borvante");
    // Trailing slashes or backslashes from the variable are dropped, but a folder of one
    // character, such as "/", is left as it is.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
#endif
}

QString WorkingFile(const QString& name)
{
    return WorkingFolder() + u'/' + name;
}

bool WriteLastActivity(const QDateTime& now, QString* error)
{
    const QString path = WorkingFile(kLastActivityFile);
    QSaveFile file(path);
    // The suite's tools on Windows read these lines: CR LF line ends.
    const QByteArray content = now.toString(u"dd/MM/yy").toLatin1() + "\r\n"
                             + now.toString(u"hh:mm:ss").toLatin1() + "\r\n";
    // A short write skips commit, and the uncommitted QSaveFile discards its temporary file, so
    // the old stamp stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

QString FormatActivityStamp(const QDateTime& when)
{
    return QStringLiteral("Ultima atividade: ") + when.toString(u"dd/MM/yy hh:mm:ss");
}
