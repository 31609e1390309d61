/*
 * Makes throw-away database files for tests. The three folder functions return paths fixed at
 * build time by macros. ensureEnvironment() sets the Firebird engine's environment variables.
 * freshCopy() calls it, checks that the template exists and copies it into one temporary folder
 * per process, giving each copy its own counter-based name and making it writable by its owner.
 * That folder is a function-local static: it is made on first use, and QTemporaryDir removes it
 * with its contents when the process exits.
 */
#include "TestDb.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace testdb {

// Each folder comes from a compile-time macro, so it cannot change while the process runs.
QString sourceDir() { return QStringLiteral(NORVIDE_SOURCE_DIR); }
QString templatesDir() { return QStringLiteral(NORVIDE_TESTDB_DIR); }
QString fbRoot() { return QStringLiteral(NORVIDE_FBROOT_DIR); }

void ensureEnvironment()
{
    // Set only when empty, so a FIREBIRD value that the caller's environment already has wins over
    // fbRoot().
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", QFile::encodeName(fbRoot()));
    // Processes that share a database file must share the engine's lock
    // folder. The default one belongs to the firebird user once a server has
    // run there; whoever cannot write to it uses a folder inside the root
    // (db/create-databases decides the same way).
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QFileInfo defaultLocks(QStringLiteral("/tmp/firebird"));
        // Only an existing folder that this process cannot write sends the locks elsewhere; when
        // the folder is missing or writable, the engine keeps its default.
        if (defaultLocks.exists() && !defaultLocks.isWritable()) {
            // Reads FIREBIRD back instead of using fbRoot(), because it may have come from
            // outside; FIREBIRD=/opt/fb gives /opt/fb/lock.
            const QString own = QString::fromLocal8Bit(qgetenv("FIREBIRD")) + QStringLiteral("/lock");
            QDir().mkpath(own);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
        }
    }
}

static QTemporaryDir& processTempDir()
{
    // The XXXXXX becomes a unique suffix. The static is built once, and the same folder serves
    // every copy made in this process.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/norvide-test-XXXXXX"));
    // An invalid folder stays invalid, so every later call throws again rather than handing out a
    // bad path.
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + dir.errorString().toStdString());
    return dir;
}

QString tempDir() { return processTempDir().path(); }

QString freshCopy(const QString& templateName)
{
    ensureEnvironment();
    const QString source = templatesDir() + QLatin1Char('/') + templateName + QStringLiteral(".fdb");
    if (!QFileInfo::exists(source)) {
        throw std::runtime_error(
            QStringLiteral("database template %1 not found; make the templates with "
                           "\"db/create-databases --fbroot %2 --out %3\" (ctest runs it as "
                           "the fixture create_test_databases)")
                .arg(source, fbRoot(), templatesDir())
                .toStdString());
    }
    // Shared by all templates and threads. fetchAndAddRelaxed returns the old value, so the first
    // "suite" copy is suite-1.fdb, the next is suite-2.fdb, and a following "demo-fiscal" copy is
    // demo-fiscal-3.fdb.
    static QAtomicInt counter;
    const QString target = QStringLiteral("%1/%2-%3.fdb")
                               .arg(tempDir(), templateName)
                               .arg(counter.fetchAndAddRelaxed(1) + 1);
    // QFile::copy does not overwrite an existing file, so any leftover at the target is removed
    // first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        throw std::runtime_error(
            QStringLiteral("cannot copy %1 to %2").arg(source, target).toStdString());
    }
    // QFile::copy carries over the template's permissions; adding owner read and write lets the
    // engine open a copy of a read-only template for writing.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return QFileInfo(target).absoluteFilePath();
}

}  // namespace testdb
