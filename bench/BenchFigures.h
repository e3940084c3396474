#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

// What the benchmarks that time the editor through the host share: their statistics and the
// path of the program, which runs itself again for each fresh process.
namespace BenchFigures {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double percentile99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

inline double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

inline std::string selfPath(const char* fallback)
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string(fallback);
}

} // namespace BenchFigures
