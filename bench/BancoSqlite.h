#pragma once
// What every benchmark's raw side needs of the sqlite3 C API: a checked step or
// statement that ends the program on failure, and the median of several runs.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace banco {

inline void check(int rc, sqlite3* h, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(h));
        std::exit(2);
    }
}

inline void exec(sqlite3* h, const char* sql)
{
    check(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), h, sql);
}

// The median of several runs, in the runs' unit.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace banco
