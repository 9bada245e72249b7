// The clock and the best-of-n and median timings the Wine benchmarks share.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench_support {

// Milliseconds of the performance counter.
inline double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The fastest of runs calls, in milliseconds.
template <typename F>
double BestOf(int runs, F&& f) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const double from = Now();
    f();
    best = std::min(best, Now() - from);
  }
  return best;
}

// The median of runs calls, in milliseconds.
template <typename F>
double MedianOf(int runs, F&& f) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double from = Now();
    f();
    times.push_back(Now() - from);
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace bench_support
