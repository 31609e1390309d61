#pragma once
// What every benchmark shares: wall-clock timing, the median of repeated
// runs, and stopping at once when a run did not do what it measures.
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double timeMs(const std::function<void()>& f)
{
    const auto start = Clock::now();
    f();
    return msSince(start);
}

inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

[[noreturn]] inline void fail(const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(what));
    std::exit(1);
}

inline void check(bool ok, const QString& what)
{
    if (!ok)
        fail(what);
}

// The value after `name` on the command line, or `fallback`.
inline int intOption(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i > 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

// The database templates come from db/create-databases (CTest runs it too).
inline void ensureTemplates()
{
    if (QFileInfo::exists(testdb::templatesDir() + QStringLiteral("/suite.fdb")))
        return;
    std::printf("making the database templates in %s\n", qPrintable(testdb::templatesDir()));
    const int rc = QProcess::execute(testdb::sourceDir() + QStringLiteral("/db/create-databases"),
                                     {QStringLiteral("--fbroot"), testdb::fbRoot(), QStringLiteral("--out"),
                                      testdb::templatesDir()});
    check(rc == 0, QStringLiteral("db/create-databases failed"));
}

}  // namespace bench
