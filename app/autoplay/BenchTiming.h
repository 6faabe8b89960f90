#pragma once
// Wall-clock timing shared by the benches of `magbead bench`.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace mb::bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The value at fraction `q` (0..1) of the sorted `values` (the lower one between two); 0 for
/// none.
inline double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

}  // namespace mb::bench
