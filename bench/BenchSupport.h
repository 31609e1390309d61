#pragma once
// What every benchmark shares: wall-clock timing, the median of repeated
// runs, and stopping at once when a run did not do what it measures.
#include <QCoreApplication>
#include <QString>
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

}  // namespace bench
