#pragma once

// A benchmark's headline figure for the table bench/run prints at the end: what a user
// waits for, our time, the bare baseline's time (0 when there is none) and the target.
// The row goes to the file named by TULKA_BENCH_TABLE (bench/run sets it); run alone,
// a benchmark prints only its own report.
#include <cstdio>
#include <cstdlib>

namespace tulka::bench {

inline void recordFigure(const char* what, double oursMs, double bareMs, const char* target)
{
    const char* path = std::getenv("TULKA_BENCH_TABLE");
    if (!path || !*path)
        return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\t%.2f\t%.2f\t%s\n", what, oursMs, bareMs, target);
        std::fclose(f);
    }
}

} // namespace tulka::bench
